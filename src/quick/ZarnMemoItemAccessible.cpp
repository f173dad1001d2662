/*
 * Answers what a screen reader asks about the item, drawing on the item's view and its text
 * keeper. Text offsets go through the keeper, which turns an offset into a line, part and
 * character and back, while places come from the laid-out parts and pass from item to scene to
 * screen. InstallItemAccessibility has to run for an item before its interface is asked for text,
 * since the keeper is looked up among the item's children. The interface does not own the item and
 * may outlive it, so a query tests the guarded pointer before reaching through it.
 */
#include "ZarnMemoItemAccessible.h"

#include "Saturate.h"
#include "TZarnMemoItem.h"
#include "ZarnAccessibleText.h"
#include "ZarnCharacterBox.h"
#include "ZarnLine.h"
#include "ZarnLineAccessible.h"
#include "ZarnLines.h"
#include "ZarnPart.h"
#include "ZarnTextPieces.h"

#include <QAccessibleObject>
#include <QPointer>
#include <QQuickWindow>
#include <QtMath>

#include <algorithm>

namespace Zarn {

namespace {

// One object serves as the accessible object, its text interface and the parent of the lines;
// TAccessibleLines finds the line children through the overrides LinesView, Document, LinesWindow
// and OnScreen.
class TItemAccessible : public QAccessibleObject, public QAccessibleTextInterface, public TAccessibleLines {
public:
    explicit TItemAccessible(TZarnMemoItem* Item) : QAccessibleObject(Item), FItem(Item) {}

    bool isValid() const override { return FItem; }
    QWindow* window() const override { return FItem ? FItem->window() : nullptr; }
    QAccessibleInterface* parent() const override {
        if (!FItem) return nullptr;
        // An item without a parent item hangs below its window instead; with no window either, the
        // query gets null and gives null.
        if (QQuickItem* Parent = FItem->parentItem()) return QAccessible::queryAccessibleInterface(Parent);
        return QAccessible::queryAccessibleInterface(FItem->window());
    }
    // The lines shown, and their links below them, as the widget has them.
    int childCount() const override { return LineCount(); }
    QAccessibleInterface* child(int Index) const override { return LineChild(Index); }
    int indexOfChild(const QAccessibleInterface* Child) const override { return IndexOfLine(Child); }
    QAccessibleInterface* childAt(int X, int Y) const override { return LineChildAt(X, Y); }
    TZarnView* LinesView() const override { return FItem ? &FItem->View() : nullptr; }
    QAccessibleInterface* Document() const override { return const_cast<TItemAccessible*>(this); }
    QWindow* LinesWindow() const override { return window(); }
    QRect OnScreen(const TRect& Local) const override {
        // Right and Bottom lie just outside the rectangle, so Left 10 and Right 30 make a width of
        // 20.
        return FItem ? ToScreen(QRectF(Local.Left, Local.Top, Local.Right - Local.Left, Local.Bottom - Local.Top)) : QRect();
    }
    QRect rect() const override {
        return FItem ? ToScreen(FItem->boundingRect()) : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::Document; }
    QAccessible::State state() const override {
        QAccessible::State S;
        S.readOnly = true;
        S.multiLine = true;
        S.focusable = true;
        S.focused = FItem && FItem->hasActiveFocus();
        S.invisible = !FItem || !FItem->isVisible();
        return S;
    }
    QString text(QAccessible::Text T) const override {
        if (!FItem) return {};
        switch (T) {
        case QAccessible::Name: return FItem->accessibleName();
        case QAccessible::Value: return Keeper().Text();
        default: return {};
        }
    }
    void* interface_cast(QAccessible::InterfaceType Type) override {
        // The cast matters: with several bases the text interface lies at another address than the
        // object, and a plain this turned into void* would be read as the wrong type.
        return Type == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface*>(this) : nullptr;
    }

    // QAccessibleTextInterface: the copy text as the widget's keeper holds it, with no
    // caret of its own; the selection is the one shown.
    void selection(int Index, int* Start, int* End) const override {
        *Start = *End = 0;
        // Both ends stay 0 when there is no such selection; index 0 is the one that can exist.
        if (Index != 0 || selectionCount() == 0) return;
        const TZarnSelection& S = FItem->View().Selection();
        TPartPos First = S.First();
        // Characters count from 1 within a part, so a selection starting at 0 is taken from the
        // first one.
        First.Char = std::max(First.Char, 1);
        // The last character is selected too, while End is exclusive: with Last.Char 5 the offset
        // of character 6 is asked for. The maximum keeps End from falling before Start.
        const TPartPos Last = S.Last();
        *Start = SaturateInt(Keeper().OffsetOf(First));
        *End = std::max(*Start, SaturateInt(Keeper().OffsetOf(TPartPos{Last.Line, Last.Part, Last.Char + 1})));
    }
    int selectionCount() const override { return FItem && FItem->View().Selection().FSelecting ? 1 : 0; }
    // The view alone decides selection and caret, so requests to change them do nothing.
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int Start, int End) const override { return FItem ? Keeper().Mid(Start, End) : QString(); }
    int characterCount() const override { return FItem ? SaturateInt(Keeper().Length()) : 0; }
    QString textAtOffset(int Offset, QAccessible::TextBoundaryType Type, int* Start, int* End) const override {
        return Piece(Offset, Type, TPieceWhere::At, Start, End);
    }
    QString textBeforeOffset(int Offset, QAccessible::TextBoundaryType Type, int* Start, int* End) const override {
        return Piece(Offset, Type, TPieceWhere::Before, Start, End);
    }
    QString textAfterOffset(int Offset, QAccessible::TextBoundaryType Type, int* Start, int* End) const override {
        return Piece(Offset, Type, TPieceWhere::After, Start, End);
    }
    QRect characterRect(int Offset) const override {
        if (!FItem) return {};
        const std::optional<TPartPos> P = Keeper().PlaceAt(Offset);
        // Both bounds are lines in view; a character scrolled out gets an empty rectangle.
        if (!P || P->Line < FirstShown() || P->Line > LastShown()) return {};
        const std::optional<TRect> Box = CharacterBox(FItem->Lines().Items(P->Line).ReadPart(P->Part), P->Char);
        return Box ? OnScreen(*Box) : QRect();
    }
    int offsetAtPoint(const QPoint& Point) const override {
        if (!FItem || !FItem->window()) return -1;
        // The point comes in screen coordinates: with the window at (100, 50), (130, 90) is (30,
        // 40) in the scene, which is then mapped into the item.
        const QPointF Local = FItem->mapFromScene(QPointF(Point - FItem->window()->position()));
        // Rounding down keeps a point just outside on its side: -0.5 becomes -1, where a cast
        // would give 0.
        const int X = qFloor(Local.x()), Y = qFloor(Local.y());
        for (int I = FirstShown(); I <= LastShown(); ++I) {
            TZarnLine& Line = FItem->Lines().Items(I);
            TZarnPart* Part = Line.ContainsPoint(X, Y) ? Line.PartAt(X, Y) : nullptr;
            if (!Part) continue;
            const int Char = Part->HitTest(X, Y);
            // A part hit where it has no character ends the search with -1; lines further down are
            // not tried.
            return Char < 1 ? -1 : SaturateInt(Keeper().OffsetOf(TPartPos{I, Part->Index(), Char}));
        }
        return -1;
    }
    void scrollToSubstring(int Start, int) override {
        if (!FItem) return;
        // Only the start counts: its line becomes the top index, and a negative line leaves the
        // scroll position alone.
        const int Line = Keeper().LineAt(Start);
        if (Line >= 0) FItem->setTopIndex(Line);
    }
    QString attributes(int, int* Start, int* End) const override {
        *Start = 0;
        *End = characterCount();
        // No attributes are reported, so one run spans the whole text.
        return {};
    }

private:
    // The keeper the item made for itself, as the widget has one.
    TAccessibleText& Keeper() const {
        // Looked up anew at each call and not tested for null, so callers check FItem first and
        // the keeper must remain a direct child of the item.
        return *FItem->findChild<TAccessibleText*>(QString(), Qt::FindDirectChildrenOnly);
    }
    QRect ToScreen(const QRectF& Local) const {
        if (!FItem->window()) return {};
        // Fractions grow outward to whole pixels, so 10.4 to 15.4 covers 10 to 16 and nothing is
        // cut off.
        return FItem->mapRectToScene(Local).toAlignedRect().translated(FItem->window()->position());
    }
    QString Piece(int Offset, QAccessible::TextBoundaryType Type, TPieceWhere Where, int* Start, int* End) const {
        if (!FItem) {
            *Start = *End = -1;
            return {};
        }
        // Offsets are 64-bit in the keeper and int in Qt's interface; only the reported ends are
        // saturated, the text is cut with the full values. No piece gives -1, -1 and an empty
        // string.
        const TTextPiece P = TextPiece(Keeper(), Offset, Type, Where);
        *Start = SaturateInt(P.Start);
        *End = SaturateInt(P.End);
        return P.Empty() ? QString() : Keeper().Mid(P.Start, P.End);
    }

    QPointer<TZarnMemoItem> FItem;
};

QAccessibleInterface* ItemFactory(const QString& ClassName, QObject* Object) {
    // Qt asks with the name of each class from the object's own up through its bases; null passes
    // the question on to the next factory.
    if (ClassName != QLatin1String(TZarnMemoItem::staticMetaObject.className())) return nullptr;
    auto* Item = qobject_cast<TZarnMemoItem*>(Object);
    return Item ? new TItemAccessible(Item) : nullptr;
}

} // namespace

void InstallItemAccessibility(TZarnMemoItem& Item) {
    // The item is the keeper's parent and deletes it.
    new TAccessibleText(Item);
    // The factory installed last is asked first: Qt Quick's own, which answers for every
    // item, is put in front of by every new item.
    QAccessible::removeFactory(ItemFactory);
    // Qt ignores a factory already in its list, so without the removal this call would leave it in
    // its old place.
    QAccessible::installFactory(ItemFactory);
}

} // namespace Zarn
