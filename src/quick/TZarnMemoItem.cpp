/*
 * Joins a TZarnView to Qt Quick in both directions. Most setters and methods reach the view
 * through Run, which guards the call and then lets NotifyChanges compare the values the view can
 * move by itself, such as the top row or the line count, with those last told. Plain settings fire
 * their own signals from their setters. The view calls back through the TViewHost methods, and the
 * two sides share the scroll state in FBarMax and FBarValue, from which position and size are
 * worked out.
 */
#include "TZarnMemoItem.h"

#include "QtCanvas.h"
#include "QtClipboard.h"
#include "QtPicture.h"
#include "QtShell.h"
#include "Utf8.h"
#include "ZarnCopy.h"
#include "ZarnLines.h"
#include "ZarnMemoItemAccessible.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QStyleHints>
#include <QTimer>

#include <algorithm>

namespace Zarn {

namespace {

QString Shown(const std::string& Bytes) { return QString::fromStdString(DisplayText(Bytes)); }

} // namespace

TZarnMemoItem::TZarnMemoItem(QQuickItem* Parent)
    : QQuickPaintedItem(Parent), FFont(QGuiApplication::font()), FCanvas(std::make_unique<TQtCanvas>()),
      FClipboard(std::make_unique<TQtClipboard>()) {
    // The canvas gets its target and palette before the view is made, since the view is handed the
    // canvas in its constructor.
    FCanvas->SetTarget(&FImage);
    FCanvas->SetPalette(QGuiApplication::palette());
    setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton | Qt::MiddleButton);
    setAcceptHoverEvents(true);
    setImplicitSize(150, 100);
    FAutoScroll = new QTimer(this);
    connect(FAutoScroll, &QTimer::timeout, this, [this] { Run([this] { FView->AutoScrollStep(); }); });
    FView = std::make_unique<TZarnView>(static_cast<TViewHost&>(*this), *FCanvas);
    FView->SetFont(FontSpecOf(FFont));
    InstallItemAccessibility(*this);
    FView->AddCreditLine();
    // QML handlers are not connected yet during construction, so this pass sets the values that
    // later ones are compared with.
    NotifyChanges();
}

TZarnMemoItem::~TZarnMemoItem() {
    // The flag is set first so that calls the dying view makes back into its host change no cursor
    // and fire no property signals. The view goes while the canvas and clipboard still exist.
    FDestroying = true;
    FView.reset();
}

// ---- Properties ----

void TZarnMemoItem::setLineHeight(int Value) {
    Run([&] { FView->SetLineHeight(Value); });
}

void TZarnMemoItem::setDrawFlags(DrawFlags Value) {
    // dfDontDraw is masked out, so it cannot be set from QML, and the cast drops bits above the
    // eighth: 256 + 2 arrives as 2, WordWrap alone.
    const auto Bits = static_cast<std::uint8_t>(Value.toInt() & ~int(Zarn::TSet<TDrawFlag>{dfDontDraw}.Bits()));
    if (Bits == FView->DrawFlags().Bits()) return;
    Run([&] { FView->SetDrawFlags(TDrawFlags::FromBits(Bits)); });
    emit drawFlagsChanged();
}

void TZarnMemoItem::setStickText(StickText Value) {
    // QML can pass any integer for an enum. The test relies on StickTop being the lowest value and
    // StickFollow the highest.
    if (Value == stickText() || Value < StickTop || Value > StickFollow) return;
    Run([&] { FView->SetStickText(static_cast<TStickText>(Value)); });
    emit stickTextChanged();
}

void TZarnMemoItem::setFollow(bool Value) {
    // Turning follow off while it is off already does nothing, so StickTop or StickBottom is not
    // replaced by StickNone.
    if (Value != follow()) setStickText(Value ? StickFollow : StickNone);
}

void TZarnMemoItem::setKeepSelection(bool Value) {
    if (Value == keepSelection()) return;
    Run([&] { FView->SetKeepSelection(Value); });
    emit keepSelectionChanged();
}

void TZarnMemoItem::setWrapIndent(int Value) {
    if (Value == wrapIndent()) return;
    Run([&] { FView->SetWrapIndent(Value); });
    // The view may refuse a value, so the signal goes out only if it now holds the one asked for.
    if (Value == wrapIndent()) emit wrapIndentChanged();
}

void TZarnMemoItem::setTabWidth(int Value) {
    if (Value == tabWidth()) return;
    Run([&] { FView->SetTabWidth(Value); });
    if (Value == tabWidth()) emit tabWidthChanged();
}

void TZarnMemoItem::setTextDirection(TextDirection Value) {
    if (Value == textDirection()) return;
    Run([&] { FView->SetTextDirection(static_cast<TTextDirection>(Value)); });
    if (Value == textDirection()) emit textDirectionChanged();
}

void TZarnMemoItem::setDetectLinks(bool Value) {
    if (Value == detectLinks()) return;
    FView->SetDetectLinks(Value);
    emit detectLinksChanged();
}

void TZarnMemoItem::setModernCodes(bool Value) {
    if (Value == modernCodes()) return;
    FView->SetModernCodes(Value);
    emit modernCodesChanged();
}

void TZarnMemoItem::setFramed(bool Value) {
    if (Value == framed()) return;
    Run([&] { FView->SetBorderStyle(Value ? Zarn::bsSingle : Zarn::bsNone); });
    emit framedChanged();
}

QColor TZarnMemoItem::color() const { return FCanvas->ResolveColor(FView->Color()); }

void TZarnMemoItem::setColor(const QColor& Value) {
    // Resolved colours are compared without their alpha. Setting the very shade a palette colour
    // shows now is no change and leaves that palette colour in place.
    if (!Value.isValid() || Value.rgb() == color().rgb()) return;
    Run([&] { FView->SetColor(ColorOf(Value)); });
    emit colorChanged();
}

QColor TZarnMemoItem::textColor() const { return FCanvas->ResolveColor(FView->FontColor()); }

void TZarnMemoItem::setTextColor(const QColor& Value) {
    if (!Value.isValid() || Value.rgb() == textColor().rgb()) return;
    Run([&] { FView->SetFontColor(ColorOf(Value)); });
    emit textColorChanged();
}

void TZarnMemoItem::setFont(const QFont& Value) {
    if (Value == FFont) return;
    FFont = Value;
    Run([&] {
        FView->SetFont(FontSpecOf(FFont));
        // Painting within the same Run means NotifyChanges reads its values after the repaint with
        // the new font.
        FView->Paint();
    });
    emit fontChanged();
}

void TZarnMemoItem::setTopIndex(int Value) {
    Run([&] { FView->SetTopIndex(Value); });
}

int TZarnMemoItem::PageRows() const {
    const TRect& C = FView->ContentRect();
    // Whole rows only: 100 pixels at 16 a row give 6. The floor of 1 also keeps the divisor in
    // position and size above zero.
    return std::max(1, FView->LineHeight() > 0 ? C.Height() / FView->LineHeight() : 1);
}

// FBarMax is the last top row, so adding a page gives the total. With FBarMax 90, a page of 10 and
// value 45, position is 0.45 and size 0.1; at the bottom 0.9 and 0.1 add up to 1.
qreal TZarnMemoItem::position() const { return qreal(FBarValue) / qreal(FBarMax + PageRows()); }

void TZarnMemoItem::setPosition(qreal Value) {
    // The inverse of position: 0.45 of 100 rows gives row 45. An overshoot such as 0.95 gives 95,
    // which SetBarValue clamps to 90.
    Run([&] { SetBarValue(qRound(Value * qreal(FBarMax + PageRows()))); });
}

qreal TZarnMemoItem::size() const { return qreal(PageRows()) / qreal(FBarMax + PageRows()); }

int TZarnMemoItem::count() const { return FView->Lines().Count(); }

QString TZarnMemoItem::selectedText() const { return Shown(FView->SelectedText()); }

void TZarnMemoItem::setAccessibleName(const QString& Value) {
    if (Value == FAccessibleName) return;
    FAccessibleName = Value;
    emit accessibleNameChanged();
}

// ---- Methods ----

QString TZarnMemoItem::text() const {
    // What a copy of all would place on the clipboard.
    struct TTaken : TClipboard {
        std::string Text;
        void SetTextBuf(std::string_view Bytes) override { Text = Bytes; }
    } Taken;
    // Taken receives the text in place of the real clipboard, whose content stays as it was.
    Zarn::CopyAll(FView->Lines(), Taken);
    return Shown(Taken.Text);
}

void TZarnMemoItem::append(const QString& Formatted) {
    Run([&] { FView->Lines().Add(Formatted.toStdString()); });
}

void TZarnMemoItem::clear() {
    Run([&] { FView->Lines().Clear(); });
}

void TZarnMemoItem::scrollToBottom() {
    Run([&] {
        // SetBarValue returns early when the bar is at its end already, so the view is given the
        // row in any case.
        SetBarValue(FBarMax);
        FView->SetTopIndex(FBarValue);
    });
}

void TZarnMemoItem::copy() {
    Run([&] { FView->CopySelection(); });
}

void TZarnMemoItem::copyAll() {
    Run([&] { FView->CopyAll(); });
}

void TZarnMemoItem::selectAll() {
    Run([&] { FView->SelectAll(); });
}

bool TZarnMemoItem::find(const QString& Text, bool Backward, bool CaseSensitive) {
    TFindFlags Flags;
    if (Backward) Flags += ffBackward;
    if (CaseSensitive) Flags += ffCaseSensitive;
    // Needle must outlive both searches, as N only points into its bytes.
    const QByteArray Needle = Text.toUtf8();
    const std::string_view N(Needle.constData(), std::size_t(Needle.size()));
    const TPartPos Start{}, End{FView->Lines().Count(), 0, 0};
    std::optional<TFindMatch> Match;
    Run([&] {
        const TFindMatch* Shown = FView->FindMatch();
        const TPartPos From = Shown ? Shown->First : TPartPos{std::max(0, FView->DrawnFirst()), 0, 0};
        Match = FView->Find(N, From, Flags);
        // Once round the end.
        if (!Match) Match = FView->Find(N, Backward ? End : Start, Flags);
    });
    // Match stays empty if the guarded call is cut short by an exception, so that too reads as not
    // found.
    return Match.has_value();
}

void TZarnMemoItem::clearFind() {
    Run([&] { FView->ClearFind(); });
}

// ---- The view's host ----

int TZarnMemoItem::ClientWidth() const { return qFloor(width()); }
int TZarnMemoItem::ClientHeight() const { return qFloor(height()); }

void TZarnMemoItem::SetBarMax(int Value) {
    FBarMax = std::max(0, Value);
    // The new maximum is already stored, so the clamp uses it: a fall from 50 to 20 with the value
    // at 35 moves the value to 20 and tells the view.
    if (FBarValue > FBarMax) SetBarValue(FBarMax);
}

void TZarnMemoItem::SetBarValue(int Value) {
    Value = std::clamp(Value, 0, FBarMax);
    // The early return ends the loop when BarChanged leads back here with the same value, which is
    // stored before the view is told.
    if (Value == FBarValue) return;
    FBarValue = Value;
    if (FView) FView->BarChanged();
}

void TZarnMemoItem::SetCursor(TCursor Cursor) {
    if (!FDestroying) setCursor(Cursor == crHandPoint ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

TClipboard& TZarnMemoItem::Clipboard() { return *FClipboard; }

void TZarnMemoItem::OpenLink(const std::string& Link) { Zarn::OpenLink(Link); }

int TZarnMemoItem::DragDistance() const { return QGuiApplication::styleHints()->startDragDistance(); }

void TZarnMemoItem::StartAutoScroll(int Ms) {
    // Starting an active QTimer restarts its interval, so repeated calls during a drag would keep
    // putting off the next step.
    if (!FAutoScroll->isActive()) FAutoScroll->start(Ms);
}

void TZarnMemoItem::StopAutoScroll() { FAutoScroll->stop(); }

void TZarnMemoItem::Changed() { emit changed(); }

void TZarnMemoItem::ScrolledVert() { emit scrolled(); }

void TZarnMemoItem::LinkClicked(const std::string& Link) { emit linkClicked(Shown(Link)); }

void TZarnMemoItem::Clicked() { emit clicked(); }

void TZarnMemoItem::FollowingChanged(bool) { NotifyChanges(); }

void TZarnMemoItem::LinkHovered(const std::string& Link) {
    // Stored before the signal, because hoveredLink is read by bindings that linkHovered wakes.
    FHoveredLink = Shown(Link);
    emit linkHovered(FHoveredLink);
}

void TZarnMemoItem::NotifyChanges() {
    if (FDestroying || !FView) return;
    TNotified Now{lineHeight(), topIndex(), position(), size(), count(), following()};
    // The new values are stored before any signal, so a handler that changes the item starts a
    // nested pass that compares with them and tells only what it changed itself.
    const TNotified Was = std::exchange(FNotified, Now);
    if (Now.LineHeight != Was.LineHeight) emit lineHeightChanged();
    if (Now.TopIndex != Was.TopIndex) emit topIndexChanged();
    if (Now.Position != Was.Position) emit positionChanged();
    if (Now.Size != Was.Size) emit sizeChanged();
    if (Now.Count != Was.Count) emit countChanged();
    if (Now.Following != Was.Following) emit followingChanged();
}

// ---- Qt Quick's events ----

void TZarnMemoItem::geometryChange(const QRectF& New, const QRectF& Old) {
    QQuickPaintedItem::geometryChange(New, Old);
    // A mere move leaves the picture valid, so only a new size paints again.
    if (New.size() != Old.size()) Run([&] { FView->Paint(); });
}

void TZarnMemoItem::itemChange(ItemChange Change, const ItemChangeData& Data) {
    QQuickPaintedItem::itemChange(Change, Data);
    // A window of its own, or a new screen, may bring a new pixel ratio.
    if (Change == ItemSceneChange || Change == ItemDevicePixelRatioHasChanged) Run([&] { FView->Paint(); });
}

} // namespace Zarn
