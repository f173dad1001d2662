// The control under hostile use: objects deleted under the pointer, the line cap during
// a drag, events in odd orders and very large content.
#include "MemoTestKit.h"

#include <QClipboard>

#include <functional>
#include <string>

namespace Zarn::Testing {
namespace {

using MemoRobustness = MemoFixture;

// Most tests bring the control into a state that rests on a part or line, such as a hover or a
// drag, then take that object away and send more pointer events. HoverPart, Selection and the
// clipboard show whether the control let go of it. The cap tests rely on the list holding at most
// MaxLines - 1 lines: one more Add pushes out the first. Fill adds only what is missing up to
// Count, so a line's number equals its index at that time, and lines already there stay in front.
void Fill(TZarnLines& Lines, int Count) {
    for (int I = Lines.Count(); I < Count; ++I) Lines.Add("line " + std::to_string(I));
}

QString Clip() { return QApplication::clipboard()->text(); }

TEST_F(MemoRobustness, TheHoverIsDroppedWhenItsPartOrLineIsDestroyed) {
    struct Row {
        const char* Name;
        std::function<void(TZarnLines&)> Destroy;
    };
    const Row Rows[] = {
        {"line deleted", [](TZarnLines& L) { L.Delete(0); }},
        {"part deleted", [](TZarnLines& L) { L.Items(0).DeletePart(1); }},
        {"list cleared", [](TZarnLines& L) { L.Clear(); }},
        {"text replaced", [](TZarnLines& L) { L.Items(0).SetFormattedText("other"); }},
        {"part cleared by a kind change", [](TZarnLines& L) { L.Items(0).Parts(1).SetStyle({}); }},
    };
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Name);
        Memo->Lines().Clear();
        Memo->Lines().Add("\x19link\x1a");
        Memo->Lines().Add("second");
        Move(*Memo, At(0, 2), Qt::NoButton);
        ASSERT_NE(Memo->HoverPart(), nullptr);
        R.Destroy(Memo->Lines());
        // A style change leaves the part in the line, so the test does not say whether the hover
        // stays; it only runs the events below.
        if (std::string(R.Name) != "part cleared by a kind change") {
            EXPECT_EQ(Memo->HoverPart(), nullptr);
            EXPECT_EQ(Memo->cursor().shape(), Qt::ArrowCursor);
        }
        // Whatever the pointer does next finds live objects only.
        Move(*Memo, At(0, 3), Qt::NoButton);
        // After the first entry one line is left and after Clear none, so this click can meet no
        // line at all.
        Click(*Memo, At(1, 1));
        Leave(*Memo);
    }
}

TEST_F(MemoRobustness, TheCapRemovingTheHoveredLineDropsTheHover) {
    Memo->Lines().Add("\x19link\x1a");
    // Fill starts at the present count of 1, so the link stays at index 0 and is the first to go.
    Fill(Memo->Lines(), MaxLines - 1);
    Move(*Memo, At(0, 2), Qt::NoButton);
    ASSERT_NE(Memo->HoverPart(), nullptr);
    Memo->Lines().Add("one more");
    EXPECT_EQ(Memo->Lines().Count(), MaxLines - 1);
    EXPECT_EQ(Memo->HoverPart(), nullptr);
    Click(*Memo, At(0, 2));
}

TEST_F(MemoRobustness, TheCapDuringADragKeepsTheEndsOnTheirLines) {
    struct Row {
        const char* Name;
        int FromLine;
        int FromChar;
        int ToLine;
        int ToChar;
        const char* Copied;
    };
    const Row Rows[] = {
        {"both ends on lines that stay", 1, 2, 2, 3, "ine 1\r\nlin"},
        {"start on the removed line", 0, 3, 1, 2, "li"},
    };
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Name);
        Memo->Lines().Clear();
        Fill(Memo->Lines(), MaxLines - 1);
        Press(*Memo, At(R.FromLine, R.FromChar));
        Move(*Memo, At(R.ToLine, R.ToChar));
        // This comes between move and release, so the indexes of the selection's ends must shift
        // down by one with their lines.
        Memo->Lines().Add("pushes the first line out");
        Release(*Memo, At(R.ToLine, R.ToChar));
        EXPECT_EQ(Clip().toStdString(), R.Copied);
    }
}

TEST_F(MemoRobustness, AReleaseWhoseCopyMeetsAMissingPartStillEndsTheSelection) {
    // The literal is split because \x02b would be read as a single hex escape.
    Memo->Lines().Add("a\x02" "b");
    QApplication::clipboard()->setText("kept");
    Press(*Memo, At(0, 1));
    // The extra distance makes the move count as a drag however narrow a cell is.
    Move(*Memo, At(0, 2) + QPoint(QApplication::startDragDistance(), 0));
    ASSERT_TRUE(Memo->Selection().FSelecting);
    Memo->Lines().Items(0).DeletePart(2);
    // Read after the deletion, so that only a pass made by the release can raise the count.
    const int Passes = Canvas->Passes;
    Release(*Memo, At(0, 2));
    EXPECT_FALSE(Memo->Selection().FSelecting);
    EXPECT_GT(Canvas->Passes, Passes);
    // The text put there beforehand shows that the failed copy wrote nothing.
    EXPECT_EQ(Clip(), "kept");
}

TEST_F(MemoRobustness, EventsInAnyOrderLeaveTheControlWorking) {
    Memo->Lines().Add("\x19link\x1a text");
    // A release with no press before it; later come a double press without a first click, a leave
    // before its release, and a Clear between two moves.
    Release(*Memo, At(0, 2));
    Move(*Memo, At(0, 3));
    Release(*Memo, At(0, 3), Qt::RightButton);
    DoublePress(*Memo, At(0, 2));
    Leave(*Memo);
    Release(*Memo, At(0, 2));
    Enter(*Memo, At(0, 2));
    Move(*Memo, At(0, 7));
    Memo->Lines().Clear();
    Move(*Memo, At(0, 8));
    Release(*Memo, At(0, 8));
    EXPECT_FALSE(Memo->Selection().FSelecting);
    EXPECT_EQ(Memo->HoverPart(), nullptr);
}

TEST(MemoLifetimeEvents, DestroyingTheParentWhileHoveringIsQuiet) {
    auto Parent = std::make_unique<QWidget>();
    // A raw pointer, because the parent widget owns the memo and deletes it in Parent.reset().
    auto* Memo = new TZarnMemo(Parent.get(), std::make_unique<TTestCanvas>());
    Memo->resize(300, 200);
    Parent->show();
    Memo->Lines().Add("\x19link\x1a");
    int Events = 0;
    // The handlers are set after the line is added, so that change is not counted.
    Memo->SetOnChange([&](TObject*) { ++Events; });
    Memo->SetOnMouseOut([&](TObject*) { ++Events; });
    const TRect C = ContentRect(*Memo);
    // The hover must be active, or its end during destruction would not be put to the test.
    Move(*Memo, QPoint(C.Left + 2, C.Top + 2), Qt::NoButton);
    ASSERT_NE(Memo->HoverPart(), nullptr);
    Parent.reset();
    EXPECT_EQ(Events, 0);
}

TEST(MemoLifetimeEvents, AControlWithoutAParentPaintsOntoItsImage) {
    TZarnMemo Memo;
    Memo.resize(200, 80);
    Memo.Lines().Add("painted");
    const QImage& Image = Memo.Image();
    ASSERT_FALSE(Image.isNull());
    // The image is measured in device pixels: at a ratio of 1.5 it is 300 by 120.
    EXPECT_EQ(Image.size(), (QSizeF(200, 80) * Image.devicePixelRatio()).toSize());
    EXPECT_NE(Image.pixel(0, 0), Image.pixel(Image.width() / 2, Image.height() / 2)) << "the frame is drawn";
}

TEST(MemoLargeContent, NineThousandNineHundredNinetyNineLongLinesLoseNothing) {
    TZarnMemo Memo(nullptr, std::make_unique<TTestCanvas>());
    Memo.resize(770, 331);
    Memo.SetStickText(stBottom);
    const std::string Long(10000, 'x');
    for (int I = 0; I < MaxLines; ++I) Memo.Lines().Add(std::to_string(I) + Long);
    ASSERT_EQ(Memo.Lines().Count(), MaxLines - 1);
    for (int I : {0, 5000, MaxLines - 2}) {
        SCOPED_TRACE(I);
        const TZarnLine& Line = Memo.Lines().Items(I);
        ASSERT_EQ(Line.PartCount(), 1);
        EXPECT_EQ(Line.Parts(0).Text(), std::to_string(I + 1) + Long);
    }
    // With stBottom the bar must have followed the adds to the end, also when the cap dropped a
    // line.
    EXPECT_EQ(Memo.VertScrollBar()->value(), Memo.VertScrollBar()->maximum());
}

} // namespace
} // namespace Zarn::Testing
