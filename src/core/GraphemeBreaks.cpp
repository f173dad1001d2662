/*
 * Finds cluster boundaries by a shortcut for plain ASCII, otherwise by running ICU's iterator over
 * a UTF-16 copy and mapping unit offsets back to character positions. Calls share the iterator and
 * copy, so they must not overlap.
 */
#include "GraphemeBreaks.h"

#include <unicode/ubrk.h>

namespace Zarn {

TGraphemeBreaks::TGraphemeBreaks() {
    UErrorCode Status = U_ZERO_ERROR;
    FIterator = ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &Status);
}

TGraphemeBreaks::~TGraphemeBreaks() {
    ubrk_close(FIterator);
}

void TGraphemeBreaks::Find(std::string_view Text, std::vector<int>& Bounds) {
    Bounds.clear();
    Bounds.push_back(0);
    bool Simple = true;
    for (std::size_t I = 0; I < Text.size() && Simple; ++I) {
        const auto B = static_cast<unsigned char>(Text[I]);
        Simple = B < 0x80 && !(B == '\r' && I + 1 < Text.size() && Text[I + 1] == '\n');
    }
    if (Simple) {
        for (int I = 1; I <= static_cast<int>(Text.size()); ++I) Bounds.push_back(I);
        return;
    }
    FText.Assign(Text);
    UErrorCode Status = U_ZERO_ERROR;
    // ICU reads this buffer in place, so FText must stay unchanged during the loop.
    ubrk_setText(FIterator, reinterpret_cast<const UChar*>(FText.Units()), FText.Length(), &Status);
    for (int Unit = ubrk_following(FIterator, 0); Unit != UBRK_DONE; Unit = ubrk_next(FIterator))
        Bounds.push_back(FText.CharAt(Unit));
}

} // namespace Zarn
