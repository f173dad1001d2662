// The control's text as screen readers read it: the plain text of the lines joined by
// CR LF (as the copy gives it), kept line by line beside the list. A change is followed
// where it happened (a line appended, lines gone from either end or the middle, a line
// edited) and told as the text it inserted, removed or replaced; nothing reads the whole
// list again but a change it cannot place, which is then told as one replacement.
#pragma once

#include "ZarnTypes.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>
#include <vector>

namespace Zarn {

class TZarnLine;
class TZarnView;

class ZARNMEMO_EXPORT TAccessibleText : public QObject {
    Q_OBJECT

public:
    // Kept for a host (the widget, the Qt Quick item) that owns it: the host's view holds
    // the lines, its changed signal tells of their changes, and the accessibility events
    // name the host.
    template <class THost>
    explicit TAccessibleText(THost& Host) : TAccessibleText(Host, Host.View()) {
        connect(&Host, &THost::changed, this, &TAccessibleText::LinesChanged);
    }

    // From the first reading on, the text is kept and each change is told; every reading
    // brings the text up to the lines first. Not before: Qt makes an interface for its
    // own events (a name set, a widget shown) that nothing may ever read, and a copy of
    // every line kept for it would double what a line costs. Offsets count UTF-16 units.
    std::int64_t Length();
    QString Text();
    // The units Start .. End, each clamped to the text; empty where End <= Start.
    QString Mid(std::int64_t Start, std::int64_t End);
    // The line whose text or following break holds unit Offset; -1 outside the text.
    int LineAt(std::int64_t Offset);
    std::int64_t LineStart(int Line);
    // The line's text and its break (CR LF, none after the last line).
    QString LineWithBreak(int Line);
    int LineCount();
    // The line, part and 1-based character of unit Offset; none on a break or outside.
    std::optional<TPartPos> PlaceAt(std::int64_t Offset);
    // The units before the position: all of the lines before it, the parts before it in
    // its line and the characters before Char in its part.
    std::int64_t OffsetOf(const TPartPos& Pos);

signals:
    // Each change told, beside the QAccessibleText*Event, which reaches only a platform
    // with an active screen reader bridge: at unit Position, Removed gave way to Inserted.
    void TextChanged(int Position, const QString& Removed, const QString& Inserted);

private:
    TAccessibleText(QObject& Host, const TZarnView& View);

    struct TEntry {
        const TZarnLine* Line;
        std::uint32_t Version;
        std::uint64_t Read; // which reading of a line made it, counted from 1
        std::int64_t Start; // from the front of every line ever kept; less FBase, the offset
        QString Text;
        bool Ascii; // one byte of the parts' text a unit, so parts are found by their sizes
    };

    void LinesChanged();
    // Brings the kept lines up to the list by what changed at its ends and in the lines the
    // last pass showed; Verify compares every line, before anything is read.
    void Follow();
    void Verify();
    void Current();
    TEntry Read(const TZarnLine& Line, std::int64_t Start) const;
    void ReadAll();
    QString Slice(std::int64_t Start, std::int64_t End) const;
    std::int64_t StartOf(std::size_t I) const { return FLines[I].Start - FBase; }
    std::int64_t End() const;
    void Append(const TZarnLine& Line);
    void RemoveFront(std::size_t Count);
    void RemoveBack();
    void RemoveAt(std::size_t I);
    void Refresh(std::size_t I);
    void ShiftFrom(std::size_t I, std::int64_t By);
    // Reads every line again, telling the difference as one replacement.
    void Rebuild();

    // Where the units of a line that is not all ASCII fall: a mark at each part's first
    // character and at every 256th character of a part, kept for the line read last, so
    // that a place in a long line is found without reading the line from its start.
    struct TUnitMark {
        int Part;
        int Char;          // 0-based in the part
        std::size_t Byte;  // of the character in the part's text
        std::int64_t Unit; // from the line's start
    };
    struct TUnitMarks {
        std::uint64_t Read = 0; // the entry's; none is 0
        std::vector<TUnitMark> Marks;
    };
    const std::vector<TUnitMark>& MarksOf(const TEntry& E);

    void TellInserted(std::int64_t At, const QString& Text);
    void TellRemoved(std::int64_t At, const QString& Text);
    void TellReplaced(std::int64_t At, const QString& Old, const QString& New);

    QObject& FHost;
    const TZarnView& FView;
    bool FWatched = false;
    bool FUnverified = false; // a change came since every line was last compared
    std::deque<TEntry> FLines;
    std::int64_t FBase = 0;
    TUnitMarks FMarks;
    mutable std::uint64_t FReads = 0;
    mutable std::vector<std::string_view> FTexts; // a line's parts' texts, while it is read
};

} // namespace Zarn
