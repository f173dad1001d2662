// Tab stops and the indent of a wrapped line's continuation rows, on the deterministic
// canvas: every character 8 pixels wide, so a tab stop of 4 characters is 32 pixels.
#include "PaintedText.h"
#include "LineLayout.h"
#include "StandInOwner.h"
#include "TestCanvas.h"
#include "ZarnLine.h"
#include "ZarnLines.h"
#include "ZarnPart.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

namespace Zarn {
namespace {

// The left edge of 4 is no multiple of 32, so a stop counted from pixel 0 (32) shows up as
// different from one counted from the content's edge (36, then 68).
constexpr TRect Clip{4, 0, 84, 500}; // ten characters a row
constexpr int Row = 16;
constexpr int Unit = 8;

// A line of text parts, each after a colour part of its own, so that parts meet on a row.
struct TIndentScene {
    // The order of the members matters: Lines takes Owner's address and Line refers to what Lines
    // hands out, so Owner must be built first and go last.
    TStandInOwner Owner;
    TZarnLines Lines{&Owner};
    TZarnLine& Line = Lines.AddLine();
    TTestCanvas Canvas{Unit};

    // The string at index k becomes part 2k + 1, behind the colour part 2k. Tests with one string
    // therefore find their text at Parts(1).
    explicit TIndentScene(const std::vector<std::string>& Parts) {
        for (const std::string& S : Parts) {
            Line.AddPart().SetFontColor(clBlue);
            Line.AddPart().SetText(S);
        }
    }

    // The pen starts at the clip's top left corner and is thrown away afterwards; what the layout
    // did is read back from the parts by Rows.
    void Draw(const TIndent& Indent, TDrawFlags Flags, const TLineHighlights& Marks = {}) {
        TPoint Pen{Clip.Left, 0};
        const TLayoutContext Ctx{Canvas, Row, Clip, Flags, {}, {}, 0, 0, Marks, Indent, nullptr};
        Line.Draw(Ctx, Pen);
    }

    // Where the characters went, row by row, read from the recorded cells: each row as
    // segments "text@left", a new one after every TAB (shown as '>').
    std::vector<std::string> Rows() const {
        // Keyed by the row's top, so the rows come out from top to bottom whatever part their
        // characters belong to.
        std::map<int, std::string> ByTop;
        std::map<int, int> NextX;     // where the row's last character ended
        std::map<int, bool> AfterTab; // whether it was a TAB
        for (int P = 0; P < Line.PartCount(); ++P) {
            const TZarnPart& Part = Line.Parts(P);
            // CharRect counts characters from 1, the string from 0. A part with an empty text adds
            // no cells.
            for (int C = 1; C <= static_cast<int>(Part.Text().size()); ++C) {
                const TRect Cell = Part.CharRect(C);
                const char Ch = Part.Text()[static_cast<std::size_t>(C - 1)];
                std::string& S = ByTop[Cell.Top];
                const auto Next = NextX.find(Cell.Top);
                // A segment also starts on an empty row and wherever a cell does not begin where
                // the last one ended, so a gap or an overlap shows up as an extra "@". With stops
                // of 32, "ab\tc" gives "a@4", then "ab@4", then "ab@4 >@20", then "ab@4 >@20
                // c@36". A character that continues a segment goes in before the last '@', which
                // keeps the left edge of the segment's first character.
                if (Next == NextX.end() || Next->second != Cell.Left || Ch == '\t' || AfterTab[Cell.Top])
                    S += (S.empty() ? "" : " ") + std::string(Ch == '\t' ? ">" : std::string(1, Ch)) + "@" +
                         std::to_string(Cell.Left);
                else
                    S.insert(S.rfind('@'), 1, Ch);
                NextX[Cell.Top] = Cell.Right;
                AfterTab[Cell.Top] = Ch == '\t';
            }
        }
        std::vector<std::string> Out;
        for (const auto& [Top, S] : ByTop) Out.push_back(S);
        return Out;
    }
};

// An indent is given as the continuation rows' offset in pixels, the tab stop in pixels and the
// character width. An offset of -1 takes the indent from where the line's first TAB ended; a tab
// stop of 0 makes a TAB one character wide.
TEST(IndentLayout, TabsAdvanceToStopsAndContinuationRowsStartAtTheIndent) {
    struct TCase {
        const char* Name;
        std::vector<std::string> Parts;
        TIndent Indent;
        TDrawFlags Flags;
        std::vector<std::string> Rows;
    };
    const TDrawFlags Wrap{dfWordWrap};
    // One case traced, "a\tb\tcccccccccc" with stops of 32: a fills 4..12, the TAB 12..36, b
    // 36..44, the second TAB 44..68, and two c's reach the clip's right edge at 84. The rows below
    // start at 36, where the first TAB ended, and hold (84 - 36) / 8 = 6 characters, so the other
    // eight c's fall into six and two. The dropped indent of 76 would start its rows at 80 and
    // leave 4 pixels, less than one character.
    const TCase Cases[] = {
        {"a TAB at the row's start goes a whole stop", {"\tx"}, {0, 32, Unit}, {}, {">@4 x@36"}},
        {"a TAB after text goes to the next stop", {"ab\tc"}, {0, 32, Unit}, {}, {"ab@4 >@20 c@36"}},
        {"a TAB on a stop goes to the one after", {"abcd\te"}, {0, 32, Unit}, {}, {"abcd@4 >@36 e@68"}},
        {"a TAB in a later part counts from the content's edge", {"abc", "\td"}, {0, 32, Unit}, {},
         {"abc@4 >@28 d@36"}},
        {"without tab stops a TAB is one character wide", {"ab\tc"}, {0, 0, Unit}, {}, {"ab@4 >@20 c@28"}},
        {"an indent of pixels starts every continuation row",
         {"aaaaaaaaaabbbbbbbbcc"}, {16, 0, Unit}, Wrap, {"aaaaaaaaaa@4", "bbbbbbbb@20", "cc@20"}},
        {"an indent without wrapping changes nothing", {"aaaaaaaaaabb"}, {16, 0, Unit}, {}, {"aaaaaaaaaabb@4"}},
        {"continuation rows start where the first TAB ended",
         {"nik\tmessage text"}, {-1, 32, Unit}, Wrap, {"nik@4 >@28 messag@36", "e text@36"}},
        {"the first TAB of an earlier part sets the rows of a later one",
         {"nik\t", "message text"}, {-1, 32, Unit}, Wrap, {"nik@4 >@28 messag@36", "e text@36"}},
        {"the first TAB sets the indent, not a later one",
         {"a\tb\tcccccccccc"}, {-1, 32, Unit}, Wrap, {"a@4 >@12 b@36 >@44 cc@68", "cccccc@36", "cc@36"}},
        {"a glyph TAB ends the indent too", {"ab\tcccccccccc"}, {-1, 0, Unit}, Wrap, {"ab@4 >@20 ccccccc@28", "ccc@28"}},
        {"a line without a TAB is not indented", {"aaaaaaaaaabb"}, {-1, 32, Unit}, Wrap, {"aaaaaaaaaa@4", "bb@4"}},
        {"a TAB that leaves less than a character of room sets no indent",
         {"aaaaaaaaa\tbbb"}, {-1, 0, Unit}, Wrap, {"aaaaaaaaa@4 >@76", "bbb@4"}},
        {"an indent that leaves less than a character of room is dropped",
         {"aaaaaaaaaabb"}, {76, 0, Unit}, Wrap, {"aaaaaaaaaa@4", "bb@4"}},
        {"a TAB on a continuation row goes to the stops of the content's edge",
         {"aaaaaaaaaab\tc"}, {16, 32, Unit}, Wrap, {"aaaaaaaaaa@4", "b@20 >@28 c@36"}},
        {"a TAB that does not fit its row begins the next one",
         {"aaaaaaaaa\tb"}, {0, 32, Unit}, Wrap, {"aaaaaaaaa@4", ">@4 b@36"}},
        {"words wrap to the indent", {"aaaa bbbb cccc dddd"}, {16, 0, Unit}, {dfWordWrap, dfWordBreak},
         {"aaaa bbbb @4", "cccc @20", "dddd@20"}},
    };
    // A scene of its own for each case, so no text or recorded position carries over.
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TIndentScene Scene(Case.Parts);
        Scene.Draw(Case.Indent, Case.Flags);
        EXPECT_EQ(Scene.Rows(), Case.Rows);
    }
}

TEST(IndentLayout, EveryTabOfALongWrappedLineEndsOnAStopAndEveryRowFollowsOnFromItsStart) {
    // The fixed seed repeats the same rounds on each run with the same standard library, so the
    // round number in the trace is enough to find a failure again.
    std::mt19937 Random(20261216);
    const auto Pick = [&](int Lo, int Hi) { return std::uniform_int_distribution<int>(Lo, Hi)(Random); };
    for (int Round = 0; Round < 300; ++Round) {
        std::string Text;
        // One character in eight is a TAB, and one in six of the rest a space, which gives word
        // breaking places to break at.
        for (int I = Pick(1, 400); I > 0; --I) Text += Pick(0, 7) == 0 ? '\t' : (Pick(0, 5) == 0 ? ' ' : 'a');
        const TRect Box{Pick(0, 20), 0, 0, 100000};
        const TRect Area{Box.Left, 0, Box.Left + Pick(60, 200), Box.Bottom};
        // The area is at least 60 pixels wide and the indent at most 30, so a continuation row
        // keeps room for three characters or more. The indent is thus not dropped for lack of
        // room, which the check of Cell.Left below relies on.
        const TIndent Indent{Pick(-1, 30), 8 * Pick(1, 6), Unit};
        const TDrawFlags Flags = Pick(0, 1) ? TDrawFlags{dfWordWrap, dfWordBreak} : TDrawFlags{dfWordWrap};
        SCOPED_TRACE(testing::Message() << "round " << Round << " width " << Area.Right - Area.Left << " indent "
                                        << Indent.Wrap << " stop " << Indent.TabStop << " flags "
                                        << int(Flags.Bits()));
        TIndentScene Scene({Text});
        TPoint Pen{Area.Left, 0};
        const TLayoutContext Ctx{Scene.Canvas, Row, Area, Flags, {}, {}, 0, 0, {}, Indent, nullptr};
        Scene.Line.Draw(Ctx, Pen);
        const TZarnPart& Part = Scene.Line.Parts(1);
        TRect Before{};
        for (int C = 1; C <= static_cast<int>(Text.size()); ++C) {
            const TRect Cell = Part.CharRect(C);
            if (Text[static_cast<std::size_t>(C - 1)] == '\t') {
                // Stops count from the area's left edge: with an edge of 7 and stops of 24, a TAB
                // ends at 31, 55 and so on. Its width lies between one pixel and a whole stop,
                // because a TAB that begins on a stop goes to the next one instead of staying put.
                ASSERT_EQ((Cell.Right - Area.Left) % Indent.TabStop, 0) << "TAB " << C;
                ASSERT_GT(Cell.Right - Cell.Left, 0) << "TAB " << C;
                ASSERT_LE(Cell.Right - Cell.Left, Indent.TabStop) << "TAB " << C;
            } else {
                ASSERT_EQ(Cell.Right - Cell.Left, Unit) << "character " << C;
            }
            // Cells on one row must touch, with neither a gap nor an overlap, also on both sides
            // of a TAB.
            if (C > 1 && Cell.Top == Before.Top) {
                ASSERT_EQ(Cell.Left, Before.Right) << "character " << C;
            }
            // A new row lies exactly one row height lower, so no row is skipped or left empty. Its
            // left edge is checked just for indents given in pixels; with -1 it depends on where
            // the first TAB ended.
            if (C > 1 && Cell.Top != Before.Top) {
                ASSERT_EQ(Cell.Top, Before.Top + Row) << "character " << C;
                if (Indent.Wrap >= 0) {
                    ASSERT_EQ(Cell.Left, Area.Left + Indent.Wrap) << "character " << C;
                }
            }
            Before = Cell;
        }
    }
}

// The TAB is expected as a paint with empty text over its whole cell, 20..36, so the background is
// filled and no glyph appears. The full list is compared, so an extra paint fails too.
TEST(IndentLayout, ATabIsPaintedAsTheGapItLeavesNotAsItsGlyph) {
    TIndentScene Scene({"ab\tc"});
    Scene.Draw({0, 32, Unit}, {});
    std::vector<std::string> Texts;
    for (const TPaint& P : Painted(Scene.Canvas))
        Texts.push_back("\"" + P.Text + "\" " + std::to_string(P.Rect.Left) + ".." + std::to_string(P.Rect.Right));
    EXPECT_EQ(Texts, (std::vector<std::string>{"\"ab\" 4..20", "\"\" 20..36", "\"c\" 36..44"}));
}

// Filtering by the highlight's back colour leaves out "a" and "d". Both ends of the highlight are
// inclusive, and the run is cut there: "b" starts at 12, one character into the part.
TEST(IndentLayout, ASelectionAcrossATabFillsTheTabsCellInItsColours) {
    TIndentScene Scene({"ab\tcd"});
    // The text part is the line's second part; characters 2 to 4 of it: "b", the TAB, "c".
    Scene.Draw({0, 32, Unit}, {}, {TLineHighlight{1, 2, 1, 4, clWhite, clBlack}});
    std::vector<std::string> Texts;
    for (const TPaint& P : Painted(Scene.Canvas))
        if (P.BrushColor == clBlack)
            Texts.push_back("\"" + P.Text + "\" " + std::to_string(P.Rect.Left) + ".." + std::to_string(P.Rect.Right));
    EXPECT_EQ(Texts, (std::vector<std::string>{"\"b\" 12..20", "\"\" 20..36", "\"c\" 36..44"}));
}

TEST(IndentLayout, HitTestsFindTheTabAcrossItsWholeCell) {
    TIndentScene Scene({"nik\tmessage text"});
    Scene.Draw({-1, 32, Unit}, {dfWordWrap});
    const TZarnPart& Part = Scene.Line.Parts(1);
    struct TCase {
        const char* Name;
        TPoint Pt;
        int Char;
    };
    // The first row holds "nik" at 4..28, the TAB at 28..36 and "messag" from 36, ten characters,
    // so the second row begins with character 11 at 36. A cell includes its left edge but not its
    // right one: 35 is still the TAB, 36 the next character. The second row's top is 16, so y = 21
    // lies inside it.
    const TCase Cases[] = {
        {"the last character before the TAB", {27, 5}, 3},
        {"the TAB's left edge", {28, 5}, 4},
        {"the TAB's right end", {35, 5}, 4},
        {"the character after the TAB", {36, 5}, 5},
        {"the first character of the indented row", {36, 21}, 11},
        {"left of the indented row, its first character", {30, 21}, 11},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        EXPECT_EQ(Part.CharAt(Case.Pt.X, Case.Pt.Y), Case.Char);
    }
}

// The text changes without another draw, so the hit test has to lay it out again with the indent,
// stops and clip of the last one. The two points lie on characters 5 and 11 of the old text;
// answers of 4 and 10 show that the old positions are not used.
TEST(IndentLayout, APartChangedSinceItsDrawIsHitAsItsLineWouldLayItOut) {
    TIndentScene Scene({"nik\tmessage text"});
    Scene.Draw({-1, 32, Unit}, {dfWordWrap});
    TZarnPart& Part = Scene.Line.Parts(1);
    Part.SetText("ni\tmessage text");
    // "ni" ends at 20, the TAB at 36 as before; the row after it starts at 36.
    EXPECT_EQ(Part.HitTest(36, 5), 4);
    EXPECT_EQ(Part.HitTest(36, 21), 10);
}

} // namespace
} // namespace Zarn
