/// \file
/// Turning a range of the line list into plain clipboard text.
#pragma once

#include "ZarnTypes.h"

#include <optional>
#include <string>
#include <string_view>

namespace Zarn {

class TZarnLines;

/// Where copied text goes. Bytes as stored; lines joined by CR LF.
class ZARNCORE_EXPORT TClipboard {
public:
    virtual ~TClipboard() = default;
    /// The clipboard, and the primary selection too where the desktop has one.
    virtual void SetTextBuf(std::string_view Bytes) = 0;
    /// The primary selection alone; a desktop without one has nowhere to put it.
    virtual void SetSelectionText(std::string_view /*Bytes*/) {}
};

/// The text from Start to End, both included, End with the rest of its character cluster
/// (the marks, joiners and selectors after it); none when End lies before Start by line,
/// or on the same line by part. Throws std::out_of_range when the range names a missing line
/// or part.
ZARNCORE_EXPORT std::optional<std::string> CopyRangeText(const TZarnLines& Lines, const TPartPos& Start, const TPartPos& End);

/// Places CopyRangeText on the clipboard; leaves it untouched for a reversed range or an
/// index error (which goes on to the caller).
ZARNCORE_EXPORT void CopyRange(const TZarnLines& Lines, TClipboard& Clipboard, const TPartPos& Start, const TPartPos& End);

/// The whole content; nothing when the list is empty.
ZARNCORE_EXPORT void CopyAll(const TZarnLines& Lines, TClipboard& Clipboard);

} // namespace Zarn
