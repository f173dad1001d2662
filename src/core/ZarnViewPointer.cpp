// The pointer: hover, links, clicks, the drag selection with its autoscroll, the wheel.
#include "ZarnView.h"

#include "NearestPosition.h"
#include "SelectUnit.h"
#include "Utf8.h"
#include "ZarnCopy.h"
#include "ZarnCredit.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace Zarn {

namespace {

// One notch of a common wheel, in eighths of a degree.
constexpr int WheelNotch = 120;

// A drag held above or below the content scrolls one line this often.
constexpr int AutoScrollMs = 50;

} // namespace

TZarnLine* TZarnView::LineAt(int X, int Y) const {
    // Only the lines the last pass drew are where they were recorded.
    const int Last = std::min(FLaid.Last, FLines->Count() - 1);
    for (int I = Last; I >= FLaid.First && I >= 0; --I) {
        TZarnLine& Line = FLines->Items(I);
        if (Line.ContainsPoint(X, Y)) return &Line;
    }
    return nullptr;
}

void TZarnView::UpdateHover(int X, int Y) {
    const TZarnPart* Was = FPointer.HoverPart;
    UpdateHoverPart(X, Y);
    TellHoveredLink();
    // The link entered or left is drawn anew; its line's content stays, so its pixels
    // cannot be moved.
    const bool LinkChanged = FPointer.HoverPart != Was && ((Was && Was->HasLink()) || (FPointer.HoverPart && FPointer.HoverPart->HasLink()));
    if (FLinkStyle == TLinkStyle::UnderlineOnHover && LinkChanged) {
        FPicture.Shown.Forget();
        Paint();
    }
}

void TZarnView::SetLinkStyle(TLinkStyle Value) {
    if (Value == FLinkStyle) return;
    FLinkStyle = Value;
    FPicture.Shown.Forget();
    Paint();
}

void TZarnView::LinkLook(const TZarnPart& Part, bool& Underline, TColor& Fore) const {
    Underline = FLinkStyle == TLinkStyle::Underlined || (FLinkStyle == TLinkStyle::UnderlineOnHover && &Part == FPointer.HoverPart);
    Fore = FLinkStyle == TLinkStyle::Underlined ? clLink : clNone;
}

void TZarnView::TellHoveredLink() {
    const std::string_view Link = FPointer.HoverPart ? FPointer.HoverPart->LinkView() : std::string_view{};
    if (Link == FPointer.HoveredLink) return;
    FPointer.HoveredLink = std::string(Link);
    FHost.LinkHovered(FPointer.HoveredLink);
}

TZarnPart* TZarnView::HoverPart() const {
    const TZarnPart* Part = FPointer.HoverPart;
    return Part ? &Part->Line()->Parts(Part->Index()) : nullptr;
}

const TZarnPart* TZarnView::LinkedPartAt(int X, int Y) const {
    const TZarnLine* Line = LineAt(X, Y);
    const TZarnPart* Part = Line ? Line->ReadPartAt(X, Y) : nullptr;
    return Part && Part->HasLink() ? Part : nullptr;
}

void TZarnView::UpdateHoverPart(int X, int Y) {
    TZarnLine* Line = LineAt(X, Y);
    if (!Line) {
        SetCursor(crDefault);
        if (const TZarnPart* Old = std::exchange(FPointer.HoverPart, nullptr)) Old->MouseLeave();
        FPointer.HoverLine = nullptr;
        return;
    }
    FPointer.HoverLine = Line;
    const TZarnPart* Part = FPointer.HoverLine->ReadPartAt(X, Y);
    if (Part) {
        if (Part == FPointer.HoverPart) return;
        // The old part leaves before the new one enters, so the new part's cursor wins.
        if (FPointer.HoverPart) FPointer.HoverPart->MouseLeave();
        FPointer.HoverPart = Part;
        Part->MouseEnter();
        return;
    }
    SetCursor(crDefault);
    if (const TZarnPart* Old = std::exchange(FPointer.HoverPart, nullptr)) Old->MouseLeave();
}

TPartPos TZarnView::NearestTo(int X, int Y) {
    if (FLaid.Last < FLaid.First || FLaid.Last >= FLines->Count()) return TPartPos{};
    return NearestPosition(*FLines, FLaid.First, FLaid.Last, FLaid.Content, TPoint{X, Y});
}

void TZarnView::MouseDown(TMouseButton Button, bool LeftOnly, int X, int Y) {
    UpdateHover(X, Y);
    // A kept selection goes at the next left press; the pass below paints it away.
    if (Button == TMouseButton::Left && FKeepSelection) FSelection.FSelecting = false;
    if (Button == TMouseButton::Left) FFinished.clear();
    if (Button == TMouseButton::Left && LeftOnly) {
        FPointer.Gesture = FPointer.HoverLine && FPointer.HoverPart ? TGesture::PressedOnPart : TGesture::PressedOffPart;
        FPointer.Press = TPoint{X, Y};
        const TPartPos Start = NearestTo(X, Y);
        FSelection.SetSelStart(Start.Line, Start.Part, Start.Char);
    }
    Pass(TPassKind::Highlight);
}

void TZarnView::RepeatPress(TSelectUnit Unit, int X, int Y) {
    if (!FKeepSelection) return MouseDown(TMouseButton::Left, false, X, Y);
    UpdateHover(X, Y);
    std::optional<TPosRange> Range;
    if (FLaid.First <= FLaid.Last && FLaid.Last < FLines->Count()) {
        const TPartPos At = NearestTo(X, Y);
        Range = Unit == TSelectUnit::Word ? WordRange(*FLines, At) : LineRange(*FLines, At.Line);
    }
    FSelection.FSelecting = Range.has_value();
    if (Range) {
        FSelection.FSelStart = Range->First;
        FSelection.FSelEnd = Range->Last;
    }
    FPointer.Gesture = Range ? TGesture::Selected : TGesture::Idle;
    Pass(TPassKind::Highlight);
}

void TZarnView::ExtendPress(int X, int Y) {
    if (!FKeepSelection || !FSelection.FSelecting || FPointer.Gesture == TGesture::Dragging)
        return MouseDown(TMouseButton::Left, false, X, Y);
    UpdateHover(X, Y);
    const TPartPos End = NearestTo(X, Y);
    FSelection.SetSelEnd(End.Line, End.Part, End.Char);
    FPointer.Gesture = TGesture::Selected;
    Pass(TPassKind::Highlight);
}

void TZarnView::MouseMove(bool LeftOnly, int X, int Y) {
    UpdateHover(X, Y);
    if (!LeftOnly) return;
    // A hand that shakes on a click makes no drag: only the drag distance does.
    const bool Pressed = FPointer.Gesture == TGesture::PressedOnPart || FPointer.Gesture == TGesture::PressedOffPart;
    const std::int64_t Moved =
        std::abs(std::int64_t{X} - FPointer.Press.X) + std::abs(std::int64_t{Y} - FPointer.Press.Y);
    if (Pressed && Moved >= FHost.DragDistance()) {
        FPointer.Gesture = TGesture::Dragging;
        FSelection.FSelecting = true;
    }
    if (FPointer.Gesture == TGesture::Dragging) ExtendDrag(X, Y);
}

void TZarnView::ExtendDrag(int X, int Y) {
    FPointer.Drag = TPoint{X, Y};
    const TPartPos End = NearestTo(X, Y);
    FSelection.SetSelEnd(End.Line, End.Part, End.Char);
    Pass(TPassKind::Highlight);
    // Where the stick mode holds the view there is nothing to scroll to.
    const bool Outside = Y < FLaid.Content.Top || Y >= FLaid.Content.Bottom;
    if (Outside && FScroll.Stick != Zarn::stBottom)
        FHost.StartAutoScroll(AutoScrollMs);
    else
        FHost.StopAutoScroll();
}

void TZarnView::AutoScrollStep() {
    if (FDestroying) return;
    const int Step = FPointer.Drag.Y < FLaid.Content.Top ? -1 : FPointer.Drag.Y >= FLaid.Content.Bottom ? 1 : 0;
    if (FPointer.Gesture != TGesture::Dragging || FScroll.Stick == Zarn::stBottom || Step == 0) return FHost.StopAutoScroll();
    FHost.SetBarValue(ClampToInt(std::int64_t{FHost.BarValue()} + Step));
    ExtendDrag(FPointer.Drag.X, FPointer.Drag.Y);
}

void TZarnView::MouseUp(TMouseButton Button, int, int) {
    if (Button != TMouseButton::Left) return;
    FHost.StopAutoScroll();
    const TGesture Was = std::exchange(FPointer.Gesture, TGesture::Idle);
    if (Was == TGesture::Dragging || Was == TGesture::Selected)
        EndDrag();
    else if (Was == TGesture::PressedOnPart)
        FireClick();
}

void TZarnView::EndDrag() {
    // A selection dropped meanwhile (KeepSelection turned off) has nothing to copy.
    if (FSelection.FSelecting) {
        try {
            // A range reversed within one part copies the empty text, as a drag always did.
            if (const auto Text = CopyRangeText(*FLines, FSelection.First(), FSelection.Last()))
                SelectionFinished(*Text);
        } catch (const std::out_of_range&) {
            // Lines went away during the drag: the clipboard keeps what it had.
        }
    }
    FSelection.FSelecting = FSelection.FSelecting && FKeepSelection;
    Paint();
}

void TZarnView::SelectionFinished(const std::string& Text) {
    switch (FCopyOnSelect) {
    case TCopyOnSelect::Both: FHost.Clipboard().SetTextBuf(Text); return;
    case TCopyOnSelect::PrimaryOnly: FHost.Clipboard().SetSelectionText(Text); break;
    case TCopyOnSelect::None: break;
    }
    FFinished = Text;
}

void TZarnView::Click() {
    if (FPointer.Gesture != TGesture::PressedOnPart) return;
    FPointer.Gesture = TGesture::Idle;
    if (!FPointer.HoverPart || !FPointer.HoverPart->HasLink()) return FireClick();
    ActivateLink(FPointer.HoverPart->Link());
}

void TZarnView::ActivateLink(const std::string& Link) {
    if (Link == CreditLink)
        FHost.OpenLink(Link);
    else
        FHost.LinkClicked(Link);
}

void TZarnView::FireClick() { FHost.Clicked(); }

void TZarnView::Wheel(int AngleDelta, std::int64_t LinesPerNotch) {
    // The rest stays below a notch, so the sum cannot overflow however far it turns.
    FScroll.WheelRest += AngleDelta;
    const std::int64_t Notches = FScroll.WheelRest / WheelNotch;
    FScroll.WheelRest -= Notches * WheelNotch;
    if (Notches == 0) return;
    const std::int64_t Lines = std::clamp<std::int64_t>(LinesPerNotch, -(std::int64_t{1} << 31), std::int64_t{1} << 31);
    FHost.SetBarValue(ClampToInt(std::int64_t{FHost.BarValue()} - Notches * Lines));
}

} // namespace Zarn
