/// \file
/// A scroll bar that costs only when it is seen to move. Its range and value behave and
/// signal exactly as QScrollBar's; only its repaint waits for the window's next frame,
/// and is left out when the bar would look the same then, however often the range and
/// value moved in between. At rest, and unless it is huge, its look is kept as a picture, so a frame that
/// repaints the bar for its parent's sake draws that picture again instead of styling the
/// bar anew; it paints its whole area, so nothing beneath it is painted for it.
#pragma once

#include "ZarnExport.h"

#include <QImage>
#include <QPointer>
#include <QRect>
#include <QScrollBar>

namespace Zarn {

class ZARNMEMO_EXPORT TZarnScrollBar : public QScrollBar {
    Q_OBJECT

public:
    explicit TZarnScrollBar(Qt::Orientation Orientation, QWidget* Parent = nullptr);

    /// How often the style drew the bar since it was made, for tests and benchmarks.
    int StyledPaints() const { return FStyledPaints; }

protected:
    bool event(QEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;
    void sliderChange(SliderChange Change) override;

private:
    // Everything the bar's pixels depend on. Events the bar received since (hover,
    // presses, palette, size) count as a change, whatever they did.
    struct TLook {
        QRect Rect;
        QRect Thumb;
        int State = 0;
        int Orientation = 0;
        bool UpsideDown = false;
        bool AtMinimum = false;
        bool AtMaximum = false;
        bool SliderDown = false;
        qreal Ratio = 0;
        qint64 Palette = 0;
        const QStyle* Style = nullptr;
        quint64 Events = 0;
        bool operator==(const TLook&) const = default;
    };

    TLook Look() const;
    // Neither under the pointer nor pressed: the picture can show the bar.
    bool AtRest() const;

    QImage FPicture;
    TLook FPictureLook;
    bool FHavePicture = false;
    TLook FShownLook; // as last painted on the window
    bool FShown = false;
    bool FPending = false;  // the range or value moved since the last frame
    quint64 FEvents = 0;
    int FStyledPaints = 0;
    QPointer<QWidget> FWatched; // the window whose frames the bar waits for
};

} // namespace Zarn
