// What screen readers see of the control: a read-only document whose text is the plain
// text of the lines joined by CR LF (as the copy), its visible lines as children and
// their links as the lines' children.
#pragma once

#include "ZarnTypes.h"

#include <QObject>
#include <QString>

#include <vector>

namespace Zarn {

class TZarnMemo;

// The control's text as screen readers read it, kept while one is looking, so that a
// change can be told as the text it inserted.
class ZARNMEMO_EXPORT TAccessibleText : public QObject {
    Q_OBJECT

public:
    explicit TAccessibleText(TZarnMemo& Memo);

    const QString& Text() const;
    // For each UTF-16 unit of Text: its line, part and 1-based character; the units of a
    // line break have the line's part count as part.
    const std::vector<TPartPos>& Places() const;
    // From the first interface on, each change is told to the screen reader.
    void SetWatched() { FWatched = true; }

signals:
    // Beside the QAccessibleTextInsertEvent, which reaches only a platform with an
    // active screen reader bridge.
    void TextInserted(int Position, const QString& Text);

private:
    void Build() const;
    void LinesChanged();

    TZarnMemo& FMemo;
    bool FWatched = false;
    mutable bool FBuilt = false; // FText and FPlaces hold the lines as they stand
    mutable QString FText;
    mutable std::vector<TPartPos> FPlaces;
};

// Registers the control's interface with Qt's accessibility once, and gives the control
// the text keeper its interface reads.
ZARNMEMO_EXPORT void InstallAccessibility(TZarnMemo& Memo);

} // namespace Zarn
