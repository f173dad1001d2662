/*
 * Keeps one match count per line and their sum, so a changed line adjusts the total by a
 * difference. The shown match's place is split into the matches of earlier lines and its rank in
 * its own line, so a change updates just the half it affects. Until Start sets the needle, and
 * after Stop, line changes and removals do nothing.
 */
#include "ZarnFindCount.h"

#include "ZarnLines.h"

namespace Zarn {

void TFindCount::Start(const TZarnLines& Lines, std::string_view Needle, TFindFlags Flags) {
    FNeedle.emplace(Needle, Flags.Contains(ffCaseSensitive));
    FCounts.clear();
    FTotal = 0;
    FCurrent = TPartPos{-1, 0, 0};
    for (int I = 0; I < Lines.Count(); ++I) {
        FCounts.push_back(CountAt(Lines, I));
        FTotal += FCounts.back();
    }
}

void TFindCount::Stop() {
    FNeedle.reset();
    FCounts.clear();
    FTotal = 0;
    FCurrent = TPartPos{-1, 0, 0};
}

int TFindCount::CountAt(const TZarnLines& Lines, int Index) const {
    return CountLineMatches(*FNeedle, Lines.Items(Index));
}

void TFindCount::SetCurrent(const TZarnLines& Lines, const TFindMatch* Match) {
    if (!FNeedle || !Match) {
        FCurrent = TPartPos{-1, 0, 0};
        return;
    }
    FCurrent = Match->First;
    FBefore = 0;
    for (int I = 0; I < FCurrent.Line && I < static_cast<int>(FCounts.size()); ++I) FBefore += FCounts[static_cast<std::size_t>(I)];
    FInLine = CountLineMatches(*FNeedle, Lines.Items(FCurrent.Line), &FCurrent) + 1;
}

void TFindCount::LineMatches(const TZarnLine& Line, int Index, std::vector<TFindMatch>& Out) const {
    Out.clear();
    if (FNeedle) Zarn::LineMatches(*FNeedle, Line, Index, Out);
}

void TFindCount::LineChanged(const TZarnLines& Lines, int Index) {
    if (!FNeedle) return;
    // New slots start at 0, so the difference below adds the line's whole count.
    if (static_cast<int>(FCounts.size()) <= Index) FCounts.resize(static_cast<std::size_t>(Index) + 1, 0);
    int& Count = FCounts[static_cast<std::size_t>(Index)];
    const int Now = CountAt(Lines, Index);
    FTotal += Now - Count;
    if (Index < FCurrent.Line) FBefore += Now - Count;
    Count = Now;
    if (Index == FCurrent.Line) FInLine = CountLineMatches(*FNeedle, Lines.Items(Index), &FCurrent) + 1;
}

void TFindCount::LineRemoved(int Index) {
    if (!FNeedle || Index >= static_cast<int>(FCounts.size())) return;
    const auto At = FCounts.begin() + Index;
    FTotal -= *At;
    if (Index < FCurrent.Line) {
        FBefore -= *At;
        // Follows the shown line down as the erase below shifts the counts.
        --FCurrent.Line;
    } else if (Index == FCurrent.Line) {
        FCurrent = TPartPos{-1, 0, 0};
    }
    FCounts.erase(At);
}

} // namespace Zarn
