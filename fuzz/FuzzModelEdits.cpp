// Random edits through the change chain (add, delete, setters, locks, the cap), with the
// stand-in owner checking that every destroyed object was announced before it went; and
// the same setters, locks, drawing and deletion on parts made without a line, whose own
// handler sees a report exactly when an unlocked setter changed something.
#include "StandInOwner.h"
#include "TestCanvas.h"
#include "ZarnLines.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// The fuzz build lowers the cap, so that a run which fills the list stays cheap and the
// executions go to long edit scripts instead.
#ifndef ZARN_FUZZ_MAX_LINES
#define ZARN_FUZZ_MAX_LINES MaxLines
#endif

namespace {

using namespace Zarn;

// Hands out bytes of the input; zeros once it is used up.
class TInput {
public:
    TInput(const std::uint8_t* Data, std::size_t Size) : FData(Data), FSize(Size) {}
    bool More() const { return FPos < FSize; }
    int Byte() { return FPos < FSize ? FData[FPos++] : 0; }
    // Bytes are taken one statement at a time: operands have no order of evaluation.
    int Index(int Count) {
        if (Count <= 0) return Byte() - 1;
        const int High = Byte();
        const int I = (High << 8 | Byte()) % (Count + 1);
        return I - (Byte() & 1);
    }
    std::string Text() {
        std::string S;
        for (int N = Byte() % 12; N > 0; --N) S += static_cast<char>(Byte());
        return S;
    }

private:
    const std::uint8_t* FData;
    std::size_t FSize;
    std::size_t FPos = 0;
};

// Every announcement names an object still in its place; every line made is announced.
class TCheckingOwner : public TStandInOwner {
public:
    void LineDestroying(const TZarnLine& Line) override {
        if (&Line.Lines()->Items(Line.Index()) != &Line) std::abort();
        ++LinesAnnounced;
    }
    void PartDestroying(const TZarnPart& Part) override {
        if (&Part.Line()->ReadPart(Part.Index()) != &Part || !Part.IsUpdating()) std::abort();
    }
    int LinesAnnounced = 0;
};

// A part made without a line, with a handler of its own counting its reports.
class TLonePart {
public:
    TLonePart() { Make(); }
    ~TLonePart() { FPart->Delete(); }
    TLonePart(const TLonePart&) = delete;
    TLonePart& operator=(const TLonePart&) = delete;

    void Edit(TInput& In, const TBitmap& Bitmap, TCanvas& Canvas) {
        TZarnPart& P = *FPart;
        const int Before = FReports;
        const bool Locked = P.IsUpdating();
        const TState Seen = State(P);
        switch (In.Byte() % 10) {
        case 0: P.SetText(In.Text()); break;
        case 1: P.SetLink(In.Text()); break;
        case 2: P.RemoveLink(In.Text()); break;
        case 3: P.SetFontColor(static_cast<TColor>(In.Byte())); break;
        case 4: P.SetBackColor(static_cast<TColor>(In.Byte())); break;
        case 5: P.SetImage(In.Byte() & 1 ? &Bitmap : nullptr); break;
        case 6: P.SetStyle(TFontStyles::FromBits(static_cast<std::uint8_t>(In.Byte() & 15))); break;
        case 7: {
            // Past the part's own counter of 255 too, and back.
            const int Locks = In.Byte() * 2;
            const bool Take = In.Byte() & 1;
            for (int I = 0; I < Locks; ++I) P.SetUpdating(Take);
            return;
        }
        case 8: {
            int X = In.Byte();
            int Y = In.Byte();
            const int Height = 1 + In.Byte() % 32;
            const int Right = In.Byte();
            const auto Flags = TDrawFlags::FromBits(static_cast<std::uint8_t>(In.Byte()));
            P.Draw(Canvas, X, Y, Height, TRect{0, 0, Right, 255}, Flags);
            if (P.DrawCanvas() != &Canvas) std::abort();
            const int HitX = In.Byte();
            P.HitTest(HitX, In.Byte());
            break;
        }
        default:
            P.Delete();
            Make();
            return;
        }
        // A setter reports once when it changed something and the part is unlocked.
        const int Reported = FReports - Before;
        const bool Changed = !(Seen == State(P));
        if (Reported > 1 || (Reported == 1 && (Locked || !Changed)) || (Reported == 0 && !Locked && Changed))
            std::abort();
    }

private:
    void Make() {
        FPart = new TZarnPart(nullptr);
        FPart->SetOnChange(TNotifyMethod::Of<&TLonePart::Count>(this));
    }
    void Count(TObject* Sender) {
        if (Sender != FPart) std::abort();
        ++FReports;
    }
    // The whole model state, compared field by field: a hash would let the fuzzer's
    // comparison tracing find two states that collide.
    struct TState {
        TPartKind Kind;
        bool Visible;
        std::string Text;
        std::string Link;
        TColor Fore;
        TColor Back;
        std::uint8_t Style;
        const TBitmap* Image;
        friend bool operator==(const TState&, const TState&) = default;
    };
    static TState State(const TZarnPart& P) {
        return TState{P.Kind(),       P.Visible(),   std::string(P.TextView()), std::string(P.LinkView()),
                      P.FontColor(), P.BackColor(), P.Style().Bits(),          P.Image()};
    }

    TZarnPart* FPart = nullptr; // made with new, as a host makes a part of no line
    int FReports = 0;
};

// A line's parts as read, field by field.
std::vector<std::string> Read(const TZarnLine& L) {
    std::vector<std::string> Out;
    for (int I = 0; I < L.PartCount(); ++I) {
        const TZarnPart& P = L.ReadPart(I);
        Out.push_back(std::to_string(P.Kind()) + "|" + P.Text() + "|" + P.Link() + "|" + std::to_string(P.FontColor()) + "|" +
                      std::to_string(P.BackColor()) + "|" + std::to_string(P.Style().Bits()) + "|" +
                      std::to_string(P.Visible()) + "|" + std::to_string(P.Image() != nullptr));
    }
    return Out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    TInput In(Data, Size);
    TCheckingOwner Owner;
    TTestBitmap Bitmap(3, 3);
    TTestCanvas Canvas;
    std::array<TLonePart, 2> Lone;
    int LinesMade = 0;
    {
        TZarnLines Lines(&Owner, ZARN_FUZZ_MAX_LINES);
        if (In.Byte() == 1)
            while (Lines.Count() < Lines.MaxCount() + 2) {
                Lines.AddLine();
                ++LinesMade;
            }
        while (In.More()) {
            try {
                const int Op = In.Byte() % 19;
                if (Op == 16) {
                    Lone[static_cast<std::size_t>(In.Byte() & 1)].Edit(In, Bitmap, Canvas);
                    continue;
                }
                if (Op == 0) {
                    // The cap applies at the end of Add: one line more, unless that reaches it.
                    const int Before = Lines.Count();
                    Lines.Add(In.Text());
                    ++LinesMade;
                    if (Lines.Count() != (Before + 1 < Lines.MaxCount() ? Before + 1 : Before)) std::abort();
                    continue;
                }
                if (Op == 1) { Lines.AddLine(); ++LinesMade; continue; }
                if (Op == 2) { Lines.Delete(In.Index(Lines.Count())); continue; }
                if (Op == 3 && In.Byte() == 0) { Lines.Clear(); continue; }
                TZarnLine& L = Lines.Items(In.Index(Lines.Count()));
                if (Op >= 17) {
                    // Parts let go, after a read or with a layout, come back as they were.
                    const std::vector<std::string> Before = Read(L);
                    const std::uint32_t Version = L.Version();
                    if (Op == 17) {
                        Lines.ReleaseReadParts();
                    } else {
                        int X = 0, Y = 0;
                        L.Draw(Canvas, X, Y, 1 + In.Byte(), TRect{0, 0, 1 + In.Byte(), 255}, {});
                        L.ReleasePartRecords();
                    }
                    if (Read(L) != Before || L.Version() != Version) std::abort();
                    continue;
                }
                switch (Op) {
                case 4: L.AddPart(); break;
                case 5: L.DeletePart(In.Index(L.PartCount())); break;
                case 6: L.SetFormattedText(In.Text()); break;
                case 7: L.SetPlainText(In.Text()); break;
                case 8: L.SetUpdating(In.Byte() & 1); break;
                case 9: L.Clear(); break;
                default: {
                    TZarnPart& P = L.Parts(In.Index(L.PartCount()));
                    switch (Op) {
                    case 10: P.SetText(In.Text()); break;
                    case 11: P.SetLink(In.Text()); break;
                    case 12: P.SetFontColor(static_cast<TColor>(In.Byte())); break;
                    case 13: P.SetImage(In.Byte() & 1 ? &Bitmap : nullptr); break;
                    case 14: P.RemoveLink(In.Text()); break;
                    default: P.SetUpdating(In.Byte() & 1); break;
                    }
                }
                }
            } catch (const std::out_of_range&) {
            }
        }
    }
    if (Owner.LinesAnnounced != LinesMade) std::abort();
    return 0;
}
