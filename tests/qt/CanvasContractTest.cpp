// The contract every canvas keeps, checked on the deterministic canvas and the Qt one;
// then what only pixels can show, on the Qt canvas at device pixel ratios 1 and 2.
#include "QtBitmap.h"
#include "QtCanvas.h"
#include "TestCanvas.h"
#include "Utf8.h"

#include <QFontInfo>
#include <QImage>
#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace Zarn {
namespace {

// A TColor holds red in its low byte and blue in its third, the reverse of Qt's QRgb; the palette
// test at the end checks both directions.
constexpr TColor clRed = 0x0000FF;
constexpr TColor clGreen = 0x00FF00;

// A proportional face at a fractional size, so rounding and fallback both show.
TFontSpec ProportionalFont() { return TFontSpec{"DejaVu Sans", 9.5, 0, {}, clBlack}; }

// Text is raw bytes and need not be valid UTF-8. Name goes into the trace, because the bytes
// themselves may not print.
struct TTextRow {
    const char* Name;
    std::string Text;
};

// The table is built on the first call and shared by the tests. Some literals are split in two
// because a hex escape takes in all hex digits after it: "\x9F" "e" is two characters, while
// "\x9Fe" would be a single escape out of range.
const std::vector<TTextRow>& Texts() {
    static const std::vector<TTextRow> Rows = {
        {"ascii with kerning pairs and a ligature", "AVAWAY To fi fl office ij"},
        {"latin-1 as UTF-8", "Gr\xC3\xBC\xC3\x9F" "e \xC3\xA0 \xC3\xA9t\xC3\xA9"},
        {"cjk", "\xE6\xBC\xA2\xE5\xAD\x97\xE3\x81\x8B\xE3\x81\xAA"},
        {"lone bytes, undefined ones included", "\x80\x81\xE9\xFF\x9D" "a\xC3"},
        {"control bytes", "a\x01\x09\x7F" "b"},
        {"four-byte sequence", "x\xF0\x9F\x98\x80y"},
        {"empty", ""},
    };
    return Rows;
}

// Declared without a body, so a canvas type added to CanvasTypes needs its own specialization
// below, or the test program does not link.
template <typename TCanvasType>
std::unique_ptr<TCanvasType> MakeCanvas();

template <>
std::unique_ptr<TTestCanvas> MakeCanvas<TTestCanvas>() {
    return std::make_unique<TTestCanvas>();
}

template <>
std::unique_ptr<TQtCanvas> MakeCanvas<TQtCanvas>() {
    // The Qt canvas is given the fractional proportional font at once, since the contract is
    // hardest to keep where advances are not whole pixels. It gets no target here, so the contract
    // tests run it unattached.
    auto Canvas = std::make_unique<TQtCanvas>();
    Canvas->SetFont(ProportionalFont());
    return Canvas;
}

// GoogleTest builds a new fixture for each test, so a style or colour set in one does not reach
// the next. Canvas sits in a base class that depends on the template parameter, which is why the
// tests must write this->Canvas.
template <typename TCanvasType>
class CanvasContract : public ::testing::Test {
protected:
    std::unique_ptr<TCanvasType> Canvas = MakeCanvas<TCanvasType>();
};

using CanvasTypes = ::testing::Types<TTestCanvas, TQtCanvas>;
TYPED_TEST_SUITE(CanvasContract, CanvasTypes);

// A canvas that rounded a run as a whole and its advances one by one would fail here: three
// advances of 5.4 round to 5 + 5 + 5 = 15, but their sum of 16.2 rounds to 16. The widths must be
// sums of the rounded advances, or text drawn in pieces would drift from text measured whole.
TYPED_TEST(CanvasContract, EveryPrefixMeasuresTheSumOfItsAdvancesInEveryStyle) {
    const TFontStyles Styles[] = {{}, {fsBold}, {fsItalic}, {fsBold, fsItalic, fsUnderline, fsStrikeOut}};
    for (TFontStyles Style : Styles) {
        this->Canvas->SetFontStyle(Style);
        for (const TTextRow& Row : Texts()) {
            SCOPED_TRACE(std::string(Row.Name) + ", style bits " + std::to_string(Style.Bits()));
            std::vector<int> Advances;
            this->Canvas->CharAdvances(Row.Text, Advances);
            // One advance per character, not per byte. This must hold before the loop, which uses
            // indexes into Advances as character counts for CharOffset.
            ASSERT_EQ(static_cast<int>(Advances.size()), CharCount(Row.Text));
            // N runs up to and including the size: a row of n characters has n + 1 prefixes, from
            // the empty one, whose width must be 0, to the whole text.
            for (std::size_t N = 0; N <= Advances.size(); ++N) {
                const auto Prefix = std::string_view(Row.Text).substr(0, CharOffset(Row.Text, static_cast<int>(N)));
                EXPECT_EQ(this->Canvas->TextWidth(Prefix), std::accumulate(Advances.begin(), Advances.begin() + N, 0))
                    << "prefix of " << N << " characters";
            }
        }
    }
}

TYPED_TEST(CanvasContract, CharAdvancesAppendsToWhatIsThere) {
    // The -7 stands for what a caller has already collected. Two letters must make the vector
    // three long and leave the first entry as it was; a canvas that cleared or overwrote the
    // vector would fail.
    std::vector<int> Advances{-7};
    this->Canvas->CharAdvances("ab", Advances);
    ASSERT_EQ(Advances.size(), 3u);
    EXPECT_EQ(Advances[0], -7);
    EXPECT_GT(Advances[1], 0);
}

// The height belongs to the font and not to the glyphs. If a CJK character from a fallback font or
// an empty string gave another height, rows would change height with their content.
TYPED_TEST(CanvasContract, TextHeightDoesNotDependOnTheText) {
    const int Height = this->Canvas->TextHeight(HeightSample);
    EXPECT_GT(Height, 0);
    for (const TTextRow& Row : Texts()) {
        SCOPED_TRACE(Row.Name);
        EXPECT_EQ(this->Canvas->TextHeight(Row.Text), Height);
    }
}

TYPED_TEST(CanvasContract, ColoursAndStylesReadBackAsSet) {
    const TColor Colors[] = {clRed, clWindow, clWindowText, clBtnFace, clBtnShadow, clNone};
    for (TColor C : Colors) {
        SCOPED_TRACE(C);
        this->Canvas->SetFontColor(C);
        // The brush gets a value that differs from the font's in the same pass, so a canvas
        // keeping both in one field fails: for clRed, 0x0000FF becomes 0x1234A9.
        this->Canvas->SetBrushColor(C ^ 0x123456);
        EXPECT_EQ(this->Canvas->FontColor(), C);
        EXPECT_EQ(this->Canvas->BrushColor(), C ^ 0x123456);
    }
    this->Canvas->SetFontStyle({fsItalic, fsStrikeOut});
    EXPECT_EQ(this->Canvas->FontStyle(), (TFontStyles{fsItalic, fsStrikeOut}));

    // SetFont replaces colour and style together with the face, so the italic and strike-out set
    // just above must be gone afterwards, not merged with the bold.
    TFontSpec Font = ProportionalFont();
    Font.Color = clGreen;
    Font.Style = {fsBold};
    this->Canvas->SetFont(Font);
    EXPECT_EQ(this->Canvas->FontColor(), clGreen);
    EXPECT_EQ(this->Canvas->FontStyle(), TFontStyles{fsBold});
}

TYPED_TEST(CanvasContract, FillSolidAndFrame3DLeaveTheBrushAndFontAlone) {
    this->Canvas->SetBrushColor(clGreen);
    this->Canvas->SetFontColor(clRed);
    // The fill and frame colours differ from the green brush and the red font, so a colour left
    // behind by either call shows in the checks below.
    this->Canvas->FillSolid(TRect{0, 0, 10, 10}, clBlue);
    TRect R{0, 0, 10, 10};
    this->Canvas->Frame3D(R, clBtnShadow, clWindow);
    // Frame3D takes R by reference and moves each side in by one, from {0, 0, 10, 10} to {1, 1, 9,
    // 9}, so the caller is left with the area inside the frame.
    EXPECT_EQ(R, (TRect{1, 1, 9, 9}));
    EXPECT_EQ(this->Canvas->BrushColor(), clGreen);
    EXPECT_EQ(this->Canvas->FontColor(), clRed);
}

// Pixels, on the Qt canvas only.

struct TSurface {
    // Canvas paints on Image through a pointer, so Image is declared first: it is built before the
    // canvas and destroyed after it.
    QImage Image;
    TQtCanvas Canvas;

    // W and H are logical sizes. The image has that many times Dpr device pixels: 200 by 30 at
    // ratio 2 is 400 by 60. The ratio is set on the image before anything is painted, so the
    // canvas works in logical units at both ratios.
    TSurface(int W, int H, qreal Dpr) : Image(qRound(W * Dpr), qRound(H * Dpr), QImage::Format_ARGB32_Premultiplied) {
        Image.setDevicePixelRatio(Dpr);
        Canvas.SetTarget(&Image);
        Canvas.SetFont(ProportionalFont());
        // A new QImage holds undefined pixels. This fill is what makes two untouched surfaces
        // compare equal, which the glyph test relies on.
        Canvas.FillSolid(TRect{0, 0, W, H}, clWhite);
    }
    // The colour at a logical point, sampled at the top-left device pixel of that point.
    QRgb At(int X, int Y) const {
        // At ratio 2 the logical point (5, 1) is read from device pixel (10, 2).
        const qreal Dpr = Image.devicePixelRatio();
        return Image.pixel(qRound(X * Dpr), qRound(Y * Dpr));
    }
};

constexpr int SurfaceW = 200;
constexpr int SurfaceH = 30;

class QtCanvasPixels : public ::testing::TestWithParam<qreal> {
protected:
    qreal Dpr() const { return GetParam(); }
};

// The cast drops the fraction, so the names are Dpr1 and Dpr2. A ratio of 1.5 would also be called
// Dpr1, and GoogleTest refuses duplicate names; change the naming before adding one.
INSTANTIATE_TEST_SUITE_P(DevicePixelRatios, QtCanvasPixels, ::testing::Values(1.0, 2.0),
                         [](const auto& Info) { return "Dpr" + std::to_string(static_cast<int>(Info.param)); });

// QFontInfo reports the face really found, not the one asked for. With a substitute face the tests
// below could pass without meeting kerning, ligatures or fallback, so a missing font must fail
// here by name.
TEST(QtCanvasFont, PremiseTheTestFontIsAProportionalDejaVuFace) {
    TQtCanvas Canvas;
    Canvas.SetFont(ProportionalFont());
    ASSERT_EQ(QFontInfo(QFont("DejaVu Sans")).family(), "DejaVu Sans") << "install fonts-dejavu-core";
    EXPECT_LT(Canvas.TextWidth("i"), Canvas.TextWidth("W"));
    EXPECT_NE(Canvas.TextWidth("\xE6\xBC\xA2"), 0) << "a glyph the face lacks still measures";
}

// Equal stamps on one canvas mean that text measures the same. Underline and strike-out leave the
// stamp alone, while bold or a size of 19 instead of 9.5 changes it. Going back to the first font
// must bring back the first stamp, so a counter raised at each change would not do.
TEST(QtCanvasFont, AMeasureStampNamesOneFaceOnOneCanvasOnly) {
    TQtCanvas Canvas;
    Canvas.SetFont(ProportionalFont());
    const std::uint64_t Regular = Canvas.MeasureStamp();
    EXPECT_NE(Regular, 0u);
    Canvas.SetFontStyle(TFontStyles{fsUnderline, fsStrikeOut});
    EXPECT_EQ(Canvas.MeasureStamp(), Regular) << "lines drawn apart measure alike";
    Canvas.SetFontStyle(TFontStyles{fsBold});
    const std::uint64_t Bold = Canvas.MeasureStamp();
    EXPECT_NE(Bold, Regular);
    TFontSpec Bigger = ProportionalFont();
    Bigger.PointSize *= 2;
    Canvas.SetFont(Bigger);
    EXPECT_NE(Canvas.MeasureStamp(), Regular);
    Canvas.SetFont(ProportionalFont());
    EXPECT_EQ(Canvas.MeasureStamp(), Regular) << "the same face again";
    TQtCanvas Other;
    Other.SetFont(ProportionalFont());
    EXPECT_NE(Other.MeasureStamp(), Regular) << "another canvas's faces are its own";
}

// Paints a row in one call, then character by character at the width of the text before it, and
// wants identical images. Kerning in "AVAWAY" or a ligature in "fi" would move or merge glyphs in
// the whole run but not in the single ones, and the painted text would leave the measured
// positions.
TEST_P(QtCanvasPixels, EachGlyphIsPaintedWhereItsPrefixMeasures) {
    for (const TTextRow& Row : Texts()) {
        SCOPED_TRACE(Row.Name);
        constexpr int X = 3;
        constexpr int Y = 5;
        const TRect R{0, 0, SurfaceW, SurfaceH};
        // A transparent brush, so that one glyph's fill cannot wipe its neighbour's overhang.
        TSurface Whole(SurfaceW, SurfaceH, Dpr());
        Whole.Canvas.SetBrushColor(clNone);
        Whole.Canvas.TextRect(R, X, Y, Row.Text);

        TSurface Apart(SurfaceW, SurfaceH, Dpr());
        Apart.Canvas.SetBrushColor(clNone);
        for (int N = 0; N < CharCount(Row.Text); ++N) {
            const std::size_t From = CharOffset(Row.Text, N);
            const auto Char = std::string_view(Row.Text).substr(From, CharLen(Row.Text, From));
            Apart.Canvas.TextRect(R, X + Apart.Canvas.TextWidth(std::string_view(Row.Text).substr(0, From)), Y, Char);
        }
        EXPECT_TRUE(Whole.Image == Apart.Image);
        // Two blank images are equal as well, so a row with text must also differ from a fresh
        // surface. The empty row is exempt, as it has nothing to paint.
        if (!Row.Text.empty()) {
            EXPECT_FALSE(Whole.Image == TSurface(SurfaceW, SurfaceH, Dpr()).Image) << "no ink";
        }
    }
}

TEST_P(QtCanvasPixels, TextRectFillsRAndPaintsNothingOutsideIt) {
    // A band narrower than the glyphs, and bands exactly the text height around glyphs
    // that reach to the top and bottom of the face, with and without a fallback font.
    struct TRow {
        const char* Name;
        TRect R;
        // The text's origin is independent of R. The first row starts at (10, 2), left of and
        // above an R that begins at (20, 4), so its glyphs must be cut there.
        int X;
        int Y;
        std::string Text;
        TFontStyles Style;
    };
    // Probe has no target and serves for measuring: the bands that run from 4 to 4 + H need the
    // text height before the rows can be built.
    TQtCanvas Probe;
    Probe.SetFont(ProportionalFont());
    const int H = Probe.TextHeight(HeightSample);
    const TRow Rows[] = {
        {"cut on every side", TRect{20, 4, 60, 16}, 10, 2, "WWWWWWWWWWWWWWWWWWWW", {fsItalic, fsUnderline, fsStrikeOut}},
        {"tall and deep glyphs", TRect{20, 4, 190, 4 + H}, 22, 4,
         "\xC3\x85\xC3\x89\xC3\x96|_gjpqy()[]{}\xC3\xA7\xC5\x81", {fsUnderline}},
        {"bold italic", TRect{20, 4, 190, 4 + H}, 22, 4, "fjgy|\xC3\x85/\\Qq", {fsBold, fsItalic}},
        {"fallback glyphs", TRect{20, 4, 190, 4 + H}, 22, 4, "a\xE6\xBC\xA2\xE5\xAD\x97g\xE2\x88\x91", {}},
    };
    // Flush with both ends of R, glyphs that lean out of their advance.
    std::vector<TRow> All(std::begin(Rows), std::end(Rows));
    for (const char* Text : {"jTyfj", "fWAVj", "\xC3\x85\xC3\x86\xC3\xA6", "(Qj)"})
        for (const TFontStyles Style : {TFontStyles{}, TFontStyles{fsItalic}, TFontStyles{fsBold, fsItalic}}) {
            // The style must be set before the width is read, since bold and italic faces have
            // other advances and R has to end exactly where this text does.
            Probe.SetFontStyle(Style);
            All.push_back(TRow{"flush", TRect{20, 4, 20 + Probe.TextWidth(Text), 4 + H}, 20, 4, Text, Style});
        }
    for (const TRow& Row : All) {
        SCOPED_TRACE(std::string(Row.Name) + " " + Row.Text + ", style bits " + std::to_string(Row.Style.Bits()));
        TSurface S(SurfaceW, SurfaceH, Dpr());
        // Green differs from both the white brush and the black font, so a stray pixel of either
        // shows outside R.
        S.Canvas.FillSolid(TRect{0, 0, SurfaceW, SurfaceH}, clGreen);
        const TRect R = Row.R;
        S.Canvas.SetBrushColor(clWhite);
        S.Canvas.SetFontColor(clBlack);
        S.Canvas.SetFontStyle(Row.Style);
        S.Canvas.TextRect(R, Row.X, Row.Y, Row.Text);

        // R in device pixels: {20, 4, 60, 16} at ratio 2 starts at (40, 8) and is 80 by 24.
        const QRect Inside(qRound(R.Left * Dpr()), qRound(R.Top * Dpr()), qRound(R.Width() * Dpr()),
                           qRound(R.Height() * Dpr()));
        bool Ink = false;
        for (int Y = 0; Y < S.Image.height(); ++Y)
            for (int X = 0; X < S.Image.width(); ++X) {
                const QRgb P = S.Image.pixel(X, Y);
                if (!Inside.contains(X, Y)) {
                    // An assertion rather than an expectation, so that a spill ends the test at
                    // its first pixel and does not report thousands.
                    ASSERT_EQ(P, qRgb(0, 255, 0)) << "painted outside R at device pixel " << X << "," << Y;
                } else {
                    Ink = Ink || qGray(P) < 128;
                }
            }
        EXPECT_TRUE(Ink);
        EXPECT_NE(S.Image.pixel(Inside.topLeft()), qRgb(0, 255, 0)) << "R is filled with the brush";
    }
}

TEST_P(QtCanvasPixels, UnderlineAndStrikeOutRunUnbrokenAcrossTheGlyphs) {
    const TFontStyles Styles[] = {{fsUnderline}, {fsStrikeOut}, {fsItalic, fsUnderline}};
    // The spaces leave gaps that the glyphs cannot fill, so a solid row can come from a drawn line
    // alone. The last character makes the line run on into a glyph the face lacks.
    const std::string Text = "a b  c.\xE6\xBC\xA2";
    for (TFontStyles Style : Styles) {
        SCOPED_TRACE(Style.Bits());
        TSurface S(SurfaceW, SurfaceH, Dpr());
        S.Canvas.SetFontStyle(Style);
        S.Canvas.TextRect(TRect{0, 0, SurfaceW, SurfaceH}, 4, 4, Text);
        const int From = qRound(4 * Dpr());
        const int To = qRound((4 + S.Canvas.TextWidth(Text)) * Dpr());
        bool Solid = false;
        for (int Y = 0; Y < S.Image.height() && !Solid; ++Y) {
            // Assumed solid until a pixel in the run is not pure black; the outer loop stops at
            // the first row that stays solid.
            Solid = true;
            for (int X = From; X < To && Solid; ++X) Solid = S.Image.pixel(X, Y) == qRgb(0, 0, 0);
        }
        EXPECT_TRUE(Solid) << "no row of font colour across the run";
    }
}

TEST_P(QtCanvasPixels, TransparentBitmapLeavesTheBottomLeftColourOut) {
    // White ground with one red pixel; scaled to twice its size.
    QImage Icon(3, 2, QImage::Format_RGB32);
    // The bottom-left pixel, (0, 1), is white too. That makes white the colour left out when the
    // bitmap is transparent, and the red pixel must stay.
    Icon.fill(Qt::white);
    Icon.setPixel(1, 0, qRgb(255, 0, 0));
    struct TRow {
        const char* Name;
        bool Transparent;
        QRgb Ground;
    };
    const TRow Rows[] = {{"opaque", false, qRgb(255, 255, 255)}, {"transparent", true, qRgb(0, 255, 0)}};
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        TSurface S(SurfaceW, SurfaceH, Dpr());
        S.Canvas.FillSolid(TRect{0, 0, SurfaceW, SurfaceH}, clGreen);
        const TQtBitmap Bitmap(Icon, Row.Transparent);
        S.Canvas.StretchDraw(TRect{10, 10, 16, 14}, &Bitmap);
        for (int Y = 0; Y < 4; ++Y)
            for (int X = 0; X < 6; ++X) {
                // Each icon pixel covers 2 by 2 logical points, so icon pixel (1, 0) lands on X 2
                // and 3, Y 0 and 1. The other points show white or, where white is left out, the
                // green beneath.
                const QRgb Expected = (X / 2 == 1 && Y / 2 == 0) ? qRgb(255, 0, 0) : Row.Ground;
                EXPECT_EQ(S.At(10 + X, 10 + Y), Expected) << X << "," << Y;
            }
        // The right edge of R is exclusive: R ends at 16, so this is the first point outside.
        EXPECT_EQ(S.At(16, 10), qRgb(0, 255, 0)) << "drawn past R";
    }
}

TEST_P(QtCanvasPixels, ColoursResolveFromThePaletteOrFromTheirBytes) {
    // No two roles share a channel value, so a wrong role and swapped channels both show. For a
    // colour that is not from the palette the bytes count: 0x336699 has red 0x99, green 0x66 and
    // blue 0x33.
    QPalette Palette;
    Palette.setColor(QPalette::Base, QColor(1, 2, 3));
    Palette.setColor(QPalette::Text, QColor(4, 5, 6));
    Palette.setColor(QPalette::Button, QColor(7, 8, 9));
    Palette.setColor(QPalette::Dark, QColor(10, 11, 12));
    Palette.setColor(QPalette::Highlight, QColor(13, 14, 15));
    Palette.setColor(QPalette::HighlightedText, QColor(16, 17, 18));
    struct TRow {
        const char* Name;
        TColor Color;
        QRgb Expected;
    };
    const TRow Rows[] = {
        {"clWindow", clWindow, qRgb(1, 2, 3)},       {"clWindowText", clWindowText, qRgb(4, 5, 6)},
        {"clBtnFace", clBtnFace, qRgb(7, 8, 9)},     {"clBtnShadow", clBtnShadow, qRgb(10, 11, 12)},
        {"clHighlight", clHighlight, qRgb(13, 14, 15)}, {"clHighlightText", clHighlightText, qRgb(16, 17, 18)},
        {"red in the low byte", 0x0000FF, qRgb(255, 0, 0)}, {"0x00BBGGRR", 0x336699, qRgb(0x99, 0x66, 0x33)},
    };
    TSurface S(SurfaceW, SurfaceH, Dpr());
    S.Canvas.SetPalette(Palette);
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        // The same colour is painted two ways on neighbouring squares, passed directly and through
        // the brush, as both must resolve it alike.
        S.Canvas.FillSolid(TRect{0, 0, 4, 4}, Row.Color);
        EXPECT_EQ(S.At(1, 1), Row.Expected);
        S.Canvas.SetBrushColor(Row.Color);
        S.Canvas.FillRect(TRect{4, 0, 8, 4});
        EXPECT_EQ(S.At(5, 1), Row.Expected);
    }
}

TEST_P(QtCanvasPixels, NestedPassesShareThePainterTheOutermostOpened) {
    TSurface S(SurfaceW, SurfaceH, Dpr());
    // The constructor's FillSolid has already painted outside any pass, and its painter must be
    // closed by now.
    EXPECT_FALSE(S.Image.paintingActive()) << "a single operation closes its own painter";
    S.Canvas.BeginDraw();
    S.Canvas.BeginDraw();
    S.Canvas.FillSolid(TRect{0, 0, 4, 4}, clRed);
    S.Canvas.EndDraw();
    EXPECT_TRUE(S.Image.paintingActive());
    // Painted after the inner EndDraw, which must not have closed the painter; the outer one does.
    // The pixels are read after that.
    S.Canvas.FillSolid(TRect{4, 0, 8, 4}, clBlue);
    S.Canvas.EndDraw();
    EXPECT_FALSE(S.Image.paintingActive());
    EXPECT_EQ(S.At(1, 1), qRgb(255, 0, 0));
    EXPECT_EQ(S.At(5, 1), qRgb(0, 0, 255));
}

} // namespace
} // namespace Zarn
