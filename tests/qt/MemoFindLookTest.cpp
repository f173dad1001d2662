// The find's look and the marker rule through real Qt events: every match of a search in
// the lines shown highlighted, the one shown in its own colours, and the count beside it;
// the marker's rule over its line's top edge, painted again where it moves.
#include "MemoTestKit.h"
#include "PartHighlights.h"

#include <QSignalSpy>
#include <QTest>

#include <string>
#include <utility>
#include <vector>

namespace Zarn::Testing {
namespace {

class MemoFindLook : public MemoFixture {
protected:
    void SetUp() override {
        MemoFixture::SetUp();
        Memo->Lines().Add("an ox and an ant");
        Memo->Lines().Add("no match here");
        // The literal is split after the first \x02 because a hex escape takes in as many hex
        // digits as follow, so an A right behind it would become part of the code. The control
        // codes around AN make it a text of its own, apart from the ANd after it.
        Memo->Lines().Add("\x02" "AN" "\x02" "other, ANd");
    }
    // The text painted in the given colours by a whole pass, in painting order.
    std::vector<std::string> PaintedIn(TColor Fore, TColor Back) {
        // Emptying the record first keeps earlier passes out of the result. The colour pair then
        // picks the kind of highlight, and a match inside a word comes back as its own piece:
        // "and" yields "an".
        Canvas->Ops.clear();
        Memo->Paint();
        (void)Memo->Image();
        std::vector<std::string> Out;
        for (const TCanvasOp& Op : Canvas->TextOps())
            if (Op.FontColor == Fore && Op.BrushColor == Back) Out.push_back(Op.Text);
        return Out;
    }
    // The rules the last pass painted in the highlight colour: their tops.
    std::vector<int> Rules() {
        // The colour test sets the marker's rule apart from other filled rectangles, so an empty
        // result means that no rule was painted.
        Canvas->Ops.clear();
        Memo->Paint();
        (void)Memo->Image();
        std::vector<int> Tops;
        for (const TCanvasOp& Op : Canvas->Ops)
            if (Op.Kind == TCanvasOpKind::FillRect && Op.BrushColor == clHighlight) Tops.push_back(Op.Rect.Top);
        return Tops;
    }
};

TEST_F(MemoFindLook, AllMatchesAreHighlightedAndCountedTheShownOneInItsOwnColours) {
    EXPECT_FALSE(Memo->HighlightAllMatches());
    QSignalSpy Counted(Memo.get(), &TZarnMemo::matchCountChanged);
    // The first line has "an" at characters 1, 7, 11 and 14. A search from character 2 passes the
    // first and stops at 7, which is match 2. With AN and the start of ANd in the third line, the
    // count is 4 + 2 = 6.
    ASSERT_TRUE(Memo->Find("an", TPartPos{0, 0, 2}));
    EXPECT_EQ(Memo->matchCount(), 6);
    EXPECT_EQ(Memo->matchIndex(), 2);
    ASSERT_FALSE(Counted.isEmpty());
    EXPECT_EQ(Counted.last().at(0).toInt(), 2);
    EXPECT_EQ(Counted.last().at(1).toInt(), 6);
    EXPECT_EQ(PaintedIn(FindFore, FindBack), std::vector<std::string>{"an"});
    EXPECT_TRUE(PaintedIn(OtherMatchFore, OtherMatchBack).empty()) << "by default, the shown match alone";

    QSignalSpy Changed(Memo.get(), &TZarnMemo::highlightAllMatchesChanged);
    // Setting it by name goes through Qt's property system, as a form or a style sheet would, and
    // must still send the change signal once.
    EXPECT_TRUE(Memo->setProperty("HighlightAllMatches", true));
    ASSERT_EQ(Changed.count(), 1);
    EXPECT_EQ(PaintedIn(FindFore, FindBack), std::vector<std::string>{"an"});
    // Six matches less the shown one leave three from the first line and two from the third. The
    // shown one must not appear here as well.
    EXPECT_EQ(PaintedIn(OtherMatchFore, OtherMatchBack), (std::vector<std::string>{"an", "an", "an", "AN", "AN"}));

    // The search stays in force for lines added later: "an end" brings one more match without
    // another call to Find.
    Memo->Lines().Add("an end");
    EXPECT_EQ(Memo->matchCount(), 7) << "a new line counted";
    EXPECT_EQ(PaintedIn(OtherMatchFore, OtherMatchBack),
              (std::vector<std::string>{"an", "an", "an", "AN", "AN", "an"}));
    Memo->ClearFind();
    EXPECT_EQ(Memo->matchCount(), 0);
    // HighlightAllMatches is still on here, so it is the end of the search that takes the
    // highlights away.
    EXPECT_TRUE(PaintedIn(OtherMatchFore, OtherMatchBack).empty());
    EXPECT_TRUE(PaintedIn(FindFore, FindBack).empty());
}

TEST_F(MemoFindLook, TheMarkerRuleLiesOverItsLinesTopEdgeAndMovesWithIt) {
    EXPECT_TRUE(Rules().empty());
    Memo->SetMarkerLine(1);
    EXPECT_EQ(Rules(), std::vector<int>{Memo->Lines().Items(1).Bounds().Top});
    const int Row = Memo->LineHeight();
    EXPECT_EQ(Memo->Lines().Items(2).Bounds().Top, C().Top + 2 * Row) << "no row of its own";
    Memo->SetMarkerLine(2);
    EXPECT_EQ(Rules(), std::vector<int>{Memo->Lines().Items(2).Bounds().Top});
    // A line of -1 stands for no marker.
    Memo->SetMarkerLine(-1);
    EXPECT_TRUE(Rules().empty());
}

class MemoLinkStyle : public MemoFixture {
protected:
    void SetUp() override {
        MemoFixture::SetUp();
        Memo->Lines().Add("go \x19" "x.org\x1a now");
    }
    // How a whole pass painted the text T: underlined or not, and in which colour.
    std::pair<bool, TColor> Look(const std::string& T) {
        // The first painted piece whose whole text equals T decides, so T has to name a complete
        // piece, such as "go " with its space. If none matches, the test is marked failed and the
        // returned pair is just a filler.
        Canvas->Ops.clear();
        Memo->Paint();
        for (const TCanvasOp& Op : Canvas->TextOps())
            if (Op.Text == T) return {Op.Style.Contains(fsUnderline), Op.FontColor};
        ADD_FAILURE() << T << " was not painted";
        return {};
    }
};

TEST_F(MemoLinkStyle, LinksLookAsTheStyleSaysAndTheRestOfTheLineAsItWas) {
    const TColor Text = Memo->FontColor();
    EXPECT_EQ(Memo->QtLinkStyle(), TZarnMemo::LinkPlain);
    EXPECT_EQ(Look("x.org"), std::make_pair(false, Text)) << "by default";
    QSignalSpy Changed(Memo.get(), &TZarnMemo::linkStyleChanged);
    // Qt turns the enumerator's name into its value, so this also checks that the enum is known to
    // the property system.
    EXPECT_TRUE(Memo->setProperty("LinkStyle", QStringLiteral("LinkUnderlined")));
    ASSERT_EQ(Changed.count(), 1);
    EXPECT_EQ(Look("x.org"), std::make_pair(true, clLink));
    EXPECT_EQ(Look(" now"), std::make_pair(false, Text));
    EXPECT_EQ(Look("go "), std::make_pair(false, Text));
}

TEST_F(MemoLinkStyle, UnderlineOnHoverUnderlinesTheLinkUnderThePointerOnly) {
    Memo->SetLinkStyle(TLinkStyle::UnderlineOnHover);
    EXPECT_EQ(Look("x.org").first, false);
    // The link takes characters 4 to 8 of "go x.org now", so 5 is on it and 12 is beyond it. With
    // no button held, the move is a hover and not a drag.
    Move(*Memo, At(0, 5), Qt::NoButton);
    // Hovering adds the underline alone; the colour stays that of the plain text, unlike
    // LinkUnderlined, which paints in clLink.
    EXPECT_EQ(Look("x.org"), std::make_pair(true, Memo->FontColor()));
    Move(*Memo, At(0, 12), Qt::NoButton);
    EXPECT_EQ(Look("x.org").first, false);
}

} // namespace
} // namespace Zarn::Testing
