/*
 * Builds the tree of accessible lines and links under a control's document, creating each
 * interface when it is first asked for. Item registers one interface for each pair of line and
 * part and hands back the same one afterwards, so children can be compared by pointer. An
 * interface stores only its place and looks the line up in the view on every call, answering with
 * empty values when nothing is there. The document's children are the lines of the last pass, and
 * a line's children are its visible link parts.
 */
#include "ZarnLineAccessible.h"

#include "Utf8.h"
#include "ZarnGuarded.h"
#include "ZarnLine.h"
#include "ZarnLines.h"
#include "ZarnPart.h"
#include "ZarnView.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Zarn {

namespace {

// The index of Child among the Count children ChildAt gives, or -1.
template <class TChildAt>
int IndexAmong(int Count, TChildAt ChildAt, const QAccessibleInterface* Child) {
    // Comparing pointers is enough because Item returns the same interface for the same place.
    for (int I = 0; I < Count; ++I)
        if (ChildAt(I) == Child) return I;
    return -1;
}

// The first of the Count children ChildAt gives whose rectangle holds the point, or none.
template <class TChildAt>
QAccessibleInterface* ChildHolding(int Count, TChildAt ChildAt, int X, int Y) {
    // A child whose place is gone has an empty rectangle, which contains no point, so it is passed
    // over.
    for (int I = 0; I < Count; ++I)
        if (QAccessibleInterface* C = ChildAt(I); C->rect().contains(X, Y)) return C;
    return nullptr;
}

// Stands for a line when FPart is -1 and for a link part otherwise; most answers branch on that.
// It keeps no pointer to the line, so a changed list cannot leave it with a stale one.
class TLineAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    TLineAccessible(TAccessibleLines* Doc, int Line, int Part) : FDoc(Doc), FLine(Line), FPart(Part) {}

    void* interface_cast(QAccessible::InterfaceType T) override {
        // Only links can be pressed. The cast matters because the result travels as a void
        // pointer, and the action base lies at another address than the first base.
        if (T == QAccessible::ActionInterface && FPart >= 0) return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }
    // A link is pressed as a click on it would be.
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& Name) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    bool isValid() const override;
    // No QObject stands behind a line or link, so these interfaces are registered by hand and
    // reached by their Id.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return FDoc->LinesWindow(); }
    QAccessibleInterface* parent() const override { return FPart < 0 ? FDoc->Document() : FDoc->Item(FLine, -1); }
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
    // The line this stands for or holds the link, while it exists.
    TZarnLine* Line() const;
    std::vector<int> LinkParts() const;
    // The returned function refers to Parts, so the caller's vector has to outlive it.
    auto LinkChildOf(const std::vector<int>& Parts) const;

    TAccessibleLines* FDoc;
    int FLine;
    int FPart; // -1 for the line itself
};

TZarnLine* TLineAccessible::Line() const {
    const TZarnView* View = FDoc->LinesView();
    if (!View || FLine >= View->Lines().Count()) return nullptr;
    TZarnLine& L = View->Lines().Items(FLine);
    // Part -1 passes for any line; a link also needs its part to exist still.
    return FPart < L.PartCount() ? &L : nullptr;
}

bool TLineAccessible::isValid() const { return Line() != nullptr; }

// The visible link parts of the line, in order.
std::vector<int> TLineAccessible::LinkParts() const {
    std::vector<int> Parts;
    // A link has no children, so for one the list stays empty.
    const TZarnLine* L = FPart < 0 ? Line() : nullptr;
    if (!L) return Parts;
    for (int I = 0; I < L->PartCount(); ++I)
        if (L->ReadPart(I).HasLink() && L->ReadPart(I).Visible()) Parts.push_back(I);
    return Parts;
}

// The I-th link child of the line, among its link parts Parts, read once by the caller.
auto TLineAccessible::LinkChildOf(const std::vector<int>& Parts) const {
    return [this, &Parts](int I) { return FDoc->Item(FLine, Parts[static_cast<std::size_t>(I)]); };
}

QAccessibleInterface* TLineAccessible::child(int Index) const {
    const std::vector<int> Parts = LinkParts();
    if (Index < 0 || Index >= static_cast<int>(Parts.size())) return nullptr;
    return FDoc->Item(FLine, Parts[static_cast<std::size_t>(Index)]);
}

int TLineAccessible::childCount() const { return static_cast<int>(LinkParts().size()); }

int TLineAccessible::indexOfChild(const QAccessibleInterface* Child) const {
    // One list serves the whole search, so the count and the indices agree.
    const std::vector<int> Parts = LinkParts();
    return IndexAmong(static_cast<int>(Parts.size()), LinkChildOf(Parts), Child);
}

QAccessibleInterface* TLineAccessible::childAt(int X, int Y) const {
    const std::vector<int> Parts = LinkParts();
    return ChildHolding(static_cast<int>(Parts.size()), LinkChildOf(Parts), X, Y);
}

// A link gives its text as the name and its target as the value and description. A line gives its
// joined parts as both name and value; other requests get an empty string.
QString TLineAccessible::text(QAccessible::Text T) const {
    const TZarnLine* L = Line();
    if (!L) return {};
    if (FPart >= 0) {
        const TZarnPart& Part = L->ReadPart(FPart);
        if (T == QAccessible::Name) return QString::fromStdString(DisplayText(Part.TextView()));
        if (T == QAccessible::Value || T == QAccessible::Description)
            return QString::fromStdString(DisplayText(Part.LinkView()));
        return {};
    }
    if (T != QAccessible::Name && T != QAccessible::Value) return {};
    std::string Plain;
    for (int I = 0; I < L->PartCount(); ++I) Plain += L->ReadPart(I).TextView();
    return QString::fromStdString(DisplayText(Plain));
}

QRect TLineAccessible::rect() const {
    const TZarnLine* L = Line();
    if (!L) return {};
    // Bounds are in the control's coordinates, and the document turns them into screen ones.
    return FDoc->OnScreen(FPart < 0 ? L->Bounds() : L->ReadPart(FPart).Bounds());
}

QAccessible::State TLineAccessible::state() const {
    QAccessible::State S;
    S.readOnly = true;
    if (FPart >= 0) S.linked = true;
    // Tells a reader still holding this interface that its place no longer exists.
    if (!isValid()) S.invisible = true;
    return S;
}

void TLineAccessible::doAction(const QString& Name) {
    if (Name != pressAction() || FPart < 0) return;
    TZarnLine* L = Line();
    // The place may hold another part by now, so the link is checked again at the moment of
    // pressing.
    if (!L || !L->ReadPart(FPart).HasLink()) return;
    // A copy, so the target stays valid whatever activation does to the line it came from.
    const std::string Link = L->ReadPart(FPart).Link();
    Guarded([&] { FDoc->LinesView()->ActivateLink(Link); });
}

} // namespace

// The interfaces point back to this object, so they are taken out of Qt's registry and deleted
// with it.
TAccessibleLines::~TAccessibleLines() {
    for (const auto& [Place, Id] : FItems) QAccessible::deleteAccessibleInterface(Id);
}

int TAccessibleLines::FirstShown() const {
    const TZarnView* View = LinesView();
    return View ? std::max(View->DrawnFirst(), 0) : 0;
}

// The drawn range may be older than the list, so it is cut to the lines that exist. Without a
// view, -1 together with FirstShown's 0 makes the count zero.
int TAccessibleLines::LastShown() const {
    const TZarnView* View = LinesView();
    return View ? std::min(View->DrawnLast(), View->Lines().Count() - 1) : -1;
}

int TAccessibleLines::LineCount() const { return std::max(LastShown() - FirstShown() + 1, 0); }

QAccessibleInterface* TAccessibleLines::LineChild(int Index) const {
    if (Index < 0 || Index >= LineCount()) return nullptr;
    return Item(FirstShown() + Index, -1);
}

int TAccessibleLines::IndexOfLine(const QAccessibleInterface* Child) const {
    return IndexAmong(LineCount(), [this](int I) { return LineChild(I); }, Child);
}

QAccessibleInterface* TAccessibleLines::LineChildAt(int X, int Y) const {
    return ChildHolding(LineCount(), [this](int I) { return LineChild(I); }, X, Y);
}

QAccessibleInterface* TAccessibleLines::Item(int Line, int Part) const {
    // The 0 only holds the place until registration gives the Id. The map is mutable because Qt's
    // const queries end up here and may create an interface.
    auto [It, New] = FItems.try_emplace({Line, Part}, 0);
    if (New)
        It->second = QAccessible::registerAccessibleInterface(
            new TLineAccessible(const_cast<TAccessibleLines*>(this), Line, Part));
    return QAccessible::accessibleInterface(It->second);
}

} // namespace Zarn
