/*
 * Converts the given bytes with DisplayText and hands the result to the application's clipboard,
 * in one or both of Qt's clipboard modes.
 */
#include "QtClipboard.h"

#include "Utf8.h"

#include <QClipboard>
#include <QGuiApplication>

namespace Zarn {

void TQtClipboard::SetTextBuf(std::string_view Bytes) {
    QClipboard* Clipboard = QGuiApplication::clipboard();
    const QString Text = QString::fromStdString(DisplayText(Bytes));
    Clipboard->setText(Text, QClipboard::Clipboard);
    // The same converted string serves both modes, so the two hold identical text.
    if (Clipboard->supportsSelection()) Clipboard->setText(Text, QClipboard::Selection);
}

void TQtClipboard::SetSelectionText(std::string_view Bytes) {
    QClipboard* Clipboard = QGuiApplication::clipboard();
    if (Clipboard->supportsSelection())
        Clipboard->setText(QString::fromStdString(DisplayText(Bytes)), QClipboard::Selection);
}

} // namespace Zarn
