/*
 * Answers screen readers' queries about a TZarnMemo through Qt's accessibility classes.
 * InstallAccessibility registers a factory and attaches a text keeper to the control; the factory
 * later builds the interface object when Qt asks for one. That object keeps no text of its own:
 * text and offsets come from the keeper, selection and geometry from the control, and children
 * from the TAccessibleLines base. The keeper must therefore exist before a client reads text.
 */
#include "ZarnMemoAccessible.h"

#include "Saturate.h"
#include "TZarnMemo.h"
#include "ZarnAccessibleText.h"
#include "ZarnCharacterBox.h"
#include "ZarnLineAccessible.h"
#include "ZarnTextPieces.h"

#include <QAccessibleWidget>

#include <algorithm>

namespace Zarn {

namespace {

QRect ToQRect(const TRect& R) { return QRect(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top); }

class TMemoAccessible : public QAccessibleWidget, public QAccessibleTextInterface, public TAccessibleLines {
public:
    explicit TMemoAccessible(TZarnMemo* Memo) : QAccessibleWidget(Memo, QAccessible::Document), FMemo(Memo) {}

    // Looked up among the control's direct children at each call and dereferenced unchecked, so
    // InstallAccessibility must have run for this control.
    TAccessibleText& Keeper() const {
        return *FMemo->findChild<TAccessibleText*>(QString(), Qt::FindDirectChildrenOnly);
    }

    // The lines
    TZarnView* LinesView() const override { return &FMemo->View(); }
    QAccessibleInterface* Document() const override { return const_cast<TMemoAccessible*>(this); }
    QWindow* LinesWindow() const override { return window(); }
    // Maps just the corner to global coordinates; the size carries over unchanged.
    QRect OnScreen(const TRect& Local) const override {
        const QRect Area = ToQRect(Local);
        return QRect(FMemo->mapToGlobal(Area.topLeft()), Area.size());
    }

    void* interface_cast(QAccessible::InterfaceType T) override {
        // The text interface is a second base class at its own address, so the cast must come
        // before the pointer becomes void*.
        if (T == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(T);
    }
    QAccessible::State state() const override {
        QAccessible::State S = QAccessibleWidget::state();
        S.readOnly = true;
        S.multiLine = true;
        S.selectableText = true;
        return S;
    }
    QString text(QAccessible::Text T) const override {
        if (T == QAccessible::Value) return Keeper().Text();
        // QAccessibleWidget names it by the widget's accessibleName, "Chat log" unless the host set one.
        return QAccessibleWidget::text(T);
    }

    // These four replace QAccessibleWidget's listing of child widgets: a child here is a line, and
    // count, index and hit test must agree on the numbering.
    int childCount() const override { return LineCount(); }
    QAccessibleInterface* child(int Index) const override { return LineChild(Index); }
    int indexOfChild(const QAccessibleInterface* Child) const override { return IndexOfLine(Child); }
    QAccessibleInterface* childAt(int X, int Y) const override { return LineChildAt(X, Y); }

    // Text
    void selection(int Index, int* Start, int* End) const override {
        *Start = *End = 0;
        // There is at most one selection, index 0; any other index leaves both offsets at 0.
        if (Index != 0 || selectionCount() == 0) return;
        const TZarnSelection& S = FMemo->Selection();
        TPartPos First = S.First();
        // Characters count from 1, and Qt wants an exclusive end. With First.Char 0 and Last.Char
        // 4, the offsets asked for are those of characters 1 and 5.
        First.Char = std::max(First.Char, 1);
        const TPartPos Last = S.Last();
        *Start = SaturateInt(Keeper().OffsetOf(First));
        *End = std::max(*Start, SaturateInt(Keeper().OffsetOf(TPartPos{Last.Line, Last.Part, Last.Char + 1})));
    }
    int selectionCount() const override { return FMemo->Selection().FSelecting ? 1 : 0; }
    // Read only: the drag is the only way to select.
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    // No caret is exposed: the position stays 0 and setting it does nothing.
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int Start, int End) const override { return Keeper().Mid(Start, End); }
    int characterCount() const override { return SaturateInt(Keeper().Length()); }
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
        const std::optional<TPartPos> P = Keeper().PlaceAt(Offset);
        // Lines outside the shown range get an empty rectangle, as does an offset without a place.
        if (!P || P->Line < FirstShown() || P->Line > LastShown()) return {};
        const TZarnLine& Line = FMemo->Lines().Items(P->Line);
        const std::optional<TRect> Box = CharacterBox(Line.ReadPart(P->Part), P->Char);
        if (!Box) return {};
        return OnScreen(*Box);
    }
    int offsetAtPoint(const QPoint& Point) const override {
        const QPoint Local = FMemo->mapFromGlobal(Point);
        for (int I = FirstShown(); I <= LastShown(); ++I) {
            TZarnLine& Line = FMemo->Lines().Items(I);
            TZarnPart* Part = Line.ContainsPoint(Local.x(), Local.y()) ? Line.PartAt(Local.x(), Local.y()) : nullptr;
            // A line without a part under the point passes the search on; a part that is hit ends
            // it, with -1 if no character is there.
            if (!Part) continue;
            const int Char = Part->HitTest(Local.x(), Local.y());
            return Char < 1 ? -1 : SaturateInt(Keeper().OffsetOf(TPartPos{I, Part->Index(), Char}));
        }
        return -1;
    }
    void scrollToSubstring(int Start, int) override {
        // Puts the line holding Start at the top; the substring's end is ignored, and a negative
        // line means nothing to scroll to.
        const int Line = Keeper().LineAt(Start);
        if (Line >= 0) FMemo->SetTopIndex(Line);
    }
    // Reports the whole text as one run without attributes, whatever the offset.
    QString attributes(int, int* Start, int* End) const override {
        *Start = 0;
        *End = characterCount();
        return {};
    }

private:
    // Shared by the three boundary queries. For a text of just "ab cd", the word at offset 4 spans
    // 3 to 5, and the one before it spans 0 to 3, trailing space included. An empty piece gives a
    // null string, with Start and End still written.
    QString Piece(int Offset, QAccessible::TextBoundaryType Type, TPieceWhere Where, int* Start, int* End) const {
        const TTextPiece P = TextPiece(Keeper(), Offset, Type, Where);
        *Start = SaturateInt(P.Start);
        *End = SaturateInt(P.End);
        return P.Empty() ? QString() : Keeper().Mid(P.Start, P.End);
    }

    TZarnMemo* FMemo;
};

QAccessibleInterface* MemoFactory(const QString& ClassName, QObject* Object) {
    auto* Memo = qobject_cast<TZarnMemo*>(Object);
    // Qt asks with each class name up the inheritance chain, so a subclass is declined under its
    // own name, leaving room for another factory, and accepted under this one.
    if (!Memo || ClassName != QLatin1String(TZarnMemo::staticMetaObject.className())) return nullptr;
    return new TMemoAccessible(Memo);
}

} // namespace

void InstallAccessibility(TZarnMemo& Memo) {
    // A static initializer runs once per process, however many controls call this; the comma
    // supplies a value because installFactory returns none.
    static const bool Installed = (QAccessible::installFactory(MemoFactory), true);
    (void)Installed;
    // Runs for each control, and the pointer is not stored: Keeper finds the object again as a
    // direct child of Memo.
    new TAccessibleText(Memo);
}

} // namespace Zarn
