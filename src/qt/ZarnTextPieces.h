// The pieces of the control's text a screen reader steps through: a character (a
// grapheme), a word with what follows it up to the next word, a sentence, a line of the
// control with its break (lines and paragraphs alike: rows change with the width and
// lines out of view have none), and the whole text. Each piece lies within one line, so
// finding one reads that line alone.
#pragma once

#include "ZarnTypes.h"

#include <QAccessible>

#include <cstdint>

namespace Zarn {

class TAccessibleText;

struct TTextPiece {
    std::int64_t Start = -1; // -1 .. -1: no piece
    std::int64_t End = -1;
    bool Empty() const { return Start < 0; }
};

enum class TPieceWhere { Before, At, After };

// The piece at, before or after unit Offset, -1 standing for the end of the text. A
// position at the end belongs to the last piece of every kind but a character, as a
// caret there stands in the last word and line, unless the last line is empty. An offset
// outside the text has none.
ZARNMEMO_EXPORT TTextPiece TextPiece(TAccessibleText& Text, std::int64_t Offset, QAccessible::TextBoundaryType Type, TPieceWhere Where);

} // namespace Zarn
