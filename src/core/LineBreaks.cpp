/*
 * Keeps one ICU line-break iterator for the object's lifetime and points it at each new text,
 * turning its UTF-16 boundaries into character positions.
 */
#include "LineBreaks.h"

#include <unicode/ubrk.h>

namespace Zarn {

TLineBreaks::TLineBreaks() {
    UErrorCode Status = U_ZERO_ERROR;
    FIterator = ubrk_open(UBRK_LINE, "", nullptr, 0, &Status);
}

TLineBreaks::~TLineBreaks() {
    ubrk_close(FIterator);
}

void TLineBreaks::Find(std::string_view Text, std::vector<TLineBreak>& Breaks) {
    Breaks.clear();
    if (Text.empty()) return;
    FText.Assign(Text);
    UErrorCode Status = U_ZERO_ERROR;
    ubrk_setText(FIterator, reinterpret_cast<const UChar*>(FText.Units()), FText.Length(), &Status);
    // Starting after 0 skips the boundary at the text's start, so a one-character text yields one
    // break, at 1.
    for (int Unit = ubrk_following(FIterator, 0); Unit != UBRK_DONE; Unit = ubrk_next(FIterator)) {
        const int Rule = ubrk_getRuleStatus(FIterator);
        Breaks.push_back(TLineBreak{FText.CharAt(Unit), Rule >= UBRK_LINE_HARD && Rule < UBRK_LINE_HARD_LIMIT});
    }
}

} // namespace Zarn
