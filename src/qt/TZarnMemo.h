/// \file
/// The chat-log text control: owns the lines, paints them inside an optional sunken
/// frame onto its own backing image at once, keeps a vertical scroll bar in step, tracks
/// the pointer for links, clicks and the drag selection, and copies to the clipboard.
#pragma once

#include "Canvas.h"
#include "ZarnLines.h"
#include "ZarnMemoEvents.h"
#include "ZarnOwner.h"
#include "ZarnSelection.h"
#include "ZarnShownPicture.h"
#include "ZarnTypes.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class QScrollBar;

namespace Zarn {

class TPaintGate;
class TQtCanvas;

/// The chat-log control. Its settings are Qt properties, each with a change signal;
/// its content is Lines(). GUI thread only.
class ZARNMEMO_EXPORT TZarnMemo : public QWidget, public TZarnOwner {
    Q_OBJECT
    Q_PROPERTY(uint Color READ Color WRITE SetColor NOTIFY colorChanged)
    Q_PROPERTY(uint FontColor READ FontColor WRITE SetFontColor NOTIFY fontColorChanged)
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont NOTIFY parentFontChanged)
    Q_PROPERTY(BorderStyleMode BorderStyle READ QtBorderStyle WRITE SetBorderStyle NOTIFY borderStyleChanged)
    Q_PROPERTY(int TopIndex READ TopIndex WRITE SetTopIndex NOTIFY topIndexChanged)
    Q_PROPERTY(int LineHeight READ LineHeight WRITE SetLineHeight NOTIFY lineHeightChanged)
    Q_PROPERTY(DrawFlagSet DrawFlags READ QtDrawFlags WRITE SetDrawFlags NOTIFY drawFlagsChanged)
    Q_PROPERTY(StickTextMode StickText READ QtStickText WRITE SetStickText NOTIFY stickTextChanged)
    Q_PROPERTY(bool ScrollBarVert READ ScrollBarVert WRITE SetScrollBarVert NOTIFY scrollBarVertChanged)
    Q_PROPERTY(bool ScrollBarHoriz READ ScrollBarHoriz WRITE SetScrollBarHoriz NOTIFY scrollBarHorizChanged)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor NOTIFY backgroundColorChanged
                   STORED false)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor NOTIFY textColorChanged STORED false)

public:
    /// Mirrors of the core's TBorderStyle, TStickText and TDrawFlags with the same values,
    /// so that a stored form description can name them.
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

    /// Without a canvas the control paints with a Qt canvas onto its backing image;
    /// tests hand in a deterministic one.
    explicit TZarnMemo(QWidget* parent = nullptr, std::unique_ptr<TCanvas> canvas = {});
    ~TZarnMemo() override;

    TZarnLines& Lines() const { return *FLines; }
    /// The part under the pointer as last seen, or none.
    TZarnPart* HoverPart() const { return FHoverPart; }
    QScrollBar* VertScrollBar() const { return FVertBar; }
    TCanvas& Canvas() const { return *FCanvas; }
    /// What the drawing passes painted with the Qt canvas, at the device pixel ratio.
    const QImage& Image() const { return FImage; }

    /// A full drawing pass with erase, shown on screen at the next frame.
    void Paint();
    /// The whole content onto the system clipboard (and the primary selection).
    void CopyAll();

    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    /// The font's colour, which a Qt font lacks; clWindowText until set.
    TColor FontColor() const { return FFontColor; }
    void SetFontColor(TColor Value);
    /// Whether the font follows the parent's; setting a font turns this off.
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
    /// The horizontal bar is never shown.
    bool ScrollBarHoriz() const { return false; }
    void SetScrollBarHoriz(bool Value);

    /// The same properties in the mirrored types.
    BorderStyleMode QtBorderStyle() const { return static_cast<BorderStyleMode>(FBorderStyle); }
    StickTextMode QtStickText() const { return static_cast<StickTextMode>(FStickText); }
    DrawFlagSet QtDrawFlags() const { return DrawFlagSet::fromInt(FDrawFlags.Bits()); }

    /// Event handlers; each fires beside the Qt signal of the same occasion.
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

    /// Qt-style access beside the written API. The colours as QColor: Color and
    /// FontColor, system colours resolved through the palette; an invalid QColor is ignored.
    QColor backgroundColor() const;
    void setBackgroundColor(const QColor& Value);
    QColor textColor() const;
    void setTextColor(const QColor& Value);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    /// The lines the last pass laid out, first to last (none when last < first).
    int FirstShownLine() const { return FDrawnFirst; }
    int LastShownLine() const { return FDrawnLast; }

    /// TZarnOwner
    TColor DefaultFontColor() const override { return FFontColor; }
    TColor DefaultBackColor() const override { return FColor; }
    TFontStyles DefaultFontStyle() const override;
    void SetCursor(TCursor Cursor) override;
    const TZarnSelection& Selection() const override { return FSelection; }
    void LineDestroying(const TZarnLine& Line) override;
    void PartDestroying(const TZarnPart& Part) override;

public slots:
    /// Appends the line's UTF-8 bytes through Lines().Add, formatting codes and all.
    void appendLine(const QString& Line);
    void clear();
    /// Moves the vertical bar, and with it the view, to its end.
    void scrollToBottom();
    void copyAll();

signals:
    /// Each property's change, with the new value; fired after the repaint it caused.
    void colorChanged(uint Color);
    void fontColorChanged(uint FontColor);
    void parentFontChanged(bool ParentFont);
    void borderStyleChanged(Zarn::TZarnMemo::BorderStyleMode BorderStyle);
    void topIndexChanged(int TopIndex);
    void lineHeightChanged(int LineHeight);
    void drawFlagsChanged(Zarn::TZarnMemo::DrawFlagSet DrawFlags);
    void stickTextChanged(Zarn::TZarnMemo::StickTextMode StickText);
    void scrollBarVertChanged(bool ScrollBarVert);
    /// Declared for symmetry: the horizontal bar is never shown, so this never fires.
    void scrollBarHorizChanged(bool ScrollBarHoriz);
    void backgroundColorChanged(const QColor& Color);
    void textColorChanged(const QColor& Color);

    /// After the repaint that follows any change of the lines.
    void changed();
    /// A click on a linked part, with the link as shown.
    void linkClicked(const QString& link);
    /// The pointer entered the control.
    void mouseIn();
    /// The pointer left the control.
    void mouseOut();
    /// The vertical bar's position changed, by the user or by the control.
    void scrollVert();
    /// Never fired: there is no horizontal scrolling.
    void scrollHoriz();
    /// Pointer events in the control's pixels, after the control handled them.
    void mousePressed(Qt::MouseButton button, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, const QPoint& pos);
    void mouseMoved(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, const QPoint& pos);
    void mouseReleased(Qt::MouseButton button, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers,
                       const QPoint& pos);
    /// A click on a part without a link.
    void clicked();
    /// The second press of a double click.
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

private:
    // One pass over the picture: lay out (and unless MeasureOnly, paint) the lines that
    // show, after the frame and, with Erase, the background.
    void DrawContent(TCanvas& ACanvas, bool MeasureOnly, bool Erase);
    void DrawFrame(TCanvas& ACanvas, TRect& R);
    // Reuse: the pass may keep the layouts of the lines the picture shows unchanged.
    void DrawBottomUp(TCanvas& ACanvas, const TRect& C, TDrawFlags Flags, bool Reuse);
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
    bool FClicked = false;    // a left press on a part waits to become a click
    bool FLeftPressed = false; // a single left press waits for the release that clicks
    bool FDestroying = false; // no painting and no events once destruction has begun
    int FPassDepth = 0;       // drawing passes under way; passes nest
    int FWheelRest = 0;       // wheel turn not yet worth a whole step, in eighths of a degree

    // Lines the last pass laid out, FDrawnFirst .. FDrawnLast (none when Last < First);
    // only these can be under the pointer.
    int FDrawnFirst = 0;
    int FDrawnLast = -1;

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

    bool FNotifiedParentFont = true; // ParentFont as parentFontChanged last told it
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TZarnMemo::DrawFlagSet)

} // namespace Zarn
