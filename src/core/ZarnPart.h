/// \file
/// The smallest element of a line: a text run, a colour or style change, an inline
/// bitmap, or an empty placeholder; with the layout state its last drawing left behind.
#pragma once

#include "Canvas.h"
#include "ZarnTypes.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Zarn {

class TZarnLine;
struct TLayoutContext;

/// The change event of parts and lines: a handler bound to a member function of one
/// receiver, the code and the receiver in two pointers; called only when assigned.
class ZARNCORE_EXPORT TNotifyMethod {
public:
    TNotifyMethod() = default;
    template <auto Method, typename T>
    static TNotifyMethod Of(T* Receiver) {
        TNotifyMethod Handler;
        Handler.FCode = [](void* R, TObject* Sender) { (static_cast<T*>(R)->*Method)(Sender); };
        Handler.FReceiver = Receiver;
        return Handler;
    }
    explicit operator bool() const { return FCode != nullptr; }
    void operator()(TObject* Sender) const { FCode(FReceiver, Sender); }

private:
    void (*FCode)(void* Receiver, TObject* Sender) = nullptr;
    void* FReceiver = nullptr;
};

/// A link target: a slice of a buffer that every part of one link range shares, so a
/// link is built once per range and long ranges cost no copies.
class ZARNCORE_EXPORT TLinkText {
public:
    TLinkText() = default;
    explicit TLinkText(std::string S);
    TLinkText(std::shared_ptr<const std::string> Buffer, std::size_t Offset, std::size_t Length);

    std::string_view View() const;
    bool Empty() const { return FLength == 0; }

private:
    std::shared_ptr<const std::string> FBuffer;
    std::size_t FOffset = 0;
    std::size_t FLength = 0;
};

/// One part of a line: text, colour, style, image or placeholder, optionally linked.
class ZARNCORE_EXPORT TZarnPart : public TObject {
public:
    explicit TZarnPart(TZarnLine* ALine);
    TZarnPart(const TZarnPart&) = delete;
    TZarnPart& operator=(const TZarnPart&) = delete;
    ~TZarnPart() override = default;

    /// Destroys this part through its line; the caller must not touch it afterwards.
    void Delete();

    /// Model fields, read only; written through the setters.
    TZarnLine* Line() const { return FLine; }
    TPartKind Kind() const { return FKind; }
    const std::string& Text() const { return FText; }
    std::string Link() const { return std::string(LinkView()); }
    std::string_view LinkView() const { return FLink ? FLink->View() : std::string_view{}; }
    TColor FontColor() const { return FFontColor; }
    TColor BackColor() const { return FBackColor; }
    bool Visible() const { return FVisible; }
    TFontStyles Style() const { return FStyle; }
    const TBitmap* Image() const { return FImage; }

    bool HasLink() const { return FLink != nullptr; }
    bool IsUpdating() const { return FUpdateCount > 0; }
    int Index() const { return FIndex; }
    /// Characters of a text part's text; 0 for every other kind.
    int TextLength() const;

    void SetFontColor(TColor C);
    void SetBackColor(TColor C);
    void SetImage(const TBitmap* B);
    void SetLink(const std::string& S);
    void SetLink(const TLinkText& S);
    void SetText(const std::string& S);
    void SetStyle(TFontStyles St);
    void SetVisible(bool V);
    void RemoveLink(const std::string& S);

    void SetUpdating(bool Value);
    void SetOnChange(TNotifyMethod Handler) { FOnChange = Handler; }

    void MouseEnter();
    void MouseLeave();

    /// Layout (defined with the part drawing).
    void Draw(TCanvas& Canvas, int& X, int& Y, int LineHeight, const TRect& Clip, TDrawFlags Flags);
    int HitTest(int X, int Y);
    bool ContainsPoint(int X, int Y) const;

    /// Layout state of the last Draw, read only.
    const TRect& Bounds() const { return FBounds; }
    TColor DrawFontColor() const { return FDrawFontColor; }
    TColor DrawBackColor() const { return FDrawBackColor; }
    TFontStyles DrawStyle() const { return FDrawStyle; }
    TCanvas* DrawCanvas() const { return FDrawCanvas; }
    int DrawX() const { return FDrawX; }
    int DrawY() const { return FDrawY; }
    int DrawLineHeight() const { return FDrawLineHeight; }
    const TRect& DrawClip() const { return FDrawClip; }
    TDrawFlags DrawFlags() const { return FDrawFlags; }
    int HitChar() const { return FHitChar; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }

private:
    friend class TZarnLine; // keeps FIndex and places the parts in its pass

    void Reset();
    void Changed();
    // Draw with Ctx's canvas, row height, clip and flags, and its colours to restore
    // as the colours in force in front of the part (what the line's ColorsAt gives): the
    // line's pass carries them along from part to part. The part brings its own pending
    // hit point and highlight.
    void Place(const TLayoutContext& Ctx, TPoint& Pen);
    void RecordDrawState(const TLayoutContext& Ctx, const TPoint& Pen);
    void PlaceText(const TLayoutContext& Ctx, TPoint& Pen);
    void PlaceImage(const TLayoutContext& Ctx, TPoint& Pen);
    void ApplyColors(const TLayoutContext& Ctx) const;
    void ApplyStyle(const TLayoutContext& Ctx) const;
    std::optional<TPoint> PendingHit() const { return FHitPending ? std::optional<TPoint>(FHit) : std::nullopt; }

    // Grouped by size, so that no padding falls between them.
    TZarnLine* FLine;
    std::unique_ptr<const TLinkText> FLink; // none: no link; never an empty one
    TNotifyMethod FOnChange;
    std::string FText;
    const TBitmap* FImage = nullptr; // borrowed from the host
    TCanvas* FDrawCanvas = nullptr;
    TColor FFontColor = clNone;
    TColor FBackColor = clNone;
    int FUpdateCount = 0;
    int FIndex = 0; // position in the line's part list, kept by the line

    TRect FBounds;
    TColor FDrawFontColor = 0;
    TColor FDrawBackColor = 0;
    int FDrawX = 0;
    int FDrawY = 0;
    int FDrawLineHeight = 0;
    TRect FDrawClip;
    TPoint FHit; // the point of a pending character hit test, when FHitPending
    int FHitChar = 0;
    int FWidth = 0;
    int FHeight = 0;

    TPartKind FKind = pkNone;
    bool FVisible = true;
    TFontStyles FStyle;
    TFontStyles FDrawStyle;
    TDrawFlags FDrawFlags;
    bool FHitPending = false; // FHit holds a pending hit (a flag fits the padding here)
};

} // namespace Zarn
