// Every case of Unicode's BidiCharacterTest.txt through the paragraph levels and the visual
// runs of a row that the layout uses, the whole text taken as one row.
#include "BidiParagraph.h"
#include "UnicodeTestFile.h"

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <sstream>

namespace Zarn {
namespace {

// The cases where ICU 72's own levels differ from the file's (calling the library directly
// gives the same), by their text and paragraph direction, with the reason.
std::map<std::string, std::string> LibraryDifferences() {
    // These two reasons are shared by many of the cases below.
    const std::string AfterPdf = "a character right after a PDF (an isolate initiator or a bracket) gets the level "
                                 "of the embedding the PDF closed";
    const std::string MarkAfterBracket = "a non-spacing mark after a bracket that N0 turned keeps its own direction "
                                         "instead of taking the bracket's";
    // A key is the first two fields of a line in the file, joined again by a semicolon: the code
    // points and the direction, 0 for left to right, 1 for right to left, 2 for automatic. The
    // test looks it up as a string, so digits, case and spacing must be those of the file.
    std::map<std::string, std::string> Out = {
        {"0061 202A 0062 202C 0020 0031 0020 0032;0", "with no right-to-left character ICU leaves everything at the "
                                                      "paragraph level: b at 0, not 2; the same order on screen"},
        {"0041 200F 005B 05D0 005D 200D 20D6;0", MarkAfterBracket + ", across a joiner"},
        {"0041 200F 005B 200D 20D6 05D0 005D 200D 20D6;0", MarkAfterBracket + ", across a joiner"},
        {"0041 200F 005B 200D 200B 20D6 05D0 005D 200B 200D 20D6;0", MarkAfterBracket + ", across boundary neutrals"},
    };
    // In the first key the PDF, 202C, is followed by the isolate initiator 2066; in others, such
    // as 202A 202E 0061 202C 0028, by a bracket.
    for (const char* Key : {
             "202E 0061 202A 0062 202C 2066 0063 2069 202A 0064 202C 0065 202C;2",
             "202E 0061 202A 0062 202C 2066 0063 2069 202A 0064 202C 0065 202C;1",
             "202D 05D0 202B 05D1 202C 2068 05D2 2069 202B 05D3 202C 05D4 202C;2",
             "202D 0661 202B 0662 202C 2068 0663 2069 202B 0664 202C 0665 202C;0",
             "202A 05D0 0028 05D1 202C 202D 0029;2", "202A 05D0 0028 05D1 202C 202D 0029 202C;2",
             "202B 0061 0028 0062 202C 202E 0029;2", "202B 0061 0028 0062 202C 202E 0029 202C;2",
             "202A 202E 0061 202C 0028 05D0 202C 202D 0029 202C;2", "202B 202D 05D0 202C 0028 0061 202C 202E 0029 202C;2",
             "202A 202E 0061 202C 0028 005B 05D0 202C 202D 005D 0029 202C;2",
             "202B 202D 05D0 202C 0028 005B 0061 202C 202E 005D 0029 202C;2",
             "202D 0028 202C 202A 05D0 0029 05D1;2", "202D 0028 202C 202A 05D0 0029 05D1 202C;2",
             "202E 0028 202C 202B 0061 0029 0062;2", "202E 0028 202C 202B 0061 0029 0062 202C;2",
             "202D 202E 0061 202C 0028 202C 202A 05D0 0029 05D1;2", "202E 202D 05D0 202C 0028 202C 202B 0061 0029 0062;2",
             "202D 202E 0061 202C 0028 005B 202C 202A 05D0 005D 0029 05D1;2",
             "202E 202D 05D0 202C 0028 005B 202C 202B 0061 005D 0029 0062;2"})
        Out[Key] = AfterPdf;
    // The first key is a(b) and a mark, in a right-to-left paragraph. The a before and the b
    // inside turn the brackets left to right, and by the standard the mark after the closing one
    // goes with it.
    for (const char* Key : {"0061 0028 0062 0029 0331;1", "0061 0028 0332 0062 0029 0333;1", "05D0 0028 05D1 0029 0331;0",
                            "05D0 0028 0332 05D1 0029 0333;0", "0661 0028 0662 0029 0331;0",
                            "0661 0028 0332 0662 0029 0333;0"})
        Out[Key] = MarkAfterBracket;
    // a, 64 opening brackets, b, 64 closing ones: deeper than the 63 pairs the algorithm
    // tracks, where it stops pairing; ICU pairs the brackets it still can.
    std::string Deep = "0061";
    // Each piece brings its own leading space, so the key keeps the file's single spaces. The
    // finished text has 1 + 64 + 1 + 64 = 130 characters.
    for (int I = 0; I < 64; ++I) Deep += " 0028";
    Deep += " 0062";
    for (int I = 0; I < 64; ++I) Deep += " 0029";
    Out[Deep + ";1"] = "brackets nested past the 63 pairs the algorithm tracks are still paired";
    return Out;
}

// An empty field between two semicolons is kept, but a line ending in a semicolon gives no empty
// field after it.
std::vector<std::string> Fields(const std::string& Line) {
    std::vector<std::string> Out;
    std::istringstream In(Line);
    std::string Field;
    while (std::getline(In, Field, ';')) Out.push_back(Field);
    return Out;
}

// Runs of spaces count as one separator, and an empty text gives no words.
std::vector<std::string> Words(const std::string& Text) {
    std::istringstream In(Text);
    std::vector<std::string> Out;
    std::string Word;
    while (In >> Word) Out.push_back(Word);
    return Out;
}

// Each line holds five fields: code points, direction, expected base level, expected levels and
// expected visual order. A case passes when the last three all agree with the paragraph; a listed
// case is required to fail instead.
TEST(BidiConformance, UnicodesBidiCharacterTestPassesButForListedDifferencesOfTheLibrary) {
    const auto Lines = ReadUnicodeTestFile(ZARN_UNICODE_DATA "/BidiCharacterTest.txt");
    // Without this a missing or cut-off file would pass, as the loop would have little or nothing
    // to check.
    ASSERT_GT(Lines.size(), 50000u);
    // The file's direction number is the index here, so the order of the entries matters.
    constexpr TTextDirection Directions[] = {TTextDirection::LeftToRight, TTextDirection::RightToLeft,
                                             TTextDirection::Auto};
    const auto Differences = LibraryDifferences();
    // The paragraph and the runs are reused from case to case, so Set and VisualRuns must leave
    // nothing behind from the one before.
    TBidiParagraph Paragraph;
    std::vector<TBidiRun> Runs;
    int Passed = 0;
    int Differed = 0;
    for (const TTestLine& Line : Lines) {
        const auto F = Fields(Line.Text);
        ASSERT_EQ(F.size(), 5u) << "line " << Line.Number;
        Paragraph.Set(Utf8FromHex(F[0]), Directions[std::stoi(F[1])]);
        // Levels of the characters the algorithm keeps; "x" marks those it sets aside,
        // which the visual order leaves out too.
        const auto Expected = Words(F[3]);
        std::string Levels;
        std::vector<bool> Kept;
        for (int I = 0; I < Paragraph.CharCount(); ++I) {
            const bool Keep = Expected[static_cast<std::size_t>(I)] != "x";
            Kept.push_back(Keep);
            // Built in the file's own notation so that the whole row compares as one string:
            // levels 0 and 2 with a character set aside between them give "0 x 2".
            Levels += (I ? " " : "") + (Keep ? std::to_string(Paragraph.Level(I)) : std::string("x"));
        }
        Paragraph.VisualRuns(0, Paragraph.CharCount(), Runs);
        std::string Order;
        for (const TBidiRun& Run : Runs)
            for (int K = 0; K < Run.Count; ++K) {
                // A right-to-left run is read from its far end: start 3 and count 4 give 6, 5, 4,
                // 3, where a left-to-right run gives 3, 4, 5, 6.
                const int I = Run.RightToLeft ? Run.Start + Run.Count - 1 - K : Run.Start + K;
                // Characters set aside are skipped but still use up their index, so with 1 set
                // aside the order may read "0 2".
                if (Kept[static_cast<std::size_t>(I)]) Order += (Order.empty() ? "" : " ") + std::to_string(I);
            }
        std::string ExpectedOrder;
        // The expected order is joined afresh with single spaces, so the file's spacing there does
        // not matter; the levels are compared as they stand.
        for (const std::string& W : Words(F[4])) ExpectedOrder += (ExpectedOrder.empty() ? "" : " ") + W;
        const bool Ok = Paragraph.BaseLevel() == std::stoi(F[2]) && Levels == F[3] && Order == ExpectedOrder;
        const auto Known = Differences.find(F[0] + ";" + F[1]);
        // A listed case counts neither as passed nor as an unexpected failure, and it must go on
        // differing, which keeps outdated entries from staying in the list.
        if (Known != Differences.end()) {
            ++Differed;
            EXPECT_FALSE(Ok) << "line " << Line.Number << " passes now: take it off the list of differences";
            continue;
        }
        if (Ok)
            ++Passed;
        else
            ADD_FAILURE() << "line " << Line.Number << ": " << Line.Text << "\n  levels " << Levels << "\n  order  "
                          << Order << "\n  base " << Paragraph.BaseLevel();
    }
    // Differed counts lines of the file and the map counts distinct keys, so this also fails if a
    // listed case occurs twice.
    EXPECT_EQ(Differed, static_cast<int>(Differences.size())) << "a listed difference is no longer in the file";
    // The rate is taken over all the lines, the listed differences included.
    std::cout << "BidiCharacterTest.txt: " << PassRate(Passed, static_cast<int>(Lines.size())) << ", " << Differed
              << " listed differences of ICU's\n";
}

} // namespace
} // namespace Zarn
