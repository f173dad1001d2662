#include "SimpleText.h"

#include "Utf8.h"

#include <algorithm>

namespace Zarn {

bool SimpleText(std::string_view Text) {
    // No sequence below lead byte 0xCC reaches U+0300, and a lone byte below it shows as
    // a Windows-1252 character.
    const auto Complex = std::find_if(Text.begin(), Text.end(), [](char B) { return static_cast<unsigned char>(B) >= 0xCC; });
    if (Complex == Text.end()) return true;
    for (auto I = static_cast<std::size_t>(Complex - Text.begin()); I < Text.size(); I += CharLen(Text, I))
        if (!ShapesAlone(CharCode(Text, I))) return false;
    return true;
}

} // namespace Zarn
