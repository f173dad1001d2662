#include "TZarnMemo.h"

#include "QtCanvas.h"
#include "QtClipboard.h"
#include "ZarnPaintGate.h"
#include "ZarnCopy.h"
#include "ZarnCredit.h"
#include "ZarnMemoAccessible.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <string>

namespace Zarn {

namespace {

// The frame: two rings of one pixel.
constexpr int FrameWidth = 2;

// Margins between the frame and the content rectangle.
constexpr int ContentMarginX = 3;
constexpr int ContentMarginY = 4;

constexpr int InitialWidth = 150;
constexpr int InitialHeight = 100;

} // namespace

TZarnMemo::TZarnMemo(QWidget* parent, std::unique_ptr<TCanvas> canvas) : QWidget(parent), FCanvas(std::move(canvas)) {
    if (!FCanvas) {
        auto Qt = std::make_unique<TQtCanvas>();
        FQtCanvas = Qt.get();
        FQtCanvas->SetTarget(&FImage);
        FQtCanvas->SetPalette(palette());
        FCanvas = std::move(Qt);
    }
    FGate = std::make_unique<TPaintGate>(*FCanvas);
    FCanvasFont = MakeCanvasFont();
    resize(InitialWidth, InitialHeight);
    // Every pixel is painted from the backing image, so Qt need not erase first; moves
    // arrive without a button held too, for the hover.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);

    FVertBar = new QScrollBar(Qt::Vertical, this);
    FVertBar->setRange(0, 0);
    FVertBar->setValue(0);
    FVertBar->setSingleStep(1);
    FVertBar->setPageStep(1);
    connect(FVertBar, &QScrollBar::valueChanged, this, [this] { VertScrollChange(); });

    FHorzBar = new QScrollBar(Qt::Horizontal, this);
    FHorzBar->setRange(0, 0);
    FHorzBar->setValue(0);
    connect(FHorzBar, &QScrollBar::valueChanged, this, [this] { HorzScrollChange(); });
    FHorzBar->setVisible(false);
    LayoutBars();

    FLines = std::make_unique<TZarnLines>(this);
    FLines->SetOnChange([this](TObject*) { LinesChange(); });

    InstallAccessibility(*this);
    AddCreditLine();
}

TZarnMemo::~TZarnMemo() {
    FDestroying = true;
    FHoverPart = nullptr;
    FHoverLine = nullptr;
    FLines.reset();
}

void TZarnMemo::AddCreditLine() {
    TZarnLine& Line = FLines->AddLine();
    Line.SetUpdating(true);
    const auto Colour = [&Line](TColor Fore) { Line.AddPart().SetFontColor(Fore); };
    const auto Text = [&Line](std::string_view S) -> TZarnPart& {
        TZarnPart& Part = Line.AddPart();
        Part.SetText(std::string(S));
        return Part;
    };
    TZarnPart& First = Line.AddPart();
    First.SetFontColor(clNavy);
    First.SetBackColor(clWhite);
    Text("TZarnMemo by ");
    Colour(clNavy);
    Text(std::string(CreditAuthor) + " (");
    Colour(clBlue);
    Text(CreditEmail).SetLink(std::string(CreditLink));
    Colour(clNavy);
    Text(")");
    Colour(clBlack);
    Text(".");
    Line.SetUpdating(false);
}

// ---- Properties ----

void TZarnMemo::SetColor(TColor Value) {
    if (Value == FColor) return;
    FColor = Value;
    Paint();
    emit colorChanged(FColor);
    emit backgroundColorChanged(backgroundColor());
}

void TZarnMemo::SetFontColor(TColor Value) {
    if (Value == FFontColor) return;
    FFontColor = Value;
    FCanvasFont = MakeCanvasFont();
    Paint();
    emit fontColorChanged(FFontColor);
    emit textColorChanged(textColor());
}

bool TZarnMemo::ParentFont() const { return !testAttribute(Qt::WA_SetFont); }

void TZarnMemo::SetParentFont(bool Value) {
    if (Value == ParentFont()) return;
    // An empty font resolves nothing of its own and so follows the parent again.
    setFont(Value ? QFont() : font());
}

void TZarnMemo::SetBorderStyle(TBorderStyle Value) {
    if (Value == FBorderStyle) return;
    FBorderStyle = Value;
    Paint();
    emit borderStyleChanged(QtBorderStyle());
}

void TZarnMemo::SetTopIndex(int Value) {
    if (Value == FTopIndex || Value < 0 || Value >= FLines->Count() || FScrollLock) return;
    FTopIndex = Value;
    Paint();
    // A pass that moved it again has told its own value.
    if (FTopIndex == Value) emit topIndexChanged(Value);
}

void TZarnMemo::SetLineHeight(int Value) {
    if (Value == FLineHeight || Value <= 0) return;
    FLineHeight = Value;
    Paint();
    // A pass that raised it again has told its own value.
    if (FLineHeight == Value) emit lineHeightChanged(Value);
}

void TZarnMemo::SetDrawFlags(TDrawFlags Value) {
    if (Value == FDrawFlags) return;
    FDrawFlags = Value;
    DrawContent(*FGate, true, true);
    emit drawFlagsChanged(QtDrawFlags());
}

void TZarnMemo::SetStickText(TStickText Value) {
    if (Value == FStickText) return;
    FStickText = Value;
    DrawContent(*FGate, false, true);
    emit stickTextChanged(QtStickText());
}

bool TZarnMemo::ScrollBarVert() const { return FVertBar->isVisibleTo(this); }

void TZarnMemo::SetScrollBarVert(bool Value) {
    if (Value == ScrollBarVert()) return;
    FVertBar->setVisible(Value);
    // The content rectangle changes with the bar, as a platform realign would repaint.
    Paint();
    emit scrollBarVertChanged(Value);
}

void TZarnMemo::SetScrollBarHoriz(bool) { FHorzBar->setVisible(false); }

TFontStyles TZarnMemo::DefaultFontStyle() const {
    const QFont F = font();
    TFontStyles S;
    if (F.bold()) S += fsBold;
    if (F.italic()) S += fsItalic;
    if (F.underline()) S += fsUnderline;
    if (F.strikeOut()) S += fsStrikeOut;
    return S;
}

TFontSpec TZarnMemo::MakeCanvasFont() const {
    const QFont F = font();
    TFontSpec Font;
    Font.Family = F.family().toStdString();
    Font.PointSize = F.pointSizeF();
    Font.PixelSize = F.pixelSize();
    Font.Style = DefaultFontStyle();
    Font.Color = FFontColor;
    return Font;
}

// ---- Model notices ----

void TZarnMemo::SetCursor(TCursor Cursor) {
    if (FDestroying) return;
    setCursor(Cursor == crHandPoint ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TZarnMemo::LineDestroying(const TZarnLine& Line) {
    if (&Line == FHoverLine) {
        FHoverLine = nullptr;
        if (FHoverPart) SetCursor(crDefault);
        FHoverPart = nullptr;
    }
    FPicture.LineDestroying(Line);
    const int Index = Line.Index();
    if (Index < FDrawnFirst) {
        --FDrawnFirst;
        --FDrawnLast;
    } else if (Index <= FDrawnLast) {
        --FDrawnLast;
    }
    // The recorded ends follow their lines; an end on the doomed line moves to the
    // start of the line that takes its place.
    for (TPartPos* End : {&FSelection.FSelStart, &FSelection.FSelEnd}) {
        if (End->Line > Index)
            --End->Line;
        else if (End->Line == Index)
            *End = TPartPos{Index, 0, 0};
    }
}

void TZarnMemo::PartDestroying(const TZarnPart& Part) {
    if (&Part != FHoverPart) return;
    FHoverPart = nullptr;
    SetCursor(crDefault);
}

// ---- Painting ----

void TZarnMemo::Paint() { DrawContent(*FGate, false, true); }

void TZarnMemo::PrepareImage() {
    if (!FQtCanvas) return;
    const qreal Ratio = devicePixelRatioF();
    const QSize Size = (QSizeF(size()) * Ratio).toSize();
    if (FImage.size() == Size && FImage.devicePixelRatio() == Ratio) return;
    // A pass paints every pixel it shows, so the new image need not be cleared.
    FImage = QImage(Size, QImage::Format_ARGB32_Premultiplied);
    FImage.setDevicePixelRatio(Ratio);
    FImage.fill(Qt::transparent);
    FQtCanvas->SetTarget(nullptr);
    FQtCanvas->SetTarget(&FImage);
    FPicture.Forget();
}

void TZarnMemo::DrawContent(TCanvas& ACanvas, bool MeasureOnly, bool Erase) {
    if (FDestroying) return;
    if (FPassDepth == 0) PrepareImage();
    ++FPassDepth;
    const int Pass = ++FPassCount;
    {
        const TDrawPass Open(ACanvas);
        TDrawFlags Flags = FDrawFlags;
        if (MeasureOnly) Flags += Zarn::dfDontDraw;

        TRect R{0, 0, width(), height()};
        if (FVertBar->isVisibleTo(this)) R.Right = FVertBar->x() - 1;
        const bool Framed = FBorderStyle == Zarn::bsSingle;
        const TRect Inner =
            Framed ? TRect{R.Left + FrameWidth, R.Top + FrameWidth, R.Right - FrameWidth, R.Bottom - FrameWidth} : R;

        // A full painting pass over a picture painted with the same settings can move
        // the lines it shows unchanged; it then erases only what it paints anew. The
        // picture's frame is the one this pass would draw.
        const qreal Ratio = FImage.devicePixelRatio();
        bool Reuse = Erase && !MeasureOnly && &ACanvas == FGate.get() && FQtCanvas && !FSelection.FSelecting &&
                     Ratio == qRound(Ratio) && FPicture.Valid() && FPicture.Key() == PictureKey(Inner, Flags);
        if (Framed && !Reuse) DrawFrame(ACanvas, R);
        R = Inner;

        ACanvas.SetBrushColor(FColor);
        if (Erase && !Reuse) ACanvas.FillRect(R);

        // Measured in whatever font the previous pass left on the canvas.
        const int SampleHeight = ACanvas.TextHeight(HeightSample);
        if (SampleHeight > FLineHeight) SetLineHeight(SampleHeight);

        const TRect C{R.Left + ContentMarginX, R.Top + ContentMarginY, R.Right - ContentMarginX,
                      R.Bottom - ContentMarginY};
        bool BottomUp = false;
        if (FLines->Count() == 0 || FTopIndex >= FLines->Count()) {
            FDrawnFirst = 0;
            FDrawnLast = -1;
            // A pass that ran meanwhile has erased everything already.
            if (Reuse && FPassCount == Pass) ACanvas.FillRect(R);
            FVertBar->setMaximum(0);
        } else {
            const int Rows = (C.Bottom - C.Top) / std::max(FLineHeight, 1);
            FVertBar->setMaximum(std::max(0, FLines->LastIndex() - Rows));
            Reuse = Reuse && FPassCount == Pass;
            FGate->SetPainting(!Reuse);
            BottomUp = FStickText == Zarn::stBottom;
            FLaidOutUnchanged.clear();
            if (BottomUp)
                DrawBottomUp(ACanvas, C, Flags, Reuse);
            else
                DrawTopDown(ACanvas, C, Flags, Reuse);
            FGate->SetPainting(true);
            if (Reuse) ShowLaidOutLines(R, C, Flags);
        }

        // Lines painted over another pass's picture may share rows with its leftovers;
        // a highlight is not part of any line's own pixels.
        if (Erase && !MeasureOnly && FQtCanvas && &ACanvas == FGate.get() && FPassCount == Pass &&
            !FSelection.FSelecting)
            FPicture.Record(PictureKey(R, Flags), *FLines, FDrawnFirst, FDrawnLast);
        else
            FPicture.Forget();

        if (BottomUp) {
            FScrollLock = true;
            FVertBar->setValue(FVertBar->maximum());
            FScrollLock = false;
        }
    }
    --FPassDepth;
    update();
}

TShownPicture::TKey TZarnMemo::PictureKey(const TRect& R, TDrawFlags Flags) const {
    return TShownPicture::TKey{FBorderStyle, FColor, FCanvasFont, FLineHeight, R, Flags, FImage.devicePixelRatio()};
}

void TZarnMemo::DrawFrame(TCanvas& ACanvas, TRect& R) {
    ACanvas.Frame3D(R, clBtnShadow, clWindow);
    ACanvas.Frame3D(R, clWindowText, clBtnFace);
}

void TZarnMemo::ResetCanvasForLine(TCanvas& ACanvas) {
    ACanvas.SetFont(FCanvasFont);
    ACanvas.SetBrushColor(FColor);
}

void TZarnMemo::DrawBottomUp(TCanvas& ACanvas, const TRect& C, TDrawFlags Flags, bool Reuse) {
    const int Last = FLines->Count() - 1;
    int I = Last;
    int X = C.Left;
    int Y = C.Bottom;
    // Each line is placed by the height of its previous layout, then drawn, then Y
    // goes back to the top edge it was just drawn at.
    do {
        TZarnLine& Line = FLines->Items(I);
        Y -= Line.Height();
        LayOutLine(ACanvas, Line, X, Y, C, Flags, Reuse);
        Y -= Line.Height();
        X = C.Left;
        --I;
    } while (I >= 0 && Y >= C.Top);
    FDrawnFirst = I + 1;
    FDrawnLast = Last;
}

void TZarnMemo::DrawTopDown(TCanvas& ACanvas, const TRect& C, TDrawFlags Flags, bool Reuse) {
    const int First = FTopIndex;
    int I = First;
    int X = C.Left;
    int Y = C.Top;
    do {
        LayOutLine(ACanvas, FLines->Items(I), X, Y, C, Flags, Reuse);
        X = C.Left;
        ++I;
    } while (I < FLines->Count() && Y <= C.Bottom);
    FDrawnFirst = First;
    FDrawnLast = I - 1;
}

// ---- Scroll bars and the change chain ----

void TZarnMemo::LayoutBars() {
    const int BarWidth = FVertBar->sizeHint().width();
    FVertBar->setGeometry(width() - BarWidth, 0, BarWidth, height());
    const int BarHeight = FHorzBar->sizeHint().height();
    FHorzBar->setGeometry(0, height() - BarHeight, width() - BarWidth, BarHeight);
}

void TZarnMemo::VertScrollChange() {
    if (FDestroying) return;
    SetTopIndex(FVertBar->value());
    if (FOnScrollVert) FOnScrollVert(this);
    emit scrollVert();
}

void TZarnMemo::HorzScrollChange() {}

void TZarnMemo::LinesChange() {
    if (FDestroying) return;
    Paint();
    if (FOnChange) FOnChange(this);
    emit changed();
}

QSize TZarnMemo::sizeHint() const {
    // Room for about 40 average characters on 10 rows, as a chat pane wants.
    return minimumSizeHint() + QSize(39 * fontMetrics().averageCharWidth(), 9 * std::max(FLineHeight, fontMetrics().height()));
}

QSize TZarnMemo::minimumSizeHint() const {
    // The frame, the margins, the vertical bar and one row of one character.
    const int Frame = FBorderStyle == Zarn::bsSingle ? 2 * FrameWidth : 0;
    const int Bar = FVertBar->isVisibleTo(this) ? FVertBar->sizeHint().width() : 0;
    const int Row = std::max(FLineHeight, fontMetrics().height());
    const QSize Content(fontMetrics().averageCharWidth() + 2 * ContentMarginX, Row + 2 * ContentMarginY);
    return QSize(Content.width() + Frame + Bar, std::max(Content.height() + Frame, FVertBar->minimumSizeHint().height()));
}

void TZarnMemo::CopyAll() {
    TQtClipboard Clipboard;
    Zarn::CopyAll(*FLines, Clipboard);
}

// ---- Qt's events ----

bool TZarnMemo::event(QEvent* Event) {
    // A new screen may bring a new pixel ratio.
    if (Event->type() == QEvent::ScreenChangeInternal) {
        const bool Done = QWidget::event(Event);
        Paint();
        return Done;
    }
    return QWidget::event(Event);
}

void TZarnMemo::paintEvent(QPaintEvent* Event) {
    if (!FQtCanvas) return;
    QPainter Painter(this);
    Painter.drawImage(Event->rect(), FImage, QRectF(QRectF(Event->rect()).topLeft() * FImage.devicePixelRatio(),
                                                     QSizeF(Event->rect().size()) * FImage.devicePixelRatio()));
}

void TZarnMemo::resizeEvent(QResizeEvent* Event) {
    QWidget::resizeEvent(Event);
    LayoutBars();
    Paint();
}

void TZarnMemo::showEvent(QShowEvent* Event) {
    QWidget::showEvent(Event);
    Paint();
}

void TZarnMemo::changeEvent(QEvent* Event) {
    QWidget::changeEvent(Event);
    switch (Event->type()) {
    case QEvent::PaletteChange:
        if (FQtCanvas) FQtCanvas->SetPalette(palette());
        FPicture.Forget();
        Paint();
        // System colours read through the palette.
        if (IsSystemColor(FColor)) emit backgroundColorChanged(backgroundColor());
        if (IsSystemColor(FFontColor)) emit textColorChanged(textColor());
        break;
    case QEvent::FontChange:
        FCanvasFont = MakeCanvasFont();
        Paint();
        if (FNotifiedParentFont != ParentFont()) emit parentFontChanged(FNotifiedParentFont = ParentFont());
        break;
    default:
        break;
    }
}

} // namespace Zarn
