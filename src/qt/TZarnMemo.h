// The chat-log text control: owns the lines, paints them inside an optional sunken
// frame onto its own backing image at once, keeps a vertical scroll bar in step, tracks
// the pointer for links, clicks and the drag selection, and copies to the clipboard.
#pragma once

#include "Canvas.h"
#include "ZarnLines.h"
#include "ZarnMemoEvents.h"
#include "ZarnOwner.h"
#include "ZarnSelection.h"
#include "ZarnShownPicture.h"
#include "ZarnTypes.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class QScrollBar;
class QTimer;

namespace Zarn {

class TPaintGate;
class TQtCanvas;

class TZarnMemo : public QWidget, public TZarnOwner {
    Q_OBJECT
    Q_PROPERTY(uint Color READ Color WRITE SetColor)
    Q_PROPERTY(uint FontColor READ FontColor WRITE SetFontColor)
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
    Q_PROPERTY(BorderStyleMode BorderStyle READ QtBorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(int TopIndex READ TopIndex WRITE SetTopIndex)
    Q_PROPERTY(int LineHeight READ LineHeight WRITE SetLineHeight)
    Q_PROPERTY(DrawFlagSet DrawFlags READ QtDrawFlags WRITE SetDrawFlags)
    Q_PROPERTY(StickTextMode StickText READ QtStickText WRITE SetStickText)
    Q_PROPERTY(bool ScrollBarVert READ ScrollBarVert WRITE SetScrollBarVert)
    Q_PROPERTY(bool ScrollBarHoriz READ ScrollBarHoriz WRITE SetScrollBarHoriz)

public:
    // Mirrors of the core's TBorderStyle, TStickText and TDrawFlags with the same values,
    // so that a stored form description can name them.
    enum BorderStyleMode { bsNone = Zarn::bsNone, bsSingle = Zarn::bsSingle };
    Q_ENUM(BorderStyleMode)
    enum StickTextMode { stTop = Zarn::stTop, stNone = Zarn::stNone, stBottom = Zarn::stBottom };
    Q_ENUM(StickTextMode)
    enum DrawFlag {
        dfDontDraw = 1 << 0,
        dfWordWrap = 1 << 1,
        dfStretchImages = 1 << 2,
        dfAlignMiddle = 1 << 3,
        dfAlignBottom = 1 << 4,
    };
    Q_DECLARE_FLAGS(DrawFlagSet, DrawFlag)
    Q_FLAG(DrawFlagSet)

    // Without a canvas the control paints with a Qt canvas onto its backing image;
    // tests hand in a deterministic one.
    explicit TZarnMemo(QWidget* parent = nullptr, std::unique_ptr<TCanvas> canvas = {});
    ~TZarnMemo() override;

    TZarnLines& Lines() const { return *FLines; }
    // The part under the pointer as last seen, or none.
    TZarnPart* HoverPart() const { return FHoverPart; }
    QScrollBar* VertScrollBar() const { return FVertBar; }
    TCanvas& Canvas() const { return *FCanvas; }
    // What the drawing passes painted with the Qt canvas, at the device pixel ratio.
    const QImage& Image() const { return FImage; }

    // A full drawing pass with erase, shown on screen at the next frame.
    void Paint();
    // The whole content onto the system clipboard (and the primary selection).
    void CopyAll();

    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    // The font's colour, which a Qt font lacks; clWindowText until set.
    TColor FontColor() const { return FFontColor; }
    void SetFontColor(TColor Value);
    // Whether the font follows the parent's; setting a font turns this off.
    bool ParentFont() const;
    void SetParentFont(bool Value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    void SetBorderStyle(BorderStyleMode Value) { SetBorderStyle(static_cast<TBorderStyle>(Value)); }
    int TopIndex() const { return FTopIndex; }
    void SetTopIndex(int Value);
    int LineHeight() const { return FLineHeight; }
    void SetLineHeight(int Value);
    TDrawFlags DrawFlags() const { return FDrawFlags; }
    void SetDrawFlags(TDrawFlags Value);
    void SetDrawFlags(DrawFlagSet Value) { SetDrawFlags(TDrawFlags::FromBits(static_cast<std::uint8_t>(Value.toInt()))); }
    TStickText StickText() const { return FStickText; }
    void SetStickText(TStickText Value);
    void SetStickText(StickTextMode Value) { SetStickText(static_cast<TStickText>(Value)); }
    bool ScrollBarVert() const;
    void SetScrollBarVert(bool Value);
    // The horizontal bar is never shown.
    bool ScrollBarHoriz() const { return false; }
    void SetScrollBarHoriz(bool Value);

    // The same properties in the mirrored types.
    BorderStyleMode QtBorderStyle() const { return static_cast<BorderStyleMode>(FBorderStyle); }
    StickTextMode QtStickText() const { return static_cast<StickTextMode>(FStickText); }
    DrawFlagSet QtDrawFlags() const { return DrawFlagSet::fromInt(FDrawFlags.Bits()); }

    // Event handlers; each fires beside the Qt signal of the same occasion.
    void SetOnChange(TNotifyEvent Handler) { FOnChange = std::move(Handler); }
    void SetOnLinkClick(TOnLinkClick Handler) { FOnLinkClick = std::move(Handler); }
    void SetOnMouseIn(TNotifyEvent Handler) { FOnMouseIn = std::move(Handler); }
    void SetOnMouseOut(TNotifyEvent Handler) { FOnMouseOut = std::move(Handler); }
    void SetOnScrollVert(TNotifyEvent Handler) { FOnScrollVert = std::move(Handler); }
    void SetOnScrollHoriz(TNotifyEvent Handler) { FOnScrollHoriz = std::move(Handler); }
    void SetOnMouseDown(TMouseEvent Handler) { FOnMouseDown = std::move(Handler); }
    void SetOnMouseMove(TMouseMoveEvent Handler) { FOnMouseMove = std::move(Handler); }
    void SetOnMouseUp(TMouseEvent Handler) { FOnMouseUp = std::move(Handler); }
    void SetOnClick(TNotifyEvent Handler) { FOnClick = std::move(Handler); }
    void SetOnDblClick(TNotifyEvent Handler) { FOnDblClick = std::move(Handler); }

    // TZarnOwner
    TColor DefaultFontColor() const override { return FFontColor; }
    TColor DefaultBackColor() const override { return FColor; }
    TFontStyles DefaultFontStyle() const override;
    void SetCursor(TCursor Cursor) override;
    const TZarnSelection& Selection() const override { return FSelection; }
    void LineDestroying(const TZarnLine& Line) override;
    void PartDestroying(const TZarnPart& Part) override;

signals:
    void changed();
    void linkClicked(const QString& link);
    void mouseIn();
    void mouseOut();
    void scrollVert();
    void scrollHoriz();
    void mousePressed(Qt::MouseButton button, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int x, int y);
    void mouseMoved(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int x, int y);
    void mouseReleased(Qt::MouseButton button, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int x, int y);
    void clicked();
    void doubleClicked();

protected:
    // Qt's events, each translated into the control's own handler.
    bool event(QEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void enterEvent(QEnterEvent* Event) override;
    void leaveEvent(QEvent* Event) override;
    void wheelEvent(QWheelEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    // One pass over the picture: lay out (and unless MeasureOnly, paint) the lines that
    // show, after the frame and, with Erase, the background.
    void DrawContent(TCanvas& ACanvas, bool MeasureOnly, bool Erase);
    void DrawFrame(TCanvas& ACanvas, TRect& R);
    // Reuse: the pass may keep the layouts of the lines the picture shows unchanged.
    // Returns whether lines were laid out again unpainted because the height they were
    // placed by was stale, so that they must be painted at their settled rows.
    bool DrawBottomUp(TCanvas& ACanvas, const TRect& C, TDrawFlags Flags, bool Reuse);
    // Lays the line out again with its top at Top, its height now known.
    void PlaceAgain(TCanvas& ACanvas, TZarnLine& Line, int Top, const TRect& C, TDrawFlags Flags);
    void DrawTopDown(TCanvas& ACanvas, const TRect& C, TDrawFlags Flags, bool Reuse);
    void LayOutLine(TCanvas& ACanvas, TZarnLine& Line, int& X, int& Y, const TRect& C, TDrawFlags Flags,
                    bool Reuse);
    // Whether line I was shown unchanged when the pass began to lay it out.
    bool LaidOutUnchanged(int I) const;
    void ResetCanvasForLine(TCanvas& ACanvas);
    TFontSpec MakeCanvasFont() const;
    TShownPicture::TKey PictureKey(const TRect& R, TDrawFlags Flags) const;
    // After lines were laid out without painting: moves the pixels of the lines that
    // are shown unchanged, paints the rest, and fills what no line covers.
    void ShowLaidOutLines(const TRect& R, const TRect& C, TDrawFlags Flags);
    void RepaintLines(const TRect& R, const TRect& C, TDrawFlags Flags);
    void MoveRows(int Top, int Bottom, int Shift, const TRect& C);
    // Brings the backing image to the widget's size and pixel ratio.
    void PrepareImage();
    void LayoutBars();
    void AddCreditLine();

    void VertScrollChange();
    void HorzScrollChange();
    void LinesChange();

    // Pointer handlers, in the control's own terms.
    void MouseDown(Qt::MouseButton Button, TShiftState Shift, int X, int Y);
    void MouseMove(TShiftState Shift, int X, int Y);
    void MouseUp(Qt::MouseButton Button, TShiftState Shift, int X, int Y);
    void Click();
    void MouseEnter();
    void MouseLeave();
    void UpdateHover(int X, int Y);
    // The drag's end follows the pointer; autoscroll runs while it is above or below.
    void ExtendDrag(int X, int Y);
    void AutoScrollStep();
    TPartPos NearestTo(int X, int Y);
    TZarnLine* LineAt(int X, int Y) const;
    void FireClick();

    QScrollBar* FVertBar = nullptr; // child, owned by Qt
    QScrollBar* FHorzBar = nullptr; // child, owned by Qt; never shown
    TBorderStyle FBorderStyle = Zarn::bsSingle;
    TColor FColor = clWindow;
    TColor FFontColor = clWindowText;
    int FLineHeight = 0;
    int FTopIndex = 0;
    TStickText FStickText = Zarn::stTop;
    std::unique_ptr<TZarnLines> FLines;
    TZarnPart* FHoverPart = nullptr; // a part of FHoverLine, or none; dropped when destroyed
    TZarnLine* FHoverLine = nullptr; // dropped when destroyed
    TDrawFlags FDrawFlags;
    TZarnSelection FSelection;
    bool FScrollLock = false; // set only while a pass moves the vertical bar itself
    // The left-button gesture: a press alone on a part waits to become a click; any
    // press alone becomes a drag once the pointer has gone the drag distance.
    enum class TGesture { Idle, PressedOnPart, PressedOffPart, Dragging };
    TGesture FGesture = TGesture::Idle;
    bool FLeftPressed = false; // a single left press waits for the release that clicks
    bool FOverBar = false;     // the pointer left the content for the scroll bar
    TPoint FPressPoint;        // where the gesture's press was
    TPoint FDragPoint;         // where the drag's pointer was last seen
    QTimer* FAutoScroll = nullptr; // child, owned by Qt
    bool FDestroying = false; // no painting and no events once destruction has begun
    int FPassDepth = 0;       // drawing passes under way; passes nest
    int FWheelRest = 0;       // wheel turn not yet worth a whole step, in eighths of a degree

    // Lines the last pass laid out, FDrawnFirst .. FDrawnLast (none when Last < First);
    // only these can be under the pointer.
    int FDrawnFirst = 0;
    int FDrawnLast = -1;
    TRect FContent; // the content rectangle of the last pass

    QImage FImage;                     // what the Qt canvas paints; paintEvent shows it
    std::unique_ptr<TCanvas> FCanvas;  // the canvas behind every pass
    TQtCanvas* FQtCanvas = nullptr;    // FCanvas when it is the Qt canvas, else none
    std::unique_ptr<TPaintGate> FGate; // every pass draws through it, so layouts record it
    TFontSpec FCanvasFont;             // the font and its colour, as copied into the canvas
    TShownPicture FPicture;            // what FImage shows, while a pass may reuse it
    int FPassCount = 0;                // passes begun, to tell when one ran inside another
    // For each line a reusing pass laid out, in the order it did: shown unchanged or not.
    std::vector<bool> FLaidOutUnchanged;

    TNotifyEvent FOnChange;
    TNotifyEvent FOnMouseIn;
    TNotifyEvent FOnMouseOut;
    TOnLinkClick FOnLinkClick;
    TNotifyEvent FOnScrollVert;
    TNotifyEvent FOnScrollHoriz;
    TMouseEvent FOnMouseDown;
    TMouseMoveEvent FOnMouseMove;
    TMouseEvent FOnMouseUp;
    TNotifyEvent FOnClick;
    TNotifyEvent FOnDblClick;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TZarnMemo::DrawFlagSet)

} // namespace Zarn
