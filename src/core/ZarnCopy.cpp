#include "ZarnCopy.h"

#include "SelectUnit.h"
#include "Utf8.h"
#include "ZarnLines.h"

#include <algorithm>
#include <climits>

namespace Zarn {

std::optional<std::string> CopyRangeText(const TZarnLines& Lines, const TPartPos& Start, const TPartPos& End) {
    if (Start.Line > End.Line || (Start.Line == End.Line && Start.Part > End.Part)) return std::nullopt;
    std::string Result;
    for (int I = Start.Line; I <= End.Line; ++I) {
        const TZarnLine& Line = Lines.Items(I);
        const int N = Line.PartCount();
        const int First = I == Start.Line ? Start.Part : 0;
        const int Last = I == End.Line ? End.Part : N - 1;
        if (N > 0) {
            for (int P = First; P <= Last; ++P) {
                const std::string_view T = Line.Parts(P).TextView();
                if (T.empty()) continue;
                // 64-bit so that extreme recorded characters cannot overflow.
                long long From = 1;
                long long Count = CharCount(T);
                if (I == End.Line && P == End.Part) Count = End.Char;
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
