// Scanner and parser: the tokens give the input back, StripCodes is the joined plain
// runs, and the parts' texts of a parsed line join to StripCodes of the input, with the
// base codes and with the modern ones; the texts read before the parts are made are
// theirs, one for one.
#include "IRCTags.h"
#include "StandInOwner.h"
#include "ZarnLines.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    using namespace Zarn;
    const std::string Input(reinterpret_cast<const char*>(Data), Size);

    std::string Joined, Plain, Rest = Input, Token;
    for (NextToken(Rest, Token); !Token.empty(); NextToken(Rest, Token)) {
        Joined += Token;
        if (!StartsWithCode(Token)) Plain += Token;
        else if (Token.front() == ircColor && Token.size() > 1) {
            int F = 0, B = 0;
            ParseColorCode(Token, F, B);
            if (F < 0 || F > 99 || B < -1 || B > 99) std::abort();
        }
    }
    if (Joined != Input || Plain != StripCodes(Input)) std::abort();

    // The modern scan: the tokens still give the input back, a hex colour token is the
    // code alone or whole RRGGBB values, and its plain runs are StripCodes of that set.
    std::string ModernJoined, ModernPlain;
    TTokenizer Modern(Input, TCodeSet::Modern);
    for (std::string_view T = Modern.Next(); !T.empty(); T = Modern.Next()) {
        ModernJoined += T;
        if (!StartsWithCode(T, TCodeSet::Modern)) ModernPlain += T;
        else if (T.front() == ircHexColor) {
            TColor F = 0, B = 0;
            ParseHexColorCode(T, F, B);
            const bool Shaped = T.size() == 1 ? F == clNone && B == clNone
                              : T.size() == 7 ? F <= 0xFFFFFF && B == clNone
                                              : T.size() == 14 && F <= 0xFFFFFF && B <= 0xFFFFFF;
            if (!Shaped) std::abort();
        }
    }
    if (ModernJoined != Input || ModernPlain != StripCodes(Input, TCodeSet::Modern)) std::abort();

    // Detecting URLs only cuts text parts, so the texts join the same with it on; the
    // modern codes take their bytes out of the texts as the modern scan does.
    for (const bool ModernCodes : {false, true})
        for (const bool Detect : {false, true}) {
            TStandInOwner Owner;
            Owner.Options.DetectLinks = Detect;
            Owner.Options.ModernCodes = ModernCodes;
            TZarnLines Lines(&Owner);
            TZarnLine& Line = Lines.Items(Lines.Add(Input));
            std::vector<std::string_view> Read;
            Line.ReadPartTexts(Read);
            const std::vector<std::string> Unmade(Read.begin(), Read.end());
            if (static_cast<int>(Unmade.size()) != Line.PartCount()) std::abort();
            std::string Texts;
            for (int I = 0; I < Line.PartCount(); ++I) {
                const TZarnPart& P = Line.Parts(I);
                if (P.TextView() != Unmade[static_cast<std::size_t>(I)]) std::abort();
                Texts += P.Text();
                if (P.HasLink() && P.Kind() != pkText) std::abort();
            }
            if (Texts != (ModernCodes ? ModernPlain : Plain)) std::abort();
        }
    return 0;
}
