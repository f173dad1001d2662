/// \file
/// What every Qt host needs of the picture the view paints on: the font the view
/// measures with, a colour as the view takes it, and rows of a backing image moved
/// within it.
#pragma once

#include "Canvas.h"
#include "ZarnExport.h"

#include <QRect>

class QColor;
class QFont;
class QImage;

namespace Zarn {

/// The Qt font as the view and its canvas take it, without a colour.
ZARNMEMO_EXPORT TFontSpec FontSpecOf(const QFont& Font);

/// An ordinary colour of the view: a QColor has no symbolic value.
ZARNMEMO_EXPORT TColor ColorOf(const QColor& C);

/// Moves the pixels of rows Top .. Bottom of content rectangle C by Shift rows, in an
/// image that holds the area Shown of the host at a whole pixel ratio.
ZARNMEMO_EXPORT void MoveImageRows(QImage& Image, QRect Shown, int Top, int Bottom, int Shift, const TRect& C);

} // namespace Zarn
