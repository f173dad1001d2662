#include "ZarnLine.h"

#include "IRCTags.h"
#include "ZarnLines.h"
#include "ZarnOwner.h"

#include <stdexcept>

namespace Zarn {

// Marks a local flag when the watched line is destroyed, so that code which sent a change
// report (which may delete the line at the cap) knows not to touch the line afterwards.
class TZarnLine::TDeathWatch {
public:
    explicit TDeathWatch(TZarnLine& Line) : FLine(Line), FPrev(Line.FWatch) { Line.FWatch = this; }
    ~TDeathWatch() {
        if (!FDead) FLine.FWatch = FPrev;
    }
    TDeathWatch(const TDeathWatch&) = delete;
    TDeathWatch& operator=(const TDeathWatch&) = delete;
    bool Dead() const { return FDead; }

private:
    friend class TZarnLine;
    TZarnLine& FLine;
    TDeathWatch* FPrev;
    bool FDead = false;
};

TZarnLine::TZarnLine(TZarnLines* ALines) : FLines(ALines) {}

TZarnLine::~TZarnLine() {
    // A line is only destroyed locked, so clearing it reports nothing.
    Clear();
    for (TDeathWatch* W = FWatch; W; W = W->FPrev) W->FDead = true;
}

TZarnPart& TZarnLine::Parts(int I) const {
    if (I < 0 || I >= PartCount()) throw std::out_of_range("part index out of range");
    return *FParts[static_cast<std::size_t>(I)];
}

TZarnPart& TZarnLine::AddPart() {
    auto Part = std::make_unique<TZarnPart>(this);
    Part->SetOnChange([this](TObject* Sender) { PartChanged(Sender); });
    Part->FIndex = PartCount();
    TZarnPart& Added = *Part;
    FParts.push_back(std::move(Part));
    TDeathWatch Watch(*this);
    Changed();
    // The report can delete this very line when it is the first of a list at the cap.
    if (Watch.Dead()) throw std::out_of_range("the line was removed by the line cap");
    return Added;
}

void TZarnLine::DeletePart(int I) {
    TZarnPart& Part = Parts(I);
    Part.SetUpdating(true);
    if (FLines && FLines->Memo()) FLines->Memo()->PartDestroying(Part);
    FParts.erase(FParts.begin() + I);
    for (std::size_t K = static_cast<std::size_t>(I); K < FParts.size(); ++K) FParts[K]->FIndex = static_cast<int>(K);
    Changed();
}

void TZarnLine::Clear() {
    TDeathWatch Watch(*this);
    for (int I = PartCount() - 1; I >= 0 && !Watch.Dead(); --I) DeletePart(I);
}

void TZarnLine::SetPlainText(const std::string& S) {
    TDeathWatch Watch(*this);
    Clear();
    if (Watch.Dead()) return;
    AddPart().SetText(S);
}

void TZarnLine::SetFormattedText(std::string_view S) {
    SetUpdating(true);
    Clear();
    if (!S.empty()) ParseInto(S);
    SetUpdating(false);
}

void TZarnLine::ParseInto(std::string_view S) {
    const TZarnOwner* Memo = FLines ? FLines->Memo() : nullptr;
    const TColor DefFore = Memo ? Memo->DefaultFontColor() : clWindowText;
    const TColor DefBack = Memo ? Memo->DefaultBackColor() : clWindow;
    const TFontStyles DefStyle = Memo ? Memo->DefaultFontStyle() : TFontStyles{};
    TColor CurFore = DefFore;
    TColor CurBack = DefBack;
    TFontStyles CurStyle = DefStyle;
    TLinkText CurLink;

    TTokenizer Tokens(S);
    for (std::string_view T = Tokens.Next(); !T.empty(); T = Tokens.Next()) {
        TZarnPart& P = AddPart();
        if (!StartsWithCode(T)) {
            P.SetText(std::string(T));
            if (CurLink) P.SetLink(CurLink);
            continue;
        }
        switch (T.front()) {
        case ircBold:
            ToggleFontStyle(CurStyle, fsBold);
            P.SetStyle(CurStyle);
            break;
        case ircUnderline:
            ToggleFontStyle(CurStyle, fsUnderline);
            P.SetStyle(CurStyle);
            break;
        case ircColor:
            if (T.size() == 1) {
                P.SetFontColor(DefFore);
                P.SetBackColor(DefBack);
            } else {
                int F = -1;
                int B = -1;
                ParseColorCode(T, F, B);
                // 99 and numbers no table holds mean the default colour of that position.
                P.SetFontColor(IRCColorOf(F, DefFore));
                P.SetBackColor(B >= 0 ? IRCColorOf(B, DefBack) : CurBack);
            }
            CurFore = P.FontColor();
            CurBack = P.BackColor();
            break;
        case ircReverse:
            P.SetFontColor(CurBack);
            P.SetBackColor(CurFore);
            CurBack = P.BackColor();
            CurFore = P.FontColor();
            break;
        case ircPlain:
            P.SetFontColor(DefFore);
            P.SetBackColor(DefBack);
            AddPart().SetStyle(DefStyle);
            CurStyle = DefStyle;
            CurFore = DefFore;
            CurBack = DefBack;
            break;
        case ircLinkStart: {
            // The link target is the text up to and including the next link end, codes removed.
            const std::string_view Rest = Tokens.Rest();
            const std::size_t End = Rest.find(ircLinkEnd);
            std::string Target = StripCodes(End == std::string_view::npos ? Rest : Rest.substr(0, End + 1));
            CurLink = Target.empty() ? nullptr : std::make_shared<const std::string>(std::move(Target));
            break;
        }
        case ircLinkEnd:
            CurLink.reset();
            break;
        default:
            break;
        }
    }
}

void TZarnLine::PartChanged(TObject*) { Changed(); }

void TZarnLine::Changed() {
    if (FOnChange && !IsUpdating()) FOnChange(this);
}

void TZarnLine::SetUpdating(bool Value) {
    const int Old = FUpdateCount;
    if (Value)
        ++FUpdateCount;
    else if (FUpdateCount > 0)
        --FUpdateCount;
    if (FUpdateCount != Old) Changed();
}

int TZarnLine::Index() const { return FLines ? FLines->IndexOf(*this) : 0; }

} // namespace Zarn
