// The chat-log text control: the Qt host of a TZarnView, which owns the lines and does
// the control's work. This widget turns Qt's events into the view's calls, keeps the
// scroll bars, the backing image the view paints on, the cursor and the clipboard, and
// publishes the properties, handlers and signals.
#pragma once

#include "Canvas.h"
#include "ZarnLines.h"
#include "ZarnMemoEvents.h"
#include "ZarnSelection.h"
#include "ZarnTypes.h"
#include "ZarnView.h"
#include "ZarnViewHost.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class QScrollBar;
class QTimer;

namespace Zarn {

class TQtCanvas;

class TZarnMemo : public QWidget, public TObject, private TViewHost {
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

    TZarnLines& Lines() const { return FView->Lines(); }
    // The part under the pointer as last seen, or none.
    TZarnPart* HoverPart() const { return FView->HoverPart(); }
    QScrollBar* VertScrollBar() const { return FVertBar; }
    TCanvas& Canvas() const { return *FCanvas; }
    // The control's behaviour without Qt.
    TZarnView& View() const { return *FView; }
    // What the drawing passes painted with the Qt canvas, at the device pixel ratio.
    const QImage& Image() const { return FImage; }

    // A full drawing pass with erase, shown on screen at the next frame.
    void Paint();
    // The whole content onto the system clipboard (and the primary selection).
    void CopyAll();

    TColor Color() const { return FView->Color(); }
    void SetColor(TColor Value) { FView->SetColor(Value); }
    // The font's colour, which a Qt font lacks; clWindowText until set.
    TColor FontColor() const { return FView->FontColor(); }
    void SetFontColor(TColor Value) { FView->SetFontColor(Value); }
    // Whether the font follows the parent's; setting a font turns this off.
    bool ParentFont() const;
    void SetParentFont(bool Value);
    TBorderStyle BorderStyle() const { return FView->BorderStyle(); }
    void SetBorderStyle(TBorderStyle Value) { FView->SetBorderStyle(Value); }
    void SetBorderStyle(BorderStyleMode Value) { SetBorderStyle(static_cast<TBorderStyle>(Value)); }
    int TopIndex() const { return FView->TopIndex(); }
    void SetTopIndex(int Value) { FView->SetTopIndex(Value); }
    int LineHeight() const { return FView->LineHeight(); }
    void SetLineHeight(int Value) { FView->SetLineHeight(Value); }
    TDrawFlags DrawFlags() const { return FView->DrawFlags(); }
    void SetDrawFlags(TDrawFlags Value) { FView->SetDrawFlags(Value); }
    void SetDrawFlags(DrawFlagSet Value) { SetDrawFlags(TDrawFlags::FromBits(static_cast<std::uint8_t>(Value.toInt()))); }
    TStickText StickText() const { return FView->StickText(); }
    void SetStickText(TStickText Value) { FView->SetStickText(Value); }
    void SetStickText(StickTextMode Value) { SetStickText(static_cast<TStickText>(Value)); }
    bool ScrollBarVert() const;
    void SetScrollBarVert(bool Value);
    // The horizontal bar is never shown.
    bool ScrollBarHoriz() const { return false; }
    void SetScrollBarHoriz(bool Value);

    // The same properties in the mirrored types.
    BorderStyleMode QtBorderStyle() const { return static_cast<BorderStyleMode>(BorderStyle()); }
    StickTextMode QtStickText() const { return static_cast<StickTextMode>(StickText()); }
    DrawFlagSet QtDrawFlags() const { return DrawFlagSet::fromInt(DrawFlags().Bits()); }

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

    // What the lines' parser starts from, and the drag selection.
    TColor DefaultFontColor() const { return FView->DefaultFontColor(); }
    TColor DefaultBackColor() const { return FView->DefaultBackColor(); }
    TFontStyles DefaultFontStyle() const { return FView->DefaultFontStyle(); }
    const TZarnSelection& Selection() const { return FView->Selection(); }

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
    // TViewHost
    int ClientWidth() const override { return width(); }
    int ClientHeight() const override { return height(); }
    bool BarVisible() const override;
    int BarLeft() const override;
    int BarMax() const override;
    void SetBarMax(int Value) override;
    int BarValue() const override;
    void SetBarValue(int Value) override;
    void SetCursor(TCursor Cursor) override;
    TClipboard& Clipboard() override;
    void OpenLink(const std::string& Link) override;
    int DragDistance() const override;
    void StartAutoScroll(int Ms) override;
    void StopAutoScroll() override;
    void BeginPicture() override;
    void PictureStale() override;
    double PixelRatio() const override;
    bool CanMovePixels() const override;
    void MovePixels(int Top, int Bottom, int Shift, const TRect& C) override;
    void Changed() override;
    void ScrolledVert() override;
    void LinkClicked(const std::string& Link) override;
    void Clicked() override;

    TFontSpec FontSpec() const;
    void LayoutBars();
    // The pointer entering or leaving the content: the hover is cleared, then the
    // handlers hear of it.
    void MouseEnter();
    void MouseLeave();
    void FireMouseDown(Qt::MouseButton Button, TShiftState Shift, int X, int Y);
    void FireMouseMove(TShiftState Shift, int X, int Y);

    QScrollBar* FVertBar = nullptr; // child, owned by Qt
    QScrollBar* FHorzBar = nullptr; // child, owned by Qt; never shown
    QTimer* FAutoScroll = nullptr;  // child, owned by Qt
    bool FLeftPressed = false;      // a single left press waits for the release that clicks
    bool FOverBar = false;          // the pointer left the content for the scroll bar
    bool FDestroying = false;       // no events once destruction has begun

    QImage FImage;                    // what the Qt canvas paints; paintEvent shows it
    std::unique_ptr<TCanvas> FCanvas; // the canvas behind every pass
    TQtCanvas* FQtCanvas = nullptr;   // FCanvas when it is the Qt canvas, else none
    std::unique_ptr<TClipboard> FClipboard;
    std::unique_ptr<TZarnView> FView;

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
