// The demo window on a real X server (Xvfb) with real input from xdotool: typing with
// the shortcuts, a drag that copies, a link click, the part menu, following the bottom
// through a flood and the find bar. The window runs in this process, so the message box,
// the clipboard and the pixels are read through Qt.
#include "TForm1.h"

#include <QApplication>
#include <QMenu>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QImage>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves this declaration to the program. It is passed on when the server is started, so
// that Xvfb gets the same environment.
extern char** environ;

// Compared Qt strings show as their text when an expectation fails.
QT_BEGIN_NAMESPACE
void PrintTo(const QString& S, std::ostream* Out) { *Out << '"' << S.toStdString() << '"'; }
QT_END_NAMESPACE

using namespace Zarn;

namespace {

// Upper limit for waits on a condition. They end as soon as it holds, so only a failing step costs
// the full ten seconds.
constexpr int StepTimeoutMs = 10000;

// An X server of its own on the first free display, for as long as this object lives.
class TXvfb {
public:
    // Starts the server and learns its display number through a pipe. FDisplay is set only at the
    // very end, so a failed pipe, a failed start or a server that stays silent all leave it empty,
    // which is what main checks.
    TXvfb() {
        int Pipe[2];
        if (pipe(Pipe) != 0) return;
        // Xvfb writes its display number to this descriptor once it accepts clients.
        const std::string Fd = std::to_string(Pipe[1]);
        std::vector<std::string> Args = {"Xvfb", "-displayfd", Fd, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"};
        std::vector<char*> Argv;
        // Argv points into the strings of Args, so Args must not change or go away before the
        // spawn.
        for (std::string& A : Args) Argv.push_back(A.data());
        // The argument list handed to a new process has to end with a null pointer.
        Argv.push_back(nullptr);
        const bool Spawned = posix_spawnp(&FPid, "Xvfb", nullptr, nullptr, Argv.data(), environ) == 0;
        // The child has its own copy of the writing end. With this one closed, an Xvfb that dies
        // early gives end of file, so the read below returns at once instead of waiting for the
        // timeout.
        close(Pipe[1]);
        if (!Spawned) {
            // After a failed spawn the id has no defined value, and the destructor would send its
            // signal to it.
            FPid = 0;
            close(Pipe[0]);
            return;
        }
        std::string Display;
        // The number is read one byte at a time up to the line end, waiting at most StepTimeoutMs
        // for each byte. The bytes "99\n" give the display ":99".
        pollfd Ready{Pipe[0], POLLIN, 0};
        char C;
        while (poll(&Ready, 1, StepTimeoutMs) > 0 && read(Pipe[0], &C, 1) == 1 && C != '\n') Display += C;
        close(Pipe[0]);
        // FPid stays set here, so a server that started but never answered is still stopped by the
        // destructor.
        if (Display.empty()) return;
        FDisplay = ":" + Display;
    }
    // Stops the server and waits for it, so that no zombie process is left. The guard matters
    // because kill with 0 would signal this program's own process group.
    ~TXvfb() {
        if (FPid <= 0) return;
        kill(FPid, SIGTERM);
        waitpid(FPid, nullptr, 0);
    }
    // A copy would signal and wait for the same process a second time.
    TXvfb(const TXvfb&) = delete;
    TXvfb& operator=(const TXvfb&) = delete;

    // The display name, empty when the server did not start.
    const std::string& Display() const { return FDisplay; }

private:
    pid_t FPid = 0;
    std::string FDisplay;
};

// Matches one exact colour with no tolerance, so blended pixels do not count. That is enough to
// tell whether the icon is on screen.
bool IsBeer(QRgb P) { return qRed(P) == 0xE8 && qGreen(P) == 0xA0 && qBlue(P) == 0x10; }

// Whether P is mostly the colour C laid over the white background: antialiased text
// blends its colour with the background but keeps its hue.
bool IsInkOf(QRgb P, TColor C) {
    constexpr double LeastShare = 0.75;
    constexpr int Tolerance = 16;
    // A TColor holds red in its lowest byte, the reverse of QRgb, so the channels are taken apart
    // by hand.
    const int Want[3] = {int(C & 0xFF), int((C >> 8) & 0xFF), int((C >> 16) & 0xFF)};
    const int Got[3] = {qRed(P), qGreen(P), qBlue(P)};
    // Finds the channel where C lies furthest from white. It changes most as ink is blended in, so
    // it gives the best measure of how much ink there is.
    int Far = 0;
    for (int I = 1; I < 3; ++I)
        if (Want[I] < Want[Far]) Far = I;
    // C is white itself and can't be told from the background. Going on would also divide by zero.
    if (Want[Far] == 255) return false;
    // The part of the way from white to C. If C has 0 in this channel and the pixel has 51, the
    // share is 204 / 255 = 0.8, enough to pass. A channel where C has 127 must then be near 255 -
    // 0.8 * 128, about 153, give or take the tolerance.
    const double Share = double(255 - Got[Far]) / (255 - Want[Far]);
    if (Share < LeastShare) return false;
    for (int I = 0; I < 3; ++I)
        if (std::abs(Got[I] - (255 - Share * (255 - Want[I]))) > Tolerance) return false;
    return true;
}

// Within a step or two of C in each channel, as a screen of 24 bits shows it.
bool IsNear(QRgb P, const QColor& C) {
    constexpr int Tolerance = 2;
    return std::abs(qRed(P) - C.red()) <= Tolerance && std::abs(qGreen(P) - C.green()) <= Tolerance &&
           std::abs(qBlue(P) - C.blue()) <= Tolerance;
}

int CountPixels(const QImage& Image, const std::function<bool(QRgb)>& Match) {
    int N = 0;
    for (int Y = 0; Y < Image.height(); ++Y)
        for (int X = 0; X < Image.width(); ++X) N += Match(Image.pixel(X, Y));
    return N;
}

// Shows a new demo window for each test, so lines and menu states do not carry over. The pointer
// and the clipboard belong to the server and do carry over, so tests that depend on them set them
// first.
class DemoEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        // main falls back to another platform when it gets no display. Real input can't reach the
        // window there, so the test is skipped, not failed.
        if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "Xvfb could not start";
        Form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form, StepTimeoutMs));
        Form.activateWindow();
        // Only Xvfb is started, without a window manager that would hand out the focus, so the X
        // focus is put on the window directly. It must be exposed first, since X refuses to focus
        // a window that is not viewable.
        Xdo({"windowfocus", QString::number(Form.winId())});
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Form, StepTimeoutMs));
    }

    // Runs xdotool and lets Qt handle what arrives meanwhile.
    void Xdo(const QStringList& Args) {
        QProcess Tool;
        Tool.start("xdotool", Args);
        // A failed ASSERT leaves only this function. The failure is recorded, but the calling test
        // goes on with its next step.
        ASSERT_TRUE(Tool.waitForStarted(StepTimeoutMs)) << "xdotool is not installed";
        QDeadlineTimer Deadline(StepTimeoutMs);
        // The tool may end while Qt handles events; waitForFinished then answers false
        // for good, so the state is what tells.
        while (Tool.state() != QProcess::NotRunning && !Tool.waitForFinished(10)) {
            ASSERT_FALSE(Deadline.hasExpired()) << "xdotool " << Args.join(' ').toStdString();
            QCoreApplication::processEvents();
        }
        ASSERT_EQ(Tool.exitCode(), 0) << "xdotool " << Args.join(' ').toStdString() << ": "
                                      << Tool.readAllStandardError().toStdString();
        // The tool may be done before its last events have arrived, so the event loop runs a
        // little longer.
        QTest::qWait(30);
    }

    // A message box runs its own loop inside the click; the timer reads what it shows
    // into Shown and closes it from there.
    static void CloseMessageBoxes(QTimer& Watch, QString& Shown) {
        // Shown is captured by reference, so the string has to outlive the timer. Callers declare
        // the string first and the timer second, which destroys them in the right order.
        QObject::connect(&Watch, &QTimer::timeout, [&Shown] {
            for (QWidget* W : QApplication::topLevelWidgets()) {
                auto* Box = qobject_cast<QMessageBox*>(W);
                if (!Box || !Box->isVisible()) continue;
                // Read before accept, which ends the box's loop and lets the click that opened it
                // return.
                Shown = Box->text();
                Box->accept();
            }
        });
        Watch.start(50);
    }

    // Window coordinates of a point of a child widget.
    QPoint InWindow(const QWidget* Child, QPoint At) const { return Child->mapTo(&Form, At); }

    // With --window the position counts from the window's corner, and --sync makes the tool return
    // only once the pointer has moved.
    void MoveTo(const QWidget* Child, QPoint At) {
        const QPoint P = InWindow(Child, At);
        Xdo({"mousemove", "--sync", "--window", QString::number(Form.winId()), QString::number(P.x()),
             QString::number(P.y())});
    }

    // For menus, which are windows of their own and so have no place in the form's coordinates.
    void MoveToScreen(QPoint At) {
        Xdo({"mousemove", "--sync", QString::number(At.x()), QString::number(At.y())});
    }

    // The middle of a character of a text part in a fixed-pitch font, 1-based.
    static QPoint CharCenter(const TZarnPart& P, int Char) {
        const TRect& R = P.Bounds();
        // Needs a part with text that lies on one row: an image part has TextLength 0 and would
        // divide by zero. For a part 64 wide with 8 characters the advance is 8, and character 2
        // has its middle at Left + 8 + 4.
        const int Advance = R.Width() / P.TextLength();
        return QPoint(R.Left + Advance * (Char - 1) + Advance / 2, (R.Top + R.Bottom) / 2);
    }

    // What the X server shows of the control's area R.
    QImage Shown(const TRect& R) {
        const QPoint P = InWindow(Form.ZarnMemo1, QPoint(R.Left, R.Top));
        // Grabs from the screen instead of rendering the widget again, so a repaint that never
        // happened shows up as a failure.
        return Form.screen()->grabWindow(Form.winId(), P.x(), P.y(), R.Width(), R.Height()).toImage();
    }

    TZarnLines& Lines() { return Form.ZarnMemo1->Lines(); }
    // Needs at least one line in the list.
    TZarnLine& LastLine() { return Lines().Items(Lines().Count() - 1); }

    TForm1 Form;
};

TEST_F(DemoEndToEnd, TypedLineShowsItsFormattingAndADragCopiesItsPlainText) {
    MoveTo(Form.MircMemo, Form.MircMemo->rect().center());
    Xdo({"click", "1"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return Form.MircMemo->hasFocus(); }, StepTimeoutMs));

    Xdo({"key", "ctrl+b"});
    Xdo({"type", "bold"});
    Xdo({"key", "ctrl+shift+b"});
    Xdo({"type", " "});
    Xdo({"key", "ctrl+k"});
    // The digits right after the colour code choose the palette entry and the letters are the
    // text, so the part reads "magenta" without the 13.
    Xdo({"type", "13magenta"});
    Xdo({"key", "ctrl+k"});
    Xdo({"type", " "});
    // This one shortcut accounts for both link codes expected in Typed. The End key below then
    // moves the cursor past the closing code, so that " end" falls outside the link.
    Xdo({"key", "ctrl+l"});
    Xdo({"type", "site"});
    Xdo({"key", "End"});
    Xdo({"type", " end"});
    const QString Typed = QString(QChar(ircBold)) + "bold" + QChar(ircBold) + " " + QChar(ircColor) + "13magenta" +
                          QChar(ircColor) + " " + QChar(ircLinkStart) + "site" + QChar(ircLinkEnd) + " end";
    ASSERT_TRUE(QTest::qWaitFor([&] { return Form.MircMemo->toPlainText() == Typed; }, StepTimeoutMs))
        << Form.MircMemo->toPlainText().toStdString();

    // Taken before Return, since the demo already shows lines of its own and only the growth by
    // one counts.
    const int Before = Lines().Count();
    Xdo({"key", "Return"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return Lines().Count() == Before + 1; }, StepTimeoutMs));
    EXPECT_TRUE(Form.MircMemo->toPlainText().isEmpty());

    // Parts: bold, "bold", bold, " ", colour, "magenta", colour, " ", link, "site", link, " end".
    TZarnLine& Line = LastLine();
    // Codes count as parts of their own, so the texts sit at the odd indices 1, 5, 9 and 11. The
    // number must be right before those are read.
    ASSERT_EQ(Line.PartCount(), 12);
    const TZarnPart& First = Line.Parts(1);
    const TZarnPart& Magenta = Line.Parts(5);
    const TZarnPart& Last = Line.Parts(11);
    ASSERT_EQ(First.Text(), "bold");
    ASSERT_EQ(Magenta.Text(), "magenta");
    EXPECT_EQ(Line.Parts(9).Link(), "site");
    ASSERT_EQ(Last.Text(), " end");
    // Leaves time for the new line to be painted, because Bounds and the pixels below come from
    // drawing.
    QTest::qWait(100);

    // Colour 13 of the palette on screen inside the band the text was drawn in.
    const auto IsWant = [](QRgb P) { return IsInkOf(P, IRCColors[13]); };
    EXPECT_GT(CountPixels(Shown(Magenta.Bounds()), IsWant), 0);
    // The bold word stands outside the colour codes, which shows that the colour ends where it
    // should.
    EXPECT_EQ(CountPixels(Shown(First.Bounds()), IsWant), 0);

    // Both clipboards are emptied, so text found later can only come from this drag or this menu.
    QApplication::clipboard()->clear();
    QApplication::clipboard()->clear(QClipboard::Selection);
    MoveTo(Form.ZarnMemo1, CharCenter(First, 1));
    Xdo({"mousedown", "1"});
    const QPoint From = CharCenter(First, 2);
    const QPoint To = CharCenter(Last, Last.TextLength());
    // Five moves, from the second character to the last in equal quarters. Going there in steps
    // gives the control a run of move events, as a hand would.
    for (int Step = 0; Step <= 4; ++Step) MoveTo(Form.ZarnMemo1, From + (To - From) * Step / 4);
    Xdo({"mouseup", "1"});
    // The demo sends a finished selection to the primary selection only.
    const QString Expected = "bold magenta site end";
    ASSERT_TRUE(QApplication::clipboard()->supportsSelection());
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::clipboard()->text(QClipboard::Selection) == Expected; },
                                StepTimeoutMs))
        << QApplication::clipboard()->text(QClipboard::Selection).toStdString();
    EXPECT_TRUE(QApplication::clipboard()->text().isEmpty()) << "the clipboard keeps what it had";

    // The menu's Copy puts it on the clipboard.
    MoveTo(Form.ZarnMemo1, CharCenter(Last, 2));
    Xdo({"click", "3"});
    QMenu* Menu = nullptr;
    // The condition stores the popup and tests it in one go, so Menu is set once the wait
    // succeeds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (Menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())); },
                                StepTimeoutMs));
    QAction* Copy = Menu->actions().first();
    ASSERT_EQ(Copy->text(), "&Copy");
    MoveToScreen(Menu->mapToGlobal(Menu->actionGeometry(Copy).center()));
    Xdo({"click", "1"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::clipboard()->text() == Expected; }, StepTimeoutMs))
        << QApplication::clipboard()->text().toStdString();
}

TEST_F(DemoEndToEnd, ADoubleClickOnAWordCopiesItAndTheInputBoxKeepsTheFocus) {
    // The input box is given the focus first, so that the last check can show that the double
    // click did not take it.
    MoveTo(Form.MircMemo, Form.MircMemo->rect().center());
    Xdo({"click", "1"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return Form.MircMemo->hasFocus(); }, StepTimeoutMs));
    const TZarnPart& Word = Lines().Items(0).Parts(0);
    ASSERT_EQ(Word.Text(), "This component is");
    const QString Expected = "This";

    QApplication::clipboard()->clear();
    QApplication::clipboard()->clear(QClipboard::Selection);
    // The second character lies inside "This", so the word has to be found to both sides of the
    // click.
    MoveTo(Form.ZarnMemo1, CharCenter(Word, 2));
    // Both clicks come from one run of the tool, 40 ms apart. Two separate calls would each add
    // their own waiting and might not count as a double click.
    Xdo({"click", "--repeat", "2", "--delay", "40", "1"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::clipboard()->text(QClipboard::Selection) == Expected; },
                                StepTimeoutMs))
        << QApplication::clipboard()->text(QClipboard::Selection).toStdString() << " for " << Expected.toStdString();
    EXPECT_TRUE(QApplication::clipboard()->text().isEmpty()) << "primary only";
    EXPECT_EQ(Form.ZarnMemo1->selectedText(), Expected);
    EXPECT_TRUE(Form.MircMemo->hasFocus());
}

TEST_F(DemoEndToEnd, ClickOnALinkedIconShowsTheLinkInAMessageBox) {
    const TZarnPart& Money = Lines().Items(0).Parts(5);
    ASSERT_EQ(Money.Link(), "Ch-ching!");
    const TRect& R = Money.Bounds();
    // The middle of the bounds is used instead of CharCenter, since an image part counts no
    // characters to divide by.
    MoveTo(Form.ZarnMemo1, QPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2));

    QString Shown;
    QTimer Watch;
    // Must be running before the click: the box blocks inside its own loop, and only the timer can
    // read and close it from there.
    CloseMessageBoxes(Watch, Shown);
    Xdo({"click", "1"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Shown.isEmpty(); }, StepTimeoutMs));
    EXPECT_EQ(Shown, "Ch-ching!");
}

TEST_F(DemoEndToEnd, ALongTypedLineIsWholeInViewAfterEnter) {
    MoveTo(Form.MircMemo, Form.MircMemo->rect().center());
    Xdo({"click", "1"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return Form.MircMemo->hasFocus(); }, StepTimeoutMs));
    std::string Typed;
    // "word0 " to "word9 " are 6 characters each and the later ones 7, so 30 words make 60 + 140 =
    // 200 and the loop stops there.
    for (int I = 0; Typed.size() < 200; ++I) Typed += "word" + std::to_string(I) + " ";
    Xdo({"type", "--delay", "2", QString::fromStdString(Typed)});
    ASSERT_TRUE(QTest::qWaitFor([&] { return Form.MircMemo->toPlainText().size() == qsizetype(Typed.size()); },
                                StepTimeoutMs));
    const int Before = Lines().Count();
    Xdo({"key", "Return"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return Lines().Count() == Before + 1; }, StepTimeoutMs));
    QTest::qWait(100);

    const TZarnLine& Line = LastLine();
    const TRect C = Line.DrawClip();
    const int Row = Form.ZarnMemo1->LineHeight();
    ASSERT_GT(Line.Height(), Row) << "the line wraps";
    // The wrapped line ends exactly at the bottom of the view and, by the next check, does not
    // begin above it, so no row is cut off.
    EXPECT_EQ(Line.Bounds().Bottom, C.Bottom);
    EXPECT_GE(Line.Bounds().Top, C.Top);
    // Ink on screen in every row of the line, the last one included.
    const auto IsInk = [](QRgb P) { return qGray(P) < 128; };
    // Goes through the line one row height at a time, so a single row left unpainted fails under
    // its own trace.
    for (int Top = Line.Bounds().Top; Top < Line.Bounds().Bottom; Top += Row) {
        SCOPED_TRACE(Top);
        EXPECT_GT(CountPixels(Shown(TRect{C.Left, Top, C.Right, Top + Row}), IsInk), 0);
    }
}

TEST_F(DemoEndToEnd, AShakyClickOnALinkShowsItsMessageAndLeavesTheClipboard) {
    // A value that must survive. If the small move were taken for a drag, its selection might be
    // copied over it.
    QApplication::clipboard()->setText("kept");
    const TZarnPart& Money = Lines().Items(0).Parts(5);
    ASSERT_EQ(Money.Link(), "Ch-ching!");
    const TRect& R = Money.Bounds();
    const QPoint Centre((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
    MoveTo(Form.ZarnMemo1, Centre);

    QString Shown;
    QTimer Watch;
    CloseMessageBoxes(Watch, Shown);
    Xdo({"mousedown", "1"});
    // One pixel between press and release, as an unsteady hand gives. It must still count as a
    // click.
    MoveTo(Form.ZarnMemo1, Centre + QPoint(1, 0));
    Xdo({"mouseup", "1"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Shown.isEmpty(); }, StepTimeoutMs));
    EXPECT_EQ(Shown, "Ch-ching!");
    EXPECT_EQ(QApplication::clipboard()->text(), "kept");
}

TEST_F(DemoEndToEnd, PartMenuHidesAPartFromThePicture) {
    const TZarnPart& Beer = Lines().Items(2).Parts(3);
    ASSERT_EQ(Beer.Link(), "beer :)");
    // A copy, not a reference, because hiding the part may change its bounds, and the later check
    // has to look at the place where the icon was.
    const TRect Area = Beer.Bounds();
    // Shows that the icon can be found at all. Without this, a count of 0 after hiding would prove
    // nothing.
    ASSERT_GT(CountPixels(Shown(Area), IsBeer), 0);

    MoveTo(Form.ZarnMemo1, QPoint((Area.Left + Area.Right) / 2, (Area.Top + Area.Bottom) / 2));
    Xdo({"click", "3"});
    // The control's own menu, with the part's items added.
    QMenu* Menu = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (Menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())); },
                                StepTimeoutMs));
    EXPECT_EQ(Form.MenuText->text(), "Text=\"beer\"");
    EXPECT_EQ(Form.MenuLink->text(), "Link=\"beer :)\"");
    EXPECT_TRUE(Form.Visible1->isChecked());
    // The part's entries have to be in the popup that is really open, or the geometry asked for
    // below would mean nothing.
    ASSERT_TRUE(Menu->actions().contains(Form.Visible1));

    const QRect Item = Menu->actionGeometry(Form.Visible1);
    MoveToScreen(Menu->mapToGlobal(Item.center()));
    Xdo({"click", "1"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Beer.Visible(); }, StepTimeoutMs));
    QTest::qWait(100);
    EXPECT_EQ(CountPixels(Shown(Area), IsBeer), 0);
}

TEST_F(DemoEndToEnd, AWheelTurnDuringAFloodHoldsTheViewStillAndBackAtTheBottomItFollows) {
    TZarnMemo& Memo = *Form.ZarnMemo1;
    // Enough lines to overflow the view, so that there is something to scroll.
    for (int I = 0; I < 100; ++I) Lines().Add("before the flood " + std::to_string(I));
    ASSERT_TRUE(Memo.Following());
    int Flooded = 0;
    QTimer Flood;
    // The counter goes up after its value is used, so the newest line always carries Flooded - 1.
    QObject::connect(&Flood, &QTimer::timeout, [&] { Lines().Add("flood " + std::to_string(Flooded++)); });
    Flood.start(40);
    // Moved left by the width of the bar, so that the wheel turns over the text.
    const QPoint Middle = Memo.rect().center() - QPoint(Memo.VertScrollBar()->width(), 0);
    MoveTo(&Memo, Middle);

    Xdo({"click", "4"}); // a notch of the wheel away from the reader
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Memo.Following(); }, StepTimeoutMs));
    const QScrollBar& Bar = *Memo.VertScrollBar();
    EXPECT_LT(Bar.value(), Bar.maximum()) << "the first notch already scrolls";
    // Lets the scrolling settle before the picture used for the comparison is taken.
    QTest::qWait(200);
    const TRect C = Lines().Items(Memo.FirstShownLine()).DrawClip();
    // Above the "N new" button, whose count goes up meanwhile.
    const TRect Still{C.Left, C.Top, C.Right, C.Bottom - Form.NewLinesButton()->sizeHint().height() - 8};
    const QImage Before = Shown(Still);
    const int FirstBefore = Memo.FirstShownLine();
    const int Arrived = Flooded;
    QTest::qWait(500);
    // At 40 ms a line, half a second brings about twelve. Asking for more than five leaves room
    // for a slow machine and still proves that the view was put to the test.
    ASSERT_GT(Flooded, Arrived + 5) << "lines arrived meanwhile";
    EXPECT_EQ(Memo.FirstShownLine(), FirstBefore);
    // The index alone could stay the same while the lines shift by a few pixels, so the picture is
    // compared as well.
    EXPECT_TRUE(Shown(Still) == Before) << "the lines on screen stayed still";

    // Down again, faster than the lines arrive, until the bar is at its end: the view
    // holds the bottom again.
    for (int Turn = 0; Turn < 50 && !Memo.Following(); ++Turn) Xdo({"click", "--repeat", "5", "--delay", "5", "5"});
    ASSERT_TRUE(Memo.Following());
    const int Held = Flooded;
    // Lines have to arrive after the return to the bottom, otherwise the checks below would pass
    // without any following.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Flooded > Held + 5; }, StepTimeoutMs));
    // Stopped before the checks, so that the last line and Flooded can't change between them.
    Flood.stop();
    QTest::qWait(100);
    EXPECT_EQ(Memo.LastShownLine(), Lines().Count() - 1);
    EXPECT_EQ(LastLine().Bounds().Bottom, LastLine().DrawClip().Bottom);
    EXPECT_EQ(LastLine().Parts(0).Text(), "flood " + std::to_string(Flooded - 1));
    // The newest line is on screen: ink in its row.
    const auto IsInk = [](QRgb P) { return qGray(P) < 128; };
    const TRect Newest = LastLine().Bounds();
    EXPECT_GT(CountPixels(Shown(TRect{C.Left, Newest.Top, C.Right, Newest.Bottom}), IsInk), 0);
}

TEST_F(DemoEndToEnd, TheNewLinesButtonCountsLinesArrivedOutOfViewAndTakesTheViewToThem) {
    TZarnMemo& Memo = *Form.ZarnMemo1;
    for (int I = 0; I < 100; ++I) Lines().Add("before " + std::to_string(I));
    // Not where an earlier test left the pointer: a move there would never be seen.
    const QPoint Middle = Memo.rect().center() - QPoint(Memo.VertScrollBar()->width(), 20);
    MoveTo(&Memo, Middle);
    Xdo({"click", "4"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Memo.Following(); }, StepTimeoutMs));
    QPushButton& Button = *Form.NewLinesButton();
    // Being scrolled away is not enough to show the button. It waits for lines that arrive out of
    // view.
    EXPECT_FALSE(Button.isVisible());
    for (int I = 0; I < 7; ++I) Lines().Add("new " + std::to_string(I));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Button.isVisible(); }, StepTimeoutMs));
    // Only the seven lines added after scrolling away count, not the hundred before. The last
    // character is a down arrow.
    EXPECT_EQ(Button.text(), QString::fromUtf8("7 new \u2193"));
    EXPECT_GT(Button.geometry().bottom(), Memo.height() - Button.height() - 10) << "over the bottom edge";

    MoveTo(&Button, Button.rect().center());
    Xdo({"click", "1"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return Memo.Following(); }, StepTimeoutMs));
    EXPECT_EQ(Memo.LastShownLine(), Lines().Count() - 1);
    // Reaching the bottom sets the count back, so the next time away starts from 0.
    EXPECT_EQ(Memo.unseenCount(), 0);
    EXPECT_FALSE(Button.isVisible());
}

TEST_F(DemoEndToEnd, CtrlFFindsATypedWordScrollsItIntoViewAndHighlightsIt) {
    TZarnMemo& Memo = *Form.ZarnMemo1;
    for (int I = 0; I < 150; ++I) Lines().Add(I == 10 ? "a line with a zebra in it" : "line " + std::to_string(I));
    // The word is in the line added with I == 10. Counting back from the end gives its index
    // however many lines the demo had before.
    const int Target = Lines().Count() - 150 + 10;
    ASSERT_GT(Memo.FirstShownLine(), Target) << "the word is above the view";
    MoveTo(Form.MircMemo, Form.MircMemo->rect().center());
    Xdo({"click", "1"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return Form.MircMemo->hasFocus(); }, StepTimeoutMs));

    Xdo({"key", "ctrl+f"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return Form.FindText->hasFocus(); }, StepTimeoutMs));
    // Typed with a capital although the line has "zebra", so a find that minded letter case would
    // fail here.
    Xdo({"type", "Zebra"});
    Xdo({"key", "Return"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return Memo.FindMatch().has_value(); }, StepTimeoutMs));
    // Characters count from 1: "a line with a " takes the first 14, so the z is number 15, in part
    // 0 of the line.
    EXPECT_EQ(Memo.FindMatch()->First, (TPartPos{Target, 0, 15}));
    EXPECT_LE(Memo.FirstShownLine(), Target);
    EXPECT_GE(Memo.LastShownLine(), Target);
    EXPECT_TRUE(Form.MircMemo->toPlainText().isEmpty()) << "the keys went to the find bar";
    EXPECT_EQ(Form.FindStatus->text(), "1 of 1");
    // Two more matches in one line, the second in capitals, take the total from 1 to 3. The
    // current match stays the first.
    Lines().Add("another zebra, and a ZEBRA");
    EXPECT_EQ(Form.FindStatus->text(), "1 of 3") << "counted as lines arrive";
    QTest::qWait(100);

    // The palette's Highlight colour on screen, in the found line only.
    const QColor Highlight = Memo.palette().color(QPalette::Highlight);
    const auto IsHighlight = [&](QRgb P) { return IsNear(P, Highlight); };
    const TZarnPart& Found = Lines().Items(Target).Parts(0);
    const TRect C = Found.DrawClip();
    EXPECT_GT(CountPixels(Shown(Found.Bounds()), IsHighlight), 0);
    // Looks at everything from below the found line to the end of the view, so a highlight that
    // spilled over or was drawn on further lines would show.
    EXPECT_EQ(CountPixels(Shown(TRect{C.Left, Found.Bounds().Bottom, C.Right, C.Bottom}), IsHighlight), 0);

    Xdo({"key", "Escape"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Form.FindBar->isVisible(); }, StepTimeoutMs));
    QTest::qWait(100);
    // Closing the bar also has to take the highlight off the screen.
    EXPECT_EQ(CountPixels(Shown(Found.Bounds()), IsHighlight), 0);
}

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Declared before the application, so it is destroyed after it: Qt closes its connection while
    // the server is still running.
    const TXvfb Server;
    if (Server.Display().empty()) {
        // Lets the program run without a display. The fixture sees the platform name and skips its
        // tests.
        qputenv("QT_QPA_PLATFORM", "offscreen");
    } else {
        // Both variables must be set before QApplication is built, since it chooses its platform
        // and connects to the display at that moment.
        qputenv("DISPLAY", QByteArray::fromStdString(Server.Display()));
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    QApplication App(argc, argv);
    return RUN_ALL_TESTS();
}
