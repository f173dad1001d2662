// The desktop shell: hands a link to whatever the desktop opens it with.
#pragma once

#include "ZarnExport.h"

#include <string>

namespace Zarn {

// Fire and forget: the desktop's answer is not examined.
ZARNMEMO_EXPORT void OpenLink(const std::string& Link);

} // namespace Zarn
