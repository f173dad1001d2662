/// \file
/// Keeping a range of characters (the find match, the selection) on the text of its line
/// as the line's parts go or change.
#pragma once

#include "ZarnTypes.h"

namespace Zarn {

class TZarnLine;

/// Moves Pos as the deletion of part Part of line Line moves the text it names: a
/// position in a later part follows it down by one; one in the part that goes moves to
/// the start of the part that takes its place (character 0, before its first; a part
/// index one past the end where none does). Positions on other lines stay.
ZARNCORE_EXPORT void FollowPartDeletion(TPartPos& Pos, int Line, int Part);

/// Moves First forward and Last back onto characters that Line's parts hold, keeping
/// what lies between them in reading order: First to the first character at or after it,
/// Last to the last at or before it. False, leaving both as they were, when no character
/// lies between them. Both ends are taken to be on Line, whatever their line index; a
/// character is one of a part's text, as a copy gives it.
ZARNCORE_EXPORT bool ClipToText(const TZarnLine& Line, TPartPos& First, TPartPos& Last);

} // namespace Zarn
