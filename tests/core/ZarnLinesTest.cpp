/*
 * Drives a list of formatted lines through its public calls and checks what comes out: the parts
 * its texts are split into, the change reports, and what the owner is told when lines and parts
 * go. Formatted text becomes parts when something asks for them; parts only read can be dropped
 * and made again from the text, while parts handed out or changed must stay. A handler may delete
 * lines during a report, and the cap removes the first line during one, so many tests check that
 * the interrupted call stops there. Most tests share a fixture that joins a list, a recording
 * owner and a report counter.
 */
#include "IRCTags.h"
#include "PartDescription.h"
#include "StandInOwner.h"
#include "TestCanvas.h"
#include "ZarnFind.h"
#include "ZarnCopy.h"
#include "ZarnFindCount.h"
#include "ZarnLines.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Zarn {
namespace {

// Writes a colour as its decimal number, the form the expected part descriptions below are built
// from.
std::string C(TColor Colour) { return std::to_string(Colour); }

// Owner is declared before Lines because the list keeps a pointer to it: it is built first and
// destroyed last. Tests set Reports back to 0 after their setup when they count the reports of a
// single call.
class LinesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Lines.SetOnChange([this](TObject*) { ++Reports; });
    }
    TStandInOwner Owner;
    TZarnLines Lines{&Owner};
    int Reports = 0;
};

// In a description, T is a text with its link after the @, S a style, C a font and background
// colour, and N stands where a link range starts or ends. Thus "\x19\x03" "4a\x02" "b\x1A" "c"
// gives both a and b the target "ab": the text of the whole range without its codes.
TEST_F(LinesFixture, ParserTurnsTokensIntoParts) {
    const std::string Fore = C(Owner.FontColor), Back = C(Owner.BackColor);
    // The literals are split after a code because a hex escape takes all the hex digits that
    // follow: "\x02b" would be one character, not bold and a b. In the last row the comma after 3
    // has no digit behind it, so it is dropped from the text and background 5 stays.
    struct TRow { const char* Name; std::string Input; std::vector<std::string> Parts; } Rows[] = {
        {"bold toggles", "a\x02" "b\x02" "c", {"T:a", "S:b", "T:b", "S:", "T:c"}},
        {"link range", "see\x19" "docs\x1A" "now", {"T:see", "N", "T:docs@docs", "N", "T:now"}},
        {"colour pair then plain", "\x03" "4,1x\x0Fy",
         {"C:" + C(IRCColors[4]) + "/" + C(IRCColors[1]), "T:x", "C:" + Fore + "/" + Back, "S:", "T:y"}},
        {"codes inside a link", "\x19\x03" "4a\x02" "b\x1A" "c",
         {"N", "C:" + C(IRCColors[4]) + "/" + Back, "T:a@ab", "S:b", "T:b@ab", "N", "T:c"}},
        {"double bold", "\x02\x02", {"S:b", "S:"}},
        {"link without end", "\x19" "abc", {"N", "T:abc@abc"}},
        {"reverse swaps the defaults", "\x16", {"C:" + Back + "/" + Fore}},
        {"colour keeps background", "\x03" "5", {"C:" + C(IRCColors[5]) + "/" + Back}},
        {"colour alone restores defaults", "\x03", {"C:" + Fore + "/" + Back}},
        {"plain gives two parts", "\x0F", {"C:" + Fore + "/" + Back, "S:"}},
        {"extended colour", "\x03" "52,88", {"C:" + C(0x0000FF) + "/" + C(0x000000)}},
        {"99 is the default", "\x03" "99,99", {"C:" + Fore + "/" + Back}},
        // What the codes carry on from the ones before them.
        {"reverse then reverse swaps back", "\x16" "a\x16" "b", {"C:" + Back + "/" + Fore, "T:a", "C:" + Fore + "/" + Back, "T:b"}},
        {"reverse then a colour keeps the reversed background", "\x16" "a\x03" "4b",
         {"C:" + Back + "/" + Fore, "T:a", "C:" + C(IRCColors[4]) + "/" + Fore, "T:b"}},
        {"plain then bold turns bold on", "\x02" "a\x0F" "b\x02" "c", {"S:b", "T:a", "C:" + Fore + "/" + Back, "S:", "T:b", "S:b", "T:c"}},
        {"plain then underline turns underline on", "\x1F" "a\x0F" "b\x1F" "c", {"S:u", "T:a", "C:" + Fore + "/" + Back, "S:", "T:b", "S:u", "T:c"}},
        {"colour then reverse then plain", "\x03" "4,2a\x16" "b\x0F" "c",
         {"C:" + C(IRCColors[4]) + "/" + C(IRCColors[2]), "T:a", "C:" + C(IRCColors[2]) + "/" + C(IRCColors[4]), "T:b",
          "C:" + Fore + "/" + Back, "S:", "T:c"}},
        {"comma without digit keeps background", "\x03" "4,5\x03" "3,x", {"C:" + C(IRCColors[4]) + "/" + C(IRCColors[5]), "C:" + C(IRCColors[3]) + "/" + C(IRCColors[5]), "T:x"}},
    };
    // The rows share one list, so nothing may carry over from one line to the next: after the row
    // that ends reversed, the next still expects the owner's own background.
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        TZarnLine& L = Lines.AddLine();
        L.SetFormattedText(Row.Input);
        EXPECT_EQ(Describe(L), Row.Parts);
        EXPECT_FALSE(L.IsUpdating());
    }
}

// Reads the colours from the part itself rather than from its description. Part 0 holds 4 on 2,
// and the reverse code makes part 1 with 2 on 4.
TEST_F(LinesFixture, ReverseSwapsTheCurrentColours) {
    TZarnLine& L = Lines.AddLine();
    L.SetFormattedText("\x03" "4,2\x16" "x");
    EXPECT_EQ(L.Parts(1).FontColor(), IRCColors[2]);
    EXPECT_EQ(L.Parts(1).BackColor(), IRCColors[4]);
}

TEST_F(LinesFixture, EmptyFormattedTextLeavesNoPartsAndReportsOnce) {
    TZarnLine& L = Lines.AddLine();
    L.SetPlainText("x");
    Reports = 0;
    // Empty formatted text removes the part and adds none, unlike SetPlainText(""), which leaves
    // one empty text part.
    L.SetFormattedText("");
    EXPECT_EQ(L.PartCount(), 0);
    EXPECT_EQ(Reports, 1);
    EXPECT_EQ(Lines.Add(""), 1);
    EXPECT_EQ(Lines.Items(1).PartCount(), 0);
}

// The text makes three parts, T:a, S:b and T:b, yet none of them reports on its own.
TEST_F(LinesFixture, AddReportsTwice) {
    Lines.Add("a\x02" "b");
    EXPECT_EQ(Reports, 2) << "once for the empty line, once for the finished one";
}

TEST_F(LinesFixture, SetPlainTextReportsEveryStep) {
    TZarnLine& L = Lines.AddLine();
    L.SetFormattedText("a\x02" "b");
    Reports = 0;
    L.SetPlainText("");
    // Three for the old parts deleted one by one, then one for the new part and one for setting
    // its text, even though that text is empty.
    EXPECT_EQ(Reports, 3 + 2);
    EXPECT_EQ(Describe(L), std::vector<std::string>{"T:"});
}

TEST_F(LinesFixture, IndexesFollowDeletions) {
    for (int I = 0; I < 5; ++I) Lines.Add(std::to_string(I));
    Lines.Delete(0);
    Lines.Delete(1);
    ASSERT_EQ(Lines.Count(), 3);
    for (int I = 0; I < 3; ++I) EXPECT_EQ(Lines.Items(I).Index(), I);
    EXPECT_EQ(Lines.Items(1).Parts(0).Text(), "3");
    TZarnLine& L = Lines.Items(0);
    L.SetFormattedText("a\x02" "b\x02" "c");
    // Takes the first style part out of five; the four left must be numbered 0 to 3 again.
    L.DeletePart(1);
    for (int I = 0; I < L.PartCount(); ++I) EXPECT_EQ(L.Parts(I).Index(), I);
}

// LastIndex is 0 for an empty list as well as for a list of one line, so it cannot tell the two
// apart; Count can.
TEST_F(LinesFixture, LastIndexAndTotalHeightOfFreshLists) {
    EXPECT_EQ(Lines.LastIndex(), 0);
    Lines.Add("a");
    EXPECT_EQ(Lines.LastIndex(), 0);
    EXPECT_EQ(Lines.TotalHeight(), 0);
}

// The list is trimmed when it reaches MaxLines, so after an Add it holds at most MaxLines - 1
// lines.
TEST_F(LinesFixture, AddAtTheCapDropsTheFirstLine) {
    for (int I = 0; I < MaxLines - 1; ++I) Lines.Add(std::to_string(I));
    ASSERT_EQ(Lines.Count(), 9999);
    // The index returned is the one the line had when it was added. The first line is dropped
    // after that, so the new line ends at 9998 and 9999 is no longer a valid index.
    EXPECT_EQ(Lines.Add("new"), 9999);
    EXPECT_EQ(Lines.Count(), 9999);
    EXPECT_EQ(Lines.Items(0).Parts(0).Text(), "1");
    EXPECT_EQ(Lines.Items(9998).Parts(0).Text(), "new");
    EXPECT_EQ(Lines.Items(9998).Index(), 9998);
    EXPECT_EQ(Owner.DestroyedLines.size(), 1u);
}

TEST(LinesCap, ListKeepsTheCapItWasBuiltWith) {
    // Held is what stays after the Adds: one less than the cap. With a cap of 3, five Adds of "0"
    // to "4" leave "3" and "4", so the last text is Held + 2.
    const struct TRow { const char* Name; int Cap; int Held; } Rows[] = {
        {"cap of 3 holds 2 after an Add", 3, 2},
        {"cap of 1 drops the added line itself", 1, 0},
        {"zero keeps the default", 0, MaxLines - 1},
        {"a negative cap keeps the default", -5, MaxLines - 1},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        TStandInOwner Owner;
        TZarnLines Lines(&Owner, Row.Cap);
        for (int I = 0; I < Row.Held + 3; ++I) Lines.Add(std::to_string(I));
        EXPECT_EQ(Lines.Count(), Row.Held);
        if (Row.Held > 0) {
            EXPECT_EQ(Lines.Items(Row.Held - 1).Parts(0).Text(), std::to_string(Row.Held + 2));
        }
        // AddLine alone never applies the cap; the next report of a line removes the first.
        while (Lines.Count() < Row.Held + 2) Lines.AddLine();
        // One report removes one line, however far the list is over its cap. With a cap of 3 the
        // list has grown to 4 lines here and drops to 3.
        Lines.Items(Lines.Count() - 1).SetFormattedText("x");
        EXPECT_EQ(Lines.Count(), Row.Held + 1);
    }
}

// Add reports the empty line before it fills it, so a handler can delete that line while Add is
// still running. Add must then build no parts and return -1 instead of an index.
TEST_F(LinesFixture, AddWhoseNewLineAHandlerDeletesBuildsNothing) {
    Lines.Add("a");
    const struct TRow { const char* Name; void (*Handler)(TZarnLines&); int Left; } Rows[] = {
        {"the new line deleted", [](TZarnLines& L) { L.Delete(L.Count() - 1); }, 1},
        {"the list cleared", [](TZarnLines& L) { L.Clear(); }, 0},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        bool Armed = true;
        Lines.SetOnChange([&](TObject*) {
            if (Armed) {
                // Disarmed before the handler acts, so a report made by the deletion itself cannot
                // start a second one.
                Armed = false;
                Row.Handler(Lines);
            }
        });
        EXPECT_EQ(Lines.Add("b\x02" "c"), -1);
        EXPECT_EQ(Lines.Count(), Row.Left);
        // The handler refers to Armed and Row, which last for this pass only, so it is taken off
        // before they go. It also keeps the refill below from being reported.
        Lines.SetOnChange({});
        while (Lines.Count() < 1) Lines.Add("a");
    }
}

// Valid indexes run from 0 to the count less one. Both -1 and the count itself must be refused
// before anything is removed or reported.
TEST_F(LinesFixture, BadIndexesThrowAndChangeNothing) {
    Lines.Add("a");
    Reports = 0;
    EXPECT_THROW(Lines.Items(1), std::out_of_range);
    EXPECT_THROW(Lines.Items(-1), std::out_of_range);
    EXPECT_THROW(Lines.Delete(1), std::out_of_range);
    EXPECT_THROW(Lines.Items(0).Parts(1), std::out_of_range);
    EXPECT_THROW(Lines.Items(0).DeletePart(-1), std::out_of_range);
    EXPECT_EQ(Lines.Count(), 1);
    EXPECT_EQ(Lines.Items(0).PartCount(), 1);
    EXPECT_EQ(Reports, 0);
}

// Lines with parts first, then grown past the cap with AddLine alone, which never applies
// it: every later report of a line removes the first line, here the reporting line itself.
class OverfullFixture : public LinesFixture {
protected:
    void SetUp() override {
        LinesFixture::SetUp();
        // These four lines come first because the first four edits of the next test each use up
        // one line and need its parts. The empty lines that follow serve the last two edits.
        for (int I = 0; I < 4; ++I) Lines.Add("a\x02" "b\x02" "c");
        while (Lines.Count() < MaxLines + 8) Lines.AddLine();
    }
};

TEST_F(OverfullFixture, FirstLineRemovedByItsOwnReportIsNotTouchedAgain) {
    const struct TRow { const char* Name; void (*Edit)(TZarnLines&); } Rows[] = {
        {"clear", [](TZarnLines& L) { L.Items(0).Clear(); }},
        {"plain text over parts", [](TZarnLines& L) { L.Items(0).SetPlainText("x"); }},
        {"part setter", [](TZarnLines& L) { L.Items(0).Parts(1).SetStyle({fsItalic}); }},
        {"delete part", [](TZarnLines& L) { L.Items(0).DeletePart(2); }},
        {"formatted text", [](TZarnLines& L) { L.Items(0).SetFormattedText("x\x02" "y"); }},
        {"plain text on an empty line", [](TZarnLines& L) { L.Items(0).SetPlainText("x"); }},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        const int Before = Lines.Count();
        // Kept as an address to look up only: the edit destroys the line, so it must not be read
        // through afterwards.
        const TZarnLine* First = &Lines.Items(0);
        Row.Edit(Lines);
        // Exactly one line goes, even for edits of several steps. Plain text over five parts would
        // make seven reports, but the first one destroys the line and the rest must not run.
        EXPECT_EQ(Lines.Count(), Before - 1);
        EXPECT_TRUE(Owner.DestroyedLines.count(First));
    }
}

TEST_F(OverfullFixture, AddPartOnALineTheCapRemovesThrows) {
    const int N = Lines.Count();
    // AddPart returns a reference, and once its own report has removed the line there is no part
    // left to refer to. The throw does not undo that: the line is gone all the same.
    EXPECT_THROW(Lines.Items(0).AddPart(), std::out_of_range);
    EXPECT_EQ(Lines.Count(), N - 1);
}

TEST_F(LinesFixture, EveryDestroyedObjectIsAnnounced) {
    Lines.Add("a\x02" "b\x19" "c");
    Lines.Add("d");
    // Never read, a line holds its text and no part that anyone could refer to; parts
    // only read go back to the text, announced so, as the list changes.
    Lines.Add("e");
    Lines.Add("f");
    Lines.Items(0).DeletePart(0);
    EXPECT_EQ(Owner.DestroyedParts.size(), 1u);
    EXPECT_EQ(Lines.Items(1).Parts(0).Text(), "d");
    EXPECT_EQ(Lines.Items(3).ReadPart(0).Text(), "f");
    Lines.Clear();
    EXPECT_EQ(Owner.DestroyedParts.size(), 6u);
    EXPECT_EQ(Owner.Released, 1);
    EXPECT_EQ(Owner.DestroyedLines.size(), 4u);
}

// Parts only read are made from the line's text again, as the line was given it.
TEST_F(LinesFixture, PartsReadAloneAreMadeAgainAsTheLineWasGiven) {
    Owner.Options.DetectLinks = true;
    const TZarnLine& L = Lines.Items(Lines.Add("\x02see\x03" "4,1 www.example.org\x0F now"));
    // Reads through ReadPart, since a part handed out by Parts would have to stay and could not be
    // made again.
    const auto Read = [&L] {
        std::vector<std::string> Out;
        for (int P = 0; P < L.PartCount(); ++P) Out.push_back(Describe(L.ReadPart(P)));
        return Out;
    };
    // Dropping parts and making them again is no change to the line, so its version must not move.
    const std::uint32_t Version = L.Version();
    const std::vector<std::string> First = Read();
    // S:b, "see", the colours, the space, the address, then colours and style from the plain code,
    // and " now". The detected address is a part of its own with no N around it.
    ASSERT_EQ(First.size(), 8u);
    EXPECT_EQ(First[4], "T:www.example.org@http://www.example.org");
    // What later lines start from is none of this line's business.
    Owner.FontColor = 0x778899;
    Owner.FontStyle = {fsItalic};
    Owner.Options = {};
    // Without this the second reading would find the parts still there and prove nothing about
    // making them again.
    Lines.ReleaseReadParts();
    EXPECT_EQ(Owner.Released, 1);
    EXPECT_EQ(Read(), First);
    EXPECT_EQ(L.Version(), Version);
    EXPECT_EQ(Reports, 2) << "the Add's two reports alone";
}

// Each line keeps what it started from, however many starts the list has seen.
TEST_F(LinesFixture, LinesGivenUnderManyDefaultsEachKeepTheirOwn) {
    constexpr int Count = 4200;
    for (int I = 0; I < Count; ++I) {
        // A different default for each line. The plain code turns it into the line's first part,
        // so a line that picked up another's start would show the wrong number.
        Owner.FontColor = static_cast<TColor>(I);
        Lines.Add("\x0F");
    }
    Lines.ReleaseReadParts();
    for (int I = 0; I < Count; ++I)
        ASSERT_EQ(Describe(Lines.Items(I).ReadPart(0)), DescribeColors(static_cast<TColor>(I), Owner.BackColor)) << I;
}

TEST_F(LinesFixture, PartsHandedOutOrChangedStayAndReadOnesGoAtTheNextAdd) {
    Lines.Add("a\x02" "b");
    Lines.Add("c\x02" "d");
    Lines.Add("e\x02" "f");
    Lines.Add("hit");
    Lines.Add("shown");
    Lines.Add("gone");
    TZarnLine& Changed = Lines.Items(1);
    // Once its address is given out, the part has to stay where it is through later changes of the
    // list; the same address is compared at the end.
    const TZarnPart* HandedOut = &Lines.Items(0).Parts(1);
    EXPECT_EQ(Changed.ReadPart(0).Text(), "c");
    // Changes the line, so its parts no longer follow from the text it was given: making them
    // again would lose "g".
    Changed.AddPart().SetText("g");
    EXPECT_EQ(Lines.Items(2).ReadPart(0).Text(), "e");
    // Drawn, a line lets its parts go with its layout, unless one was hit.
    TTestCanvas Canvas{8, 13};
    for (TZarnLine* L : {&Lines.Items(3), &Lines.Items(4)}) {
        int X = 0, Y = 0;
        L->Draw(Canvas, X, Y, 20, TRect{0, 0, 800, 600}, {});
    }
    EXPECT_NE(Lines.Items(3).PartAt(4, 5), nullptr);
    Lines.Items(3).ReleasePartRecords();
    Lines.Items(4).ReleasePartRecords();
    EXPECT_EQ(Owner.Released, 1) << "the line shown";
    // A deletion changes the list as an Add does.
    EXPECT_EQ(Lines.Items(5).ReadPart(0).Text(), "gone");
    Lines.Delete(5);
    EXPECT_EQ(Owner.Released, 3) << "lines 2 and 5 as well";
    EXPECT_EQ(&Lines.Items(0).ReadPart(1), HandedOut);
    EXPECT_EQ(Describe(Changed), (std::vector<std::string>{"T:c", "S:b", "T:d", "T:g"}));
    EXPECT_EQ(Describe(Lines.Items(2)), (std::vector<std::string>{"T:e", "S:b", "T:f"}));
}

// A line's texts are read from its own text, as its parts would hold them, making none:
// so a search or a copy of the whole list makes no part.
TEST_F(LinesFixture, TextsAreReadAsThePartsWouldHoldThemAndSearchesAndCopiesMakeNoPart) {
    const std::string Inputs[] = {
        "plain", "a\x02" "b\x0F" "c", "see\x19" "docs\x1A" "now", "\x19\x03" "4a\x02" "b\x1A" "c",
        "go to www.example.org and https://a.b/c now", "\x19 www.example.org \x1A www.example.org",
        "\x1D" "it\x04" "FF0000,00FF00red\x11" "mono", "\x19", "\x16\x03" "52,88x\x03,",
    };
    // Each input is added with both options off and then on, because they change where a text is
    // split into parts.
    for (const bool Extended : {false, true}) {
        Owner.Options.DetectLinks = Extended;
        Owner.Options.ModernCodes = Extended;
        for (const std::string& In : Inputs) {
            SCOPED_TRACE(In);
            const TZarnLine& L = Lines.Items(Lines.Add(In));
            std::vector<std::string_view> Texts;
            L.ReadPartTexts(Texts);
            // Copied into strings at once, so the comparison does not depend on what the views
            // point into after the parts are made, nor on Texts being filled again.
            const std::vector<std::string> Unmade(Texts.begin(), Texts.end());
            std::vector<std::string> Made;
            for (int P = 0; P < L.PartCount(); ++P) Made.emplace_back(L.ReadPart(P).TextView());
            EXPECT_EQ(Unmade, Made);
            L.ReadPartTexts(Texts);
            EXPECT_EQ(std::vector<std::string>(Texts.begin(), Texts.end()), Made) << "the parts' own";
        }
    }
    Lines.Clear();
    for (int I = 0; I < 30; ++I) Lines.Add("line " + std::to_string(I));
    Owner.Released = 0;
    TFindCount Count;
    Count.Start(Lines, "line", {});
    EXPECT_EQ(Count.Total(), 30);
    const std::optional<TFindMatch> Last = FindText(Lines, "line 29", TPartPos{});
    ASSERT_TRUE(Last);
    EXPECT_EQ(Last->First.Line, 29);
    const std::optional<std::string> Copied = CopyRangeText(Lines, TPartPos{0, 0, 1}, TPartPos{29, 0, 7});
    ASSERT_TRUE(Copied);
    EXPECT_EQ(Copied->substr(0, 8), "line 0\r\n");
    EXPECT_EQ(Copied->substr(Copied->size() - 7), "line 29");
    // An Add lets go of parts that were only read and counts their lines. Released staying 0
    // therefore shows that the count, the search and the copy made none.
    Lines.Add("next");
    EXPECT_EQ(Owner.Released, 0);
}

TEST(LinesWithoutAnOwner, LetReadPartsGoAndMakeThemAgainAsWell) {
    // With no owner there is nobody to announce to or to take defaults from; reading, releasing
    // and making parts again must work all the same.
    TZarnLines Lines(nullptr);
    const TZarnLine& L = Lines.Items(Lines.Add("a\x02" "b"));
    EXPECT_EQ(L.ReadPart(2).Text(), "b");
    Lines.Add("next");
    EXPECT_EQ(L.ReadPart(2).Text(), "b");
}

// Nothing is timed here: the sizes are such that work growing with the square of the length would
// keep the test from ending in reasonable time.
TEST_F(LinesFixture, ParserTakesAnyBytesInLinearTime) {
    std::string All;
    for (int I = 0; I < 256; ++I) All += static_cast<char>(I);
    std::string StrayCommas = "\x03,\x03" "1,,\x03" "123,456,\x03" "00,,";
    const struct TRow { const char* Name; std::string Input; } Rows[] = {
        {"every byte", All + All},
        {"stray commas and digits", StrayCommas},
        {"ten megabyte line", std::string(10'000'000, 'x')},
        {"million codes in a row", std::string(1'000'000, ircUnderline)},
        {"million link starts without an end", std::string(1'000'000, ircLinkStart)},
        {"link start then a million bold toggles", "\x19" + std::string(1'000'000, ircBold)},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        TZarnLine& L = Lines.Items(Lines.Add(Row.Input));
        std::string Joined;
        for (int I = 0; I < L.PartCount(); ++I) Joined += L.Parts(I).Text();
        // The parts' texts joined must equal the input with its codes stripped, so no byte is lost
        // or doubled whatever the codes around it.
        EXPECT_EQ(Joined, StripCodes(Row.Input));
        Lines.Clear();
    }
}

TEST_F(LinesFixture, LinkTargetsOfManyRangesShareOneBuffer) {
    std::string S;
    // None of the ranges has an end, so each target runs to the end of the line: 400,000
    // characters for the first, two fewer for the next, "ab" for the last. Separate copies would
    // add up to about 40 thousand million bytes.
    for (int I = 0; I < 200'000; ++I) S += "\x19" "ab";
    TZarnLine& L = Lines.Items(Lines.Add(S));
    ASSERT_EQ(L.PartCount(), 400'000);
    EXPECT_EQ(L.Parts(1).LinkView().size(), 400'000u);
    EXPECT_EQ(L.Parts(3).LinkView().data(), L.Parts(1).LinkView().data() + 2) << "one buffer, sliced";
    EXPECT_EQ(L.Parts(L.PartCount() - 1).Link(), "ab");
}

// An object with a member function to bind as a line's handler. The handler keeps its address, so
// it must outlive its use there.
struct TReportCounter {
    int Reports = 0;
    void Count(TObject*) { ++Reports; }
};

TEST_F(LinesFixture, ALineReportsToTheHandlerItWasGivenInsteadOfItsList) {
    TZarnLine& L = Lines.Items(Lines.Add("a"));
    // The Add has already been reported to the list, so later counts are compared with this number
    // rather than with 0.
    const int ListReports = Reports;
    TReportCounter Own;
    L.SetOnChange(TNotifyMethod::Of<&TReportCounter::Count>(&Own));
    L.SetPlainText("b");
    EXPECT_EQ(Own.Reports, 3) << "the old part deleted, the new one added, its text set";
    EXPECT_EQ(Reports, ListReports);
    // An empty handler does not bring the list's back: the next edit is reported to nobody. It
    // also lets go of Own, which ends before the list does.
    L.SetOnChange(TNotifyMethod{});
    L.SetPlainText("c");
    EXPECT_EQ(Own.Reports, 3);
    EXPECT_EQ(Reports, ListReports);
}

// A line of no list keeps its own watch for its destruction; a handler that destroys it
// during a report leaves the reporting code nothing to touch.
TEST(LineOfNoList, DestroyedByItsOwnReportIsNotTouchedAgain) {
    struct TDestroyer {
        std::unique_ptr<TZarnLine>* Line;
        void Destroy(TObject*) {
            (*Line)->SetUpdating(true);
            // Destroys the line while its SetPlainText is still running further up the stack.
            Line->reset();
        }
    };
    auto Line = std::make_unique<TZarnLine>(nullptr);
    TDestroyer Destroyer{&Line};
    Line->SetOnChange(TNotifyMethod::Of<&TDestroyer::Destroy>(&Destroyer));
    Line->SetPlainText("gone at its first report");
    EXPECT_EQ(Line, nullptr);
}

// A parsed line keeps its parts' text together; a part's text stays where it is however
// the line is edited around it, and a reference to a new part stays good while more come.
TEST_F(LinesFixture, EditsAroundAPartOfAParsedLineLeaveItsTextInPlace) {
    TZarnLine& L = Lines.Items(Lines.Add("first\x02" "second\x02" "third"));
    ASSERT_EQ(L.PartCount(), 5);
    // Both references are taken once and used through all the edits, though the last one moves
    // Third from index 4 to 3.
    const TZarnPart& First = L.Parts(0);
    const TZarnPart& Third = L.Parts(4);
    const std::string_view FirstView = First.TextView();
    const std::string_view ThirdView = Third.TextView();
    struct TRow { const char* Name; void (*Edit)(TZarnLine&); } Rows[] = {
        {"middle part given a longer text", [](TZarnLine& Ln) { Ln.Parts(2).SetText("a much longer second run"); }},
        {"middle part given a colour", [](TZarnLine& Ln) { Ln.Parts(2).SetFontColor(IRCColors[4]); }},
        {"parts added past the packed room",
         [](TZarnLine& Ln) {
             // Forty more parts are added before this reference is used again, so growing the line
             // must not move parts that already exist.
             TZarnPart& Added = Ln.AddPart();
             for (int I = 0; I < 40; ++I) Ln.AddPart().SetText("more " + std::to_string(I));
             Added.SetText("added first");
         }},
        {"parts in between deleted", [](TZarnLine& Ln) { Ln.DeletePart(1); }},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        Row.Edit(L);
        EXPECT_EQ(First.TextView().data(), FirstView.data());
        EXPECT_EQ(First.TextView(), "first");
        EXPECT_EQ(Third.TextView().data(), ThirdView.data());
        EXPECT_EQ(Third.TextView(), "third");
    }
    // It was added at index 5 and moved down to 4 when part 1 was deleted.
    EXPECT_EQ(L.Parts(4).Text(), "added first");
    EXPECT_EQ(L.Parts(L.PartCount() - 1).Text(), "more 39");
}

// A parsed line holds its parts in one block: a part taken out of the middle first, then
// the others from the front, leaves every other part whole with its text, link and index,
// and the last one takes the block along (the sanitizers watch that).
TEST_F(LinesFixture, PartsOfAParsedLineGoOneByOneFromAnywhere) {
    TZarnLine& L = Lines.Items(Lines.Add("see\x19" "docs\x1A" "now\x02" "bold\x02" "end"));
    // A copy of the descriptions that loses the same entry as the line at each step, so every
    // remaining part can be compared after each deletion.
    std::vector<std::string> Expected;
    for (int I = 0; I < L.PartCount(); ++I) Expected.push_back(Describe(L.Parts(I)));
    ASSERT_EQ(Expected[2], "T:docs@docs");
    const auto Erase = [&](int I) {
        L.DeletePart(I);
        Expected.erase(Expected.begin() + I);
        for (int K = 0; K < L.PartCount(); ++K) {
            EXPECT_EQ(L.Parts(K).Index(), K);
            EXPECT_EQ(Describe(L.Parts(K)), Expected[static_cast<std::size_t>(K)]);
        }
    };
    Erase(3);
    while (L.PartCount() > 0) Erase(0);
    // The last deletion gave up the parts' storage, so a new part has to find a place of its own,
    // with numbering from 0 again.
    L.AddPart().SetText("again");
    EXPECT_EQ(L.Parts(0).Text(), "again");
}

} // namespace
} // namespace Zarn
