// Reading Unicode's own conformance files as Debian's unicode-data installs them.
#pragma once

#include "Utf8.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace Zarn {

// The lines of a conformance file with their comments cut off, blank ones left out,
// each with its line number. An unreadable file fails the test: the project installs it.
struct TTestLine {
    int Number = 0;
    std::string Text;
};

inline std::vector<TTestLine> ReadUnicodeTestFile(const std::string& Path) {
    std::ifstream In(Path);
    EXPECT_TRUE(In.good()) << Path << " is missing: ./run installs it with the package unicode-data";
    std::vector<TTestLine> Lines;
    std::string Line;
    for (int Number = 1; std::getline(In, Line); ++Number) {
        Line = Line.substr(0, Line.find('#'));
        if (Line.find_first_not_of(" \t") != std::string::npos) Lines.push_back({Number, Line});
    }
    return Lines;
}

// Code points written in hex, separated by spaces, as UTF-8.
inline std::string Utf8FromHex(const std::string& Hex) {
    std::istringstream In(Hex);
    std::string Out;
    std::string Word;
    while (In >> Word) AppendUtf8(Out, static_cast<char32_t>(std::stoul(Word, nullptr, 16)));
    return Out;
}

// A segmentation case, "÷ 0041 × 0308 ÷ 0020 ÷": the text and the character positions
// of every boundary, both ends included.
struct TSegmentCase {
    std::string Text;
    std::vector<int> Bounds;
};

inline TSegmentCase ParseSegmentCase(const std::string& Line) {
    static const std::string Break = "\xC3\xB7";   // ÷
    static const std::string NoBreak = "\xC3\x97"; // ×
    TSegmentCase Case;
    std::istringstream In(Line);
    std::string Word;
    int Chars = 0;
    while (In >> Word) {
        if (Word == Break) {
            Case.Bounds.push_back(Chars);
        } else if (Word != NoBreak) {
            AppendUtf8(Case.Text, static_cast<char32_t>(std::stoul(Word, nullptr, 16)));
            ++Chars;
        }
    }
    return Case;
}

// The share of cases passed, for the test's output.
inline std::string PassRate(int Passed, int Total) {
    std::ostringstream Out;
    Out << Passed << " of " << Total << " cases pass (" << (Total ? 100.0 * Passed / Total : 0.0) << "%)";
    return Out.str();
}

} // namespace Zarn
