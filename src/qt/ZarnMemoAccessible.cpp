#include "ZarnMemoAccessible.h"

#include "Saturate.h"
#include "TZarnMemo.h"
#include "Utf8.h"
#include "ZarnAccessibleText.h"
#include "ZarnCharacterBox.h"
#include "ZarnGuarded.h"
#include "ZarnTextPieces.h"

#include <QAccessibleWidget>

#include <algorithm>
#include <map>
#include <utility>

namespace Zarn {

namespace {

QRect ToQRect(const TRect& R) { return QRect(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top); }

class TMemoAccessible;

// A visible line (role Paragraph) or a link of one (role Link), named by its place so
// that a line going away leaves it pointing at whatever holds the place now.
class TItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    TItemAccessible(TMemoAccessible* Doc, int Line, int Part) : FDoc(Doc), FLine(Line), FPart(Part) {}

    void* interface_cast(QAccessible::InterfaceType T) override {
        if (T == QAccessible::ActionInterface && FPart >= 0) return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }
    // A link is pressed as a click on it would be.
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& Name) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int Index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* Child) const override;
    QAccessibleInterface* childAt(int X, int Y) const override;
    QString text(QAccessible::Text T) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return FPart < 0 ? QAccessible::Paragraph : QAccessible::Link; }
    QAccessible::State state() const override;

private:
    TZarnPart* LinkPart() const;

    TMemoAccessible* FDoc;
    int FLine;
    int FPart; // -1 for the line itself
};

class TMemoAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TMemoAccessible(TZarnMemo* Memo) : QAccessibleWidget(Memo, QAccessible::Document), FMemo(Memo) {
        Keeper().SetWatched();
    }
    ~TMemoAccessible() override {
        for (const auto& [Place, Id] : FItems) QAccessible::deleteAccessibleInterface(Id);
    }

    TZarnMemo* Memo() const { return FMemo; }
    TAccessibleText& Keeper() const {
        return *FMemo->findChild<TAccessibleText*>(QString(), Qt::FindDirectChildrenOnly);
    }
    // The interface of a line (Part -1) or of one of its parts, made once.
    QAccessibleInterface* Item(int Line, int Part) const {
        auto [It, New] = FItems.try_emplace({Line, Part}, 0);
        if (New) It->second = QAccessible::registerAccessibleInterface(new TItemAccessible(
                     const_cast<TMemoAccessible*>(this), Line, Part));
        return QAccessible::accessibleInterface(It->second);
    }
    // Lines the last pass laid out that still exist.
    int FirstShown() const { return std::max(FMemo->FirstShownLine(), 0); }
    int LastShown() const { return std::min(FMemo->LastShownLine(), FMemo->Lines().Count() - 1); }

    void* interface_cast(QAccessible::InterfaceType T) override {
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

    int childCount() const override { return std::max(LastShown() - FirstShown() + 1, 0); }
    QAccessibleInterface* child(int Index) const override {
        if (Index < 0 || Index >= childCount()) return nullptr;
        return Item(FirstShown() + Index, -1);
    }
    int indexOfChild(const QAccessibleInterface* Child) const override {
        for (int I = 0; I < childCount(); ++I)
            if (child(I) == Child) return I;
        return -1;
    }
    QAccessibleInterface* childAt(int X, int Y) const override {
        for (int I = 0; I < childCount(); ++I)
            if (child(I)->rect().contains(X, Y)) return child(I);
        return nullptr;
    }

    // Text
    void selection(int Index, int* Start, int* End) const override {
        *Start = *End = 0;
        if (Index != 0 || selectionCount() == 0) return;
        const TZarnSelection& S = FMemo->Selection();
        TPartPos First = S.First();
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
        if (!P || P->Line < FirstShown() || P->Line > LastShown()) return {};
        const TZarnLine& Line = FMemo->Lines().Items(P->Line);
        const std::optional<TRect> Box = CharacterBox(Line.Parts(P->Part), P->Char);
        if (!Box) return {};
        const QRect Area = ToQRect(*Box);
        return QRect(FMemo->mapToGlobal(Area.topLeft()), Area.size());
    }
    int offsetAtPoint(const QPoint& Point) const override {
        const QPoint Local = FMemo->mapFromGlobal(Point);
        for (int I = FirstShown(); I <= LastShown(); ++I) {
            TZarnLine& Line = FMemo->Lines().Items(I);
            TZarnPart* Part = Line.ContainsPoint(Local.x(), Local.y()) ? Line.PartAt(Local.x(), Local.y()) : nullptr;
            if (!Part) continue;
            const int Char = Part->HitTest(Local.x(), Local.y());
            return Char < 1 ? -1 : SaturateInt(Keeper().OffsetOf(TPartPos{I, Part->Index(), Char}));
        }
        return -1;
    }
    void scrollToSubstring(int Start, int) override {
        const int Line = Keeper().LineAt(Start);
        if (Line >= 0) FMemo->SetTopIndex(Line);
    }
    QString attributes(int, int* Start, int* End) const override {
        *Start = 0;
        *End = characterCount();
        return {};
    }

private:
    QString Piece(int Offset, QAccessible::TextBoundaryType Type, TPieceWhere Where, int* Start, int* End) const {
        const TTextPiece P = TextPiece(Keeper(), Offset, Type, Where);
        *Start = SaturateInt(P.Start);
        *End = SaturateInt(P.End);
        return P.Empty() ? QString() : Keeper().Mid(P.Start, P.End);
    }

    TZarnMemo* FMemo;
    mutable std::map<std::pair<int, int>, QAccessible::Id> FItems;
};

bool TItemAccessible::isValid() const {
    const TZarnLines& Lines = FDoc->Memo()->Lines();
    return FLine < Lines.Count() && FPart < Lines.Items(FLine).PartCount();
}

QWindow* TItemAccessible::window() const { return FDoc->window(); }

QAccessibleInterface* TItemAccessible::parent() const { return FPart < 0 ? FDoc : FDoc->Item(FLine, -1); }

// The link parts of a line, in order.
std::vector<int> LinkParts(const TZarnLine& Line) {
    std::vector<int> Parts;
    for (int I = 0; I < Line.PartCount(); ++I)
        if (Line.Parts(I).HasLink() && Line.Parts(I).Visible()) Parts.push_back(I);
    return Parts;
}

QAccessibleInterface* TItemAccessible::child(int Index) const {
    if (FPart >= 0 || !isValid()) return nullptr;
    const std::vector<int> Parts = LinkParts(FDoc->Memo()->Lines().Items(FLine));
    if (Index < 0 || Index >= static_cast<int>(Parts.size())) return nullptr;
    return FDoc->Item(FLine, Parts[static_cast<std::size_t>(Index)]);
}

int TItemAccessible::childCount() const {
    if (FPart >= 0 || !isValid()) return 0;
    return static_cast<int>(LinkParts(FDoc->Memo()->Lines().Items(FLine)).size());
}

int TItemAccessible::indexOfChild(const QAccessibleInterface* Child) const {
    for (int I = 0; I < childCount(); ++I)
        if (child(I) == Child) return I;
    return -1;
}

QAccessibleInterface* TItemAccessible::childAt(int X, int Y) const {
    for (int I = 0; I < childCount(); ++I)
        if (child(I)->rect().contains(X, Y)) return child(I);
    return nullptr;
}

QString TItemAccessible::text(QAccessible::Text T) const {
    if (!isValid()) return {};
    const TZarnLine& Line = FDoc->Memo()->Lines().Items(FLine);
    if (FPart >= 0) {
        const TZarnPart& Part = Line.Parts(FPart);
        if (T == QAccessible::Name) return QString::fromStdString(DisplayText(Part.TextView()));
        if (T == QAccessible::Value || T == QAccessible::Description)
            return QString::fromStdString(DisplayText(Part.LinkView()));
        return {};
    }
    if (T != QAccessible::Name && T != QAccessible::Value) return {};
    std::string Plain;
    for (int I = 0; I < Line.PartCount(); ++I) Plain += Line.Parts(I).TextView();
    return QString::fromStdString(DisplayText(Plain));
}

QRect TItemAccessible::rect() const {
    if (!isValid()) return {};
    const TZarnLine& Line = FDoc->Memo()->Lines().Items(FLine);
    const QRect Local = ToQRect(FPart < 0 ? Line.Bounds() : Line.Parts(FPart).Bounds());
    return QRect(FDoc->Memo()->mapToGlobal(Local.topLeft()), Local.size());
}

QAccessible::State TItemAccessible::state() const {
    QAccessible::State S;
    S.readOnly = true;
    if (FPart >= 0) S.linked = true;
    if (!isValid()) S.invisible = true;
    return S;
}

TZarnPart* TItemAccessible::LinkPart() const {
    if (FPart < 0 || !isValid()) return nullptr;
    TZarnPart& Part = FDoc->Memo()->Lines().Items(FLine).Parts(FPart);
    return Part.HasLink() ? &Part : nullptr;
}

void TItemAccessible::doAction(const QString& Name) {
    if (Name != pressAction()) return;
    if (TZarnPart* Part = LinkPart()) Guarded([&] { FDoc->Memo()->View().ActivateLink(Part->Link()); });
}

QAccessibleInterface* MemoFactory(const QString& ClassName, QObject* Object) {
    auto* Memo = qobject_cast<TZarnMemo*>(Object);
    if (!Memo || ClassName != QLatin1String(TZarnMemo::staticMetaObject.className())) return nullptr;
    return new TMemoAccessible(Memo);
}

} // namespace

void InstallAccessibility(TZarnMemo& Memo) {
    static const bool Installed = (QAccessible::installFactory(MemoFactory), true);
    (void)Installed;
    new TAccessibleText(Memo);
}

} // namespace Zarn
