/*
 * Measures text by a fixed advance and height, and paints nothing: each drawing call appends a
 * record to Ops with the colours and style in force at that moment. Shaped text takes two steps,
 * as ShapeText fills a run that DrawShapedRun later reads together with the same text. The call
 * counters let a caller see how often text was measured or shaped.
 */
#include "TestCanvas.h"

#include "Utf8.h"

#include <algorithm>

namespace Zarn {

// A change of colour or style alone keeps FStamp, so only a new family marks earlier measurements
// as outdated.
void TTestCanvas::SetFont(const TFontSpec& Font) {
    // As on a canvas whose fonts differ: another family is measured anew.
    if (Font.Family != FFont.Family) FStamp = NextStamp();
    FFont = Font;
    FFontColor = Font.Color;
    FStyle = Font.Style;
}

int TTestCanvas::TextWidth(std::string_view Text) {
    ++WidthCalls;
    return FAdvance * CharCount(Text);
}

int TTestCanvas::TextHeight(std::string_view) { return FHeight; }

void TTestCanvas::CharAdvances(std::string_view Text, std::vector<int>& Advances) {
    ++WidthCalls;
    // Appends one entry per character and keeps what the vector already held.
    Advances.insert(Advances.end(), static_cast<std::size_t>(CharCount(Text)), FAdvance);
}

void TTestCanvas::TextRect(const TRect& R, int X, int Y, std::string_view Text) {
    Ops.push_back(
        {TCanvasOpKind::TextRect, R, X, Y, std::string(Text), FFontColor, FBrushColor, FStyle, nullptr, {}, {}});
}

void TTestCanvas::ShapeText(std::string_view Text, bool RightToLeft, TShapedRun& Run) {
    ++ShapeCalls;
    FClusters.Find(Text, FBounds);
    Run.RightToLeft = RightToLeft;
    Run.Clusters.clear();
    Run.Glyphs.clear();
    const int Count = static_cast<int>(FBounds.size()) - 1;
    Run.Width = Count * FAdvance;
    std::size_t Byte = 0;
    for (int K = 0; K < Count; ++K) {
        const int First = FBounds[static_cast<std::size_t>(K)];
        // Clusters stay in logical order and only Left mirrors: with three clusters and an advance
        // of 8, right to left gives 16, 8, 0.
        const int Left = RightToLeft ? (Count - 1 - K) * FAdvance : K * FAdvance;
        Run.Clusters.push_back(TShapedCluster{First, FBounds[static_cast<std::size_t>(K) + 1] - First, Left, FAdvance});
        // One glyph a cluster, numbered by the cluster's first code point.
        Run.Glyphs.push_back(TShapedGlyph{static_cast<std::uint32_t>(CharCode(Text, Byte)), 0, Left, 0, First});
        // Cluster bounds count characters while Text is indexed in bytes, so Byte moves by the
        // encoded length of the cluster.
        Byte += CharOffset(Text.substr(Byte), Run.Clusters.back().Count);
    }
    // Glyphs then run from left to right in both directions, which DrawShapedRun relies on for its
    // visual text.
    if (RightToLeft) std::reverse(Run.Glyphs.begin(), Run.Glyphs.end());
}

void TTestCanvas::DrawShapedRun(const TRect& R, int X, int Y, std::string_view Text, const TShapedRun& Run) {
    // The clusters' text in logical order; a cluster shows where its cell (one pixel at
    // least) meets R, as a run painted clipped to R shows it.
    const auto Meets = [&](const TShapedCluster& C) {
        const int Left = X + C.Left;
        // Touching edges do not meet: a cell from 0 to 8 is left out when R starts at 8.
        return Left < R.Right && Left + std::max(C.Width, 1) > R.Left;
    };
    std::vector<std::string_view> Pieces;
    std::string Shown;
    std::size_t Byte = 0;
    for (const TShapedCluster& C : Run.Clusters) {
        const std::size_t Bytes = CharOffset(Text.substr(Byte), C.Count);
        Pieces.push_back(Text.substr(Byte, Bytes));
        if (Meets(C)) Shown += Pieces.back();
        Byte += Bytes;
    }
    // Then read off in the order the glyphs stand.
    std::string Visual;
    for (const TShapedGlyph& G : Run.Glyphs) {
        // The search needs clusters ascending by First, and each glyph's Cluster must equal the
        // First of one of them, since the result is dereferenced unchecked.
        const auto It = std::lower_bound(Run.Clusters.begin(), Run.Clusters.end(), G.Cluster,
                                         [](const TShapedCluster& C, int First) { return C.First < First; });
        if (Meets(*It)) Visual += Pieces[static_cast<std::size_t>(It - Run.Clusters.begin())];
    }
    Ops.push_back({TCanvasOpKind::ShapedRun, R, X, Y, std::string(Text), FFontColor, FBrushColor, FStyle, nullptr,
                   Visual, Shown});
}

void TTestCanvas::FillRect(const TRect& R) {
    Ops.push_back({TCanvasOpKind::FillRect, R, 0, 0, {}, FFontColor, FBrushColor, FStyle, nullptr, {}, {}});
}

void TTestCanvas::FillSolid(const TRect& R, TColor C) {
    // The fill colour is recorded in the font colour's place; the brush colour stays the current
    // one.
    Ops.push_back({TCanvasOpKind::FillSolid, R, 0, 0, {}, C, FBrushColor, FStyle, nullptr, {}, {}});
}

void TTestCanvas::StretchDraw(const TRect& R, const TBitmap* Bitmap) {
    Ops.push_back({TCanvasOpKind::StretchDraw, R, 0, 0, {}, FFontColor, FBrushColor, FStyle, Bitmap, {}, {}});
}

// Shaped runs are left out, even though they carry text too.
std::vector<TCanvasOp> TTestCanvas::TextOps() const {
    std::vector<TCanvasOp> Out;
    for (const TCanvasOp& Op : Ops)
        if (Op.Kind == TCanvasOpKind::TextRect) Out.push_back(Op);
    return Out;
}

} // namespace Zarn
