// The item's picture: the one place the item meets the view's painter. The
// passes lay out and note what is to be painted; a frame of the window paints it once
// into the backing image and hands that to the scene graph.
#include "TZarnMemoItem.h"

#include "QtCanvas.h"
#include "QtPicture.h"

#include <QPainter>
#include <QQuickWindow>

namespace Zarn {

// The item always keeps a picture of its own, painted when a frame asks for it.
bool TZarnMemoItem::HoldsPixels() const { return true; }

double TZarnMemoItem::PixelRatio() const { return FImage.devicePixelRatio(); }

void TZarnMemoItem::BeginPicture() {
    const qreal Ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const QSize Size = (QSizeF(ClientWidth(), ClientHeight()) * Ratio).toSize();
    if (FImage.size() == Size && FImage.devicePixelRatio() == Ratio) return;
    // A pass paints every pixel it shows, so the new image need not be cleared.
    FImage = QImage(Size, QImage::Format_ARGB32_Premultiplied);
    FImage.setDevicePixelRatio(Ratio);
    FImage.fill(Qt::transparent);
    FCanvas->SetTarget(nullptr);
    FCanvas->SetTarget(&FImage);
    FView->ForgetPicture();
}

// However many passes run between two frames, the scene graph is asked for one frame:
// the painted item stays dirty until it paints, hidden, unsized or out of a window alike.
void TZarnMemoItem::PictureStale() {
    if (FFrameAsked) return;
    FFrameAsked = true;
    update();
}

bool TZarnMemoItem::ScrollsPicture() const {
    const qreal Ratio = FImage.devicePixelRatio();
    return Ratio == qRound(Ratio);
}

void TZarnMemoItem::ContentMoved(int Rows, const TRect& C) {
    MoveImageRows(FImage, QRect(0, 0, ClientWidth(), ClientHeight()), C.Top, C.Bottom, Rows, C);
}

const QImage& TZarnMemoItem::Image() const {
    if (FView) FView->PaintPicture();
    return FImage;
}

bool TZarnMemoItem::PictureOpaque() const {
    const TQtCanvas& C = *FCanvas;
    return C.Opaque(FView->Color()) && (!framed() || (C.Opaque(clBtnShadow) && C.Opaque(clWindow) &&
                                                      C.Opaque(clWindowText) && C.Opaque(clBtnFace)));
}

void TZarnMemoItem::paint(QPainter* Painter) {
    if (FDestroying) return;
    FFrameAsked = false;
    FView->PaintPicture();
    setOpaquePainting(PictureOpaque());
    // Every pixel of an opaque picture is copied as it is, with nothing to blend.
    if (opaquePainting()) Painter->setCompositionMode(QPainter::CompositionMode_Source);
    Painter->drawImage(QPointF(0, 0), FImage);
}

} // namespace Zarn
