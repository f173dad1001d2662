// Copied bytes reach the system clipboard as the text the control shows.
#include "QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>

#include <string>

namespace Zarn {
namespace {

TEST(QtClipboard, BytesArriveAsTheTextShown) {
    struct TRow {
        const char* Name;
        std::string Bytes;
        QString Expected;
    };
    // Valid UTF-8 passes as it is, and other bytes are read one by one as Windows-1252: 0x80 is
    // the euro sign, a lone 0xC3 is U+00C3, and 0x9D, undefined there, becomes U+FFFD.
    const TRow Rows[] = {
        {"ascii with CR LF", "one\r\ntwo", "one\r\ntwo"},
        {"UTF-8 as it is", "Gr\xC3\xBC\xC3\x9F" "e \xE6\xBC\xA2", QString::fromUtf8("Gr\xC3\xBC\xC3\x9F" "e \xE6\xBC\xA2")},
        {"lone bytes as Windows-1252", "\x80 \xE9 \x9D", QString::fromUtf8("\xE2\x82\xAC \xC3\xA9 \xEF\xBF\xBD")},
        {"a cut sequence", "a\xC3", QString::fromUtf8("a\xC3\x83")},
        {"empty", "", ""},
    };
    TQtClipboard Clipboard;
    QClipboard* System = QGuiApplication::clipboard();
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        // Known text first, so a call that set nothing cannot pass on what an earlier row left.
        System->setText("previous");
        Clipboard.SetTextBuf(Row.Bytes);
        EXPECT_EQ(System->text(), Row.Expected);
        // Some platforms have no primary selection; there just the clipboard is checked.
        if (System->supportsSelection()) {
            EXPECT_EQ(System->text(QClipboard::Selection), Row.Expected);
        }
    }
}

} // namespace
} // namespace Zarn
