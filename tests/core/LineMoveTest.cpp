// A line's content version, and moving its last layout to other rows: the move must leave
// exactly the state a Draw at the new rows would record, or do nothing at all.
#include "LaidOutLine.h"
#include "LayoutRecord.h"
#include "StandInOwner.h"
#include "TestCanvas.h"
#include "ZarnLine.h"
#include "ZarnLines.h"
#include "ZarnPart.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

namespace Zarn {
namespace {

// The move with a pen of two coordinates, as the line's Draw takes it.
bool MoveLayout(TZarnLine& Line, TCanvas& Canvas, int& X, int& Y, int LineHeight, const TRect& Clip, TDrawFlags Flags,
                const TLineHighlights& Marks = {}) {
    // The move works on a pen of its own, and X and Y are written back only on success, so a
    // refused move leaves the caller's pen where it was.
    TPoint Pen{X, Y};
    const TLayoutContext Ctx{Canvas, LineHeight, Clip, Flags, {}, {}, 0, 0, Marks, {}, nullptr};
    if (!TLaidOutLine::Move(Line, Ctx, Pen)) return false;
    X = Pen.X;
    Y = Pen.Y;
    return true;
}


// Every piece of layout state the line and its parts hold, and the canvas state after.
std::string LayoutOf(const TZarnLine& Line, const TTestCanvas& Canvas) { return LayoutRecord(Line) + CanvasRecord(Canvas); }

// Gives the canvas one known state. A move is refused when the brush or font style differs from
// the one the draw began with, so the tests call this before a draw and again before the move.
void ResetCanvas(TTestCanvas& Canvas) {
    Canvas.SetFontColor(0x0A0B0C);
    Canvas.SetBrushColor(0x0D0E0F);
    Canvas.SetFontStyle({fsItalic});
}

// Left and Top are not zero, so a layout that mixed up clip coordinates and distances from the
// clip's corner would show in the records.
constexpr TRect Clip{4, 2, 124, 500};

TEST(LineMove, MovingALayoutRecordsWhatADrawAtTheNewRowsRecords) {
    // A literal is split after a code where the next character could be read as part of the hex
    // escape: "\x02bold" would take the b as a digit.
    const char* const Texts[] = {
        "",
        "plain",
        "\x02" "bold\x02 \x03" "4,1red on black\x0f plain \x1f" "under",
        "\x16reversed and a run long enough to wrap over three rows of the clip",
        "\x19link\x1a after\x03" "5",
        "ends in codes\x02\x03" "3,9\x1f",
    };
    const TDrawFlags FlagSets[] = {{}, {dfWordWrap}, {dfAlignMiddle}, {dfWordWrap, dfAlignBottom}, {dfDontDraw}};
    // From the draw at 100 these lead to rows at 100, 79, 140 and -300: no move, one row of 21 up,
    // down by less than two rows, and far above the clip's top.
    const int Shifts[] = {0, -21, 40, -400};
    for (const char* Text : Texts) {
        for (const TDrawFlags Flags : FlagSets) {
            for (const int Shift : Shifts) {
                SCOPED_TRACE(testing::Message() << '"' << Text << "\" flags " << int(Flags.Bits()) << " shift " << Shift);
                TStandInOwner Owner;
                TZarnLines Lines(&Owner);
                // Two lines with the same text: one is drawn and then moved, the other is only
                // drawn at the target, as the reference.
                TZarnLine& Moved = Lines.AddLine();
                TZarnLine& Drawn = Lines.AddLine();
                Moved.SetFormattedText(Text);
                Drawn.SetFormattedText(Text);
                TTestCanvas Canvas;

                ResetCanvas(Canvas);
                int X = Clip.Left;
                int Y = 100;
                Moved.Draw(Canvas, X, Y, 21, Clip, Flags);
                // The draw may have left other colours or styles on the canvas; without this the
                // move could be refused.
                ResetCanvas(Canvas);
                X = Clip.Left;
                Y = 100 + Shift;
                ASSERT_TRUE(MoveLayout(Moved, Canvas, X, Y, 21, Clip, Flags));
                const TPoint MovedPen{X, Y};
                // Taken before the second draw, because both lines share the canvas and its state
                // is part of the record.
                const std::string MovedLayout = LayoutOf(Moved, Canvas);

                ResetCanvas(Canvas);
                X = Clip.Left;
                Y = 100 + Shift;
                Drawn.Draw(Canvas, X, Y, 21, Clip, Flags);
                EXPECT_EQ(MovedPen, (TPoint{X, Y}));
                EXPECT_EQ(MovedLayout, LayoutOf(Drawn, Canvas));
            }
        }
    }
}

// A line drawn at the top of Clip with rows of 16, and what a move is then asked to do.
struct TMoveScene {
    // The order of these fields matters: Lines takes the address of Owner, and Line refers into
    // Lines.
    TStandInOwner Owner;
    TZarnLines Lines{&Owner};
    TZarnLine& Line = Lines.AddLine();
    TTestCanvas Canvas;
    // The defaults repeat what DrawAt passes to Draw, so the move differs from the draw only in
    // its row, 50 instead of 0. A test row then changes one thing.
    TRect MoveClip = Clip;
    int MoveHeight = 16;
    TDrawFlags MoveFlags;
    TLineHighlights MoveMarks;
    int MoveY = 50;

    TMoveScene() {
        Line.SetFormattedText("abc\x03" "4xyz");
        DrawAt(0);
    }
    void DrawAt(int Y) {
        ResetCanvas(Canvas);
        int X = Clip.Left;
        Line.Draw(Canvas, X, Y, 16, Clip, {});
        // Puts back the state the draw began with, so a later refusal comes from what the row
        // changed and not from what the draw left behind.
        ResetCanvas(Canvas);
    }
};

TEST(LineMove, AMoveThatCannotStandForADrawDoesNothing) {
    struct TRow {
        const char* Name;
        // Runs on a scene that has already been drawn once and could be moved.
        std::function<void(TMoveScene&)> Change;
    };
    const TTestBitmap Bitmap(10, 10);
    TTestCanvas Other;
    const TRow Rows[] = {
        {"another canvas",
         [&Other](TMoveScene& S) {
             // The line's latest layout now belongs to Other, while the move is asked for on the
             // scene's own canvas with all else equal.
             ResetCanvas(Other);
             int X = Clip.Left;
             int Y = 0;
             S.Line.Draw(Other, X, Y, 16, Clip, {});
         }},
        {"a part laid out on its own since",
         [](TMoveScene& S) {
             int X = Clip.Left;
             int Y = 0;
             // Lays out one part under a smaller clip, so the line's parts no longer all come from
             // one draw of the line.
             S.Line.Parts(0).Draw(S.Canvas, X, Y, 16, TRect{0, 0, 60, 40}, {});
             ResetCanvas(S.Canvas);
         }},
        {"an image part",
         [&Bitmap](TMoveScene& S) {
             S.Line.Parts(1).SetImage(&Bitmap);
             // Drawn again with the image in place, so the layout is up to date and the image
             // alone is the reason to refuse.
             S.DrawAt(0);
         }},
        {"another clip", [](TMoveScene& S) { S.MoveClip.Right -= 8; }},
        {"another row height", [](TMoveScene& S) { ++S.MoveHeight; }},
        {"other flags", [](TMoveScene& S) { S.MoveFlags += dfAlignMiddle; }},
        {"another brush", [](TMoveScene& S) { S.Canvas.SetBrushColor(clBlue); }},
        {"another font style", [](TMoveScene& S) { S.Canvas.SetFontStyle({fsBold}); }},
        {"a pen far out", [](TMoveScene& S) { S.MoveY = 1 << 29; }},
        {"content changed since", [](TMoveScene& S) {
             S.Line.SetUpdating(true);
             // The new text is as long as the old, so only the content tells them apart, and the
             // change must count although the line is locked.
             S.Line.Parts(0).SetText("abd");
         }},
    };
    {
        // The control: if the unchanged scene could not move, every refusal below would prove
        // nothing.
        TMoveScene Plain;
        int X = Clip.Left;
        int Y = Plain.MoveY;
        ASSERT_TRUE(MoveLayout(Plain.Line, Plain.Canvas, X, Y, Plain.MoveHeight, Plain.MoveClip, Plain.MoveFlags))
            << "the unchanged scene moves";
    }
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        TMoveScene S;
        Row.Change(S);
        // Recorded after the row's change, so that only what the move itself does can make a
        // difference.
        const std::string Before = LayoutOf(S.Line, S.Canvas);
        int X = Clip.Left;
        int Y = S.MoveY;
        EXPECT_FALSE(MoveLayout(S.Line, S.Canvas, X, Y, S.MoveHeight, S.MoveClip, S.MoveFlags, S.MoveMarks));
        EXPECT_EQ((TPoint{X, Y}), (TPoint{Clip.Left, S.MoveY}));
        EXPECT_EQ(LayoutOf(S.Line, S.Canvas), Before);
    }
}

TEST(LineMove, AMoveTakesOtherHighlightsAndRecordsWhatADrawWithThemRecords) {
    // The scene was drawn without highlights, so the move has to take these from its own call
    // instead of refusing over them.
    const TLineHighlights Marks{{0, 1, 1, 2, clWhite, clBlack}};
    TMoveScene Moved;
    int X = Clip.Left;
    int Y = 30;
    ResetCanvas(Moved.Canvas);
    ASSERT_TRUE(MoveLayout(Moved.Line, Moved.Canvas, X, Y, 16, Clip, {}, Marks));
    TMoveScene Drawn;
    ResetCanvas(Drawn.Canvas);
    TPoint Pen{Clip.Left, 30};
    // Draws through a context, which carries the marks, with the same values MoveLayout puts in
    // its own.
    Drawn.Line.Draw(TLayoutContext{Drawn.Canvas, 16, Clip, {}, {}, {}, 0, 0, Marks, {}, nullptr}, Pen);
    EXPECT_EQ(Moved.Line.DrawHighlights(), Marks);
    EXPECT_EQ(LayoutOf(Moved.Line, Moved.Canvas), LayoutOf(Drawn.Line, Drawn.Canvas));
    EXPECT_EQ((TPoint{X, Y}), Pen);
}

TEST(LineMove, TheVersionMovesWithEveryChangeAndWithNoLayout) {
    struct TRow {
        const char* Name;
        std::function<void(TZarnLine&, TTestCanvas&)> Action;
        // True where the action must leave the version as it was.
        bool Kept;
    };
    const TRow Rows[] = {
        {"a setter that changes nothing", [](TZarnLine& L, TTestCanvas&) { L.Parts(0).SetText("abc"); }, true},
        {"moving the layout", [](TZarnLine& L, TTestCanvas& C) {
             // The pen starts at the same X as the first draw below; only the row goes from 0 to
             // 7.
             int X = 0;
             int Y = 7;
             ResetCanvas(C);
             EXPECT_TRUE(MoveLayout(L, C, X, Y, 16, Clip, {}));
         }, true},
        {"a draw of the line", [](TZarnLine& L, TTestCanvas& C) {
             int X = 0;
             int Y = 0;
             L.Draw(C, X, Y, 16, Clip, {});
         }, true},
        {"a draw of a part", [](TZarnLine& L, TTestCanvas& C) {
             int X = 0;
             int Y = 0;
             L.Parts(0).Draw(C, X, Y, 16, Clip, {});
         }, true},
        {"a hit test", [](TZarnLine& L, TTestCanvas&) { L.Parts(0).HitTest(1, 1); }, true},
        {"a change of a part", [](TZarnLine& L, TTestCanvas&) { L.Parts(0).SetText("abd"); }, false},
        {"a change of a locked part", [](TZarnLine& L, TTestCanvas&) {
             // A lock on the part must not hide the change from the version.
             L.Parts(0).SetUpdating(true);
             L.Parts(0).SetVisible(false);
         }, false},
        {"a change in a locked line", [](TZarnLine& L, TTestCanvas&) {
             L.SetUpdating(true);
             L.Parts(1).SetFontColor(clBlue);
         }, false},
        {"a link given", [](TZarnLine& L, TTestCanvas&) { L.Parts(0).SetLink("x"); }, false},
        {"a part added", [](TZarnLine& L, TTestCanvas&) { L.AddPart(); }, false},
        {"a part deleted", [](TZarnLine& L, TTestCanvas&) { L.DeletePart(1); }, false},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        TStandInOwner Owner;
        TZarnLines Lines(&Owner);
        TZarnLine& Line = Lines.AddLine();
        Line.SetFormattedText("abc\x03" "4xyz");
        TTestCanvas Canvas;
        ResetCanvas(Canvas);
        int X = 0;
        int Y = 0;
        Line.Draw(Canvas, X, Y, 16, Clip, {});
        // Read after the draw, so that only the action can account for a difference.
        const std::uint32_t Seen = Line.Version();
        Row.Action(Line, Canvas);
        // Only equality is checked; how far the version moves on a change is left open.
        EXPECT_EQ(Line.Version() == Seen, Row.Kept);
    }
}

} // namespace
} // namespace Zarn
