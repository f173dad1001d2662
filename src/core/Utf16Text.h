/// \file
/// A text by the character rule of Utf8.h in UTF-16, as the text library reads it, with
/// the way back from its code units to character positions.
#pragma once

#include "ZarnExport.h"

#include <string_view>
#include <vector>

namespace Zarn {

class ZARNCORE_EXPORT TUtf16Text {
public:
    TUtf16Text() = default;
    explicit TUtf16Text(std::string_view Text) { Assign(Text); }

    /// Each character becomes the code point it is shown as (a lone byte its Windows-1252
    /// character), so properties are looked up for what the user sees. Keeps the buffers.
    void Assign(std::string_view Text);

    const char16_t* Units() const { return FUnits.data(); }
    int Length() const { return static_cast<int>(FUnits.size()); }
    int CharCount() const { return FChars; }
    /// Whether every character is a single code unit below 0x80.
    bool Ascii() const { return FAscii; }

    /// The character that code unit Unit belongs to; Length() gives CharCount().
    int CharAt(int Unit) const { return FUnitChar.empty() ? Unit : FUnitChar[static_cast<std::size_t>(Unit)]; }
    /// The first code unit of character Char; CharCount() gives Length().
    int UnitOf(int Char) const { return FCharUnit.empty() ? Char : FCharUnit[static_cast<std::size_t>(Char)]; }

private:
    std::vector<char16_t> FUnits;
    // Both maps are empty while every character is one code unit, so that an index is
    // both; otherwise they hold one entry per unit (per character) and one for the end.
    std::vector<int> FUnitChar;
    std::vector<int> FCharUnit;
    int FChars = 0;
    bool FAscii = true;
};

} // namespace Zarn
