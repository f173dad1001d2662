/// \file
/// Which characters of a text form the word around one of them, as a double click takes it.
#pragma once

#include "ZarnExport.h"

#include <string_view>

namespace Zarn {

/// Characters From .. To of a text, 1-based and both included; empty when To < From.
struct TCharSpan {
    int From = 1;
    int To = 0;
    bool Empty() const { return To < From; }
    friend constexpr bool operator==(const TCharSpan&, const TCharSpan&) = default;
};

/// The characters a double click on character Char of Text (1-based, counted by the
/// character rule of Utf8.h) takes:
/// - on a word character (a letter or digit of any script, or a character a URL may hold:
///   `- . _ ~ : / ? # [ ] @ ! $ & ' ( ) * + , ; = %`), the run of word characters around
///   it, less the punctuation of the sentence at its ends: at the start `( [ ' ! * , . : ;
///   = ? ] )`, at the end `. , ; : ! ? ' * ( [` and a `)` or `]` that no earlier opening
///   one of the run pairs. Where the click was on such punctuation, that character alone;
/// - on a space, the run of spaces around it;
/// - on anything else (quotes, angle brackets, other punctuation, control characters),
///   that character alone.
/// Either way widened to whole grapheme clusters, so a word never ends inside one.
/// Empty when Char names no character of Text. Linear in the length of Text.
ZARNCORE_EXPORT TCharSpan WordAt(std::string_view Text, int Char);

} // namespace Zarn
