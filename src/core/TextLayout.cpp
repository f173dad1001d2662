#include "TextLayout.h"

#include "LineBreaks.h"
#include "RowOrder.h"
#include "Saturate.h"
#include "Utf8.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

namespace Zarn {

namespace {

// A cut of a piece: its bytes, and where its characters sit in the piece.
struct TCut {
    std::string_view Bytes;
    int From = 0;
    int Count = 0;
};

// CutChars on the Length characters of Chars. Values past either end of the piece cut
// alike, so any range a caller passes is brought into int range first.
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

std::int64_t WideBandTop(std::int64_t Y, int LineHeight, int H, TDrawFlags Flags) {
    if (Flags.Contains(dfAlignBottom)) return Y + LineHeight - H;
    if (Flags.Contains(dfAlignMiddle)) return Y + LineHeight / 2 - H / 2;
    return Y;
}

// One run being laid out: the context, the measured text, its band's height and where
// its pieces are recorded, if anywhere; for a run cut into rows, its text again, to align
// its TABs for each new row.
struct TRunLayout {
    const TLayoutContext& Ctx;
    const TMeasuredText& Text;
    int BandHeight;
    std::vector<TRunPiece>* Pieces;
    TMeasuredText* Rows = nullptr;
};

// Count characters from From of the run, whose bytes are Chars, with the highlights in
// the piece's own positions. Painted only when Shown.
struct TPiece {
    int From = 0;
    int Count = 0;
    std::string_view Chars;
    std::span<const THighlight> Highlights;
    bool Shown = true;
    int Level = NoLevel;
};

// The pen of a run. Its row may lie below the int range when a run of many rows is
// counted past the clip; what is stored is saturated.
struct TRunPen {
    int X = 0;
    std::int64_t Y = 0;
};

// Characters of the run from From, whose bytes are Bytes, painted in R from X. A TAB
// that advances to a tab stop shows as the gap it leaves: the brush fills its cell and
// its glyph is never painted.
void PaintChars(const TLayoutContext& Ctx, std::span<const int> Prefix, const TRect& R, int X, int Top, int From,
                std::string_view Bytes) {
    TCanvas& Canvas = Ctx.Canvas;
    if (Ctx.Indent.TabStop <= 0 || Bytes.find('\t') == std::string_view::npos) {
        Canvas.TextRect(R, X, Top, Bytes);
        return;
    }
    std::int64_t Left = X;
    int Char = From;
    while (!Bytes.empty()) {
        const std::size_t Tab = Bytes.find('\t');
        const std::size_t Len = Tab == 0 ? 1 : std::min(Tab, Bytes.size());
        const std::string_view Span = Bytes.substr(0, Len);
        const int Count = Tab == 0 ? 1 : CharCount(Span);
        const std::int64_t W = std::int64_t{Prefix[static_cast<std::size_t>(Char + Count)]} -
                               Prefix[static_cast<std::size_t>(Char)];
        const TRect Cell = CutTo(TRect{SaturateInt(Left), R.Top, SaturateInt(Left + W), R.Bottom}, R);
        Canvas.TextRect(Cell, SaturateInt(Left), Top, Tab == 0 ? std::string_view{} : Span);
        Left += W;
        Char += Count;
        Bytes.remove_prefix(Len);
    }
}

// The piece in segments, plain and highlighted in turn, each rectangle following the
// last from R.Left before it is cut to R. The highlights' colours are set before each
// highlighted segment and the colours to restore after it; a piece that is not shown
// leaves the canvas colours as painting it would. Prefix: the run's running sums.
void PaintHighlighted(const TLayoutContext& Ctx, std::span<const int> Prefix, const TPiece& Piece, const TRect& R,
                      int X, int Top) {
    TCanvas& Canvas = Ctx.Canvas;
    std::int64_t Offset = 0; // width of the segments before, the same from R.Left and from X
    const auto Paint = [&](std::int64_t Start, std::int64_t Count) {
        const TCut Cut = CutPiece(Piece.Chars, Piece.Count, Start, Count);
        const auto From = static_cast<std::size_t>(Piece.From + Cut.From);
        const std::int64_t W = std::int64_t{Prefix[From + static_cast<std::size_t>(Cut.Count)]} - Prefix[From];
        const TRect Segment =
            CutTo(TRect{SaturatedAdd(R.Left, Offset), R.Top, SaturatedAdd(R.Left, Offset + W), R.Bottom}, R);
        if (Piece.Shown && !Cut.Bytes.empty())
            PaintChars(Ctx, Prefix, Segment, SaturatedAdd(X, Offset), Top, Piece.From + Cut.From, Cut.Bytes);
        Offset += W;
    };
    std::int64_t Next = 1;
    for (const THighlight& H : Piece.Highlights) {
        Paint(Next, std::int64_t{H.From} - Next);
        Canvas.SetBrushColor(H.Back);
        Canvas.SetFontColor(H.Fore);
        Paint(H.From, std::int64_t{H.To} - H.From + 1);
        Canvas.SetBrushColor(Ctx.RestoreBack);
        Canvas.SetFontColor(Ctx.RestoreFore);
        Next = std::int64_t{H.To} + 1;
    }
    Paint(Next, Piece.Count);
}

// The bytes of Count characters of a piece from the run's character From, the piece
// beginning with the run's character PieceFrom.
std::string_view PieceBytes(std::string_view Chars, int PieceFrom, int From, int Count) {
    const std::string_view Rest = Chars.substr(CharOffset(Chars, From - PieceFrom));
    return Rest.substr(0, CharOffset(Rest, Count));
}

// The character (0-based in the run) that a piece of Count characters from the run's
// character From, whose bytes are Chars, shows DX pixels right of its left edge, read in
// the order it is painted in; none past its right edge.
std::optional<int> CharInPiece(std::string_view Chars, int From, int Count, bool RightToLeft, bool TabStops,
                               std::span<const int> Prefix, std::int64_t DX, int Level = NoLevel) {
    if (PieceOrdered(Chars, RightToLeft, TabStops, Level)) {
        std::vector<TOrderedRun> Runs;
        OrderPiece(Chars, From, RightToLeft, Prefix, Runs, Level);
        return CharInOrder(Runs, Prefix, DX);
    }
    const int Within = CountWithin(Prefix, From, Count, DX);
    return Within < Count ? std::optional<int>(From + Within) : std::nullopt;
}

// A piece in ordered runs: each shaped once and painted at its place in R from X, in
// segments, plain and highlighted in turn as the highlights cut its characters, each
// segment the whole run painted cut to the segment's cells, so that letters joined
// across a highlight's edge keep their joined forms. The colours change as they do for
// a piece painted character by character.
void PaintOrdered(const TLayoutContext& Ctx, std::span<const int> Prefix, const TPiece& Piece, const TRect& R, int X,
                  int Top) {
    TCanvas& Canvas = Ctx.Canvas;
    std::vector<TOrderedRun> Runs;
    OrderPiece(Piece.Chars, Piece.From, Ctx.RightToLeft, Prefix, Runs, Piece.Level);
    TShapedRun Shaped;
    for (const TOrderedRun& Run : Runs) {
        const std::string_view Bytes = PieceBytes(Piece.Chars, Piece.From, Run.From, Run.Count);
        Canvas.ShapeText(Bytes, Run.RightToLeft, Shaped);
        const int Left = SaturateInt(std::int64_t{X} + Run.Left);
        const int End = Run.From + Run.Count;
        // Characters A .. B - 1 of the run, painted in the canvas's colours.
        const auto Paint = [&](int A, int B) {
            if (A >= B) return;
            const TSpan Span = SpanInRun(Run, Prefix, A, B);
            const TRect Box{SaturateInt(std::int64_t{X} + Span.Left), R.Top, SaturateInt(std::int64_t{X} + Span.Right),
                            R.Bottom};
            Canvas.DrawShapedRun(CutTo(Box, R), Left, Top, Bytes, Shaped);
        };
        int Next = Run.From;
        for (const THighlight& H : Piece.Highlights) {
            const int A = std::clamp(Piece.From + H.From - 1, Run.From, End);
            const int B = std::clamp(Piece.From + H.To, A, End);
            Paint(Next, A);
            Canvas.SetBrushColor(H.Back);
            Canvas.SetFontColor(H.Fore);
            Paint(A, B);
            Canvas.SetBrushColor(Ctx.RestoreBack);
            Canvas.SetFontColor(Ctx.RestoreFore);
            Next = B;
        }
        Paint(Next, End);
    }
}

// Paints a piece whose band is Band, its text's top at Top: in ordered runs, plain, or
// in highlighted segments.
void PaintPiece(const TLayoutContext& Ctx, std::span<const int> Prefix, const TPiece& Piece, const TRect& Band,
                int Top) {
    // A pass that only lays out shapes and paints nothing, since no glyph would reach a
    // pixel; it leaves the colours as painting does: after highlighted segments, the
    // ones restored.
    if (!Ctx.Canvas.Paints()) {
        if (!Piece.Highlights.empty()) {
            Ctx.Canvas.SetBrushColor(Ctx.RestoreBack);
            Ctx.Canvas.SetFontColor(Ctx.RestoreFore);
        }
        return;
    }
    const TRect R = CutTo(Band, Ctx.Clip);
    if (Piece.Shown && PieceOrdered(Piece.Chars, Ctx.RightToLeft, Ctx.Indent.TabStop > 0, Piece.Level))
        PaintOrdered(Ctx, Prefix, Piece, R, Band.Left, Top);
    else if (!Piece.Highlights.empty())
        PaintHighlighted(Ctx, Prefix, Piece, R, Band.Left, Top);
    else if (Piece.Shown)
        PaintChars(Ctx, Prefix, R, Band.Left, Top, Piece.From, Piece.Chars);
}

// One piece on the pen's row: painted, hit-tested, its band recorded in Bounds; the pen
// moves past it. Returns the character hit (1-based in the piece), or 0.
int PlaceRun(const TRunLayout& Run, const TPiece& Piece, TRunPen& Pen, TRect& Bounds) {
    if (Piece.Count == 0) return 0;
    const TLayoutContext& Ctx = Run.Ctx;
    const std::int64_t W = Run.Text.Width(Piece.From, Piece.Count);
    const std::int64_t WideTop = WideBandTop(Pen.Y, Ctx.LineHeight, Run.BandHeight, Ctx.Flags);
    const std::int64_t WideBottom = WideTop + Run.BandHeight;
    const int Top = SaturateInt(WideTop);
    // A right-to-left row shows its ending spaces at its left end: where they hang past
    // the right edge, a piece that begins its row starts left of the pen by as much, so
    // that no letter is cut. (A row of several parts is placed so by its order.)
    int X = Pen.X;
    if (Ctx.RightToLeft && (Pen.X == RowLeft(Ctx) || Pen.X == Ctx.Clip.Left) &&
        PieceOrdered(Piece.Chars, true, Ctx.Indent.TabStop > 0)) {
        const std::int64_t Over = Pen.X + W - Ctx.Clip.Right;
        if (Over > 0)
            X = SaturateInt(Pen.X - std::min(Over, EndingSpacesWidth(Piece.Chars, Piece.From, Piece.Count,
                                                                     Run.Text.Prefix())));
    }
    const TRect Band{X, Top, SaturatedAdd(X, W), SaturateInt(WideBottom)};

    if (!Ctx.Flags.Contains(dfDontDraw)) PaintPiece(Ctx, Run.Text.Prefix(), Piece, Band, Top);
    if (Ctx.Rows && Ctx.Rows->AwaitsTab) {
        if (const std::size_t Tab = Piece.Chars.find('\t'); Tab != std::string_view::npos)
            Ctx.Rows->TabEnded(Pen.X + Run.Text.Width(Piece.From, CharCount(Piece.Chars.substr(0, Tab)) + 1), Ctx.Clip);
    }

    // The least i with X + width(first i) > HitX.
    int Hit = 0;
    if (Ctx.Hit && WideTop <= Ctx.Hit->Y && Ctx.Hit->Y < WideBottom) {
        const std::optional<int> Char = CharInPiece(Piece.Chars, Piece.From, Piece.Count, Ctx.RightToLeft,
                                                    Ctx.Indent.TabStop > 0, Run.Text.Prefix(),
                                                    std::int64_t{Ctx.Hit->X} - X);
        Hit = Char ? *Char - Piece.From + 1 : 0;
    }

    if (Run.Pieces)
        Run.Pieces->push_back(TRunPiece{Piece.From, Piece.Count, X, Run.BandHeight, WideTop,
                                        static_cast<std::size_t>(Piece.Chars.data() - Run.Text.Text().data()), NoLevel});
    Bounds = Band;
    Pen.X = Band.Right;
    return Hit;
}

// Whether a new row would give no more room than the pen at X has: X at a row's start,
// or right of the content's edge but not of an indented row's start.
bool NoRoomGained(const TLayoutContext& Ctx, int X) { return X >= Ctx.Clip.Left && X <= RowLeft(Ctx); }

// Moves the pen to where the next row of the line begins, with the run's TABs from
// Placed on aligned there.
void NewRow(const TRunLayout& Run, int Placed, TRunPen& Pen) {
    Pen.X = RowLeft(Run.Ctx);
    Pen.Y += Run.Ctx.LineHeight;
    if (Run.Rows) Run.Rows->AlignTabs(Placed, Pen.X, std::int64_t{Run.Ctx.Clip.Right} - Pen.X);
}

// How many of the characters from Placed fit in Room, read from sums aligned for the row.
int RowCount(const TRunLayout& Run, int Placed, std::int64_t Room) {
    int Count = Run.Text.Count() - Placed;
    if (Run.Rows) {
        Run.Rows->AlignWithin(Placed, Room);
        Count = std::min(Count, Run.Rows->AlignedTo() - Placed);
    }
    return Run.Text.CountWithin(Placed, Count, Room);
}

// How many characters from Placed make the cluster there: it and the characters of no
// advance after it, which shaping gave to it.
int FirstCluster(const TMeasuredText& Text, int Placed) {
    int Count = 1;
    while (Placed + Count < Text.Count() && Text.Width(Placed + Count, 1) == 0) ++Count;
    return Count;
}

// How many characters the row at the pen takes. A run that starts too close to the
// right edge begins on the next row; a character wider than a whole row takes a row
// alone, since a new row would not help, and is painted clipped.
int NextPiece(const TRunLayout& Run, int Placed, TRunPen& Pen) {
    const TLayoutContext& Ctx = Run.Ctx;
    const int Piece = RowCount(Run, Placed, std::int64_t{Ctx.Clip.Right} - Pen.X);
    if (Piece > 0) return Piece;
    if (NoRoomGained(Ctx, Pen.X)) return FirstCluster(Run.Text, Placed);
    NewRow(Run, Placed, Pen);
    const int Fits = RowCount(Run, Placed, std::int64_t{Ctx.Clip.Right} - Pen.X);
    return Fits > 0 ? Fits : FirstCluster(Run.Text, Placed);
}

// Where a row may end under dfWordBreak: after the last space of a run of spaces, and
// after a hyphen between two characters that are neither spaces nor hyphens (so "-5"
// and "--" stay whole). Built in one pass; rows look breaks up by binary search.
class TWordBreaks {
public:
    struct TBreak {
        int At = 0;         // characters before the break
        int VisibleEnd = 0; // where the spaces in front of it begin; At after a hyphen
    };

    explicit TWordBreaks(std::string_view Text) {
        int Index = 0;
        int SpacesFrom = -1; // first space of the run being read, or -1
        char Before = ' ';   // the character before the current one, as a byte class
        for (std::size_t I = 0; I < Text.size(); ++Index) {
            const std::size_t Len = CharLen(Text, I);
            const char C = Len == 1 ? Text[I] : 'x';
            const char After = I + Len < Text.size() && CharLen(Text, I + Len) == 1 ? Text[I + Len] : 'x';
            const bool AtEnd = I + Len >= Text.size();
            if (C == ' ') {
                if (SpacesFrom < 0) SpacesFrom = Index;
                if (AtEnd || After != ' ') FBreaks.push_back({Index + 1, SpacesFrom});
            } else {
                SpacesFrom = -1;
                if (C == '-' && Before != ' ' && Before != '-' && !AtEnd && After != ' ' && After != '-')
                    FBreaks.push_back({Index + 1, Index + 1});
            }
            Before = C;
            I += Len;
        }
    }

    // Where Unicode's line breaking algorithm lets a row end (between Chinese characters,
    // between Thai words, never before closing punctuation), for text that is not simple;
    // spaces in front of a break hang as they do between words.
    static TWordBreaks Unicode(std::string_view Text) {
        thread_local TLineBreaks Finder;
        thread_local std::vector<TLineBreak> Found;
        Finder.Find(Text, Found);
        TWordBreaks Out;
        auto Next = Found.begin();
        int Index = 0;
        int SpacesFrom = -1;
        for (std::size_t I = 0; I < Text.size() && Next != Found.end(); ++Index) {
            const std::size_t Len = CharLen(Text, I);
            SpacesFrom = Len == 1 && Text[I] == ' ' ? (SpacesFrom < 0 ? Index : SpacesFrom) : -1;
            I += Len;
            if (Next->At == Index + 1) Out.FBreaks.push_back({Index + 1, SpacesFrom >= 0 ? SpacesFrom : Index + 1});
            while (Next != Found.end() && Next->At <= Index + 1) ++Next;
        }
        return Out;
    }

    // The first break after character position P, or none.
    const TBreak* FirstAfter(int P) const {
        const auto It = std::upper_bound(FBreaks.begin(), FBreaks.end(), P,
                                         [](int V, const TBreak& B) { return V < B.At; });
        return It == FBreaks.end() ? nullptr : &*It;
    }
    // The last break at or before To and after From, or none.
    const TBreak* LastWithin(int From, int To) const {
        const auto It = std::upper_bound(FBreaks.begin(), FBreaks.end(), To,
                                         [](int V, const TBreak& B) { return V < B.At; });
        if (It == FBreaks.begin() || std::prev(It)->At <= From) return nullptr;
        return &*std::prev(It);
    }
    // Where the visible part of the word that starts at P ends: at the spaces or past
    // the hyphen of the next break, else at the end of the text.
    int WordEnd(int P, int Length) const {
        const TBreak* Next = FirstAfter(P);
        return Next ? std::max(Next->VisibleEnd, P) : Length;
    }

private:
    TWordBreaks() = default;
    std::vector<TBreak> FBreaks; // ordered by At
};

// How many characters the row at the pen takes when rows end between words. Spaces
// that reach past the edge hang there, so that the next row begins with a word; a word
// wider than a whole row breaks at any character and fills the row it starts on.
int NextWordPiece(const TRunLayout& Run, const TWordBreaks& Breaks, int Placed, TRunPen& Pen) {
    const TLayoutContext& Ctx = Run.Ctx;
    const int Length = Run.Text.Count();
    const std::int64_t RowWidth = std::int64_t{Ctx.Clip.Right} - RowLeft(Ctx);
    const auto FitsARow = [&](int From) {
        const int WordEnd = Breaks.WordEnd(From, Length);
        // Sums not aligned yet lie past a row's width from From: the word is wider.
        if (Run.Rows) {
            Run.Rows->AlignWithin(From, RowWidth);
            if (Run.Rows->AlignedTo() < WordEnd) return false;
        }
        return Run.Text.Width(From, WordEnd - From) <= RowWidth;
    };
    for (;;) {
        const int End = Placed + RowCount(Run, Placed, std::int64_t{Ctx.Clip.Right} - Pen.X);
        if (End == Length) return End - Placed;
        if (const TWordBreaks::TBreak* Next = Breaks.FirstAfter(End); Next && Next->VisibleEnd <= End)
            return Next->At - Placed;
        if (const TWordBreaks::TBreak* Last = Breaks.LastWithin(Placed, End))
            return FitsARow(Last->At) ? Last->At - Placed : End - Placed;
        // The row holds only the start of the word at Placed: a word that fits a whole
        // row starts on the next one.
        if (!NoRoomGained(Ctx, Pen.X) && FitsARow(Placed)) {
            NewRow(Run, Placed, Pen);
            continue;
        }
        return NextPiece(Run, Placed, Pen);
    }
}

// The highlights of a run as they fall on its Count characters from Placed.
void PieceHighlights(std::span<const THighlight> All, int Placed, int Count, std::vector<THighlight>& Out) {
    Out.clear();
    for (const THighlight& H : All) {
        const std::int64_t From = std::int64_t{H.From} - Placed;
        const std::int64_t To = std::int64_t{H.To} - Placed;
        if (To < 1 || From > Count) continue;
        Out.push_back({static_cast<int>(std::max<std::int64_t>(From, 1)), static_cast<int>(std::min<std::int64_t>(To, Count)),
                       H.Fore, H.Back});
    }
}

} // namespace

TRowStart TRowStart::For(const TIndent& Indent, const TRect& Clip) {
    TRowStart Start{Clip.Left, Indent.Wrap < 0, std::max(Indent.MinRoom, 1)};
    if (Indent.Wrap > 0 && std::int64_t{Clip.Right} - Clip.Left - Indent.Wrap >= Start.MinRoom)
        Start.Left = Clip.Left + Indent.Wrap;
    return Start;
}

void TRowStart::TabEnded(std::int64_t X, const TRect& Clip) {
    AwaitsTab = false;
    if (X > Clip.Left && Clip.Right - X >= MinRoom) Left = static_cast<int>(X);
}

TBand RowBand(int Y, int LineHeight, int H, TDrawFlags Flags) {
    const std::int64_t Top = WideBandTop(Y, LineHeight, H, Flags);
    return {SaturateInt(Top), SaturateInt(Top + H)};
}

int DrawTextRun(const TLayoutContext& Ctx, const TMeasuredText& Text, TPoint& Pen, TRect& Bounds,
                std::vector<TRunPiece>* Pieces) {
    if (Text.Count() == 0) return 0;
    const TRunLayout Run{Ctx, Text, Ctx.Canvas.TextHeight(HeightSample), Pieces};
    TRunPen RunPen{Pen.X, Pen.Y};
    const int Hit = PlaceRun(Run, TPiece{0, Text.Count(), Text.Text(), Ctx.Highlights}, RunPen, Bounds);
    Pen.X = RunPen.X;
    return Hit;
}

int DrawWrappedText(const TLayoutContext& Ctx, TMeasuredText& Text, TPoint& Pen, TRect& Bounds,
                    std::vector<TRunPiece>* Pieces) {
    const int Length = Text.Count();
    if (Length == 0) return 0;
    const TRunLayout Run{Ctx, Text, Ctx.Canvas.TextHeight(HeightSample), Pieces, &Text};
    std::vector<THighlight> Marks;
    TRunPen RunPen{Pen.X, Pen.Y};
    std::string_view Rest = Text.Text();
    std::optional<TWordBreaks> Breaks;
    if (Ctx.Flags.Contains(dfWordBreak)) Breaks.emplace(Text.Shaped() ? TWordBreaks::Unicode(Rest) : TWordBreaks(Rest));
    int Placed = 0;
    int Result = 0;
    while (Placed < Length) {
        const int Piece = Breaks ? NextWordPiece(Run, *Breaks, Placed, RunPen) : NextPiece(Run, Placed, RunPen);
        // Spaces hanging past the edge may lie past what the row aligned.
        Text.AlignTo(Placed + Piece);
        const std::string_view Chars = Rest.substr(0, CharOffset(Rest, Piece));
        PieceHighlights(Ctx.Highlights, Placed, Piece, Marks);
        // A band that begins below the clip paints nothing: its row is only counted.
        const bool Shown = WideBandTop(RunPen.Y, Ctx.LineHeight, Run.BandHeight, Ctx.Flags) < Ctx.Clip.Bottom;
        TRect Area;
        const int R = PlaceRun(Run, TPiece{Placed, Piece, Chars, Marks, Shown}, RunPen, Area);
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
        if (Placed < Length) NewRow(Run, Placed, RunPen);
    }
    Pen = TPoint{RunPen.X, SaturateInt(RunPen.Y)};
    return Result;
}

namespace {

// Base with the plain routines' hit point and highlight: HitX or HitY 0 for no hit
// test, SelFrom and SelTo both 0 for no highlight. Selection must outlive the result.
TLayoutContext PlainContext(TLayoutContext Base, TPoint Hit, const THighlight& Selection) {
    if (Hit.X != 0 && Hit.Y != 0) Base.Hit = Hit;
    if (Selection.From != 0 || Selection.To != 0) Base.Highlights = std::span<const THighlight>(&Selection, 1);
    return Base;
}

// Runs Place with the pen X, Y as one point.
template <typename TPlace>
int WithPen(int& X, int& Y, TPlace Place) {
    TPoint Pen{X, Y};
    const int Hit = Place(Pen);
    X = Pen.X;
    Y = Pen.Y;
    return Hit;
}

} // namespace

int DrawTextRun(std::string_view Text, TCanvas& Canvas, int& X, int& Y, int LineHeight,
                const TRect& Clip, TDrawFlags Flags, TRect& Bounds, int HitX, int HitY,
                int SelFrom, int SelTo, TColor BackColor, TColor FontColor) {
    if (Text.empty()) return 0;
    const THighlight Selection{SelFrom, SelTo, SelectionFore, SelectionBack};
    const TLayoutContext Ctx = PlainContext({Canvas, LineHeight, Clip, Flags, {}, {}, BackColor, FontColor, {}, {}, nullptr},
                                              TPoint{HitX, HitY}, Selection);
    return WithPen(X, Y, [&](TPoint& Pen) { return DrawTextRun(Ctx, TMeasuredText(Text, Canvas), Pen, Bounds); });
}

int DrawWrappedText(std::string_view Text, TCanvas& Canvas, int& X, int& Y, int LineHeight,
                    const TRect& Clip, TDrawFlags Flags, TRect& Bounds, int HitX, int HitY,
                    int SelFrom, int SelTo, TColor BackColor, TColor FontColor) {
    if (Text.empty()) return 0;
    const THighlight Selection{SelFrom, SelTo, SelectionFore, SelectionBack};
    const TLayoutContext Ctx = PlainContext({Canvas, LineHeight, Clip, Flags, {}, {}, BackColor, FontColor, {}, {}, nullptr},
                                              TPoint{HitX, HitY}, Selection);
    TMeasuredText Run(Text, Canvas);
    return WithPen(X, Y, [&](TPoint& Pen) { return DrawWrappedText(Ctx, Run, Pen, Bounds); });
}

void PaintLaidOutRun(const TLayoutContext& Ctx, std::string_view Text, std::span<const int> Prefix,
                     std::span<const TRunPiece> Pieces, bool Wrapped, int Down) {
    if (Ctx.Flags.Contains(dfDontDraw)) return;
    std::vector<THighlight> Marks;
    std::string_view Rest = Text;
    int At = 0; // the character Rest begins with
    for (const TRunPiece& P : Pieces) {
        // A row that begins below the clip paints nothing, nor does any after it.
        const std::int64_t PieceTop = P.Top + Down;
        if (Wrapped && PieceTop >= Ctx.Clip.Bottom) break;
        Rest.remove_prefix(CharOffset(Rest, P.From - At));
        At = P.From;
        const std::string_view Chars = Rest.substr(0, CharOffset(Rest, P.Count));
        PieceHighlights(Ctx.Highlights, P.From, P.Count, Marks);
        const std::int64_t W = std::int64_t{Prefix[static_cast<std::size_t>(P.From + P.Count)]} -
                               Prefix[static_cast<std::size_t>(P.From)];
        const int Top = SaturateInt(PieceTop);
        const TRect Band{P.X, Top, SaturatedAdd(P.X, W), SaturateInt(PieceTop + P.Height)};
        PaintPiece(Ctx, Prefix, TPiece{P.From, P.Count, Chars, Marks, true, P.Level}, Band, Top);
    }
}

std::int64_t EndingSpacesWidth(std::string_view Chars, int From, int Count, std::span<const int> Prefix) {
    // A space is one byte, and no byte of a longer sequence is one.
    const std::size_t Kept = Chars.find_last_not_of(' ');
    const int Spaces = static_cast<int>(Chars.size() - (Kept == std::string_view::npos ? 0 : Kept + 1));
    return std::int64_t{Prefix[static_cast<std::size_t>(From + Count)]} -
           Prefix[static_cast<std::size_t>(From + Count - Spaces)];
}

std::string_view PieceChars(std::string_view Text, const TRunPiece& P) {
    const std::string_view From = Text.substr(std::min(P.Byte, Text.size()));
    return From.substr(0, CharOffset(From, P.Count));
}

bool PieceOrdered(std::string_view Chars, bool RightToLeft, bool TabStops, int Level) {
    return (Level % 2 == 1 || NeedsOrder(Chars, RightToLeft)) && !(TabStops && Chars.find('\t') != std::string_view::npos);
}

namespace {

std::int64_t Width(std::span<const int> Prefix, const TRunPiece& P) {
    return std::int64_t{Prefix[static_cast<std::size_t>(P.From + P.Count)]} - Prefix[static_cast<std::size_t>(P.From)];
}

// The runs of Piece in the order they show, when it is painted so; empty otherwise.
void PieceRuns(const TRunPiece& P, std::span<const int> Prefix, const TRunOrder* Order, std::vector<TOrderedRun>& Runs) {
    Runs.clear();
    if (!Order) return;
    const std::string_view Chars = PieceChars(Order->Text, P);
    if (PieceOrdered(Chars, Order->RightToLeft, Order->TabStops, P.Level))
        OrderPiece(Chars, P.From, Order->RightToLeft, Prefix, Runs, P.Level);
}

} // namespace

int CharAtPoint(std::span<const TRunPiece> Pieces, std::span<const int> Prefix, const TPoint& Pt,
                const TRunOrder* Order) {
    // A run's pieces go down row by row, all one band high: the ones whose band holds
    // Pt.Y follow each other, found by binary search.
    const auto First = std::partition_point(Pieces.begin(), Pieces.end(),
                                            [&Pt](const TRunPiece& P) { return P.Top + P.Height <= Pt.Y; });
    const auto Answer = [&](const TRunPiece& P) {
        const std::string_view Chars = Order ? PieceChars(Order->Text, P) : std::string_view{};
        return CharInPiece(Chars, P.From, P.Count, Order && Order->RightToLeft, Order && Order->TabStops, Prefix,
                           std::int64_t{Pt.X} - P.X, P.Level);
    };
    const auto OnRow = [&](auto&& Each) {
        for (auto It = First; It != Pieces.end() && It->Top <= Pt.Y; ++It)
            if (Pt.Y < It->Top + It->Height)
                if (const std::optional<int> Char = Each(*It)) return *Char + 1;
        return 0;
    };
    // A row put in order may hold several pieces of the run apart: the one under the
    // point answers; else the first that holds a character there, as the layout's own hit did.
    if (const int Char = OnRow([&](const TRunPiece& P) {
            const std::int64_t DX = std::int64_t{Pt.X} - P.X;
            return DX >= 0 && DX < Width(Prefix, P) ? Answer(P) : std::nullopt;
        }))
        return Char;
    return OnRow(Answer);
}

TRect CharCell(std::span<const TRunPiece> Pieces, std::span<const int> Prefix, int Char, int LineHeight,
               const TRunOrder* Order) {
    // Pieces hold the run's characters in order: the one holding Char is the last that
    // begins before it.
    const auto After = std::partition_point(Pieces.begin(), Pieces.end(),
                                            [Char](const TRunPiece& P) { return P.From < Char; });
    if (After == Pieces.begin()) return TRect{};
    const TRunPiece& P = *std::prev(After);
    if (Char > P.From + P.Count) return TRect{};
    std::vector<TOrderedRun> Runs;
    PieceRuns(P, Prefix, Order, Runs);
    for (const TOrderedRun& Run : Runs) {
        if (Char - 1 < Run.From || Char - 1 >= Run.From + Run.Count) continue;
        const TSpan Span = SpanInRun(Run, Prefix, Char - 1, Char);
        return TRect{SaturateInt(P.X + Span.Left), SaturateInt(P.Top), SaturateInt(P.X + Span.Right),
                     SaturateInt(P.Top + LineHeight)};
    }
    const std::int64_t Left = std::int64_t{P.X} + Prefix[static_cast<std::size_t>(Char - 1)] -
                              Prefix[static_cast<std::size_t>(P.From)];
    const std::int64_t Right = Left + Prefix[static_cast<std::size_t>(Char)] - Prefix[static_cast<std::size_t>(Char - 1)];
    return TRect{SaturateInt(Left), SaturateInt(P.Top), SaturateInt(Right), SaturateInt(P.Top + LineHeight)};
}

bool PiecesContain(std::span<const TRunPiece> Pieces, std::span<const int> Prefix, const TPoint& Pt, int LineHeight) {
    if (Pieces.empty()) return false;
    const std::int64_t LastTop = Pieces.back().Top;
    return std::any_of(Pieces.begin(), Pieces.end(), [&](const TRunPiece& P) {
        const std::int64_t Bottom = P.Top + (P.Top == LastTop ? P.Height : LineHeight);
        return Pt.Y >= P.Top && Pt.Y < Bottom && Pt.X >= P.X && Pt.X - std::int64_t{P.X} < Width(Prefix, P);
    });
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
    if (Bounds.Left == Bounds.Right && SaturatedAdd(Bounds.Top, LineHeight) == Bounds.Bottom) return false;
    return PointInArea(Pt, Bounds, LineHeight, Clip);
}

} // namespace Zarn
