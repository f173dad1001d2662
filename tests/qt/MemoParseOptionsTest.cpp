// The parse options published on the control: off by default, told by their change
// signals, and applied to lines added afterwards; driven by real Qt events.
#include "MemoTestKit.h"

#include "IRCTags.h"

#include <QClipboard>
#include <QSignalSpy>

#include <string>

namespace Zarn::Testing {
namespace {

using MemoParseOptions = MemoFixture;

TEST_F(MemoParseOptions, DetectLinksIsOffAndToldOncePerChange) {
    EXPECT_FALSE(Memo->DetectLinks());
    QSignalSpy Told(Memo.get(), &TZarnMemo::detectLinksChanged);
    ASSERT_TRUE(Memo->setProperty("DetectLinks", true)) << "settable as a .ui file sets it";
    Memo->SetDetectLinks(true);
    EXPECT_TRUE(Memo->DetectLinks());
    Memo->SetDetectLinks(false);
    ASSERT_EQ(Told.count(), 2);
    EXPECT_TRUE(Told.at(0).at(0).toBool());
    EXPECT_FALSE(Told.at(1).at(0).toBool());
}

TEST_F(MemoParseOptions, ClickOnADetectedUrlFiresLinkClickedWithIt) {
    Memo->Lines().Add("a www.b.c, d");
    Memo->SetDetectLinks(true);
    Memo->Lines().Add("a www.b.c, d");
    QSignalSpy Links(Memo.get(), &TZarnMemo::linkClicked);
    QSignalSpy Clicks(Memo.get(), &TZarnMemo::clicked);

    Click(*Memo, At(1, 5));
    ASSERT_EQ(Links.count(), 1);
    EXPECT_EQ(Links.at(0).at(0).toString(), "http://www.b.c") << "a www. link opens with its scheme";

    Click(*Memo, At(1, 10)); // the comma after it
    Click(*Memo, At(0, 5));  // a line parsed before the switch keeps its plain text
    EXPECT_EQ(Links.count(), 1);
    EXPECT_EQ(Clicks.count(), 2);
}

TEST_F(MemoParseOptions, ModernCodesIsOffAndAppliesToLinesAddedAfterIt) {
    EXPECT_FALSE(Memo->ModernCodes());
    QSignalSpy Told(Memo.get(), &TZarnMemo::modernCodesChanged);
    const std::string Text = std::string("a") + ircItalic + "bcd";
    Memo->Lines().Add(Text);
    ASSERT_TRUE(Memo->setProperty("ModernCodes", true)) << "settable as a .ui file sets it";
    Memo->Lines().Add(Text);
    ASSERT_EQ(Told.count(), 1);
    EXPECT_TRUE(Told.at(0).at(0).toBool());

    EXPECT_EQ(Memo->Lines().Items(0).PartCount(), 1) << "a line parsed before keeps the byte as text";
    EXPECT_EQ(Memo->Lines().Items(0).Parts(0).Text(), Text);
    ASSERT_EQ(Memo->Lines().Items(1).PartCount(), 3);
    EXPECT_EQ(Memo->Lines().Items(1).Parts(1).Style(), TFontStyles{fsItalic});

    // A drag across the italic line copies its characters without the code.
    Press(*Memo, At(1, 1));
    Move(*Memo, At(1, 4));
    Release(*Memo, At(1, 4));
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "abcd");
}

} // namespace
} // namespace Zarn::Testing
