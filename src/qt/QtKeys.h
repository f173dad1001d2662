/// \file
/// The keys a focused control acts on, the same for every Qt host: a scroll, or one of
/// the two selection commands.
#pragma once

#include "ZarnExport.h"
#include "ZarnView.h"

#include <optional>

class QKeyEvent;

namespace Zarn {

enum class TKeyCommand { Scroll, Copy, SelectAll };

struct TKeyAction {
    TKeyCommand Command = TKeyCommand::Scroll;
    TScrollKey Scroll = TScrollKey::LineDown;
};

/// What the key asks of the control, or none for a key it leaves to others.
ZARNMEMO_EXPORT std::optional<TKeyAction> KeyActionOf(const QKeyEvent& Event);

/// Whether the view acts on the action now: a copy only with something to copy,
/// select-all only where the selection is kept or a finished one is not copied at once.
ZARNMEMO_EXPORT bool ViewTakes(const TZarnView& View, const TKeyAction& Action);

/// Runs the action on the view.
ZARNMEMO_EXPORT void RunKeyAction(TZarnView& View, const TKeyAction& Action);

} // namespace Zarn
