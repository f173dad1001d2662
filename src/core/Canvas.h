/// \file
/// The drawing surface the layout paints on. The core never knows what is behind it.
#pragma once

#include "ZarnTypes.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Zarn {

/// A bitmap borrowed from the host; the core only asks its size.
class ZARNCORE_EXPORT TBitmap {
public:
    virtual ~TBitmap() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
};

/// What a control copies into the canvas before each line: the whole font.
struct TFontSpec {
    std::string Family;
    double PointSize = 0; ///< 0 or below: PixelSize is used
    int PixelSize = 0;
    TFontStyles Style;
    TColor Color = 0;
    friend bool operator==(const TFontSpec&, const TFontSpec&) = default;
};

/// One glyph of a shaped run.
struct TShapedGlyph {
    std::uint32_t Index = 0; ///< the glyph in its font; 0 is the font's missing glyph (a box)
    std::uint16_t Font = 0;  ///< the canvas's own number for the font it comes from (fallbacks)
    std::int32_t X = 0;      ///< its origin from the run's left edge
    std::int32_t Y = 0;      ///< its origin below the baseline (a mark placed higher: negative)
    std::int32_t Cluster = 0; ///< the first character (0-based in the run) of its cluster
    friend bool operator==(const TShapedGlyph&, const TShapedGlyph&) = default;
};

/// Characters First .. First + Count - 1 of a run, shaped together: the least unit a
/// position may fall on. Left and Width place it in the run, from the run's left edge.
struct TShapedCluster {
    int First = 0;
    int Count = 0;
    int Left = 0;
    int Width = 0;
    friend bool operator==(const TShapedCluster&, const TShapedCluster&) = default;
};

/// A run of text (one font, one style, one direction) shaped as a whole.
struct TShapedRun {
    bool RightToLeft = false;
    int Width = 0;
    /// Left to right as painted; a canvas that does not shape leaves this empty.
    std::vector<TShapedGlyph> Glyphs;
    /// In logical order, every character of the run in exactly one; Lefts fall from the
    /// run's right edge in a right-to-left run.
    std::vector<TShapedCluster> Clusters;
};

/// Text is bytes; a character is one UTF-8 sequence or a lone byte (see Utf8.h).
///
/// Two ways to put text down. Character by character: TextWidth of any prefix is where
/// TextRect paints the next glyph, and CharAdvances gives one integer advance per
/// character summing to TextWidth. Shaped: ShapeText shapes a run of one direction as a
/// whole (joined letters, conjuncts, marks on their bases, emoji sequences, with kerning
/// and optional ligatures off, so a run of simple Latin text measures and paints as it
/// does character by character) and gives positions per cluster, in logical order;
/// DrawShapedRun paints it. A row's runs, each shaped alone, are painted in visual order.
/// The defaults shape nothing: each character is its cluster with its CharAdvances
/// width, placed from the right in a right-to-left run, so a canvas that only knows
/// characters still keeps the contract for text that needs no shaping.
class ZARNCORE_EXPORT TCanvas {
public:
    virtual ~TCanvas() = default;

    virtual TColor FontColor() const = 0;
    virtual void SetFontColor(TColor C) = 0;
    virtual TFontStyles FontStyle() const = 0;
    virtual void SetFontStyle(TFontStyles S) = 0;
    virtual TColor BrushColor() const = 0;
    virtual void SetBrushColor(TColor C) = 0;
    /// The whole font, colour and style included.
    virtual void SetFont(const TFontSpec& Font) = 0;

    virtual int TextWidth(std::string_view Text) = 0;
    virtual int TextHeight(std::string_view Text) = 0;
    /// Appends one advance per character of Text to Advances.
    virtual void CharAdvances(std::string_view Text, std::vector<int>& Advances) = 0;
    /// Names what CharAdvances gives in the current font and style: two calls that return
    /// the same stamp other than 0 measure every text alike, on any canvas, for as long as
    /// the process runs. 0 promises nothing, and a layout then measures every time.
    virtual std::uint64_t MeasureStamp() { return 0; }

    /// Fills R with the brush colour and paints Text with its origin at (X, Y), clipped to R.
    virtual void TextRect(const TRect& R, int X, int Y, std::string_view Text) = 0;

    /// Replaces Run with Text shaped in the current font and style as one run of the
    /// given direction (the bidirectional algorithm's, for a run of one level).
    virtual void ShapeText(std::string_view Text, bool RightToLeft, TShapedRun& Run);
    /// Fills R with the brush colour and paints Run, shaped from Text in the current font
    /// and style, with its left edge at X and the top of its text at Y, clipped to R.
    virtual void DrawShapedRun(const TRect& R, int X, int Y, std::string_view Text, const TShapedRun& Run);
    /// Fills R with the brush colour.
    virtual void FillRect(const TRect& R) = 0;
    /// Fills R with C; the brush is left alone (frame lines).
    virtual void FillSolid(const TRect& R, TColor C) = 0;
    /// Scales the whole bitmap into R.
    virtual void StretchDraw(const TRect& R, const TBitmap* Bitmap) = 0;
    /// Whether a fill in C hides every pixel under it.
    virtual bool Opaque(TColor C) const { return C != clNone; }

    /// A drawing pass; passes may nest, only the outermost opens and closes the surface.
    /// Whether what is painted on this canvas reaches a picture; false for one that only
    /// measures, so that nothing is painted twice to no end.
    virtual bool Paints() const { return true; }
    virtual void BeginDraw() {}
    virtual void EndDraw() {}

    /// One-pixel ring on the outermost pixels of R: top and left in TopLeft, right and
    /// bottom in BottomRight, which also owns the top-right and bottom-left corners.
    /// R shrinks by one pixel on every side.
    void Frame3D(TRect& R, TColor TopLeft, TColor BottomRight);
};

/// Keeps a drawing pass open on a canvas for as long as it lives.
class ZARNCORE_EXPORT TDrawPass {
public:
    explicit TDrawPass(TCanvas& Canvas) : FCanvas(Canvas) { FCanvas.BeginDraw(); }
    ~TDrawPass() { FCanvas.EndDraw(); }
    TDrawPass(const TDrawPass&) = delete;
    TDrawPass& operator=(const TDrawPass&) = delete;

private:
    TCanvas& FCanvas;
};

} // namespace Zarn
