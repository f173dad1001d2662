// The control's own context menu and the link under a point.
#include "TZarnMemo.h"

#include "Utf8.h"
#include "ZarnCopy.h"
#include "ZarnCredit.h"
#include "ZarnGuarded.h"
#include "ZarnPart.h"

#include <QContextMenuEvent>
#include <QMenu>

#include <string>

namespace Zarn {

void TZarnMemo::SetStandardContextMenu(bool Value) {
    FStandardContextMenu = Value;
    NotifyChanges();
}

QString TZarnMemo::linkAt(const QPoint& pos) const {
    const TZarnPart* Part = FView->LinkedPartAt(pos.x(), pos.y());
    return Part ? QString::fromStdString(DisplayText(Part->LinkView())) : QString();
}

QMenu* TZarnMemo::createStandardContextMenu(const QPoint& pos) {
    auto* Menu = new QMenu(this);
    QAction* Copy = Menu->addAction(tr("&Copy"), this, &TZarnMemo::copy);
    Copy->setEnabled(!FView->CopyText().empty());
    QAction* All = Menu->addAction(tr("Select &all"), this, &TZarnMemo::selectAll);
    // Without keeping it, a selection of everything would go where it cannot be seen.
    All->setEnabled(KeepSelection() || CopyOnSelect() != TCopyOnSelect::Both);
    const TZarnPart* Part = FView->LinkedPartAt(pos.x(), pos.y());
    if (!Part) return Menu;
    // Copies of the link, not the part: the menu may outlive it.
    const std::string Link = Part->Link();
    Menu->addSeparator();
    Menu->addAction(tr("Copy &link address"), this, [this, Link] { Clipboard().SetTextBuf(Link); });
    Menu->addAction(tr("&Open link"), this, [this, Link] {
        Guarded([&] {
            if (Link == CreditLink)
                OpenLink(Link);
            else
                LinkClicked(Link);
        });
    });
    return Menu;
}

void TZarnMemo::contextMenuEvent(QContextMenuEvent* Event) {
    if (!FStandardContextMenu || FDestroying) return QWidget::contextMenuEvent(Event);
    QMenu* Menu = createStandardContextMenu(Event->pos());
    Menu->setAttribute(Qt::WA_DeleteOnClose);
    emit contextMenuShowing(Menu, Event->pos());
    Menu->popup(Event->globalPos());
    Event->accept();
}

} // namespace Zarn
