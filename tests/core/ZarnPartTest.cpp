/*
 * Checks how a part keeps its text, link, image, colours, style and locks, and when it reports a
 * change. The first tests drive one part inside a line and count what reaches the list's handler.
 * The last test replays tables of steps on two parts at once, one made without a line and one in a
 * line, and after a step compares their state, their reports and what they drew. A step that
 * deletes ends its table, because neither part may be touched after it.
 */
#include "StandInOwner.h"
#include "TestCanvas.h"
#include "ZarnLines.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Zarn {
namespace {

// A part in a line of a list, counting the reports that reach the list.
class PartFixture : public ::testing::Test {
protected:
    // The handler is in place before the line and the part are added, so whatever adding them
    // reports is counted too. The reset at the end wipes that, and a test starts from 0.
    void SetUp() override {
        Lines.SetOnChange([this](TObject*) { ++Reports; });
        Line = &Lines.AddLine();
        Part = &Line->AddPart();
        Reports = 0;
    }
    // Declared before the list, which takes its address, so it is built first and destroyed last.
    TStandInOwner Owner;
    TZarnLines Lines{&Owner};
    TZarnLine* Line = nullptr;
    TZarnPart* Part = nullptr;
    int Reports = 0;
};

// These defaults are what the other tests start from. Visible, for instance, is already true, so
// only a call with false can show an effect.
TEST_F(PartFixture, NewPartIsAnEmptyVisiblePlaceholder) {
    EXPECT_EQ(Part->Kind(), pkNone);
    EXPECT_TRUE(Part->Visible());
    EXPECT_EQ(Part->FontColor(), clNone);
    EXPECT_EQ(Part->BackColor(), clNone);
    EXPECT_EQ(Part->Text(), "");
    EXPECT_EQ(Part->Link(), "");
    EXPECT_TRUE(Part->Style().Empty());
    EXPECT_EQ(Part->Image(), nullptr);
    EXPECT_FALSE(Part->IsUpdating());
}

// The three reports are the first text, the link and the second text. Repeating "abc" adds none,
// and the link lost with "abd" shares the report of the new text instead of sending one more.
TEST_F(PartFixture, SettersNotifyOnlyOnEffectiveChange) {
    Part->SetText("abc");
    Part->SetText("abc");
    EXPECT_EQ(Reports, 1);
    Part->SetLink("x");
    Part->SetText("abc");
    EXPECT_EQ(Part->Link(), "x") << "same text keeps the link";
    Part->SetText("abd");
    EXPECT_EQ(Part->Link(), "") << "new text drops the link";
    EXPECT_EQ(Reports, 3);
}

TEST_F(PartFixture, ColourSettersKeepTheOtherColour) {
    Part->SetFontColor(1);
    Part->SetBackColor(2);
    // Each setter changes its colour from clNone, so each sends one report, and the second must
    // not put the first back to clNone.
    EXPECT_EQ(Reports, 2);
    EXPECT_EQ(Part->Kind(), pkColor);
    EXPECT_EQ(Part->FontColor(), 1u);
    EXPECT_EQ(Part->BackColor(), 2u);
    TTestBitmap Bitmap(4, 4);
    Part->SetImage(&Bitmap);
    Part->SetFontColor(3);
    EXPECT_EQ(Part->BackColor(), 2u) << "the earlier background survives the image";
}

TEST_F(PartFixture, FontColourOnATextPartClearsTextAndLink) {
    Part->SetText("abc");
    Part->SetLink("l");
    // A colour takes the place of the text instead of being added to it. The background reads
    // clNone because no colour was set on this part before.
    Part->SetFontColor(5);
    EXPECT_EQ(Part->Kind(), pkColor);
    EXPECT_EQ(Part->Text(), "");
    EXPECT_EQ(Part->Link(), "");
    EXPECT_EQ(Part->BackColor(), clNone);
}

TEST_F(PartFixture, ImageKeepsTextAndLinkButCountsNoCharacters) {
    Part->SetText("money");
    Part->SetLink("Ch-ching!");
    TTestBitmap Bitmap(19, 18);
    Part->SetImage(&Bitmap);
    EXPECT_EQ(Part->Kind(), pkImage);
    EXPECT_EQ(Part->Text(), "money");
    EXPECT_EQ(Part->Link(), "Ch-ching!");
    // The text stays readable but its five letters do not count. Code that divides by TextLength
    // or steps through characters has to handle 0 here.
    EXPECT_EQ(Part->TextLength(), 0);
    // An empty argument matches whatever link there is. The part stays an image, unlike a style
    // part, which turns into a placeholder when its link goes.
    Part->RemoveLink("");
    EXPECT_EQ(Part->Kind(), pkImage);
    EXPECT_FALSE(Part->HasLink());
}

TEST_F(PartFixture, VisibleOnlyAppliesToTextAndImages) {
    Part->SetStyle({fsBold});
    // SetStyle has already reported once, so the count restarts here and the 0 below speaks for
    // SetVisible alone.
    Reports = 0;
    Part->SetVisible(false);
    EXPECT_TRUE(Part->Visible());
    EXPECT_EQ(Reports, 0);
    // The same call that was ignored on the style part takes effect once the part holds text.
    Part->SetText("a");
    Part->SetVisible(false);
    EXPECT_FALSE(Part->Visible());
}

TEST_F(PartFixture, RemoveLinkComparesWithoutLetterCase) {
    struct TRow { const char* Name; std::string Arg; bool Removed; } Rows[] = {
        {"same letters other case", "abc", true},
        {"other link", "xyz", false},
        {"empty removes any", "", true},
    };
    // Rows share one part. After the row that keeps its link, SetText and SetLink find the same
    // values and change nothing, so the next row still starts with text "t" and link "ABC".
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        Part->SetText("t");
        Part->SetLink("ABC");
        Part->RemoveLink(Row.Arg);
        EXPECT_EQ(Part->HasLink(), !Row.Removed);
        EXPECT_EQ(Part->Kind(), pkText);
    }
    // The style replaces the text "t" left by the loop. A text part stayed pkText without its
    // link, and this shows the different outcome for a style part.
    Part->SetStyle({fsBold});
    Part->SetLink("s");
    Part->RemoveLink("S");
    EXPECT_EQ(Part->Kind(), pkNone) << "a linked style part becomes an empty placeholder";
}

// Locks nest. The count goes 1, 2, 1 with the text change held back, and the release that brings
// it to 0 sends one report. A further release finds nothing held and must not take the count below
// 0.
TEST_F(PartFixture, LockHoldsReportsUntilTheLastRelease) {
    Part->SetUpdating(true);
    Part->SetText("a");
    Part->SetUpdating(true);
    Part->SetUpdating(false);
    EXPECT_EQ(Reports, 0);
    Part->SetUpdating(false);
    EXPECT_EQ(Reports, 1);
    Part->SetUpdating(false);
    EXPECT_EQ(Reports, 1) << "releasing an unlocked part sends nothing";
}

TEST_F(PartFixture, OnlyLinkedPartsTouchTheCursor) {
    Part->SetText("a");
    Part->MouseEnter();
    Part->MouseLeave();
    // Counting writes, not just reading the cursor, also catches a part that sets the cursor to
    // the value it already had.
    EXPECT_EQ(Owner.CursorWrites, 0);
    Part->SetLink("l");
    Part->MouseEnter();
    EXPECT_EQ(Owner.Cursor, crHandPoint);
    Part->MouseLeave();
    EXPECT_EQ(Owner.Cursor, crDefault);
}

// Target of a part's own handler. The handler is bound to the object's address, so the object has
// to stay in place for as long as the part can report.
struct TPartReports {
    int Reports = 0;
    void Count(TObject*) { ++Reports; }
};

// One step of a sequence: what it does to a part, and the reports it fires at the part's
// own handler and, for a part in a line, at the line's list (the line's own reports).
struct TPartStep {
    const char* Name;
    // Runs once for each of the two parts, each time with that part's own canvas, so a step must
    // not keep state that would make the second run differ.
    std::function<void(TZarnPart&, TTestCanvas&)> Do;
    // Expected from the lone part and from the part in the line alike.
    int PartReports;
    int LineReports = 0;
    // Marks the step after which both pointers are dead. The runner stops there, so steps listed
    // behind it would not run.
    bool Deletes = false;
};

// Packs N lock or unlock calls into one step. Reports is the total expected over all N calls:
// Locks(256, false, 1) releases 256 times and expects one report, from the release that reaches 0.
TPartStep Locks(int N, bool Take, int Reports) {
    // The lambda captures N and Take by value because the step is run long after this call has
    // returned.
    return {Take ? "lock" : "unlock",
            [N, Take](TZarnPart& P, TTestCanvas&) {
                for (int I = 0; I < N; ++I) P.SetUpdating(Take);
            },
            Reports};
}

// What a caller reads of a part: model fields and the record of its last Draw.
void ExpectSameState(const TZarnPart& Lone, const TZarnPart& InLine) {
    EXPECT_EQ(Lone.Kind(), InLine.Kind());
    EXPECT_EQ(Lone.Text(), InLine.Text());
    EXPECT_EQ(Lone.TextLength(), InLine.TextLength());
    EXPECT_EQ(Lone.Link(), InLine.Link());
    // Compares addresses, which works because a step hands the same bitmap to both parts.
    EXPECT_EQ(Lone.Image(), InLine.Image());
    EXPECT_EQ(Lone.FontColor(), InLine.FontColor());
    EXPECT_EQ(Lone.BackColor(), InLine.BackColor());
    EXPECT_EQ(Lone.Style(), InLine.Style());
    EXPECT_EQ(Lone.Visible(), InLine.Visible());
    EXPECT_EQ(Lone.IsUpdating(), InLine.IsUpdating());
    EXPECT_EQ(Lone.Bounds(), InLine.Bounds());
    EXPECT_EQ(Lone.DrawX(), InLine.DrawX());
    EXPECT_EQ(Lone.DrawY(), InLine.DrawY());
    EXPECT_EQ(Lone.DrawLineHeight(), InLine.DrawLineHeight());
    EXPECT_EQ(Lone.DrawClip(), InLine.DrawClip());
    EXPECT_EQ(Lone.DrawFlags(), InLine.DrawFlags());
    EXPECT_EQ(Lone.Width(), InLine.Width());
    EXPECT_EQ(Lone.Height(), InLine.Height());
    EXPECT_EQ(Lone.HitChar(), InLine.HitChar());
    // The two parts draw on different canvases, so the pointers can't be equal. What has to match
    // is whether a canvas was recorded at all.
    EXPECT_EQ(Lone.DrawCanvas() != nullptr, InLine.DrawCanvas() != nullptr);
}

// A part made without a line keeps its own link, image, handler, deep locks and record,
// and reports as a part in a line does, less the line's own reports; Delete destroys it.
TEST(PartOfNoLine, BehavesAsAPartInALineLessTheLinesReports) {
    // Steps capture these by reference and parts are given their addresses, so they are declared
    // ahead of the rows and the loop and outlive both.
    TTestBitmap Bitmap(19, 18), Other(5, 5);
    // The deleted part reports nothing at its own handler, while the list gets one report from the
    // line that lost a part.
    const TPartStep Delete{"delete", [](TZarnPart& P, TTestCanvas&) { P.Delete(); }, 0, 1, true};
    // X and Y are new variables in each call, so both parts start drawing at 10, 20 whatever Draw
    // does with them.
    const auto Draw = [](TZarnPart& P, TTestCanvas& Canvas) {
        int X = 10, Y = 20;
        P.Draw(Canvas, X, Y, 16, TRect{0, 0, 100, 200}, TDrawFlags{dfWordWrap});
    };
    // Each row gets a new pair of parts. In the row on locks, 255 + 45 gives 300 locks, 299
    // releases stay silent, the 300th sends one report for the text, link and image changed
    // meanwhile, and one more release sends nothing.
    struct TRow { const char* Name; std::vector<TPartStep> Steps; } Rows[] = {
        {"text",
         {{"set", [](TZarnPart& P, TTestCanvas&) { P.SetText("abc"); }, 1},
          {"same", [](TZarnPart& P, TTestCanvas&) { P.SetText("abc"); }, 0},
          {"empty", [](TZarnPart& P, TTestCanvas&) { P.SetText(""); }, 1},
          Delete}},
        {"link and its removal",
         {{"text", [](TZarnPart& P, TTestCanvas&) { P.SetText("t"); }, 1},
          {"link", [](TZarnPart& P, TTestCanvas&) { P.SetLink("ABC"); }, 1},
          {"same link", [](TZarnPart& P, TTestCanvas&) { P.SetLink("ABC"); }, 0},
          {"remove another", [](TZarnPart& P, TTestCanvas&) { P.RemoveLink("xyz"); }, 0},
          {"remove in other case", [](TZarnPart& P, TTestCanvas&) { P.RemoveLink("abc"); }, 1},
          {"remove none", [](TZarnPart& P, TTestCanvas&) { P.RemoveLink(""); }, 0},
          {"link again", [](TZarnPart& P, TTestCanvas&) { P.SetLink("x"); }, 1},
          {"pointer over it", [](TZarnPart& P, TTestCanvas&) { P.MouseEnter(), P.MouseLeave(); }, 0},
          {"new text drops it", [](TZarnPart& P, TTestCanvas&) { P.SetText("u"); }, 1},
          Delete}},
        {"image",
         {{"text", [](TZarnPart& P, TTestCanvas&) { P.SetText("kept"); }, 1},
          {"link", [](TZarnPart& P, TTestCanvas&) { P.SetLink("l"); }, 1},
          {"image", [&Bitmap](TZarnPart& P, TTestCanvas&) { P.SetImage(&Bitmap); }, 1},
          {"same image", [&Bitmap](TZarnPart& P, TTestCanvas&) { P.SetImage(&Bitmap); }, 0},
          {"other image", [&Other](TZarnPart& P, TTestCanvas&) { P.SetImage(&Other); }, 1},
          {"hidden", [](TZarnPart& P, TTestCanvas&) { P.SetVisible(false); }, 1},
          {"link removed", [](TZarnPart& P, TTestCanvas&) { P.RemoveLink(""); }, 1},
          {"no image", [](TZarnPart& P, TTestCanvas&) { P.SetImage(nullptr); }, 1},
          {"image drawn", [&Bitmap, Draw](TZarnPart& P, TTestCanvas& C) { P.SetImage(&Bitmap), Draw(P, C); }, 1},
          Delete}},
        {"colours",
         {{"fore", [](TZarnPart& P, TTestCanvas&) { P.SetFontColor(1); }, 1},
          {"back", [](TZarnPart& P, TTestCanvas&) { P.SetBackColor(2); }, 1},
          {"same back", [](TZarnPart& P, TTestCanvas&) { P.SetBackColor(2); }, 0},
          {"image", [&Bitmap](TZarnPart& P, TTestCanvas&) { P.SetImage(&Bitmap); }, 1},
          {"fore keeps the back", [](TZarnPart& P, TTestCanvas&) { P.SetFontColor(3); }, 1},
          {"drawn", Draw, 0},
          Delete}},
        {"style",
         {{"bold", [](TZarnPart& P, TTestCanvas&) { P.SetStyle({fsBold}); }, 1},
          {"same", [](TZarnPart& P, TTestCanvas&) { P.SetStyle({fsBold}); }, 0},
          {"hidden style part", [](TZarnPart& P, TTestCanvas&) { P.SetVisible(false); }, 0},
          {"italic", [](TZarnPart& P, TTestCanvas&) { P.SetStyle({fsItalic}); }, 1},
          Delete}},
        {"locks up to and past 255",
         {Locks(255, true, 0),
          {"text while locked", [](TZarnPart& P, TTestCanvas&) { P.SetText("a"); }, 0},
          Locks(45, true, 0),
          {"link and image while locked",
           [&Bitmap](TZarnPart& P, TTestCanvas&) { P.SetLink("deep"), P.SetImage(&Bitmap); }, 0},
          Locks(299, false, 0),
          Locks(1, false, 1),
          Locks(1, false, 0),
          Delete}},
        {"draw and hit test",
         {{"text", [](TZarnPart& P, TTestCanvas&) { P.SetText("abcdefghijklmnop"); }, 1},
          {"drawn wrapped", Draw, 0},
          {"hit", [](TZarnPart& P, TTestCanvas&) { P.HitTest(20, 40); }, 0},
          {"locked past 255 and drawn", [Draw](TZarnPart& P, TTestCanvas& C) {
               // 256 is one more than a byte can hold. A lock count of eight bits would wrap to 0
               // here, and the part would read as unlocked.
               for (int I = 0; I < 256; ++I) P.SetUpdating(true);
               Draw(P, C);
           }, 0},
          Locks(256, false, 1),
          Delete}},
        {"handler removed",
         {{"no handler", [](TZarnPart& P, TTestCanvas&) { P.SetOnChange(TNotifyMethod{}); }, 0},
          {"text", [](TZarnPart& P, TTestCanvas&) { P.SetText("a"); }, 0},
          {"link", [](TZarnPart& P, TTestCanvas&) { P.SetLink("b"); }, 0},
          Delete}},
        {"deleted while locked and linked",
         {{"link", [](TZarnPart& P, TTestCanvas&) { P.SetLink("l"); }, 1}, Locks(300, true, 0), Delete}},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        TStandInOwner Owner;
        int LineReports = 0; // outlives the list, whose clearing on the way out still reports
        TZarnLines Lines{&Owner};
        TZarnLine& Line = Lines.AddLine();
        Lines.SetOnChange([&LineReports](TObject*) { ++LineReports; });
        TZarnPart* InLine = &Line.AddPart();
        // No line owns this part, so the row's closing delete step is what frees it. A row without
        // that step would leak it.
        auto* Lone = new TZarnPart(nullptr);
        ASSERT_EQ(Lone->Line(), nullptr);
        TPartReports LoneReports, InLineReports;
        Lone->SetOnChange(TNotifyMethod::Of<&TPartReports::Count>(&LoneReports));
        InLine->SetOnChange(TNotifyMethod::Of<&TPartReports::Count>(&InLineReports));
        // Adding the part ran with the list's handler already set, so its reports are dropped
        // before the first step.
        LineReports = 0;
        TTestCanvas LoneCanvas, InLineCanvas;
        for (const TPartStep& Step : Row.Steps) {
            SCOPED_TRACE(Step.Name);
            // The counters run on through the whole row, so a step is judged by the difference
            // from these values.
            const int LoneBefore = LoneReports.Reports, InLineBefore = InLineReports.Reports, LineBefore = LineReports;
            Step.Do(*Lone, LoneCanvas);
            Step.Do(*InLine, InLineCanvas);
            EXPECT_EQ(LoneReports.Reports - LoneBefore, Step.PartReports);
            EXPECT_EQ(InLineReports.Reports - InLineBefore, Step.PartReports);
            EXPECT_EQ(LineReports - LineBefore, Step.LineReports) << "the line's own reports";
            // Leaves before the comparison below, which would read two destroyed parts. An empty
            // line shows that the part really left its owner.
            if (Step.Deletes) {
                EXPECT_EQ(Line.PartCount(), 0);
                break;
            }
            ExpectSameState(*Lone, *InLine);
            // Has to be an ASSERT, since the loop uses the size of one list to index both.
            ASSERT_EQ(LoneCanvas.Ops.size(), InLineCanvas.Ops.size());
            for (std::size_t I = 0; I < LoneCanvas.Ops.size(); ++I) {
                EXPECT_EQ(LoneCanvas.Ops[I].Rect, InLineCanvas.Ops[I].Rect);
                EXPECT_EQ(LoneCanvas.Ops[I].Text, InLineCanvas.Ops[I].Text);
            }
        }
    }
}

} // namespace
} // namespace Zarn
