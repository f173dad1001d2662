// The canvas on Qt: measures with the font's own advances and paints with QPainter on
// the control's backing image, every glyph at the integer position its prefix measures;
// shaped runs go through HarfBuzz (QtShaper.h), each fallback font's piece in its own font.
#pragma once

#include "Canvas.h"
#include "GraphemeBreaks.h"
#include "QtShaper.h"

#include <QColor>
#include <QGlyphRun>
#include <QPainter>
#include <QPalette>
#include <QPoint>
#include <QRawFont>
#include <QPointF>
#include <QRect>
#include <QRegion>

#include <memory>
#include <optional>
#include <vector>

class QImage;

namespace Zarn {

// C as a Qt canvas with Palette paints it: system colours from the palette, clNone
// transparent, any other from its bytes.
ZARNMEMO_EXPORT QColor ResolveColor(TColor C, const QPalette& Palette);

class ZARNMEMO_EXPORT TQtCanvas : public TCanvas {
public:
    TQtCanvas();
    ~TQtCanvas() override;
    TQtCanvas(const TQtCanvas&) = delete;
    TQtCanvas& operator=(const TQtCanvas&) = delete;

    // The image painted on; may be null (measuring still works). Drawing happens in
    // logical pixels whatever the image's device pixel ratio. An open painter holds the
    // image, so set the target again (or to null) before replacing the image itself.
    void SetTarget(QImage* Target);
    // Paints with Painter (a widget's in its paint event, which clips to the event's
    // region) in place of the target, at the owner's coordinates, until set to null.
    void SetPainter(QPainter* Painter);
    // Whether, with nothing to paint on, the areas it would have filled are logged all the
    // same: a host that paints them elsewhere later learns where they are.
    void SetLogsUnpainted(bool Logs) { FLogsUnpainted = Logs; }
    // The point of the owner's coordinates that the target's top-left pixel shows: a
    // target covering only part of the owner's area paints at this offset.
    void SetOrigin(QPoint Origin);
    // The areas painted on the target (in the owner's coordinates) since the last take,
    // which are then forgotten: where the target's pixels may differ from those shown.
    QRegion TakePainted();
    // Forgets the areas painted since the last take.
    void ForgetPainted() { FPainted.clear(); }
    // Where the system colours come from: clWindow Base, clWindowText Text,
    // clBtnFace Button, clBtnShadow Dark, clHighlight Highlight, clHighlightText
    // HighlightedText.
    void SetPalette(const QPalette& Palette);
    // C as painted: system colours from the palette, clNone transparent.
    QColor ResolveColor(TColor C) const;

    TColor FontColor() const override { return FFontColor; }
    void SetFontColor(TColor C) override { FFontColor = C; }
    TFontStyles FontStyle() const override { return FStyle; }
    void SetFontStyle(TFontStyles S) override;
    TColor BrushColor() const override { return FBrushColor; }
    void SetBrushColor(TColor C) override { FBrushColor = C; }
    void SetFont(const TFontSpec& Font) override;

    int TextWidth(std::string_view Text) override;
    int TextHeight(std::string_view Text) override;
    void CharAdvances(std::string_view Text, std::vector<int>& Advances) override;
    // The current face's: every face measures as it did when made, and no two share one.
    std::uint64_t MeasureStamp() override;

    void TextRect(const TRect& R, int X, int Y, std::string_view Text) override;
    void ShapeText(std::string_view Text, bool RightToLeft, TShapedRun& Run) override;
    void DrawShapedRun(const TRect& R, int X, int Y, std::string_view Text, const TShapedRun& Run) override;
    // The font a shaped glyph of the current font and style comes from, by its number.
    QRawFont ShapedFont(int Number);
    // Whether runs of simple left-to-right text, which shape as they measure character by
    // character, go through HarfBuzz too (off: they take the faster character path), so
    // that the two can be compared.
    void SetShapeAlways(bool Always) { FShapeAlways = Always; }
    void FillRect(const TRect& R) override;
    void FillSolid(const TRect& R, TColor C) override;
    void StretchDraw(const TRect& R, const TBitmap* Bitmap) override;
    bool Opaque(TColor C) const override { return C != clNone && ResolveColor(C).alpha() == 255; }

    void BeginDraw() override;
    void EndDraw() override;

private:
    struct TFace;
    struct TFamily;

    // Opens a painter for one operation unless a drawing pass already has one.
    class TPass {
    public:
        explicit TPass(TQtCanvas& Canvas) : FCanvas(Canvas), FOpen(Canvas) {}
        // The open painter, or none when there is nothing to paint on.
        QPainter* Painter() const;

    private:
        TQtCanvas& FCanvas;
        TDrawPass FOpen;
    };

    // What the canvas knows of the target's pixels: an area it filled with one colour,
    // less what it painted over since, while no one else wrote to the image (taking
    // its bits for writing changes its cache key). A band inside in that colour needs
    // no fill of its own.
    class TKnownFill {
    public:
        void Filled(const QRect& Area, TColor Color, const QImage& Image);
        void PaintedOver(const QRect& Area);
        bool Holds(const QRect& Area, TColor Color, const QImage& Image) const;
        void Forget();

    private:
        QRect FArea;
        TColor FColor = clNone; // clNone: nothing known
        qint64 FImageKey = 0;
        std::vector<QRect> FPaintedSince;
    };

    // The glyphs of one font gathered for a text run.
    struct TGlyphRunBuffer {
        std::vector<quint32> Indexes;
        std::vector<QPointF> Positions;
    };

    TFace& Face();
    // A text run's glyphs gathered into FRuns, font by font, from the pen at Start (on
    // the baseline): where the pen ends, whether R cut the run, whether ink may leave R.
    struct TGathered {
        int Pen;
        bool Cut;
        bool Spill;
    };
    TGathered GatherGlyphs(TFace& F, const TRect& R, QPoint Start, std::string_view Text);
    // Paints what GatherGlyphs gathered, one glyph run per font, and empties the buffers.
    void DrawGathered(QPainter& P, TFace& F);
    // Opens the painter on the target, shifted by the origin.
    void OpenPainter();
    // Shapes FCodes as their characters measure, when all are simple and of one font.
    bool ShapeByCharacters(TFace& F, TShapedRun& Run);
    // Fills Box with the brush unless it is known to hold that colour already.
    void FillBand(QPainter& P, const QRect& Box);
    // Paints text into the band R: opens the painter, fills the band, then calls
    // Paint(painter, band); nothing where R is empty or there is nothing to paint on.
    template <class TPaint>
    void PaintBand(const TRect& R, TPaint&& Paint);
    // Underline and strike-out from Left to Right on the baseline, in Color.
    void DrawLines(QPainter& P, TFace& F, int Left, int Right, int Baseline, const QColor& Color);
    void Painted(const QRect& Box);
    // The pixel ratio of what is painted on.
    qreal TargetRatio() const;

    QImage* FTarget = nullptr;
    QPainter* FLent = nullptr; // in place of FTarget's painter while set
    bool FLogsUnpainted = false;
    QPoint FOrigin;
    std::optional<QPainter> FPainter; // open while FDepth > 0 and there is a target
    int FDepth = 0;                   // nesting of drawing passes
    std::vector<QRect> FPainted;      // areas painted since the last take
    QPalette FPalette;

    TFontSpec FFont;
    TColor FFontColor = clBlack;
    TColor FBrushColor = clWhite;
    TFontStyles FStyle;

    std::vector<TFamily> FFamilies; // every font set so far, each with its styled faces
    std::size_t FFamily = 0;        // index of the current font in FFamilies
    TFace* FFace = nullptr;         // the current font's face for FStyle; none until needed

    TKnownFill FKnown;

    // Glyph run buffers by font index of the face, kept to spare an allocation per paint.
    std::vector<TGlyphRunBuffer> FRuns;
    std::vector<int> FFontsMet;
    QGlyphRun FGlyphRun;

    // Shaping: the run's code points and their fonts, its clusters, kept between runs.
    TQtShaper FShaper;
    TGraphemeBreaks FClusters;
    std::vector<int> FBounds;
    std::vector<char32_t> FCodes;
    std::vector<int> FCodeFonts;
    bool FShapeAlways = false;
};

} // namespace Zarn
