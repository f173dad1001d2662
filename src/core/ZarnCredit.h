/// \file
/// The control's credit: who built it and where to write, settings of the build.
#pragma once

#include "ZarnConfig.h"

#include <string_view>

namespace Zarn {

inline constexpr std::string_view CreditAuthor = ZARN_AUTHOR_NAME;
inline constexpr std::string_view CreditEmail = ZARN_AUTHOR_EMAIL;
/// The one link the control opens through the shell itself.
inline constexpr std::string_view CreditLink = "mailto:" ZARN_AUTHOR_EMAIL;

} // namespace Zarn
