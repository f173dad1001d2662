// Parts as short readable strings, for tests to compare a line's parts at a glance:
// the kind's letter, what the part holds, and its link after an '@'.
// "T:abc", "T:abc@link", "S:bu", "S:", "C:fore/back" (decimal), "I:kept text@link", "N".
// Style letters in bit order: b(old), i(talic), u(nderline), s(trike-out), m(onospace).
#pragma once

#include "ZarnLine.h"
#include "ZarnPart.h"

#include <string>
#include <vector>

namespace Zarn {

inline std::string DescribeColors(TColor Fore, TColor Back) {
    return "C:" + std::to_string(Fore) + "/" + std::to_string(Back);
}

inline std::string Describe(const TZarnPart& P) {
    std::string S;
    switch (P.Kind()) {
    case pkNone: S = "N"; break;
    case pkText: S = "T:" + P.Text(); break;
    case pkColor: S = DescribeColors(P.FontColor(), P.BackColor()); break;
    case pkStyle:
        S = "S:";
        if (P.Style().Contains(fsBold)) S += "b";
        if (P.Style().Contains(fsItalic)) S += "i";
        if (P.Style().Contains(fsUnderline)) S += "u";
        if (P.Style().Contains(fsStrikeOut)) S += "s";
        if (P.Style().Contains(fsMonospace)) S += "m";
        break;
    case pkImage: S = P.Text().empty() ? "I" : "I:" + P.Text(); break;
    }
    if (P.HasLink()) S += "@" + P.Link();
    return S;
}

inline std::vector<std::string> Describe(const TZarnLine& L) {
    std::vector<std::string> Out;
    for (int I = 0; I < L.PartCount(); ++I) Out.push_back(Describe(L.Parts(I)));
    return Out;
}

} // namespace Zarn
