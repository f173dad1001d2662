#include "ZarnMemoItemAccessible.h"

#include "TZarnMemoItem.h"

#include <QAccessibleObject>
#include <QPointer>
#include <QQuickWindow>

namespace Zarn {

namespace {

class TItemAccessible : public QAccessibleObject, public QAccessibleTextInterface {
public:
    explicit TItemAccessible(TZarnMemoItem* Item) : QAccessibleObject(Item), FItem(Item) {}

    bool isValid() const override { return FItem; }
    QWindow* window() const override { return FItem ? FItem->window() : nullptr; }
    QAccessibleInterface* parent() const override {
        if (!FItem) return nullptr;
        if (QQuickItem* Parent = FItem->parentItem()) return QAccessible::queryAccessibleInterface(Parent);
        return QAccessible::queryAccessibleInterface(FItem->window());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QRect rect() const override {
        if (!FItem || !FItem->window()) return {};
        return FItem->mapRectToScene(FItem->boundingRect()).toAlignedRect().translated(FItem->window()->position());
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
        case QAccessible::Value: return FItem->text();
        default: return {};
        }
    }
    void* interface_cast(QAccessible::InterfaceType Type) override {
        return Type == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface*>(this) : nullptr;
    }

    // QAccessibleTextInterface: the copy text, with no caret and no selection of its own.
    void selection(int, int* Start, int* End) const override { *Start = *End = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int Start, int End) const override {
        return FItem ? FItem->text().mid(Start, End - Start) : QString();
    }
    int characterCount() const override { return FItem ? int(FItem->text().size()) : 0; }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* Start, int* End) const override {
        *Start = *End = 0;
        return {};
    }

private:
    QPointer<TZarnMemoItem> FItem;
};

QAccessibleInterface* ItemFactory(const QString& ClassName, QObject* Object) {
    if (ClassName != QLatin1String(TZarnMemoItem::staticMetaObject.className())) return nullptr;
    auto* Item = qobject_cast<TZarnMemoItem*>(Object);
    return Item ? new TItemAccessible(Item) : nullptr;
}

} // namespace

void InstallItemAccessibility() {
    // The factory installed last is asked first: Qt Quick's own, which answers for every
    // item, is put in front of by every new item.
    QAccessible::removeFactory(ItemFactory);
    QAccessible::installFactory(ItemFactory);
}

} // namespace Zarn
