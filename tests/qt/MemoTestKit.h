// What the control's tests share: a control on the deterministic canvas, its content
// rectangle, and real Qt pointer events sent to it.
#pragma once

#include "TZarnMemo.h"
#include "TestCanvas.h"
#include "ZarnLine.h"
#include "ZarnLines.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <memory>

namespace Zarn::Testing {

inline constexpr int Advance = 8;   // the deterministic canvas's character width
inline constexpr int TextHigh = 13; // and its text height, so the least line height

// The content rectangle as the drawing pass computes it from the frame and bar.
inline TRect ContentRect(const TZarnMemo& Memo) {
    TRect R{0, 0, Memo.width(), Memo.height()};
    if (Memo.ScrollBarVert()) R.Right = Memo.VertScrollBar()->x() - 1;
    const int Frame = Memo.BorderStyle() == bsSingle ? 2 : 0;
    return TRect{R.Left + Frame + 3, R.Top + Frame + 4, R.Right - Frame - 3, R.Bottom - Frame - 4};
}

// A control on the deterministic canvas, emptied of its credit line, 320 by 200.
class MemoFixture : public ::testing::Test {
protected:
    void SetUp() override {
        auto Owned = std::make_unique<TTestCanvas>(Advance, TextHigh);
        Canvas = Owned.get();
        Memo = std::make_unique<TZarnMemo>(nullptr, std::move(Owned));
        Memo->resize(320, 200);
        Memo->Lines().Clear();
        ASSERT_EQ(Canvas->TextWidth("a"), Advance) << "the deterministic canvas's premise";
    }

    TRect C() const { return ContentRect(*Memo); }
    // The middle of character Char (1-based) of the row Row, for lines of one row drawn top-down.
    QPoint At(int Row, int Char) const {
        const TRect R = C();
        return QPoint(R.Left + (Char - 1) * Advance + Advance / 2, R.Top + Row * Memo->LineHeight() + TextHigh / 2);
    }

    TTestCanvas* Canvas = nullptr;
    std::unique_ptr<TZarnMemo> Memo;
};

// Qt pointer events, sent as the platform delivers them.
inline void SendMouse(QWidget& W, QEvent::Type Type, QPoint P, Qt::MouseButton Button, Qt::MouseButtons Buttons,
                      Qt::KeyboardModifiers Mods = {}) {
    QMouseEvent Event(Type, QPointF(P), QPointF(W.mapToGlobal(P)), Button, Buttons, Mods);
    QApplication::sendEvent(&W, &Event);
}

inline void Press(QWidget& W, QPoint P, Qt::MouseButton Button = Qt::LeftButton, Qt::KeyboardModifiers Mods = {}) {
    SendMouse(W, QEvent::MouseButtonPress, P, Button, Button, Mods);
}

inline void Move(QWidget& W, QPoint P, Qt::MouseButtons Buttons = Qt::LeftButton, Qt::KeyboardModifiers Mods = {}) {
    SendMouse(W, QEvent::MouseMove, P, Qt::NoButton, Buttons, Mods);
}

inline void Release(QWidget& W, QPoint P, Qt::MouseButton Button = Qt::LeftButton, Qt::KeyboardModifiers Mods = {}) {
    SendMouse(W, QEvent::MouseButtonRelease, P, Button, Qt::NoButton, Mods);
}

inline void DoublePress(QWidget& W, QPoint P, Qt::MouseButton Button = Qt::LeftButton) {
    SendMouse(W, QEvent::MouseButtonDblClick, P, Button, Button);
}

inline void Click(QWidget& W, QPoint P) {
    Press(W, P);
    Release(W, P);
}

inline void Enter(QWidget& W, QPoint P) {
    QEnterEvent Event{QPointF(P), QPointF(P), QPointF(W.mapToGlobal(P))};
    QApplication::sendEvent(&W, &Event);
}

inline void Leave(QWidget& W) {
    QEvent Event(QEvent::Leave);
    QApplication::sendEvent(&W, &Event);
}

} // namespace Zarn::Testing
