// SetFormattedText's parser: formatted text to the parts of a line.
#include "ZarnLine.h"

#include "IRCTags.h"
#include "UrlScan.h"
#include "ZarnLines.h"
#include "ZarnOwner.h"

#include <memory>
#include <optional>
#include <vector>

namespace Zarn {

namespace {

// The link targets of one formatted text. A link that starts where the rest of the text
// begins runs to the next link end (included) or to the end, with the codes taken out: a
// slice of the text's plain runs, so every target is cut from one shared buffer.
class TLinkTargets {
public:
    TLinkTargets(std::string_view S, TCodeSet Set) : FPlain(std::make_shared<std::string>()) {
        TTokenizer Tokens(S, Set);
        std::size_t Pos = 0;
        for (std::string_view T = Tokens.Next(); !T.empty(); Pos += T.size(), T = Tokens.Next()) {
            if (!StartsWithCode(T, Set))
                FPlain->append(T);
            else if (T.front() == ircLinkEnd)
                FEnds.push_back({Pos, FPlain->size()});
        }
    }

    // The target of a link whose range starts at byte Pos, PlainPos plain bytes in.
    // Calls come with growing Pos, so the search for the next link end only moves forward.
    TLinkText TargetAt(std::size_t Pos, std::size_t PlainPos) {
        while (FNext < FEnds.size() && FEnds[FNext].Pos < Pos) ++FNext;
        const std::size_t End = FNext < FEnds.size() ? FEnds[FNext].PlainPos : FPlain->size();
        return TLinkText(FPlain, PlainPos, End - PlainPos);
    }

private:
    struct TEnd {
        std::size_t Pos;      // byte position of a link end code
        std::size_t PlainPos; // plain bytes before it
    };
    std::shared_ptr<std::string> FPlain;
    std::vector<TEnd> FEnds;
    std::size_t FNext = 0;
};

// One part per token, with the format and link in force carried from token to token.
class TParser {
public:
    TParser(TZarnLine& Line, std::string_view S, const TParseStart& Start)
        : FLine(Line), FText(S), FDefault{Start.Fore, Start.Back, Start.Style}, FCur(FDefault), FOptions(Start.Options),
          FSet(FOptions.ModernCodes ? TCodeSet::Modern : TCodeSet::Base) {}

    void Run() {
        TTokenizer Tokens(FText, FSet);
        for (std::string_view T = Tokens.Next(); !T.empty(); T = Tokens.Next()) {
            FPos += T.size();
            TZarnPart& P = FLine.AddPart();
            if (const TFormattingCode* Code = FindCode(T.front(), FSet))
                Apply(*Code, T, P);
            else
                Text(T, P);
        }
    }

private:
    void Text(std::string_view T, TZarnPart& P) {
        FPlainPos += T.size();
        if (!FOptions.DetectLinks || !FLink.Empty()) return SetText(P, T, FLink);
        // The URLs of the run get parts of their own; the canvas carries colour and
        // style across parts, so the pieces look as the whole run would.
        bool First = true;
        const auto Piece = [&]() -> TZarnPart& {
            if (!First) return FLine.AddPart();
            First = false;
            return P;
        };
        std::size_t From = 0;
        for (TUrlSpan Url = FindUrl(T); Url.Length > 0; Url = FindUrl(T, From)) {
            if (Url.Pos > From) SetText(Piece(), T.substr(From, Url.Pos - From), {});
            const std::string_view Target = T.substr(Url.Pos, Url.Length);
            SetText(Piece(), Target, TLinkText(UrlTarget(Target)));
            From = Url.Pos + Url.Length;
        }
        if (From < T.size()) SetText(Piece(), T.substr(From), {});
    }

    static void SetText(TZarnPart& P, std::string_view T, const TLinkText& Link) {
        P.SetText(std::string(T));
        P.SetLink(Link);
    }

    void Apply(const TFormattingCode& Code, std::string_view T, TZarnPart& P) {
        switch (Code.Kind) {
        case TCodeKind::ToggleStyle:
            ToggleFontStyle(FCur.Style, Code.Toggled);
            P.SetStyle(FCur.Style);
            break;
        case TCodeKind::Color: Color(T, P); break;
        case TCodeKind::HexColor: HexColor(T, P); break;
        // Swaps whatever is in force, a hex colour as exactly as a palette one.
        case TCodeKind::Reverse: SetColors(FCur.Back, FCur.Fore, P); break;
        // Restores the default style whole, so the modern styles end here too.
        case TCodeKind::Plain:
            SetColors(FDefault.Fore, FDefault.Back, P);
            FLine.AddPart().SetStyle(FDefault.Style);
            FCur.Style = FDefault.Style;
            break;
        case TCodeKind::LinkStart:
            if (!FLinks) FLinks.emplace(FText, FSet);
            FLink = FLinks->TargetAt(FPos, FPlainPos);
            break;
        case TCodeKind::LinkEnd: FLink = TLinkText{}; break;
        }
    }

    // The colour code alone restores the defaults.
    void Color(std::string_view T, TZarnPart& P) {
        if (T.size() == 1) return SetColors(FDefault.Fore, FDefault.Back, P);
        int F = -1;
        int B = -1;
        ParseColorCode(T, F, B);
        // 99, like any number no table holds, is the default colour of its position.
        const TPalette Palette = FOptions.StandardPalette ? TPalette::Standard : TPalette::Classic;
        SetColors(IRCColorOf(F, FDefault.Fore, Palette), B >= 0 ? IRCColorOf(B, FDefault.Back, Palette) : FCur.Back, P);
    }

    // The hex code alone, or with digits that are not a whole RRGGBB, restores the
    // defaults as the colour code alone does; without a background the current one stays.
    void HexColor(std::string_view T, TZarnPart& P) {
        TColor F = clNone;
        TColor B = clNone;
        ParseHexColorCode(T, F, B);
        if (F == clNone) return SetColors(FDefault.Fore, FDefault.Back, P);
        SetColors(F, B == clNone ? FCur.Back : B, P);
    }

    void SetColors(TColor Fore, TColor Back, TZarnPart& P) {
        P.SetFontColor(Fore);
        P.SetBackColor(Back);
        FCur.Fore = P.FontColor();
        FCur.Back = P.BackColor();
    }

    // The colours and style in force.
    struct TFormat {
        TColor Fore;
        TColor Back;
        TFontStyles Style;
    };

    TZarnLine& FLine;
    std::string_view FText;
    const TFormat FDefault;
    TFormat FCur;
    const TParseOptions FOptions;
    const TCodeSet FSet;
    TLinkText FLink;
    std::optional<TLinkTargets> FLinks;
    std::size_t FPos = 0;      // bytes taken so far
    std::size_t FPlainPos = 0; // plain bytes taken so far
};

} // namespace

void TZarnLine::ParseInto(std::string_view S, const TParseStart& Start) { TParser(*this, S, Start).Run(); }

TParseStart TZarnLine::ParseStartOf() const {
    const TZarnOwner* Memo = FLines ? FLines->Memo() : nullptr;
    if (!Memo) return {};
    return {Memo->DefaultFontColor(), Memo->DefaultBackColor(), Memo->DefaultFontStyle(), Memo->ParseOptions()};
}

} // namespace Zarn
