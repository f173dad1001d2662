/// \file
/// What the control's events carry: the sender, and for pointer events the buttons,
/// keys and point.
#pragma once

#include "ZarnTypes.h"

#include <Qt>

#include <functional>
#include <string>

namespace Zarn {

/// The buttons and modifier keys held during a pointer event, the pressed button
/// included, and whether the press is the second of a double click.
struct TShiftState {
    Qt::MouseButtons Buttons;
    Qt::KeyboardModifiers Modifiers;
    bool DoubleClick = false;

    /// The left button alone: no other button, no Shift, Ctrl or Alt, no double click.
    bool LeftOnly() const {
        return Buttons == Qt::MouseButtons(Qt::LeftButton) && !DoubleClick &&
               !(Modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    }
};

using TOnLinkClick = std::function<void(TObject* Sender, const std::string& Link)>;
using TMouseEvent = std::function<void(TObject* Sender, Qt::MouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;

} // namespace Zarn
