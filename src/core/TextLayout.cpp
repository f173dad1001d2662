#include "TextLayout.h"

#include "Utf8.h"

#include <algorithm>
#include <cstdint>

namespace Zarn {

namespace {

// A cut of a piece: its bytes, and where its characters sit in the piece.
struct TCut {
    std::string_view Bytes;
    int From = 0;
    int Count = 0;
};

// CutChars on the Length characters of Chars. Values past either end of the piece cut
// alike, so any SelFrom and SelTo a caller passes are brought into int range first.
TCut CutPiece(std::string_view Chars, int Length, std::int64_t Start, std::int64_t Count) {
    const auto Fit = [Length](std::int64_t V) { return static_cast<int>(std::clamp<std::int64_t>(V, 0, Length + 1)); };
    const std::string_view Bytes = CutChars(Chars, Fit(Start), Fit(Count));
    if (Bytes.empty()) return {};
    const auto Skipped = static_cast<std::size_t>(Bytes.data() - Chars.data());
    return {Bytes, CharCount(Chars.substr(0, Skipped)), CharCount(Bytes)};
}

TRect CutTo(const TRect& R, const TRect& Clip) {
    TRect Out;
    IntersectRect(Out, R, Clip);
    return Out;
}

// Where the text band sits in its row. Bottom wins when both alignment flags are set.
int BandTop(int Y, int LineHeight, int H, TDrawFlags Flags) {
    if (Flags.Contains(dfAlignBottom)) return Y + LineHeight - H;
    if (Flags.Contains(dfAlignMiddle)) return Y + LineHeight / 2 - H / 2;
    return Y;
}

// DrawTextRun on the Count characters from From of a measured run, whose bytes are
// Chars: the run's own pieces are laid out without measuring anything again.
int PlaceRun(const TMeasuredText& Run, int From, int Count, std::string_view Chars, TCanvas& Canvas, int& X, int Y,
             int LineHeight, const TRect& Clip, TDrawFlags Flags, TRect& Bounds, int HitX,
             int HitY, int SelFrom, int SelTo, TColor BackColor, TColor FontColor) {
    if (Count == 0) return 0;
    const int W = static_cast<int>(Run.Width(From, Count));
    const int H = Canvas.TextHeight(HeightSample);
    const int Top = BandTop(Y, LineHeight, H, Flags);
    const int Bottom = Top + H;
    const TRect R = CutTo(TRect{X, Top, X + W, Bottom}, Clip);

    if (!Flags.Contains(dfDontDraw)) {
        if (SelFrom == 0 && SelTo == 0) {
            Canvas.TextRect(R, X, Top, Chars);
        } else {
            const TCut Before = CutPiece(Chars, Count, 1, std::int64_t{SelFrom} - 1);
            const TCut Sel = CutPiece(Chars, Count, SelFrom, std::int64_t{SelTo} - SelFrom + 1);
            const TCut After = CutPiece(Chars, Count, std::int64_t{SelTo} + 1, Count);
            const auto SpanWidth = [&](const TCut& C) { return static_cast<int>(Run.Width(From + C.From, C.Count)); };
            const int WBefore = SpanWidth(Before);
            const int WSel = SpanWidth(Sel);
            const int WAfter = SpanWidth(After);
            // The three rectangles follow each other from R.Left before each is cut to R.
            const int L2 = R.Left + WBefore;
            const int L3 = L2 + WSel;
            const TRect R1 = CutTo(TRect{R.Left, R.Top, L2, R.Bottom}, R);
            const TRect R2 = CutTo(TRect{L2, R.Top, L3, R.Bottom}, R);
            const TRect R3 = CutTo(TRect{L3, R.Top, L3 + WAfter, R.Bottom}, R);
            if (!Before.Bytes.empty()) Canvas.TextRect(R1, X, Top, Before.Bytes);
            Canvas.SetBrushColor(clBlack);
            Canvas.SetFontColor(clWhite);
            if (!Sel.Bytes.empty()) Canvas.TextRect(R2, X + WBefore, Top, Sel.Bytes);
            Canvas.SetBrushColor(BackColor);
            Canvas.SetFontColor(FontColor);
            if (!After.Bytes.empty()) Canvas.TextRect(R3, X + WBefore + WSel, Top, After.Bytes);
        }
    }

    // The least i with X + width(first i) > HitX.
    int Hit = 0;
    if (HitX != 0 && HitY != 0 && Top <= HitY && HitY < Bottom) {
        const int Within = Run.CountWithin(From, Count, std::int64_t{HitX} - X);
        Hit = Within < Count ? Within + 1 : 0;
    }

    Bounds = TRect{X, Top, X + W, Bottom};
    X += W;
    return Hit;
}

} // namespace

int DrawTextRun(const TMeasuredText& Text, TCanvas& Canvas, int& X, int& Y, int LineHeight,
                const TRect& Clip, TDrawFlags Flags, TRect& Bounds, int HitX, int HitY,
                int SelFrom, int SelTo, TColor BackColor, TColor FontColor) {
    return PlaceRun(Text, 0, Text.Count(), Text.Text(), Canvas, X, Y, LineHeight, Clip, Flags, Bounds, HitX,
                    HitY, SelFrom, SelTo, BackColor, FontColor);
}

int DrawWrappedText(const TMeasuredText& Text, TCanvas& Canvas, int& X, int& Y, int LineHeight,
                    const TRect& Clip, TDrawFlags Flags, TRect& Bounds, int HitX, int HitY,
                    int SelFrom, int SelTo, TColor BackColor, TColor FontColor) {
    const int Length = Text.Count();
    int Placed = 0;
    std::string_view Rest = Text.Text();
    int Result = 0;
    while (Placed < Length) {
        int Piece = Text.CountWithin(Placed, Length - Placed, std::int64_t{Clip.Right} - X);
        if (Piece == 0) {
            if (X != Clip.Left) {
                // Too close to the right edge: begin on the next row.
                X = Clip.Left;
                Y += LineHeight;
                continue;
            }
            // Wider than the clip rectangle itself: a new row would not help, so the
            // character takes this row alone and is painted clipped.
            Piece = 1;
        }

        int PieceFrom = 0;
        int PieceTo = 0;
        if (SelFrom != 0 || SelTo != 0) {
            const std::int64_t From = std::int64_t{SelFrom} - Placed;
            const std::int64_t To = std::int64_t{SelTo} - Placed;
            if (To >= 1 && From <= Piece) {
                PieceFrom = static_cast<int>(std::max<std::int64_t>(From, 1));
                PieceTo = static_cast<int>(std::min<std::int64_t>(To, Piece));
            }
        }

        const std::string_view Chars = Rest.substr(0, CharOffset(Rest, Piece));
        TRect Area;
        const int R = PlaceRun(Text, Placed, Piece, Chars, Canvas, X, Y, LineHeight, Clip, Flags, Area,
                               HitX, HitY, PieceFrom, PieceTo, BackColor, FontColor);
        // Only the first piece that reports a hit counts.
        if (Result == 0 && R > 0) Result = Placed + R;
        if (Placed == 0) {
            Bounds.Left = Area.Left;
            Bounds.Top = Area.Top;
        }
        Bounds.Right = Area.Right;
        Bounds.Bottom = Area.Bottom;

        Placed += Piece;
        Rest.remove_prefix(Chars.size());
        if (Placed < Length) {
            X = Clip.Left;
            Y += LineHeight;
        }
    }
    return Result;
}

int DrawTextRun(std::string_view Text, TCanvas& Canvas, int& X, int& Y, int LineHeight,
                const TRect& Clip, TDrawFlags Flags, TRect& Bounds, int HitX, int HitY,
                int SelFrom, int SelTo, TColor BackColor, TColor FontColor) {
    if (Text.empty()) return 0;
    return DrawTextRun(TMeasuredText(Text, Canvas), Canvas, X, Y, LineHeight, Clip, Flags, Bounds,
                       HitX, HitY, SelFrom, SelTo, BackColor, FontColor);
}

int DrawWrappedText(std::string_view Text, TCanvas& Canvas, int& X, int& Y, int LineHeight,
                    const TRect& Clip, TDrawFlags Flags, TRect& Bounds, int HitX, int HitY,
                    int SelFrom, int SelTo, TColor BackColor, TColor FontColor) {
    if (Text.empty()) return 0;
    return DrawWrappedText(TMeasuredText(Text, Canvas), Canvas, X, Y, LineHeight, Clip, Flags,
                           Bounds, HitX, HitY, SelFrom, SelTo, BackColor, FontColor);
}

bool PointInArea(const TPoint& Pt, const TRect& Bounds, int LineHeight, const TRect& Clip) {
    if (!PtInRect(Clip, Pt)) return false;
    const std::int64_t X = Pt.X;
    const std::int64_t Y = Pt.Y;
    if (Y < Bounds.Top || Y >= Bounds.Bottom) return false;
    const std::int64_t FirstRowEnd = std::int64_t{Bounds.Top} + LineHeight;
    const std::int64_t LastRowTop = std::int64_t{Bounds.Bottom} - LineHeight;
    if (X >= Bounds.Left) return X < Bounds.Right || Y < LastRowTop;
    if (X <= Bounds.Right) return Y >= FirstRowEnd;
    return Y > FirstRowEnd && Y < LastRowTop;
}

bool RecordedAreaContains(const TPoint& Pt, const TRect& Bounds, int LineHeight, const TRect& Clip) {
    if (Bounds.Left == Bounds.Right && std::int64_t{Bounds.Top} + LineHeight == Bounds.Bottom) return false;
    return PointInArea(Pt, Bounds, LineHeight, Clip);
}

} // namespace Zarn
