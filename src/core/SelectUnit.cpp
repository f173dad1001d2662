#include "SelectUnit.h"

#include "Utf8.h"
#include "WordBounds.h"
#include "ZarnLine.h"
#include "ZarnLines.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Zarn {

namespace {

// An image shows no text, so the words on either side of it are apart.
bool JoinsRun(const TZarnPart& Part) { return Part.Kind() != pkImage; }

// The end of a range on the last part of a line: after its last character.
TPartPos EndOfLine(const TZarnLine& Line, int Index) {
    const int P = Line.PartCount();
    return TPartPos{Index, P - 1, P > 0 ? CharCount(Line.ReadPart(P - 1).TextView()) : 0};
}

} // namespace

std::optional<TPosRange> WordRange(const TZarnLines& Lines, const TPartPos& At) {
    const TZarnLine& Line = Lines.Items(At.Line);
    if (At.Part < 0 || At.Part >= Line.PartCount()) return std::nullopt;
    const TZarnPart& Hit = Line.ReadPart(At.Part);
    const int HitCount = CharCount(Hit.TextView());
    if (Hit.Kind() != pkText || HitCount == 0) return std::nullopt;

    int First = At.Part;
    while (First > 0 && JoinsRun(Line.ReadPart(First - 1))) --First;
    int Last = At.Part;
    while (Last + 1 < Line.PartCount() && JoinsRun(Line.ReadPart(Last + 1))) ++Last;

    // The run's text, and where each of its parts begins in it, in characters.
    std::string Run;
    std::vector<int> Starts;
    int Chars = 0;
    for (int P = First; P <= Last; ++P) {
        const std::string_view T = Line.ReadPart(P).TextView();
        Starts.push_back(Chars);
        Run.append(T);
        Chars += CharCount(T);
    }
    const int Char = Starts[At.Part - First] + std::clamp(At.Char, 1, HitCount);
    const TCharSpan Word = WordAt(Run, Char);
    if (Word.Empty()) return std::nullopt;

    // The part that holds the run's character C, and C within it: the last part that
    // begins before C (a part without text begins where the next one does).
    const auto Place = [&](int C) {
        const int P = static_cast<int>(std::upper_bound(Starts.begin(), Starts.end(), C - 1) - Starts.begin()) - 1;
        return TPartPos{At.Line, First + P, C - Starts[P]};
    };
    return TPosRange{Place(Word.From), Place(Word.To)};
}

std::optional<TPosRange> LineRange(const TZarnLines& Lines, int Index) {
    const TZarnLine& Line = Lines.Items(Index);
    if (Line.PartCount() == 0) return std::nullopt;
    return TPosRange{TPartPos{Index, 0, 1}, EndOfLine(Line, Index)};
}

std::optional<TPosRange> AllRange(const TZarnLines& Lines) {
    if (Lines.Count() == 0) return std::nullopt;
    const int Last = Lines.Count() - 1;
    if (Last == 0) return LineRange(Lines, 0);
    return TPosRange{TPartPos{0, 0, 1}, EndOfLine(Lines.Items(Last), Last)};
}

} // namespace Zarn
