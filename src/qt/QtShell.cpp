/*
 * Converts a UTF-8 link to a QUrl for the desktop.
 */
#include "QtShell.h"

#include <QDesktopServices>
#include <QUrl>

namespace Zarn {

void OpenLink(const std::string& Link) {
    // QUrl parses tolerantly, so a space becomes %20.
    QDesktopServices::openUrl(QUrl(QString::fromStdString(Link)));
}

} // namespace Zarn
