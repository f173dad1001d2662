#include "ZarnCopy.h"

#include "GraphemeBreaks.h"
#include "SelectUnit.h"
#include "Utf8.h"
#include "ZarnLines.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace Zarn {

namespace {

// How many characters of T the copy takes when its last is character Char (1-based): up
// to the end of that character's cluster, so that a drag ending on an emoji sequence or a
// letter with marks copies it whole.
long long ThroughCluster(std::string_view T, long long Char) {
    if (Char < 1 || Char >= CharCount(T)) return Char;
    const std::size_t Next = CharOffset(T, static_cast<int>(Char));
    // What may follow inside a cluster is never ASCII.
    if (static_cast<unsigned char>(T[Next]) < 0x80) return Char;
    thread_local TGraphemeBreaks Clusters;
    thread_local std::vector<int> Bounds;
    Clusters.Find(T.substr(CharOffset(T, static_cast<int>(Char - 1))), Bounds);
    // The text from the character on is not empty: its first cluster ends at Bounds[1].
    return Char - 1 + Bounds[1];
}

} // namespace

std::optional<std::string> CopyRangeText(const TZarnLines& Lines, const TPartPos& Start, const TPartPos& End) {
    if (Start.Line > End.Line || (Start.Line == End.Line && Start.Part > End.Part)) return std::nullopt;
    std::string Result;
    // A copy of the whole history reads the lines' texts without making their parts.
    std::vector<std::string_view> Texts;
    for (int I = Start.Line; I <= End.Line; ++I) {
        Lines.Items(I).ReadPartTexts(Texts);
        const int N = static_cast<int>(Texts.size());
        const int First = I == Start.Line ? Start.Part : 0;
        const int Last = I == End.Line ? End.Part : N - 1;
        if (N > 0) {
            for (int P = First; P <= Last; ++P) {
                const std::string_view T = Texts.at(static_cast<std::size_t>(P));
                if (T.empty()) continue;
                // 64-bit so that extreme recorded characters cannot overflow.
                long long From = 1;
                long long Count = CharCount(T);
                if (I == End.Line && P == End.Part) Count = ThroughCluster(T, End.Char);
                if (I == Start.Line && P == Start.Part) {
                    From = Start.Char < 1 ? 1 : Start.Char;
                    Count = Count - From + 1;
                }
                if (Count > 0) Result.append(CutChars(T, static_cast<int>(From), static_cast<int>(std::min<long long>(Count, INT_MAX))));
            }
        }
        Result.append("\r\n");
    }
    Result.resize(Result.size() - 2);
    return Result;
}

void CopyRange(const TZarnLines& Lines, TClipboard& Clipboard, const TPartPos& Start, const TPartPos& End) {
    if (const std::optional<std::string> Text = CopyRangeText(Lines, Start, End)) Clipboard.SetTextBuf(*Text);
}

void CopyAll(const TZarnLines& Lines, TClipboard& Clipboard) {
    if (const std::optional<TPosRange> All = AllRange(Lines)) CopyRange(Lines, Clipboard, All->First, All->Last);
}

} // namespace Zarn
