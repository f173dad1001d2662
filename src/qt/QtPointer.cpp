/*
 * Translates Qt's buttons and modifiers into the view's own types, and times the press that
 * follows a word-selecting double click to tell a triple click.
 */
#include "QtPointer.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>

#include <cstdint>
#include <cstdlib>

namespace Zarn {

TMouseButton ButtonOf(Qt::MouseButton Button) {
    switch (Button) {
    case Qt::NoButton: return TMouseButton::None;
    case Qt::LeftButton: return TMouseButton::Left;
    case Qt::RightButton: return TMouseButton::Right;
    case Qt::MiddleButton: return TMouseButton::Middle;
    default: return TMouseButton::Other;
    }
}

TShiftState ShiftOf(const QSinglePointEvent& Event, bool DoubleClick) {
    // These are the buttons held after the event, so a release no longer includes the button let
    // go.
    return TShiftState{Event.buttons(), Event.modifiers(), DoubleClick};
}

void TTripleClick::WordSelected(QPoint P) {
    FWordClicked.start();
    FWordClickPoint = P;
}

bool TTripleClick::ThirdPress(bool LeftOnly, QPoint P) {
    const QStyleHints* Hints = QGuiApplication::styleHints();
    // Wide: a pointer far outside the control is no nearer for an overflow.
    const std::int64_t Distance = std::abs(std::int64_t{P.x()} - FWordClickPoint.x()) +
                                  std::abs(std::int64_t{P.y()} - FWordClickPoint.y());
    // The distance is horizontal plus vertical: with a drag distance of 10, a press 6 right and 4
    // down is already too far.
    const bool Third = FWordClicked.isValid() && !FWordClicked.hasExpired(Hints->mouseDoubleClickInterval()) &&
                       LeftOnly && Distance < Hints->startDragDistance();
    // Cleared only after the test has read it, so a fourth press cannot count as another third.
    FWordClicked.invalidate();
    return Third;
}

} // namespace Zarn
