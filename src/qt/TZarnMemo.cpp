#include "TZarnMemo.h"

#include "QtCanvas.h"
#include "QtClipboard.h"
#include "QtShell.h"
#include "Utf8.h"
#include "ZarnMemoAccessible.h"
#include "ZarnScrollBar.h"

#include <QApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <string>

namespace Zarn {

namespace {

constexpr int InitialWidth = 150;
constexpr int InitialHeight = 100;

} // namespace

TZarnMemo::TZarnMemo(QWidget* parent, std::unique_ptr<TCanvas> canvas)
    : QWidget(parent), FCanvas(std::move(canvas)), FClipboard(std::make_unique<TQtClipboard>()) {
    if (!FCanvas) {
        auto Qt = std::make_unique<TQtCanvas>();
        FQtCanvas = Qt.get();
        FQtCanvas->SetTarget(&FImage);
        FQtCanvas->SetPalette(palette());
        FCanvas = std::move(Qt);
    }
    resize(InitialWidth, InitialHeight);
    // Every pixel is painted from the backing image, so Qt need not erase first; moves
    // arrive without a button held too, for the hover.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);

    FVertBar = new TZarnScrollBar(Qt::Vertical, this);
    FVertBar->setRange(0, 0);
    FVertBar->setValue(0);
    FVertBar->setSingleStep(1);
    FVertBar->setPageStep(1);
    connect(FVertBar, &QScrollBar::valueChanged, this, [this] {
        if (FView) FView->BarChanged();
    });
    // The bar shows its own arrow, whatever cursor a link gave the control.
    FVertBar->setCursor(Qt::ArrowCursor);
    FVertBar->installEventFilter(this);

    FHorzBar = new QScrollBar(Qt::Horizontal, this);
    FHorzBar->setRange(0, 0);
    FHorzBar->setValue(0);
    FHorzBar->setVisible(false);
    LayoutBars();

    FAutoScroll = new QTimer(this);
    connect(FAutoScroll, &QTimer::timeout, this, [this] {
        if (FView && !FDestroying) FView->AutoScrollStep();
    });

    FView = std::make_unique<TZarnView>(static_cast<TViewHost&>(*this), *FCanvas);
    FView->SetFont(FontSpec());
    InstallAccessibility(*this);
    FView->AddCreditLine();
    NotifyChanges();
}

TZarnMemo::~TZarnMemo() {
    FDestroying = true;
    FView.reset();
}

// ---- Properties ----

void TZarnMemo::Paint() { FView->Paint(); }

void TZarnMemo::CopyAll() { FView->CopyAll(); }

bool TZarnMemo::ParentFont() const { return !testAttribute(Qt::WA_SetFont); }

void TZarnMemo::SetParentFont(bool Value) {
    if (Value == ParentFont()) return;
    // An empty font resolves nothing of its own and so follows the parent again.
    setFont(Value ? QFont() : font());
    NotifyChanges();
}

bool TZarnMemo::ScrollBarVert() const { return FVertBar->isVisibleTo(this); }

void TZarnMemo::SetScrollBarVert(bool Value) {
    if (Value == ScrollBarVert()) return;
    FVertBar->setVisible(Value);
    // The content rectangle changes with the bar, as a platform realign would repaint.
    Paint();
    NotifyChanges();
}

void TZarnMemo::SetScrollBarHoriz(bool) { FHorzBar->setVisible(false); }

TFontSpec TZarnMemo::FontSpec() const {
    const QFont F = font();
    TFontSpec Font;
    Font.Family = F.family().toStdString();
    Font.PointSize = F.pointSizeF();
    Font.PixelSize = F.pixelSize();
    if (F.bold()) Font.Style += fsBold;
    if (F.italic()) Font.Style += fsItalic;
    if (F.underline()) Font.Style += fsUnderline;
    if (F.strikeOut()) Font.Style += fsStrikeOut;
    return Font;
}

// ---- The view's host ----

bool TZarnMemo::BarVisible() const { return FVertBar->isVisibleTo(this); }
int TZarnMemo::BarLeft() const { return FVertBar->x(); }
int TZarnMemo::BarMax() const { return FVertBar->maximum(); }
void TZarnMemo::SetBarMax(int Value) { FVertBar->setMaximum(Value); }
int TZarnMemo::BarValue() const { return FVertBar->value(); }
void TZarnMemo::SetBarValue(int Value) { FVertBar->setValue(Value); }

void TZarnMemo::SetCursor(TCursor Cursor) {
    if (FDestroying) return;
    setCursor(Cursor == crHandPoint ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

TClipboard& TZarnMemo::Clipboard() { return *FClipboard; }

void TZarnMemo::OpenLink(const std::string& Link) { Zarn::OpenLink(Link); }

int TZarnMemo::DragDistance() const { return QApplication::startDragDistance(); }

void TZarnMemo::StartAutoScroll(int Ms) {
    if (!FAutoScroll->isActive()) FAutoScroll->start(Ms);
}

void TZarnMemo::StopAutoScroll() { FAutoScroll->stop(); }

void TZarnMemo::BeginPicture() {
    if (!FQtCanvas) return;
    const qreal Ratio = devicePixelRatioF();
    const QSize Size = (QSizeF(size()) * Ratio).toSize();
    if (FImage.size() == Size && FImage.devicePixelRatio() == Ratio) return;
    // A pass paints every pixel it shows, so the new image need not be cleared.
    FImage = QImage(Size, QImage::Format_ARGB32_Premultiplied);
    FImage.setDevicePixelRatio(Ratio);
    FImage.fill(Qt::transparent);
    FQtCanvas->SetTarget(nullptr);
    FQtCanvas->SetTarget(&FImage);
    FView->ForgetPicture();
}

void TZarnMemo::PictureStale() { update(); }

double TZarnMemo::PixelRatio() const { return FImage.devicePixelRatio(); }

bool TZarnMemo::CanMovePixels() const {
    const qreal Ratio = FImage.devicePixelRatio();
    return FQtCanvas && Ratio == qRound(Ratio);
}

void TZarnMemo::MovePixels(int Top, int Bottom, int Shift, const TRect& C) {
    const int Ratio = qRound(FImage.devicePixelRatio());
    const int Left = std::max(0, C.Left * Ratio);
    const int Right = std::min(FImage.width(), C.Right * Ratio);
    if (Right <= Left) return;
    const std::size_t Bytes = static_cast<std::size_t>(Right - Left) * 4;
    const int From = std::max(0, Top * Ratio);
    const int To = std::min(FImage.height(), Bottom * Ratio);
    // Taken once: every scanLine call would check whether the image must detach.
    uchar* const Bits = FImage.bits();
    const qsizetype Stride = FImage.bytesPerLine();
    const auto Copy = [&](int Row) {
        const int Source = Row - Shift * Ratio;
        if (Source < 0 || Source >= FImage.height()) return;
        std::memmove(Bits + Row * Stride + Left * 4, Bits + Source * Stride + Left * 4, Bytes);
    };
    if (Shift < 0)
        for (int Row = From; Row < To; ++Row) Copy(Row);
    else
        for (int Row = To - 1; Row >= From; --Row) Copy(Row);
}

void TZarnMemo::Changed() {
    if (FOnChange) FOnChange(this);
    emit changed();
    NotifyChanges();
}

void TZarnMemo::ScrolledVert() {
    if (FOnScrollVert) FOnScrollVert(this);
    emit scrollVert();
    NotifyChanges();
}

void TZarnMemo::LinkClicked(const std::string& Link) {
    if (FOnLinkClick) FOnLinkClick(this, Link);
    emit linkClicked(QString::fromStdString(DisplayText(Link)));
}

void TZarnMemo::Clicked() {
    if (FOnClick) FOnClick(this);
    emit clicked();
}

// ---- Qt's events ----

void TZarnMemo::LayoutBars() {
    const int BarWidth = FVertBar->sizeHint().width();
    FVertBar->setGeometry(width() - BarWidth, 0, BarWidth, height());
    const int BarHeight = FHorzBar->sizeHint().height();
    FHorzBar->setGeometry(0, height() - BarHeight, width() - BarWidth, BarHeight);
}

bool TZarnMemo::event(QEvent* Event) {
    // A new screen may bring a new pixel ratio.
    if (Event->type() == QEvent::ScreenChangeInternal) {
        const bool Done = QWidget::event(Event);
        if (FView) Paint();
        NotifyChanges();
        return Done;
    }
    if (Event->type() == QEvent::ToolTip && ShowLinkToolTip(static_cast<const QHelpEvent&>(*Event))) return true;
    return QWidget::event(Event);
}

void TZarnMemo::paintEvent(QPaintEvent* Event) {
    if (!FQtCanvas) return;
    QPainter Painter(this);
    Painter.drawImage(Event->rect(), FImage, QRectF(QRectF(Event->rect()).topLeft() * FImage.devicePixelRatio(),
                                                     QSizeF(Event->rect().size()) * FImage.devicePixelRatio()));
}

void TZarnMemo::resizeEvent(QResizeEvent* Event) {
    QWidget::resizeEvent(Event);
    if (!FVertBar) return;
    LayoutBars();
    if (FView) Paint();
    NotifyChanges();
}

void TZarnMemo::showEvent(QShowEvent* Event) {
    QWidget::showEvent(Event);
    if (FView) Paint();
    NotifyChanges();
}

void TZarnMemo::changeEvent(QEvent* Event) {
    QWidget::changeEvent(Event);
    if (!FView) return;
    switch (Event->type()) {
    case QEvent::PaletteChange:
        if (FQtCanvas) FQtCanvas->SetPalette(palette());
        FView->ForgetPicture();
        Paint();
        break;
    case QEvent::FontChange:
        FView->SetFont(FontSpec());
        Paint();
        break;
    default:
        break;
    }
    // A palette or font change may resolve the colours anew or raise the row height.
    NotifyChanges();
}

} // namespace Zarn
