#include "ZarnLines.h"

#include "Saturate.h"
#include "ZarnOwner.h"

#include <cstdint>
#include <new>

#include <stdexcept>

namespace Zarn {

TZarnLines::TZarnLines(TZarnOwner* AMemo, int AMaxLines)
    : FMemo(AMemo), FMaxLines(AMaxLines > 0 ? AMaxLines : MaxLines) {}

TZarnLines::~TZarnLines() {
    Clear();
    TZarnLine::CutWatchesLoose(FWatches);
}

void TZarnLines::TFreeLine::operator()(TZarnLine* Line) const {
    TZarnLines* Lines = Line->FLines;
    Line->~TZarnLine();
    Lines->FLinePool.Free(Line);
}

TZarnLine& TZarnLines::Items(int I) const {
    if (I < 0 || I >= Count()) throw std::out_of_range("line index out of range");
    return *FItems[static_cast<std::size_t>(I)];
}

int TZarnLines::IndexOf(const TZarnLine& Line) const {
    return FItems.empty() ? 0 : static_cast<int>(Line.FSerial - FItems.front()->FSerial);
}

TZarnLine& TZarnLines::AddLine() {
    std::unique_ptr<TZarnLine, TFreeLine> Line(new (FLinePool.Allocate()) TZarnLine(this));
    Line->SetOnChange(TNotifyMethod::Of<&TZarnLines::LineChanged>(this));
    Line->FSerial = FItems.empty() ? 0 : FItems.back()->FSerial + 1;
    TZarnLine& Added = *Line;
    FItems.push_back(std::move(Line));
    Changed();
    return Added;
}

int TZarnLines::Add(std::string_view S) {
    ReleaseReadParts();
    TZarnLine* Added = &AddLine();
    // A handler of that report may have deleted the new line; it is then not built.
    if (!Holds(Added)) return -1;
    TZarnLine& Line = *Added;
    Line.SetUpdating(true);
    Line.SetFormattedText(S);
    const int Index = Line.Index();
    Line.SetUpdating(false);
    return Index;
}

bool TZarnLines::Holds(const TZarnLine* Line) const {
    // Searched from the end, where a line just added sits.
    for (auto It = FItems.rbegin(); It != FItems.rend(); ++It)
        if (It->get() == Line) return true;
    return false;
}

void TZarnLines::Delete(int I) {
    TZarnLine& Line = Items(I);
    // First, so that no line that goes is still listed among them.
    ReleaseReadParts();
    Line.SetUpdating(true);
    // Parts first, while the lines keep their indexes: the owner's positions in them
    // follow each part, then the line. Parts never made have no one to follow them: the
    // line's own notice moves what its positions name.
    Line.DropSource();
    Line.Clear();
    if (FMemo) FMemo->LineDestroying(Line);
    const auto At = FItems.begin() + I;
    std::unique_ptr<TZarnLine, TFreeLine> Doomed = std::move(*At);
    // Serials stay consecutive: the lines after a middle deletion move down by one.
    if (I > 0)
        for (auto It = At + 1; It != FItems.end(); ++It) --(*It)->FSerial;
    FItems.erase(At);
    Doomed.reset();
    Changed();
}

void TZarnLines::Clear() {
    for (int I = Count() - 1; I >= 0; --I) Delete(I);
}

void TZarnLines::LineChanged(TObject* Sender) {
    // The sender of a line's report is the line.
    if (FMemo && Sender) FMemo->LineChanged(*static_cast<const TZarnLine*>(Sender));
    if (Count() < FMaxLines)
        Changed();
    else
        Delete(0);
}

void TZarnLines::Changed() {
    if (FOnChange) FOnChange(this);
}

std::optional<std::uint32_t> TZarnLines::StartIndex(const TParseStart& Start) {
    // The owner's defaults rarely change: the newest start is nearly always the one.
    for (std::size_t I = FStarts.size(); I-- > 0;)
        if (FStarts[I] == Start) return static_cast<std::uint32_t>(I);
    if (FStarts.size() >= MaxStarts) return std::nullopt;
    FStarts.push_back(Start);
    return static_cast<std::uint32_t>(FStarts.size() - 1);
}

void TZarnLines::ReleaseReadParts() {
    // By index, and cleared after, so the list keeps its room for the lines of the next
    // pass; a line with a layout lets its parts go with the layout instead.
    for (std::size_t I = 0; I < FMade.size(); ++I) {
        FMade[I]->FInMade = false;
        FMade[I]->LetPartsGo();
    }
    FMade.clear();
}

int TZarnLines::TotalHeight() const {
    std::int64_t Total = 0;
    for (const auto& Line : FItems) Total += Line->Height();
    return SaturateInt(Total);
}

} // namespace Zarn
