// Qt's pointer events, each turned into the view's call and then the handlers and
// signals of the occasion.
#include "TZarnMemo.h"

#include "QtPointer.h"
#include "Utf8.h"
#include "ZarnGuarded.h"
#include "ZarnPart.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QHelpEvent>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>

#include <cstdint>
#include <utility>

namespace Zarn {

namespace {

int XOf(const QMouseEvent& Event) { return Event.position().toPoint().x(); }
int YOf(const QMouseEvent& Event) { return Event.position().toPoint().y(); }

} // namespace

void TZarnMemo::FireMouseDown(Qt::MouseButton Button, TShiftState Shift, int X, int Y) {
    if (FOnMouseDown) FOnMouseDown(this, Button, Shift, X, Y);
    emit mousePressed(Button, Shift.Buttons, Shift.Modifiers, QPoint(X, Y));
}

void TZarnMemo::FireMouseMove(TShiftState Shift, int X, int Y) {
    if (FOnMouseMove) FOnMouseMove(this, Shift, X, Y);
    emit mouseMoved(Shift.Buttons, Shift.Modifiers, QPoint(X, Y));
}

void TZarnMemo::MouseEnter() {
    SetCursor(crDefault);
    // (0, 0) lies in the frame and margin, outside every line: the hover is cleared.
    FView->MouseMove(false, 0, 0);
    FireMouseMove(TShiftState{}, 0, 0);
    if (FOnMouseIn) FOnMouseIn(this);
    emit mouseIn();
}

void TZarnMemo::MouseLeave() {
    FView->MouseMove(false, 0, 0);
    FireMouseMove(TShiftState{}, 0, 0);
    SetCursor(crDefault);
    if (FOnMouseOut) FOnMouseOut(this);
    emit mouseOut();
}

bool TZarnMemo::IsThirdPress(const QMouseEvent& Event) {
    const bool Third =
        FTripleClick.ThirdPress(Event.button() == Qt::LeftButton && ShiftOf(Event).LeftOnly(), Event.position().toPoint());
    return Third && KeepSelection();
}

void TZarnMemo::mousePressEvent(QMouseEvent* Event) {
    if (FDestroying) return;
    const bool Third = IsThirdPress(*Event);
    // The third press of a triple click makes no click when released.
    if (Event->button() == Qt::LeftButton) FLeftPressed = !Third;
    const TShiftState Shift = ShiftOf(*Event);
    // Shift with the left button alone extends a kept selection.
    const bool Extends = Event->button() == Qt::LeftButton && Event->buttons() == Qt::LeftButton &&
                         (Event->modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier;
    Guarded([&] {
        if (Third)
            FView->RepeatPress(TSelectUnit::Line, XOf(*Event), YOf(*Event));
        else if (Extends)
            FView->ExtendPress(XOf(*Event), YOf(*Event));
        else
            FView->MouseDown(ButtonOf(Event->button()), Shift.LeftOnly(), XOf(*Event), YOf(*Event));
        FireMouseDown(Event->button(), Shift, XOf(*Event), YOf(*Event));
    });
    TellSelection();
}

void TZarnMemo::mouseDoubleClickEvent(QMouseEvent* Event) {
    if (FDestroying) return;
    // The second press of a double click makes no click when released; only the left
    // button double-clicks.
    const bool Left = Event->button() == Qt::LeftButton;
    if (Left) FLeftPressed = false;
    const TShiftState Shift = ShiftOf(*Event, true);
    // The left button alone selects a word where the control keeps its selection.
    const bool SelectsWord = Left && ShiftOf(*Event).LeftOnly() && KeepSelection();
    FTripleClick.Forget();
    if (SelectsWord) FTripleClick.WordSelected(Event->position().toPoint());
    Guarded([&] {
        if (Left && FOnDblClick) FOnDblClick(this);
        if (Left) emit doubleClicked();
        if (SelectsWord)
            FView->RepeatPress(TSelectUnit::Word, XOf(*Event), YOf(*Event));
        else
            FView->MouseDown(ButtonOf(Event->button()), Shift.LeftOnly(), XOf(*Event), YOf(*Event));
        FireMouseDown(Event->button(), Shift, XOf(*Event), YOf(*Event));
    });
    TellSelection();
}

void TZarnMemo::mouseMoveEvent(QMouseEvent* Event) {
    if (FDestroying) return;
    const TShiftState Shift = ShiftOf(*Event);
    Guarded([&] {
        // Back from the scroll bar: the pointer enters the content again.
        if (std::exchange(FOverBar, false)) MouseEnter();
        FView->MouseMove(Shift.LeftOnly(), XOf(*Event), YOf(*Event));
        FireMouseMove(Shift, XOf(*Event), YOf(*Event));
    });
    TellSelection();
}

void TZarnMemo::mouseReleaseEvent(QMouseEvent* Event) {
    if (FDestroying) return;
    const int X = XOf(*Event);
    const int Y = YOf(*Event);
    const TShiftState Shift = ShiftOf(*Event);
    Guarded([&] {
        if (Event->button() == Qt::LeftButton) {
            // Qt makes no click of its own: a single left press released inside is one.
            const bool Clicks = std::exchange(FLeftPressed, false) && rect().contains(X, Y);
            if (Clicks) FView->Click();
        }
        FView->MouseUp(ButtonOf(Event->button()), X, Y);
        if (FOnMouseUp) FOnMouseUp(this, Event->button(), Shift, X, Y);
        emit mouseReleased(Event->button(), Shift.Buttons, Shift.Modifiers, QPoint(X, Y));
    });
    TellSelection();
}

void TZarnMemo::enterEvent(QEnterEvent* Event) {
    QWidget::enterEvent(Event);
    if (FDestroying) return;
    Guarded([&] { MouseEnter(); });
}

void TZarnMemo::leaveEvent(QEvent* Event) {
    QWidget::leaveEvent(Event);
    if (FDestroying) return;
    // Over the bar the pointer has left the content already.
    if (std::exchange(FOverBar, false)) return;
    Guarded([&] { MouseLeave(); });
}

bool TZarnMemo::eventFilter(QObject* Watched, QEvent* Event) {
    // The bar's enter is the control's leave of the content.
    if (Watched == FVertBar && Event->type() == QEvent::Enter && !FDestroying && !FOverBar) {
        FOverBar = true;
        Guarded([&] { MouseLeave(); });
    }
    return QWidget::eventFilter(Watched, Event);
}

void TZarnMemo::FollowingChanged(bool Following) { emit followingChanged(Following); }

void TZarnMemo::LinkHovered(const std::string& Link) {
    emit linkHovered(QString::fromStdString(DisplayText(Link)));
}

void TZarnMemo::SetLinkToolTips(bool Value) {
    FLinkToolTips = Value;
    NotifyChanges();
}

bool TZarnMemo::ShowLinkToolTip(const QHelpEvent& Event) {
    if (!FLinkToolTips || FDestroying) return false;
    const TZarnPart* Part = FView->LinkedPartAt(Event.pos().x(), Event.pos().y());
    if (!Part) return false;
    // The tip goes once the pointer leaves the part's area.
    const TRect& B = Part->Bounds();
    QToolTip::showText(Event.globalPos(), QString::fromStdString(DisplayText(Part->LinkView())), this,
                       QRect(B.Left, B.Top, B.Width(), B.Height()));
    return true;
}

void TZarnMemo::wheelEvent(QWheelEvent* Event) {
    // Turns the vertical bar as a wheel over the bar would; its move scrolls the view.
    const std::int64_t Lines = std::int64_t{QApplication::wheelScrollLines()} * FVertBar->singleStep();
    if (!FDestroying) Guarded([&] { FView->Wheel(Event->angleDelta().y(), Lines); });
    Event->accept();
}

} // namespace Zarn
