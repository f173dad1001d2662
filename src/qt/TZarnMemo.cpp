#include "TZarnMemo.h"

#include "QtCanvas.h"
#include "QtClipboard.h"
#include "QtPicture.h"
#include "QtShell.h"
#include "Utf8.h"
#include "ZarnMemoAccessible.h"
#include "ZarnScrollBar.h"

#include <QApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <string>

namespace Zarn {

namespace {

constexpr int InitialWidth = 150;
constexpr int InitialHeight = 100;

// Hears of the ancestors' moves, resizes and new parents, which change what of the
// control can be seen, and of the window's frames.
class TAncestorWatch : public QObject {
public:
    TAncestorWatch(QObject* Parent, std::function<void()> Moved, std::function<void()> Reparented,
                   std::function<void()> Frame)
        : QObject(Parent), FMoved(std::move(Moved)), FReparented(std::move(Reparented)), FFrame(std::move(Frame)) {}

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        switch (Event->type()) {
        case QEvent::Move:
        case QEvent::Resize: FMoved(); break;
        case QEvent::ParentChange: FReparented(); break;
        case QEvent::UpdateRequest: FFrame(); break;
        default: break;
        }
        return QObject::eventFilter(Watched, Event);
    }

private:
    std::function<void()> FMoved;
    std::function<void()> FReparented;
    std::function<void()> FFrame;
};

} // namespace

TZarnMemo::TZarnMemo(QWidget* parent, std::unique_ptr<TCanvas> canvas)
    : QWidget(parent), FCanvas(std::move(canvas)), FClipboard(std::make_unique<TQtClipboard>()) {
    if (!FCanvas) {
        auto Qt = std::make_unique<TQtCanvas>();
        FQtCanvas = Qt.get();
        FQtCanvas->SetLogsUnpainted(true);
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

    FAncestorWatch = new TAncestorWatch(
        this, [this] { FollowShownPart(); },
        [this] {
            WatchAncestors();
            FollowShownPart();
        },
        [this] { PrepareFrame(); });
    WatchAncestors();

    FView = std::make_unique<TZarnView>(static_cast<TViewHost&>(*this), *FCanvas);
    FView->SetFont(FontSpec());
    InstallAccessibility(*this);
    // What screen readers call the control until the host names it.
    setAccessibleName(tr("Chat log"));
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

TFontSpec TZarnMemo::FontSpec() const { return FontSpecOf(font()); }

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

QRect TZarnMemo::ShownPart() const {
    QRect Part = rect();
    // Where the current ancestor's top-left lies in the control's pixels.
    QPoint Offset;
    const QWidget* W = this;
    while (!W->isWindow() && W->parentWidget()) {
        Offset -= W->pos();
        W = W->parentWidget();
        Part &= QRect(Offset, W->size());
    }
    // A window shows on the screens only; off them nothing of it can be seen.
    if (const QScreen* Screen = W->screen())
        Part &= Screen->virtualGeometry().translated(Offset - W->geometry().topLeft());
    return Part.isEmpty() ? QRect() : Part;
}

bool TZarnMemo::WholePicture() const { return FPictureRect == rect() || rect().isEmpty(); }

void TZarnMemo::FollowShownPart() {
    if (!FQtCanvas || !FView || FDestroying || ShownPart() == FPictureRect) return;
    Paint();
    NotifyChanges();
}

void TZarnMemo::WatchAncestors() {
    for (const QPointer<QWidget>& W : FWatched)
        if (W) W->removeEventFilter(FAncestorWatch);
    FWatched.clear();
    if (!FQtCanvas) return;
    for (QWidget* W = parentWidget(); W; W = W->isWindow() ? nullptr : W->parentWidget()) {
        W->installEventFilter(FAncestorWatch);
        FWatched.emplace_back(W);
    }
}

void TZarnMemo::BeginPicture() {
    if (!FQtCanvas) return;
    const qreal Ratio = devicePixelRatioF();
    // Only what can be seen is painted: a control far larger than its window or the
    // screens costs no more than they show.
    const QRect Part = ShownPart();
    const QSize Size = (QSizeF(Part.size()) * Ratio).toSize();
    const bool Made = FKeepsWholePicture ? FImage.size() == Size && FImage.devicePixelRatio() == Ratio : FImage.isNull();
    if (Part == FPictureRect && Ratio == FRatio && Made) return;
    FPictureRect = Part;
    FRatio = Ratio;
    FValid = QRegion();
    FQtCanvas->SetTarget(nullptr);
    FQtCanvas->SetOrigin(Part.topLeft());
    // Without a host reading the picture, what Qt shows is the only copy: the passes'
    // painting is logged to tell Qt where, and painted there at its paint event.
    FImage = QImage();
    if (FKeepsWholePicture) {
        // A pass paints every pixel it shows, so the new image need not be cleared.
        FImage = QImage(Size, QImage::Format_ARGB32_Premultiplied);
        FImage.setDevicePixelRatio(Ratio);
        FImage.fill(Qt::transparent);
        FQtCanvas->SetTarget(&FImage);
    }
    FView->ForgetPicture();
}

void TZarnMemo::PictureStale() {
    // A canvas handed in was painted by the pass; only the frame is left.
    if (!FQtCanvas) return update();
    // Painted as the window's frame begins rather than in paintEvent, which is too late to
    // scroll what Qt shows: then only what changed is copied there.
    if (FFrameDue) return;
    FFrameDue = true;
    QCoreApplication::postEvent(window(), new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
}

void TZarnMemo::PrepareFrame() {
    if (!FFrameDue || FDestroying) return;
    FFrameDue = false;
    if (!FView || !FQtCanvas || !isVisible()) return;
    FView->PaintPicture();
    ShowPainted();
}

void TZarnMemo::ShowPainted() {
    const QRegion Painted = FQtCanvas->TakePainted();
    if (Painted.isEmpty()) return;
    FValid += Painted;
    update(Painted);
}

// Only a picture of its own is shown by frames; a canvas handed in is painted at once.
bool TZarnMemo::HoldsPixels() const { return FQtCanvas != nullptr; }

// Without an image what Qt shows is the only copy: a frame only learns where to paint.
bool TZarnMemo::PaintsAreasLater() const { return FQtCanvas && !FKeepsWholePicture; }

const QImage& TZarnMemo::Image() const {
    // The picture the passes left is what the image shows as far as anyone outside can tell.
    if (FView && FQtCanvas)
        const_cast<TZarnMemo*>(this)->SettleWholePicture();
    else if (FView)
        FView->PaintPicture();
    return FImage;
}

void TZarnMemo::SettleWholePicture() {
    FView->PaintPicture();
    ShowPainted();
    // A host that reads the picture has it kept whole from then on: its rows move with the content.
    if (!FKeepsWholePicture) {
        FKeepsWholePicture = true;
        BeginPicture();
    }
    if (!(QRegion(FPictureRect) - FValid).isEmpty()) RepaintPicture();
}

void TZarnMemo::RepaintPicture() {
    // What Qt shows stands; only the picture is painted again, so nothing is asked of Qt.
    FView->ForgetPicture();
    FView->PaintPicture();
    FQtCanvas->ForgetPainted();
    FValid = FPictureRect;
}

double TZarnMemo::PixelRatio() const { return FRatio; }

bool TZarnMemo::ScrollsPicture() const {
    // Rows moved into a clipped picture could come from outside it, where nothing was painted.
    return FQtCanvas && FRatio == qRound(FRatio) && WholePicture();
}

void TZarnMemo::ContentMoved(int Rows, const TRect& C) {
    const QRect Area = QRect(C.Left, C.Top, C.Width(), C.Height()) & FPictureRect;
    // What was painted before moved with the rest: asked for first, so that Qt moves it too.
    ShowPainted();
    // Qt keeps what it shows, so the picture's own rows need not move unless someone reads
    // the picture: until its rows are painted again it lacks them.
    if (FKeepsWholePicture)
        MoveImageRows(FImage, FPictureRect, C.Top, C.Bottom, Rows, C);
    else
        FValid -= Area;
    // Qt moves what it shows alike, where it can, and asks for the rows that came into sight.
    scroll(0, Rows, Area);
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
    // A control that is its own window hears of its frames here.
    if (Event->type() == QEvent::UpdateRequest) PrepareFrame();
    if (Event->type() == QEvent::ParentChange) {
        const bool Done = QWidget::event(Event);
        WatchAncestors();
        FollowShownPart();
        return Done;
    }
    if (Event->type() == QEvent::ToolTip && ShowLinkToolTip(static_cast<const QHelpEvent&>(*Event))) return true;
    // A key the focused control acts on is its own, not a shortcut of the window.
    if (Event->type() == QEvent::ShortcutOverride && TakesKey(static_cast<const QKeyEvent&>(*Event))) {
        Event->accept();
        return true;
    }
    return QWidget::event(Event);
}

void TZarnMemo::paintEvent(QPaintEvent* Event) {
    if (!FQtCanvas) return;
    const QRect Area = Event->rect();
    // An area the picture lacks may have come into sight by a way no event told of.
    if (!FPictureRect.contains(Area)) FollowShownPart();
    FFrameDue = false;
    if (FView) FView->PaintPicture();
    // What the picture changed outside this event's area reaches the screen next frame.
    const QRegion Painted = FQtCanvas->TakePainted();
    FValid += Painted;
    const QRegion Rest = Painted - Event->region();
    if (!Rest.isEmpty()) update(Rest);
    QPainter Painter(this);
    if (!FKeepsWholePicture)
        PaintShown(Painter, Event->region());
    else
        CopyPicture(Painter, Event->region());
    const QColor Background = FQtCanvas->ResolveColor(Color());
    // What cannot be on a screen (a grab of it, say) shows the background.
    for (const QRect& Rest : Event->region() - QRegion(FPictureRect)) Painter.fillRect(Rest, Background);
    PaintFocusFrame(Painter);
}

void TZarnMemo::PaintShown(QPainter& Painter, const QRegion& Asked) {
    // Only the areas asked for: a new row and the column by the bar paint what they hold,
    // not all the rows between them. The painter clips to them.
    std::vector<TRect> Areas;
    for (const QRect& R : Asked & FPictureRect) Areas.push_back(TRect{R.left(), R.top(), R.right() + 1, R.bottom() + 1});
    FQtCanvas->SetPainter(&Painter);
    FView->PaintArea(Areas);
    FQtCanvas->SetPainter(nullptr);
    FQtCanvas->ForgetPainted();
}

void TZarnMemo::CopyPicture(QPainter& Painter, const QRegion& Asked) {
    // Rows Qt kept when the content moved, asked for again (a grab, an expose).
    if (FView && !((Asked & FPictureRect) - FValid).isEmpty()) RepaintPicture();
    // Every pixel of an opaque picture is copied as it is, with nothing to blend.
    if (PictureOpaque()) Painter.setCompositionMode(QPainter::CompositionMode_Source);
    const qreal Ratio = FImage.devicePixelRatio();
    // Each area on its own, as above.
    for (const QRect& Shown : Asked & FPictureRect)
        Painter.drawImage(Shown, FImage,
                          QRectF(QPointF(Shown.topLeft() - FPictureRect.topLeft()) * Ratio, QSizeF(Shown.size()) * Ratio));
    Painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

bool TZarnMemo::PictureOpaque() const {
    // The background and the frame paint every pixel left of the bar before anything is
    // blended over them; under the bar the picture is never seen.
    const TQtCanvas& C = *FQtCanvas;
    return C.Opaque(Color()) && (BorderStyle() == Zarn::bsNone || (C.Opaque(clBtnShadow) && C.Opaque(clWindow) &&
                                                             C.Opaque(clWindowText) && C.Opaque(clBtnFace)));
}

void TZarnMemo::resizeEvent(QResizeEvent* Event) {
    QWidget::resizeEvent(Event);
    if (!FVertBar) return;
    LayoutBars();
    if (FView) Paint();
    NotifyChanges();
}

void TZarnMemo::moveEvent(QMoveEvent* Event) {
    QWidget::moveEvent(Event);
    FollowShownPart();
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
