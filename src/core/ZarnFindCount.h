/// \file
/// The count of a search's matches over the whole list and the place of the one shown,
/// kept as lines arrive, change and go: each change counts one line again, never the list.
#pragma once

#include "TextSearch.h"
#include "ZarnFind.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>
#include <vector>

namespace Zarn {

class ZARNCORE_EXPORT TFindCount {
public:
    /// Counts every match of Needle in Lines, as FindText steps through them; the needle
    /// stays for the changes below until Stop.
    void Start(const TZarnLines& Lines, std::string_view Needle, TFindFlags Flags);
    void Stop();
    bool Active() const { return FNeedle.has_value(); }

    /// The matches in the whole list; 0 while stopped.
    int Total() const { return static_cast<int>(FTotal); }
    /// The place (1-based) among them of the match shown; 0 without one.
    int Current() const { return FCurrent.Line < 0 ? 0 : static_cast<int>(FBefore) + FInLine; }
    /// The match shown now, whose first position is Match's; none without one.
    void SetCurrent(const TZarnLines& Lines, const TFindMatch* Match);

    /// Every match in Line, whose index is Index, in reading order; none while stopped.
    void LineMatches(const TZarnLine& Line, int Index, std::vector<TFindMatch>& Out) const;

    /// Line Index reported new content: it alone is counted again.
    void LineChanged(const TZarnLines& Lines, int Index);
    /// Line Index is about to go.
    void LineRemoved(int Index);

private:
    int CountAt(const TZarnLines& Lines, int Index) const;

    std::optional<TTextNeedle> FNeedle;
    // Matches per line, index for index; lines past its end were never reported and
    // hold none.
    std::deque<int> FCounts;
    std::int64_t FTotal = 0;
    TPartPos FCurrent{-1, 0, 0}; // the first position of the match shown; Line -1: none
    std::int64_t FBefore = 0;    // the matches in the lines before FCurrent's
    int FInLine = 0;             // its place among the matches of its own line
};

} // namespace Zarn
