/// \file
/// Finding plain URLs in a run of text, for lines that turn them into links.
#pragma once

#include "ZarnExport.h"

#include <cstddef>
#include <string_view>

namespace Zarn {

/// A URL's bytes within a text; Length 0 when none was found.
struct TUrlSpan {
    std::size_t Pos = 0;
    std::size_t Length = 0;
};

/// The first URL in S at or after From: a run that begins with http://, https://, ftp://,
/// www., mailto:, irc:// or ircs:// (any case) where no letter or digit comes before it,
/// and reaches to the next space, control byte, '<' or '>'. Trailing . , ; : ! ? ) ' "
/// belong to the sentence, not the URL, except a ')' that an earlier '(' of the URL pairs.
/// A run with nothing after its beginning is no URL. Each byte is looked at a bounded
/// number of times over all calls that walk S forward.
ZARNCORE_EXPORT TUrlSpan FindUrl(std::string_view S, std::size_t From = 0);

} // namespace Zarn
