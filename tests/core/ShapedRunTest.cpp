// The shaped-run contract of the canvas: the defaults every canvas inherits, which keep a
// canvas that only knows characters painting as before, and the deterministic canvas,
// which shapes by grapheme clusters.
#include "TestCanvas.h"
#include "Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Zarn {
namespace {

const std::string Alef = "\xD7\x90";
const std::string Bet = "\xD7\x91";
const std::string Gimel = "\xD7\x92";
const std::string Acute = "\xCC\x81"; // combining
// Three characters, woman, joiner and laptop, that form one cluster.
const std::string WomanTechnologist = "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x92\xBB";

// The deterministic canvas with the shaping every canvas inherits.
class TCharacterCanvas : public TTestCanvas {
public:
    // The qualified call skips TTestCanvas's own shaping. Both methods are overridden together
    // because the inherited shaping leaves Glyphs empty and the run has to be drawn by the code
    // that expects that.
    void ShapeText(std::string_view Text, bool RightToLeft, TShapedRun& Run) override {
        TCanvas::ShapeText(Text, RightToLeft, Run);
    }
    void DrawShapedRun(const TRect& R, int X, int Y, std::string_view Text, const TShapedRun& Run) override {
        TCanvas::DrawShapedRun(R, X, Y, Text, Run);
    }
};

// The inherited shaping makes one cluster per character, so the accent gets its own: first
// character, count, left and width are {2, 1, 16, 8}, and the run is 24 wide.
TEST(ShapedRunDefaults, ALeftToRightRunPaintsAsOneTextRectAsBefore) {
    TCharacterCanvas Canvas;
    TShapedRun Run;
    Canvas.ShapeText("ab" + Acute, false, Run);
    EXPECT_EQ(Run.Width, Canvas.TextWidth("ab" + Acute));
    EXPECT_TRUE(Run.Glyphs.empty());
    const std::vector<TShapedCluster> Clusters = {{0, 1, 0, 8}, {1, 1, 8, 8}, {2, 1, 16, 8}};
    EXPECT_EQ(Run.Clusters, Clusters);
    Canvas.DrawShapedRun(TRect{0, 0, 100, 13}, 5, 0, "ab" + Acute, Run);
    ASSERT_EQ(Canvas.Ops.size(), 1u);
    EXPECT_EQ(Canvas.Ops[0].Kind, TCanvasOpKind::TextRect);
    EXPECT_EQ(Canvas.Ops[0].Text, "ab" + Acute);
    EXPECT_EQ(Canvas.Ops[0].X, 5);
}

// Clusters stay in the order of the text while their left edges fall: 16, 8, 0. The four
// operations are one fill and then three characters.
TEST(ShapedRunDefaults, ARightToLeftRunPlacesEachCharacterFromTheRightOverOneFill) {
    TCharacterCanvas Canvas;
    Canvas.SetBrushColor(0x123456);
    TShapedRun Run;
    const std::string Text = Alef + Bet + Gimel;
    Canvas.ShapeText(Text, true, Run);
    const std::vector<TShapedCluster> Clusters = {{0, 1, 16, 8}, {1, 1, 8, 8}, {2, 1, 0, 8}};
    EXPECT_EQ(Run.Clusters, Clusters);
    Canvas.DrawShapedRun(TRect{0, 0, 100, 13}, 5, 0, Text, Run);
    ASSERT_EQ(Canvas.Ops.size(), 4u);
    EXPECT_EQ(Canvas.Ops[0].Kind, TCanvasOpKind::FillRect);
    EXPECT_EQ(Canvas.Ops[0].BrushColor, 0x123456u);
    const std::string Expected[] = {Alef, Bet, Gimel};
    for (int I = 0; I < 3; ++I) {
        EXPECT_EQ(Canvas.Ops[1 + I].Text, Expected[I]);
        // The run starts at 5, so the three characters stand at 21, 13 and 5.
        EXPECT_EQ(Canvas.Ops[1 + I].X, 5 + 16 - 8 * I);
        EXPECT_EQ(Canvas.Ops[1 + I].BrushColor, clNone) << "a glyph's fill would wipe its neighbours";
    }
    EXPECT_EQ(Canvas.BrushColor(), 0x123456u) << "the brush is put back";
}

// The cases below tell clusters from characters by this difference; if both measured the same,
// they would prove nothing.
TEST(TestCanvasShaping, PremiseAClusterIsOneAdvanceWhateverItsCharacters) {
    TTestCanvas Canvas;
    TShapedRun Run;
    Canvas.ShapeText("e" + Acute, false, Run);
    ASSERT_EQ(Run.Width, 8);
    ASSERT_EQ(Canvas.TextWidth("e" + Acute), 16) << "character by character, two advances";
}

// Clusters are listed in text order, with Left giving the place on screen, while Visual is the
// text as it reads from left to right. In the right-to-left row the mark stays with its Bet: {1,
// 2, 8, 8} covers characters 1 and 2, and Visual keeps Bet before Acute although the clusters are
// reversed.
TEST(TestCanvasShaping, ClustersAreGraphemeClustersInLogicalOrder) {
    struct TRow {
        const char* Name;
        std::string Text;
        bool RightToLeft;
        std::vector<TShapedCluster> Clusters;
        std::string Visual;
    };
    const TRow Rows[] = {
        {"empty", "", false, {}, ""},
        {"plain", "ab", false, {{0, 1, 0, 8}, {1, 1, 8, 8}}, "ab"},
        {"a base and its mark", "e" + Acute + "x", false, {{0, 2, 0, 8}, {2, 1, 8, 8}}, "e" + Acute + "x"},
        {"an emoji sequence", WomanTechnologist + "!", false, {{0, 3, 0, 8}, {3, 1, 8, 8}}, WomanTechnologist + "!"},
        {"right to left", Alef + Bet + Acute + Gimel, true, {{0, 1, 16, 8}, {1, 2, 8, 8}, {3, 1, 0, 8}},
         Gimel + Bet + Acute + Alef},
    };
    TTestCanvas Canvas;
    // One run serves all rows, so ShapeText has to replace the clusters and glyphs of the row
    // before, not add to them.
    TShapedRun Run;
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        Canvas.Ops.clear();
        Canvas.ShapeText(Row.Text, Row.RightToLeft, Run);
        EXPECT_EQ(Run.RightToLeft, Row.RightToLeft);
        EXPECT_EQ(Run.Clusters, Row.Clusters);
        EXPECT_EQ(Run.Width, 8 * static_cast<int>(Row.Clusters.size()));
        ASSERT_EQ(Run.Glyphs.size(), Row.Clusters.size());
        // Glyphs go from left to right even in a right-to-left run, the opposite order to its
        // clusters. Code that pairs the two by index can do so just for left-to-right runs.
        for (std::size_t I = 1; I < Run.Glyphs.size(); ++I) EXPECT_LT(Run.Glyphs[I - 1].X, Run.Glyphs[I].X);
        Canvas.DrawShapedRun(TRect{0, 0, 200, 13}, 3, 0, Row.Text, Run);
        // The whole run is a single operation here, unlike the inherited drawing, which splits a
        // right-to-left run into characters.
        ASSERT_EQ(Canvas.Ops.size(), 1u);
        EXPECT_EQ(Canvas.Ops[0].Kind, TCanvasOpKind::ShapedRun);
        EXPECT_EQ(Canvas.Ops[0].Visual, Row.Visual);
    }
}

} // namespace
} // namespace Zarn
