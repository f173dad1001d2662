// Every case of Unicode's GraphemeBreakTest.txt through the cluster boundaries the layout uses.
#include "GraphemeBreaks.h"
#include "UnicodeTestFile.h"

#include <gtest/gtest.h>

#include <iostream>

namespace Zarn {
namespace {

TEST(GraphemeConformance, EveryCaseOfUnicodesGraphemeBreakTestPasses) {
    const auto Lines = ReadUnicodeTestFile(ZARN_UNICODE_DATA "/auxiliary/GraphemeBreakTest.txt");
    // Without this, a data file read as empty would let the test pass with no case checked.
    ASSERT_GT(Lines.size(), 500u);
    // Shared by all cases, so each Find must replace the boundaries of the case before. A mismatch
    // is recorded without stopping, so one run lists every failing case.
    TGraphemeBreaks Breaks;
    std::vector<int> Bounds;
    int Passed = 0;
    for (const TTestLine& Line : Lines) {
        const TSegmentCase Case = ParseSegmentCase(Line.Text);
        Breaks.Find(Case.Text, Bounds);
        if (Bounds == Case.Bounds)
            ++Passed;
        else
            ADD_FAILURE() << "line " << Line.Number << ": " << Line.Text;
    }
    std::cout << "GraphemeBreakTest.txt: " << PassRate(Passed, static_cast<int>(Lines.size())) << '\n';
}

} // namespace
} // namespace Zarn
