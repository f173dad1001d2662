/// \file
/// The chat-log control as a Qt Quick item: the Qt Quick host of a TZarnView. It turns
/// Qt Quick's events into the view's calls, keeps the picture the view paints on, the
/// cursor, the clipboard and a scroll position for a QML ScrollBar, and publishes the
/// properties, signals and methods a QML program uses. GUI thread only, as the widget.
#pragma once

#include "Canvas.h"
#include "QtPointer.h"
#include "ZarnGuarded.h"
#include "ZarnView.h"
#include "ZarnViewHost.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <utility>

class QTimer;

namespace Zarn {

class TQtCanvas;

class TZarnMemoItem : public QQuickPaintedItem, private TViewHost {
    Q_OBJECT
    QML_NAMED_ELEMENT(ZarnMemoItem)
    Q_PROPERTY(int lineHeight READ lineHeight WRITE setLineHeight NOTIFY lineHeightChanged)
    Q_PROPERTY(DrawFlags drawFlags READ drawFlags WRITE setDrawFlags NOTIFY drawFlagsChanged)
    Q_PROPERTY(StickText stickText READ stickText WRITE setStickText NOTIFY stickTextChanged)
    Q_PROPERTY(bool follow READ follow WRITE setFollow NOTIFY stickTextChanged)
    Q_PROPERTY(bool following READ following NOTIFY followingChanged)
    Q_PROPERTY(bool keepSelection READ keepSelection WRITE setKeepSelection NOTIFY keepSelectionChanged)
    Q_PROPERTY(int wrapIndent READ wrapIndent WRITE setWrapIndent NOTIFY wrapIndentChanged)
    Q_PROPERTY(int tabWidth READ tabWidth WRITE setTabWidth NOTIFY tabWidthChanged)
    Q_PROPERTY(TextDirection textDirection READ textDirection WRITE setTextDirection NOTIFY textDirectionChanged)
    Q_PROPERTY(bool detectLinks READ detectLinks WRITE setDetectLinks NOTIFY detectLinksChanged)
    Q_PROPERTY(bool modernCodes READ modernCodes WRITE setModernCodes NOTIFY modernCodesChanged)
    Q_PROPERTY(bool framed READ framed WRITE setFramed NOTIFY framedChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor NOTIFY textColorChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)
    Q_PROPERTY(int topIndex READ topIndex WRITE setTopIndex NOTIFY topIndexChanged)
    Q_PROPERTY(qreal position READ position WRITE setPosition NOTIFY positionChanged)
    Q_PROPERTY(qreal size READ size NOTIFY sizeChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(QString hoveredLink READ hoveredLink NOTIFY linkHovered)
    Q_PROPERTY(QString accessibleName READ accessibleName WRITE setAccessibleName NOTIFY accessibleNameChanged)

public:
    /// The core's TStickText and TDrawFlags under names QML can write.
    enum StickText { StickTop = Zarn::stTop, StickNone = Zarn::stNone, StickBottom = Zarn::stBottom,
                     StickFollow = Zarn::stFollow };
    Q_ENUM(StickText)
    enum DrawFlag {
        WordWrap = 1 << 1,
        StretchImages = 1 << 2,
        AlignMiddle = 1 << 3,
        AlignBottom = 1 << 4,
        WordBreak = 1 << 5,
    };
    Q_DECLARE_FLAGS(DrawFlags, DrawFlag)
    Q_FLAG(DrawFlags)
    /// How each line's direction is found, the core's TTextDirection.
    enum TextDirection {
        DirectionAuto = static_cast<int>(TTextDirection::Auto),
        DirectionLeftToRight = static_cast<int>(TTextDirection::LeftToRight),
        DirectionRightToLeft = static_cast<int>(TTextDirection::RightToLeft),
    };
    Q_ENUM(TextDirection)

    explicit TZarnMemoItem(QQuickItem* Parent = nullptr);
    ~TZarnMemoItem() override;

    /// The lines, as the widget's: a C++ host adds and edits them here.
    TZarnLines& Lines() const { return FView->Lines(); }
    TZarnView& View() const { return *FView; }
    /// What the passes painted, at the window's pixel ratio; paints what they hold first.
    const QImage& Image() const;

    int lineHeight() const { return FView->LineHeight(); }
    void setLineHeight(int Value);
    DrawFlags drawFlags() const { return DrawFlags::fromInt(FView->DrawFlags().Bits()); }
    void setDrawFlags(DrawFlags Value);
    StickText stickText() const { return static_cast<StickText>(FView->StickText()); }
    void setStickText(StickText Value);
    /// Whether the view follows the bottom (StickFollow): held there while the position
    /// is at its end, let go by a scroll away, held again back at the end. Off: StickNone.
    bool follow() const { return stickText() == StickFollow; }
    void setFollow(bool Value);
    /// StickFollow holding the view at the bottom now.
    bool following() const { return FView->Following(); }
    bool keepSelection() const { return FView->KeepSelection(); }
    void setKeepSelection(bool Value);
    /// Where a wrapped line's continuation rows begin: 0 at the left edge, above 0 that
    /// many pixels right of it, -1 where the line's first TAB ends.
    int wrapIndent() const { return FView->WrapIndent(); }
    void setWrapIndent(int Value);
    /// A TAB's advance in average characters, to the next stop; 0 shows its glyph.
    int tabWidth() const { return FView->TabWidth(); }
    TextDirection textDirection() const { return static_cast<TextDirection>(FView->TextDirection()); }
    void setTextDirection(TextDirection Value);
    void setTabWidth(int Value);
    bool detectLinks() const { return FView->DetectLinks(); }
    void setDetectLinks(bool Value);
    bool modernCodes() const { return FView->ModernCodes(); }
    void setModernCodes(bool Value);
    /// The sunken two-pixel frame; on by default, as the widget's.
    bool framed() const { return FView->BorderStyle() == Zarn::bsSingle; }
    void setFramed(bool Value);
    QColor color() const;
    void setColor(const QColor& Value);
    QColor textColor() const;
    void setTextColor(const QColor& Value);
    QFont font() const { return FFont; }
    void setFont(const QFont& Value);
    int topIndex() const { return FView->TopIndex(); }
    void setTopIndex(int Value);
    /// The scroll position as a ScrollBar takes it: the first row shown and the share of
    /// the rows shown, each of all rows, in 0 .. 1.
    qreal position() const;
    void setPosition(qreal Value);
    qreal size() const;
    int count() const;
    QString hoveredLink() const { return FHoveredLink; }
    QString accessibleName() const { return FAccessibleName; }
    void setAccessibleName(const QString& Value);

    /// The plain text of the lines, joined by CR LF, as a copy of all takes it.
    Q_INVOKABLE QString text() const;
    /// The text of the selection shown (kept, or during a drag) as a copy takes it.
    Q_INVOKABLE QString selectedText() const;
    /// Appends the UTF-8 of the string as one formatted line.
    Q_INVOKABLE void append(const QString& Formatted);
    Q_INVOKABLE void clear();
    Q_INVOKABLE void scrollToBottom();
    Q_INVOKABLE void copy();
    Q_INVOKABLE void copyAll();
    Q_INVOKABLE void selectAll();
    /// Shows the next match of the text after the match shown (before it, backward), from
    /// the first line in view without one, going round the end once; false when there is
    /// none, and the highlight goes.
    Q_INVOKABLE bool find(const QString& Text, bool Backward = false, bool CaseSensitive = false);
    Q_INVOKABLE void clearFind();

signals:
    void lineHeightChanged();
    void drawFlagsChanged();
    void stickTextChanged();
    void followingChanged();
    void keepSelectionChanged();
    void wrapIndentChanged();
    void tabWidthChanged();
    void textDirectionChanged();
    void detectLinksChanged();
    void modernCodesChanged();
    void framedChanged();
    void colorChanged();
    void textColorChanged();
    void fontChanged();
    void topIndexChanged();
    void positionChanged();
    void sizeChanged();
    void countChanged();
    void accessibleNameChanged();
    /// After the lines changed and the view was laid out anew.
    void changed();
    /// A click on a linked part, with its link as shown.
    void linkClicked(const QString& link);
    /// The pointer entered a linked part (its link) or left it (empty).
    void linkHovered(const QString& link);
    /// A click on a part without a link.
    void clicked();
    void doubleClicked();
    /// The scroll position moved, by the user or by the view.
    void scrolled();

protected:
    void paint(QPainter* Painter) override;
    bool event(QEvent* Event) override;
    void geometryChange(const QRectF& New, const QRectF& Old) override;
    void itemChange(ItemChange Change, const ItemChangeData& Data) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseUngrabEvent() override;
    void hoverEnterEvent(QHoverEvent* Event) override;
    void hoverMoveEvent(QHoverEvent* Event) override;
    void hoverLeaveEvent(QHoverEvent* Event) override;
    void wheelEvent(QWheelEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;

private:
    // TViewHost: no bar of its own, only its range and value, which a QML ScrollBar
    // shows through position and size.
    int ClientWidth() const override;
    int ClientHeight() const override;
    bool BarVisible() const override { return false; }
    int BarLeft() const override { return ClientWidth(); }
    int BarMax() const override { return FBarMax; }
    void SetBarMax(int Value) override;
    int BarValue() const override { return FBarValue; }
    void SetBarValue(int Value) override;
    void SetCursor(TCursor Cursor) override;
    TClipboard& Clipboard() override;
    void OpenLink(const std::string& Link) override;
    int DragDistance() const override;
    void StartAutoScroll(int Ms) override;
    void StopAutoScroll() override;
    void BeginPicture() override;
    void PictureStale() override;
    bool HoldsPixels() const override;
    double PixelRatio() const override;
    bool ScrollsPicture() const override;
    void ContentMoved(int Rows, const TRect& C) override;
    void Changed() override;
    void ScrolledVert() override;
    void LinkClicked(const std::string& Link) override;
    void Clicked() override;
    void FollowingChanged(bool Following) override;
    void LinkHovered(const std::string& Link) override;

    // The rows a page shows, for the scroll position's arithmetic.
    int PageRows() const;
    // Whether the picture is opaque wherever it can be seen.
    bool PictureOpaque() const;
    // The pointer entering or leaving: the hover is cleared.
    void ClearHover();
    // Runs one call into the view where nothing the model throws reaches Qt Quick, then
    // tells the properties it changed.
    template <typename F>
    void Run(F&& Call) {
        // Nothing before the view is made (an implicit size in construction) or once it goes.
        if (FDestroying || !FView) return;
        Guarded(std::forward<F>(Call));
        NotifyChanges();
    }
    // Fires the change signal of every property whose value differs from the one last
    // told; nested passes so tell only the end.
    void NotifyChanges();

    struct TNotified {
        int LineHeight = 0;
        int TopIndex = 0;
        qreal Position = 0;
        qreal Size = 1;
        int Count = 0;
        bool Following = false;
    };
    TNotified FNotified;

    QFont FFont;
    QString FHoveredLink;
    QString FAccessibleName;
    QImage FImage;               // what the Qt canvas paints; paint() shows it
    std::unique_ptr<TQtCanvas> FCanvas;
    std::unique_ptr<TClipboard> FClipboard;
    QTimer* FAutoScroll = nullptr; // child, owned by Qt
    int FBarMax = 0;
    int FBarValue = 0;
    bool FLeftPressed = false; // a single left press waits for the release that clicks
    bool FDestroying = false;
    bool FFrameAsked = false; // update() was called and the frame has not painted yet
    TTripleClick FTripleClick;
    std::unique_ptr<TZarnView> FView;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TZarnMemoItem::DrawFlags)

} // namespace Zarn
