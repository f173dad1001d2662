#include "NearestPosition.h"

#include "Saturate.h"
#include "Utf8.h"
#include "ZarnLine.h"
#include "ZarnLines.h"

#include <algorithm>
#include <cstdint>

namespace Zarn {

namespace {

int FloorDiv(std::int64_t A, std::int64_t B) {
    std::int64_t Q = A / B;
    if ((A % B != 0) && ((A < 0) != (B < 0))) --Q;
    return static_cast<int>(std::clamp<std::int64_t>(Q, INT32_MIN, INT32_MAX));
}

// One past the last character of a part's text: the copy and the highlight take every
// character of the part up to a position there, and none from it.
TPartPos AfterPart(int Line, const TZarnPart& Part) { return TPartPos{Line, Part.Index(), CharCount(Part.TextView()) + 1}; }

TPartPos AfterLine(TZarnLine& Line, int Index) {
    if (Line.PartCount() == 0) return TPartPos{Index, 0, 0};
    return AfterPart(Index, Line.ReadPart(Line.PartCount() - 1));
}

bool ShowsText(const TZarnPart& Part) { return Part.Kind() == pkText && Part.TextLength() > 0 && Part.DrawCanvas(); }

// Where the text band sits in each row of the line: every text run of a line shares it.
int BandOffset(const TZarnLine& Line, int LineHeight) {
    for (int I = 0; I < Line.PartCount(); ++I) {
        const TZarnPart& Part = Line.ReadPart(I);
        if (!ShowsText(Part)) continue;
        const std::int64_t Off = (std::int64_t{Part.Bounds().Top} - Part.DrawY()) % LineHeight;
        return static_cast<int>(Off < 0 ? Off + LineHeight : Off);
    }
    return 0;
}

// The rows of the line a part covers and the left edge of its first piece; none for a
// part that shows nothing.
struct TExtent {
    bool Shows = false;
    int FirstRow = 0;
    int LastRow = 0;
    int Left = 0;
};

TExtent ExtentOf(const TZarnPart& Part, int LineTop, int LineHeight, int Offset) {
    const TRect& B = Part.Bounds();
    if (ShowsText(Part)) {
        const std::int64_t Top = std::int64_t{B.Top} - Offset - LineTop;
        const std::int64_t Bottom = std::int64_t{B.Bottom} - 1 - Offset - LineTop;
        return TExtent{true, FloorDiv(Top, LineHeight), FloorDiv(Bottom, LineHeight), B.Left};
    }
    if (Part.Kind() != pkImage || B.Left == B.Right) return {};
    // An image sits on the pen's row, or on the next one when it wrapped there.
    const TDrawFlags F = Part.DrawFlags();
    const bool Wrapped = F.Contains(dfWordWrap) && !F.Contains(dfDontDraw) &&
                         std::int64_t{Part.DrawX()} + Part.Width() > Part.DrawClip().Right;
    const int Row = FloorDiv(std::int64_t{Part.DrawY()} - LineTop, LineHeight) + (Wrapped ? 1 : 0);
    return TExtent{true, Row, Row, B.Left};
}

TPartPos WithinLine(TZarnLine& Line, int Index, TPoint P) {
    const int LineHeight = Line.DrawLineHeight();
    if (LineHeight <= 0) return TPartPos{Index, 0, 0};
    const TRect& Clip = Line.DrawClip();
    const int Top = Line.Bounds().Top;
    const int Offset = BandOffset(Line, LineHeight);
    const int Row = FloorDiv(std::int64_t{P.Y} - Top, LineHeight);
    // Probed inside the band, so that a point in the gap of a tall row finds its text;
    // of a band cut by the clip's top edge, inside what shows.
    const int BandY = static_cast<int>(
        std::max<std::int64_t>(std::int64_t{Top} + std::int64_t{Row} * LineHeight + Offset, Clip.Top));
    const int X = std::clamp(P.X, Clip.Left, std::max(Clip.Left, Clip.Right - 1));
    if (const TZarnPart* Part = Line.ReadPartAt(X, BandY)) {
        if (Part->Kind() == pkImage) return TPartPos{Index, Part->Index(), 0};
        if (Part->Kind() == pkText)
            if (const int Char = Part->CharAt(X, BandY); Char > 0) return TPartPos{Index, Part->Index(), Char};
    }
    // The last part that begins before the point in reading order.
    int Found = -1;
    TExtent At;
    for (int I = 0; I < Line.PartCount(); ++I) {
        const TExtent E = ExtentOf(Line.ReadPart(I), Top, LineHeight, Offset);
        if (E.Shows && (E.FirstRow < Row || (E.FirstRow == Row && E.Left <= X))) {
            Found = I;
            At = E;
        }
    }
    if (Found < 0) return TPartPos{Index, 0, 0};
    const TZarnPart& Part = Line.ReadPart(Found);
    if (At.LastRow > Row && Part.Kind() == pkText) {
        // Beside a row that the part goes on from: its last character on this row.
        const int Next = Part.FirstCharOnRow(SaturateInt(std::int64_t{BandY} + LineHeight));
        if (Next > 1) return TPartPos{Index, Found, Next - 1};
    }
    return AfterPart(Index, Part);
}

} // namespace

TPartPos NearestPosition(TZarnLines& Lines, int First, int Last, const TRect& Content, TPoint P) {
    P.X = std::clamp(P.X, Content.Left, std::max(Content.Left, Content.Right - 1));
    P.Y = std::clamp(P.Y, Content.Top, std::max(Content.Top, Content.Bottom - 1));
    for (int I = First; I <= Last; ++I) {
        TZarnLine& Line = Lines.Items(I);
        if (P.Y < Line.Bounds().Top) return TPartPos{I, 0, 0};
        if (P.Y < Line.Bounds().Bottom) return WithinLine(Line, I, P);
    }
    return AfterLine(Lines.Items(Last), Last);
}

} // namespace Zarn
