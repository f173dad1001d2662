/// \file
/// The chat-log text control: the Qt host of a TZarnView, which owns the lines and does
/// the control's work. This widget turns Qt's events into the view's calls, keeps the
/// scroll bars, the backing image the view paints on, the cursor and the clipboard, and
/// publishes the properties, handlers and signals.
#pragma once

#include "Canvas.h"
#include "QtPointer.h"
#include "ZarnLines.h"
#include "ZarnMemoEvents.h"
#include "ZarnSelection.h"
#include "ZarnTypes.h"
#include "ZarnFind.h"
#include "ZarnView.h"
#include "ZarnViewHost.h"

#include <QColor>
#include <QImage>
#include <QRegion>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QContextMenuEvent;
class QHelpEvent;
class QMenu;
class QKeyEvent;
class QPainter;
class QScrollBar;
class QTimer;

namespace Zarn {

class TQtCanvas;

/// The chat-log control. Its settings are Qt properties, each with a change signal;
/// its content is Lines(). GUI thread only.
class ZARNMEMO_EXPORT TZarnMemo : public QWidget, public TObject, private TViewHost {
    Q_OBJECT
    Q_PROPERTY(uint Color READ Color WRITE SetColor NOTIFY colorChanged)
    Q_PROPERTY(uint FontColor READ FontColor WRITE SetFontColor NOTIFY fontColorChanged)
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont NOTIFY parentFontChanged)
    Q_PROPERTY(BorderStyleMode BorderStyle READ QtBorderStyle WRITE SetBorderStyle NOTIFY borderStyleChanged)
    Q_PROPERTY(int TopIndex READ TopIndex WRITE SetTopIndex NOTIFY topIndexChanged)
    Q_PROPERTY(int LineHeight READ LineHeight WRITE SetLineHeight NOTIFY lineHeightChanged)
    Q_PROPERTY(DrawFlagSet DrawFlags READ QtDrawFlags WRITE SetDrawFlags NOTIFY drawFlagsChanged)
    Q_PROPERTY(StickTextMode StickText READ QtStickText WRITE SetStickText NOTIFY stickTextChanged)
    Q_PROPERTY(bool DetectLinks READ DetectLinks WRITE SetDetectLinks NOTIFY detectLinksChanged)
    Q_PROPERTY(bool ModernCodes READ ModernCodes WRITE SetModernCodes NOTIFY modernCodesChanged)
    Q_PROPERTY(bool StandardPalette READ StandardPalette WRITE SetStandardPalette NOTIFY standardPaletteChanged)
    Q_PROPERTY(bool ScrollBarVert READ ScrollBarVert WRITE SetScrollBarVert NOTIFY scrollBarVertChanged)
    Q_PROPERTY(bool ScrollBarHoriz READ ScrollBarHoriz WRITE SetScrollBarHoriz NOTIFY scrollBarHorizChanged)
    Q_PROPERTY(bool LinkToolTips READ LinkToolTips WRITE SetLinkToolTips NOTIFY linkToolTipsChanged)
    Q_PROPERTY(bool KeepSelection READ KeepSelection WRITE SetKeepSelection NOTIFY keepSelectionChanged)
    Q_PROPERTY(bool StandardContextMenu READ StandardContextMenu WRITE SetStandardContextMenu NOTIFY
                   standardContextMenuChanged)
    Q_PROPERTY(bool HighlightAllMatches READ HighlightAllMatches WRITE SetHighlightAllMatches NOTIFY
                   highlightAllMatchesChanged)
    Q_PROPERTY(LinkStyleMode LinkStyle READ QtLinkStyle WRITE SetLinkStyle NOTIFY linkStyleChanged)
    Q_PROPERTY(int MarkerLine READ MarkerLine WRITE SetMarkerLine NOTIFY markerLineChanged)
    Q_PROPERTY(int WrapIndent READ WrapIndent WRITE SetWrapIndent NOTIFY wrapIndentChanged)
    Q_PROPERTY(int TabWidth READ TabWidth WRITE SetTabWidth NOTIFY tabWidthChanged)
    Q_PROPERTY(TextDirectionMode TextDirection READ QtTextDirection WRITE SetTextDirection NOTIFY textDirectionChanged)
    Q_PROPERTY(CopyOnSelectMode CopyOnSelect READ QtCopyOnSelect WRITE SetCopyOnSelect NOTIFY copyOnSelectChanged)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor NOTIFY backgroundColorChanged
                   STORED false)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor NOTIFY textColorChanged STORED false)

public:
    // Mirrors of the core's TBorderStyle, TStickText and TDrawFlags with the same values,
    // so that a stored form description can name them.
    enum BorderStyleMode { bsNone = Zarn::bsNone, bsSingle = Zarn::bsSingle };
    Q_ENUM(BorderStyleMode)
    enum StickTextMode { stTop = Zarn::stTop, stNone = Zarn::stNone, stBottom = Zarn::stBottom, stFollow = Zarn::stFollow };
    Q_ENUM(StickTextMode)
    enum DrawFlag {
        dfDontDraw = 1 << 0,
        dfWordWrap = 1 << 1,
        dfStretchImages = 1 << 2,
        dfAlignMiddle = 1 << 3,
        dfAlignBottom = 1 << 4,
        dfWordBreak = 1 << 5,
    };
    Q_DECLARE_FLAGS(DrawFlagSet, DrawFlag)
    Q_FLAG(DrawFlagSet)
    /// How Find searches; the bits of the core's TFindFlags.
    enum FindFlag {
        FindBackward = 1 << 0,      ///< the last match before the position
        FindCaseSensitive = 1 << 1, ///< letters match only in the same case
    };
    Q_DECLARE_FLAGS(FindFlags, FindFlag)
    Q_FLAG(FindFlags)
    /// Where a finished selection goes, the core's TCopyOnSelect: the clipboard and the
    /// primary selection; the primary selection alone; nowhere until a copy.
    enum CopyOnSelectMode {
        CopyBoth = static_cast<int>(TCopyOnSelect::Both),
        CopyPrimaryOnly = static_cast<int>(TCopyOnSelect::PrimaryOnly),
        CopyNone = static_cast<int>(TCopyOnSelect::None),
    };
    Q_ENUM(CopyOnSelectMode)
    /// How linked text looks, the core's TLinkStyle: as any text; underlined under the
    /// pointer; always underlined in the palette's Link colour.
    enum LinkStyleMode {
        LinkPlain = static_cast<int>(TLinkStyle::Plain),
        LinkUnderlineOnHover = static_cast<int>(TLinkStyle::UnderlineOnHover),
        LinkUnderlined = static_cast<int>(TLinkStyle::Underlined),
    };
    Q_ENUM(LinkStyleMode)
    /// How each line's direction is found, the core's TTextDirection: from its first
    /// strong character; or forced left to right or right to left for every line.
    enum TextDirectionMode {
        DirectionAuto = static_cast<int>(TTextDirection::Auto),
        DirectionLeftToRight = static_cast<int>(TTextDirection::LeftToRight),
        DirectionRightToLeft = static_cast<int>(TTextDirection::RightToLeft),
    };
    Q_ENUM(TextDirectionMode)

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
    // What the drawing passes painted with the Qt canvas, at the device pixel ratio: the
    // part of the control given by PictureRect, which is all of it unless the control
    // reaches past its ancestors or the screens, where no one can see it.
    // Paints what the passes since the last frame hold first. Until a host first asks, the
    // image is a painter's scratch: frames scroll what Qt shows and copy only new rows.
    // From then on it is kept whole, its rows moved with the content at every frame.
    const QImage& Image() const;
    // The area of the control, in its own pixels, that Image() holds.
    QRect PictureRect() const { return FPictureRect; }

    // A full drawing pass with erase, shown on screen at the next frame.
    void Paint();
    // The whole content onto the system clipboard (and the primary selection).
    void CopyAll();

    /// The position of the first character of the next match of text after from in the
    /// plain text of the lines (the last one before from with FindBackward), or none.
    /// Letters match in either case unless FindCaseSensitive. A match lies within one
    /// line and the search does not wrap around: from TPartPos{} it starts before the
    /// first character, from TPartPos{Lines().Count(), 0, 0} after the last. The match is
    /// scrolled into view (the bar stays at the bottom with stBottom) and shown with a
    /// highlight of its own in the palette's Highlight and HighlightedText colours, which
    /// a drag copies nothing of; none found, the highlight goes.
    std::optional<TPartPos> Find(const QString& text, TPartPos from, FindFlags flags = {});
    /// Removes the find highlight and ends the count of matches.
    void ClearFind();
    /// The matches of the last Find's text in the whole list, kept up to date as lines
    /// arrive, change and go, until ClearFind; 0 before a Find.
    int matchCount() const { return FView->MatchCount(); }
    /// The place (1-based) among them of the match shown; 0 without one.
    int matchIndex() const { return FView->MatchIndex(); }
    /// Every match of the search in the lines shown is highlighted, the others in softer
    /// colours (black on pale yellow) than the match shown; off by default.
    bool HighlightAllMatches() const { return FView->HighlightAllMatches(); }
    void SetHighlightAllMatches(bool Value) {
        FView->SetHighlightAllMatches(Value);
        NotifyChanges();
    }
    /// The match the find highlight shows: its first and last characters; or none.
    std::optional<TFindMatch> FindMatch() const;

    TColor Color() const { return FView->Color(); }
    void SetColor(TColor Value) {
        FView->SetColor(Value);
        NotifyChanges();
    }
    // The font's colour, which a Qt font lacks; clWindowText until set.
    TColor FontColor() const { return FView->FontColor(); }
    void SetFontColor(TColor Value) {
        FView->SetFontColor(Value);
        NotifyChanges();
    }
    // Whether the font follows the parent's; setting a font turns this off.
    bool ParentFont() const;
    void SetParentFont(bool Value);
    TBorderStyle BorderStyle() const { return FView->BorderStyle(); }
    void SetBorderStyle(TBorderStyle Value) {
        FView->SetBorderStyle(Value);
        NotifyChanges();
    }
    void SetBorderStyle(BorderStyleMode Value) { SetBorderStyle(static_cast<TBorderStyle>(Value)); }
    int TopIndex() const { return FView->TopIndex(); }
    void SetTopIndex(int Value) {
        FView->SetTopIndex(Value);
        NotifyChanges();
    }
    int LineHeight() const { return FView->LineHeight(); }
    void SetLineHeight(int Value) {
        FView->SetLineHeight(Value);
        NotifyChanges();
    }
    TDrawFlags DrawFlags() const { return FView->DrawFlags(); }
    void SetDrawFlags(TDrawFlags Value) {
        FView->SetDrawFlags(Value);
        NotifyChanges();
    }
    void SetDrawFlags(DrawFlagSet Value) { SetDrawFlags(TDrawFlags::FromBits(static_cast<std::uint8_t>(Value.toInt()))); }
    TStickText StickText() const { return FView->StickText(); }
    void SetStickText(TStickText Value) {
        FView->SetStickText(Value);
        NotifyChanges();
    }
    void SetStickText(StickTextMode Value) { SetStickText(static_cast<TStickText>(Value)); }
    // Plain URLs in text outside link codes become links; applies to lines added afterwards.
    bool DetectLinks() const { return FView->DetectLinks(); }
    void SetDetectLinks(bool Value) {
        FView->SetDetectLinks(Value);
        NotifyChanges();
    }
    // Italic (29), strike-out (30), monospace (17) and hex colour (4) are codes; off,
    // those bytes are ordinary characters. Applies to lines added afterwards.
    bool ModernCodes() const { return FView->ModernCodes(); }
    void SetModernCodes(bool Value) {
        FView->SetModernCodes(Value);
        NotifyChanges();
    }
    // Colour numbers 0 to 15 take the colours IRC clients show today (1 black, 4 red, 12
    // blue) instead of the first palette; applies to lines added afterwards.
    bool StandardPalette() const { return FView->StandardPalette(); }
    void SetStandardPalette(bool Value) {
        FView->SetStandardPalette(Value);
        NotifyChanges();
    }
    bool ScrollBarVert() const;
    void SetScrollBarVert(bool Value);
    // The horizontal bar is never shown.
    bool ScrollBarHoriz() const { return false; }
    void SetScrollBarHoriz(bool Value);
    // Following the bottom and telling links: stFollow's hold on the view, and a tooltip
    // with the target of a link the pointer rests on.
    bool Following() const { return FView->Following(); }
    bool LinkToolTips() const { return FLinkToolTips; }
    void SetLinkToolTips(bool Value);
    // Whether a selection stays after the release that made it, until the next left
    // press; with it a double click selects a word, a triple click a line, Ctrl+A every
    // line, and the highlight takes the palette's Highlight and HighlightedText colours.
    bool KeepSelection() const { return FView->KeepSelection(); }
    void SetKeepSelection(bool Value) {
        FView->SetKeepSelection(Value);
        NotifyChanges();
    }

    // A right click opens the control's own menu: Copy, Select all, and over a link Copy
    // link address and Open link; contextMenuShowing lets the host add items. Off by default.
    bool StandardContextMenu() const { return FStandardContextMenu; }
    void SetStandardContextMenu(bool Value);
    /// The link of the linked part at pos, as shown, or an empty string.
    QString linkAt(const QPoint& pos) const;
    /// The control's own menu for a right click at pos; the caller owns it.
    QMenu* createStandardContextMenu(const QPoint& pos);

    // The line where a reader left off, -1 for none: a rule is drawn over its top edge. It
    // follows its line when older lines go at the cap, and becomes -1 when its line goes.
    int MarkerLine() const { return FView->MarkerLine(); }
    void SetMarkerLine(int Value) {
        FView->SetMarkerLine(Value);
        NotifyChanges();
    }
    // Where a wrapped line's continuation rows begin: 0 at the left edge, the default;
    // above 0 that many pixels right of it; -1 where the line's first TAB ends.
    int WrapIndent() const { return FView->WrapIndent(); }
    void SetWrapIndent(int Value) {
        FView->SetWrapIndent(Value);
        NotifyChanges();
    }
    // How far a TAB advances, in average characters (the width of a digit): to the next
    // stop from the left edge. 0, the default, shows a TAB as its glyph.
    int TabWidth() const { return FView->TabWidth(); }
    void SetTabWidth(int Value) {
        FView->SetTabWidth(Value);
        NotifyChanges();
    }
    // How each line's direction is found: DirectionAuto, the default, from the line's
    // first strong character. Rows begin at the left whatever the direction; it orders
    // the runs of each row.
    TTextDirection TextDirection() const { return FView->TextDirection(); }
    void SetTextDirection(TTextDirection Value) {
        FView->SetTextDirection(Value);
        NotifyChanges();
    }
    void SetTextDirection(TextDirectionMode Value) { SetTextDirection(static_cast<TTextDirection>(Value)); }
    TextDirectionMode QtTextDirection() const { return static_cast<TextDirectionMode>(TextDirection()); }
    // The lines added while the last line was out of view, never more than the lines below
    // the view; 0 once the last line comes into view. unseenChanged tells each change.
    int unseenCount() const { return FView->UnseenCount(); }

    // Where a finished selection goes: CopyBoth, the default; CopyPrimaryOnly, the
    // clipboard getting it on Ctrl+C, copy() or a menu's Copy; CopyNone, nowhere until
    // then. With either of the last two, Ctrl+A takes every line (onto the primary
    // selection with CopyPrimaryOnly) with or without KeepSelection.
    TCopyOnSelect CopyOnSelect() const { return FView->CopyOnSelect(); }
    void SetCopyOnSelect(TCopyOnSelect Value) {
        FView->SetCopyOnSelect(Value);
        NotifyChanges();
    }
    void SetCopyOnSelect(CopyOnSelectMode Value) { SetCopyOnSelect(static_cast<TCopyOnSelect>(Value)); }

    // How linked text looks: LinkPlain, the default; LinkUnderlineOnHover; or
    // LinkUnderlined, always underlined in the palette's Link colour.
    TLinkStyle LinkStyle() const { return FView->LinkStyle(); }
    void SetLinkStyle(TLinkStyle Value) {
        FView->SetLinkStyle(Value);
        NotifyChanges();
    }
    void SetLinkStyle(LinkStyleMode Value) { SetLinkStyle(static_cast<TLinkStyle>(Value)); }
    LinkStyleMode QtLinkStyle() const { return static_cast<LinkStyleMode>(LinkStyle()); }

    // The same properties in the mirrored types.
    BorderStyleMode QtBorderStyle() const { return static_cast<BorderStyleMode>(BorderStyle()); }
    StickTextMode QtStickText() const { return static_cast<StickTextMode>(StickText()); }
    DrawFlagSet QtDrawFlags() const { return DrawFlagSet::fromInt(DrawFlags().Bits()); }
    CopyOnSelectMode QtCopyOnSelect() const { return static_cast<CopyOnSelectMode>(CopyOnSelect()); }

    /// Qt-style access beside the control's own API. The colours as QColor: Color and
    /// FontColor, system colours resolved through the palette; an invalid QColor is ignored.
    QColor backgroundColor() const;
    void setBackgroundColor(const QColor& Value);
    QColor textColor() const;
    void setTextColor(const QColor& Value);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    /// The lines the last pass laid out, first to last (none when last < first).
    int FirstShownLine() const { return FView->DrawnFirst(); }
    int LastShownLine() const { return FView->DrawnLast(); }
    /// The text of the selection shown (kept, or during a drag) as copy() places it on
    /// the clipboard, lines joined by CR LF; empty without a selection.
    QString selectedText() const;
    /// Whether selectedText() is not empty.
    bool hasSelection() const { return FView->HasSelection(); }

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

public slots:
    /// Appends the line's UTF-8 bytes through Lines().Add, formatting codes and all.
    void appendLine(const QString& Line);
    void clear();
    /// Moves the vertical bar, and with it the view, to its end.
    void scrollToBottom();
    /// A page of whole rows up or down, as Page Up and Page Down on a focused control:
    /// for a host whose input box passes those keys on.
    void scrollPageUp();
    void scrollPageDown();
    void copyAll();
    /// The selection shown onto the clipboard (and the primary selection), or, with a
    /// CopyOnSelect other than CopyBoth, the last one finished since the last left press;
    /// nothing happens without one. Ctrl+C on a focused control.
    void copy();
    /// Every line: shown with KeepSelection; with CopyPrimaryOnly onto the primary
    /// selection, and with CopyNone for the next copy, kept or not. Ctrl+A on a focused
    /// control.
    void selectAll();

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
    void detectLinksChanged(bool DetectLinks);
    void modernCodesChanged(bool ModernCodes);
    void standardPaletteChanged(bool StandardPalette);
    void scrollBarVertChanged(bool ScrollBarVert);
    /// Declared for symmetry: the horizontal bar is never shown, so this never fires.
    void scrollBarHorizChanged(bool ScrollBarHoriz);
    void backgroundColorChanged(const QColor& Color);
    void textColorChanged(const QColor& Color);
    void linkToolTipsChanged(bool LinkToolTips);
    void keepSelectionChanged(bool KeepSelection);
    void copyOnSelectChanged(Zarn::TZarnMemo::CopyOnSelectMode CopyOnSelect);
    void markerLineChanged(int MarkerLine);
    void wrapIndentChanged(int WrapIndent);
    void tabWidthChanged(int TabWidth);
    void textDirectionChanged(Zarn::TZarnMemo::TextDirectionMode TextDirection);
    void linkStyleChanged(Zarn::TZarnMemo::LinkStyleMode LinkStyle);
    void highlightAllMatchesChanged(bool HighlightAllMatches);
    void standardContextMenuChanged(bool StandardContextMenu);
    /// The standard context menu is about to open at pos: a host may add its own items.
    void contextMenuShowing(QMenu* menu, const QPoint& pos);
    /// matchIndex() or matchCount() changed, with their new values.
    void matchCountChanged(int Index, int Count);
    /// unseenCount() changed, with its new value.
    void unseenChanged(int Count);

    /// The selection shown changed: its ends, or whether there is one.
    void selectionChanged();

    /// After the repaint that follows any change of the lines.
    void changed();
    /// A click on a linked part, with the link as shown.
    void linkClicked(const QString& link);
    /// stFollow let the view go (false) or holds it at the bottom again (true).
    void followingChanged(bool following);
    /// The pointer entered a linked part, with the link as shown, or left it (empty).
    void linkHovered(const QString& link);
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
    // Whether every pixel of the picture that can be seen is opaque.
    bool PictureOpaque() const;
    void resizeEvent(QResizeEvent* Event) override;
    void moveEvent(QMoveEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void enterEvent(QEnterEvent* Event) override;
    void leaveEvent(QEvent* Event) override;
    void wheelEvent(QWheelEvent* Event) override;
    void contextMenuEvent(QContextMenuEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;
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
    bool HoldsPixels() const override;
    bool PaintsAreasLater() const override;
    double PixelRatio() const override;
    bool ScrollsPicture() const override;
    void ContentMoved(int Rows, const TRect& C) override;
    void Changed() override;
    void ScrolledVert() override;
    void LinkClicked(const std::string& Link) override;
    void Clicked() override;
    void FollowingChanged(bool Following) override;
    void LinkHovered(const std::string& Link) override;
    // A tooltip with the target of the link at the event's point; false where none shows.
    bool ShowLinkToolTip(const QHelpEvent& Event);
    // Whether a left press is the third of a click in one place after a double click
    // that selected a word; forgets the double click either way.
    bool IsThirdPress(const QMouseEvent& Event);
    // Whether the control acts on the key, and so takes it before a shortcut of the window.
    bool TakesKey(const QKeyEvent& Event) const;
    // The focus frame, over the picture and never in it, while focus came from the keyboard.
    void PaintFocusFrame(QPainter& Painter) const;

    TFontSpec FontSpec() const;
    // The part of the control that can be on a screen: its rectangle clipped by every
    // ancestor's and by the screens around its window; an empty part is QRect().
    QRect ShownPart() const;
    // Whether the picture holds the whole control, so that rows of it can be moved.
    bool WholePicture() const;
    // Repaints when the part that can be seen is no longer the one the picture holds.
    void FollowShownPart();
    // The window's frame begins: the picture is painted, and what it moved and painted is
    // scrolled and marked where Qt shows it.
    void PrepareFrame();
    // Asks Qt to show what the canvas painted since it was last asked.
    void ShowPainted();
    // The picture as the passes left it, whole, and kept whole from then on.
    void SettleWholePicture();
    // Paints the whole picture again, leaving what Qt shows alone.
    void RepaintPicture();
    // Paints what the passes left inside Asked where Qt shows it, with no picture between.
    void PaintShown(QPainter& Painter, const QRegion& Asked);
    // Copies Asked from the picture kept whole to where Qt shows it.
    void CopyPicture(QPainter& Painter, const QRegion& Asked);
    // Watches the ancestors' moves and resizes, which move the part that can be seen.
    void WatchAncestors();
    void LayoutBars();
    // The pointer entering or leaving the content: the hover is cleared, then the
    // handlers hear of it.
    void MouseEnter();
    void MouseLeave();
    void FireMouseDown(Qt::MouseButton Button, TShiftState Shift, int X, int Y);
    void FireMouseMove(TShiftState Shift, int X, int Y);
    // Fires the change signal of every property whose value differs from the one last
    // told; called when a call into the view returns, so nested passes tell only the end.
    void NotifyChanges();
    // Fires selectionChanged when the selection shown differs from the one last told.
    void TellSelection();

    // The property values as their change signals last told them.
    struct TNotified {
        TColor Color = clWindow;
        TColor FontColor = clWindowText;
        QColor Background;
        QColor Text;
        bool ParentFont = true;
        TBorderStyle BorderStyle = Zarn::bsSingle;
        int TopIndex = 0;
        int LineHeight = 0;
        TDrawFlags DrawFlags;
        TStickText StickText = Zarn::stTop;
        bool DetectLinks = false;
        bool ModernCodes = false;
        bool StandardPalette = false;
        bool ScrollBarVert = true;
        bool LinkToolTips = true;
        bool StandardContextMenu = false;
        bool HighlightAllMatches = false;
        TLinkStyle LinkStyle = TLinkStyle::Plain;
        bool KeepSelection = false;
        TCopyOnSelect CopyOnSelect = TCopyOnSelect::Both;
        int MarkerLine = -1;
        int WrapIndent = 0;
        int TabWidth = 0;
        TTextDirection TextDirection = TTextDirection::Auto;
        int Unseen = 0;
        int MatchIndex = 0;
        int MatchCount = 0;
        // The selection shown: none, or its ends in reading order.
        bool Selecting = false;
        TPartPos SelFirst;
        TPartPos SelLast;
    };
    TNotified FNotified;

    QScrollBar* FVertBar = nullptr; // child, owned by Qt
    QScrollBar* FHorzBar = nullptr; // child, owned by Qt; never shown
    QTimer* FAutoScroll = nullptr;  // child, owned by Qt
    bool FLeftPressed = false;      // a single left press waits for the release that clicks
    bool FOverBar = false;          // the pointer left the content for the scroll bar
    bool FDestroying = false;       // no events once destruction has begun
    bool FLinkToolTips = true;
    bool FStandardContextMenu = false;
    bool FFocusFromKeys = false;      // focus came by Tab, Backtab or a shortcut: the frame shows
    TTripleClick FTripleClick;        // the double click a third press may follow

    QImage FImage;                    // what the Qt canvas paints once Image() was asked for; paintEvent shows it
    QRect FPictureRect;               // the control's area the picture holds
    qreal FRatio = 1;                 // the pixel ratio it was painted at
    bool FFrameDue = false;           // a pass left the picture stale; the window's next frame paints it
    QRegion FValid;                   // where FImage holds what the control shows
    bool FKeepsWholePicture = false;  // Image() was asked for: FImage's rows move with the content
    QObject* FAncestorWatch = nullptr;       // child, owned by Qt: filters the ancestors
    std::vector<QPointer<QWidget>> FWatched; // the ancestors it filters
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
Q_DECLARE_OPERATORS_FOR_FLAGS(TZarnMemo::FindFlags)

} // namespace Zarn
