// The control's Qt-style access beside its written API: colours as QColor and the slots.
#include "TZarnMemo.h"

#include "QtCanvas.h"

#include <QScrollBar>

namespace Zarn {

namespace {

// Ordinary colours only: a QColor has no symbolic value.
TColor ColorOf(const QColor& C) {
    return static_cast<TColor>(C.red()) | static_cast<TColor>(C.green()) << 8 | static_cast<TColor>(C.blue()) << 16;
}

// What the Qt canvas paints for C on a widget with this palette.
QColor Resolved(TColor C, const QPalette& Palette) {
    TQtCanvas Resolver;
    Resolver.SetPalette(Palette);
    return Resolver.ResolveColor(C);
}

} // namespace

QColor TZarnMemo::backgroundColor() const { return Resolved(FColor, palette()); }

void TZarnMemo::setBackgroundColor(const QColor& Value) {
    if (Value.isValid()) SetColor(ColorOf(Value));
}

QColor TZarnMemo::textColor() const { return Resolved(FFontColor, palette()); }

void TZarnMemo::setTextColor(const QColor& Value) {
    if (Value.isValid()) SetFontColor(ColorOf(Value));
}

void TZarnMemo::appendLine(const QString& Line) { FLines->Add(Line.toStdString()); }

void TZarnMemo::clear() { FLines->Clear(); }

void TZarnMemo::scrollToBottom() {
    // The bar's move scrolls the view; a view the host scrolled without the bar follows too.
    FVertBar->setValue(FVertBar->maximum());
    SetTopIndex(FVertBar->value());
}

void TZarnMemo::copyAll() { CopyAll(); }

} // namespace Zarn
