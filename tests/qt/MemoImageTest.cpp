// The control on the Qt canvas: what reaches the screen is what the pass painted, and a
// drag highlights, and copies, exactly the glyphs under the pointer.
#include "MemoTestKit.h"

#include "LayoutRecord.h"
#include "QtBitmap.h"
#include "QtCanvas.h"

#include <QClipboard>
#include <QPixmap>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace Zarn::Testing {
namespace {

// Share of the pixels of a logical rectangle of the image that are nearly black.
double DarkShare(const QImage& Image, const TRect& R) {
    const qreal Ratio = Image.devicePixelRatio();
    int Dark = 0, All = 0;
    for (int Y = int(R.Top * Ratio); Y < int(R.Bottom * Ratio); ++Y)
        for (int X = int(R.Left * Ratio); X < int(R.Right * Ratio); ++X, ++All)
            if (qGray(Image.pixel(X, Y)) < 40) ++Dark;
    return All ? double(Dark) / All : 0;
}

class MemoImage : public ::testing::Test {
protected:
    void SetUp() override {
        Memo.resize(400, 120);
        Memo.Lines().Clear();
        Memo.Lines().Add(Text);
        Band = TextHigh();
    }
    int TextHigh() { return Memo.Canvas().TextHeight(HeightSample); }
    // Left edge of character Char (1-based) of the first line, as the pass placed it.
    int Left(int Char) { return ContentRect(Memo).Left + Memo.Canvas().TextWidth(Text.substr(0, Char - 1)); }
    QPoint Middle(int Char) { return QPoint((Left(Char) + Left(Char + 1)) / 2, ContentRect(Memo).Top + Band / 2); }
    TRect Glyph(int Char) {
        const int Top = ContentRect(Memo).Top;
        return TRect{Left(Char), Top, Left(Char + 1), Top + Band};
    }

    const std::string Text = "abcdefghij";
    TZarnMemo Memo;
    int Band = 0;
};

TEST_F(MemoImage, TheScreenShowsWhatThePassPainted) {
    // Left of the scroll bar, which paints itself.
    const QRect Area(0, 0, Memo.VertScrollBar()->x(), Memo.height());
    const QImage Shown = Memo.grab(Area).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const qreal Ratio = Memo.Image().devicePixelRatio();
    const QImage Painted = Memo.Image()
                               .copy(QRect(QPoint(0, 0), QSizeF(QSizeF(Area.size()) * Ratio).toSize()))
                               .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_EQ(Shown.size(), Painted.size());
    EXPECT_TRUE(Shown == Painted);
}

TEST_F(MemoImage, ADragHighlightsAndCopiesExactlyTheGlyphsUnderThePointer) {
    ASSERT_GT(Left(2), Left(1)) << "the font has width";
    Press(Memo, Middle(3));
    Move(Memo, Middle(6));
    const QImage During = Memo.grab().toImage();
    for (int Char = 1; Char <= int(Text.size()); ++Char) {
        SCOPED_TRACE(Char);
        const double Share = DarkShare(During, Glyph(Char));
        if (Char >= 3 && Char <= 6)
            EXPECT_GT(Share, 0.5);
        else
            EXPECT_LT(Share, 0.5);
    }
    Release(Memo, Middle(6));
    EXPECT_EQ(QApplication::clipboard()->text(), "cdef");
    const QImage After = Memo.grab().toImage();
    for (int Char = 3; Char <= 6; ++Char) EXPECT_LT(DarkShare(After, Glyph(Char)), 0.5) << Char;
}

// Everything the last passes recorded in the lines and parts, and the canvas state they
// left: what hit tests, the selection and the next pass read.
std::string LayoutOf(const TZarnMemo& Memo) {
    std::string Out;
    for (int I = 0; I < Memo.Lines().Count(); ++I)
        Out += "line " + std::to_string(I) + ": " + LayoutRecord(Memo.Lines().Items(I));
    return Out + CanvasRecord(Memo.Canvas());
}

// The first line where two texts differ, or nothing when they are alike: failures show
// where a layout went astray instead of all of it.
std::string FirstDifference(const std::string& A, const std::string& B) {
    std::istringstream InA(A);
    std::istringstream InB(B);
    std::string LineA;
    std::string LineB;
    while (true) {
        const bool MoreA = bool(std::getline(InA, LineA));
        const bool MoreB = bool(std::getline(InB, LineB));
        if (!MoreA && !MoreB) return {};
        if (!MoreA || !MoreB || LineA != LineB) return "reused: " + (MoreA ? LineA : "-") + "\nfull:   " + (MoreB ? LineB : "-");
    }
}

// The events a control fired, with the scroll bar as each saw it.
struct TEventLog {
    std::vector<std::string> Seen;
    void Watch(TZarnMemo& Memo) {
        Memo.SetOnChange([this, &Memo](TObject*) { Seen.push_back("change " + Bar(Memo)); });
        Memo.SetOnScrollVert([this, &Memo](TObject*) { Seen.push_back("scroll " + Bar(Memo)); });
        Memo.SetOnLinkClick([this](TObject*, const std::string& Link) { Seen.push_back("link " + Link); });
    }
    static std::string Bar(const TZarnMemo& Memo) {
        return std::to_string(Memo.VertScrollBar()->value()) + "/" + std::to_string(Memo.VertScrollBar()->maximum()) +
               " top " + std::to_string(Memo.TopIndex());
    }
};

// A control that paints every pass in full onto an image of the test's: it is handed
// its Qt canvas, so it has no picture of its own to reuse.
class FullPainter {
public:
    explicit FullPainter(QSize Size) : Image(Size, QImage::Format_ARGB32_Premultiplied) {
        Image.fill(Qt::transparent);
        auto Owned = std::make_unique<TQtCanvas>();
        Owned->SetTarget(&Image);
        Owned->SetPalette(QApplication::palette());
        Memo = std::make_unique<TZarnMemo>(nullptr, std::move(Owned));
        Memo->resize(Size);
    }
    QImage Image;
    std::unique_ptr<TZarnMemo> Memo;
};

// What of a picture can be seen: the part under a shown bar never is, and keeps what
// whichever pass last reached there left.
QImage Seen(const TZarnMemo& Memo, const QImage& Picture) {
    const QScrollBar& Bar = *Memo.VertScrollBar();
    return Bar.isHidden() ? Picture : Picture.copy(0, 0, Bar.x(), Picture.height());
}

// Three controls in lockstep: one that paints its picture only when it is asked for,
// one with a picture of its own that paints every pass at once (moving unchanged lines
// where it can), and one that paints every pass in full. Pictures are asked for after
// every step, or after every few steps so that many passes run between two.
// A frame that comes while a shown line is locked after an edit shows the line as its
// layout stands, so a click hits what is seen: the old link, not the new plain words.
TEST(MemoLockedLine, ShowsItsLastLayoutUntilThePassThatLaysItOutAnew) {
    TZarnMemo Locked;
    TZarnMemo Plain;
    QStringList Clicked;
    QObject::connect(&Locked, &TZarnMemo::linkClicked, [&Clicked](const QString& Link) { Clicked << Link; });
    for (TZarnMemo* M : {&Locked, &Plain}) {
        M->resize(300, 120);
        M->SetStickText(stBottom);
        M->SetDetectLinks(true);
        M->Lines().Clear();
        for (int I = 0; I < 3; ++I) M->Lines().Add("line " + std::to_string(I));
        M->Lines().Add("see https://example.com/a/long/link");
        M->Image();
        M->Lines().Add("the last line"); // a pass: the next frame moves the lines up
    }
    TZarnLine& Line = Locked.Lines().Items(3);
    ASSERT_EQ(Line.PartCount(), 2);
    Line.SetUpdating(true);
    // New plain words reach over where the link was laid out.
    Line.Parts(0).SetText("plain words over the whole row now ");
    ASSERT_TRUE(Locked.Image() == Plain.Image()) << "the frame shows the line's last layout";
    const TRect Link = Line.Parts(1).Bounds();
    const QPoint OnLink((Link.Left + Link.Right) / 2, (Link.Top + Link.Bottom) / 2);
    Click(Locked, OnLink);
    EXPECT_EQ(Clicked, QStringList{"https://example.com/a/long/link"}) << "what is seen there";
    Line.SetUpdating(false);
    EXPECT_FALSE(Locked.Image() == Plain.Image()) << "the pass lays it out anew and the frame shows it";
    Clicked.clear();
    Click(Locked, OnLink);
    EXPECT_TRUE(Clicked.isEmpty()) << "plain words are there now";
}

TEST(MemoReuse, DeferredAndMovingPicturesEqualFullPassesInPixelsLayoutAndEvents) {
    struct Row {
        const char* Name;
        TStickText Stick;
        TDrawFlags Flags;
        std::function<void(TZarnMemo&, int)> Step;
    };
    const auto Line = [](int I) {
        return "\x02" "n" + std::to_string(I) + "\x02 \x03" + std::to_string(I % 16) + ",1 colour\x0f and \x19" "link\x1a " +
               std::string(std::size_t(I % 7) * 9, 'w') + (I % 5 == 0 ? "\x1f\x03" "4" : "");
    };
    const auto Add = [&](TZarnMemo& M, int I) { M.Lines().Add(Line(I)); };
    const auto Point = [](TZarnMemo& M, int Row) {
        return QPoint(ContentRect(M).Left + 30, ContentRect(M).Top + Row * M.LineHeight() + 3);
    };
    QImage Pixels(6, 40, QImage::Format_ARGB32_Premultiplied);
    Pixels.fill(Qt::darkMagenta);
    const TQtBitmap Tall(Pixels);
    const Row Rows[] = {
        {"appending at the bottom", stBottom, {}, Add},
        {"appending wrapped lines", stBottom, {dfWordWrap}, Add},
        {"appending with the band in the middle", stBottom, {dfAlignMiddle}, Add},
        {"appending while following", stFollow, {dfWordWrap}, Add},
        {"scrolling from the top", stTop, {},
         [&](TZarnMemo& M, int I) {
             Add(M, I);
             M.SetTopIndex(I % 5 == 0 ? I / 2 : std::max(0, M.TopIndex() - 1));
         }},
        {"deleting and changing lines in view", stTop, {dfWordWrap},
         [&](TZarnMemo& M, int I) {
             Add(M, I);
             if (I % 3 == 0) M.Lines().Delete(M.Lines().Count() / 2);
             if (I % 4 == 0) M.Lines().Items(0).SetFormattedText(Line(I + 1));
         }},
        {"changing lines and parts in view that stay locked", stBottom, {},
         [&](TZarnMemo& M, int I) {
             TZarnLine& Last = M.Lines().Items(M.Lines().Count() - 1);
             if (I % 3 == 1) {
                 Last.SetUpdating(true);
                 Last.Parts(1).SetText("changed unseen");
             } else if (I % 3 == 2) {
                 Last.Parts(1).SetUpdating(true);
                 Last.Parts(1).SetText("part changed unseen");
             }
             Add(M, I);
         }},
        {"dragging and clicking between appends", stBottom, {dfWordWrap},
         [&](TZarnMemo& M, int I) {
             Add(M, I);
             if (I % 3 != 0) return;
             Press(M, Point(M, 2));
             Move(M, Point(M, 4));
             Release(M, Point(M, 4));
             Click(M, Point(M, 3));
         }},
        // A DrawFlags write leaves a control painting at once blank, but a shown one's next
        // frame shows the lines laid out: each setting is followed by the next append.
        {"settings changing between appends", stBottom, {},
         [&](TZarnMemo& M, int I) {
             switch (I % 6) {
             case 1: M.SetBorderStyle(M.BorderStyle() == bsSingle ? bsNone : bsSingle); break;
             case 2: M.SetColor(I % 4 == 0 ? clWhite : 0x20C0E0); break;
             case 3: M.SetLineHeight(M.LineHeight() + 1); break;
             case 4: M.SetDrawFlags(M.DrawFlags().Contains(dfAlignBottom) ? TDrawFlags{} : TDrawFlags{dfAlignBottom}); break;
             case 5: M.SetScrollBarVert(!M.ScrollBarVert()); break;
             default: break;
             }
             Add(M, I);
         }},
        // Lines above and below the middle one move by different amounts.
        {"a line in the middle of the view deleted or grown, at the bottom", stBottom, {dfWordWrap},
         [&](TZarnMemo& M, int I) {
             Add(M, I);
             const int Middle = M.Lines().Count() - 3;
             if (Middle < 1) return;
             if (I % 2 == 0)
                 M.Lines().Delete(Middle);
             else
                 M.Lines().Items(Middle).SetFormattedText(Line(I) + std::string(std::size_t(20 + I), 'g'));
         }},
        {"a line in the middle of the view deleted or grown, from the top", stTop, {dfWordWrap},
         [&](TZarnMemo& M, int I) {
             Add(M, I);
             if (M.Lines().Count() < 5) return;
             if (I % 2 == 0)
                 M.Lines().Delete(2);
             else
                 M.Lines().Items(2).SetFormattedText(Line(I) + std::string(std::size_t(20 + I), 'g'));
         }},
        {"following let go by the bar and held again at its end", stFollow, {dfWordWrap},
         [&](TZarnMemo& M, int I) {
             Add(M, I);
             QScrollBar& Bar = *M.VertScrollBar();
             if (I % 7 == 3) Bar.setValue(Bar.value() - 3);
             if (I % 7 == 5) Bar.triggerAction(QAbstractSlider::SliderToMaximum);
         }},
        // Highlights and the font decide layouts that unchanged lines would otherwise keep.
        {"find, a kept selection and the font changing between appends", stBottom, {dfWordWrap},
         [&](TZarnMemo& M, int I) {
             Add(M, I);
             switch (I % 6) {
             case 1: M.Find("colour", TPartPos{}); break;
             case 2: M.ClearFind(); break;
             case 3:
                 M.SetKeepSelection(true);
                 Press(M, Point(M, 1));
                 Move(M, Point(M, 3));
                 Release(M, Point(M, 3));
                 break;
             case 4: Click(M, Point(M, 5)); break;
             case 5: {
                 QFont F = M.font();
                 F.setPointSize(I % 4 == 1 ? 12 : 9);
                 M.setFont(F);
                 break;
             }
             default: break;
             }
         }},
        // Highlights and the link look change what unchanged lines paint, not where.
        {"every match, a held drag and the pointer over links in each link look", stBottom, {dfWordWrap},
         [&](TZarnMemo& M, int I) {
             Add(M, I);
             if (I == 0) {
                 M.SetHighlightAllMatches(true);
                 M.Find("colour", TPartPos{});
             }
             M.SetLinkStyle(static_cast<TLinkStyle>(I / 3 % 3));
             if (I % 3 == 0) Press(M, Point(M, 1));
             Move(M, Point(M, I % 5));
             if (I % 3 == 2) Release(M, Point(M, 3));
         }},
        {"lines with an image among them", stBottom, {dfAlignBottom},
         [&](TZarnMemo& M, int I) {
             Add(M, I);
             if (I % 4 == 0) M.Lines().Items(M.Lines().Count() - 1).AddPart().SetImage(&Tall);
         }},
    };
    for (const int Every : {1, 5}) {
        for (const Row& R : Rows) {
            SCOPED_TRACE(R.Name);
            SCOPED_TRACE("pictures after every " + std::to_string(Every) + " steps");
            TZarnMemo Memo;
            TZarnMemo AtOnce; // its picture painted after every step
            for (TZarnMemo* M : {&Memo, &AtOnce}) M->resize(260, 150);
            FullPainter Full(Memo.size());
            TEventLog Events;
            TEventLog AtOnceEvents;
            TEventLog FullEvents;
            Events.Watch(Memo);
            AtOnceEvents.Watch(AtOnce);
            FullEvents.Watch(*Full.Memo);
            for (TZarnMemo* M : {&Memo, &AtOnce, Full.Memo.get()}) {
                M->SetStickText(R.Stick);
                M->SetDrawFlags(R.Flags);
            }
            for (int I = 0; I < 40; ++I) {
                SCOPED_TRACE(I);
                R.Step(Memo, I);
                R.Step(AtOnce, I);
                AtOnce.Image();
                R.Step(*Full.Memo, I);
                const std::string Layout = LayoutOf(Memo);
                const std::string Bar = TEventLog::Bar(Memo);
                ASSERT_EQ(FirstDifference(Layout, LayoutOf(*Full.Memo)), "");
                ASSERT_EQ(FirstDifference(LayoutOf(AtOnce), LayoutOf(*Full.Memo)), "");
                ASSERT_EQ(Events.Seen, FullEvents.Seen);
                ASSERT_EQ(AtOnceEvents.Seen, FullEvents.Seen);
                ASSERT_EQ(Bar, TEventLog::Bar(*Full.Memo));
                if (I % Every != Every - 1) continue;
                const std::size_t Fired = Events.Seen.size();
                ASSERT_TRUE(Seen(Memo, Memo.Image()) == Seen(Memo, Full.Image));
                ASSERT_TRUE(Seen(Memo, AtOnce.Image()) == Seen(Memo, Full.Image));
                // Painting the picture lays nothing out again and tells no one.
                ASSERT_EQ(FirstDifference(LayoutOf(Memo), Layout), "");
                ASSERT_EQ(TEventLog::Bar(Memo), Bar);
                ASSERT_EQ(Events.Seen.size(), Fired);
            }
        }
    }
}

} // namespace
} // namespace Zarn::Testing
