/// \file
/// The order on screen of one piece of a text run (the characters of one part on one
/// row): its bidirectional runs from left to right, each placed by the run's running
/// sums, so that painting, hit tests and a character's cell agree on where it went.
#pragma once

#include "ZarnExport.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace Zarn {

/// Count characters of a text run from its 0-based From, at one direction, Left pixels
/// right of the piece's left edge and Width wide.
struct TOrderedRun {
    int From = 0;
    int Count = 0;
    bool RightToLeft = false;
    std::int64_t Left = 0;
    std::int64_t Width = 0;
};

/// Whether a piece of Bytes in a line of that direction is painted in ordered, shaped
/// runs; otherwise it is simple text, left to right, drawn character by character.
ZARNCORE_EXPORT bool NeedsOrder(std::string_view Bytes, bool LineRightToLeft);

/// A piece's embedding level when it was not put in order among its row's other pieces.
inline constexpr int NoLevel = -1;

/// Replaces Runs with the runs of the piece whose characters are Bytes, beginning with
/// character From of its text run, in a line of that direction; Prefix: the text run's
/// running sums. A piece at NoLevel is ordered alone; one at a level that its row's
/// order resolved for all its characters is one run, right to left where that is odd.
ZARNCORE_EXPORT void OrderPiece(std::string_view Bytes, int From, bool LineRightToLeft, std::span<const int> Prefix,
                                std::vector<TOrderedRun>& Runs, int Level = NoLevel);

/// The character (0-based in the text run) whose place in an ordered piece holds DX
/// pixels right of the piece's left edge: a point left of the piece takes its leftmost
/// character; none past its right edge.
ZARNCORE_EXPORT std::optional<int> CharInOrder(std::span<const TOrderedRun> Runs, std::span<const int> Prefix,
                                               std::int64_t DX);

/// The left and right edges, from the piece's left edge, of the characters A .. B - 1 of
/// the text run, all inside Run.
struct TSpan {
    std::int64_t Left = 0;
    std::int64_t Right = 0;
};
ZARNCORE_EXPORT TSpan SpanInRun(const TOrderedRun& Run, std::span<const int> Prefix, int A, int B);

/// Whether text that begins with Text reads from right to left: its first strong
/// character is a right-to-left one. None where Text has no strong character.
ZARNCORE_EXPORT std::optional<bool> FirstStrongRightToLeft(std::string_view Text);

} // namespace Zarn
