// The lines a control shows and their links as screen readers see them below the
// control's document: a line (role Paragraph) named by its plain text, and a link (role
// Link) named by its text, described by its target and pressed as a click would press
// it. Each is named by its place, so a line going away leaves it pointing at whatever
// holds the place now. The widget's and the Qt Quick item's documents share them.
#pragma once

#include "ZarnTypes.h"

#include <QAccessible>
#include <QRect>

#include <map>
#include <utility>

class QWindow;

namespace Zarn {

class TZarnView;

class ZARNMEMO_EXPORT TAccessibleLines {
public:
    TAccessibleLines() = default;
    virtual ~TAccessibleLines();
    TAccessibleLines(const TAccessibleLines&) = delete;
    TAccessibleLines& operator=(const TAccessibleLines&) = delete;

    // The view whose lines are read; none once the control is gone.
    virtual TZarnView* LinesView() const = 0;
    // The document the lines are children of.
    virtual QAccessibleInterface* Document() const = 0;
    virtual QWindow* LinesWindow() const = 0;
    // A rectangle of the control's own coordinates, on the screen.
    virtual QRect OnScreen(const TRect& Local) const = 0;

    // The document's children: the lines the last pass laid out that still exist.
    int LineCount() const;
    QAccessibleInterface* LineChild(int Index) const;
    int IndexOfLine(const QAccessibleInterface* Child) const;
    QAccessibleInterface* LineChildAt(int X, int Y) const;
    int FirstShown() const;
    int LastShown() const;
    // The interface of a line (Part -1) or of one of its parts, made once.
    QAccessibleInterface* Item(int Line, int Part) const;

private:
    mutable std::map<std::pair<int, int>, QAccessible::Id> FItems;
};

} // namespace Zarn
