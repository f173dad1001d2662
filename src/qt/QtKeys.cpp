/*
 * Handles a key in three steps: KeyActionOf translates the event without touching a view,
 * ViewTakes tells whether the view would act on it now, and RunKeyAction carries it out.
 * RunKeyAction does not repeat the test of ViewTakes, so a caller that depends on the answer asks
 * first.
 */
#include "QtKeys.h"

#include <QKeyEvent>
#include <QKeySequence>

namespace Zarn {

std::optional<TKeyAction> KeyActionOf(const QKeyEvent& Event) {
    // Copy and select-all go by the platform's own bindings, so no modifier is spelled out here.
    if (Event.matches(QKeySequence::Copy)) return TKeyAction{TKeyCommand::Copy};
    if (Event.matches(QKeySequence::SelectAll)) return TKeyAction{TKeyCommand::SelectAll};
    // With the keypad flag dropped, the keypad's arrows and paging keys count as plain ones; Shift
    // or Alt still leaves a scroll key unclaimed.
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

bool ViewTakes(const TZarnView& View, const TKeyAction& Action) {
    switch (Action.Command) {
    case TKeyCommand::Copy: return !View.CopyText().empty();
    case TKeyCommand::SelectAll: return View.KeepSelection() || View.CopyOnSelect() != TCopyOnSelect::Both;
    case TKeyCommand::Scroll: return true;
    }
    return false;
}

void RunKeyAction(TZarnView& View, const TKeyAction& Action) {
    switch (Action.Command) {
    case TKeyCommand::Copy: View.CopySelection(); break;
    case TKeyCommand::SelectAll: View.SelectAll(); break;
    case TKeyCommand::Scroll: View.ScrollKey(Action.Scroll); break;
    }
}

} // namespace Zarn
