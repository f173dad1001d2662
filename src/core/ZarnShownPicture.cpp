/*
 * Keeps an all-or-nothing snapshot of the lines just painted: Record either takes the whole range
 * or leaves the picture invalid, and the lookups then answer from it by line address until Forget.
 */
#include "ZarnShownPicture.h"

#include "ZarnLine.h"
#include "ZarnLines.h"

#include <algorithm>
#include <utility>

namespace Zarn {

void TShownPicture::Forget() {
    FValid = false;
    FLines.clear();
}

bool TShownPicture::HasImage(const TZarnLine& Line) {
    for (int I = 0; I < Line.PartCount(); ++I)
        if (Line.ReadPart(I).Kind() == pkImage) return true;
    return false;
}

void TShownPicture::Record(const TKey& Key, TZarnLines& Lines, int First, int Last) {
    Forget();
    FKey = Key;
    // An empty range, such as 0 to -1, still ends as a valid picture, one with no lines.
    for (int I = First; I <= Last; ++I) {
        const TZarnLine& Line = Lines.Items(I);
        TShown Shown{&Line, Line.Bounds().Top, Line.Bounds().Bottom, Line.LaidOutVersion(), Line.DrawHighlights()};
        if (HasImage(Line)) return Forget();
        // Lines painted over each other leave no line's pixels whole.
        if (!FLines.empty()) {
            const TShown& Prev = FLines.back();
            // Bottom is exclusive, so after rows 10 to 30 a line starting at 30 passes, while one
            // from 29 to 49 drops the whole record.
            if (Shown.Bottom > Prev.Top && Shown.Top < Prev.Bottom) return Forget();
        }
        FLines.push_back(std::move(Shown));
    }
    FValid = true;
}

// The pointer leads into FLines, so it holds only until the next Record, Forget or LineDestroying.
const TShownPicture::TShown* TShownPicture::Find(const TZarnLine& Line) const {
    if (!FValid) return nullptr;
    const auto It = std::find_if(FLines.begin(), FLines.end(), [&Line](const TShown& S) { return S.Line == &Line; });
    return It == FLines.end() ? nullptr : &*It;
}

const TShownPicture::TShown* TShownPicture::Unchanged(const TZarnLine& Line) const {
    const TShown* Shown = Find(Line);
    return Shown && Shown->Version == Line.LaidOutVersion() && Shown->Highlights == Line.DrawHighlights() ? Shown : nullptr;
}

// Without this, a new line allocated at the same address could match the old entry; the other
// entries stay usable.
void TShownPicture::LineDestroying(const TZarnLine& Line) {
    std::erase_if(FLines, [&Line](const TShown& S) { return S.Line == &Line; });
}

} // namespace Zarn
