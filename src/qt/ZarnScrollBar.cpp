#include "ZarnScrollBar.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

namespace Zarn {

namespace {

// A bar larger than this is styled on every paint instead of being kept as a picture: a
// control millions of pixels tall would otherwise hold a picture of gigabytes.
constexpr qint64 MaxPicturePixels = qint64(1) << 22;

} // namespace

TZarnScrollBar::TZarnScrollBar(Qt::Orientation Orientation, QWidget* Parent) : QScrollBar(Orientation, Parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

TZarnScrollBar::TLook TZarnScrollBar::Look() const {
    QStyleOptionSlider Opt;
    initStyleOption(&Opt);
    TLook L;
    L.Rect = rect();
    L.Thumb = style()->subControlRect(QStyle::CC_ScrollBar, &Opt, QStyle::SC_ScrollBarSlider, this);
    L.State = static_cast<int>(Opt.state);
    L.Orientation = static_cast<int>(Opt.orientation);
    L.UpsideDown = Opt.upsideDown;
    L.AtMinimum = Opt.sliderPosition == Opt.minimum;
    L.AtMaximum = Opt.sliderPosition == Opt.maximum;
    L.SliderDown = isSliderDown();
    L.Ratio = devicePixelRatioF();
    L.Palette = palette().cacheKey();
    L.Style = style();
    L.Events = FEvents;
    return L;
}

bool TZarnScrollBar::event(QEvent* Event) {
    // Hover, presses, palette, style, size and the like repaint the bar themselves and
    // may change its look in ways the look's fields do not show.
    if (Event->type() != QEvent::Paint) ++FEvents;
    const bool Done = QScrollBar::event(Event);
    // Styles clear the attribute when they polish a widget.
    if (Event->type() == QEvent::Polish || Event->type() == QEvent::StyleChange)
        setAttribute(Qt::WA_OpaquePaintEvent);
    return Done;
}

void TZarnScrollBar::sliderChange(SliderChange) {
    // QScrollBar repaints at once on every change; here the frame decides.
    if (FPending || !isVisible()) return;
    FPending = true;
    QWidget* Window = window();
    if (FWatched != Window) {
        if (FWatched) FWatched->removeEventFilter(this);
        FWatched = Window;
        Window->installEventFilter(this);
    }
    // A frame must come even when nothing else changed on the window.
    QCoreApplication::postEvent(Window, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
}

bool TZarnScrollBar::eventFilter(QObject* Watched, QEvent* Event) {
    // The window is about to paint what is dirty: the bar joins if it would look new.
    if (FPending && Watched == FWatched && Event->type() == QEvent::UpdateRequest) {
        FPending = false;
        if (isVisible() && (!FShown || !(Look() == FShownLook))) update();
    }
    return QScrollBar::eventFilter(Watched, Event);
}

bool TZarnScrollBar::AtRest() const {
    // Under the pointer or pressed, the bar shows hover and pressed parts that only
    // QScrollBar knows of; a style whose bars fade in and out animates them.
    return !underMouse() && !isSliderDown() &&
           !style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, this);
}

void TZarnScrollBar::paintEvent(QPaintEvent* Event) {
    const TLook Now = Look();
    FShownLook = Now;
    FShown = true;
    const QSize Size = (QSizeF(size()) * Now.Ratio).toSize();
    if (!AtRest() || qint64(Size.width()) * Size.height() > MaxPicturePixels) {
        FPicture = QImage();
        FHavePicture = false;
        ++FStyledPaints;
        QPainter Painter(this);
        Painter.fillRect(rect(), palette().brush(backgroundRole()));
        Painter.end();
        QScrollBar::paintEvent(Event);
        return;
    }
    if (!FHavePicture || !(Now == FPictureLook)) {
        // At rest QScrollBar styles all parts with none of them active.
        if (FPicture.size() != Size) FPicture = QImage(Size, QImage::Format_ARGB32_Premultiplied);
        FPicture.setDevicePixelRatio(Now.Ratio);
        QStyleOptionSlider Opt;
        initStyleOption(&Opt);
        Opt.subControls = QStyle::SC_All;
        Opt.activeSubControls = QStyle::SC_None;
        QPainter Painter(&FPicture);
        Painter.fillRect(rect(), palette().brush(backgroundRole()));
        style()->drawComplexControl(QStyle::CC_ScrollBar, &Opt, &Painter, this);
        FPictureLook = Now;
        FHavePicture = true;
        ++FStyledPaints;
    }
    QPainter Painter(this);
    Painter.drawImage(QPoint(0, 0), FPicture);
}

} // namespace Zarn
