// Qt Quick's pointer, wheel and key events, each turned into the view's call and then
// the signals of the occasion.
#include "TZarnMemoItem.h"

#include "QtKeys.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWheelEvent>

#include <cstdint>
#include <utility>

namespace Zarn {

namespace {

int XOf(const QSinglePointEvent& Event) { return Event.position().toPoint().x(); }
int YOf(const QSinglePointEvent& Event) { return Event.position().toPoint().y(); }

} // namespace

void TZarnMemoItem::mousePressEvent(QMouseEvent* Event) {
    Event->accept();
    const TShiftState Shift = ShiftOf(*Event);
    const bool Left = Event->button() == Qt::LeftButton;
    const bool Third = FTripleClick.ThirdPress(Left && Shift.LeftOnly(), Event->position().toPoint()) &&
                       keepSelection();
    // The third press of a triple click makes no click when released.
    if (Left) FLeftPressed = !Third;
    Run([&] {
        if (Third)
            FView->RepeatPress(TSelectUnit::Line, XOf(*Event), YOf(*Event));
        else
            FView->MouseDown(ButtonOf(Event->button()), Shift.LeftOnly(), XOf(*Event), YOf(*Event));
    });
}

void TZarnMemoItem::mouseDoubleClickEvent(QMouseEvent* Event) {
    Event->accept();
    if (Event->button() != Qt::LeftButton) return;
    // The second press of a double click makes no click when released. Qt Quick has
    // delivered it as a press already, so the view hears it again as the second press.
    FLeftPressed = false;
    const bool SelectsWord = ShiftOf(*Event).LeftOnly() && keepSelection();
    FTripleClick.Forget();
    if (SelectsWord) FTripleClick.WordSelected(Event->position().toPoint());
    emit doubleClicked();
    Run([&] {
        if (SelectsWord)
            FView->RepeatPress(TSelectUnit::Word, XOf(*Event), YOf(*Event));
        else
            FView->MouseDown(TMouseButton::Left, false, XOf(*Event), YOf(*Event));
    });
}

void TZarnMemoItem::mouseMoveEvent(QMouseEvent* Event) {
    Event->accept();
    const bool LeftOnly = ShiftOf(*Event).LeftOnly();
    Run([&] { FView->MouseMove(LeftOnly, XOf(*Event), YOf(*Event)); });
}

void TZarnMemoItem::mouseReleaseEvent(QMouseEvent* Event) {
    Event->accept();
    const int X = XOf(*Event);
    const int Y = YOf(*Event);
    Run([&] {
        // A single left press released inside is a click.
        if (Event->button() == Qt::LeftButton && std::exchange(FLeftPressed, false) && contains(Event->position()))
            FView->Click();
        FView->MouseUp(ButtonOf(Event->button()), X, Y);
    });
}

void TZarnMemoItem::mouseUngrabEvent() {
    // Another item took the pointer: the gesture ends without a click or a copy.
    FLeftPressed = false;
    StopAutoScroll();
}

void TZarnMemoItem::ClearHover() {
    SetCursor(crDefault);
    // (0, 0) lies in the frame and margin, outside every line: the hover is cleared.
    Run([&] { FView->MouseMove(false, 0, 0); });
}

void TZarnMemoItem::hoverEnterEvent(QHoverEvent* Event) {
    ClearHover();
    hoverMoveEvent(Event);
}

void TZarnMemoItem::hoverMoveEvent(QHoverEvent* Event) {
    const QPoint P = Event->position().toPoint();
    Run([&] { FView->MouseMove(false, P.x(), P.y()); });
}

void TZarnMemoItem::hoverLeaveEvent(QHoverEvent*) { ClearHover(); }

void TZarnMemoItem::wheelEvent(QWheelEvent* Event) {
    const std::int64_t Lines = QGuiApplication::styleHints()->wheelScrollLines();
    Run([&] { FView->Wheel(Event->angleDelta().y(), Lines); });
    Event->accept();
}

void TZarnMemoItem::keyPressEvent(QKeyEvent* Event) {
    const std::optional<TKeyAction> Action = KeyActionOf(*Event);
    // A key the item does nothing with goes on to its parent.
    if (!Action || !ViewTakes(*FView, *Action)) return QQuickPaintedItem::keyPressEvent(Event);
    Run([&] { RunKeyAction(*FView, *Action); });
    Event->accept();
}

bool TZarnMemoItem::event(QEvent* Event) {
    // A key the focused item acts on is its own, not a shortcut of the window.
    if (Event->type() == QEvent::ShortcutOverride) {
        const std::optional<TKeyAction> Action = KeyActionOf(static_cast<const QKeyEvent&>(*Event));
        if (Action && ViewTakes(*FView, *Action)) {
            Event->accept();
            return true;
        }
    }
    return QQuickPaintedItem::event(Event);
}

} // namespace Zarn
