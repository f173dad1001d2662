/*
 * Keeps the content of one part of a line: colours, a style, text or an image, with an optional
 * link. FHolds says what the payload currently stores, and reading or freeing text goes by it. The
 * content setters return early when nothing differs, and otherwise store the new value and end in
 * Changed, which moves the line's version and reports unless the part is locked. What few parts
 * need lives in an extra, kept by the line or, for a part of no line, in the part's own side
 * block, and is trimmed once empty.
 */
#include "ZarnPart.h"

#include "Utf8.h"
#include "ZarnLine.h"
#include "ZarnLines.h"
#include "ZarnOwner.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

namespace Zarn {

namespace {

// Folds only 'a' to 'z'.
bool SameUpper(std::string_view A, std::string_view B) {
    if (A.size() != B.size()) return false;
    const auto Up = [](char C) { return (C >= 'a' && C <= 'z') ? static_cast<char>(C - 'a' + 'A') : C; };
    for (std::size_t I = 0; I < A.size(); ++I)
        if (Up(A[I]) != Up(B[I])) return false;
    return true;
}

} // namespace

// The length is taken from the buffer because S has been moved from by then. An empty link
// allocates nothing.
TLinkText::TLinkText(std::string S)
    : FBuffer(S.empty() ? nullptr : std::make_shared<const std::string>(std::move(S))),
      FLength(FBuffer ? FBuffer->size() : 0) {}

// Names a range of a buffer that several links can share. With Length 0 the buffer is not kept and
// Offset becomes 0, so an empty link keeps no string alive.
TLinkText::TLinkText(std::shared_ptr<const std::string> Buffer, std::size_t Offset, std::size_t Length)
    : FBuffer(Length ? std::move(Buffer) : nullptr), FOffset(Length ? Offset : 0), FLength(Length) {}

std::string_view TLinkText::View() const {
    return FBuffer ? std::string_view(*FBuffer).substr(FOffset, FLength) : std::string_view{};
}

TZarnPart::TZarnPart(TZarnLine* ALine) : FLine(ALine), FOfNoLine(ALine == nullptr) { Reset(); }

// Takes over the payload without copying any text. From gives up its text and its extra flag, so
// its destructor neither frees the block nor drops the extra. Only the flag moves here: the line
// keys extras by part address, so the entry itself has to be moved to the new address separately.
TZarnPart::TZarnPart(TZarnPart& From, TTakePlace) noexcept
    : FLine(From.FLine), FPayload(From.FPayload), FIndex(From.FIndex), FKind(From.FKind), FStyle(From.FStyle),
      FHolds(From.FHolds), FVisible(From.FVisible), FToLine(From.FToLine), FHasExtra(From.FHasExtra),
      FOfNoLine(From.FOfNoLine), FLocks(From.FLocks) {
    From.FHolds = hNothing;
    From.FHasExtra = false;
}

TZarnPart::~TZarnPart() {
    DropText();
    if (FOfNoLine)
        std::unique_ptr<TLoneSide> Gone(FLone);
    else if (FHasExtra)
        FLine->DropExtra(*this);
}

void TZarnPart::Delete() {
    if (!FOfNoLine) return FLine->DeletePart(Index());
    // Locked first as a line's parts are, so that going reports nothing.
    SetUpdating(true);
    // The part must be on the heap and is gone when this returns.
    std::unique_ptr<TZarnPart> Gone(this);
}

TZarnPart::TLoneSide& TZarnPart::LoneSide() {
    if (!FLone) FLone = std::make_unique<TLoneSide>().release();
    return *FLone;
}

TPartExtra* TZarnPart::ExtraOf() const {
    if (!FHasExtra) return nullptr;
    return FOfNoLine ? &FLone->Extra : FLine->ExtraOf(*this);
}

TPartExtra& TZarnPart::ExtraFor() {
    if (!FOfNoLine) return FLine->ExtraFor(*this);
    // ExtraOf follows FLone without a null check once this flag is set, so the flag must stand
    // only where a side block exists.
    FHasExtra = true;
    return LoneSide().Extra;
}

void TZarnPart::TrimExtra() {
    if (!FOfNoLine) return FLine->TrimExtra(*this);
    // The side block stays: it keeps the record of the last Draw too.
    if (FHasExtra && FLone->Extra.Empty()) FHasExtra = false;
}

std::string_view TZarnPart::TextView() const {
    if (FHolds == hShared) return FLine->SharedText(FPayload.Shared.Offset, FPayload.Shared.Length);
    if (FHolds != hText) return {};
    std::uint32_t Length;
    // An owned block starts with its length and has no terminator: "abc" takes 4 + 3 = 7 bytes.
    // The view ends with the next change of the text.
    std::memcpy(&Length, FPayload.Text, sizeof Length);
    return std::string_view(FPayload.Text + sizeof Length, Length);
}

void TZarnPart::StoreText(std::string_view S) {
    // The old block is freed before S is read, so S must not be a view of this part's own text.
    DropText();
    if (S.empty()) return;
    // The length field holds any string a part can be given: the parser's input and
    // the setters' strings are bounded by memory, not by 4 GB, so longer ones are cut.
    const auto Length = static_cast<std::uint32_t>(std::min<std::size_t>(S.size(), UINT32_MAX));
    // Succeeds only while the line gathers text for its parts; the part then records an offset
    // instead of owning a block.
    if (std::uint32_t Offset = 0; !FOfNoLine && FLine->ShareText(S, Offset)) {
        FPayload.Shared = {Offset, Length};
        FHolds = hShared;
        return;
    }
    auto* Block = static_cast<char*>(::operator new(sizeof Length + Length));
    std::memcpy(Block, &Length, sizeof Length);
    std::memcpy(Block + sizeof Length, S.data(), Length);
    FPayload.Text = Block;
    FHolds = hText;
}

void TZarnPart::DropText() {
    if (FHolds != hText && FHolds != hShared) return;
    // Shared bytes stay in the line's block until the line's last part goes.
    if (FHolds == hText) ::operator delete(FPayload.Text);
    FPayload.Colors = {clNone, clNone};
    FHolds = hNothing;
}

std::string_view TZarnPart::LinkView() const {
    const TPartExtra* Extra = ExtraOf();
    return Extra ? Extra->Link.View() : std::string_view{};
}

const TBitmap* TZarnPart::Image() const {
    const TPartExtra* Extra = ExtraOf();
    return Extra ? Extra->Image : nullptr;
}

int TZarnPart::TextLength() const { return FKind == pkText ? CharCount(TextView()) : 0; }

// Visibility, locks and the change handler survive; the link does not, so a link has to be set
// after the text it belongs to.
void TZarnPart::Reset() {
    FKind = pkNone;
    DropText();
    FPayload.Colors = {clNone, clNone};
    FHolds = hNothing;
    FStyle = TFontStyles{};
    if (TPartExtra* Extra = ExtraOf()) {
        Extra->Image = nullptr;
        Extra->Link = TLinkText{};
        TrimExtra();
    }
}

void TZarnPart::Changed() {
    // Done before the lock check, so the version moves even when the report is held back.
    if (!FOfNoLine) FLine->Touch();
    if (IsUpdating()) return;
    if (FToLine) return FLine->PartChanged(this);
    if (const TPartExtra* Extra = ExtraOf(); Extra && Extra->OnChange) Extra->OnChange(this);
}

void TZarnPart::SetOnChange(TNotifyMethod Handler) {
    // The line's own handler is kept as a flag, which spares an ordinary part of a line an extra.
    FToLine = !FOfNoLine && Handler == TNotifyMethod::Of<&TZarnLine::PartChanged>(FLine);
    if (FToLine || !Handler) {
        if (TPartExtra* Extra = ExtraOf()) {
            Extra->OnChange = TNotifyMethod{};
            TrimExtra();
        }
        return;
    }
    ExtraFor().OnChange = Handler;
}

void TZarnPart::SetFontColor(TColor C) {
    if (FKind == pkColor && FontColor() == C) return;
    // Read before Reset, which sets both colours to clNone.
    const TColor Back = BackColor();
    Reset();
    FPayload.Colors = {C, Back};
    FHolds = hColors;
    FKind = pkColor;
    Changed();
}

void TZarnPart::SetBackColor(TColor C) {
    if (FKind == pkColor && BackColor() == C) return;
    const TColor Fore = FontColor();
    Reset();
    FPayload.Colors = {Fore, C};
    FHolds = hColors;
    FKind = pkColor;
    Changed();
}

void TZarnPart::SetStyle(TFontStyles St) {
    if (FKind == pkStyle && FStyle == St) return;
    Reset();
    FKind = pkStyle;
    FStyle = St;
    Changed();
}

// An empty S still makes this a text part, though it stores no bytes.
void TZarnPart::SetText(const std::string& S) {
    if (FKind == pkText && TextView() == S) return;
    Reset();
    FKind = pkText;
    StoreText(S);
    Changed();
}

// Unlike the other kinds, an image is set without Reset: text and link stay, and RemoveLink can
// fall back on that text. A null B still makes this an image part.
void TZarnPart::SetImage(const TBitmap* B) {
    if (FKind == pkImage && Image() == B) return;
    if (B)
        ExtraFor().Image = B;
    else if (TPartExtra* Extra = ExtraOf()) {
        Extra->Image = nullptr;
        TrimExtra();
    }
    FKind = pkImage;
    Changed();
}

void TZarnPart::SetLink(const std::string& S) {
    // Compared here first so that an unchanged link allocates no buffer.
    if (LinkView() == S) return;
    SetLink(TLinkText(S));
}

void TZarnPart::SetLink(const TLinkText& S) {
    if (LinkView() == S.View()) return;
    if (!S.Empty())
        ExtraFor().Link = S;
    else if (TPartExtra* Extra = ExtraOf()) {
        Extra->Link = TLinkText{};
        TrimExtra();
    }
    Changed();
}

void TZarnPart::SetVisible(bool V) {
    if (FVisible == V || (FKind != pkText && FKind != pkImage)) return;
    FVisible = V;
    Changed();
}

// An empty S removes whatever link there is; otherwise S must match it apart from ASCII case, as
// "#Chat" matches "#CHAT". The kind is settled from what the part still holds, image before text,
// ahead of the report SetLink sends.
void TZarnPart::RemoveLink(const std::string& S) {
    if (!HasLink()) return;
    if (!S.empty() && !SameUpper(S, LinkView())) return;
    FKind = Image() ? pkImage : (!TextView().empty() ? pkText : pkNone);
    SetLink(TLinkText{});
}

// Locks nest. With 257 of them FLocks stands at 255 and the extra counts 2; unlocking uses up the
// extra's first, so FLocks stays above zero until the last one goes. That last unlock reports even
// if nothing changed meanwhile, and an unlock without a lock does nothing.
void TZarnPart::SetUpdating(bool Value) {
    // Locks past what the part's own counter holds are counted with its extra.
    bool Moved = false;
    TPartExtra* Extra = ExtraOf();
    if (Value) {
        if (FLocks < UINT8_MAX)
            ++FLocks;
        else
            ++ExtraFor().Locks;
        Moved = true;
    } else if (Extra && Extra->Locks > 0) {
        --Extra->Locks;
        TrimExtra();
        Moved = true;
    } else if (FLocks > 0) {
        --FLocks;
        Moved = true;
    }
    if (Moved) Changed();
}

namespace {

// The control whose cursor a part's link sets; none for a part of no line or list.
TZarnOwner* CursorOwner(const TZarnLine* Line) { return Line && Line->Lines() ? Line->Lines()->Memo() : nullptr; }

} // namespace

// Const because only the owner's cursor changes, not the part.
void TZarnPart::MouseEnter() const {
    if (!HasLink()) return;
    if (TZarnOwner* Owner = CursorOwner(Line())) Owner->SetCursor(crHandPoint);
}

void TZarnPart::MouseLeave() const {
    if (!HasLink()) return;
    if (TZarnOwner* Owner = CursorOwner(Line())) Owner->SetCursor(crDefault);
}

} // namespace Zarn
