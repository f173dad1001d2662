/// \file
/// Finding plain URLs in a run of text, for lines that turn them into links.
#pragma once

#include "ZarnExport.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace Zarn {

/// A URL's bytes within a text; Length 0 when none was found.
struct TUrlSpan {
    std::size_t Pos = 0;
    std::size_t Length = 0;
};

/// The first URL in S at or after From: a run that begins with http://, https://, ftp://,
/// www., mailto:, irc:// or ircs:// (any case) where no letter, digit, '@' or '.' comes
/// before it (so no host or address that merely contains one), and reaches to the next
/// space, control byte, '<' or '>'. What a chat sentence puts after a URL is cut from its
/// end, again and again: the marks . , ; : ! ? ' " * @, the closing quotes ’ and ”, a
/// possessive 's or ’s, and a ')', ']' or '}' that no earlier opening one of the URL
/// pairs. A run with nothing after its beginning is no URL. Each byte is looked at a
/// bounded number of times over all calls that walk S forward.
ZARNCORE_EXPORT TUrlSpan FindUrl(std::string_view S, std::size_t From = 0);

/// The address a found URL opens: a www. beginning without a scheme gets http://, any
/// other URL is its own address.
ZARNCORE_EXPORT std::string UrlTarget(std::string_view Url);

} // namespace Zarn
