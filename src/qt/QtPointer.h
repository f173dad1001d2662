/// \file
/// Pointer input as every Qt host hands it to the view: the button, the shift state of
/// an event, and the count of a third press after a double click, which Qt does not tell.
#pragma once

#include "ZarnExport.h"
#include "ZarnMemoEvents.h"
#include "ZarnView.h"

#include <QElapsedTimer>
#include <QPoint>

class QSinglePointEvent;

namespace Zarn {

ZARNMEMO_EXPORT TMouseButton ButtonOf(Qt::MouseButton Button);

/// The buttons and keys of a pointer event; DoubleClick for the second press of one.
ZARNMEMO_EXPORT TShiftState ShiftOf(const QSinglePointEvent& Event, bool DoubleClick = false);

/// Qt tells of double clicks only; a third press soon after one, where it was, is a
/// triple click.
class ZARNMEMO_EXPORT TTripleClick {
public:
    /// A double click of the left button alone that selected a word, at P.
    void WordSelected(QPoint P);
    /// Forgets the double click.
    void Forget() { FWordClicked.invalidate(); }
    /// Whether a left press alone at P is the third of a click in one place; forgets the
    /// double click either way.
    bool ThirdPress(bool LeftOnly, QPoint P);

private:
    QElapsedTimer FWordClicked; // since the double click that selected a word
    QPoint FWordClickPoint;     // and where it was
};

} // namespace Zarn
