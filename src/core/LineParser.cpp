// SetFormattedText's parser: formatted text to the parts of a line, or to the text each
// part would hold.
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

// Makes the parts of a line.
class TPartsTarget {
public:
    using TPart = TZarnPart&;
    static constexpr bool KeepsLinks = true;
    explicit TPartsTarget(TZarnLine& Line) : FLine(Line) {}
    TZarnPart& AddPart() { return FLine.AddPart(); }
    static void SetText(TZarnPart& P, std::string_view T, const TLinkText& Link) {
        P.SetText(std::string(T));
        P.SetLink(Link);
    }

private:
    TZarnLine& FLine;
};

// Gathers the text each part would hold, as views of the formatted text, and nothing else.
class TTextsTarget {
public:
    // A part as the parser sees it: its place among the texts and the colours it was given.
    struct TPart {
        std::size_t Index;
        TColor Fore = clNone;
        TColor Back = clNone;
        void SetStyle(TFontStyles) {}
        void SetFontColor(TColor C) { Fore = C; }
        void SetBackColor(TColor C) { Back = C; }
        TColor FontColor() const { return Fore; }
        TColor BackColor() const { return Back; }
    };
    static constexpr bool KeepsLinks = false;
    explicit TTextsTarget(std::vector<std::string_view>& Out) : FOut(Out) {}
    TPart AddPart() {
        FOut.emplace_back();
        return TPart{FOut.size() - 1};
    }
    void SetText(const TPart& P, std::string_view T, const TLinkText&) { FOut[P.Index] = T; }

private:
    std::vector<std::string_view>& FOut;
};

// One part per token, with the format and link in force carried from token to token. The
// same steps run for either target, so both see the same parts in the same order.
template <typename TTarget>
class TParser {
    using TPart = typename TTarget::TPart;

public:
    TParser(TTarget Line, std::string_view S, const TParseStart& Start)
        : FLine(Line), FText(S), FDefault{Start.Fore, Start.Back, Start.Style}, FCur(FDefault), FOptions(Start.Options),
          FSet(FOptions.ModernCodes ? TCodeSet::Modern : TCodeSet::Base) {}

    void Run() {
        TTokenizer Tokens(FText, FSet);
        for (std::string_view T = Tokens.Next(); !T.empty(); T = Tokens.Next()) {
            FPos += T.size();
            TPart P = FLine.AddPart();
            if (const TFormattingCode* Code = FindCode(T.front(), FSet))
                Apply(*Code, T, P);
            else
                Text(T, P);
        }
    }

private:
    void Text(std::string_view T, TPart P) {
        FPlainPos += T.size();
        if (!FOptions.DetectLinks || FInLink) return SetText(P, T, FLink);
        // The URLs of the run get parts of their own; the canvas carries colour and
        // style across parts, so the pieces look as the whole run would.
        bool First = true;
        const auto Piece = [&]() -> TPart {
            if (!First) return FLine.AddPart();
            First = false;
            return P;
        };
        std::size_t From = 0;
        for (TUrlSpan Url = FindUrl(T); Url.Length > 0; Url = FindUrl(T, From)) {
            if (Url.Pos > From) SetText(Piece(), T.substr(From, Url.Pos - From), {});
            const std::string_view Target = T.substr(Url.Pos, Url.Length);
            SetText(Piece(), Target, TTarget::KeepsLinks ? TLinkText(UrlTarget(Target)) : TLinkText{});
            From = Url.Pos + Url.Length;
        }
        if (From < T.size()) SetText(Piece(), T.substr(From), {});
    }

    void SetText(TPart P, std::string_view T, const TLinkText& Link) { FLine.SetText(P, T, Link); }

    void Apply(const TFormattingCode& Code, std::string_view T, TPart P) {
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
        // A range's target holds all its plain text: in a range, Text always has some.
        case TCodeKind::LinkStart:
            FInLink = true;
            if constexpr (TTarget::KeepsLinks) {
                if (!FLinks) FLinks.emplace(FText, FSet);
                FLink = FLinks->TargetAt(FPos, FPlainPos);
            }
            break;
        case TCodeKind::LinkEnd:
            FInLink = false;
            FLink = TLinkText{};
            break;
        }
    }

    // The colour code alone restores the defaults.
    void Color(std::string_view T, TPart P) {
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
    void HexColor(std::string_view T, TPart P) {
        TColor F = clNone;
        TColor B = clNone;
        ParseHexColorCode(T, F, B);
        if (F == clNone) return SetColors(FDefault.Fore, FDefault.Back, P);
        SetColors(F, B == clNone ? FCur.Back : B, P);
    }

    void SetColors(TColor Fore, TColor Back, TPart P) {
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

    TTarget FLine;
    std::string_view FText;
    const TFormat FDefault;
    TFormat FCur;
    const TParseOptions FOptions;
    const TCodeSet FSet;
    TLinkText FLink;
    bool FInLink = false; // inside a link range
    std::optional<TLinkTargets> FLinks;
    std::size_t FPos = 0;      // bytes taken so far
    std::size_t FPlainPos = 0; // plain bytes taken so far
};

} // namespace

void TZarnLine::ParseInto(std::string_view S, const TParseStart& Start) {
    TParser<TPartsTarget>(TPartsTarget(*this), S, Start).Run();
}

void TZarnLine::ReadPartTexts(std::vector<std::string_view>& Out) const {
    Out.clear();
    if (!FParts.HoldsSource()) {
        for (const TZarnPart* Part : FParts) Out.push_back(Part->TextView());
        return;
    }
    const void* Source = FParts.Source();
    TParser<TTextsTarget>(TTextsTarget(Out), TLineSource::Text(Source), FLines->FStarts[TLineSource::Start(Source)]).Run();
}

TParseStart TZarnLine::ParseStartOf() const {
    const TZarnOwner* Memo = FLines ? FLines->Memo() : nullptr;
    if (!Memo) return {};
    return {Memo->DefaultFontColor(), Memo->DefaultBackColor(), Memo->DefaultFontStyle(), Memo->ParseOptions()};
}

} // namespace Zarn
