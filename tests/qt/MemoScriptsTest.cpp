// Right-to-left text through real Qt events: what the pointer meets is what is shown, and
// what is copied or found is the text in logical order. On the deterministic canvas every
// cluster is one cell, so a cell's place says which letter stands there.
#include "MemoTestKit.h"
#include "IRCTags.h"
#include "PartHighlights.h"

#include <QClipboard>
#include <QPainter>
#include <QSignalSpy>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Zarn::Testing {
namespace {

const std::string Shalom = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D";         // shin lamed vav final-mem
const std::string Marhaba = "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7"; // "hello", five letters
const std::string World = "\xD8\xA8\xD8\xA7\xD9\x84\xD8\xB9\xD8\xA7\xD9\x84\xD9\x85"; // "the world", seven

// Row 0 reads left to right with a Hebrew word in its cells 4 to 7, shown mirrored; row 1
// ends with an Arabic link in cells 4 to 8; row 2 starts in Arabic and reads from the
// right: its second word in cells 1 to 7, the space in 8, its first word in 9 to 13.
class MemoScripts : public MemoFixture {
protected:
    void SetUp() override {
        MemoFixture::SetUp();
        Memo->Lines().Add("ab " + Shalom + " cd");
        Memo->Lines().Add("go \x19" + Marhaba + "\x1a");
        Memo->Lines().Add(Marhaba + " " + World);
        QApplication::clipboard()->setText("before");
    }
    static std::string Clip() { return QApplication::clipboard()->text().toStdString(); }
};

TEST_F(MemoScripts, ADragAcrossAMixedLineCopiesWhatItCoversInLogicalOrder) {
    // From the vav (shown in cell 5, the word's third letter) to the end.
    Press(*Memo, At(0, 5));
    Move(*Memo, At(0, 8));
    Move(*Memo, At(0, 10));
    Release(*Memo, At(0, 10));
    EXPECT_EQ(Clip(), Shalom.substr(4) + " cd");

    // From the space before the word to the shin, shown rightmost in it.
    Press(*Memo, At(0, 3));
    Move(*Memo, At(0, 6));
    Move(*Memo, At(0, 7));
    Release(*Memo, At(0, 7));
    EXPECT_EQ(Clip(), " " + Shalom.substr(0, 2));
}

TEST_F(MemoScripts, ADragThatEndsOnAnEmojiSequenceCopiesItWhole) {
    const std::string Technologist = "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x92\xBB";
    Memo->Lines().Add("ab" + Technologist + "cd");
    Press(*Memo, At(3, 1));
    Move(*Memo, At(3, 2));
    Move(*Memo, At(3, 3));
    Release(*Memo, At(3, 3));
    EXPECT_EQ(Clip(), "ab" + Technologist);
}

TEST_F(MemoScripts, AClickOnAnArabicLinkDeliversIt) {
    QSignalSpy Links(Memo.get(), &TZarnMemo::linkClicked);
    for (const int Cell : {4, 8}) {
        Click(*Memo, At(1, Cell));
        ASSERT_EQ(Links.count(), 1) << Cell;
        EXPECT_EQ(Links.takeFirst().at(0).toString().toStdString(), Marhaba);
    }
}

TEST_F(MemoScripts, ADoubleClickSelectsTheArabicWordShownUnderIt) {
    Memo->SetKeepSelection(true);
    for (const auto& [Cell, Word] : {std::pair{3, World}, std::pair{12, Marhaba}}) {
        Click(*Memo, At(2, Cell));
        DoublePress(*Memo, At(2, Cell));
        Release(*Memo, At(2, Cell));
        EXPECT_EQ(Memo->selectedText().toStdString(), Word) << Cell;
        EXPECT_EQ(Clip(), Word) << Cell;
    }
}

TEST_F(MemoScripts, APhraseRunningFromAPartIntoALinkReadsOnInOrderInsideHebrew) {
    // "see " shares a part with the Hebrew word, "docs" is a link: read from the right,
    // the Hebrew word in cells 18 to 21, "see " in 9 to 12, the link in 13 to 16, and
    // the Arabic word in 1 to 7.
    Memo->Lines().Add(Shalom + " see \x19" "docs\x1a " + World);
    Press(*Memo, At(3, 9));
    Move(*Memo, At(3, 12));
    Move(*Memo, At(3, 16));
    Release(*Memo, At(3, 16));
    EXPECT_EQ(Clip(), "see docs");

    QSignalSpy Links(Memo.get(), &TZarnMemo::linkClicked);
    Click(*Memo, At(3, 14));
    ASSERT_EQ(Links.count(), 1);
    EXPECT_EQ(Links.takeFirst().at(0).toString(), QStringLiteral("docs"));
    Click(*Memo, At(3, 10));
    EXPECT_EQ(Links.count(), 0) << "\"see\" is no link";
}

TEST_F(MemoScripts, FindHighlightsTheCellsOfAHebrewWord) {
    ASSERT_TRUE(Memo->Find(QString::fromStdString(Shalom.substr(2, 4)), TPartPos{0, 0, 0})); // lamed vav
    Canvas->Ops.clear();
    Memo->Paint();
    (void)Memo->Image();
    std::vector<TRect> Found;
    for (const TCanvasOp& Op : Canvas->Ops)
        if (Op.Kind == TCanvasOpKind::ShapedRun && Op.BrushColor == FindBack) Found.push_back(Op.Rect);
    // Lamed and vav are the second and third letters: cells 6 and 5.
    ASSERT_EQ(Found.size(), 1u);
    EXPECT_EQ(Found[0].Left, At(0, 5).x() - Advance / 2);
    EXPECT_EQ(Found[0].Right, At(0, 6).x() + Advance / 2);
}

TEST_F(MemoScripts, TheTextDirectionPropertyForcesEveryLineAndTellsItsChange) {
    QSignalSpy Changed(Memo.get(), &TZarnMemo::textDirectionChanged);
    EXPECT_EQ(Memo->property("TextDirection").toString(), "DirectionAuto");
    // Forced right to left, row 0 reads "cd", the Hebrew word, "ab" from the left.
    ASSERT_TRUE(Memo->setProperty("TextDirection", QStringLiteral("DirectionRightToLeft")));
    ASSERT_EQ(Changed.count(), 1);
    EXPECT_EQ(Changed.at(0).at(0).value<TZarnMemo::TextDirectionMode>(), TZarnMemo::DirectionRightToLeft);
    Memo->SetKeepSelection(true);
    const auto WordAt = [this](int Cell) {
        Click(*Memo, At(0, Cell));
        DoublePress(*Memo, At(0, Cell));
        Release(*Memo, At(0, Cell));
        return Memo->selectedText().toStdString();
    };
    EXPECT_EQ(WordAt(1), "cd");
    EXPECT_EQ(WordAt(10), "ab");
    Memo->SetTextDirection(TZarnMemo::DirectionRightToLeft);
    EXPECT_EQ(Changed.count(), 1) << "no change, no signal";
    Memo->SetTextDirection(TTextDirection::Auto);
    EXPECT_EQ(Changed.count(), 2);
    EXPECT_EQ(WordAt(1), "ab");
}

TEST_F(MemoScripts, ANarrowWindowWrapsBetweenClustersOnly) {
    const std::string Technologist = "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x92\xBB";
    Memo->Lines().Clear();
    Memo->SetDrawFlags({dfWordWrap});
    Memo->Lines().Add("a" + Technologist + Technologist + "b");
    // Room for two cells and a half.
    Memo->setAttribute(Qt::WA_DontShowOnScreen);
    Memo->show();
    Memo->resize(100, 200);
    Memo->resize(100 + (2 * Advance + 4) - (C().Right - C().Left), 200);
    ASSERT_EQ(C().Right - C().Left, 2 * Advance + 4) << Memo->width();
    Canvas->Ops.clear();
    Memo->Paint();
    (void)Memo->Image();
    std::vector<std::string> Rows;
    for (const TCanvasOp& Op : Canvas->Ops)
        if (Op.Kind == TCanvasOpKind::ShapedRun) Rows.push_back(Op.Shown);
    EXPECT_EQ(Rows, (std::vector<std::string>{"a" + Technologist, Technologist + "b"}));
}


// The ink of a row, column by column: how many pixels of each are not background.
std::vector<int> InkColumns(const QImage& Image, const QRect& Row) {
    std::vector<int> Columns;
    for (int X = Row.left(); X <= Row.right(); ++X) {
        int Ink = 0;
        for (int Y = Row.top(); Y <= Row.bottom(); ++Y) Ink += qGray(Image.pixel(X, Y)) < 200;
        Columns.push_back(Ink);
    }
    return Columns;
}

// The words of a row: runs of inked columns, cut where Gap columns in a row have none.
std::vector<std::vector<int>> Words(const std::vector<int>& Columns, int Gap = 4) {
    std::vector<std::vector<int>> Out;
    std::size_t I = 0;
    while (I < Columns.size()) {
        while (I < Columns.size() && Columns[I] == 0) ++I;
        if (I == Columns.size()) break;
        std::size_t End = I;
        std::size_t Blank = 0;
        for (std::size_t K = I; K < Columns.size() && Blank < static_cast<std::size_t>(Gap); ++K) {
            Blank = Columns[K] == 0 ? Blank + 1 : 0;
            if (Columns[K] != 0) End = K + 1;
        }
        Out.emplace_back(Columns.begin() + static_cast<std::ptrdiff_t>(I), Columns.begin() + static_cast<std::ptrdiff_t>(End));
        I = End;
    }
    return Out;
}

// How alike two ink profiles are, 1 for the same shape: their correlation once B is
// stretched to A's width and both are smoothed over five columns, since whole-pixel
// advances and Qt's fractional ones drift apart by up to half a pixel a glyph.
double Alike(const std::vector<int>& A, const std::vector<int>& B) {
    const std::size_t N = A.size();
    std::vector<double> X(N), Y(N);
    for (std::size_t I = 0; I < N; ++I) {
        X[I] = A[I];
        const double At = N > 1 ? static_cast<double>(I) * static_cast<double>(B.size() - 1) / static_cast<double>(N - 1) : 0;
        const auto K = static_cast<std::size_t>(At);
        const double F = At - static_cast<double>(K);
        Y[I] = B[K] * (1 - F) + (K + 1 < B.size() ? B[K + 1] * F : 0);
    }
    const auto Smooth = [N](const std::vector<double>& V) {
        std::vector<double> Out(N);
        for (std::size_t I = 0; I < N; ++I)
            for (std::size_t K = I >= 2 ? I - 2 : 0; K <= I + 2 && K < N; ++K) Out[I] += V[K];
        return Out;
    };
    X = Smooth(X);
    Y = Smooth(Y);
    double AB = 0, AA = 0, BB = 0, SA = 0, SB = 0;
    for (std::size_t I = 0; I < N; ++I) AB += X[I] * Y[I], AA += X[I] * X[I], BB += Y[I] * Y[I], SA += X[I], SB += Y[I];
    const double Den = std::sqrt((AA - SA * SA / N) * (BB - SB * SB / N));
    return Den > 0 ? (AB - SA * SB / N) / Den : 0;
}

TEST(MemoScriptPixels, EveryWordShowsAsQtsOwnEngineDrawsIt) {
    // Colour codes in black (1 in the standard palette) cut a line into parts without
    // changing a pixel of its ink.
    const std::string Black = "\x03" "01";
    const std::string Plain = "\x03";
    const std::vector<std::pair<const char*, std::string>> Samples = {
        {"Hebrew", "\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD"},
        {"Arabic", "\u0645\u0631\u062D\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645"},
        {"an Arabic sentence whose words shape otherwise from left to right",
         "\u0646\u0635 \u0639\u0631\u0628\u064A \u0637\u0648\u064A\u0644 \u064A\u0644\u062A\u0641 \u0639\u0644\u0649 "
         "\u0633\u0637\u0631\u064A\u0646"},
        {"Hebrew first, with Latin and numbers", "\u05E8\u05D0\u05D4 page 42 \u05D1\u05E2\u05DE\u05D5\u05D3"},
        {"Devanagari", "\u0928\u092E\u0938\u094D\u0924\u0947 \u0915\u094D\u0937\u0924\u094D\u0930\u093F\u092F"},
        {"emoji sequences", "\U0001F469\u200D\U0001F4BB \U0001F1E9\U0001F1EA \U0001F44B\U0001F3FD"},
        {"Latin", "Plain Latin, AVAWAY."},
        {"a Hebrew sentence cut by colour codes",
         "\u05E9\u05DC\u05D5\u05DD " + Black + "\u05E2\u05D5\u05DC\u05DD" + Plain + " \u05D9\u05E4\u05D4"},
        {"a Latin phrase cut by a colour code inside Hebrew",
         "\u05E9\u05DC\u05D5\u05DD Hello " + Black + "world" + Plain + " \u05E2\u05D5\u05DC\u05DD"},
        {"the demo's Hebrew line, its phrase cut before a comma and a full stop",
         "\u05E9\u05DC\u05D5\u05DD! \u05D6\u05D5 " + Black + "\u05E9\u05D5\u05E8\u05D4" + Plain +
             " \u05DC\u05E9\u05DE\u05D0\u05DC, with 3 " + Black + "English words" + Plain + "."},
        {"a Latin word and a number coloured inside Arabic",
         "\u0645\u0631\u062D\u0628\u0627 " + Black + "page" + Plain + " " + Black + "42" + Plain +
             " \u0628\u0627\u0644\u0639\u0627\u0644\u0645"},
    };
    QFont Font("DejaVu Sans");
    Font.setPixelSize(16);
    Font.setKerning(false);
    for (const auto& [Name, Text] : Samples) {
        SCOPED_TRACE(Name);
        TZarnMemo Memo;
        Memo.setAttribute(Qt::WA_DontShowOnScreen);
        Memo.resize(600, 80);
        Memo.setFont(Font);
        Memo.show();
        Memo.SetColor(clWhite);
        Memo.SetFontColor(clBlack);
        Memo.SetStandardPalette(true);
        Memo.Lines().Clear();
        Memo.Lines().Add(Text);
        const QImage Ours = Memo.grab().toImage();
        const TRect C = ContentRect(Memo);
        const std::vector<int> OurInk = InkColumns(Ours, QRect(C.Left, C.Top, C.Right - C.Left, Memo.LineHeight()));

        QImage Theirs(600, 40, QImage::Format_ARGB32_Premultiplied);
        Theirs.fill(Qt::white);
        {
            QTextLayout Layout(QString::fromStdString(StripCodes(Text)), Font);
            QTextOption Option;
            Option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
            Option.setTextDirection(Qt::LayoutDirectionAuto);
            Layout.setTextOption(Option);
            Layout.beginLayout();
            Layout.createLine().setLineWidth(600);
            Layout.endLayout();
            QPainter Painter(&Theirs);
            Painter.setPen(Qt::black);
            Layout.draw(&Painter, QPointF(0, 0));
        }
        const std::vector<int> TheirInk = InkColumns(Theirs, QRect(0, 0, 600, 40));

        const auto Mine = Words(OurInk);
        const auto Qts = Words(TheirInk);
        ASSERT_EQ(Mine.size(), Qts.size());
        for (std::size_t W = 0; W < Mine.size(); ++W) {
            SCOPED_TRACE(W);
            EXPECT_LE(std::abs(static_cast<int>(Mine[W].size()) - static_cast<int>(Qts[W].size())), 2);
            // The same word scores 0.8 to 1 (glyphs rendered at whole pixels against Qt's
            // fractions); a word shown mirrored or another word scores below 0.3.
            EXPECT_GT(Alike(Mine[W], Qts[W]), 0.75);
        }
    }
}

} // namespace
} // namespace Zarn::Testing
