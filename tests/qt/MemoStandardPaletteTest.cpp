// StandardPalette as the Qt canvas paints it: colour 1 is black and 4 red with it on, the
// first palette's pale colours without it, for the lines added afterwards.
#include "MemoTestKit.h"

#include <QImage>
#include <QSignalSpy>

#include <string>

namespace Zarn::Testing {
namespace {

// The pixel in the middle of the first row's first character, as painted.
QColor FirstCharBackground(TZarnMemo& Memo) {
    const TRect R = ContentRect(Memo);
    const QImage& Image = Memo.Image();
    const qreal Ratio = Image.devicePixelRatio();
    return Image.pixelColor(QPoint(R.Left + 3, R.Top + 3) * Ratio);
}

TEST(MemoStandardPalette, IsOffByDefaultAndAStoredFormSetsIt) {
    TZarnMemo Memo;
    EXPECT_FALSE(Memo.StandardPalette());
    QSignalSpy Changed(&Memo, &TZarnMemo::standardPaletteChanged);
    EXPECT_TRUE(Memo.setProperty("StandardPalette", true));
    EXPECT_TRUE(Memo.StandardPalette());
    ASSERT_EQ(Changed.count(), 1);
    EXPECT_TRUE(Changed.at(0).at(0).toBool());
}

TEST(MemoStandardPalette, ColourNumbersPaintTheirPalettesColour) {
    struct Row {
        const char* Name;
        bool Standard;
        const char* Number;
        QColor Painted;
    };
    const Row Rows[] = {
        {"1 by default: pale ivory", false, "1", QColor(0xEF, 0xEF, 0xDE)},
        {"1 standard: black", true, "1", QColor(0, 0, 0)},
        {"4 by default: pale lavender", false, "4", QColor(0xBD, 0xBA, 0xFF)},
        {"4 standard: red", true, "4", QColor(0xFF, 0, 0)},
        {"12 standard: blue", true, "12", QColor(0, 0, 0xFC)},
    };
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Name);
        TZarnMemo Memo;
        Memo.resize(200, 80);
        Memo.Lines().Clear();
        Memo.SetStandardPalette(R.Standard);
        // The colour as background behind a few spaces: a whole block of it to look at.
        Memo.Lines().Add(std::string("\x03") + "0," + R.Number + "      ");
        EXPECT_EQ(FirstCharBackground(Memo), R.Painted);
    }
}

TEST(MemoStandardPalette, LinesAddedBeforeTheChangeKeepTheirColours) {
    TZarnMemo Memo;
    Memo.resize(200, 80);
    Memo.Lines().Clear();
    Memo.Lines().Add("\x03" "0,1      ");
    Memo.SetStandardPalette(true);
    EXPECT_EQ(FirstCharBackground(Memo), QColor(0xEF, 0xEF, 0xDE));
}

} // namespace
} // namespace Zarn::Testing
