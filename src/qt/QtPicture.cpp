/*
 * Converts Qt's font and colour to the view's types, and scrolls part of a backing image in place.
 * The scroll works on raw memory in device pixels of four bytes each, so the image needs a 32-bit
 * format.
 */
#include "QtPicture.h"

#include <QColor>
#include <QFont>
#include <QImage>

#include <algorithm>
#include <cstring>

namespace Zarn {

TFontSpec FontSpecOf(const QFont& F) {
    TFontSpec Font;
    Font.Family = F.family().toStdString();
    // A QFont is sized in points or in pixels; the size not in use reads -1 and is passed on so.
    Font.PointSize = F.pointSizeF();
    Font.PixelSize = F.pixelSize();
    if (F.bold()) Font.Style += fsBold;
    if (F.italic()) Font.Style += fsItalic;
    if (F.underline()) Font.Style += fsUnderline;
    if (F.strikeOut()) Font.Style += fsStrikeOut;
    return Font;
}

TColor ColorOf(const QColor& C) {
    // Red takes the lowest byte and alpha is dropped: red 255, green 128, blue 0 gives 0x0080FF.
    return static_cast<TColor>(C.red()) | static_cast<TColor>(C.green()) << 8 | static_cast<TColor>(C.blue()) << 16;
}

void MoveImageRows(QImage& Image, QRect Shown, int Top, int Bottom, int Shift, const TRect& C) {
    const int Ratio = qRound(Image.devicePixelRatio());
    const int X0 = Shown.left();
    const int Y0 = Shown.top();
    const int Left = std::max(0, (C.Left - X0) * Ratio);
    const int Right = std::min(Image.width(), (C.Right - X0) * Ratio);
    if (Right <= Left) return;
    const std::size_t Bytes = static_cast<std::size_t>(Right - Left) * 4;
    // These bound the rows written, not those read: at ratio 2, a Shift of -3 fills row 10 from
    // row 16.
    const int From = std::max(0, (Top - Y0) * Ratio);
    const int To = std::min(Image.height(), (Bottom - Y0) * Ratio);
    // Taken once: every scanLine call would check whether the image must detach.
    uchar* const Bits = Image.bits();
    const qsizetype Stride = Image.bytesPerLine();
    const auto Copy = [&](int Row) {
        const int Source = Row - Shift * Ratio;
        if (Source < 0 || Source >= Image.height()) return;
        std::memmove(Bits + Row * Stride + Left * 4, Bits + Source * Stride + Left * 4, Bytes);
    };
    // Source and destination overlap, so rows are copied in the order that reads each one before
    // it is overwritten.
    if (Shift < 0)
        for (int Row = From; Row < To; ++Row) Copy(Row);
    else
        for (int Row = To - 1; Row >= From; --Row) Copy(Row);
}

} // namespace Zarn
