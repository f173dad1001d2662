#include "ZarnLine.h"

#include "IRCTags.h"
#include "UpdateLock.h"
#include "ZarnLines.h"
#include "ZarnOwner.h"
#include "ZarnSelection.h"

#include <optional>
#include <stdexcept>
#include <vector>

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
    TZarnPart* Part = AppendPart();
    if (!Part) throw std::out_of_range("the line was removed by the line cap");
    return *Part;
}

TZarnPart* TZarnLine::AppendPart() {
    auto Part = std::make_unique<TZarnPart>(this);
    Part->SetOnChange(TNotifyMethod::Of<&TZarnLine::PartChanged>(this));
    Part->FIndex = PartCount();
    TZarnPart& Added = *Part;
    FParts.push_back(std::move(Part));
    TDeathWatch Watch(*this);
    Changed();
    // The report can delete this very line when it is the first of a list at the cap.
    return Watch.Dead() ? nullptr : &Added;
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
    if (TZarnPart* Part = AppendPart()) Part->SetText(S);
}

void TZarnLine::SetFormattedText(std::string_view S) {
    SetUpdating(true);
    Clear();
    if (!S.empty()) ParseInto(S);
    // A line is mostly built once, so no spare room is kept for parts to come.
    FParts.shrink_to_fit();
    SetUpdating(false);
}

namespace {

// The link targets of one formatted text. A link that starts where the rest of the text
// begins runs to the next link end (included) or to the end, with the codes taken out: a
// slice of the text's plain runs, so every target is cut from one shared buffer.
class TLinkTargets {
public:
    explicit TLinkTargets(std::string_view S) : FPlain(std::make_shared<std::string>()) {
        TTokenizer Tokens(S);
        std::size_t Pos = 0;
        for (std::string_view T = Tokens.Next(); !T.empty(); Pos += T.size(), T = Tokens.Next()) {
            if (!StartsWithCode(T))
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

} // namespace

void TZarnLine::ParseInto(std::string_view S) {
    const TZarnOwner* Memo = FLines ? FLines->Memo() : nullptr;
    const TColor DefFore = Memo ? Memo->DefaultFontColor() : clWindowText;
    const TColor DefBack = Memo ? Memo->DefaultBackColor() : clWindow;
    const TFontStyles DefStyle = Memo ? Memo->DefaultFontStyle() : TFontStyles{};
    TColor CurFore = DefFore;
    TColor CurBack = DefBack;
    TFontStyles CurStyle = DefStyle;
    TLinkText CurLink;
    std::optional<TLinkTargets> Links;
    std::size_t Pos = 0;      // bytes taken so far
    std::size_t PlainPos = 0; // plain bytes taken so far

    TTokenizer Tokens(S);
    for (std::string_view T = Tokens.Next(); !T.empty(); T = Tokens.Next()) {
        Pos += T.size();
        TZarnPart& P = AddPart();
        if (!StartsWithCode(T)) {
            PlainPos += T.size();
            P.SetText(std::string(T));
            P.SetLink(CurLink);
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
                // 99, like any number no table holds, is the default colour of its position.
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
        case ircLinkStart:
            if (!Links) Links.emplace(S);
            CurLink = Links->TargetAt(Pos, PlainPos);
            break;
        case ircLinkEnd:
            CurLink = TLinkText{};
            break;
        default:
            break;
        }
    }
}

namespace {

// Rows this near zero leave room for every sum a Draw forms from them and a move by the
// difference of two of them.
constexpr int MovableRange = 1 << 28;
constexpr bool Movable(int V) { return V > -MovableRange && V < MovableRange; }

} // namespace

bool TZarnLine::MoveLayout(TCanvas& Canvas, int& X, int& Y, int LineHeight, const TRect& Clip, TDrawFlags Flags) {
    if (X != FBounds.Left || LineHeight != FDrawLineHeight || !(Clip == FDrawClip) ||
        Canvas.FontColor() != FDrawFontColor || Canvas.BrushColor() != FDrawBackColor)
        return false;
    if (!Movable(Y) || !Movable(LineHeight) || !Movable(FBounds.Top) || !Movable(FBounds.Bottom)) return false;
    // A drag selection highlights, which changes the canvas colours along the line.
    if (const TZarnOwner* Owner = FLines ? FLines->Memo() : nullptr; Owner && Owner->Selection().FSelecting)
        return false;
    if (!FParts.empty() && !(FParts.front()->FDrawStyle == Canvas.FontStyle())) return false;
    for (const auto& Part : FParts) {
        const TZarnPart& P = *Part;
        if (P.FKind == pkImage || P.FDrawCanvas != &Canvas || !(P.FDrawFlags == Flags) ||
            P.FDrawLineHeight != LineHeight || !(P.FDrawClip == Clip) || (P.FHitX != 0 && P.FHitY != 0) ||
            !Movable(P.FDrawY) || !Movable(P.FBounds.Top) || !Movable(P.FBounds.Bottom))
            return false;
    }

    // Nothing a Draw records depends on Y but the rows, which all follow the pen.
    const int Shift = Y - FBounds.Top;
    const bool Painting = !Flags.Contains(dfDontDraw);
    for (const auto& Part : FParts) {
        TZarnPart& P = *Part;
        P.FDrawY += Shift;
        P.FBounds.Top += Shift;
        P.FBounds.Bottom += Shift;
        if (!Painting) continue;
        if (P.FKind == pkColor) {
            if (P.FFontColor != clNone) Canvas.SetFontColor(P.FFontColor);
            if (P.FBackColor != clNone) Canvas.SetBrushColor(P.FBackColor);
        } else if (P.FKind == pkStyle) {
            Canvas.SetFontStyle(P.FStyle);
        }
    }
    FBounds.Top += Shift;
    FBounds.Bottom += Shift;
    X = FBounds.Right;
    Y = FBounds.Bottom;
    return true;
}

void TZarnLine::PartChanged(TObject*) { Changed(); }

void TZarnLine::Changed() {
    ClearUnchangedMark();
    if (FOnChange && !IsUpdating()) FOnChange(this);
}

void TZarnLine::SetUpdating(bool Value) {
    if (StepUpdateCount(FUpdateCount, Value)) Changed();
}

int TZarnLine::Index() const { return FLines ? FLines->IndexOf(*this) : 0; }

} // namespace Zarn
