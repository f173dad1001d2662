/// \file
/// The smallest element of a line: a text run, a colour or style change, an inline
/// bitmap, or an empty placeholder. The layout state its last drawing left behind is
/// kept by its line (LineLayout.h) and read through the part.
#pragma once

#include "ZarnExport.h"
#include "ZarnTypes.h"

#include <functional>
#include <memory>
#include <cstdint>
#include <string>
#include <string_view>

namespace Zarn {

class TZarnLine;
class TBitmap;
class TCanvas;
struct TIndent;
struct TLayoutContext;
struct TPartRecord;
struct TRowStart;
struct TRunOrder;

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
    friend bool operator==(const TNotifyMethod&, const TNotifyMethod&) = default;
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

/// What few parts have: kept apart, so that the others stay small.
struct TPartExtra {
    TLinkText Link;
    const TBitmap* Image = nullptr;
    TNotifyMethod OnChange; // a handler other than the line's
    int Locks = 0;          // locks past the part's own counter
    bool Empty() const { return Link.Empty() && !Image && !OnChange && Locks == 0; }
};

/// One part of a line: text, colour, style, image or placeholder, optionally linked.
///
/// A part is kept small, since a line of bare codes is a part per byte: its text sits in
/// its line's block when the line's parser gave it, in a block of its own otherwise, and
/// what few parts have (a link, a bitmap, a handler of its own, deep locks) is kept by
/// its line. A part made without a line never joins one (lines make their own parts):
/// it keeps those and the record of its last Draw in a side block of its own, made when
/// first needed, and behaves as a part of a line does apart from the line's report.
class ZARNCORE_EXPORT TZarnPart : public TObject {
public:
    /// ALine may be null: a part of no line, which its host makes with new.
    explicit TZarnPart(TZarnLine* ALine);
    TZarnPart(const TZarnPart&) = delete;
    TZarnPart& operator=(const TZarnPart&) = delete;
    ~TZarnPart() override;

    /// Destroys this part through its line, or at once for a part of no line; the caller
    /// must not touch it afterwards.
    void Delete();

    /// Model fields, read only; written through the setters.
    TZarnLine* Line() const { return FOfNoLine ? nullptr : FLine; }
    TPartKind Kind() const { return FKind; }
    /// The text, a copy; TextView reads it in place.
    std::string Text() const { return std::string(TextView()); }
    /// The text in place, valid until the text changes or the part goes.
    std::string_view TextView() const;
    std::string Link() const { return std::string(LinkView()); }
    std::string_view LinkView() const;
    TColor FontColor() const { return FHolds == hColors ? FPayload.Colors.Fore : clNone; }
    TColor BackColor() const { return FHolds == hColors ? FPayload.Colors.Back : clNone; }
    bool Visible() const { return FVisible; }
    TFontStyles Style() const { return FStyle; }
    const TBitmap* Image() const;

    bool HasLink() const { return !LinkView().empty(); }
    bool IsUpdating() const { return FLocks > 0; }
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
    void SetOnChange(TNotifyMethod Handler);

    void MouseEnter() const;
    void MouseLeave() const;

    /// Layout (defined with the part drawing).
    void Draw(TCanvas& Canvas, int& X, int& Y, int LineHeight, const TRect& Clip, TDrawFlags Flags);
    /// The character under the point, as CharAt, after laying the part out again where it
    /// changed since its last Draw; kept as HitChar. Leaves the canvas colours and style
    /// those the last Draw began with.
    int HitTest(int X, int Y);
    /// The character (1-based) of a text part whose place in its last Draw holds the
    /// point, or 0: read from where the Draw put each character.
    int CharAt(int X, int Y) const;
    /// The first character (1-based) the last Draw put on the row whose band holds Y, in
    /// reading order whatever order the row shows; 0 where it put none.
    int FirstCharOnRow(int Y) const;
    /// The cell of character Char (1-based) in the last Draw: its advance across, its row
    /// down from the band's top; empty for a character the Draw did not place.
    TRect CharRect(int Char) const;
    bool ContainsPoint(int X, int Y) const;

    /// Layout state of the last Draw, read only; all zero for a part never drawn, or one
    /// whose line no pass shows any longer.
    /// (defined with the line's layout record)
    TRect Bounds() const;
    TColor DrawFontColor() const;
    TColor DrawBackColor() const;
    TFontStyles DrawStyle() const;
    TCanvas* DrawCanvas() const;
    int DrawX() const;
    int DrawY() const;
    int DrawLineHeight() const;
    const TRect& DrawClip() const;
    TDrawFlags DrawFlags() const;
    int HitChar() const;
    int Width() const;
    int Height() const;

private:
    friend class TZarnLine; // keeps FIndex, hooks itself, places the parts in its pass and packs them
    friend class TLaidOutLine; // sets the canvas as a moved part's Draw would

    // What the payload holds: no text and no colours, both colours, a text block, or a
    // slice of the line's text. Text and colours never meet: the setters of each reset
    // the other.
    enum THolds : std::uint8_t { hNothing, hColors, hText, hShared };
    union TPayload {
        struct {
            TColor Fore;
            TColor Back;
        } Colors;
        char* Text; // a block of a std::uint32_t length and the bytes
        struct {
            std::uint32_t Offset;
            std::uint32_t Length;
        } Shared; // bytes of the line's text, which never move while the part holds them
    };

    // Takes From's place: its fields, its text and what its line keeps for it. From then
    // holds nothing, and goes without a trace.
    struct TTakePlace {};
    TZarnPart(TZarnPart& From, TTakePlace) noexcept;

    void Reset();
    void Changed();
    void StoreText(std::string_view S);
    void DropText();
    // Draw with Ctx's canvas, row height, clip and flags, and its colours to restore
    // as the colours in force in front of the part (what the line's ColorsAt gives): the
    // line's pass carries them along from part to part. The part brings its own pending
    // hit point and highlight.
    void Place(const TLayoutContext& Ctx, TPoint& Pen);
    // Draw with the line's tab stops and row start as they stood in front of the part.
    void DrawIndented(TCanvas& Canvas, TPoint& Pen, int LineHeight, const TRect& Clip, TDrawFlags Flags,
                      const TIndent& Indent, TRowStart* Rows);
    void RecordDrawState(TPartRecord& R, const TLayoutContext& Ctx, const TPoint& Pen) const;
    void PlaceText(TPartRecord& R, const TLayoutContext& Ctx, TPoint& Pen);
    void PlaceImage(TPartRecord& R, const TLayoutContext& Ctx, TPoint& Pen);
    void ApplyColors(const TLayoutContext& Ctx) const;
    void ApplyStyle(const TLayoutContext& Ctx) const;
    // Paints a text part where its last Draw put it, with Ctx's colours to restore and
    // the line's highlights (defined with the line painting).
    void PaintText(const TLayoutContext& Ctx) const;
    // Paints an image part into the rectangle its last Draw laid out.
    void PaintImage(const TLayoutContext& Ctx) const;
    // The look of a link's run: underlined or not, its colour or clNone.
    void LinkLook(bool& Underline, TColor& Fore) const;
    // Runs Body in the context of this text part's run of Length characters: its
    // highlights among the line's, and a link's look on the canvas, which gets back what
    // it had afterwards.
    void InRunLook(const TLayoutContext& Ctx, int Length, const std::function<void(const TLayoutContext&)>& Body) const;
    const TPartRecord& Record() const;
    TPartRecord& WritableRecord();
    // Rows the line's layout moved since the Draw that made the record.
    int RowsMoved() const;
    // What the pieces of a text part laid out with R need to be read in the order they show.
    TRunOrder RunOrder(const TPartRecord& R) const;

    // What few parts have, kept by the line or, for a part of no line, in its side block.
    TPartExtra* ExtraOf() const;
    TPartExtra& ExtraFor();
    // Forgets the extra once it holds nothing.
    void TrimExtra();
    struct TLoneSide;
    TLoneSide& LoneSide();

    union {
        TZarnLine* FLine;  // the owning line
        TLoneSide* FLone;  // for a part of no line: its side block, none until needed
    };
    TPayload FPayload{};
    int FIndex = 0; // position in the line's part list, kept by the line
    TPartKind FKind = pkNone;
    TFontStyles FStyle;
    THolds FHolds : 2 = hNothing;
    bool FVisible : 1 = true;
    bool FToLine : 1 = false;  // changes go to the line's PartChanged
    bool FHasExtra : 1 = false; // the line keeps a link, bitmap, handler or locks for it
    bool FOfNoLine : 1 = false; // made without a line: FLone instead of FLine
    std::uint8_t FLocks = 0;    // lock depth; what passes 255 the line keeps
};

/// Frees a record of a part of no line (defined with the layout record).
struct ZARNCORE_EXPORT TPartRecordFree {
    void operator()(TPartRecord* R) const;
};

/// The side block of a part of no line: what its line would keep for it; the record
/// once the part was drawn.
struct TZarnPart::TLoneSide {
    TPartExtra Extra;
    std::unique_ptr<TPartRecord, TPartRecordFree> Record;
};

} // namespace Zarn
