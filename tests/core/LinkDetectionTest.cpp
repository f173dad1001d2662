// Plain URLs in formatted text become linked parts when the owner asks for it.
#include "IRCTags.h"
#include "PartDescription.h"
#include "StandInOwner.h"
#include "UrlScan.h"
#include "ZarnLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Zarn {
namespace {

std::vector<std::string> Parsed(const std::string& Input, bool Detect) {
    TStandInOwner Owner;
    Owner.Options.DetectLinks = Detect;
    TZarnLines Lines(&Owner);
    return Describe(Lines.Items(Lines.Add(Input)));
}

TEST(LinkDetection, PlainUrlsAreCutIntoLinkedParts) {
    struct TRow { const char* Name; std::string Input; std::vector<std::string> Parts; } Rows[] = {
        {"a whole run", "http://a.b/c", {"T:http://a.b/c@http://a.b/c"}},
        {"inside a sentence", "see https://x.org/p now", {"T:see ", "T:https://x.org/p@https://x.org/p", "T: now"}},
        {"full stop after it", "go to ftp://f.net.", {"T:go to ", "T:ftp://f.net@ftp://f.net", "T:."}},
        {"every trailing mark", "http://a.b,;:!?')\"", {"T:http://a.b@http://a.b", "T:,;:!?')\""}},
        {"closing parenthesis of the sentence", "(http://a.b/x)", {"T:(", "T:http://a.b/x@http://a.b/x", "T:)"}},
        {"paired parenthesis stays", "http://w.org/F_(a).", {"T:http://w.org/F_(a)@http://w.org/F_(a)", "T:."}},
        {"paired one kept, unpaired one cut", "(http://w.org/F_(a))", {"T:(", "T:http://w.org/F_(a)@http://w.org/F_(a)", "T:)"}},
        {"www without scheme", "at www.example.com!", {"T:at ", "T:www.example.com@www.example.com", "T:!"}},
        {"mail", "mailto:me@x.org", {"T:mailto:me@x.org@mailto:me@x.org"}},
        {"irc and ircs", "irc://n/c ircs://n/d", {"T:irc://n/c@irc://n/c", "T: ", "T:ircs://n/d@ircs://n/d"}},
        {"any case", "HTTP://A.B", {"T:HTTP://A.B@HTTP://A.B"}},
        {"two side by side", "www.a.b www.c.d", {"T:www.a.b@www.a.b", "T: ", "T:www.c.d@www.c.d"}},
        {"ends before an angle bracket", "<http://a.b>", {"T:<", "T:http://a.b@http://a.b", "T:>"}},
        {"nothing after the beginning", "http:// www. x", {"T:http:// www. x"}},
        {"only punctuation after it", "http://...", {"T:http://..."}},
        {"a letter before it", "xhttp://a.b awww.c.d", {"T:xhttp://a.b awww.c.d"}},
        {"already inside a link code", "\x19" "http://a.b\x1A", {"N", "T:http://a.b@http://a.b", "N"}},
        {"link code around more", "\x19" "go www.a.b\x1A", {"N", "T:go www.a.b@go www.a.b", "N"}},
        {"codes around it keep their parts", "\x02" "http://a.b\x02" "!", {"S:b", "T:http://a.b@http://a.b", "S:", "T:!"}},
        {"cut at a code", "http://a.b\x03" "4/c", {"T:http://a.b@http://a.b", "C:" + std::to_string(IRCColors[4]) + "/" + std::to_string(0x445566), "T:/c"}},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        EXPECT_EQ(Parsed(Row.Input, true), Row.Parts);
    }
}

TEST(LinkDetection, OffLeavesUrlsAsPlainText) {
    EXPECT_EQ(Parsed("see http://a.b now", false), (std::vector<std::string>{"T:see http://a.b now"}));
    EXPECT_EQ(Parsed("www.a.b", false), (std::vector<std::string>{"T:www.a.b"}));
}

TEST(LinkDetection, LinesWithoutAnOwnerDetectNothing) {
    TZarnLines Lines(nullptr);
    EXPECT_EQ(Describe(Lines.Items(Lines.Add("http://a.b"))), (std::vector<std::string>{"T:http://a.b"}));
}

TEST(LinkDetection, ScanFindsEachUrlOfALongRunInOneWalk) {
    std::string Run;
    for (int I = 0; I < 1000; ++I) Run += "word http://h/" + std::to_string(I) + ". ";
    std::size_t From = 0;
    int Found = 0;
    for (TUrlSpan Url = FindUrl(Run); Url.Length > 0; Url = FindUrl(Run, From)) {
        EXPECT_EQ(Run.substr(Url.Pos, Url.Length), "http://h/" + std::to_string(Found));
        From = Url.Pos + Url.Length;
        ++Found;
    }
    EXPECT_EQ(Found, 1000);
}

} // namespace
} // namespace Zarn
