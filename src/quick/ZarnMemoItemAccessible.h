// What screen readers see of the item: as of the widget, a read-only document named by
// accessibleName whose text is the plain text of the lines joined by CR LF (as the copy).
#pragma once

namespace Zarn {

// Registers the item's interface with Qt's accessibility once.
void InstallItemAccessibility();

} // namespace Zarn
