// Shaped runs on the Qt canvas: simple Latin text shaped measures and paints exactly as it
// does character by character, and text in other scripts comes out as Qt's own engine
// lays it out, glyph for glyph, with no missing glyph anywhere.
#include "BidiParagraph.h"
#include "QtCanvas.h"
#include "Utf8.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QRawFont>
#include <QTextLayout>
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

namespace Zarn {
namespace {

TFontSpec TestFont() { return TFontSpec{"DejaVu Sans", 0, 16, {}, clBlack}; }

struct TSurface {
    QImage Image{320, 30, QImage::Format_ARGB32_Premultiplied};
    TQtCanvas Canvas;
    TSurface() {
        Canvas.SetTarget(&Image);
        Canvas.SetFont(TestFont());
        Canvas.FillSolid(TRect{0, 0, 320, 30}, clWhite);
    }
};

TEST(QtShapedText, PremiseTheScriptFontsAreInstalled) {
    const char* Families[] = {"DejaVu Sans",   "Lohit Devanagari",    "Lohit Bengali",    "Lohit Tamil",
                              "Loma",          "Droid Sans Fallback", "Noto Color Emoji"};
    const QStringList Installed = QFontDatabase::families();
    for (const char* Family : Families) EXPECT_TRUE(Installed.contains(Family)) << Family << ": ./run installs it";
}

TEST(QtShapedText, SimpleLatinRunsShapeToTheirCharacterAdvancesAndPaintTheSamePixels) {
    struct TRow {
        const char* Name;
        std::string Text;
        TFontStyles Style;
    };
    const TRow Rows[] = {
        {"kerning pairs stay apart", "AVAWAY To Ty Wa LT", {}},
        {"ligatures stay letters", "office fi fl ffi affluent", {}},
        {"accented letters, precomposed", "na\xC3\xAFve caf\xC3\xA9 \xC3\x85ngstr\xC3\xB6m", {}},
        {"bold", "Bold AVAWAY office", {fsBold}},
        {"italic, underlined", "Italic AVAWAY office", {fsItalic, fsUnderline}},
        {"digits and punctuation", "12:34, [x] {y} (z) 5% #1 @me", {}},
        {"Greek and Cyrillic", "\xCE\xB1\xCE\xB2\xCE\xB3 \xD0\xB0\xD0\xB1\xD0\xB2", {}},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        TSurface Apart;
        TSurface Shaped;
        Apart.Canvas.SetFontStyle(Row.Style);
        Shaped.Canvas.SetFontStyle(Row.Style);
        Shaped.Canvas.SetShapeAlways(true);
        std::vector<int> Advances;
        Apart.Canvas.CharAdvances(Row.Text, Advances);
        TShapedRun Run;
        Shaped.Canvas.ShapeText(Row.Text, false, Run);
        ASSERT_EQ(Run.Clusters.size(), Advances.size());
        int Left = 0;
        for (std::size_t I = 0; I < Advances.size(); ++I) {
            EXPECT_EQ(Run.Clusters[I], (TShapedCluster{static_cast<int>(I), 1, Left, Advances[I]})) << "character " << I;
            Left += Advances[I];
        }
        EXPECT_EQ(Run.Width, Apart.Canvas.TextWidth(Row.Text));
        const TRect R{0, 0, 320, 30};
        Apart.Canvas.TextRect(R, 4, 6, Row.Text);
        Shaped.Canvas.DrawShapedRun(R, 4, 6, Row.Text, Run);
        EXPECT_TRUE(Apart.Image == Shaped.Image) << "the pixels differ";
    }
}

TEST(QtShapedText, SimpleRunsTakeTheCharacterPathWithTheGlyphsShapingGives) {
    const std::string Texts[] = {"AVAWAY To office fi fl", "na\xC3\xAFve caf\xC3\xA9 \x93quoted\x94",
                                 "\xCE\xB1\xCE\xB2\xCE\xB3 \xD0\xB0\xD0\xB1\xD0\xB2 \xE2\x80\x94 \xE2\x82\xAC" "5",
                                 "a\x01" "b\x7F", ""};
    for (const TFontStyles Style : {TFontStyles{}, TFontStyles{fsBold, fsItalic}})
        for (const std::string& Text : Texts) {
            SCOPED_TRACE(Text + ", style bits " + std::to_string(Style.Bits()));
            TQtCanvas Fast;
            TQtCanvas Shaping;
            Fast.SetFont(TestFont());
            Shaping.SetFont(TestFont());
            Fast.SetFontStyle(Style);
            Shaping.SetFontStyle(Style);
            Shaping.SetShapeAlways(true);
            TShapedRun A;
            TShapedRun B;
            Fast.ShapeText(Text, false, A);
            Shaping.ShapeText(Text, false, B);
            EXPECT_EQ(A.Width, B.Width);
            EXPECT_EQ(A.Clusters, B.Clusters);
            ASSERT_EQ(A.Glyphs.size(), B.Glyphs.size());
            for (std::size_t I = 0; I < A.Glyphs.size(); ++I) {
                EXPECT_EQ(A.Glyphs[I].Index, B.Glyphs[I].Index) << "glyph " << I;
                EXPECT_EQ(A.Glyphs[I].X, B.Glyphs[I].X) << "glyph " << I;
                EXPECT_EQ(Fast.ShapedFont(A.Glyphs[I].Font), Shaping.ShapedFont(B.Glyphs[I].Font)) << "glyph " << I;
            }
        }
}

// A glyph as it stands on the row: its font, its index, where its origin is from the row's
// left edge.
struct TPlaced {
    QString Family;
    quint32 Index;
    double X;
    bool Space; // the font's space glyph, which has no ink
};

bool SpaceGlyph(const QRawFont& Font, quint32 Index) {
    const QList<quint32> Space = Font.glyphIndexesForString(" ");
    return !Space.isEmpty() && Space.first() == Index;
}

std::string Describe(const std::vector<TPlaced>& Glyphs) {
    std::ostringstream Out;
    for (const TPlaced& G : Glyphs) Out << G.Family.left(8).toStdString() << ':' << G.Index << '@' << G.X << ' ';
    return Out.str();
}

// What Qt's own engine gives for the line: its glyph runs, left to right, the row aligned
// at the left edge whatever the direction, kerning off as the canvas has it.
std::vector<TPlaced> QtLayoutGlyphs(const std::string& Text, const char* Family) {
    QFont Font(Family);
    Font.setPixelSize(TestFont().PixelSize);
    Font.setKerning(false);
    QTextLayout Layout(QString::fromStdString(DisplayText(Text)), Font);
    QTextOption Option;
    Option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    Option.setTextDirection(Qt::LayoutDirectionAuto);
    Option.setWrapMode(QTextOption::NoWrap);
    Layout.setTextOption(Option);
    Layout.beginLayout();
    QTextLine Line = Layout.createLine();
    Line.setLineWidth(100000);
    Layout.endLayout();
    std::vector<TPlaced> Out;
    for (const QGlyphRun& Run : Layout.glyphRuns()) {
        const QList<quint32> Indexes = Run.glyphIndexes();
        const QList<QPointF> Positions = Run.positions();
        for (qsizetype I = 0; I < Indexes.size(); ++I)
            Out.push_back({Run.rawFont().familyName(), Indexes[I], Positions[I].x() - Line.x(),
                           SpaceGlyph(Run.rawFont(), Indexes[I])});
    }
    return Out;
}

// The canvas's: the line's bidirectional runs in visual order, each shaped alone and
// placed after the one before.
std::vector<TPlaced> CanvasGlyphs(TQtCanvas& Canvas, const std::string& Text) {
    TBidiParagraph Paragraph;
    Paragraph.Set(Text, TTextDirection::Auto);
    std::vector<TBidiRun> Runs;
    Paragraph.VisualRuns(0, Paragraph.CharCount(), Runs);
    std::vector<TPlaced> Out;
    int Pen = 0;
    for (const TBidiRun& Run : Runs) {
        const std::size_t From = CharOffset(Text, Run.Start);
        const std::string_view Piece = std::string_view(Text).substr(From, CharOffset(Text, Run.Start + Run.Count) - From);
        TShapedRun Shaped;
        Canvas.ShapeText(Piece, Run.RightToLeft, Shaped);
        for (const TShapedGlyph& G : Shaped.Glyphs) {
            const QRawFont Font = Canvas.ShapedFont(G.Font);
            Out.push_back({Font.familyName(), G.Index, static_cast<double>(Pen + G.X), SpaceGlyph(Font, G.Index)});
        }
        Pen += Shaped.Width;
    }
    return Out;
}

struct TSample {
    const char* Name;
    std::string Text;
    const char* QtFamily = "DejaVu Sans"; // the font Qt's engine is asked for
};

const std::vector<TSample>& Samples() {
    static const std::vector<TSample> Rows = {
        {"Hebrew", "שלום עולם, מה שלומך?"},
        {"Arabic", "مرحبا بالعالم، كيف حالك؟"},
        {"Persian", "سلام دنیا، حال شما چطور است؟"},
        {"right to left only", "שלום"},
        {"Hebrew and Latin with a link and numbers", "ראה https://example.org/a?b=1 בעמוד 42 (2024)"},
        {"Devanagari", "नमस्ते दुनिया, क्षत्रिय श्री"},
        {"Bengali", "আমার সোনার বাংলা"},
        {"Tamil", "வணக்கம் உலகம்"},
        {"Thai", "สวัสดีครับ ภาษาไทย"},
        {"Chinese", "你好，世界！欢迎光临"},
        {"Vietnamese with combining marks", "Tie\xCC\x82\xCC\x81ng Vie\xCC\xA3\xCC\x82t"},
        {"emoji ZWJ sequences", "👩‍💻 👨‍👩‍👧‍👦"},
        {"skin tones", "👋🏽 👍🏿"},
        {"flags", "🇩🇪 🇯🇵"},
        {"plain Latin", "Plain Latin text, with punctuation."},
    };
    return Rows;
}

TEST(QtShapedText, EverySampleLineShapesAsQtsOwnEngineLaysItOut) {
    for (const TSample& Sample : Samples()) {
        SCOPED_TRACE(Sample.Name);
        TQtCanvas Canvas;
        Canvas.SetFont(TestFont());
        const std::vector<TPlaced> Ours = CanvasGlyphs(Canvas, Sample.Text);
        const std::vector<TPlaced> Theirs = QtLayoutGlyphs(Sample.Text, Sample.QtFamily);
        const std::string Both = "\n canvas: " + Describe(Ours) + "\n qt:     " + Describe(Theirs);
        for (const TPlaced& G : Ours) EXPECT_NE(G.Index, 0u) << "a missing glyph" << Both;
        for (const TPlaced& G : Theirs) EXPECT_NE(G.Index, 0u) << "a missing glyph in Qt's layout" << Both;
        ASSERT_EQ(Ours.size(), Theirs.size()) << Both;
        // In visual order, each glyph of the canvas is Qt's glyph of the same font and index
        // at its place. The canvas rounds every advance to whole pixels where Qt keeps
        // fractions, so the k-th glyph may stand up to k half pixels off; from the glyph
        // before it, no more than two pixels. A space between the words of a script in a
        // fallback font may come from that font or from the face's own: Qt takes the
        // face's where its family claims the script's writing system (Thai in DejaVu
        // Sans), the canvas the script's font wherever it has a space.
        std::vector<bool> Taken(Theirs.size());
        double Before = 0;
        double TheirsBefore = 0;
        for (std::size_t I = 0; I < Ours.size(); ++I) {
            const TPlaced& G = Ours[I];
            const double Slack = 2 + 0.5 * static_cast<double>(I);
            std::size_t K = 0;
            const auto Same = [&](const TPlaced& T) {
                return (T.Family == G.Family && T.Index == G.Index) || (T.Space && G.Space);
            };
            while (K < Theirs.size() && (Taken[K] || !Same(Theirs[K]) || std::abs(Theirs[K].X - G.X) > Slack))
                ++K;
            ASSERT_LT(K, Theirs.size()) << "no glyph " << G.Index << " near " << G.X << Both;
            Taken[K] = true;
            if (I > 0) {
                EXPECT_LE(std::abs((G.X - Before) - (Theirs[K].X - TheirsBefore)), 2) << "glyph " << I << Both;
            }
            Before = G.X;
            TheirsBefore = Theirs[K].X;
        }
    }
}

// Qt 6.4's engine picks a font per character and gives a keycap's variation selector to
// another font than its digit even when asked for the emoji font, so it shows a digit and
// an empty frame; the canvas shapes the cluster in the one font that has it all, which
// makes the keycap one glyph.
TEST(QtShapedText, AKeycapIsOneGlyphOfTheEmojiFont) {
    TQtCanvas Canvas;
    Canvas.SetFont(TestFont());
    TShapedRun Run;
    Canvas.ShapeText("1\xEF\xB8\x8F\xE2\x83\xA3 #\xEF\xB8\x8F\xE2\x83\xA3", false, Run);
    ASSERT_EQ(Run.Glyphs.size(), 3u);
    const std::vector<TShapedCluster> Clusters = {{0, 3, 0, Run.Glyphs[1].X},
                                                  {3, 1, Run.Glyphs[1].X, Run.Glyphs[2].X - Run.Glyphs[1].X},
                                                  {4, 3, Run.Glyphs[2].X, Run.Width - Run.Glyphs[2].X}};
    EXPECT_EQ(Run.Clusters, Clusters);
    for (int I : {0, 2}) {
        const TShapedGlyph& G = Run.Glyphs[static_cast<std::size_t>(I)];
        const QRawFont Font = Canvas.ShapedFont(G.Font);
        EXPECT_EQ(Font.familyName(), "Noto Color Emoji");
        EXPECT_NE(G.Index, 0u);
        EXPECT_NE(G.Index, Font.glyphIndexesForString(I == 0 ? "1" : "#").value(0)) << "the bare digit";
    }
}

} // namespace
} // namespace Zarn
