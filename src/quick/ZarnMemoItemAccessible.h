// What screen readers see of the item: as of the widget, a read-only document named by
// accessibleName whose text is the plain text of the lines joined by CR LF (as the copy),
// kept by the widget's own keeper as lines arrive, go and change, with the lines shown as
// its children and their links below them.
#pragma once

namespace Zarn {

class TZarnMemoItem;

// Registers the item's interface with Qt's accessibility, and gives the item the text
// keeper its interface reads (TAccessibleText).
void InstallItemAccessibility(TZarnMemoItem& Item);

} // namespace Zarn
