// The control's pointer handling: hover, links, clicks and the drag selection.
#include "TZarnMemo.h"

#include "QtClipboard.h"
#include "QtShell.h"
#include "ZarnPaintGate.h"
#include "ZarnCopy.h"
#include "Utf8.h"
#include "ZarnCredit.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <exception>
#include <utility>

namespace Zarn {

namespace {

// One notch of a common wheel, in eighths of a degree.
constexpr int WheelNotch = 120;

TShiftState ShiftOf(const QMouseEvent& Event, bool DoubleClick = false) {
    return TShiftState{Event.buttons(), Event.modifiers(), DoubleClick};
}

int XOf(const QMouseEvent& Event) { return Event.position().toPoint().x(); }
int YOf(const QMouseEvent& Event) { return Event.position().toPoint().y(); }

// Runs one handler; an index error from a model the host changed under the pointer
// stops here rather than in Qt's event loop.
template <typename F>
void Guarded(F&& Handler) {
    try {
        Handler();
    } catch (const std::exception&) {
    }
}

} // namespace

// ---- The control's own handlers ----

TZarnLine* TZarnMemo::LineAt(int X, int Y) const {
    // Only the lines the last pass drew are where they were recorded.
    const int Last = std::min(FDrawnLast, FLines->Count() - 1);
    for (int I = Last; I >= FDrawnFirst && I >= 0; --I) {
        TZarnLine& Line = FLines->Items(I);
        if (Line.ContainsPoint(X, Y)) return &Line;
    }
    return nullptr;
}

void TZarnMemo::UpdateHover(int X, int Y) {
    TZarnLine* Line = LineAt(X, Y);
    if (!Line) {
        SetCursor(crDefault);
        if (TZarnPart* Old = std::exchange(FHoverPart, nullptr)) Old->MouseLeave();
        FHoverLine = nullptr;
        return;
    }
    FHoverLine = Line;
    TZarnPart* Part = FHoverLine->PartAt(X, Y);
    if (Part) {
        if (Part == FHoverPart) return;
        // The old part leaves before the new one enters, so the new part's cursor wins.
        if (FHoverPart) FHoverPart->MouseLeave();
        FHoverPart = Part;
        Part->MouseEnter();
        return;
    }
    SetCursor(crDefault);
    if (TZarnPart* Old = std::exchange(FHoverPart, nullptr)) Old->MouseLeave();
}

void TZarnMemo::MouseDown(Qt::MouseButton Button, TShiftState Shift, int X, int Y) {
    UpdateHover(X, Y);
    if (Button == Qt::LeftButton && Shift.LeftOnly() && FHoverLine && FHoverPart) {
        FClicked = true;
        const int Char = FHoverPart->HitTest(X, Y);
        FSelection.SetSelStart(FHoverLine->Index(), FHoverPart->Index(), Char);
    }
    DrawContent(*FGate, false, false);
    if (FOnMouseDown) FOnMouseDown(this, Button, Shift, X, Y);
    emit mousePressed(Button, Shift.Buttons, Shift.Modifiers, QPoint(X, Y));
}

void TZarnMemo::MouseMove(TShiftState Shift, int X, int Y) {
    UpdateHover(X, Y);
    if (Shift.LeftOnly() && FHoverLine && FHoverPart) {
        FSelection.FSelecting = true;
        FClicked = false;
        const int Char = FHoverPart->HitTest(X, Y);
        FSelection.SetSelEnd(FHoverLine->Index(), FHoverPart->Index(), Char);
        DrawContent(*FGate, false, false);
    }
    if (FOnMouseMove) FOnMouseMove(this, Shift, X, Y);
    emit mouseMoved(Shift.Buttons, Shift.Modifiers, QPoint(X, Y));
}

void TZarnMemo::MouseUp(Qt::MouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == Qt::LeftButton && FSelection.FSelecting) {
        TQtClipboard Clipboard;
        try {
            CopyRange(*FLines, Clipboard, FSelection.First(), FSelection.Last());
        } catch (const std::out_of_range&) {
            // Lines went away during the drag: the clipboard keeps what it had.
        }
        FSelection.FSelecting = false;
        Paint();
    } else if (Button == Qt::LeftButton && FClicked) {
        FClicked = false;
        FireClick();
    }
    if (FOnMouseUp) FOnMouseUp(this, Button, Shift, X, Y);
    emit mouseReleased(Button, Shift.Buttons, Shift.Modifiers, QPoint(X, Y));
}

void TZarnMemo::Click() {
    if (!FClicked) return;
    FClicked = false;
    if (FHoverPart && FHoverPart->HasLink()) {
        const std::string Link = FHoverPart->Link();
        if (Link == CreditLink) {
            OpenLink(Link);
            return;
        }
        if (FOnLinkClick) FOnLinkClick(this, Link);
        emit linkClicked(QString::fromStdString(DisplayText(Link)));
        return;
    }
    FireClick();
}

void TZarnMemo::FireClick() {
    if (FOnClick) FOnClick(this);
    emit clicked();
}

void TZarnMemo::MouseEnter() {
    SetCursor(crDefault);
    // (0, 0) lies in the frame and margin, outside every line: the hover is cleared.
    MouseMove(TShiftState{}, 0, 0);
    if (FOnMouseIn) FOnMouseIn(this);
    emit mouseIn();
}

void TZarnMemo::MouseLeave() {
    MouseMove(TShiftState{}, 0, 0);
    SetCursor(crDefault);
    if (FOnMouseOut) FOnMouseOut(this);
    emit mouseOut();
}

// ---- Qt's events ----

void TZarnMemo::mousePressEvent(QMouseEvent* Event) {
    if (FDestroying) return;
    if (Event->button() == Qt::LeftButton) FLeftPressed = true;
    Guarded([&] { MouseDown(Event->button(), ShiftOf(*Event), XOf(*Event), YOf(*Event)); });
}

void TZarnMemo::mouseDoubleClickEvent(QMouseEvent* Event) {
    if (FDestroying) return;
    // The second press of a double click makes no click when released.
    if (Event->button() == Qt::LeftButton) FLeftPressed = false;
    Guarded([&] {
        if (FOnDblClick) FOnDblClick(this);
        emit doubleClicked();
        MouseDown(Event->button(), ShiftOf(*Event, true), XOf(*Event), YOf(*Event));
    });
}

void TZarnMemo::mouseMoveEvent(QMouseEvent* Event) {
    if (FDestroying) return;
    Guarded([&] { MouseMove(ShiftOf(*Event), XOf(*Event), YOf(*Event)); });
}

void TZarnMemo::mouseReleaseEvent(QMouseEvent* Event) {
    if (FDestroying) return;
    const int X = XOf(*Event);
    const int Y = YOf(*Event);
    Guarded([&] {
        if (Event->button() == Qt::LeftButton) {
            const bool Clicks = std::exchange(FLeftPressed, false) && rect().contains(X, Y);
            if (Clicks) Click();
        }
        MouseUp(Event->button(), ShiftOf(*Event), X, Y);
    });
}

void TZarnMemo::enterEvent(QEnterEvent* Event) {
    QWidget::enterEvent(Event);
    if (FDestroying) return;
    Guarded([&] { MouseEnter(); });
}

void TZarnMemo::leaveEvent(QEvent* Event) {
    QWidget::leaveEvent(Event);
    if (FDestroying) return;
    Guarded([&] { MouseLeave(); });
}

void TZarnMemo::wheelEvent(QWheelEvent* Event) {
    // Turns the vertical bar as a wheel over the bar would; its move scrolls the view.
    FWheelRest += Event->angleDelta().y();
    const int Notches = FWheelRest / WheelNotch;
    FWheelRest -= Notches * WheelNotch;
    if (Notches != 0) {
        const int Steps = Notches * QApplication::wheelScrollLines() * FVertBar->singleStep();
        Guarded([&] { FVertBar->setValue(FVertBar->value() - Steps); });
    }
    Event->accept();
}

} // namespace Zarn
