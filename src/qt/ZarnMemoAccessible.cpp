#include "ZarnMemoAccessible.h"

#include "TZarnMemo.h"
#include "Utf8.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QScrollBar>

#include <algorithm>
#include <map>
#include <utility>

namespace Zarn {

namespace {

QRect ToQRect(const TRect& R) { return QRect(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top); }

// The area of character Char of a text part, in the control's pixels: its cell in the
// last layout, as far as the clip shows it.
QRect CharacterArea(const TZarnPart& Part, int Char) {
    TRect Shown;
    if (!IntersectRect(Shown, Part.CharRect(Char), Part.DrawClip())) return {};
    return ToQRect(Shown);
}

class TMemoAccessible;

// A visible line (role Paragraph) or a link of one (role Link), named by its place so
// that a line going away leaves it pointing at whatever holds the place now.
class TItemAccessible : public QAccessibleInterface {
public:
    TItemAccessible(TMemoAccessible* Doc, int Line, int Part) : FDoc(Doc), FLine(Line), FPart(Part) {}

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
        const std::vector<TPartPos>& Places = Keeper().Places();
        const auto Begin = std::find_if(Places.begin(), Places.end(), [&](const TPartPos& P) { return !PosLess(P, First); });
        const auto Stop = std::find_if(Begin, Places.end(), [&](const TPartPos& P) { return PosLess(S.Last(), P); });
        *Start = static_cast<int>(Begin - Places.begin());
        *End = static_cast<int>(Stop - Places.begin());
    }
    int selectionCount() const override { return FMemo->Selection().FSelecting ? 1 : 0; }
    // Read only: the drag is the only way to select.
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int Start, int End) const override { return Keeper().Text().mid(Start, End - Start); }
    int characterCount() const override { return static_cast<int>(Keeper().Text().size()); }
    QRect characterRect(int Offset) const override {
        const std::vector<TPartPos>& Places = Keeper().Places();
        if (Offset < 0 || Offset >= static_cast<int>(Places.size())) return {};
        const TPartPos P = Places[static_cast<std::size_t>(Offset)];
        if (P.Line < FirstShown() || P.Line > LastShown()) return {};
        const TZarnLine& Line = FMemo->Lines().Items(P.Line);
        if (P.Part >= Line.PartCount()) return {};
        const QRect Area = CharacterArea(Line.Parts(P.Part), P.Char);
        return Area.isEmpty() ? Area : QRect(FMemo->mapToGlobal(Area.topLeft()), Area.size());
    }
    int offsetAtPoint(const QPoint& Point) const override {
        const QPoint Local = FMemo->mapFromGlobal(Point);
        for (int I = FirstShown(); I <= LastShown(); ++I) {
            TZarnLine& Line = FMemo->Lines().Items(I);
            TZarnPart* Part = Line.ContainsPoint(Local.x(), Local.y()) ? Line.PartAt(Local.x(), Local.y()) : nullptr;
            if (!Part) continue;
            const TPartPos Want{I, Part->Index(), Part->CharAt(Local.x(), Local.y())};
            const std::vector<TPartPos>& Places = Keeper().Places();
            const auto It = std::find(Places.begin(), Places.end(), Want);
            return It == Places.end() ? -1 : static_cast<int>(It - Places.begin());
        }
        return -1;
    }
    void scrollToSubstring(int Start, int) override {
        const std::vector<TPartPos>& Places = Keeper().Places();
        if (Start >= 0 && Start < static_cast<int>(Places.size()))
            FMemo->SetTopIndex(Places[static_cast<std::size_t>(Start)].Line);
    }
    QString attributes(int, int* Start, int* End) const override {
        *Start = 0;
        *End = characterCount();
        return {};
    }

private:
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
        if (T == QAccessible::Value) return QString::fromStdString(DisplayText(Part.LinkView()));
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

QAccessibleInterface* MemoFactory(const QString& ClassName, QObject* Object) {
    auto* Memo = qobject_cast<TZarnMemo*>(Object);
    if (!Memo || ClassName != QLatin1String(TZarnMemo::staticMetaObject.className())) return nullptr;
    return new TMemoAccessible(Memo);
}

} // namespace

TAccessibleText::TAccessibleText(TZarnMemo& Memo) : QObject(&Memo), FMemo(Memo) {
    connect(&Memo, &TZarnMemo::changed, this, &TAccessibleText::LinesChanged);
}

const QString& TAccessibleText::Text() const {
    Build();
    return FText;
}

const std::vector<TPartPos>& TAccessibleText::Places() const {
    Build();
    return FPlaces;
}

void TAccessibleText::Build() const {
    if (FBuilt) return;
    FText.clear();
    FPlaces.clear();
    const TZarnLines& Lines = FMemo.Lines();
    for (int L = 0; L < Lines.Count(); ++L) {
        const TZarnLine& Line = Lines.Items(L);
        if (L > 0) {
            FText += QStringLiteral("\r\n");
            const TPartPos Break{L - 1, Lines.Items(L - 1).PartCount(), 0};
            FPlaces.insert(FPlaces.end(), 2, Break);
        }
        for (int P = 0; P < Line.PartCount(); ++P) {
            const std::string_view T = Line.Parts(P).TextView();
            int Char = 0;
            for (std::size_t I = 0; I < T.size(); I += CharLen(T, I)) {
                const QString Shown = QString::fromStdString(DisplayText(T.substr(I, CharLen(T, I))));
                FText += Shown;
                FPlaces.insert(FPlaces.end(), static_cast<std::size_t>(Shown.size()), TPartPos{L, P, ++Char});
            }
        }
    }
    FBuilt = true;
}

void TAccessibleText::LinesChanged() {
    if (!FWatched) return;
    const bool Told = FBuilt;
    const QString Old = std::exchange(FText, QString());
    FBuilt = false;
    if (!Told) return;
    const QString& New = Text();
    // The common head and tail; what lies between was removed and inserted.
    qsizetype Head = 0;
    while (Head < Old.size() && Head < New.size() && Old[Head] == New[Head]) ++Head;
    qsizetype Tail = 0;
    while (Tail < Old.size() - Head && Tail < New.size() - Head && Old[Old.size() - 1 - Tail] == New[New.size() - 1 - Tail])
        ++Tail;
    const QString Removed = Old.mid(Head, Old.size() - Head - Tail);
    const QString Inserted = New.mid(Head, New.size() - Head - Tail);
    const int At = static_cast<int>(Head);
    if (Removed.isEmpty() && Inserted.isEmpty()) return;
    if (Removed.isEmpty()) {
        emit TextInserted(At, Inserted);
        QAccessibleTextInsertEvent Event(&FMemo, At, Inserted);
        QAccessible::updateAccessibility(&Event);
    } else if (Inserted.isEmpty()) {
        QAccessibleTextRemoveEvent Event(&FMemo, At, Removed);
        QAccessible::updateAccessibility(&Event);
    } else {
        QAccessibleTextUpdateEvent Event(&FMemo, At, Removed, Inserted);
        QAccessible::updateAccessibility(&Event);
    }
}

void InstallAccessibility(TZarnMemo& Memo) {
    static const bool Installed = (QAccessible::installFactory(MemoFactory), true);
    (void)Installed;
    new TAccessibleText(Memo);
}

} // namespace Zarn
