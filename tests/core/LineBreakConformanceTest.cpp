// Every case of Unicode's LineBreakTest.txt through the break opportunities the layout uses.
#include "LineBreaks.h"
#include "UnicodeTestFile.h"

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <sstream>
#include <string>

namespace Zarn {
namespace {

// The cases where ICU 72's line rules differ from the file's, by their code points.
std::map<std::string, std::string> LibraryDifferences() {
    // The texts explain the entries to a reader; the test looks at the keys alone.
    const std::string Hyphen = "a hyphen that begins a word stays with it: ICU 72 has the rule that Unicode 15.1 "
                               "added as LB20a, the 15.0 file breaks after the hyphen";
    const std::string Decimal = "ICU keeps a comma or full stop with a digit after it (.5, a.2) by the pair rule "
                                "IS x NU; the file's numbers need a digit before them";
    std::map<std::string, std::string> Out;
    // A key must be spelled just as CodePoints writes it: upper case hex with one space between
    // code points and no break marks.
    for (const char* Key : {"002D 0023", "002D 0308 0023", "002D 00A7", "002D 0308 00A7", "002D 50005", "002D 0308 50005",
                            "002D 0E01", "002D 0308 0E01"})
        Out[Key] = Hyphen;
    for (const char* Key : {"002C 0030", "002C 0308 0030",
                            "0065 0071 0075 0061 006C 0073 0020 002E 0033 0035 0020 0063 0065 006E 0074 0073",
                            "0061 002E 0032 0020", "0061 002E 0032 0020 0915", "0061 002E 0032 0020 672C",
                            "0061 002E 0032 3000 672C", "0061 002E 0032 3000 307E", "0061 002E 0032 3000 0033",
                            "0041 002E 0031 0020 BABB", "BD24 C5B4 002E 0020 0041 002E 0032 0020 BCFC",
                            "BD10 C694 002E 0020 0041 002E 0033 0020 BABB", "C694 002E 0020 0041 002E 0034 0020 BABB",
                            "0061 002E 0032 3000 300C"})
        Out[Key] = Decimal;
    return Out;
}

// The code points of a case, without its break marks.
std::string CodePoints(const std::string& Line) {
    std::istringstream In(Line);
    std::string Out;
    std::string Word;
    // A word counts as a code point if it holds nothing but upper case hex digits, which drops the
    // marks: "× 002D × 0023 ÷" becomes "002D 0023".
    while (In >> Word)
        if (Word.find_first_not_of("0123456789ABCDEF") == std::string::npos) Out += (Out.empty() ? "" : " ") + Word;
    return Out;
}

TEST(LineBreakConformance, UnicodesLineBreakTestPassesButForListedDifferencesOfTheLibrary) {
    const auto Lines = ReadUnicodeTestFile(ZARN_UNICODE_DATA "/auxiliary/LineBreakTest.txt");
    // Guards against an empty or cut file, which would otherwise leave the loop with little to
    // compare and let the test pass.
    ASSERT_GT(Lines.size(), 5000u);
    const auto Differences = LibraryDifferences();
    // Both objects are reused from case to case, so Find has to replace what Found held; leftovers
    // would show up as extra bounds.
    TLineBreaks Breaks;
    std::vector<TLineBreak> Found;
    int Passed = 0;
    int Differed = 0;
    for (const TTestLine& Line : Lines) {
        const TSegmentCase Case = ParseSegmentCase(Line.Text);
        Breaks.Find(Case.Text, Found);
        std::vector<int> Bounds;
        for (const TLineBreak& B : Found) Bounds.push_back(B.At);
        // A listed case must keep differing. When the library comes to agree with the file, the
        // test fails until the entry is removed, so the list cannot hide cases that pass. Such a
        // case is counted apart and does not reach the comparison below.
        if (Differences.count(CodePoints(Line.Text))) {
            ++Differed;
            EXPECT_NE(Bounds, Case.Bounds) << "line " << Line.Number << " passes now: take it off the list";
            continue;
        }
        if (Bounds == Case.Bounds)
            ++Passed;
        else
            ADD_FAILURE() << "line " << Line.Number << ": " << Line.Text;
    }
    // Each key has to match exactly one line of the file: a case that was dropped or respelled
    // makes the count too low, a repeated one too high.
    EXPECT_EQ(Differed, static_cast<int>(Differences.size())) << "a listed difference is no longer in the file";
    // The rate is taken over all the lines, listed differences included, so it stays below the
    // full number even when the test passes.
    std::cout << "LineBreakTest.txt: " << PassRate(Passed, static_cast<int>(Lines.size())) << ", " << Differed
              << " listed differences of ICU's\n";
}

} // namespace
} // namespace Zarn
