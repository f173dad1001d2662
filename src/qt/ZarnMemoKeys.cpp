// The keyboard of a control a host gave focus, its focus frame, and the selection as
// hosts reach it.
#include "TZarnMemo.h"

#include "QtKeys.h"
#include "Utf8.h"
#include "ZarnGuarded.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPen>

#include <optional>

namespace Zarn {

namespace {

// Between the frame and the content, clear of both: the content's clip keeps every
// line inside it, so the focus frame never covers text.
constexpr int FocusFrameGap = 2;

} // namespace

bool TZarnMemo::TakesKey(const QKeyEvent& Event) const {
    const std::optional<TKeyAction> Action = KeyActionOf(Event);
    return Action && ViewTakes(*FView, *Action);
}

void TZarnMemo::keyPressEvent(QKeyEvent* Event) {
    const std::optional<TKeyAction> Action = KeyActionOf(*Event);
    // A key the control does nothing with goes on to its parent.
    if (FDestroying || !Action || !TakesKey(*Event)) return QWidget::keyPressEvent(Event);
    Guarded([&] { RunKeyAction(*FView, *Action); });
    NotifyChanges();
    Event->accept();
}

void TZarnMemo::focusInEvent(QFocusEvent* Event) {
    QWidget::focusInEvent(Event);
    switch (Event->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason: FFocusFromKeys = true; break;
    // The window or a popup gives back the focus it took, however it first came.
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason: break;
    default: FFocusFromKeys = false; break;
    }
    update();
}

void TZarnMemo::focusOutEvent(QFocusEvent* Event) {
    QWidget::focusOutEvent(Event);
    update();
}

void TZarnMemo::PaintFocusFrame(QPainter& Painter) const {
    if (!FFocusFromKeys || !hasFocus()) return;
    // A ring of its own rather than the style's focus rectangle, which some styles fill
    // and would so tint the text.
    const TRect& C = FView->ContentRect();
    const QRect Ring = QRect(C.Left, C.Top, C.Width(), C.Height())
                           .adjusted(-FocusFrameGap, -FocusFrameGap, FocusFrameGap - 1, FocusFrameGap - 1);
    Painter.save();
    Painter.setRenderHint(QPainter::Antialiasing, false);
    Painter.setPen(QPen(palette().color(QPalette::Highlight), 0));
    Painter.setBrush(Qt::NoBrush);
    Painter.drawRect(Ring);
    Painter.restore();
}

QString TZarnMemo::selectedText() const { return QString::fromStdString(DisplayText(FView->SelectedText())); }

void TZarnMemo::copy() {
    Guarded([&] { FView->CopySelection(); });
}

void TZarnMemo::scrollPageUp() {
    Guarded([&] { FView->ScrollKey(TScrollKey::PageUp); });
    NotifyChanges();
}

void TZarnMemo::scrollPageDown() {
    Guarded([&] { FView->ScrollKey(TScrollKey::PageDown); });
    NotifyChanges();
}

void TZarnMemo::selectAll() {
    Guarded([&] { FView->SelectAll(); });
    NotifyChanges();
}

} // namespace Zarn
