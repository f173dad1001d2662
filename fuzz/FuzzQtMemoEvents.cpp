// Event scripts against the real control, offscreen: model edits, property writes, resizes,
// scroll bar moves, Qt pointer and key events, Find, the kept selection and the other
// chat-view properties, locked edits of shown lines, pictures asked for and parts of the
// control painted between steps and a screen reader's questions at any offset, with
// handlers that delete lines. After every step the hover part is a live part of a live
// line, TopIndex is not negative and, while nothing is locked, a screen reader's text is
// the copy text of the lines; right after every Add the cap has held.
#include "QtBitmap.h"
#include "TestCanvas.h"
#include "TZarnMemo.h"
#include "Utf8.h"
#include "ZarnLine.h"
#include "ZarnLines.h"
#include "ZarnPart.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRect>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using namespace Zarn;

// Sizes the fuzzer may ask for: width times height is held to this many pixels. The
// control's own picture covers only what a screen can show, but the offscreen platform
// backs the whole window with one image of four bytes a pixel; the bound keeps that image
// within a fuzz run's memory while a control 16,777,215 pixels tall stays reachable.
constexpr long long MaxPixels = 1LL << 26;
// Row heights the layout sums without overflow today; larger ones are a known fault.
constexpr int MaxRowHeight = 1000000;
// Wheel turns the control accumulates without overflow today; larger ones are a known fault.
constexpr int MaxWheelTurn = 1 << 20;
// Lines an overfilling script may add with AddLine; a little past the cap.
constexpr int OverfillTo = MaxLines + 2;

constexpr std::array Coordinates{INT_MIN, INT_MIN + 1, -100000, -1, 0, 1, 2, 5, 6, 7, 13, 20, 50, 100,
                                 149, 150, 199, 200, 319, 320, 1000, 100000, INT_MAX - 1, INT_MAX};
constexpr std::array Sizes{0, 1, 2, 7, 12, 50, 150, 320, 1000, 4096, 40000, QWIDGETSIZE_MAX};
constexpr std::array Heights{INT_MIN, -1, 0, 1, 12, 13, 14, 20, 100, 500, 4096, 65536, MaxRowHeight};
constexpr std::array WheelTurns{-MaxWheelTurn, -1200, -120, -60, -1, 0, 1, 7, 60, 119, 120, 240, MaxWheelTurn};
constexpr std::array BarValues{INT_MIN, -1, 0, 1, 2, 5, 19, 100, 9998, 9999, INT_MAX};
constexpr std::array Offsets{INT_MIN, -2, -1, 0, 1, 2, 3, 10, 100, INT_MAX - 1, INT_MAX};
constexpr std::array Boundaries{QAccessible::CharBoundary,      QAccessible::WordBoundary,
                                QAccessible::SentenceBoundary,  QAccessible::ParagraphBoundary,
                                QAccessible::LineBoundary,      QAccessible::NoBoundary};
struct TKey {
    int Key;
    Qt::KeyboardModifiers Mods;
};
const std::array Keys{TKey{Qt::Key_Up, Qt::NoModifier},         TKey{Qt::Key_Down, Qt::NoModifier},
                      TKey{Qt::Key_PageUp, Qt::NoModifier},     TKey{Qt::Key_PageDown, Qt::NoModifier},
                      TKey{Qt::Key_Home, Qt::ControlModifier},  TKey{Qt::Key_End, Qt::ControlModifier},
                      TKey{Qt::Key_C, Qt::ControlModifier},     TKey{Qt::Key_A, Qt::ControlModifier},
                      TKey{Qt::Key_Home, Qt::NoModifier},       TKey{Qt::Key_PageDown, Qt::ShiftModifier}};
constexpr std::array<const char*, 8> Texts{"", "a", "word word word word word word word word ",
                                           "\x02" "b\x1F" "u\x0F", "\x03" "4,1red\x03", "\x19http://x\x1A",
                                           "\x16rev\x16\x03", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xFF"};

// Hands out bytes of the input; zeros once it is used up.
class TInput {
public:
    TInput(const std::uint8_t* Data, std::size_t Size) : FData(Data), FSize(Size) {}
    bool More() const { return FPos < FSize; }
    int Byte() { return FPos < FSize ? FData[FPos++] : 0; }
    int Word() {
        const int High = Byte();
        return High << 8 | Byte();
    }
    template <class TTable>
    auto Pick(const TTable& Table) { return Table[static_cast<std::size_t>(Byte()) % Table.size()]; }
    // An index into Count items, now and then one outside them.
    int Index(int Count) {
        if (Count <= 0) return Byte() - 1;
        const int I = Word() % (Count + 1);
        return I - (Byte() & 1);
    }
    int Coordinate() { return Byte() & 1 ? Pick(Coordinates) : Word() % 400 - 40; }
    QPointF Point() {
        const int X = Coordinate();
        return QPointF(X, Coordinate());
    }
    std::string Text() {
        if (Byte() & 1) return Pick(Texts);
        std::string S;
        for (int N = Byte() % 24; N > 0; --N) S += static_cast<char>(Byte());
        return S;
    }

private:
    const std::uint8_t* FData;
    std::size_t FSize;
    std::size_t FPos = 0;
};

QApplication& App() {
    static int Argc = 1;
    static char Name[] = "fuzz";
    static char* Argv[] = {Name, nullptr};
    static QApplication* Instance = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(Argc, Argv);
    }();
    return *Instance;
}

// Bitmaps image parts borrow; they outlive every control.
TQtBitmap* Bitmap(int Which) {
    static std::array<TQtBitmap, 5> Bitmaps = [] {
        std::array<TQtBitmap, 5> B;
        const QSize Shapes[] = {{0, 0}, {1, 1}, {16, 16}, {3, 200}, {200, 3}};
        for (std::size_t I = 0; I < B.size(); ++I) {
            QImage Image(Shapes[I], QImage::Format_RGB32);
            Image.fill(Qt::red);
            B[I].SetImage(Image);
            B[I].SetTransparent(I % 2);
        }
        return B;
    }();
    return &Bitmaps[static_cast<std::size_t>(Which) % Bitmaps.size()];
}

void Resize(TZarnMemo& Memo, int Width, int Height) {
    if (Width > 0 && static_cast<long long>(Width) * Height > MaxPixels) Height = static_cast<int>(MaxPixels / Width);
    Memo.resize(Width, Height);
}

void SendMouse(TZarnMemo& Memo, QEvent::Type Type, QPointF P, Qt::MouseButton Button, Qt::MouseButtons Buttons,
               Qt::KeyboardModifiers Mods) {
    QMouseEvent Event(Type, P, P, Button, Buttons, Mods);
    QApplication::sendEvent(&Memo, &Event);
}

void SendWheel(TZarnMemo& Memo, QPointF P, int Turn, Qt::MouseButtons Buttons, Qt::KeyboardModifiers Mods) {
    QWheelEvent Event(P, P, QPoint(), QPoint(0, Turn), Buttons, Mods, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&Memo, &Event);
}

// What a host's handler may do to the lines while the control is inside a handler of its own.
class THandlers {
public:
    explicit THandlers(TZarnMemo& Memo) : FMemo(Memo) {}

    // Each armed handler acts at most Budget times, so that a handler which edits the list
    // (and so fires OnChange again) ends.
    void Arm(int Which, int Action, int Budget) {
        FAction = Action;
        FBudget = Budget;
        auto Act = [this](auto&&...) { Run(); };
        switch (Which % 8) {
        case 0: FMemo.SetOnChange(Act); break;
        case 1: FMemo.SetOnClick(Act); break;
        case 2: FMemo.SetOnLinkClick(Act); break;
        case 3: FMemo.SetOnMouseDown(Act); break;
        case 4: FMemo.SetOnMouseMove(Act); break;
        case 5: FMemo.SetOnMouseUp(Act); break;
        case 6: FMemo.SetOnScrollVert(Act); break;
        default: FMemo.SetOnDblClick(Act); break;
        }
    }

private:
    void Run() {
        if (FBudget <= 0) return;
        --FBudget;
        TZarnLines& Lines = FMemo.Lines();
        try {
            switch (FAction % 5) {
            case 0: if (Lines.Count() > 0) Lines.Delete(0); break;
            case 1: if (Lines.Count() > 0) Lines.Delete(Lines.Count() - 1); break;
            case 2: Lines.Clear(); break;
            case 3:
                if (TZarnPart* Part = FMemo.HoverPart()) Part->Line()->DeletePart(Part->Index());
                break;
            default:
                if (TZarnPart* Part = FMemo.HoverPart()) Lines.Delete(Part->Line()->Index());
                break;
            }
        } catch (const std::out_of_range&) {
        }
    }

    TZarnMemo& FMemo;
    int FAction = 0;
    int FBudget = 0;
};

bool IsLivePart(const TZarnLines& Lines, const TZarnPart* Part) {
    for (int L = 0; L < Lines.Count(); ++L) {
        const TZarnLine& Line = Lines.Items(L);
        for (int P = 0; P < Line.PartCount(); ++P)
            if (&Line.Parts(P) == Part) return true;
    }
    return false;
}

// The copy text of the lines, which a screen reader's text must be.
QString CopyText(const TZarnLines& Lines) {
    std::string Out;
    for (int L = 0; L < Lines.Count(); ++L) {
        if (L > 0) Out += "\r\n";
        const TZarnLine& Line = Lines.Items(L);
        for (int P = 0; P < Line.PartCount(); ++P) Out += DisplayText(Line.Parts(P).TextView());
    }
    return QString::fromStdString(Out);
}

// Whether some line or part is locked: its edits reach the control, and a screen reader,
// at the release.
bool AnyLocked(const TZarnLines& Lines) {
    for (int L = 0; L < Lines.Count(); ++L) {
        const TZarnLine& Line = Lines.Items(L);
        if (Line.IsUpdating()) return true;
        for (int P = 0; P < Line.PartCount(); ++P)
            if (Line.Parts(P).IsUpdating()) return true;
    }
    return false;
}

void Check(const TZarnMemo& Memo, QAccessibleInterface* Reader) {
    if (Memo.HoverPart() && !IsLivePart(Memo.Lines(), Memo.HoverPart())) std::abort();
    if (Memo.TopIndex() < 0) std::abort();
    if (Reader && !AnyLocked(Memo.Lines()) && Reader->text(QAccessible::Value) != CopyText(Memo.Lines())) std::abort();
}

// A screen reader's question about the text or the lines, at offsets in and out of range.
void Ask(TZarnMemo& Memo, QAccessibleInterface& Reader, TInput& In) {
    QAccessibleTextInterface* Text = Reader.textInterface();
    const int Count = Text->characterCount();
    const auto Offset = [&] { return In.Byte() & 1 ? In.Pick(Offsets) : In.Index(Count + 1); };
    int Start = 0;
    int End = 0;
    switch (In.Byte() % 9) {
    case 0: Text->textAtOffset(Offset(), In.Pick(Boundaries), &Start, &End); break;
    case 1: Text->textBeforeOffset(Offset(), In.Pick(Boundaries), &Start, &End); break;
    case 2: Text->textAfterOffset(Offset(), In.Pick(Boundaries), &Start, &End); break;
    case 3: {
        const int From = Offset();
        Text->text(From, Offset());
        break;
    }
    case 4: Text->characterRect(Offset()); break;
    case 5: {
        const int X = In.Word() % 400 - 40;
        Text->offsetAtPoint(Memo.mapToGlobal(QPoint(X, In.Word() % 400 - 40)));
        break;
    }
    case 6: Text->selection(0, &Start, &End); break;
    case 7: Text->scrollToSubstring(Offset(), Offset()); break;
    default: {
        // A link of a shown line, pressed as a click.
        QAccessibleInterface* Line = Reader.child(In.Index(Reader.childCount()));
        QAccessibleInterface* Link = Line ? Line->child(In.Index(Line->childCount())) : nullptr;
        if (Link && Link->actionInterface()) Link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        break;
    }
    }
}

void Step(TZarnMemo& Memo, TInput& In, Qt::MouseButtons& Held, QAccessibleInterface*& Reader) {
    TZarnLines& Lines = Memo.Lines();
    const int Op = In.Byte() % 30;
    switch (Op) {
    case 0: {
        const int Before = Lines.Count();
        Lines.Add(In.Text());
        // The cap applies at the end of Add; handlers may only have taken lines away since.
        if (Lines.Count() > std::max(Before, MaxLines - 1)) std::abort();
        return;
    }
    case 1: Lines.AddLine(); return;
    case 2: Lines.Delete(In.Index(Lines.Count())); return;
    case 3: if (In.Byte() == 0) Lines.Clear(); return;
    case 4: {
        const int Width = In.Pick(Sizes);
        Resize(Memo, Width, In.Pick(Sizes));
        return;
    }
    case 5: {
        const int Width = In.Word() % 700;
        Resize(Memo, Width, In.Word() % 500);
        return;
    }
    case 6: Memo.SetLineHeight(In.Byte() & 1 ? In.Pick(Heights) : In.Byte()); return;
    case 7: Memo.SetDrawFlags(TDrawFlags::FromBits(static_cast<std::uint8_t>(In.Byte() & 0x1F))); return;
    case 8: Memo.SetStickText(static_cast<TStickText>(In.Byte() % 3)); return;
    case 9: Memo.SetTopIndex(In.Byte() & 1 ? In.Pick(BarValues) : In.Index(Lines.Count())); return;
    case 10: Memo.VertScrollBar()->setValue(In.Byte() & 1 ? In.Pick(BarValues) : In.Byte()); return;
    case 11: {
        const int Which = In.Byte() % 4;
        if (Which == 0) Memo.SetScrollBarVert(In.Byte() & 1);
        else if (Which == 1) Memo.SetBorderStyle(static_cast<TBorderStyle>(In.Byte() & 1));
        else if (Which == 2) Memo.SetColor(static_cast<TColor>(In.Word()));
        else Memo.SetFontColor(static_cast<TColor>(In.Word()));
        return;
    }
    case 12: {
        // A press, with the button added to those held until its release.
        const Qt::MouseButton Button = In.Byte() % 4 ? Qt::LeftButton : (In.Byte() & 1 ? Qt::RightButton : Qt::MiddleButton);
        const QPointF P = In.Point();
        const Qt::KeyboardModifiers Mods = In.Byte() % 8 ? Qt::NoModifier : Qt::ShiftModifier;
        Held |= Button;
        SendMouse(Memo, In.Byte() % 6 ? QEvent::MouseButtonPress : QEvent::MouseButtonDblClick, P, Button, Held, Mods);
        return;
    }
    case 13:
    case 14: {
        const QPointF P = In.Point();
        SendMouse(Memo, QEvent::MouseMove, P, Qt::NoButton, Held, Qt::NoModifier);
        return;
    }
    case 15: {
        const Qt::MouseButton Button = In.Byte() % 4 ? Qt::LeftButton : Qt::RightButton;
        Held &= ~Qt::MouseButtons(Button);
        SendMouse(Memo, QEvent::MouseButtonRelease, In.Point(), Button, Held, Qt::NoModifier);
        return;
    }
    case 16: {
        const QPointF P = In.Point();
        SendWheel(Memo, P, In.Pick(WheelTurns), Held, Qt::NoModifier);
        return;
    }
    case 17: {
        // Enter and leave, as the platform reports the pointer crossing the control.
        if (In.Byte() & 1) {
            QEnterEvent Event{QPointF(), QPointF(), QPointF()};
            QApplication::sendEvent(&Memo, &Event);
        } else {
            QEvent Event(QEvent::Leave);
            QApplication::sendEvent(&Memo, &Event);
        }
        return;
    }
    case 18: QCoreApplication::processEvents(); return;
    case 19: {
        const TKey K = In.Pick(Keys);
        QKeyEvent Event(QEvent::KeyPress, K.Key, K.Mods);
        QApplication::sendEvent(&Memo, &Event);
        return;
    }
    case 20:
        if (In.Byte() % 4 == 0) {
            Memo.ClearFind();
        } else {
            const QString Needle = QString::fromStdString(In.Text());
            const TPartPos From{In.Index(Lines.Count()), In.Byte() % 4, In.Byte() % 8};
            Memo.Find(Needle, From, TZarnMemo::FindFlags::fromInt(In.Byte() & 3));
        }
        return;
    case 21: {
        const bool On = In.Byte() & 1;
        switch (In.Byte() % 7) {
        case 0: Memo.SetKeepSelection(On); break;
        case 1: Memo.SetLinkToolTips(On); break;
        case 2: Memo.SetDetectLinks(On); break;
        case 3: Memo.SetModernCodes(On); break;
        case 4: Memo.SetStickText(On ? stFollow : stBottom); break;
        case 5: Memo.selectAll(); break;
        default: Memo.copy(); break;
        }
        return;
    }
    case 22:
        if (!Reader) Reader = QAccessible::queryAccessibleInterface(&Memo);
        Ask(Memo, *Reader, In);
        return;
    case 23:
        // The picture handed out, which keeps it whole from then on, or a part of the
        // control painted as Qt asks for it.
        if (In.Byte() & 1)
            Memo.Image();
        else
            (void)Memo.grab(QRect(In.Word() % 800 - 200, In.Word() % 600 - 200, In.Word() % 500, In.Word() % 400));
        return;
    case 24: {
        // An edit of a shown line under its lock, seen at the release.
        const int First = std::max(Memo.FirstShownLine(), 0);
        const int Last = std::min(Memo.LastShownLine(), Lines.Count() - 1);
        if (Last < First) return;
        TZarnLine& Shown = Lines.Items(First + In.Byte() % (Last - First + 1));
        Shown.SetUpdating(true);
        for (int N = In.Byte() % 4; N > 0; --N) {
            const int What = In.Byte() % 3;
            if (What == 0) Shown.AddPart().SetText(In.Text());
            else if (What == 1) Shown.DeletePart(In.Index(Shown.PartCount()));
            else Shown.Parts(In.Index(Shown.PartCount())).SetText(In.Text());
        }
        Shown.SetUpdating(false);
        return;
    }
    default: break;
    }

    // Edits of one line or one part.
    TZarnLine& L = Lines.Items(In.Index(Lines.Count()));
    switch (Op) {
    case 25: {
        const int What = In.Byte() % 6;
        if (What == 0) L.AddPart();
        else if (What == 1) L.DeletePart(In.Index(L.PartCount()));
        else if (What == 2) L.SetFormattedText(In.Text());
        else if (What == 3) L.SetPlainText(In.Text());
        else if (What == 4) L.SetUpdating(In.Byte() & 1);
        else L.Clear();
        return;
    }
    default: {
        TZarnPart& P = L.Parts(In.Index(L.PartCount()));
        switch (In.Byte() % 9) {
        case 0: P.SetText(In.Text()); break;
        case 1: P.SetLink(In.Text()); break;
        case 2: P.SetFontColor(static_cast<TColor>(In.Byte())); break;
        case 3: P.SetBackColor(static_cast<TColor>(In.Byte())); break;
        case 4: P.SetStyle(TFontStyles::FromBits(static_cast<std::uint8_t>(In.Byte() & 0xF))); break;
        case 5: P.SetImage(In.Byte() % 6 ? Bitmap(In.Byte()) : nullptr); break;
        case 6: P.RemoveLink(In.Text()); break;
        case 7: P.SetVisible(In.Byte() & 1); break;
        default: P.SetUpdating(In.Byte() & 1); break;
        }
        return;
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    App();
    TInput In(Data, Size);
    // The first byte sets the stage: the Qt canvas on one input in four (the deterministic
    // canvas is five times faster), and a list grown past the cap for a value of 1.
    const int Stage = In.Byte();
    auto Memo = (Stage & 0xC0) == 0xC0 ? std::make_unique<TZarnMemo>()
                                       : std::make_unique<TZarnMemo>(nullptr, std::make_unique<TTestCanvas>(8, 13));
    // Visible, so that resizes reach the control at once, but never on a screen.
    Memo->setAttribute(Qt::WA_DontShowOnScreen);
    Memo->show();
    THandlers Handlers(*Memo);
    if (Stage == 1) {
        // AddLine alone, on a control too small to show a line, so that it stays cheap.
        Memo->resize(0, 0);
        while (Memo->Lines().Count() < OverfillTo) Memo->Lines().AddLine();
    }
    Memo->resize(320, 200);
    Qt::MouseButtons Held;
    QAccessibleInterface* Reader = nullptr; // the control's, once a question was asked
    while (In.More()) {
        try {
            if (In.Byte() % 16 == 0) {
                const int Which = In.Byte(), Action = In.Byte();
                Handlers.Arm(Which, Action, In.Byte() % 4 + 1);
            } else {
                Step(*Memo, In, Held, Reader);
            }
        } catch (const std::out_of_range&) {
        }
        Check(*Memo, Reader);
    }
    Memo.reset();
    return 0;
}
