// A stand-in for the control: fixed defaults, a recorded cursor and selection, and a
// ledger of every line and part announced as destroyed.
#pragma once

#include "ZarnOwner.h"
#include "ZarnSelection.h"

#include <set>
#include <vector>

namespace Zarn {

class TStandInOwner : public TZarnOwner {
public:
    TColor FontColor = 0x112233;
    TColor BackColor = 0x445566;
    TFontStyles FontStyle;
    TParseOptions Options;
    TCursor Cursor = crDefault;
    TZarnSelection Sel;
    std::set<const void*> DestroyedLines;
    std::set<const void*> DestroyedParts;
    int CursorWrites = 0;

    TColor DefaultFontColor() const override { return FontColor; }
    TColor DefaultBackColor() const override { return BackColor; }
    TFontStyles DefaultFontStyle() const override { return FontStyle; }
    TParseOptions ParseOptions() const override { return Options; }
    void SetCursor(TCursor C) override { Cursor = C; ++CursorWrites; }
    const TZarnSelection& Selection() const override { return Sel; }
    void LineDestroying(const TZarnLine& Line) override { DestroyedLines.insert(&Line); }
    void PartDestroying(const TZarnPart& Part) override { DestroyedParts.insert(&Part); }
    void PartsReleased(const TZarnLine&) override { ++Released; }
    int Released = 0; // lines that let their parts go
};

// A stand-in owner that keeps no ledger, so figures measured with it are the model's own.
class TQuietOwner : public TStandInOwner {
public:
    void LineDestroying(const TZarnLine&) override {}
    void PartDestroying(const TZarnPart&) override {}
};

} // namespace Zarn
