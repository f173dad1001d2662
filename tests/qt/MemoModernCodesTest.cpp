// The modern codes as the Qt canvas paints them: with ModernCodes on, italic, strike-out,
// monospace and hex colour text looks unlike plain text; off, the picture is the one the
// same bytes always gave.
#include "IRCTags.h"
#include "TZarnMemo.h"
#include "ZarnLine.h"
#include "ZarnLines.h"

#include <QImage>

#include <gtest/gtest.h>

#include <string>

namespace Zarn {
namespace {

const std::string I{ircItalic}, S{ircStrikeOut}, M{ircMonospace}, H{ircHexColor};
const std::string Sample = "Sample words, quickly jumping";

// The control on the Qt canvas showing one line, either parsed with Modern as the
// property, or (Raw) its bytes as one plain text part.
QImage Picture(const std::string& Text, bool Modern, bool Raw = false) {
    TZarnMemo Memo;
    Memo.resize(360, 60);
    Memo.Lines().Clear();
    Memo.SetModernCodes(Modern);
    if (Raw)
        Memo.Lines().AddLine().SetPlainText(Text);
    else
        Memo.Lines().Add(Text);
    return Memo.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

bool Holds(const QImage& Image, QRgb Colour) {
    for (int Y = 0; Y < Image.height(); ++Y)
        for (int X = 0; X < Image.width(); ++X)
            if (Image.pixel(X, Y) == Colour) return true;
    return false;
}

const struct TRow { const char* Name; std::string Text; } Styled[] = {
    {"italic", I + Sample},
    {"strike-out", S + Sample},
    {"monospace", M + Sample},
    {"hex colour", H + "C02040" + Sample},
    {"all at once, then plain", I + S + M + H + "C02040,F0F0A0" + Sample + "\x0F" "!"},
};

TEST(MemoModernCodes, StyledTextPaintsUnlikePlainTextWhenOn) {
    const QImage Plain = Picture(Sample, true);
    for (const TRow& Row : Styled) {
        SCOPED_TRACE(Row.Name);
        EXPECT_NE(Picture(Row.Text, true), Plain);
    }
    // Each style is a look of its own, not one shared "other" look.
    EXPECT_NE(Picture(I + Sample, true), Picture(M + Sample, true));
    EXPECT_NE(Picture(I + Sample, true), Picture(S + Sample, true));
}

TEST(MemoModernCodes, HexColoursPaintTheirExactRgb) {
    const QImage Image = Picture(H + "102030,F08010" + Sample, true);
    EXPECT_TRUE(Holds(Image, qRgb(0xF0, 0x80, 0x10))) << "the background as given";
    EXPECT_FALSE(Holds(Picture(Sample, true), qRgb(0xF0, 0x80, 0x10))) << "premise: plain text has no such colour";
}

TEST(MemoModernCodes, OffThePictureIsTheOneTheBytesAlwaysGave) {
    for (const TRow& Row : Styled) {
        SCOPED_TRACE(Row.Name);
        // Without the base plain code the whole text is one run of ordinary characters.
        const std::string Text = Row.Text.substr(0, Row.Text.find('\x0F'));
        EXPECT_EQ(Picture(Text, false), Picture(Text, false, true));
        EXPECT_NE(Picture(Text, false), Picture(Text, true));
    }
    // Text of the base codes alone looks the same either way.
    const std::string Base = "\x02" "bold\x02 \x03" "4,8colour\x03 \x1funderline\x1f \x16" "reverse\x16 plain";
    EXPECT_EQ(Picture(Base, true), Picture(Base, false));
}

} // namespace
} // namespace Zarn
