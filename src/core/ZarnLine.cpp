#include "ZarnLine.h"

#include "UpdateLock.h"
#include "ZarnLines.h"
#include "ZarnOwner.h"

#include <cassert>
#include <cstdint>
#include <new>
#include <string>
#include <stdexcept>

namespace Zarn {

// Marks a local flag when the watched line is destroyed, so that code which sent a change
// report (which may delete the line at the cap) knows not to touch the line afterwards.
// The watches of a list's lines are chained in the list, innermost first; a list that goes
// first cuts them loose.
class TZarnLine::TDeathWatch {
public:
    explicit TDeathWatch(TZarnLine& Line) : FLine(&Line), FLines(Line.FLines), FPrev(Line.Watches()) {
        Line.Watches() = this;
    }
    ~TDeathWatch() {
        if (FLines)
            FLines->FWatches = FPrev;
        else if (FLine) {
            FLine->Watches() = FPrev;
            FLine->TrimSide();
        }
    }
    TDeathWatch(const TDeathWatch&) = delete;
    TDeathWatch& operator=(const TDeathWatch&) = delete;
    bool Dead() const { return FLine == nullptr; }

private:
    friend class TZarnLine;
    friend class TZarnLines;
    TZarnLine* FLine;   // none once the line went
    TZarnLines* FLines; // the chain's list; none for a line of no list, or once the list went
    TDeathWatch* FPrev;
};

TZarnLine::TZarnLine(TZarnLines* ALines) : FLines(ALines) {}

TZarnLine::~TZarnLine() {
    // The list let go of what was read before the line goes, so it lists the line no more.
    assert(!FInMade);
    DropSource();
    // A line is only destroyed locked, so clearing it reports nothing.
    Clear();
    const TLineRare* Own = FindRare();
    TDeathWatch* First = FLines ? FLines->FWatches : Own ? Own->Watch : nullptr;
    for (TDeathWatch* W = First; W; W = W->FPrev)
        if (W->FLine == this) W->FLine = nullptr;
}

void TZarnLine::CutWatchesLoose(TDeathWatch* First) {
    for (TDeathWatch* W = First; W; W = W->FPrev) W->FLines = nullptr;
}

TZarnLine::TDeathWatch*& TZarnLine::Watches() { return FLines ? FLines->FWatches : Rare().Watch; }

void TZarnLine::SetOnChange(TNotifyMethod Handler) {
    FToList = FLines && Handler == TNotifyMethod::Of<&TZarnLines::LineChanged>(FLines);
    if (!FToList && Handler)
        Rare().OnChange = Handler;
    else if (TLineRare* Own = FindRare()) {
        Own->OnChange = TNotifyMethod{};
        TrimSide();
    }
}

TZarnLine::TLineRare& TZarnLine::Rare() {
    if (!FLayout.Side) FLayout.Side = std::make_unique<TLineSide>();
    return FLayout.Side->Rare;
}

void TZarnLine::TrimSide() {
    if (FLayout.Side && !FLayout.Side->Layout && !FLayout.Side->Source && FLayout.Side->Rare.Empty())
        FLayout.Side.reset();
}

TZarnPart& TZarnLine::Parts(int I) const {
    const TZarnPart& Part = ReadPart(I);
    KeepParts();
    // Lines, and so their parts, are never const objects.
    return const_cast<TZarnPart&>(Part);
}

const TZarnPart& TZarnLine::ReadPart(int I) const {
    if (I < 0 || I >= PartCount()) throw std::out_of_range("part index out of range");
    return *Store()[static_cast<std::size_t>(I)];
}

void TZarnLine::MakeParts() {
    TLineSourcePtr Source(FParts.TakeSource());
    // The parts made again are the content as it stood: no change, and nothing reports.
    const std::uint32_t Version = FVersion;
    ++FUpdateCount;
    try {
        BuildParts(TLineSource::Text(Source.get()), FLines->FStarts[TLineSource::Start(Source.get())]);
        Rare(); // the side block that keeps the source
    } catch (...) {
        EndPartsQuietly();
        FParts.HoldSource(Source.release());
        --FUpdateCount;
        FVersion = Version;
        throw;
    }
    --FUpdateCount;
    FVersion = Version;
    FLayout.Side->Source = std::move(Source);
    if (FInMade) return;
    FLines->FMade.push_back(this);
    FInMade = true;
}

void TZarnLine::KeepParts() const {
    auto& Self = const_cast<TZarnLine&>(*this);
    Self.Store();
    if (!FLayout.Side || !FLayout.Side->Source) return;
    Self.FLayout.Side->Source.reset();
    Self.TrimSide();
}

bool TZarnLine::LetPartsGo() {
    if (!FLayout.Side || !FLayout.Side->Source || FLayout.Side->Layout) return false;
    if (FLines->Memo()) FLines->Memo()->PartsReleased(*this);
    EndPartsQuietly();
    FParts.HoldSource(FLayout.Side->Source.release());
    TrimSide();
    return true;
}

void TZarnLine::DropSource() {
    if (FParts.HoldsSource()) TLineSource::Free(FParts.TakeSource());
}

void TZarnLine::EndPartsQuietly() {
    // Each part ends before it leaves the order: the last one takes the block along.
    while (!FParts.empty()) {
        FreePart(FParts.back());
        FParts.pop_back();
    }
}

TZarnPart* TZarnLine::NewPart() {
    void* Slot = FLines ? FLines->FPartPool.Allocate() : ::operator new(sizeof(TZarnPart));
    return new (Slot) TZarnPart(this);
}

void TZarnLine::FreePart(TZarnPart* Part) {
    const bool InBlock = FParts.InBlock(Part);
    Part->~TZarnPart();
    // A part in the block goes with the block.
    if (InBlock) return;
    if (FLines)
        FLines->FPartPool.Free(Part);
    else
        ::operator delete(Part);
}

void TZarnLine::PackPart(void* Context, TZarnPart& From, void* To) noexcept {
    TZarnLine& Line = *static_cast<TZarnLine*>(Context);
    const TZarnPart* Packed = new (To) TZarnPart(From, TZarnPart::TTakePlace{});
    // What the line keeps for the part is found by its new place; moving the map's node
    // allocates nothing.
    if (Packed->FHasExtra)
        if (TLineRare* Own = Line.FindRare()) {
            auto Node = Own->Extras.extract(&From);
            Node.key() = Packed;
            Own->Extras.insert(std::move(Node));
        }
    Line.FreePart(&From);
}

TZarnPart& TZarnLine::AddPart() {
    KeepParts();
    TZarnPart* Part = AppendPart();
    if (!Part) throw std::out_of_range("the line was removed by the line cap");
    return *Part;
}

TZarnPart* TZarnLine::AppendPart() {
    // A failed allocation leaves the line as it was.
    TZarnPart* Part = NewPart();
    try {
        Store().push_back(Part);
    } catch (...) {
        FreePart(Part);
        throw;
    }
    try {
        AppendPartRecord();
    } catch (...) {
        FParts.pop_back();
        FreePart(Part);
        throw;
    }
    TZarnPart& Added = *Part;
    Added.FToLine = true;
    Added.FIndex = PartCount() - 1;
    TDeathWatch Watch(*this);
    Changed();
    // The report can delete this very line when it is the first of a list at the cap.
    return Watch.Dead() ? nullptr : &Added;
}

void TZarnLine::DeletePart(int I) {
    TZarnPart& Part = Parts(I);
    // The one step that can fail comes first, leaving the line as it was.
    if (!FParts.ErasesInPlace(static_cast<std::size_t>(I))) FParts.Unpack();
    Part.SetUpdating(true);
    if (FLines && FLines->Memo()) FLines->Memo()->PartDestroying(Part);
    // Ended before it leaves the order: the last part of the block takes the block along.
    FreePart(&Part);
    FParts.erase(static_cast<std::size_t>(I));
    ErasePartRecord(I);
    for (std::size_t K = static_cast<std::size_t>(I); K < FParts.size(); ++K) FParts[K]->FIndex = static_cast<int>(K);
    Changed();
}

void TZarnLine::Clear() {
    TDeathWatch Watch(*this);
    for (int I = PartCount() - 1; I >= 0 && !Watch.Dead(); --I) DeletePart(I);
}

void TZarnLine::SetPlainText(const std::string& S) {
    TDeathWatch Watch(*this);
    Clear();
    if (Watch.Dead()) return;
    if (TZarnPart* Part = AppendPart()) Part->SetText(S);
}

void TZarnLine::SetFormattedText(std::string_view S) {
    SetUpdating(true);
    Clear();
    if (!S.empty()) Build(S);
    SetUpdating(false);
}

void TZarnLine::Build(std::string_view S) {
    const TParseStart Start = ParseStartOf();
    // Most lines of a list are never shown nor read: they keep their text alone until
    // they are. A line of no list has no list to let its parts go again.
    if (FLines && PartCount() == 0 && S.size() <= TLineSource::MaxLength)
        if (const std::optional<std::uint32_t> Index = FLines->StartIndex(Start)) {
            FParts.HoldSource(TLineSource::Make(S, *Index));
            Touch();
            return;
        }
    BuildParts(S, Start);
}

void TZarnLine::BuildParts(std::string_view S, const TParseStart& Start) {
    // A line is mostly built once, so its parts and their text are packed without spare
    // room. The text of a run is a slice of S, so room for S is room for all of it.
    if (!FLines || FLines->FBuilding || !FParts.empty() || S.size() > UINT32_MAX) return ParseInto(S, Start);
    FLines->FBuildText.clear();
    FLines->FBuildText.reserve(S.size());
    FLines->FBuilding = this;
    try {
        ParseInto(S, Start);
    } catch (...) {
        EndBuild();
        throw;
    }
    EndBuild();
}

void TZarnLine::EndBuild() {
    // Lines of a size a list keeps many of leave the buffer's room for the next one.
    constexpr std::size_t KeptBuildRoom = 64 * 1024;
    std::string& Text = FLines->FBuildText;
    try {
        FParts.Pack(Text, &TZarnLine::PackPart, this);
    } catch (...) {
        // The parts' text is about to go with the buffer; so do they.
        Clear();
        FLines->FBuilding = nullptr;
        throw;
    }
    FLines->FBuilding = nullptr;
    if (Text.capacity() > KeptBuildRoom) std::string().swap(Text);
}

bool TZarnLine::ShareText(std::string_view S, std::uint32_t& Offset) {
    if (!FLines || FLines->FBuilding != this) return false;
    std::string& Text = FLines->FBuildText;
    if (S.size() > Text.capacity() - Text.size()) return false;
    Offset = static_cast<std::uint32_t>(Text.size());
    Text.append(S);
    return true;
}

std::string_view TZarnLine::SharedText(std::uint32_t Offset, std::uint32_t Length) const {
    if (FLines && FLines->FBuilding == this) return std::string_view(FLines->FBuildText).substr(Offset, Length);
    return FParts.Text(Offset, Length);
}

void TZarnLine::PartChanged(TObject*) { Changed(); }

void TZarnLine::Changed() {
    Touch();
    if (IsUpdating()) return;
    if (FToList) return FLines->LineChanged(this);
    if (const TLineRare* Own = FindRare(); Own && Own->OnChange) Own->OnChange(this);
}

void TZarnLine::SetUpdating(bool Value) {
    if (StepUpdateCount(FUpdateCount, Value)) Changed();
}

TPartExtra* TZarnLine::ExtraOf(const TZarnPart& Part) const {
    TLineRare* Own = FindRare();
    if (!Own) return nullptr;
    const auto It = Own->Extras.find(&Part);
    return It == Own->Extras.end() ? nullptr : &It->second;
}

TPartExtra& TZarnLine::ExtraFor(TZarnPart& Part) {
    TPartExtra& Extra = Rare().Extras[&Part];
    Part.FHasExtra = true;
    return Extra;
}

void TZarnLine::TrimExtra(TZarnPart& Part) {
    const TPartExtra* Extra = ExtraOf(Part);
    if (Extra && !Extra->Empty()) return;
    DropExtra(Part);
    Part.FHasExtra = false;
}

void TZarnLine::DropExtra(const TZarnPart& Part) {
    TLineRare* Own = FindRare();
    if (!Own) return;
    Own->Extras.erase(&Part);
    TrimSide();
}

int TZarnLine::Index() const { return FLines ? FLines->IndexOf(*this) : 0; }

} // namespace Zarn
