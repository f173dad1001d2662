// The shell layer hands a link to the desktop unchanged.
#include "QtShell.h"

#include <QDesktopServices>
#include <QObject>
#include <QUrl>
#include <gtest/gtest.h>

#include <vector>

namespace Zarn {
namespace {

// Stands in for the desktop's mail program.
class TUrlRecorder : public QObject {
    Q_OBJECT
public:
    std::vector<QUrl> Urls;
public slots:
    void Open(const QUrl& Url) { Urls.push_back(Url); }
};

TEST(QtShell, OpenLinkHandsTheLinkToTheDesktop) {
    TUrlRecorder Recorder;
    QDesktopServices::setUrlHandler("mailto", &Recorder, "Open");
    OpenLink("mailto:someone@example.org");
    QDesktopServices::unsetUrlHandler("mailto");
    ASSERT_EQ(Recorder.Urls.size(), 1u);
    EXPECT_EQ(Recorder.Urls[0], QUrl("mailto:someone@example.org"));
}

} // namespace
} // namespace Zarn

#include "ShellTest.moc"
