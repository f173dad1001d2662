/// \file
/// Text that needs neither shaping nor reordering: each character is drawn alone at the
/// sum of the advances before it, left to right, exactly as shaping would place it.
#pragma once

#include "ZarnExport.h"

#include <string_view>

namespace Zarn {

/// Whether C shapes as it measures alone where kerning and optional ligatures are off:
/// Latin, Greek, Cyrillic and common punctuation and symbols, without marks, joiners,
/// variation selectors, regional indicators, soft hyphens, nor right-to-left or complex
/// scripts. Controls below U+0020 count as such too (a TAB is a gap).
constexpr bool ShapesAlone(char32_t C) {
    return C < 0x0300 ? C != 0xAD
                      : (C >= 0x0370 && C < 0x0483) || (C >= 0x048A && C < 0x0530) || (C >= 0x2010 && C < 0x2028) ||
                            (C >= 0x2030 && C < 0x205F) || (C >= 0x20A0 && C < 0x20C0) ||
                            (C >= 0x2100 && C < 0x2190) || (C >= 0x2400 && C < 0x2427);
}

/// Whether every character of Text (by the character rule of Utf8.h, as shown) shapes
/// alone. Text whose bytes all lie below 0xCC, as Latin text does, is told by its bytes.
ZARNCORE_EXPORT bool SimpleText(std::string_view Text);

} // namespace Zarn
