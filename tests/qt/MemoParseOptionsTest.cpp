// The parse options published on the control: off by default, told by their change
// signals, and applied to lines added afterwards; driven by real Qt events.
#include "MemoTestKit.h"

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
    EXPECT_EQ(Links.at(0).at(0).toString(), "www.b.c");

    Click(*Memo, At(1, 10)); // the comma after it
    Click(*Memo, At(0, 5));  // a line parsed before the switch keeps its plain text
    EXPECT_EQ(Links.count(), 1);
    EXPECT_EQ(Clicks.count(), 2);
}

} // namespace
} // namespace Zarn::Testing
