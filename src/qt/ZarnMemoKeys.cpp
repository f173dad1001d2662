// The keyboard of a control a host gave focus, its focus frame, and the selection as
// hosts reach it.
#include "TZarnMemo.h"

#include "Utf8.h"
#include "ZarnGuarded.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPainter>
#include <QPen>

#include <optional>

namespace Zarn {

namespace {

// What a key asks of the control: a scroll, or one of the two selection commands.
enum class TKeyCommand { Scroll, Copy, SelectAll };

struct TKeyAction {
    TKeyCommand Command = TKeyCommand::Scroll;
    TScrollKey Scroll = TScrollKey::LineDown;
};

std::optional<TKeyAction> ActionOf(const QKeyEvent& Event) {
    if (Event.matches(QKeySequence::Copy)) return TKeyAction{TKeyCommand::Copy};
    if (Event.matches(QKeySequence::SelectAll)) return TKeyAction{TKeyCommand::SelectAll};
    const Qt::KeyboardModifiers Mods = Event.modifiers() & ~Qt::KeypadModifier;
    if (Mods == Qt::NoModifier) {
        switch (Event.key()) {
        case Qt::Key_Up: return TKeyAction{TKeyCommand::Scroll, TScrollKey::LineUp};
        case Qt::Key_Down: return TKeyAction{TKeyCommand::Scroll, TScrollKey::LineDown};
        case Qt::Key_PageUp: return TKeyAction{TKeyCommand::Scroll, TScrollKey::PageUp};
        case Qt::Key_PageDown: return TKeyAction{TKeyCommand::Scroll, TScrollKey::PageDown};
        default: break;
        }
    }
    if (Mods == Qt::ControlModifier) {
        switch (Event.key()) {
        case Qt::Key_Home: return TKeyAction{TKeyCommand::Scroll, TScrollKey::First};
        case Qt::Key_End: return TKeyAction{TKeyCommand::Scroll, TScrollKey::Last};
        default: break;
        }
    }
    return std::nullopt;
}

// Between the frame and the content, clear of both: the content's clip keeps every
// line inside it, so the focus frame never covers text.
constexpr int FocusFrameGap = 2;

} // namespace

bool TZarnMemo::TakesKey(const QKeyEvent& Event) const {
    const std::optional<TKeyAction> Action = ActionOf(Event);
    if (!Action) return false;
    switch (Action->Command) {
    case TKeyCommand::Copy: return !FView->CopyText().empty();
    case TKeyCommand::SelectAll: return KeepSelection() || CopyOnSelect() != TCopyOnSelect::Both;
    case TKeyCommand::Scroll: return true;
    }
    return false;
}

void TZarnMemo::keyPressEvent(QKeyEvent* Event) {
    const std::optional<TKeyAction> Action = ActionOf(*Event);
    // A key the control does nothing with goes on to its parent.
    if (FDestroying || !Action || !TakesKey(*Event)) return QWidget::keyPressEvent(Event);
    Guarded([&] {
        switch (Action->Command) {
        case TKeyCommand::Copy: FView->CopySelection(); break;
        case TKeyCommand::SelectAll: FView->SelectAll(); break;
        case TKeyCommand::Scroll: FView->ScrollKey(Action->Scroll); break;
        }
    });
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
