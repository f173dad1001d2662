/*
 * Keeps a record of the lines one pass painted, so that unchanged ones can be recognised later.
 * Record replaces the whole record under one key, or leaves none if some line's pixels cannot
 * stand alone; Unchanged compares a line's present bytes with the recorded ones. Lines are known
 * by address, so a dying line must be reported to LineDestroying before its address can be used
 * again.
 */
#include "ZarnShownPicture.h"

#include "ZarnLine.h"
#include "ZarnLines.h"

#include <algorithm>
#include <cstring>

namespace Zarn {

// A field added to TKey must be compared here too, or pixels painted under other settings would
// pass as current.
bool operator==(const TShownPicture::TKey& A, const TShownPicture::TKey& B) {
    return A.Color == B.Color && A.Font.Family == B.Font.Family && A.Font.PointSize == B.Font.PointSize &&
           A.Font.PixelSize == B.Font.PixelSize && A.Font.Style == B.Font.Style && A.Font.Color == B.Font.Color &&
           A.LineHeight == B.LineHeight && A.Area == B.Area && A.Flags == B.Flags && A.Ratio == B.Ratio;
}

void TShownPicture::Forget() {
    FValid = false;
    FLines.clear();
}

bool TShownPicture::ContentOf(const TZarnLine& Line, std::string& Out) {
    Out.clear();
    const auto Put = [&Out](const auto& Value) {
        char Bytes[sizeof Value];
        std::memcpy(Bytes, &Value, sizeof Value);
        Out.append(Bytes, sizeof Value);
    };
    for (int I = 0; I < Line.PartCount(); ++I) {
        const TZarnPart& Part = Line.Parts(I);
        if (Part.Kind() == pkImage) return false;
        Put(Part.Kind());
        Put(Part.Visible());
        Put(Part.Style().Bits());
        Put(Part.FontColor());
        Put(Part.BackColor());
        // The length goes before the text so that text bytes cannot be mistaken for the next
        // part's fields.
        Put(Part.Text().size());
        Out += Part.Text();
    }
    return true;
}

void TShownPicture::Record(const TKey& Key, const TZarnLines& Lines, int First, int Last) {
    Forget();
    FKey = Key;
    for (int I = First; I <= Last; ++I) {
        const TZarnLine& Line = Lines.Items(I);
        TShown Shown{&Line, Line.Bounds().Top, Line.Bounds().Bottom, {}};
        if (!ContentOf(Line, Shown.Content)) return Forget();
        // Lines painted over each other leave no line's pixels whole.
        if (!FLines.empty()) {
            const TShown& Prev = FLines.back();
            // Rows that only touch are fine: 16 to 32 after 0 to 16 passes, 15 to 31 does not.
            if (Shown.Bottom > Prev.Top && Shown.Top < Prev.Bottom) return Forget();
        }
        FLines.push_back(std::move(Shown));
    }
    FValid = true;
}

// The returned pointer holds only until the next Record, Forget or LineDestroying.
const TShownPicture::TShown* TShownPicture::Unchanged(const TZarnLine& Line, std::string& Scratch) const {
    if (!FValid) return nullptr;
    const auto It = std::find_if(FLines.begin(), FLines.end(), [&Line](const TShown& S) { return S.Line == &Line; });
    if (It == FLines.end()) return nullptr;
    if (!ContentOf(Line, Scratch) || Scratch != It->Content) return nullptr;
    return &*It;
}

void TShownPicture::LineDestroying(const TZarnLine& Line) {
    std::erase_if(FLines, [&Line](const TShown& S) { return S.Line == &Line; });
}

} // namespace Zarn
