// The desktop shell: hands a link to whatever the desktop opens it with.
#pragma once

#include <string>

namespace Zarn {

// Fire and forget: the desktop's answer is not examined.
void OpenLink(const std::string& Link);

} // namespace Zarn
