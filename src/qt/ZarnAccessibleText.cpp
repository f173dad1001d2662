/*
 * Keeps a UTF-16 copy of the lines' text, one entry a line, and maps between offsets in the joined
 * text and lines, parts and characters. Public readings go through Current, which reads every line
 * on first use and then runs Follow and Verify to bring the entries up to the view's list. Those
 * two repair the entries by small edits or by Rebuild, and each repair changes the entries first
 * and then reports the difference through TellReplaced. Entry starts are stored with FBase added,
 * so lines can leave the front without renumbering the rest.
 */
#include "ZarnAccessibleText.h"

#include "Saturate.h"
#include "Utf8.h"
#include "ZarnLines.h"
#include "ZarnView.h"

#include <QAccessible>

#include <algorithm>
#include <iterator>
#include <string_view>
#include <utility>

namespace Zarn {

namespace {

const QString LineBreak = QStringLiteral("\r\n");
// Must equal LineBreak's length: offsets are computed with this number, while slices and told
// changes use the string itself.
constexpr std::int64_t BreakUnits = 2;

bool IsAscii(std::string_view S) {
    // Where char is signed, a byte of 0x80 or more would compare as negative and pass for ASCII
    // without the cast.
    return std::all_of(S.begin(), S.end(), [](char C) { return static_cast<unsigned char>(C) < 0x80; });
}

// UTF-16 units of the character of Len bytes: two for one beyond the BMP, which alone
// takes four; a lone byte shows as a Windows-1252 character, in the BMP.
int UnitsOf(std::size_t Len) { return Len == 4 ? 2 : 1; }

// Every this many characters of a part, a line's unit map marks where one begins.
constexpr int MarkEvery = 256;

} // namespace

TAccessibleText::TAccessibleText(QObject& Host, const TZarnView& View) : QObject(&Host), FHost(Host), FView(View) {}

void TAccessibleText::ReadAll() {
    FLines.clear();
    FBase = 0;
    const TZarnLines& Lines = FView.Lines();
    for (int I = 0; I < Lines.Count(); ++I) FLines.push_back(Read(Lines.Items(I), End() + (I > 0 ? BreakUnits : 0)));
}

// Start is an offset in the present text; FBase is added here, so callers pass what StartOf would
// give. The fresh FReads number marks this reading, which is how MarksOf notices that a line was
// read again.
TAccessibleText::TEntry TAccessibleText::Read(const TZarnLine& Line, std::int64_t Start) const {
    TEntry E{&Line, Line.Version(), ++FReads, Start + FBase, {}, true};
    // Read without making the line's parts, which most lines never need.
    Line.ReadPartTexts(FTexts);
    for (const std::string_view T : FTexts) {
        if (IsAscii(T)) {
            E.Text += QLatin1String(T.data(), static_cast<qsizetype>(T.size()));
        } else {
            // One such part sends the whole line through the unit marks, since byte counts no
            // longer equal unit counts.
            E.Ascii = false;
            E.Text += QString::fromStdString(DisplayText(T));
        }
    }
    return E;
}

std::int64_t TAccessibleText::End() const {
    return FLines.empty() ? 0 : StartOf(FLines.size() - 1) + FLines.back().Text.size();
}

// ---- Following the lines ----

void TAccessibleText::LinesChanged() {
    if (!FWatched) return;
    Follow();
    FUnverified = true;
}

// The first reading only fills the entries and tells nothing, as there is no earlier text to
// differ from. Verify has to come after Follow, which leaves as many entries as the list has
// lines.
void TAccessibleText::Current() {
    if (!FWatched) {
        FWatched = true;
        ReadAll();
    }
    Follow();
    Verify();
}

// The steps run in order, each relying on the one before: the front is aligned, then a single
// missing line is dropped, then new lines are added, and only then are versions compared. Whatever
// does not fit ends in Rebuild. Kept line pointers are only compared by address until Same has
// matched them, because their lines may be gone.
void TAccessibleText::Follow() {
    const TZarnLines& Lines = FView.Lines();
    const std::size_t N = static_cast<std::size_t>(Lines.Count());
    const auto Same = [&](std::size_t I, std::size_t J) { return FLines[I].Line == &Lines.Items(static_cast<int>(J)); };
    // Handled first because N - 1 below would wrap around at zero.
    if (N == 0) {
        if (!FLines.empty()) RemoveFront(FLines.size());
        return;
    }
    // Lines gone from the front: the cap, or a handler of the change that took more.
    if (!FLines.empty() && !Same(0, 0)) {
        // Entry 0 has already failed to match, so the search starts at 1. With A B C kept and C D
        // in the list, Gone becomes 2, and D is appended further down.
        std::size_t Gone = 1;
        while (Gone < FLines.size() && !Same(Gone, 0)) ++Gone;
        if (Gone == FLines.size()) return Rebuild();
        RemoveFront(Gone);
    }
    if (FLines.size() == N + 1) {
        // One line gone: the last one (Clear goes from the end) or one in the middle.
        if (Same(N - 1, N - 1)) {
            RemoveBack();
        } else {
            std::size_t I = 0;
            while (I < N && Same(I, I)) ++I;
            RemoveAt(I);
        }
    }
    // Lines are added only if the last kept one still sits at its index; otherwise the change was
    // not at the end and the next check rebuilds.
    if (FLines.size() < N && (FLines.empty() || Same(FLines.size() - 1, FLines.size() - 1)))
        for (std::size_t I = FLines.size(); I < N; ++I) Append(Lines.Items(static_cast<int>(I)));
    if (FLines.size() != N || !Same(N - 1, N - 1)) return Rebuild();
    // Lines edited: a host edits the newest line, or one in view.
    const auto Check = [&](std::size_t I) {
        // Identity comes before the version, as Refresh reads through the kept pointer.
        if (!Same(I, I)) return false;
        if (FLines[I].Version != Lines.Items(static_cast<int>(I)).Version()) Refresh(I);
        return true;
    };
    if (!Check(N - 1)) return Rebuild();
    // The drawn range dates from the last pass and may reach past a list that has shrunk since, so
    // both ends are clamped.
    const int Last = std::min(FView.DrawnLast(), static_cast<int>(N) - 1);
    for (int I = std::max(FView.DrawnFirst(), 0); I <= Last; ++I)
        if (!Check(static_cast<std::size_t>(I))) return Rebuild();
}

// Finds edits and swaps outside the drawn lines, which Follow does not look at. The flag keeps
// repeated readings without a change from walking the whole list.
void TAccessibleText::Verify() {
    if (!FUnverified) return;
    FUnverified = false;
    const TZarnLines& Lines = FView.Lines();
    for (std::size_t I = 0; I < FLines.size(); ++I) {
        const TZarnLine& Line = Lines.Items(static_cast<int>(I));
        if (FLines[I].Line != &Line) return Rebuild();
        if (FLines[I].Version != Line.Version()) Refresh(I);
    }
}

// The break belongs to the insertion, at the old end: adding "cde" after "ab" tells CR LF and
// "cde" at 2, and the new line starts at 4.
void TAccessibleText::Append(const TZarnLine& Line) {
    const bool First = FLines.empty();
    const std::int64_t At = End();
    FLines.push_back(Read(Line, First ? 0 : At + BreakUnits));
    TellInserted(At, First ? FLines.back().Text : LineBreak + FLines.back().Text);
}

// Moves FBase instead of every start. With "ab", "cde" and "f" starting at 0, 4 and 9, removing
// one line sets FBase to 4, and the others then lie at 0 and 5. The removed text is sliced before
// the erase and includes the break after the last line removed.
void TAccessibleText::RemoveFront(std::size_t Count) {
    const bool All = Count == FLines.size();
    const QString Gone = Slice(0, All ? End() : StartOf(Count));
    if (!All) FBase = FLines[Count].Start;
    FLines.erase(FLines.begin(), FLines.begin() + static_cast<std::ptrdiff_t>(Count));
    if (All) FBase = 0;
    TellRemoved(0, Gone);
}

// The break before the last line goes with it, so the removal starts two units ahead of the line;
// a sole line has no break to take.
void TAccessibleText::RemoveBack() {
    const std::size_t I = FLines.size() - 1;
    const std::int64_t At = I > 0 ? StartOf(I) - BreakUnits : 0;
    const QString Gone = I > 0 ? LineBreak + FLines[I].Text : FLines[I].Text;
    FLines.pop_back();
    if (FLines.empty()) FBase = 0;
    TellRemoved(At, Gone);
}

// Needs a line after I, since the break that follows goes too. Removing "cde" from "ab", "cde",
// "f" tells five units gone at 4 and moves "f" from 9 to 4.
void TAccessibleText::RemoveAt(std::size_t I) {
    const std::int64_t At = StartOf(I);
    const QString Gone = FLines[I].Text + LineBreak;
    FLines.erase(FLines.begin() + static_cast<std::ptrdiff_t>(I));
    ShiftFrom(I, -Gone.size());
    TellRemoved(At, Gone);
}

// Rereads one line in place and moves the later ones by the change in length. If the version
// changed but the text did not, both differing middles are empty and nothing is told.
void TAccessibleText::Refresh(std::size_t I) {
    TEntry New = Read(*FLines[I].Line, StartOf(I));
    const QString Old = std::exchange(FLines[I], std::move(New)).Text;
    const QString& Now = FLines[I].Text;
    ShiftFrom(I + 1, std::int64_t{Now.size()} - Old.size());
    // Told as the units that differ between the common head and tail.
    qsizetype Head = 0;
    while (Head < Old.size() && Head < Now.size() && Old[Head] == Now[Head]) ++Head;
    // The tail stops where the head ended, so no unit is counted twice: for "aa" becoming "aaa"
    // the head takes 2, the tail 0, and one "a" is told as inserted at 2.
    qsizetype Tail = 0;
    while (Tail < Old.size() - Head && Tail < Now.size() - Head && Old[Old.size() - 1 - Tail] == Now[Now.size() - 1 - Tail])
        ++Tail;
    TellReplaced(StartOf(I) + Head, Old.mid(Head, Old.size() - Head - Tail), Now.mid(Head, Now.size() - Head - Tail));
}

// Costs a step for each later line, but an edit of the newest line has none after it and one of
// equal length returns at once.
void TAccessibleText::ShiftFrom(std::size_t I, std::int64_t By) {
    if (By == 0) return;
    for (; I < FLines.size(); ++I) FLines[I].Start += By;
}

void TAccessibleText::Rebuild() {
    // Taken before ReadAll clears the entries. Slice uses only kept text and starts, so it works
    // even when the old lines no longer exist.
    const QString Old = Slice(0, End());
    ReadAll();
    const QString Now = Slice(0, End());
    qsizetype Head = 0;
    while (Head < Old.size() && Head < Now.size() && Old[Head] == Now[Head]) ++Head;
    qsizetype Tail = 0;
    while (Tail < Old.size() - Head && Tail < Now.size() - Head && Old[Old.size() - 1 - Tail] == Now[Now.size() - 1 - Tail])
        ++Tail;
    TellReplaced(Head, Old.mid(Head, Old.size() - Head - Tail), Now.mid(Head, Now.size() - Head - Tail));
}

// ---- Telling ----

void TAccessibleText::TellInserted(std::int64_t At, const QString& Text) { TellReplaced(At, QString(), Text); }

void TAccessibleText::TellRemoved(std::int64_t At, const QString& Text) { TellReplaced(At, Text, QString()); }

void TAccessibleText::TellReplaced(std::int64_t At, const QString& Old, const QString& New) {
    if (Old.isEmpty() && New.isEmpty()) return;
    // Offsets are 64-bit here, but the signal and Qt's text events carry an int.
    const int Position = SaturateInt(At);
    emit TextChanged(Position, Old, New);
    if (!QAccessible::isActive()) return;
    if (Old.isEmpty()) {
        QAccessibleTextInsertEvent Event(&FHost, Position, New);
        QAccessible::updateAccessibility(&Event);
    } else if (New.isEmpty()) {
        QAccessibleTextRemoveEvent Event(&FHost, Position, Old);
        QAccessible::updateAccessibility(&Event);
    } else {
        QAccessibleTextUpdateEvent Event(&FHost, Position, Old, New);
        QAccessible::updateAccessibility(&Event);
    }
}

// ---- Reading ----

std::int64_t TAccessibleText::Length() {
    Current();
    return End();
}

QString TAccessibleText::Text() { return Mid(0, Length()); }

// Slice is kept apart because the repairs need the kept text while it still lags behind the list;
// calling Mid there would enter Follow again.
QString TAccessibleText::Mid(std::int64_t Start, std::int64_t End) {
    Current();
    return Slice(Start, End);
}

// Copies the overlap of the range with each line and with each break. For "ab" and "cde", the
// range 1 to 5 gives "b", CR LF and "c"; the range 3 to 4 gives the LF alone.
QString TAccessibleText::Slice(std::int64_t Start, std::int64_t End) const {
    Start = std::max<std::int64_t>(Start, 0);
    End = std::min<std::int64_t>(End, this->End());
    QString Out;
    if (End <= Start) return Out;
    Out.reserve(static_cast<qsizetype>(End - Start));
    // The first line starting after Start, less one, is the line that holds it. FBase is added
    // because the entries store their starts with it.
    auto It = std::upper_bound(FLines.begin(), FLines.end(), Start + FBase,
                               [](std::int64_t At, const TEntry& E) { return At < E.Start; });
    std::size_t I = static_cast<std::size_t>(std::max<std::ptrdiff_t>(It - FLines.begin() - 1, 0));
    for (; I < FLines.size() && StartOf(I) < End; ++I) {
        const std::int64_t LineStart = StartOf(I);
        const QString& T = FLines[I].Text;
        const std::int64_t From = std::max(Start, LineStart), To = std::min<std::int64_t>(End, LineStart + T.size());
        if (From < To) Out += QStringView(T).mid(static_cast<qsizetype>(From - LineStart), static_cast<qsizetype>(To - From));
        if (I + 1 < FLines.size()) {
            const std::int64_t BreakAt = LineStart + T.size();
            const std::int64_t BFrom = std::max(Start, BreakAt), BTo = std::min(End, BreakAt + BreakUnits);
            if (BFrom < BTo) Out += QStringView(LineBreak).mid(static_cast<qsizetype>(BFrom - BreakAt), static_cast<qsizetype>(BTo - BFrom));
        }
    }
    return Out;
}

int TAccessibleText::LineAt(std::int64_t Offset) {
    Current();
    if (Offset < 0 || Offset >= End()) return -1;
    const auto It = std::upper_bound(FLines.begin(), FLines.end(), Offset + FBase,
                                     [](std::int64_t At, const TEntry& E) { return At < E.Start; });
    return static_cast<int>(It - FLines.begin()) - 1;
}

std::int64_t TAccessibleText::LineStart(int Line) {
    Current();
    if (Line < 0) return 0;
    if (Line >= static_cast<int>(FLines.size())) return End();
    return StartOf(static_cast<std::size_t>(Line));
}

QString TAccessibleText::LineWithBreak(int Line) {
    Current();
    if (Line < 0 || Line >= static_cast<int>(FLines.size())) return {};
    const std::size_t I = static_cast<std::size_t>(Line);
    return I + 1 < FLines.size() ? FLines[I].Text + LineBreak : FLines[I].Text;
}

int TAccessibleText::LineCount() {
    Current();
    return static_cast<int>(FLines.size());
}

// Holds the marks of one line at a time, so the returned reference shows another line's marks
// after a call for a different entry.
const std::vector<TAccessibleText::TUnitMark>& TAccessibleText::MarksOf(const TEntry& E) {
    if (FMarks.Read == E.Read) return FMarks.Marks;
    FMarks.Read = E.Read;
    FMarks.Marks.clear();
    std::int64_t Unit = 0;
    for (int P = 0; P < E.Line->PartCount(); ++P) {
        const std::string_view T = E.Line->ReadPart(P).TextView();
        // An empty part gets its mark too, which OffsetOf relies on to find any part.
        FMarks.Marks.push_back(TUnitMark{P, 0, 0, Unit});
        int Char = 0;
        for (std::size_t I = 0; I < T.size(); ++Char) {
            if (Char > 0 && Char % MarkEvery == 0) FMarks.Marks.push_back(TUnitMark{P, Char, I, Unit});
            const std::size_t Len = CharLen(T, I);
            Unit += UnitsOf(Len);
            I += Len;
        }
    }
    return FMarks.Marks;
}

std::optional<TPartPos> TAccessibleText::PlaceAt(std::int64_t Offset) {
    const int L = LineAt(Offset);
    if (L < 0) return std::nullopt;
    const TEntry& E = FLines[static_cast<std::size_t>(L)];
    const std::int64_t U = Offset - StartOf(static_cast<std::size_t>(L));
    if (E.Ascii) {
        std::int64_t Before = 0;
        for (int P = 0; P < E.Line->PartCount(); ++P) {
            const auto Units = static_cast<std::int64_t>(E.Line->ReadPart(P).TextView().size());
            // For parts "ab" and "cde", unit 3 passes the first part's 2 units and gives part 1,
            // character 2.
            if (U < Before + Units) return TPartPos{L, P, static_cast<int>(U - Before) + 1};
            Before += Units;
        }
        return std::nullopt;
    }
    // From the last mark at or before the unit, through the characters after it; a line
    // that is not all ASCII has a part, whose first mark is at unit 0.
    const std::vector<TUnitMark>& Marks = MarksOf(E);
    const auto After = std::upper_bound(Marks.begin(), Marks.end(), U,
                                        [](std::int64_t V, const TUnitMark& M) { return V < M.Unit; });
    const TUnitMark& M = *std::prev(After);
    const std::string_view T = E.Line->ReadPart(M.Part).TextView();
    std::int64_t Unit = M.Unit;
    int Char = M.Char;
    for (std::size_t I = M.Byte; I < T.size(); ++Char) {
        const std::size_t Len = CharLen(T, I);
        Unit += UnitsOf(Len);
        // Both units of a surrogate pair give the same character: in an "a" followed by a
        // four-byte character, units 1 and 2 both give character 2.
        if (U < Unit) return TPartPos{L, M.Part, Char + 1};
        I += Len;
    }
    return std::nullopt;
}

std::int64_t TAccessibleText::OffsetOf(const TPartPos& Pos) {
    Current();
    if (Pos.Line < 0) return 0;
    if (Pos.Line >= static_cast<int>(FLines.size())) return End();
    const std::size_t L = static_cast<std::size_t>(Pos.Line);
    const TEntry& E = FLines[L];
    const std::int64_t Offset = StartOf(L);
    if (Pos.Part >= E.Line->PartCount()) {
        // A position just past the last part with Char 0 is the end of the text; anything further
        // counts the break as passed. For "ab" in one part, followed by another line, part 1 gives
        // 2 with Char 0 and 4 with Char 1.
        const bool PastBreak = Pos.Part > E.Line->PartCount() || Pos.Char > 0;
        return std::min<std::int64_t>(Offset + E.Text.size() + (PastBreak && L + 1 < FLines.size() ? BreakUnits : 0), End());
    }
    if (Pos.Part < 0) return Offset;
    // The characters before Char, of the part, at most all of them.
    const int Before = std::max(Pos.Char - 1, 0);
    if (E.Ascii) {
        std::int64_t Units = 0;
        for (int P = 0; P < Pos.Part; ++P) Units += static_cast<std::int64_t>(E.Line->ReadPart(P).TextView().size());
        return Offset + Units +
               std::min<std::int64_t>(Before, static_cast<std::int64_t>(E.Line->ReadPart(Pos.Part).TextView().size()));
    }
    const std::vector<TUnitMark>& Marks = MarksOf(E);
    // Pairs compare by part first, so a Before beyond the part's end still finds a mark of that
    // part, and the walk below stops at its last byte. Before 300 starts from the mark at 256 and
    // walks 44 characters.
    const auto After = std::upper_bound(Marks.begin(), Marks.end(), std::pair(Pos.Part, Before),
                                        [](const std::pair<int, int>& V, const TUnitMark& M) {
                                            return V < std::pair(M.Part, M.Char);
                                        });
    const TUnitMark& M = *std::prev(After); // every part has a mark at its first character
    const std::string_view T = E.Line->ReadPart(M.Part).TextView();
    std::int64_t Unit = M.Unit;
    for (std::size_t I = M.Byte, Char = static_cast<std::size_t>(M.Char);
         I < T.size() && Char < static_cast<std::size_t>(Before); ++Char) {
        const std::size_t Len = CharLen(T, I);
        Unit += UnitsOf(Len);
        I += Len;
    }
    return Offset + Unit;
}

} // namespace Zarn
