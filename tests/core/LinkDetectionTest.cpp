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

// Parses one line and returns its parts as text: T for a text part, with its link after the @, C
// for colours, S for styles and N for the part made by a link code. The option is set before Add
// because it decides how the added text is cut, and Owner is declared first so that it outlives
// the lines that point to it.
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
        {"www without scheme", "at www.example.com!", {"T:at ", "T:www.example.com@http://www.example.com", "T:!"}},
        {"mail", "mailto:me@x.org", {"T:mailto:me@x.org@mailto:me@x.org"}},
        {"irc and ircs", "irc://n/c ircs://n/d", {"T:irc://n/c@irc://n/c", "T: ", "T:ircs://n/d@ircs://n/d"}},
        {"any case", "HTTP://A.B", {"T:HTTP://A.B@HTTP://A.B"}},
        {"two side by side", "www.a.b www.c.d", {"T:www.a.b@http://www.a.b", "T: ", "T:www.c.d@http://www.c.d"}},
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

// What a chat reader takes for the link in a sentence: the URL less the sentence around it.
TEST(LinkDetection, ChatSentencesLinkWhatTheReaderTakesForTheUrl) {
    struct TRow { const char* Name; std::string Sentence; std::string Link; } Rows[] = {
        {"possessive", "example.com's page is www.example.com's", "http://www.example.com"},
        {"possessive with a typographic apostrophe", "see https://x.org\xE2\x80\x99s docs", "https://x.org"},
        {"possessive then a full stop", "it is http://a.org/b's.", "http://a.org/b"},
        {"an s that is the URL's own", "go to https://x.org/docs", "https://x.org/docs"},
        {"an apostrophe inside the path", "https://x.org/it's/here", "https://x.org/it's/here"},
        {"square brackets around it", "[https://x.org/a]", "https://x.org/a"},
        {"braces around it", "{https://x.org/a}", "https://x.org/a"},
        {"square brackets the URL pairs", "https://x.org/a[1]", "https://x.org/a[1]"},
        {"braces the URL pairs, then a bracket of the sentence", "[https://x.org/{id}]", "https://x.org/{id}"},
        {"a closing bracket it never opened", "(see https://x.org/a])", "https://x.org/a"},
        {"emphasis with stars", "*https://x.org/a*", "https://x.org/a"},
        {"emphasis, then punctuation", "really, *www.x.org*!", "http://www.x.org"},
        {"a trailing at sign", "ping https://x.org/@", "https://x.org/"},
        {"an at sign inside stays", "https://x.org/@user", "https://x.org/@user"},
        {"typographic quotes", "\xE2\x80\x9Chttps://x.org/a\xE2\x80\x9D", "https://x.org/a"},
        {"single quotes", "'https://x.org/a'", "https://x.org/a"},
        {"a mail link, then a full stop", "write to mailto:me@x.org.", "mailto:me@x.org"},
        {"an address is not a link", "mail me@www.x.org today", ""},
        {"a host that contains www. is not a link", "ftp.www.x.org", ""},
        {"a www link in capitals gets its scheme", "WWW.X.ORG", "http://WWW.X.ORG"},
        {"nothing but a possessive after the beginning", "www.'s", ""},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        TStandInOwner Owner;
        Owner.Options.DetectLinks = true;
        TZarnLines Lines(&Owner);
        const TZarnLine& Line = Lines.Items(Lines.Add(Row.Sentence));
        // Collects the targets of all linked parts, not just the first, so a second link cut by
        // mistake would lengthen the string and fail the comparison.
        std::string Links;
        std::string Shown;
        for (int I = 0; I < Line.PartCount(); ++I) {
            Shown += Line.Parts(I).Text();
            if (Line.Parts(I).HasLink()) Links += Line.Parts(I).Link();
        }
        EXPECT_EQ(Links, Row.Link);
        // Trimmed characters and bare addresses must not get lost, and the added scheme must
        // appear in the target only, never in the text.
        EXPECT_EQ(Shown, Row.Sentence) << "the text is shown as it came";
    }
}

TEST(LinkDetection, AWwwLinkShowsItsTextAndOpensWithItsScheme) {
    EXPECT_EQ(UrlTarget("www.a.b"), "http://www.a.b");
    EXPECT_EQ(UrlTarget("Www.a.b"), "http://Www.a.b");
    EXPECT_EQ(UrlTarget("https://www.a.b"), "https://www.a.b");
    EXPECT_EQ(UrlTarget("mailto:www.x@y.z"), "mailto:www.x@y.z");
}

TEST(LinkDetection, OffLeavesUrlsAsPlainText) {
    // With detection off the text is not cut at the URL either: the line stays a single part.
    EXPECT_EQ(Parsed("see http://a.b now", false), (std::vector<std::string>{"T:see http://a.b now"}));
    EXPECT_EQ(Parsed("www.a.b", false), (std::vector<std::string>{"T:www.a.b"}));
}

TEST(LinkDetection, LinesWithoutAnOwnerDetectNothing) {
    // There is no owner to read the option from, and then detection counts as off.
    TZarnLines Lines(nullptr);
    EXPECT_EQ(Describe(Lines.Items(Lines.Add("http://a.b"))), (std::vector<std::string>{"T:http://a.b"}));
}

TEST(LinkDetection, ScanFindsEachUrlOfALongRunInOneWalk) {
    std::string Run;
    for (int I = 0; I < 1000; ++I) Run += "word http://h/" + std::to_string(I) + ". ";
    std::size_t From = 0;
    int Found = 0;
    // A length of zero is the sign that no URL is left, and it is what ends the loop. The span's
    // position counts from the start of the whole run, also when the search begins later, so it
    // can be used with substr directly.
    for (TUrlSpan Url = FindUrl(Run); Url.Length > 0; Url = FindUrl(Run, From)) {
        EXPECT_EQ(Run.substr(Url.Pos, Url.Length), "http://h/" + std::to_string(Found));
        // Continues right behind the URL, on the full stop that was trimmed from it. Going on from
        // the span's start would find the same URL again without end.
        From = Url.Pos + Url.Length;
        ++Found;
    }
    EXPECT_EQ(Found, 1000);
}

} // namespace
} // namespace Zarn
