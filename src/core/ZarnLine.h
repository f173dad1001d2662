/// \file
/// An ordered list of parts laid out one after the other, wrapping over rows.
#pragma once

#include "LineSource.h"
#include "PartStore.h"
#include "ZarnPart.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Zarn {

class TZarnLines;
struct TLineHighlight;
struct TLineLayout;

/// Frees a line's layout record (defined with it).
struct ZARNCORE_EXPORT TLineLayoutFree {
    void operator()(TLineLayout* L) const;
};

class ZARNCORE_EXPORT TZarnLine : public TObject {
public:
    explicit TZarnLine(TZarnLines* ALines);
    TZarnLine(const TZarnLine&) = delete;
    TZarnLine& operator=(const TZarnLine&) = delete;
    ~TZarnLine() override;

    TZarnLines* Lines() const { return FLines; }
    int PartCount() const { return static_cast<int>(Store().size()); }
    /// Throws std::out_of_range for an index that names no part.
    ///
    /// A line of a list given formatted text keeps that text and makes its parts from it
    /// when they are first read; parts only read are let go again once no pass shows the
    /// line (TZarnLines::ReleaseReadParts). Parts handed out here or by PartAt, or added
    /// to, stay for as long as the line holds them.
    TZarnPart& Parts(int I) const;
    /// Part I to read now: valid until the list changes or a view's pass ends; it does
    /// not keep the parts made. Throws std::out_of_range as Parts does.
    const TZarnPart& ReadPart(int I) const;
    /// The text of each part in order (none for a part that holds no text), read from the
    /// line's own text where its parts are not made, and making none: views valid until
    /// the line changes.
    void ReadPartTexts(std::vector<std::string_view>& Out) const;

    /// Throws std::out_of_range when its own report removed the line (the first line of an
    /// overfull list), since no part is left to return.
    TZarnPart& AddPart();
    void DeletePart(int I);
    void Clear();
    void SetPlainText(const std::string& S);
    void SetFormattedText(std::string_view S);

    bool IsUpdating() const { return FUpdateCount > 0; }
    void SetUpdating(bool Value);
    void SetOnChange(TNotifyMethod Handler);

    int Index() const;
    /// Height covered by the last Draw; 0 before the first.
    int Height() const;

    /// Moves on with every change of the line or of its parts, locked or not (modulo
    /// 2^32): while it stands, the content is the one an owner saw when it read it.
    std::uint32_t Version() const { return FVersion; }

    /// Layout (defined with the line drawing).
    void Draw(TCanvas& Canvas, int& X, int& Y, int LineHeight, const TRect& Clip, TDrawFlags Flags);
    /// The same with Ctx's canvas, row height, clip and flags; each part brings its own
    /// pending hit point, highlight and colours to restore.
    void Draw(const TLayoutContext& Ctx, TPoint& Pen);
    /// Paints the line where its last Draw placed it, with Ctx's highlights: what a Draw
    /// with Ctx would paint there, read from the records and nothing laid out again. False,
    /// having painted nothing, where the records cannot stand for such a Draw: content
    /// changed since (LaidOutStale), another canvas, row height, clip, flags, indent or
    /// colours. An image is painted into the rectangle it was laid out in.
    bool Paint(const TLayoutContext& Ctx) const;
    /// Whether the content changed since the last Draw (a line changed while locked): its
    /// records still say where the old content went.
    bool LaidOutStale() const;
    /// The content version the last Draw laid out; Version() without a layout.
    std::uint32_t LaidOutVersion() const;
    bool ContainsPoint(int X, int Y) const;
    TZarnPart* PartAt(int X, int Y) const;
    /// The part PartAt finds, read as ReadPart reads.
    const TZarnPart* ReadPartAt(int X, int Y) const;
    void ColorsAt(int Index, TColor& Back, TColor& Fore) const;
    /// Whether the line reads from right to left: as Direction forces, or with Auto where
    /// its first strong character, in its text parts in order, is a right-to-left one. Its
    /// rows begin at the left all the same.
    bool ReadsRightToLeft(TTextDirection Direction = TTextDirection::Auto) const;
    /// How the last Draw found the line's direction; Auto before the first.
    TTextDirection DrawDirection() const;

    /// Layout state of the last Draw, read only (defined with the layout record); all zero
    /// before the first, and all but Bounds zero once the line's records were released.
    TRect Bounds() const;
    TColor DrawFontColor() const;
    TColor DrawBackColor() const;
    int DrawLineHeight() const;
    const TRect& DrawClip() const;
    /// The highlights the last Draw showed; none once the records were released.
    const std::vector<TLineHighlight>& DrawHighlights() const;

    /// Lets go of what the last Draw recorded but the line's own area (its parts then read
    /// as never drawn): for a line no pass shows.
    void ReleasePartRecords();

private:
    friend class TZarnLines; // keeps FSerial
    friend class TZarnPart;  // moves FVersion, keeps its record and what few parts have
    friend class TLaidOutLine; // moves the layout
    friend class TKeptLayout;  // keeps it across a paint

    class TDeathWatch;

    // What few lines have, kept apart so that the others stay small.
    struct TLineRare {
        TNotifyMethod OnChange; // a handler other than the list's
        std::unordered_map<const TZarnPart*, TPartExtra> Extras;
        TDeathWatch* Watch = nullptr; // for a line of no list, whose list cannot keep them
        bool Empty() const { return !OnChange && Extras.empty() && !Watch; }
    };
    // The layout while a pass shows the line, and what few lines have, behind one pointer:
    // most lines hold neither.
    struct TLineSide {
        std::unique_ptr<TLineLayout, TLineLayoutFree> Layout;
        TLineRare Rare;
        TLineSourcePtr Source; // what the parts were made from, while they may be made again
    };
    // Reads as a pointer to the layout of the last Draw, none before it and once released.
    class TLayoutRef {
    public:
        explicit operator bool() const { return Side && Side->Layout; }
        TLineLayout* operator->() const { return Side->Layout.get(); }
        TLineLayout& operator*() const { return *Side->Layout; }
        std::unique_ptr<TLineSide> Side;
    };

    void PartChanged(TObject* Sender);
    void Changed();
    void Touch() { ++FVersion; }
    void ParseInto(std::string_view S, const TParseStart& Start); // with the parser
    // What the owner gives a parse now.
    TParseStart ParseStartOf() const;
    // Appends a part and reports; none when the report removed this line.
    TZarnPart* AppendPart();
    // Parts live in the list's pool, or on the heap for a line of no list.
    TZarnPart* NewPart();
    void FreePart(TZarnPart* Part);
    // Moves a part made while building into the block (TPartStore::TRelocate).
    static void PackPart(void* Context, TZarnPart& From, void* To) noexcept;

    const TPartRecord& PartRecord(int I) const;
    // Rows the layout moved down since its Draw, which every read of a part's row adds.
    int RowsMoved() const;
    // Writes the rows moved into every record, so that a part can be laid out alone
    // among records of one Draw.
    void SettleRows();
    TPartRecord& WritablePartRecord(int I);
    TLineLayout& WritableLayout();
    // Lays the parts out one after the other from Pen (with the line's Draw), then puts
    // them in the order each row shows them where Order (MayOrderParts).
    void LayOut(const TLayoutContext& Ctx, TPoint& Pen, bool Order);
    // Whether a row may show parts in another order than they read: the line reads from
    // right to left, or a text part holds text that may (LineRowOrder.cpp).
    bool MayOrderParts(const TLayoutContext& Ctx) const;
    // Puts the pieces of the parts on each row in the order the row shows them.
    void OrderPartsOnRows();
    // Keeps the records, where kept, one per part as a part is appended or goes.
    void AppendPartRecord();
    void ErasePartRecord(int I);

    TPartExtra* ExtraOf(const TZarnPart& Part) const;
    TPartExtra& ExtraFor(TZarnPart& Part);
    // Forgets Part's extra once it holds nothing.
    void TrimExtra(TZarnPart& Part);
    void DropExtra(const TZarnPart& Part);
    TLineRare* FindRare() const { return FLayout.Side ? &FLayout.Side->Rare : nullptr; }
    TLineRare& Rare();
    // Forgets the side block once it holds nothing.
    void TrimSide();
    // The innermost operation watching for the destruction of a line of this one's list.
    TDeathWatch*& Watches();
    // For a list that goes while operations on its lines are still watching.
    static void CutWatchesLoose(TDeathWatch* First);
    // Gives this empty line S: kept as its source where the line can make its parts again,
    // parsed at once otherwise.
    void Build(std::string_view S);
    // Parses S into this empty line, its parts' text gathered and then packed with them.
    void BuildParts(std::string_view S, const TParseStart& Start);
    // The parts, made from the source first where they are not made. Lines are never
    // const objects: a const reader may make them.
    TPartStore& Store() {
        if (FParts.HoldsSource()) MakeParts();
        return FParts;
    }
    const TPartStore& Store() const { return const_cast<TZarnLine*>(this)->Store(); }
    void MakeParts();
    // Keeps the parts as they are for good, since a host may change them: the source goes.
    void KeepParts() const;
    // Ends the parts made from the source, quietly, and holds the source again; false
    // where they must stay (kept, or laid out).
    bool LetPartsGo();
    // Ends every part without a report, last first.
    void EndPartsQuietly();
    // For a line that goes: a source goes at once, since no part was made to follow.
    void DropSource();
    void EndBuild();
    // Takes S into the text being gathered for this line's parts, at Offset; false when
    // no text is being gathered for it or S does not fit.
    bool ShareText(std::string_view S, std::uint32_t& Offset);
    std::string_view SharedText(std::uint32_t Offset, std::uint32_t Length) const;

    TPartStore FParts; // owned
    TZarnLines* FLines;
    TLayoutRef FLayout; // and what few lines have
    TRect FBounds; // the area of the last Draw while FLayout is gone; FLayout's counts while it is kept
    // Increases along the list, modulo 2^32; Index is this minus the first line's serial,
    // exact in that arithmetic since a list holds fewer than 2^31 lines.
    std::uint32_t FSerial = 0;
    std::uint32_t FVersion = 0;
    int FUpdateCount = 0;
    bool FToList : 1 = false; // changes go to the list's LineChanged
    bool FInMade : 1 = false; // in the list's lines whose parts were made for reading
};

} // namespace Zarn
