#include "ZarnPart.h"

#include "UpdateLock.h"
#include "Utf8.h"
#include "ZarnLine.h"
#include "ZarnLines.h"
#include "ZarnOwner.h"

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

TLinkText::TLinkText(std::string S)
    : FBuffer(S.empty() ? nullptr : std::make_shared<const std::string>(std::move(S))),
      FLength(FBuffer ? FBuffer->size() : 0) {}

TLinkText::TLinkText(std::shared_ptr<const std::string> Buffer, std::size_t Offset, std::size_t Length)
    : FBuffer(Length ? std::move(Buffer) : nullptr), FOffset(Length ? Offset : 0), FLength(Length) {}

std::string_view TLinkText::View() const {
    return FBuffer ? std::string_view(*FBuffer).substr(FOffset, FLength) : std::string_view{};
}

TZarnPart::TZarnPart(TZarnLine* ALine) : FLine(ALine) { Reset(); }

void TZarnPart::Delete() { FLine->DeletePart(Index()); }

int TZarnPart::TextLength() const { return FKind == pkText ? CharCount(FText) : 0; }

void TZarnPart::Reset() {
    FKind = pkNone;
    FText.clear();
    FStyle = TFontStyles{};
    FImage = nullptr;
    FLink.reset();
    FFontColor = clNone;
    FBackColor = clNone;
}

void TZarnPart::Changed() {
    if (FLine) FLine->ClearUnchangedMark();
    if (FOnChange && !IsUpdating()) FOnChange(this);
}

void TZarnPart::SetFontColor(TColor C) {
    if (FKind == pkColor && FFontColor == C) return;
    const TColor Back = FBackColor;
    Reset();
    FBackColor = Back;
    FFontColor = C;
    FKind = pkColor;
    Changed();
}

void TZarnPart::SetBackColor(TColor C) {
    if (FKind == pkColor && FBackColor == C) return;
    const TColor Fore = FFontColor;
    Reset();
    FFontColor = Fore;
    FBackColor = C;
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

void TZarnPart::SetText(const std::string& S) {
    if (FKind == pkText && FText == S) return;
    Reset();
    FKind = pkText;
    FText = S;
    Changed();
}

void TZarnPart::SetImage(const TBitmap* B) {
    if (FKind == pkImage && FImage == B) return;
    FImage = B;
    FKind = pkImage;
    Changed();
}

void TZarnPart::SetLink(const std::string& S) {
    if (LinkView() == S) return;
    SetLink(TLinkText(S));
}

void TZarnPart::SetLink(const TLinkText& S) {
    if (LinkView() == S.View()) return;
    if (S.Empty())
        FLink.reset();
    else
        FLink = std::make_unique<const TLinkText>(S);
    Changed();
}

void TZarnPart::SetVisible(bool V) {
    if (FVisible == V || (FKind != pkText && FKind != pkImage)) return;
    FVisible = V;
    Changed();
}

void TZarnPart::RemoveLink(const std::string& S) {
    if (!HasLink()) return;
    if (!S.empty() && !SameUpper(S, LinkView())) return;
    FKind = FImage ? pkImage : (!FText.empty() ? pkText : pkNone);
    SetLink(TLinkText{});
}

void TZarnPart::SetUpdating(bool Value) {
    if (StepUpdateCount(FUpdateCount, Value)) Changed();
}

void TZarnPart::MouseEnter() {
    if (!HasLink()) return;
    if (TZarnOwner* Owner = FLine->Lines()->Memo()) Owner->SetCursor(crHandPoint);
}

void TZarnPart::MouseLeave() {
    if (!HasLink()) return;
    if (TZarnOwner* Owner = FLine->Lines()->Memo()) Owner->SetCursor(crDefault);
}

} // namespace Zarn
