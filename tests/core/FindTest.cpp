// Find in the core: the search over the lines' plain text (a table, and a reference
// model over random runs), the case folding, the highlights a part paints, and the view
// that shows a match and keeps it on its line.
#include "FakeViewHost.h"
#include "IRCTags.h"
#include "PartHighlights.h"
#include "StandInOwner.h"
#include "TenRowView.h"
#include "TestCanvas.h"
#include "TextSearch.h"
#include "Utf8.h"
#include "ZarnFind.h"
#include "ZarnLines.h"
#include "ZarnView.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace Zarn {

// GoogleTest uses this to print a match when a comparison fails, as
// (line,part,char)..(line,part,char); without it the message would show raw bytes.
std::ostream& operator<<(std::ostream& Out, const TFindMatch& M) {
    return Out << '(' << M.First.Line << ',' << M.First.Part << ',' << M.First.Char << ")..(" << M.Last.Line << ','
               << M.Last.Part << ',' << M.Last.Char << ')';
}

namespace {

// Lines and parts count from 0, characters from 1, and Last is itself part of the match: "world"
// in "hello world" is {0, 0, 7} to {0, 0, 11}.
TFindMatch M(TPartPos First, TPartPos Last) { return TFindMatch{First, Last}; }

TEST(FindText, FindsTheNextMatchInThePlainTextOfTheLines) {
    const std::string Bold(1, ircBold);
    const std::string Colour(1, ircColor);
    struct TRow {
        const char* Name;
        std::vector<std::string> Lines;
        std::string Needle;
        TPartPos From;
        TFindFlags Flags;
        std::optional<TFindMatch> Expected;
    };
    // Sorts before the first character, {0, 0, 1}. A search takes only matches beginning strictly
    // after its start, so from here it can still find one at the very beginning of the text.
    const TPartPos Start{};
    const TPartPos End{100, 0, 0};
    // A code makes a part of its own and uses up a part number: in "ab", colour 4, "cd" the code
    // is part 1, so c is character 1 of part 2 and "bc" runs from {0, 0, 2} to {0, 2, 1}. After a
    // partial match the search must not skip characters that could begin another: "aab" in "aaab"
    // fails at the third a, yet matches from the second.
    const std::vector<TRow> Rows = {
        {"a word in a line", {"hello world"}, "world", Start, {}, M({0, 0, 7}, {0, 0, 11})},
        {"case is folded by default", {"Hello World"}, "hELLO", Start, {}, M({0, 0, 1}, {0, 0, 5})},
        {"case-sensitive misses another case", {"Hello"}, "hello", Start, {ffCaseSensitive}, std::nullopt},
        {"case-sensitive finds the same case", {"hello Hello"}, "Hello", Start, {ffCaseSensitive},
         M({0, 0, 7}, {0, 0, 11})},
        {"forward begins after from", {"ab ab ab"}, "ab", {0, 0, 1}, {}, M({0, 0, 4}, {0, 0, 5})},
        {"backward takes the last before from", {"ab ab ab"}, "ab", {0, 0, 7}, {ffBackward}, M({0, 0, 4}, {0, 0, 5})},
        {"backward from past the end takes the last", {"ab ab ab"}, "ab", End, {ffBackward}, M({0, 0, 7}, {0, 0, 8})},
        {"forward after the last match finds none: no wrap", {"ab ab"}, "ab", {0, 0, 4}, {}, std::nullopt},
        {"backward before the first match finds none: no wrap", {"ab ab"}, "ab", {0, 0, 1}, {ffBackward},
         std::nullopt},
        {"a line below 0 is before every line", {"ab"}, "ab", {-5, 0, 0}, {}, M({0, 0, 1}, {0, 0, 2})},
        {"forward goes on to later lines", {"ab", "xx", "ab"}, "ab", {0, 0, 1}, {}, M({2, 0, 1}, {2, 0, 2})},
        {"backward goes on to earlier lines", {"ab", "xx", "ab"}, "ab", {2, 0, 1}, {ffBackward},
         M({0, 0, 1}, {0, 0, 2})},
        {"a match spans parts, skipping a colour part", {"ab" + Colour + "4cd"}, "bc", Start, {},
         M({0, 0, 2}, {0, 2, 1})},
        {"a match spans style parts", {"a" + Bold + "b" + Bold + "c"}, "abc", Start, {}, M({0, 0, 1}, {0, 4, 1})},
        {"positions count from each part's own first character", {"ab" + Bold + "cdcd"}, "d", {0, 2, 2}, {},
         M({0, 2, 4}, {0, 2, 4})},
        {"no match spans two lines", {"ab", "cd"}, "bc", Start, {}, std::nullopt},
        {"overlapping matches are each found", {"aaaa"}, "aa", {0, 0, 1}, {}, M({0, 0, 2}, {0, 0, 3})},
        {"a partial match falls back", {"aaab"}, "aab", Start, {}, M({0, 0, 2}, {0, 0, 4})},
        {"a partial match falls back across parts", {"ab" + Bold + "abac"}, "abac", Start, {},
         M({0, 2, 1}, {0, 2, 4})},
        {"an empty needle finds nothing", {"abc"}, "", Start, {}, std::nullopt},
        {"no lines, nothing", {}, "a", Start, {}, std::nullopt},
        {"a character is a UTF-8 sequence", {"h\xC3\xA9llo w\xC3\xB6rld"}, "w\xC3\xB6", Start, {},
         M({0, 0, 7}, {0, 0, 8})},
        {"a lone byte is one character and matches what it shows", {"caf\xE9 bar"}, "\xC3\xA9 b", Start, {},
         M({0, 0, 4}, {0, 0, 6})},
        {"a lone byte in the needle matches the same byte", {"x\xE9y"}, "\xE9y", Start, {}, M({0, 0, 2}, {0, 0, 3})},
        {"Latin-1 letters fold", {"\xC3\x89" "COLE"}, "\xC3\xA9" "cole", Start, {}, M({0, 0, 1}, {0, 0, 5})},
        {"Cyrillic letters fold", {"\xD0\x9F\xD0\xA0\xD0\x98"}, "\xD0\xBF\xD1\x80\xD0\xB8", Start, {},
         M({0, 0, 1}, {0, 0, 3})},
        {"Greek letters fold, final sigma too", {"\xCE\xA3\xCE\x9F\xCE\xA3"}, "\xCF\x83\xCE\xBF\xCF\x82", Start, {},
         M({0, 0, 1}, {0, 0, 3})},
        {"sharp s does not become ss", {"Stra\xC3\x9F" "e"}, "STRASSE", Start, {}, std::nullopt},
        {"case-sensitive keeps non-ASCII case", {"\xC3\x89" "t\xC3\xA9"}, "\xC3\xA9" "t", Start, {ffCaseSensitive},
         std::nullopt},
        // A match begins and ends between clusters, never inside one.
        {"a letter without the mark it carries is no match", {"cafe\xCC\x81 cafe"}, "cafe", Start, {},
         M({0, 0, 7}, {0, 0, 10})},
        {"a letter with its mark is", {"cafe\xCC\x81 cafe"}, "e\xCC\x81", Start, {}, M({0, 0, 4}, {0, 0, 5})},
        {"a mark alone is none", {"cafe\xCC\x81"}, "\xCC\x81", Start, {}, std::nullopt},
        {"one person of an emoji sequence is none", {"\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x92\xBB \xF0\x9F\x91\xA9"},
         "\xF0\x9F\x91\xA9", Start, {}, M({0, 0, 5}, {0, 0, 5})},
        {"the whole sequence is", {"a\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x92\xBB"},
         "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x92\xBB", Start, {}, M({0, 0, 2}, {0, 0, 4})},
        {"half a flag is none", {"\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA"}, "\xF0\x9F\x87\xAA", Start, {}, std::nullopt},
        {"a CR holds its LF", {"a\r\nb\rc"}, "\r", Start, {}, M({0, 0, 5}, {0, 0, 5})},
        {"a mark after a colour code begins its own cluster", {"e" + Colour + "4\xCC\x81x"}, "\xCC\x81x", Start, {},
         M({0, 2, 1}, {0, 2, 2})},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        // Declared before the list because locals are destroyed in reverse order, so the owner
        // outlives the list that was given its address.
        TQuietOwner Owner;
        TZarnLines Lines(&Owner);
        for (const std::string& L : Row.Lines) Lines.Add(L);
        const std::optional<TFindMatch> Found = FindText(Lines, Row.Needle, Row.From, Row.Flags);
        // Has to stop the test on a difference, since the lines below read Row.Expected whenever
        // something was found, and that may be empty.
        ASSERT_EQ(Found.has_value(), Row.Expected.has_value());
        if (Found) {
            EXPECT_EQ(*Found, *Row.Expected);
        }
    }
}

TEST(FindText, ImageAndHiddenPartsAreSearchedAsACopyGivesTheirText) {
    TQuietOwner Owner;
    TZarnLines Lines(&Owner);
    TTestBitmap Dollar(19, 18);
    TZarnLine& Line = Lines.AddLine();
    Line.AddPart().SetText("pay ");
    TZarnPart& Money = Line.AddPart();
    Money.SetText("money");
    Money.SetImage(&Dollar);
    // The needle runs from the plain part into the text of the part that carries an image: p is
    // character 1 of part 0, y is character 5 of part 1. The image must neither hide that text nor
    // add characters to it.
    const std::optional<TFindMatch> Found = FindText(Lines, "pay money", TPartPos{});
    ASSERT_TRUE(Found);
    EXPECT_EQ(*Found, M({0, 0, 1}, {0, 1, 5}));
}

// The reference: every match of the needle in each line's characters, compared by their
// folded code points one after the other.
std::optional<TFindMatch> FindNaively(const std::vector<std::vector<std::string>>& Parts, const std::string& Needle,
                                      TPartPos From, bool Backward) {
    std::vector<char32_t> N;
    // Steps by CharLen, so an invalid byte becomes one entry of its own, compared by the code
    // point CharCode gives it. An empty needle leaves N empty and finds nothing.
    for (std::size_t I = 0; I < Needle.size(); I += CharLen(Needle, I)) N.push_back(FoldCase(CharCode(Needle, I)));
    if (N.empty()) return std::nullopt;
    std::optional<TFindMatch> Result;
    for (int L = 0; L < static_cast<int>(Parts.size()); ++L) {
        // Puts the characters of all the line's parts in one row, each with its own position, so a
        // match may cross from part to part. A new row for each line keeps a match from spanning
        // two lines.
        std::vector<std::pair<char32_t, TPartPos>> Chars;
        for (int P = 0; P < static_cast<int>(Parts[L].size()); ++P) {
            const std::string& T = Parts[L][P];
            int C = 0;
            for (std::size_t I = 0; I < T.size(); I += CharLen(T, I))
                Chars.push_back({FoldCase(CharCode(T, I)), TPartPos{L, P, ++C}});
        }
        // Written as a sum because the sizes are unsigned: Chars.size() - N.size() would wrap
        // round to a huge number on a line shorter than the needle.
        for (std::size_t S = 0; S + N.size() <= Chars.size(); ++S) {
            bool Same = true;
            for (std::size_t K = 0; K < N.size() && Same; ++K) Same = Chars[S + K].first == N[K];
            if (!Same) continue;
            const TFindMatch Match{Chars[S].second, Chars[S + N.size() - 1].second};
            // Matches come in reading order, so the first one past From is the forward answer.
            // Backward has to go on, each later match replacing the one before, until the last one
            // ahead of From is left. Both comparisons are strict, so a match beginning at From
            // itself is passed over: for "aa" in "aaaa" from character 3, backward gives 2.
            if (!Backward && PosLess(From, Match.First)) return Match;
            if (Backward && PosLess(Match.First, From)) Result = Match;
        }
    }
    return Result;
}

TEST(FindText, AgreesWithAPlainReferenceOverRandomText) {
    // Few distinct characters, so that matches, near misses and overlaps are common.
    const std::vector<std::string> Alphabet = {"a", "A", "b", "\xC3\xA9", "\xC3\x89", "\xE9", "\xD0\x96", " "};
    // The fixed seed repeats the same runs with a given standard library. The mapping done by
    // uniform_int_distribution may differ between libraries, so a failing run number need not mean
    // the same text elsewhere.
    std::mt19937 Random(11);
    // Gives 0 to N - 1, so N must be at least 1.
    const auto Pick = [&](int N) { return std::uniform_int_distribution<int>(0, N - 1)(Random); };
    const auto Text = [&](int MaxChars) {
        std::string S;
        // The pieces cannot join into other characters: the lone \xE9 would need continuation
        // bytes after it, and no piece begins with one. None is a combining mark either, which
        // matters because the reference knows nothing of clusters; adding one to the alphabet
        // would make the two searches disagree.
        for (int I = Pick(MaxChars + 1); I > 0; --I) S += Alphabet[static_cast<std::size_t>(Pick(int(Alphabet.size())))];
        return S;
    };
    for (int Run = 0; Run < 2000; ++Run) {
        SCOPED_TRACE(Run);
        TQuietOwner Owner;
        TZarnLines Lines(&Owner);
        // One to four lines, each with none to three parts, and a part may be empty, so empty
        // lines and matches across empty parts occur too.
        std::vector<std::vector<std::string>> Parts(static_cast<std::size_t>(1 + Pick(4)));
        for (int L = 0; L < static_cast<int>(Parts.size()); ++L) {
            TZarnLine& Line = Lines.AddLine();
            for (int P = Pick(4); P > 0; --P) {
                Parts[static_cast<std::size_t>(L)].push_back(Text(6));
                // The list and the reference get the same string, so a difference in the results
                // can only come from the searching.
                Line.AddPart().SetText(Parts[static_cast<std::size_t>(L)].back());
            }
        }
        // Up to three characters, and sometimes none: both searches must then find nothing.
        const std::string Needle = Text(3);
        // The line runs from -1 to one past the last, the part from 0 to 3 and the character from
        // 0 to 7, so many starts name no existing character. These must still be ordered against
        // real positions.
        const TPartPos From{Pick(int(Parts.size()) + 2) - 1, Pick(4), Pick(8)};
        for (const bool Backward : {false, true}) {
            const std::optional<TFindMatch> Want = FindNaively(Parts, Needle, From, Backward);
            const std::optional<TFindMatch> Got =
                FindText(Lines, Needle, From, Backward ? TFindFlags{ffBackward} : TFindFlags{});
            ASSERT_EQ(Got.has_value(), Want.has_value()) << "backward " << Backward;
            if (Got) {
                EXPECT_EQ(*Got, *Want) << "backward " << Backward;
            }
        }
    }
}

TEST(FindText, FoldCaseFoldsOneCodePointForOne) {
    struct TRow {
        const char* Name;
        char32_t In;
        char32_t Out;
    };
    // Folding keeps one code point for one, so positions found in folded text hold in the
    // original; sharp s therefore stays rather than becoming two letters. Capitals do not keep to
    // even numbers: 0x100 and 0x14A are even, 0x139 and 0x179 odd, and each folds to the next
    // number up. Y diaeresis breaks the pattern, going from 0x178 back to 0xFF.
    const std::vector<TRow> Rows = {
        {"ASCII capital", U'Q', U'q'},        {"ASCII small stays", U'q', U'q'},
        {"a digit stays", U'7', U'7'},         {"at sign stays", U'@', U'@'},
        {"A grave", 0xC0, 0xE0},               {"Thorn", 0xDE, 0xFE},
        {"times sign stays", 0xD7, 0xD7},      {"sharp s stays", 0xDF, 0xDF},
        {"micro sign to mu", 0xB5, 0x3BC},     {"A macron", 0x100, 0x101},
        {"a macron stays", 0x101, 0x101},      {"dotted I stays", 0x130, 0x130},
        {"L acute, odd capital", 0x139, 0x13A}, {"N caron", 0x147, 0x148},
        {"Eng, even capital again", 0x14A, 0x14B}, {"Y diaeresis", 0x178, 0xFF},
        {"Z acute", 0x179, 0x17A},             {"Z caron", 0x17D, 0x17E},
        {"long s to s", 0x17F, U's'},          {"Alpha", 0x391, 0x3B1},
        {"Omega", 0x3A9, 0x3C9},               {"final sigma to sigma", 0x3C2, 0x3C3},
        {"Ie grave", 0x400, 0x450},            {"Ya", 0x42F, 0x44F},
        {"a CJK character stays", 0x4E2D, 0x4E2D},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        EXPECT_EQ(FoldCase(Row.In), Row.Out);
    }
}

// Marks holds Expected, entry for entry, range and colours.
void ExpectHighlights(const TPartHighlights& Marks, const std::vector<THighlight>& Expected) {
    // Ends only this helper, not the test that calls it: the entries are not indexed past their
    // end, and the caller goes on with its next row.
    ASSERT_EQ(Marks.Items().size(), Expected.size());
    for (std::size_t I = 0; I < Expected.size(); ++I) {
        SCOPED_TRACE(I);
        EXPECT_EQ(Marks.Items()[I].From, Expected[I].From);
        EXPECT_EQ(Marks.Items()[I].To, Expected[I].To);
        EXPECT_EQ(Marks.Items()[I].Fore, Expected[I].Fore);
        EXPECT_EQ(Marks.Items()[I].Back, Expected[I].Back);
    }
}

TEST(PartHighlights, TheSelectionLiesOverTheMatchWithoutOverlaps) {
    // Both ends are included, so this covers characters 4, 5 and 6, and a match around it resumes
    // at 7.
    const THighlight Sel{4, 6, SelectionFore, SelectionBack};
    const auto Find = [](int From, int To) { return THighlight{From, To, FindFore, FindBack}; };
    struct TRow {
        const char* Name;
        const THighlight* Selection;
        std::optional<TFindMatch> Match;
        std::vector<THighlight> Expected;
    };
    const std::vector<TRow> Rows = {
        {"nothing", nullptr, std::nullopt, {}},
        {"the selection alone", &Sel, std::nullopt, {Sel}},
        {"the match alone", nullptr, M({0, 1, 2}, {0, 1, 5}), {Find(2, 5)}},
        {"a match in another part", nullptr, M({0, 2, 2}, {0, 2, 5}), {}},
        {"a match in another line", nullptr, M({1, 1, 2}, {1, 1, 5}), {}},
        {"a match from an earlier part", nullptr, M({0, 0, 2}, {0, 1, 3}), {Find(1, 3)}},
        {"a match on into a later part", nullptr, M({0, 1, 8}, {0, 3, 1}), {Find(8, 10)}},
        {"a match through the part", nullptr, M({0, 0, 1}, {0, 2, 1}), {Find(1, 10)}},
        {"the selection splits the match", &Sel, M({0, 1, 2}, {0, 1, 9}), {Find(2, 3), Sel, Find(7, 9)}},
        {"the selection covers the match", &Sel, M({0, 1, 4}, {0, 1, 5}), {Sel}},
        {"the match before the selection", &Sel, M({0, 1, 1}, {0, 1, 2}), {Find(1, 2), Sel}},
        {"the match after the selection", &Sel, M({0, 1, 8}, {0, 1, 9}), {Sel, Find(8, 9)}},
        {"the match runs into the selection", &Sel, M({0, 1, 2}, {0, 1, 5}), {Find(2, 3), Sel}},
        {"the match runs out of the selection", &Sel, M({0, 1, 5}, {0, 1, 8}), {Sel, Find(7, 8)}},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        TLineHighlights Line;
        if (Row.Match) AddRangeHighlight(Row.Match->First, Row.Match->Last, 0, FindFore, FindBack, Line);
        // Has to be added after the match, because later entries lie over earlier ones; in the
        // other order the match would cover the selection.
        if (Row.Selection) Line.push_back({1, Row.Selection->From, 1, Row.Selection->To, SelectionFore, SelectionBack});
        const TPartHighlights Marks = PartHighlights(Line, 1, 10);
        ExpectHighlights(Marks, Row.Expected);
    }
}

TEST(PartHighlights, EachEntryLiesOverTheOnesBeforeIt) {
    // Text and background get the same number, so the colour in a result tells which entry it came
    // from.
    const auto H = [](int From, int To, TColor C) { return THighlight{From, To, C, C}; };
    const auto L = [](int From, int To, TColor C) { return TLineHighlight{1, From, 1, To, C, C}; };
    struct TRow {
        const char* Name;
        TLineHighlights Line;
        std::vector<THighlight> Expected;
    };
    // Entries may come in any order of position, but results are in reading order and do not
    // overlap. With 1 to 4, then 6 to 9, then 3 to 7, the last stays whole and the others keep 1
    // to 2 and 8 to 9. A range whose end lies before its start, such as 6 to 5, is empty.
    const std::vector<TRow> Rows = {
        {"three apart, in reading order", {L(7, 8, 3), L(1, 2, 1), L(4, 5, 2)}, {H(1, 2, 1), H(4, 5, 2), H(7, 8, 3)}},
        {"the last over both others", {L(1, 4, 1), L(6, 9, 2), L(3, 7, 3)}, {H(1, 2, 1), H(3, 7, 3), H(8, 9, 2)}},
        {"one inside another splits it", {L(1, 10, 1), L(5, 5, 2)}, {H(1, 4, 1), H(5, 5, 2), H(6, 10, 1)}},
        {"a later one covers an earlier whole", {L(4, 5, 1), L(2, 8, 2)}, {H(2, 8, 2)}},
        {"an empty one changes nothing", {L(2, 4, 1), L(6, 5, 2)}, {H(2, 4, 1)}},
        {"one past the part's end is cut to it", {L(9, 30, 1)}, {H(9, 10, 1)}},
        {"a range from an earlier line to a later one covers all",
         {TLineHighlight{-1, 0, INT_MAX, INT_MAX, 1, 1}}, {H(1, 10, 1)}},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        const TPartHighlights Marks = PartHighlights(Row.Line, 1, 10);
        ExpectHighlights(Marks, Row.Expected);
    }
}

class ViewFind : public Testing::TenRowView {
protected:
    void SetUp() override {
        TenRowView::SetUp();
        // Empties the list after the base set-up, so that lines numbered from 0 have their number
        // as their index, which the tests rely on.
        View.Lines().Clear();
    }
    // Hides the base method of the same name, so the call has to name TenRowView.
    void AddNumbered(int From, int Count) { TenRowView::AddNumbered("line ", From, Count); }
    // What was painted of Text in the find highlight's colours since the ops were cleared.
    int PaintedFound(const std::string& Text) const {
        int N = 0;
        // The comparison adds 1 or 0. An operation counts only if its whole text equals Text, so a
        // highlighted piece of a longer line is found by that piece, not by the line.
        for (const TCanvasOp& Op : Canvas.TextOps())
            N += Op.Text == Text && Op.BrushColor == FindBack && Op.FontColor == FindFore;
        return N;
    }
};

TEST_F(ViewFind, AMatchAboveTheViewIsScrolledToTheTopAndPaintedInTheHighlightColours) {
    View.SetStickText(stFollow);
    AddNumbered(0, 100);
    ASSERT_TRUE(View.Following());
    // Drops what was painted while the lines were added, so the count below sees only what the
    // search painted.
    Canvas.Ops.clear();
    const std::optional<TFindMatch> Found = View.Find("LINE 42", TPartPos{}, {});
    ASSERT_TRUE(Found);
    EXPECT_EQ(*Found, M({42, 0, 1}, {42, 0, 7}));
    EXPECT_EQ(View.TopIndex(), 42);
    EXPECT_EQ(Host.Value, 42);
    EXPECT_FALSE(View.Following()) << "a scroll away from the bottom, as the user's";
    EXPECT_GT(PaintedFound("line 42"), 0);
    ASSERT_NE(View.FindMatch(), nullptr);

    // Shown whole already: nothing moves.
    const std::optional<TFindMatch> Next = View.Find("line 4", Found->First, {});
    ASSERT_TRUE(Next);
    EXPECT_EQ(Next->First.Line, 43);
    EXPECT_EQ(View.TopIndex(), 42);

    // Cleared again so that only the repaint made by ClearFind is looked at; otherwise the
    // highlighted text from the searches would still be counted.
    Canvas.Ops.clear();
    View.ClearFind();
    EXPECT_EQ(View.FindMatch(), nullptr);
    EXPECT_EQ(PaintedFound("line 43"), 0);
    EXPECT_FALSE(Canvas.TextOps().empty()) << "painted again without the highlight";
}

TEST_F(ViewFind, NothingFoundRemovesTheHighlight) {
    AddNumbered(0, 5);
    ASSERT_TRUE(View.Find("line 3", TPartPos{}, {}));
    EXPECT_FALSE(View.Find("nowhere", TPartPos{}, {}));
    EXPECT_EQ(View.FindMatch(), nullptr);
}

TEST_F(ViewFind, TheMatchFollowsItsLineAndGoesWithIt) {
    View.SetStickText(stFollow);
    AddNumbered(0, MaxLines - 1);
    ASSERT_TRUE(View.Find("line 3", TPartPos{}, {}));
    ASSERT_EQ(View.FindMatch()->First.Line, 3);
    AddNumbered(MaxLines - 1, 2);
    ASSERT_NE(View.FindMatch(), nullptr);
    EXPECT_EQ(View.FindMatch()->First.Line, 1) << "two lines above it went at the cap";
    EXPECT_EQ(View.Lines().Items(1).Parts(0).Text(), "line 3");
    AddNumbered(MaxLines + 1, 2);
    EXPECT_EQ(View.FindMatch(), nullptr) << "its own line went";

    ASSERT_TRUE(View.Find("line 9", TPartPos{}, {}));
    View.Lines().Items(View.FindMatch()->First.Line).SetFormattedText("line 9 again");
    EXPECT_EQ(View.FindMatch(), nullptr) << "its parts went";
}

TEST_F(ViewFind, WithStBottomTheViewStaysAtTheBottom) {
    View.SetStickText(stBottom);
    AddNumbered(0, 100);
    ASSERT_TRUE(View.Find("line 42", TPartPos{}, {}));
    EXPECT_EQ(Host.Value, Host.Max);
    EXPECT_EQ(View.DrawnLast(), 99);
}

} // namespace
} // namespace Zarn
