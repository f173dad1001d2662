// What screen readers see of the control: a read-only document named "Chat log" unless
// the host names it, whose text is the plain text of the lines joined by CR LF (as the
// copy), its visible lines as children and their links as the lines' children, each link
// pressed as a click on it would be and described by its target.
#pragma once

#include "ZarnTypes.h"

namespace Zarn {

class TZarnMemo;

// Registers the control's interface with Qt's accessibility once, and gives the control
// the text keeper its interface reads (TAccessibleText).
ZARNMEMO_EXPORT void InstallAccessibility(TZarnMemo& Memo);

} // namespace Zarn
