#include "ZarnCharacterBox.h"

#include "Canvas.h"
#include "LaidOutLine.h"
#include "Saturate.h"
#include "Utf8.h"
#include "ZarnPart.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

namespace Zarn {

namespace {

// Passes measuring and state on to the canvas of the part's last layout, and takes the
// text pieces the layout would paint, in reading order, instead of painting them.
class TPieceCatcher : public TCanvas {
public:
    TPieceCatcher(TCanvas& Inner, int Char) : FInner(Inner), FLeft(Char) {}

    // The character's pen X and advance, and the top of the band it was painted in.
    struct TFound {
        int X = 0;
        int Width = 0;
        int Top = 0;
    };
    const std::optional<TFound>& Found() const { return FFound; }

    TColor FontColor() const override { return FInner.FontColor(); }
    void SetFontColor(TColor C) override { FInner.SetFontColor(C); }
    TFontStyles FontStyle() const override { return FInner.FontStyle(); }
    void SetFontStyle(TFontStyles S) override { FInner.SetFontStyle(S); }
    TColor BrushColor() const override { return FInner.BrushColor(); }
    void SetBrushColor(TColor C) override { FInner.SetBrushColor(C); }
    void SetFont(const TFontSpec& Font) override { FInner.SetFont(Font); }
    bool Opaque(TColor C) const override { return FInner.Opaque(C); }
    int TextWidth(std::string_view Text) override { return FInner.TextWidth(Text); }
    int TextHeight(std::string_view Text) override { return FInner.TextHeight(Text); }
    void CharAdvances(std::string_view Text, std::vector<int>& Advances) override { FInner.CharAdvances(Text, Advances); }

    void TextRect(const TRect&, int X, int Y, std::string_view Text) override {
        if (FFound) return;
        const int Count = CharCount(Text);
        if (FLeft > Count) {
            FLeft -= Count;
            return;
        }
        // The measured prefix of the piece gives the character's place in its row.
        std::vector<int> Advances;
        FInner.CharAdvances(Text, Advances);
        std::int64_t Pen = X;
        for (int I = 0; I + 1 < FLeft && I < static_cast<int>(Advances.size()); ++I) Pen += Advances[static_cast<std::size_t>(I)];
        const std::size_t At = static_cast<std::size_t>(FLeft - 1);
        FFound = TFound{SaturateInt(Pen), At < Advances.size() ? Advances[At] : 0, Y};
    }
    void FillRect(const TRect&) override {}
    void FillSolid(const TRect&, TColor) override {}
    void StretchDraw(const TRect&, const TBitmap*) override {}

private:
    TCanvas& FInner;
    int FLeft; // characters still to pass, counting the one sought
    std::optional<TFound> FFound;
};

} // namespace

std::optional<TRect> CharacterBox(TZarnPart& Part, int Char) {
    TCanvas* Drawn = Part.DrawCanvas();
    const int Row = Part.DrawLineHeight();
    if (Part.Kind() != pkText || !Drawn || !Part.Line() || Row <= 0 || Char < 1 || Char > Part.TextLength())
        return std::nullopt;
    TPieceCatcher Catcher(*Drawn, Char);
    {
        const TKeptLayout Keep(*Part.Line());
        Catcher.SetFontColor(Part.DrawFontColor());
        Catcher.SetBrushColor(Part.DrawBackColor());
        Catcher.SetFontStyle(Part.DrawStyle());
        int X = Part.DrawX();
        int Y = Part.DrawY();
        Part.Draw(Catcher, X, Y, Row, Part.DrawClip(), Part.DrawFlags() - dfDontDraw);
    }
    if (!Catcher.Found()) return std::nullopt;
    const auto& F = *Catcher.Found();
    // The row is the one the band was painted in (a band never starts above its row),
    // counted from the part's first.
    const std::int64_t Below = std::max<std::int64_t>(std::int64_t{F.Top} - Part.DrawY(), 0);
    const std::int64_t RowTop = Part.DrawY() + Below / Row * Row;
    return TRect{F.X, SaturateInt(RowTop), SaturatedAdd(F.X, F.Width), SaturatedAdd(RowTop, Row)};
}

} // namespace Zarn
