// Text laid out in the order it reads: right-to-left runs mirrored in their place, a
// line's direction from its first strong character, clusters never cut, and hit tests,
// cells and highlights that follow what is shown. The test canvas makes every cluster
// one advance (8 pixels) wide and records the clusters each shaped run shows.
#include "LayoutFixture.h"
#include "LineLayout.h"
#include "PaintedText.h"
#include "RowOrder.h"
#include "Utf8.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Zarn {
namespace {

const std::string Shalom = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D";        // shin lamed vav final-mem
const std::string ShalomShown = "\xD7\x9D\xD7\x95\xD7\x9C\xD7\xA9";   // the same, left to right as shown
const std::string Marhaba = "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7"; // Arabic "hello"
const std::string Technologist = "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x92\xBB"; // woman ZWJ laptop
const std::string Flag = "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA";                    // two regional indicators

using OrderedText = TLayoutFixture;

TEST_F(OrderedText, ALineReadsInTheDirectionOfItsFirstStrongCharacter) {
    struct TRow {
        const char* Name;
        std::vector<std::string> Parts;
        bool RightToLeft;
    };
    const TRow Rows[] = {
        {"Latin first", {"abc " + Shalom}, false},
        {"Hebrew first", {Shalom + " abc"}, true},
        {"digits and punctuation are not strong", {"12:30 - " + Shalom}, true},
        {"across parts", {"<12> ", "", Marhaba}, true},
        {"a nick before a Hebrew message", {"<dan> ", Shalom}, false},
        {"nothing strong", {"123 !?"}, false},
        {"no text", {}, false},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        TZarnLine& L = Lines.AddLine();
        for (const std::string& S : Row.Parts) L.AddPart().SetText(S);
        EXPECT_EQ(L.ReadsRightToLeft(), Row.RightToLeft);
    }
}

TEST_F(OrderedText, RightToLeftTextInALeftToRightLineIsMirroredInItsPlace) {
    AddText("<a> ");
    TZarnPart& Hebrew = AddText(Shalom);
    DrawLine(0, 0, 16, Wide, {});

    EXPECT_EQ(Painted(Canvas), (std::vector<TPaint>{{"<a> ", {0, 0, 32, 13}, {0, 0}}, {Shalom, {32, 0, 64, 13}, {32, 0}}}));
    EXPECT_EQ(ShownLeftToRight(Canvas), "<a> " + ShalomShown);
    // The last letter stands at the left edge, the first at the right.
    EXPECT_EQ(Hebrew.HitTest(33, 5), 4);
    EXPECT_EQ(Hebrew.HitTest(63, 5), 1);
    EXPECT_EQ(Hebrew.CharRect(1), (TRect{56, 0, 64, 16}));
    EXPECT_EQ(Hebrew.CharRect(4), (TRect{32, 0, 40, 16}));
}

TEST_F(OrderedText, ALineThatStartsRightToLeftOrdersItsRunsFromTheRight) {
    TZarnPart& P = AddText(Shalom + " abc 123");
    DrawLine(0, 0, 16, Wide, {});

    // Rows still begin at the left edge; the runs stand in the order the line reads.
    EXPECT_EQ(ShownLeftToRight(Canvas), "abc 123 " + ShalomShown);
    EXPECT_EQ(P.HitTest(1, 5), 6);   // "a"
    EXPECT_EQ(P.HitTest(55, 5), 12); // "3"
    EXPECT_EQ(P.HitTest(60, 5), 5);  // the space after the Hebrew word
    EXPECT_EQ(P.HitTest(95, 5), 1);  // the Hebrew word's first letter
    EXPECT_EQ(P.HitTest(97, 5), 0);  // past the run
}

TEST_F(OrderedText, EachRowOfAWrappedRunIsReadFromItsOwnCharacters) {
    // Row 1: two Hebrew words; row 2: "abc" and a Hebrew word, ordered from the right.
    TZarnPart& P = AddText(Shalom + " " + Shalom + " abc " + Shalom);
    DrawLine(0, 0, 16, TRect{0, 0, 80, 400}, {dfWordWrap});

    EXPECT_EQ(P.HitTest(1, 21), 18);  // the last Hebrew letter at the row's left
    EXPECT_EQ(P.HitTest(41, 21), 11); // "a", after the Hebrew word and the space
    EXPECT_EQ(P.HitTest(57, 21), 13); // "c"
    EXPECT_EQ(P.CharRect(11), (TRect{40, 16, 48, 32}));
    EXPECT_EQ(P.CharRect(15), (TRect{24, 16, 32, 32}));
}

// The characters of Text in the opposite order, as a right-to-left run shows them.
std::string Mirrored(const std::string& Text) {
    std::string Out;
    for (std::size_t I = 0; I < Text.size(); I += CharLen(Text, I)) Out.insert(0, Text.substr(I, CharLen(Text, I)));
    return Out;
}

TEST_F(OrderedText, ARightToLeftSentenceCutByCodesReadsFromTheRightAcrossItsParts) {
    TZarnPart& First = AddText(Shalom + " ");
    AddColors(0x0000FF, clNone);
    TZarnPart& Latin = AddText("abc");
    AddColors(clBlack, clNone);
    TZarnPart& Last = AddText(" " + Marhaba);
    DrawLine(0, 0, 16, Wide, {});

    // Read from the right: the Hebrew word, the Latin word in its own order, the Arabic.
    EXPECT_EQ(ShownLeftToRight(Canvas), Mirrored(Marhaba) + " abc " + ShalomShown);
    // Each part's area is where it shows, so the part under a point is the one seen there.
    EXPECT_EQ(Last.Bounds().Left, 0);
    EXPECT_EQ(Latin.Bounds().Left, 48);
    EXPECT_EQ(First.Bounds().Left, 72);
    EXPECT_EQ(Line.PartAt(1, 5), &Last);
    EXPECT_EQ(Last.HitTest(1, 5), 6) << "the Arabic word's last letter at the left edge";
    EXPECT_EQ(Line.PartAt(50, 5), &Latin);
    EXPECT_EQ(Latin.HitTest(50, 5), 1);
    EXPECT_EQ(Line.PartAt(110, 5), &First);
    EXPECT_EQ(First.HitTest(110, 5), 1) << "the Hebrew word's first letter at the right edge";
    EXPECT_EQ(First.CharRect(1), (TRect{104, 0, 112, 16}));
}

// A part ending in a lead byte and the next beginning with what would continue it are
// two lone bytes, each its own character, as each part shows them; together they would
// spell a Hebrew letter that is in neither part.
TEST_F(OrderedText, BytesOfTwoPartsNeverJoinIntoOneCharacterForTheOrder) {
    AddText(Shalom + " x\xD7");
    AddColors(0x0000FF, clNone);
    AddText("\xA9y");
    DrawLine(0, 0, 16, Wide, {});
    EXPECT_EQ(ShownLeftToRight(Canvas), "x\xD7\xA9y " + ShalomShown) << "the Latin run reads on through both lone bytes";
}

TEST_F(OrderedText, WithTabStopsARowHoldingATabKeepsItsPartsInReadingOrder) {
    AddText(Shalom + "\t");
    AddColors(0x0000FF, clNone);
    AddText(Marhaba);
    TLayoutContext Ctx{Canvas, 16, Wide, {}, {}, {}, 0, 0, {}, TIndent{0, 24, 8}, nullptr};
    TPoint Pen{0, 0};
    Line.Draw(Ctx, Pen);
    // The TAB's width depends on where it stands: moved, it would no longer reach its stop.
    EXPECT_EQ(Line.Parts(0).Bounds().Left, 0);
    EXPECT_GT(Line.Parts(2).Bounds().Left, 0);
    Line.Parts(0).SetText(Shalom + " ");
    Pen = TPoint{0, 0};
    Line.Draw(Ctx, Pen);
    EXPECT_EQ(Line.Parts(2).Bounds().Left, 0) << "without a TAB the row reads from the right";
}

TEST_F(OrderedText, ALatinPhraseCutByACodeInARightToLeftLineKeepsItsWordsInOrder) {
    // "abc " shares a part with the Hebrew word, "def" has one of its own: the phrase
    // reads on from one to the other, so the first part shows in two places.
    TZarnPart& First = AddText(Shalom + " abc ");
    AddColors(0x0000FF, clNone);
    TZarnPart& Latin = AddText("def");
    AddColors(clBlack, clNone);
    TZarnPart& Last = AddText(" " + Marhaba);
    DrawLine(0, 0, 16, Wide, {});

    EXPECT_EQ(ShownLeftToRight(Canvas), Mirrored(Marhaba) + " abc def " + ShalomShown);
    struct TRow {
        int X;
        TZarnPart* Part;
        int Char;
    };
    const TRow Rows[] = {
        {1, &Last, 6},     // the Arabic word's last letter at the left edge
        {50, &First, 6},   // "a"
        {74, &First, 9},   // the space after "abc"
        {82, &Latin, 1},   // "d"
        {106, &First, 5},  // the space after the Hebrew word, at its left
        {141, &First, 1},  // the Hebrew word's first letter at the right edge
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.X);
        ASSERT_EQ(Line.PartAt(Row.X, 5), Row.Part);
        EXPECT_EQ(Row.Part->HitTest(Row.X, 5), Row.Char);
    }
    EXPECT_EQ(Line.PartAt(146, 5), nullptr) << "past the row";
    EXPECT_EQ(First.CharRect(6), (TRect{48, 0, 56, 16}));
    EXPECT_EQ(First.CharRect(1), (TRect{136, 0, 144, 16}));
    EXPECT_EQ(First.Bounds().Left, 48);
    EXPECT_EQ(First.Bounds().Right, 144);

    // A highlight over the whole first part covers its two places and nothing between.
    Canvas.Ops.clear();
    Owner.Sel.FSelecting = true;
    Owner.Sel.SetSelStart(0, 0, 1);
    Owner.Sel.SetSelEnd(0, 0, 10);
    DrawLine(0, 0, 16, Wide, {});
    std::vector<TRect> Highlit;
    for (const TPaint& P : Painted(Canvas))
        if (P.BrushColor == clBlack) Highlit.push_back(P.Rect);
    EXPECT_EQ(Highlit, (std::vector<TRect>{{104, 0, 144, 13}, {48, 0, 80, 13}})) << "painted in reading order";
}

TEST_F(OrderedText, APartThatWrapsIsOrderedWithEachRowItTouches) {
    // Row one: the short part and the long part's first word; row two: the long part's
    // second word and, once added, an Arabic word. Every row reads from the right.
    TZarnPart& Short = AddText(Shalom + " ");
    AddColors(0x0000FF, clNone);
    TZarnPart& Long = AddText(Shalom + " " + Shalom);
    DrawLine(0, 0, 16, TRect{0, 0, 80, 400}, {dfWordWrap});
    ASSERT_GT(Long.Bounds().Bottom - Long.Bounds().Top, 16) << "two rows";
    EXPECT_EQ(Line.PartAt(45, 5), &Short);
    EXPECT_EQ(Short.HitTest(77, 5), 1);
    EXPECT_EQ(Line.PartAt(1, 5), &Long);
    EXPECT_EQ(Long.HitTest(1, 5), 5) << "the space after the first word, at the row's left";
    EXPECT_EQ(Long.HitTest(39, 5), 1);
    EXPECT_EQ(Long.HitTest(1, 21), 9);

    TZarnPart& Tail = AddText(Marhaba);
    DrawLine(0, 0, 16, TRect{0, 0, 80, 400}, {dfWordWrap});
    EXPECT_EQ(Line.PartAt(1, 21), &Tail);
    EXPECT_EQ(Tail.HitTest(1, 21), 5);
    EXPECT_EQ(Line.PartAt(41, 21), &Long);
    EXPECT_EQ(Long.HitTest(41, 21), 9);
    EXPECT_EQ(Long.CharRect(6), (TRect{64, 16, 72, 32}));
    EXPECT_EQ(Line.PartAt(75, 21), nullptr) << "past the second row";

    // A word that does not fit the rest of row one goes on to row two whole: each row is
    // ordered alone.
    Line.Parts(3).Delete();
    Long.SetText(Marhaba);
    DrawLine(0, 0, 16, TRect{0, 0, 60, 400}, {dfWordWrap, dfWordBreak});
    EXPECT_EQ(Short.Bounds(), (TRect{0, 0, 40, 13}));
    EXPECT_EQ(Long.Bounds(), (TRect{0, 16, 40, 29}));
}

TEST_F(OrderedText, SpacesThatHangPastTheEdgeOfARightToLeftRowCutNoLetter) {
    // Broken at its space, row one is a space wider than the clip; read from the right,
    // it shows that space at its left end, so the row begins left of the edge by as much
    // and the first letter stands inside at the right.
    const TRect Clip{0, 0, 72, 400};
    for (const bool TwoParts : {false, true}) {
        SCOPED_TRACE(TwoParts ? "two parts" : "one part");
        TZarnLine& L = Lines.AddLine();
        TZarnPart* First = nullptr;
        if (TwoParts) {
            First = &L.AddPart();
            First->SetText(Shalom + " ");
            L.AddPart().SetFontColor(0x0000FF);
        }
        TZarnPart& Hanging = L.AddPart();
        Hanging.SetText(TwoParts ? Shalom + " " + Shalom : Shalom + " " + Shalom + " " + Shalom);
        int X = 0;
        int Y = 0;
        Canvas.Ops.clear();
        L.Draw(Canvas, X, Y, 16, Clip, {dfWordWrap, dfWordBreak});
        TZarnPart& Right = TwoParts ? *First : Hanging;
        EXPECT_EQ(Right.CharRect(1), (TRect{64, 0, 72, 16})) << "the row's first letter at the right edge";
        EXPECT_EQ(Right.HitTest(70, 5), 1);
        EXPECT_EQ(Hanging.HitTest(1, 5), TwoParts ? 4 : 9) << "the last letter before the space at the left edge";
        EXPECT_TRUE(PaintedInside(Canvas, Clip));
    }
}

TEST_F(OrderedText, ALineWithAnImageKeepsItsPartsInReadingOrder) {
    // An image takes room on its row that no piece accounts for.
    TZarnPart& Short = AddText(Shalom + " ");
    const TTestBitmap Bitmap(10, 10);
    AddText("").SetImage(&Bitmap);
    TZarnPart& Long = AddText(Shalom);
    DrawLine(0, 0, 16, Wide, {});
    EXPECT_EQ(Short.Bounds().Left, 0);
    EXPECT_EQ(Long.Bounds().Left, 50);
}

TEST_F(OrderedText, AHighlightOnRightToLeftTextCoversTheCellsOfItsCharacters) {
    AddText(Shalom);
    Owner.Sel.FSelecting = true;
    Owner.Sel.SetSelStart(0, 0, 1);
    Owner.Sel.SetSelEnd(0, 0, 2);
    DrawLine(0, 0, 16, Wide, {});

    // The first two letters stand at the right; the run is painted once a segment, cut
    // to the segment's cells, so that joined letters keep their forms at its edge.
    EXPECT_EQ(Painted(Canvas), (std::vector<TPaint>{{Shalom.substr(0, 4), {16, 0, 32, 13}, {0, 0}, clWhite, clBlack},
                                                    {Shalom.substr(4), {0, 0, 16, 13}, {0, 0}}}));
}

TEST_F(OrderedText, APieceWithATabAtAStopStaysInLogicalOrder) {
    AddText("a\t" + Shalom);
    for (const int TabStop : {0, 32}) {
        SCOPED_TRACE(TabStop);
        Canvas.Ops.clear();
        TPoint Pen{0, 0};
        Line.Draw(TLayoutContext{Canvas, 16, Wide, {}, {}, {}, 0, 0, {}, TIndent{0, TabStop}, nullptr}, Pen);
        bool Shaped = false;
        for (const TCanvasOp& Op : Canvas.Ops) Shaped = Shaped || Op.Kind == TCanvasOpKind::ShapedRun;
        // With a stop the TAB is a gap the character path paints; without, an ordinary character.
        EXPECT_EQ(Shaped, TabStop == 0);
    }
}

TEST_F(OrderedText, WrapsAndHitsNeverFallInsideACluster) {
    // Clusters: a, b, the technologist (three characters), the flag (two), c.
    TZarnPart& P = AddText("ab" + Technologist + Flag + "c");
    ASSERT_EQ(P.TextLength(), 8);
    struct TRow {
        const char* Name;
        int Right;
        std::vector<std::string> Rows;
    };
    const TRow Rows[] = {
        {"two cells a row", 16, {"ab", Technologist + Flag, "c"}},
        {"a row narrower than a cell", 4, {"a", "b", Technologist, Flag, "c"}},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        Canvas.Ops.clear();
        DrawLine(0, 0, 16, TRect{0, 0, Row.Right, 400}, {dfWordWrap});
        std::vector<std::string> Shown;
        for (const TCanvasOp& Op : Canvas.Ops)
            if (Op.Kind == TCanvasOpKind::TextRect || Op.Kind == TCanvasOpKind::ShapedRun) Shown.push_back(Op.Text);
        EXPECT_EQ(Shown, Row.Rows);
    }
    DrawLine(0, 0, 16, TRect{0, 0, 16, 400}, {dfWordWrap});
    EXPECT_EQ(P.HitTest(3, 21), 3);  // the technologist, whichever of its pixels
    EXPECT_EQ(P.HitTest(12, 21), 6); // the flag
    EXPECT_EQ(P.CharRect(4), (TRect{8, 16, 8, 32})); // a joiner has no cell of its own
}

TEST_F(OrderedText, WordBreakFollowsUnicodeLineBreakingInTextThatIsNotSimple) {
    struct TRow {
        const char* Name;
        std::string Text;
        int Right;
        std::vector<std::string> Rows;
    };
    const TRow Rows[] = {
        {"Chinese wraps between characters", "abc \u4F60\u597D\u4E16\u754C\u3002", 52,
         {"abc \u4F60\u597D", "\u4E16\u754C\u3002"}},
        {"no row starts with closing punctuation", "\u4F60\u597D\u4E16\u754C\u3002", 36,
         {"\u4F60\u597D\u4E16", "\u754C\u3002"}},
        {"Thai wraps between words", "\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35\u0E04\u0E23\u0E31\u0E1A", 44,
         {"\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35", "\u0E04\u0E23\u0E31\u0E1A"}},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        TZarnLine& L = Lines.AddLine();
        L.AddPart().SetText(Row.Text);
        Canvas.Ops.clear();
        int X = 0;
        int Y = 0;
        L.Draw(Canvas, X, Y, 16, TRect{0, 0, Row.Right, 400}, {dfWordWrap, dfWordBreak});
        std::vector<std::string> Shown;
        for (const TCanvasOp& Op : Canvas.Ops)
            if (Op.Kind == TCanvasOpKind::ShapedRun) Shown.push_back(Op.Text);
        EXPECT_EQ(Shown, Row.Rows);
    }
}

TEST(RowOrder, FindsCharactersByTheirPlaceInEveryRun) {
    // "ab" then two Hebrew letters then "c", in a left-to-right line: the runs "ab",
    // the letters mirrored, "c".
    const std::string Text = "ab" + Shalom.substr(0, 4) + "c";
    const std::vector<int> Prefix = {0, 8, 16, 24, 32, 40};
    std::vector<TOrderedRun> Runs;
    OrderPiece(Text, 0, false, Prefix, Runs);
    ASSERT_EQ(Runs.size(), 3u);
    EXPECT_TRUE(Runs[1].RightToLeft);
    struct TRow {
        std::int64_t X;
        std::optional<int> Char;
    };
    const TRow Rows[] = {{-5, 0}, {0, 0}, {9, 1}, {16, 3}, {23, 3}, {24, 2}, {31, 2}, {32, 4}, {39, 4}, {40, std::nullopt}};
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.X);
        EXPECT_EQ(CharInOrder(Runs, Prefix, Row.X), Row.Char);
    }
    EXPECT_EQ(SpanInRun(Runs[1], Prefix, 2, 3).Left, 24);
    EXPECT_EQ(SpanInRun(Runs[1], Prefix, 2, 3).Right, 32);

    // A point left of a right-to-left piece takes its leftmost character.
    OrderPiece(Shalom, 0, true, std::vector<int>{0, 8, 16, 24, 32}, Runs);
    EXPECT_EQ(CharInOrder(Runs, std::vector<int>{0, 8, 16, 24, 32}, -3), 3);
}

} // namespace
} // namespace Zarn
