// A deterministic canvas: every character advances by the same width, every text is
// the same height, and everything painted is recorded for tests to compare. Shaped, a
// text's clusters are Unicode's grapheme clusters (a base and its marks, an emoji
// sequence, a flag), each one advance wide whatever its characters; what makes a run
// right to left is the caller's direction, from the bidirectional algorithm, so test text
// declares right-to-left characters by using them (Hebrew letters, say).
#pragma once

#include "Canvas.h"
#include "GraphemeBreaks.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Zarn {

class TTestBitmap : public TBitmap {
public:
    TTestBitmap(int W, int H) : FWidth(W), FHeight(H) {}
    int Width() const override { return FWidth; }
    int Height() const override { return FHeight; }

private:
    int FWidth;
    int FHeight;
};

enum class TCanvasOpKind { TextRect, FillRect, FillSolid, StretchDraw, ShapedRun };

struct TCanvasOp {
    TCanvasOpKind Kind;
    TRect Rect;
    int X = 0;
    int Y = 0;
    std::string Text;
    TColor FontColor = 0;  // canvas font colour at the call (FillSolid: the colour filled)
    TColor BrushColor = 0; // canvas brush colour at the call
    TFontStyles Style;
    const TBitmap* Bitmap = nullptr;
    std::string Visual; // ShapedRun: the clusters shown inside Rect, in the order painted, left to right
    std::string Shown;  // ShapedRun: the same clusters in logical order
};

class TTestCanvas : public TCanvas {
public:
    explicit TTestCanvas(int Advance = 8, int Height = 13) : FAdvance(Advance), FHeight(Height), FStamp(NextStamp()) {}

    TColor FontColor() const override { return FFontColor; }
    void SetFontColor(TColor C) override { FFontColor = C; }
    TFontStyles FontStyle() const override { return FStyle; }
    void SetFontStyle(TFontStyles S) override { FStyle = S; }
    TColor BrushColor() const override { return FBrushColor; }
    void SetBrushColor(TColor C) override { FBrushColor = C; }
    void SetFont(const TFontSpec& Font) override;

    int TextWidth(std::string_view Text) override;
    int TextHeight(std::string_view Text) override;
    void CharAdvances(std::string_view Text, std::vector<int>& Advances) override;
    // Every font measures alike here, but the stamp changes with the font's family (and
    // with the canvas), so that layouts meet a font change as they would on a real one.
    std::uint64_t MeasureStamp() override { return FStamp; }

    void TextRect(const TRect& R, int X, int Y, std::string_view Text) override;
    void ShapeText(std::string_view Text, bool RightToLeft, TShapedRun& Run) override;
    void DrawShapedRun(const TRect& R, int X, int Y, std::string_view Text, const TShapedRun& Run) override;
    void FillRect(const TRect& R) override;
    void FillSolid(const TRect& R, TColor C) override;
    void StretchDraw(const TRect& R, const TBitmap* Bitmap) override;
    void BeginDraw() override { ++Passes; }

    int Advance() const { return FAdvance; }
    // Changes the height every text measures from now on (a bigger font, say).
    void SetTextHeightValue(int H) { FHeight = H; }
    const TFontSpec& Font() const { return FFont; }

    std::vector<TCanvasOp> Ops; // everything painted, in order
    int Passes = 0;             // drawing passes begun (BeginDraw calls), nested ones included
    int WidthCalls = 0;         // TextWidth and CharAdvances calls
    int ShapeCalls = 0;         // ShapeText calls

    // The TextRect calls only, in order.
    std::vector<TCanvasOp> TextOps() const;

private:
    static std::uint64_t NextStamp() {
        static std::uint64_t Last = 0;
        return ++Last;
    }

    int FAdvance;
    int FHeight;
    std::uint64_t FStamp;
    TColor FFontColor = clBlack;
    TColor FBrushColor = clWhite;
    TFontStyles FStyle;
    TFontSpec FFont;
    TGraphemeBreaks FClusters;
    std::vector<int> FBounds;
};

} // namespace Zarn
