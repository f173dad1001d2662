/// \file
/// A bitmap the host lends to image parts, held as a QImage.
#pragma once

#include "Canvas.h"

#include <QImage>

namespace Zarn {

class ZARNMEMO_EXPORT TQtBitmap : public TBitmap {
public:
    TQtBitmap() = default;
    explicit TQtBitmap(const QImage& Image, bool Transparent = false);

    int Width() const override { return FImage.width(); }
    int Height() const override { return FImage.height(); }

    const QImage& Image() const { return FImage; }
    void SetImage(const QImage& Image);
    /// When set, pixels of the bottom-left pixel's colour are left out when drawn.
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);

    /// What a canvas paints: the image, or its masked copy when transparent.
    const QImage& DrawImage() const { return FTransparent ? FMasked : FImage; }

private:
    void BuildMask();

    QImage FImage;
    QImage FMasked; // FImage with the key colour cleared; empty unless FTransparent
    bool FTransparent = false;
};

} // namespace Zarn
