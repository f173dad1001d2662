// The control's construction, properties and drawing passes, on the deterministic canvas.
#include "MemoTestKit.h"

#include "ZarnCredit.h"

#include <QSignalSpy>
#include <QVariant>

#include <string>
#include <vector>

namespace Zarn::Testing {
namespace {

using MemoPaint = MemoFixture;

std::vector<std::string> Texts(const TTestCanvas& Canvas) {
    std::vector<std::string> Out;
    for (const TCanvasOp& Op : Canvas.TextOps()) Out.push_back(Op.Text);
    return Out;
}

// Built without the fixture, in order to see the line that the constructor itself adds.
TEST(MemoConstruction, NewControlHoldsTheCreditLineOfTenParts) {
    auto Owned = std::make_unique<TTestCanvas>(Advance, TextHigh);
    // Taken before the pointer is moved into the control. Moving a unique_ptr does not move the
    // canvas, so the reference holds for as long as the control keeps it.
    TTestCanvas& Canvas = *Owned;
    TZarnMemo Memo(nullptr, std::move(Owned));

    ASSERT_EQ(Memo.Lines().Count(), 1);
    const TZarnLine& Line = Memo.Lines().Items(0);
    ASSERT_EQ(Line.PartCount(), 10);
    struct Row {
        TPartKind Kind;
        std::string Text;
        TColor Fore;
        TColor Back;
    };
    const std::string Author(CreditAuthor);
    // Colour parts and text parts alternate. Only the first colour names a background; clNone in
    // the later ones leaves that side unset.
    const std::vector<Row> Rows = {
        {pkColor, "", clNavy, clWhite}, {pkText, "TZarnMemo by ", clNone, clNone},
        {pkColor, "", clNavy, clNone},  {pkText, Author + " (", clNone, clNone},
        {pkColor, "", clBlue, clNone},  {pkText, std::string(CreditEmail), clNone, clNone},
        {pkColor, "", clNavy, clNone},  {pkText, ")", clNone, clNone},
        {pkColor, "", clBlack, clNone}, {pkText, ".", clNone, clNone},
    };
    for (int I = 0; I < 10; ++I) {
        SCOPED_TRACE(I);
        const TZarnPart& Part = Line.Parts(I);
        EXPECT_EQ(Part.Kind(), Rows[I].Kind);
        EXPECT_EQ(Part.Text(), Rows[I].Text);
        // Colours are compared on colour parts alone; the clNone entries in the text rows are
        // fillers.
        if (Rows[I].Kind == pkColor) {
            EXPECT_EQ(Part.FontColor(), Rows[I].Fore);
            EXPECT_EQ(Part.BackColor(), Rows[I].Back);
        }
        // Part 5, the text between the blue and the second navy colour, is the only one that
        // carries a link.
        EXPECT_EQ(Part.HasLink(), I == 5);
    }
    EXPECT_EQ(Line.Parts(5).Link(), std::string(CreditLink));
    EXPECT_EQ(Memo.LineHeight(), TextHigh);
    // The test calls no Paint, so this text comes from a pass the control made by itself while it
    // was being built.
    EXPECT_EQ(Texts(Canvas).front(), "TZarnMemo by ");
}

TEST(MemoConstruction, ANewControlHasItsDefaultSettings) {
    TZarnMemo Memo(nullptr, std::make_unique<TTestCanvas>());
    EXPECT_EQ(Memo.width(), 150);
    EXPECT_EQ(Memo.height(), 100);
    EXPECT_EQ(Memo.Color(), clWindow);
    EXPECT_EQ(Memo.FontColor(), clWindowText);
    EXPECT_EQ(Memo.BorderStyle(), bsSingle);
    EXPECT_EQ(Memo.TopIndex(), 0);
    EXPECT_EQ(Memo.StickText(), stTop);
    EXPECT_TRUE(Memo.DrawFlags().Empty());
    EXPECT_TRUE(Memo.ScrollBarVert());
    EXPECT_FALSE(Memo.ScrollBarHoriz());
    EXPECT_TRUE(Memo.ParentFont());
    EXPECT_EQ(Memo.HoverPart(), nullptr);
    EXPECT_EQ(Memo.VertScrollBar()->maximum(), 0);
    EXPECT_EQ(Memo.VertScrollBar()->singleStep(), 1);
    EXPECT_EQ(Memo.VertScrollBar()->pageStep(), 1);
}

TEST_F(MemoPaint, EmptyListDrawsFrameAndBackgroundOnlyAndZeroesTheBar) {
    // The bar is turned off so that the frame spans the full 320 pixels and the expected
    // rectangles need no bar width.
    Memo->SetScrollBarVert(false);
    Canvas->Ops.clear();
    Memo->Paint();
    // Each frame: top, left, right, bottom; the right and bottom colour owns two corners.
    const int W = 320, H = 200;
    // Right and bottom are exclusive, so the outer top edge ends before column 319 and leaves that
    // corner to the right edge. The second group repeats the pattern one pixel further in. The
    // order counts, as the operations are compared by index.
    const std::vector<std::pair<TRect, TColor>> Frame = {
        {{0, 0, W - 1, 1}, clBtnShadow},     {{0, 0, 1, H - 1}, clBtnShadow},
        {{W - 1, 0, W, H}, clWindow},         {{0, H - 1, W, H}, clWindow},
        {{1, 1, W - 2, 2}, clWindowText},     {{1, 1, 2, H - 2}, clWindowText},
        {{W - 2, 1, W - 1, H - 1}, clBtnFace}, {{1, H - 2, W - 1, H - 1}, clBtnFace},
    };
    // Eight edges and one background fill, with nothing else: a text operation on an empty list
    // would break the count.
    ASSERT_EQ(Canvas->Ops.size(), Frame.size() + 1);
    for (std::size_t I = 0; I < Frame.size(); ++I) {
        SCOPED_TRACE(I);
        EXPECT_EQ(Canvas->Ops[I].Kind, TCanvasOpKind::FillSolid);
        EXPECT_EQ(Canvas->Ops[I].Rect, Frame[I].first);
        // A solid fill records its colour in FontColor, so that is the field to compare, not
        // BrushColor.
        EXPECT_EQ(Canvas->Ops[I].FontColor, Frame[I].second);
    }
    const TCanvasOp& Fill = Canvas->Ops.back();
    EXPECT_EQ(Fill.Kind, TCanvasOpKind::FillRect);
    // The background starts inside the two frames of one pixel each: 2, 2, 318, 198.
    EXPECT_EQ(Fill.Rect, (TRect{2, 2, W - 2, H - 2}));
    EXPECT_EQ(Fill.BrushColor, clWindow);
    EXPECT_EQ(Memo->VertScrollBar()->maximum(), 0);
}

TEST_F(MemoPaint, ContentRectangleFollowsFrameAndBar) {
    struct Row {
        const char* Name;
        TBorderStyle Border;
        bool Bar;
        int Inset; // from the left, top and bottom edges, beside the 3 and 4 pixel margins
    };
    const Row Rows[] = {{"frame, no bar", bsSingle, false, 2}, {"no frame, no bar", bsNone, false, 0},
                        {"frame and bar", bsSingle, true, 2}, {"bar, no frame", bsNone, true, 0}};
    Memo->Lines().Add("x");
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Name);
        Memo->SetBorderStyle(R.Border);
        Memo->SetScrollBarVert(R.Bar);
        Memo->Paint();
        // With a bar the usable width ends one pixel before the bar's left edge; without one it is
        // the control's full width.
        const int Right = R.Bar ? Memo->VertScrollBar()->x() - 1 : 320;
        // With a frame and no bar the sums give 2 + 3 = 5, 2 + 4 = 6, 320 - 2 - 3 = 315 and 200 -
        // 2 - 4 = 194.
        EXPECT_EQ(Memo->Lines().Items(0).DrawClip(),
                  (TRect{R.Inset + 3, R.Inset + 4, Right - R.Inset - 3, 200 - R.Inset - 4}));
    }
}

TEST_F(MemoPaint, BarMaximumCountsTheLinesThatDoNotFit) {
    struct Row {
        int Lines;
        int Max;
    };
    Memo->SetBorderStyle(bsNone);
    Memo->resize(320, 208); // content height 200
    Memo->SetLineHeight(20);
    // Ten rows of 20 pixels fit into 200. The maximum is the line count less one less those ten,
    // and never below 0: 30 lines give 19, 12 give 1, while 11 and 10 both give 0.
    for (const Row R : {Row{30, 19}, Row{10, 0}, Row{11, 0}, Row{12, 1}}) {
        SCOPED_TRACE(R.Lines);
        Memo->Lines().Clear();
        for (int I = 0; I < R.Lines; ++I) Memo->Lines().Add("line");
        EXPECT_EQ(Memo->VertScrollBar()->maximum(), R.Max);
    }
}

TEST_F(MemoPaint, StickToBottomPlacesFewLinesAtTheBottomAndKeepsTheBarAtItsEnd) {
    Memo->SetStickText(stBottom);
    int ScrollEvents = 0;
    Memo->SetOnScrollVert([&](TObject*) { ++ScrollEvents; });
    for (int I = 0; I < 3; ++I) Memo->Lines().Add("line");
    const TRect R = C();
    for (int I = 0; I < 3; ++I) {
        SCOPED_TRACE(I);
        // The last line ends at the content's bottom and the others stack upwards from it: of
        // three lines the first starts three text heights above the bottom, the last only one.
        EXPECT_EQ(Memo->Lines().Items(I).Bounds().Top, R.Bottom - (3 - I) * TextHigh);
    }
    EXPECT_EQ(ScrollEvents, 0) << "the bar's maximum stays 0 while everything fits";

    for (int I = 0; I < 30; ++I) Memo->Lines().Add("line");
    EXPECT_GT(Memo->VertScrollBar()->maximum(), 0);
    EXPECT_EQ(Memo->VertScrollBar()->value(), Memo->VertScrollBar()->maximum());
    EXPECT_GT(ScrollEvents, 0);
    // The bar stands at its end while TopIndex is still 0, so in this mode neither can be worked
    // out from the other.
    EXPECT_EQ(Memo->TopIndex(), 0);
}

TEST_F(MemoPaint, StickToBottomUndoesTheFirstBarStepAndKeepsTheSecond) {
    Memo->SetBorderStyle(bsNone);
    Memo->resize(320, 208);
    Memo->SetLineHeight(20);
    Memo->SetStickText(stBottom);
    // With ten rows visible, 31 lines give a maximum of 31 - 1 - 10 = 20, and sticking to the
    // bottom puts the bar there.
    for (int I = 0; I < 31; ++I) Memo->Lines().Add("line");
    QScrollBar& Bar = *Memo->VertScrollBar();
    ASSERT_EQ(Bar.maximum(), 20);
    ASSERT_EQ(Bar.value(), 20);

    std::vector<int> Seen;
    // Attached after the lines are in, so that only the bar steps below are recorded.
    Memo->SetOnScrollVert([&](TObject*) { Seen.push_back(Bar.value()); });
    // The step takes the bar to 19 and TopIndex with it. That repaints, and the pass puts the bar
    // back at its end, 20, which is also the last value the handler sees.
    Bar.triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(Memo->TopIndex(), 19);
    EXPECT_EQ(Bar.value(), 20);
    EXPECT_EQ(Seen.back(), 20);

    const int Passes = Canvas->Passes;
    // The bar goes to 19 again, but TopIndex is already 19, so no pass follows and nothing pushes
    // the bar back.
    Bar.triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(Bar.value(), 19);
    EXPECT_EQ(Canvas->Passes, Passes) << "TopIndex is 19 already: nothing is painted";
    EXPECT_EQ(Seen.back(), 19);
}

TEST_F(MemoPaint, StickTopAndStickNoneDrawTheSamePicture) {
    // The literal is split because a hex escape takes in every hex digit that follows it, and the
    // "b" of "bold" is one.
    for (int I = 0; I < 5; ++I) Memo->Lines().Add("\x02" "bold\x02 plain");
    Canvas->Ops.clear();
    Memo->Paint();
    const std::vector<TCanvasOp> Top = Canvas->Ops;
    Canvas->Ops.clear();
    // No Paint follows, so the operations compared below are those of the pass that this write
    // makes by itself.
    Memo->SetStickText(stNone);
    ASSERT_EQ(Top.size(), Canvas->Ops.size());
    for (std::size_t I = 0; I < Top.size(); ++I) {
        EXPECT_EQ(Top[I].Rect, Canvas->Ops[I].Rect);
        EXPECT_EQ(Top[I].Text, Canvas->Ops[I].Text);
    }
}

TEST_F(MemoPaint, TopIndexWritesOutOfRangeOrEqualChangeNothing) {
    for (int I = 0; I < 40; ++I) Memo->Lines().Add("line");
    const int Passes = Canvas->Passes;
    // With 40 lines the last valid index is 39, so 40 is the first one too high. 0 is valid but
    // already set. The large values show that the check holds far outside the range as well.
    for (int Value : {40, -1, 0, 1 << 30, -(1 << 30)}) {
        SCOPED_TRACE(Value);
        Memo->SetTopIndex(Value);
        EXPECT_EQ(Memo->TopIndex(), 0);
        // An ignored write must not cost a repaint either.
        EXPECT_EQ(Canvas->Passes, Passes);
    }
    const int Thumb = Memo->VertScrollBar()->value();
    Memo->SetTopIndex(7);
    EXPECT_EQ(Memo->TopIndex(), 7);
    EXPECT_EQ(Memo->Lines().Items(7).Bounds().Top, C().Top);
    EXPECT_EQ(Memo->VertScrollBar()->value(), Thumb) << "the thumb does not follow the host";
}

TEST_F(MemoPaint, LineHeightIsNeverBelowTheSampleHeight) {
    struct Row {
        int Value;
        int After;
    };
    // Values under the sample height, zero and negatives included, are raised to it. There is no
    // upper limit: 1 << 20 is kept as given.
    for (const Row R : {Row{0, TextHigh}, Row{-5, TextHigh}, Row{5, TextHigh}, Row{20, 20}, Row{1 << 20, 1 << 20}}) {
        SCOPED_TRACE(R.Value);
        Memo->SetLineHeight(R.Value);
        EXPECT_EQ(Memo->LineHeight(), R.After);
    }
}

TEST_F(MemoPaint, DrawFlagsWriteLaysOutButPaintsNoLine) {
    Memo->Lines().Add("some text");
    Canvas->Ops.clear();
    Memo->SetDrawFlags(TDrawFlags{dfWordWrap});
    // The write's own pass ends with a background fill and no text, yet the line already has a
    // height, so the layout is done by then. The text appears with the next Paint.
    EXPECT_TRUE(Canvas->TextOps().empty());
    ASSERT_FALSE(Canvas->Ops.empty());
    EXPECT_EQ(Canvas->Ops.back().Kind, TCanvasOpKind::FillRect);
    EXPECT_GT(Memo->Lines().Items(0).Height(), 0);
    Memo->Paint();
    EXPECT_EQ(Texts(*Canvas), std::vector<std::string>{"some text"});
}

// Pixels much darker than the white background: the text's ink.
int Ink(const QImage& Image) {
    int Dark = 0;
    for (int Y = 0; Y < Image.height(); ++Y)
        for (int X = 0; X < Image.width(); ++X) Dark += qGray(Image.pixel(X, Y)) < 128;
    return Dark;
}

TEST(MemoShownPaint, ADrawFlagsWriteOnAShownControlShowsItsLinesAtTheNextFrame) {
    // The frame's dark edges count as ink too; without lines they are all there is.
    TZarnMemo Memo;
    // Qt treats the control as shown, with its updates and layout, but no window appears on the
    // screen.
    Memo.setAttribute(Qt::WA_DontShowOnScreen);
    Memo.resize(320, 200);
    Memo.show();
    Memo.SetColor(clWhite);
    Memo.SetFontColor(clBlack);
    Memo.Lines().Clear();
    // Measured after the colours are set and the credit line is gone, so it holds the frame's ink
    // alone.
    const int Frame = Ink(Memo.grab().toImage());
    for (int I = 0; I < 5; ++I) Memo.Lines().Add("a line of dark text " + std::to_string(I));
    const int Shown = Ink(Memo.grab().toImage());
    ASSERT_GT(Shown, Frame + 100) << "the premise: the lines leave ink";
    struct Row {
        const char* Name;
        TDrawFlags Flags;
    };
    for (const Row R : {Row{"wrap", TDrawFlags{dfWordWrap}}, Row{"word break", TDrawFlags{dfWordWrap, dfWordBreak}},
                        Row{"bottom", TDrawFlags{dfAlignBottom}}, Row{"none", TDrawFlags{}}}) {
        SCOPED_TRACE(R.Name);
        Memo.SetDrawFlags(R.Flags);
        // The count ignores where the ink lies, so one number serves for lines at the top and at
        // the bottom. Each grab renders the control again, and by then the text that the write
        // left out has to be back.
        EXPECT_EQ(Ink(Memo.grab().toImage()), Shown);
    }
}

TEST_F(MemoPaint, HorizontalBarNeverShowsNorScrolls) {
    int Events = 0;
    Memo->SetOnScrollHoriz([&](TObject*) { ++Events; });
    Memo->SetScrollBarHoriz(true);
    // The write is taken without complaint, but the property still reads false.
    EXPECT_FALSE(Memo->ScrollBarHoriz());
    for (QScrollBar* Bar : Memo->findChildren<QScrollBar*>())
        if (Bar->orientation() == Qt::Horizontal) {
            // isVisibleTo asks whether the bar would show if the control did; plain visibility
            // would be false for any child of a hidden control and prove nothing.
            EXPECT_FALSE(Bar->isVisibleTo(Memo.get()));
        }
    EXPECT_EQ(Events, 0);
}

TEST_F(MemoPaint, ColourAndStyleDoNotCarryIntoTheNextLine) {
    // The line ends with its colour and bold codes still open, so nothing in the text itself
    // resets them before the next line.
    Memo->Lines().Add("a\x03" "4,2\x02");
    Memo->Lines().Add("b");
    Canvas->Ops.clear();
    Memo->Paint();
    const std::vector<TCanvasOp> Ops = Canvas->TextOps();
    // Codes with no text after them paint no text of their own, which leaves one operation for
    // each letter.
    ASSERT_EQ(Ops.size(), 2u);
    EXPECT_EQ(Ops[1].Text, "b");
    EXPECT_EQ(Ops[1].FontColor, clWindowText);
    EXPECT_EQ(Ops[1].BrushColor, clWindow);
    EXPECT_TRUE(Ops[1].Style.Empty());
}

TEST_F(MemoPaint, EveryPropertyIsWritableByNameAsAStoredFormWrites) {
    // setProperty returns false for a name the class does not declare, so each check also proves
    // that the property exists under that exact name. The getters further down then show that the
    // values arrived.
    EXPECT_TRUE(Memo->setProperty("StickText", QVariant::fromValue(TZarnMemo::stBottom)));
    EXPECT_TRUE(Memo->setProperty("BorderStyle", QVariant::fromValue(TZarnMemo::bsNone)));
    EXPECT_TRUE(Memo->setProperty("DrawFlags", QVariant::fromValue(TZarnMemo::DrawFlagSet(TZarnMemo::dfWordWrap |
                                                                                          TZarnMemo::dfAlignBottom))));
    EXPECT_TRUE(Memo->setProperty("Color", QVariant::fromValue(uint(0x123456))));
    EXPECT_TRUE(Memo->setProperty("FontColor", QVariant::fromValue(uint(0x654321))));
    EXPECT_TRUE(Memo->setProperty("LineHeight", 21));
    EXPECT_TRUE(Memo->setProperty("ScrollBarVert", false));
    EXPECT_EQ(Memo->StickText(), stBottom);
    EXPECT_EQ(Memo->BorderStyle(), bsNone);
    EXPECT_EQ(Memo->DrawFlags(), (TDrawFlags{dfWordWrap, dfAlignBottom}));
    EXPECT_EQ(Memo->Color(), 0x123456u);
    EXPECT_EQ(Memo->FontColor(), 0x654321u);
    EXPECT_EQ(Memo->LineHeight(), 21);
    EXPECT_FALSE(Memo->ScrollBarVert());
    EXPECT_EQ(Memo->property("StickText").value<TZarnMemo::StickTextMode>(), TZarnMemo::stBottom);
}

TEST_F(MemoPaint, EveryListChangeRepaintsBeforeOnChangeFires) {
    std::vector<std::string> Order;
    QSignalSpy Changed(Memo.get(), &TZarnMemo::changed);
    Memo->SetOnChange([&](TObject* Sender) {
        EXPECT_EQ(Sender, static_cast<TObject*>(Memo.get()));
        Order.push_back("change after " + std::to_string(Canvas->Passes) + " passes");
    });
    // Counted just before the change, so the numbers in the log depend only on the passes this Add
    // causes. The handler writes down the count at the moment it runs: had it fired before the
    // repaint, the first entry would show Before itself.
    const int Before = Canvas->Passes;
    Memo->Lines().Add("x"); // two reports: the empty line, then the finished one
    ASSERT_EQ(Order.size(), 2u);
    EXPECT_EQ(Changed.count(), 2);
    EXPECT_EQ(Order[0], "change after " + std::to_string(Before + 1) + " passes");
    EXPECT_EQ(Order[1], "change after " + std::to_string(Before + 2) + " passes");
}

TEST(MemoLifetime, DestructionNeitherPaintsNorFiresOnChange) {
    auto Owned = std::make_unique<TTestCanvas>();
    auto Memo = std::make_unique<TZarnMemo>(nullptr, std::move(Owned));
    for (int I = 0; I < 5; ++I) Memo->Lines().Add("line");
    int Changes = 0;
    // Attached once the lines are in, so a count above 0 could only come from the destruction.
    Memo->SetOnChange([&](TObject*) { ++Changes; });
    Memo.reset();
    EXPECT_EQ(Changes, 0);
}

TEST_F(MemoPaint, FontChangesRepaintWithTheNewFontOnTheCanvas) {
    Memo->Lines().Add("x");
    QFont F = Memo->font();
    F.setFamily("Zarn Test Face");
    F.setBold(true);
    Memo->setFont(F);
    // Setting a font on the control ends its use of the parent's font without a separate call.
    EXPECT_FALSE(Memo->ParentFont());
    EXPECT_EQ(Canvas->Font().Family, "Zarn Test Face");
    EXPECT_EQ(Canvas->Font().Style, TFontStyles{fsBold});
    EXPECT_EQ(Memo->DefaultFontStyle(), TFontStyles{fsBold});
    Memo->SetParentFont(true);
    EXPECT_TRUE(Memo->ParentFont());
    // Taking the parent's font again replaces the control's own one on the canvas too, not just in
    // the property.
    EXPECT_NE(Canvas->Font().Family, "Zarn Test Face");
}

TEST_F(MemoPaint, WheelTurnsTheBarAndTheBarScrollsTheView) {
    for (int I = 0; I < 60; ++I) Memo->Lines().Add("line");
    int Scrolls = 0;
    Memo->SetOnScrollVert([&](TObject*) { ++Scrolls; });
    // An angle of -120 is one notch of a usual wheel, turned towards the user, which scrolls down.
    QWheelEvent Down(QPointF(50, 50), QPointF(Memo->mapToGlobal(QPoint(50, 50))), QPoint(), QPoint(0, -120),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Memo.get(), &Down);
    // The lines per notch are a system setting, so the expected step is asked for and not written
    // as a number.
    const int Step = QApplication::wheelScrollLines();
    EXPECT_EQ(Memo->VertScrollBar()->value(), Step);
    EXPECT_EQ(Memo->TopIndex(), Step);
    // One notch fires the event once, however many lines it covers.
    EXPECT_EQ(Scrolls, 1);
}

} // namespace
} // namespace Zarn::Testing
