/*
 * Decodes the text one character at a time through CharLen and CharCode and stores it as UTF-16
 * units. The two index maps are built only once a character needs a surrogate pair.
 */
#include "Utf16Text.h"

#include "Utf8.h"

namespace Zarn {

void TUtf16Text::Assign(std::string_view Text) {
    FUnits.clear();
    FUnitChar.clear();
    FCharUnit.clear();
    FChars = 0;
    FAscii = true;
    bool Pairs = false;
    FUnits.reserve(Text.size());
    for (std::size_t I = 0; I < Text.size();) {
        const auto B = static_cast<unsigned char>(Text[I]);
        const char32_t C = B < 0x80 ? char32_t{B} : CharCode(Text, I);
        I += B < 0x80 ? 1 : CharLen(Text, I);
        FAscii = FAscii && C < 0x80;
        if (C >= 0x10000 && !Pairs) {
            // The first pair: from here on units and characters part.
            Pairs = true;
            // Each earlier character took one unit, so both maps begin as the identity up to this
            // point.
            FUnitChar.resize(FUnits.size());
            FCharUnit.resize(FUnits.size());
            for (std::size_t K = 0; K < FUnits.size(); ++K) FUnitChar[K] = FCharUnit[K] = static_cast<int>(K);
        }
        if (Pairs) {
            FCharUnit.push_back(static_cast<int>(FUnits.size()));
            FUnitChar.push_back(FChars);
        }
        if (C >= 0x10000) {
            // U+1F600 less 0x10000 is 0xF600, which splits into 0xD83D and 0xDE00; both units map
            // to the same character.
            FUnits.push_back(static_cast<char16_t>(0xD800 + ((C - 0x10000) >> 10)));
            FUnits.push_back(static_cast<char16_t>(0xDC00 + ((C - 0x10000) & 0x3FF)));
            FUnitChar.push_back(FChars);
        } else {
            FUnits.push_back(static_cast<char16_t>(C));
        }
        ++FChars;
    }
    if (Pairs) {
        FUnitChar.push_back(FChars);
        FCharUnit.push_back(static_cast<int>(FUnits.size()));
    }
}

} // namespace Zarn
