// The control's Qt-style access beside its own API: colours as QColor and the slots.
#include "TZarnMemo.h"

#include "QtCanvas.h"
#include "QtPicture.h"

#include <QFontMetrics>
#include <QScrollBar>

#include <algorithm>

namespace Zarn {

// Resolved without a canvas: a property read on every change must stay cheap.
QColor TZarnMemo::backgroundColor() const { return ResolveColor(Color(), palette()); }

void TZarnMemo::setBackgroundColor(const QColor& Value) {
    // An invalid QColor, such as a default-constructed one, is ignored, so the colour set before
    // stays.
    if (Value.isValid()) SetColor(ColorOf(Value));
}

QColor TZarnMemo::textColor() const { return ResolveColor(FontColor(), palette()); }

void TZarnMemo::setTextColor(const QColor& Value) {
    if (Value.isValid()) SetFontColor(ColorOf(Value));
}

void TZarnMemo::appendLine(const QString& Line) { Lines().Add(Line.toStdString()); }

void TZarnMemo::clear() { Lines().Clear(); }

void TZarnMemo::scrollToBottom() {
    // The bar's move scrolls the view; a view the host scrolled without the bar follows too.
    FVertBar->setValue(FVertBar->maximum());
    // A QScrollBar already at its maximum signals nothing on setValue, so the row is also handed
    // to the view directly.
    SetTopIndex(FVertBar->value());
}

void TZarnMemo::copyAll() { CopyAll(); }

// The minimum already holds one character and one row, so 39 and 9 more are added: at 7 pixels a
// character and 16 a row that is 273 by 144 on top.
QSize TZarnMemo::sizeHint() const {
    // Room for about 40 average characters on 10 rows, as a chat pane wants.
    return minimumSizeHint() +
           QSize(39 * fontMetrics().averageCharWidth(), 9 * std::max(LineHeight(), fontMetrics().height()));
}

QSize TZarnMemo::minimumSizeHint() const {
    // The frame, the margins, the vertical bar and one row of one character.
    const int Frame = BorderStyle() == Zarn::bsSingle ? 2 * FrameWidth : 0;
    // isVisibleTo tells whether the bar would show once the control does; isVisible would be false
    // before the first show and leave the bar's width out.
    const int Bar = FVertBar->isVisibleTo(this) ? FVertBar->sizeHint().width() : 0;
    // A line height below the font's own height must not shrink the hint, so the larger of the two
    // counts.
    const int Row = std::max(LineHeight(), fontMetrics().height());
    const QSize Content(fontMetrics().averageCharWidth() + 2 * ContentMarginX, Row + 2 * ContentMarginY);
    return QSize(Content.width() + Frame + Bar,
                 std::max(Content.height() + Frame, FVertBar->minimumSizeHint().height()));
}

// Compares the properties with FNotified, which holds the values last told, and fires the signals
// of those that differ. A value changed and changed back between two calls is not told.
void TZarnMemo::NotifyChanges() {
    if (FDestroying || !FView) return;
    TNotified& N = FNotified;
    // Now is stored before the signal goes out, so a slot that leads back here finds this property
    // settled and does not hear it twice. Each value is read just before its own Tell, so later
    // ones include what such a slot changed.
    const auto Tell = [](auto& Told, auto Now, auto Signal) {
        if (Told == Now) return;
        Told = Now;
        Signal(Now);
    };
    Tell(N.Color, Color(), [this](TColor V) { emit colorChanged(V); });
    // The resolved colour is compared apart from Color(), as a palette change can alter it while
    // the TColor stays the same.
    Tell(N.Background, backgroundColor(), [this](const QColor& V) { emit backgroundColorChanged(V); });
    Tell(N.FontColor, FontColor(), [this](TColor V) { emit fontColorChanged(V); });
    Tell(N.Text, textColor(), [this](const QColor& V) { emit textColorChanged(V); });
    Tell(N.ParentFont, ParentFont(), [this](bool V) { emit parentFontChanged(V); });
    Tell(N.BorderStyle, BorderStyle(), [this](TBorderStyle) { emit borderStyleChanged(QtBorderStyle()); });
    Tell(N.TopIndex, TopIndex(), [this](int V) { emit topIndexChanged(V); });
    Tell(N.LineHeight, LineHeight(), [this](int V) { emit lineHeightChanged(V); });
    Tell(N.DrawFlags, DrawFlags(), [this](TDrawFlags) { emit drawFlagsChanged(QtDrawFlags()); });
    Tell(N.StickText, StickText(), [this](TStickText) { emit stickTextChanged(QtStickText()); });
    Tell(N.DetectLinks, DetectLinks(), [this](bool V) { emit detectLinksChanged(V); });
    Tell(N.ModernCodes, ModernCodes(), [this](bool V) { emit modernCodesChanged(V); });
    Tell(N.StandardPalette, StandardPalette(), [this](bool V) { emit standardPaletteChanged(V); });
    Tell(N.ScrollBarVert, ScrollBarVert(), [this](bool V) { emit scrollBarVertChanged(V); });
    Tell(N.LinkToolTips, LinkToolTips(), [this](bool V) { emit linkToolTipsChanged(V); });
    Tell(N.KeepSelection, KeepSelection(), [this](bool V) { emit keepSelectionChanged(V); });
    Tell(N.CopyOnSelect, CopyOnSelect(), [this](TCopyOnSelect) { emit copyOnSelectChanged(QtCopyOnSelect()); });
    Tell(N.StandardContextMenu, StandardContextMenu(), [this](bool V) { emit standardContextMenuChanged(V); });
    Tell(N.HighlightAllMatches, HighlightAllMatches(), [this](bool V) { emit highlightAllMatchesChanged(V); });
    Tell(N.LinkStyle, LinkStyle(), [this](TLinkStyle) { emit linkStyleChanged(QtLinkStyle()); });
    Tell(N.MarkerLine, MarkerLine(), [this](int V) { emit markerLineChanged(V); });
    Tell(N.WrapIndent, WrapIndent(), [this](int V) { emit wrapIndentChanged(V); });
    Tell(N.TabWidth, TabWidth(), [this](int V) { emit tabWidthChanged(V); });
    Tell(N.TextDirection, TextDirection(), [this](TTextDirection) { emit textDirectionChanged(QtTextDirection()); });
    Tell(N.Unseen, unseenCount(), [this](int V) { emit unseenChanged(V); });
    // Index and count share one signal, so both are stored first: a step from match 2 to match 3
    // of 5 fires once, with 3 and 5.
    if (N.MatchIndex != matchIndex() || N.MatchCount != matchCount()) {
        N.MatchIndex = matchIndex();
        N.MatchCount = matchCount();
        emit matchCountChanged(N.MatchIndex, N.MatchCount);
    }
    TellSelection();
}

void TZarnMemo::TellSelection() {
    if (FDestroying || !FView) return;
    const TZarnSelection& S = Selection();
    TNotified& N = FNotified;
    // The ends count only while something is selected: two states without a selection are the same
    // whatever ends they still hold, while a drag that moves one end is a change.
    const bool Same = S.FSelecting == N.Selecting && (!S.FSelecting || (S.First() == N.SelFirst && S.Last() == N.SelLast));
    if (Same) return;
    N.Selecting = S.FSelecting;
    N.SelFirst = S.First();
    N.SelLast = S.Last();
    emit selectionChanged();
}

} // namespace Zarn
