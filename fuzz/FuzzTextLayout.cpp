// Text of any script, bytes and codes laid out on the deterministic canvas (grapheme
// clusters, right-to-left runs) at several widths and flags: every hit and nearest
// position names a character the line holds, every character's cell lies on the rows the
// line covers, a drag between any two points copies without an error, and the copy of
// the whole line is its text with the codes taken out.
#include "IRCTags.h"
#include "NearestPosition.h"
#include "SelectUnit.h"
#include "StandInOwner.h"
#include "TestCanvas.h"
#include "ZarnCopy.h"
#include "ZarnLine.h"
#include "ZarnLines.h"
#include "ZarnPart.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    using namespace Zarn;
    if (Size == 0) return 0;
    // The first byte picks the width and the flags; the rest is the line.
    const std::uint8_t Pick = Data[0];
    const std::string Input(reinterpret_cast<const char*>(Data + 1), Size - 1);
    constexpr int Widths[] = {1, 9, 17, 40, 120, 1000, 5, 64};
    const int Width = Widths[Pick & 7];
    TDrawFlags Flags;
    if (Pick & 8) Flags += dfWordWrap;
    if (Pick & 16) Flags += dfWordBreak;
    if (Pick & 32) Flags += dfAlignBottom;

    TStandInOwner Owner;
    Owner.Options.DetectLinks = (Pick & 64) != 0;
    TZarnLines Lines(&Owner);
    TZarnLine& Line = Lines.Items(Lines.Add(Input));
    if ((Pick & 128) && Line.PartCount() > 0) {
        Owner.Sel.FSelecting = true;
        Owner.Sel.SetSelStart(0, 0, 2);
        Owner.Sel.SetSelEnd(0, Line.PartCount() - 1, 3);
    }
    TTestCanvas Canvas;
    const TRect Clip{3, 0, 3 + Width, 100000};
    int X = Clip.Left;
    int Y = 0;
    Line.Draw(Canvas, X, Y, 16, Clip, Flags);
    const TRect Area = Line.Bounds();

    for (int I = 0; I < Line.PartCount(); ++I) {
        TZarnPart& Part = Line.Parts(I);
        const int Length = Part.TextLength();
        for (int C = 1; C <= Length; ++C) {
            const TRect Cell = Part.CharRect(C);
            if (Cell.Bottom > Cell.Top && (Cell.Top < Area.Top || Cell.Bottom > Area.Bottom + 16)) std::abort();
        }
        for (const int Dx : {-3, 0, 5, 11}) {
            const int Hit = Part.HitTest(Part.Bounds().Left + Dx, Part.Bounds().Top + 2);
            if (Hit < 0 || Hit > Length) std::abort();
        }
    }

    // Points over the line and around it, as a drag would meet them.
    const TRect Content{Clip.Left, 0, Clip.Right, Area.Bottom + 16};
    TPartPos Ends[6];
    int N = 0;
    for (const TPoint P : {TPoint{0, 0}, TPoint{Clip.Left + Width / 2, 5}, TPoint{Clip.Right - 1, 5},
                           TPoint{Clip.Left + 1, Area.Bottom - 5}, TPoint{Clip.Right, Area.Bottom - 5},
                           TPoint{Clip.Right, Area.Bottom + 10}}) {
        const TPartPos Pos = NearestPosition(Lines, 0, 0, Content, P);
        if (Pos.Line != 0 || Pos.Part < 0 || (Line.PartCount() > 0 && Pos.Part >= Line.PartCount())) std::abort();
        if (Line.PartCount() > 0 && (Pos.Char < 0 || Pos.Char > Line.Parts(Pos.Part).TextLength() + 1)) std::abort();
        Ends[N++] = Pos;
    }
    if (Line.PartCount() > 0)
        for (int A = 0; A < N; ++A)
            for (int B = 0; B < N; ++B) (void)CopyRangeText(Lines, Ends[A], Ends[B]);

    if (const std::optional<TPosRange> All = AllRange(Lines)) {
        const std::optional<std::string> Copied = CopyRangeText(Lines, All->First, All->Last);
        if (!Copied || *Copied != StripCodes(Input, Owner.Options.ModernCodes ? TCodeSet::Modern : TCodeSet::Base))
            std::abort();
    }
    return 0;
}
