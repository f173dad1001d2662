/// \file
/// The drawing surface the layout paints on. The core never knows what is behind it.
#pragma once

#include "ZarnTypes.h"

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

/// Text is bytes; a character is one UTF-8 sequence or a lone byte (see Utf8.h).
/// Contract: TextWidth of any prefix is where TextRect paints the next glyph, and
/// CharAdvances gives one integer advance per character summing to TextWidth.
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

    /// Fills R with the brush colour and paints Text with its origin at (X, Y), clipped to R.
    virtual void TextRect(const TRect& R, int X, int Y, std::string_view Text) = 0;
    /// Fills R with the brush colour.
    virtual void FillRect(const TRect& R) = 0;
    /// Fills R with C; the brush is left alone (frame lines).
    virtual void FillSolid(const TRect& R, TColor C) = 0;
    /// Scales the whole bitmap into R.
    virtual void StretchDraw(const TRect& R, const TBitmap* Bitmap) = 0;
    /// Whether a fill in C hides every pixel under it.
    virtual bool Opaque(TColor C) const { return C != clNone; }

    /// A drawing pass; passes may nest, only the outermost opens and closes the surface.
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
