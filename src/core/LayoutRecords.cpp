// What a line and its parts read of their last layout: the records kept beside the line
// (or, for a part of no line, in its side block), with the rows the line moved since.
#include "LineLayout.h"
#include "ZarnLine.h"

#include "Saturate.h"

namespace Zarn {

namespace {

// DrawClip and DrawHighlights return references, so a line with no layout needs objects that
// outlive the call to refer to.
constexpr TRect NoRect{};
const TLineHighlights NoHighlights{};

} // namespace

void TLineLayoutFree::operator()(TLineLayout* L) const { delete L; }
void TPartRecordFree::operator()(TPartRecord* R) const { delete R; }

int TZarnLine::Height() const {
    const TRect Area = Bounds();
    return SaturateInt(std::int64_t{Area.Bottom} - Area.Top);
}
bool TZarnLine::LaidOutStale() const { return FLayout && FLayout->Version != FVersion; }
std::uint32_t TZarnLine::LaidOutVersion() const { return FLayout ? FLayout->Version : FVersion; }
TTextDirection TZarnLine::DrawDirection() const { return FLayout ? FLayout->Direction : TTextDirection::Auto; }
TRect TZarnLine::Bounds() const { return FLayout ? FLayout->Rows() : FBounds; }
TColor TZarnLine::DrawFontColor() const { return FLayout ? FLayout->DrawFontColor : 0; }
TColor TZarnLine::DrawBackColor() const { return FLayout ? FLayout->DrawBackColor : 0; }
int TZarnLine::DrawLineHeight() const { return FLayout ? FLayout->DrawLineHeight : 0; }
const TRect& TZarnLine::DrawClip() const { return FLayout ? FLayout->DrawClip : NoRect; }
const TLineHighlights& TZarnLine::DrawHighlights() const { return FLayout ? FLayout->Highlights : NoHighlights; }
int TZarnLine::RowsMoved() const { return FLayout ? FLayout->Moved : 0; }

const TPartRecord& TZarnLine::PartRecord(int I) const {
    if (!FLayout || FLayout->Parts.empty()) return NoPartRecord;
    return FLayout->Parts[static_cast<std::size_t>(I)];
}

TLineLayout& TZarnLine::WritableLayout() {
    if (!FLayout) {
        if (!FLayout.Side) FLayout.Side = std::make_unique<TLineSide>();
        FLayout.Side->Layout.reset(new TLineLayout);
        // Seeding the new layout with the kept area lets Bounds() answer the same before and after
        // this call, as Moved starts at 0.
        FLayout->Bounds = FBounds;
    }
    return *FLayout;
}

TPartRecord& TZarnLine::WritablePartRecord(int I) {
    TLineLayout& Layout = WritableLayout();
    // Records are kept for every part or for none.
    if (Layout.Parts.empty()) Layout.Parts.resize(Store().size());
    return Layout.Parts[static_cast<std::size_t>(I)];
}

void TZarnLine::ReleasePartRecords() {
    // Only the area outlives the block: the list's heights and the bar add it up.
    if (!FLayout) return;
    FBounds = Bounds();
    FLayout.Side->Layout.reset();
    // Parts made from the source to be shown go back to it with the layout.
    if (!LetPartsGo()) TrimSide();
}

void TZarnLine::AppendPartRecord() {
    // An empty list stays empty, because one record for a line of several parts would make
    // PartRecord index past the end.
    if (FLayout && !FLayout->Parts.empty()) FLayout->Parts.emplace_back();
}

void TZarnLine::ErasePartRecord(int I) {
    // Later records shift down with their parts: after erasing 1 of three, the record at 2 answers
    // for part 1.
    if (FLayout && !FLayout->Parts.empty()) FLayout->Parts.erase(FLayout->Parts.begin() + I);
}

TRect TZarnPart::Bounds() const { return Lowered(Record().Bounds, RowsMoved()); }
TColor TZarnPart::DrawFontColor() const { return Record().DrawFontColor; }
TColor TZarnPart::DrawBackColor() const { return Record().DrawBackColor; }
TFontStyles TZarnPart::DrawStyle() const { return Record().DrawStyle; }
TCanvas* TZarnPart::DrawCanvas() const { return Record().DrawCanvas; }
int TZarnPart::DrawX() const { return Record().DrawX; }
// Only rows follow the line's moves, so DrawX and the clip are returned as recorded.
int TZarnPart::DrawY() const { return SaturatedAdd(Record().DrawY, RowsMoved()); }
int TZarnPart::DrawLineHeight() const { return Record().DrawLineHeight; }
const TRect& TZarnPart::DrawClip() const { return Record().DrawClip; }
TDrawFlags TZarnPart::DrawFlags() const { return Record().DrawFlags; }
int TZarnPart::HitChar() const { return Record().HitChar; }
int TZarnPart::Width() const { return Record().Width; }
int TZarnPart::Height() const { return Record().Height; }

} // namespace Zarn
