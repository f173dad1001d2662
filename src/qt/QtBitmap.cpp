#include "QtBitmap.h"

namespace Zarn {

TQtBitmap::TQtBitmap(const QImage& Image, bool Transparent) : FImage(Image), FTransparent(Transparent) {
    BuildMask();
}

void TQtBitmap::SetImage(const QImage& Image) {
    FImage = Image;
    BuildMask();
}

void TQtBitmap::SetTransparent(bool Value) {
    if (Value == FTransparent) return;
    FTransparent = Value;
    BuildMask();
}

void TQtBitmap::BuildMask() {
    FMasked = QImage();
    if (!FTransparent || FImage.isNull()) return;
    // Premultiplied so that painting needs no conversion; cleared pixels are exactly
    // transparent and the canvas scales without smoothing, so no fringe of the key remains.
    FMasked = FImage.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QRgb Key = FMasked.pixel(0, FMasked.height() - 1);
    for (int Y = 0; Y < FMasked.height(); ++Y) {
        auto* Row = reinterpret_cast<QRgb*>(FMasked.scanLine(Y));
        for (int X = 0; X < FMasked.width(); ++X)
            if (Row[X] == Key) Row[X] = 0;
    }
}

} // namespace Zarn
