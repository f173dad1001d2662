/// \file
/// Small value types shared by the model, the layout and the control.
#pragma once

#include "ZarnExport.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string_view>

namespace Zarn {

/// 0x00BBGGRR, red in the low byte. Values with high bits set are symbolic.
using TColor = std::uint32_t;

inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clBlue = 0xFF0000;

/// System colours: outside the 0x00BBGGRR range, resolved by the canvas when painting.
inline constexpr TColor clSystemColor = 0xFF000000;
inline constexpr TColor clWindow = clSystemColor | 5;
inline constexpr TColor clWindowText = clSystemColor | 8;
inline constexpr TColor clBtnFace = clSystemColor | 15;
inline constexpr TColor clBtnShadow = clSystemColor | 16;
/// The platform's colours of highlighted text: its background and its text.
inline constexpr TColor clHighlight = clSystemColor | 13;
inline constexpr TColor clHighlightText = clSystemColor | 14;
/// The platform's colour of links.
inline constexpr TColor clLink = clSystemColor | 17;

/// How linked text looks: as any text (the default); underlined while the pointer
/// is over it; always underlined and in clLink.
enum class TLinkStyle : std::uint8_t { Plain, UnderlineOnHover, Underlined };

/// How a line's or a paragraph's own direction is found.
enum class TTextDirection : std::uint8_t {
    Auto,        ///< from the first strong character; left to right when there is none
    LeftToRight, ///< forced
    RightToLeft, ///< forced
};

constexpr bool IsSystemColor(TColor C) { return (C & 0xFF000000u) == clSystemColor; }

/// A set of enum values kept as one byte, a bit per value.
template <typename E>
class TSet {
public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<E> Items) {
        for (E Item : Items) FBits |= Bit(Item);
    }
    static constexpr TSet FromBits(std::uint8_t Bits) { TSet S; S.FBits = Bits; return S; }

    constexpr bool Contains(E Item) const { return (FBits & Bit(Item)) != 0; }
    constexpr TSet operator+(E Item) const { return FromBits(FBits | Bit(Item)); }
    constexpr TSet operator-(E Item) const { return FromBits(FBits & ~Bit(Item)); }
    constexpr TSet& operator+=(E Item) { FBits |= Bit(Item); return *this; }
    constexpr TSet& operator-=(E Item) { FBits &= ~Bit(Item); return *this; }
    constexpr bool Empty() const { return FBits == 0; }
    constexpr std::uint8_t Bits() const { return FBits; }
    friend constexpr bool operator==(TSet A, TSet B) { return A.FBits == B.FBits; }

private:
    static constexpr std::uint8_t Bit(E Item) { return static_cast<std::uint8_t>(1u << static_cast<unsigned>(Item)); }
    std::uint8_t FBits = 0;
};

enum class TFontStyle : std::uint8_t { fsBold = 0, fsItalic = 1, fsUnderline = 2, fsStrikeOut = 3, fsMonospace = 4 };
using TFontStyles = TSet<TFontStyle>;
inline constexpr TFontStyle fsBold = TFontStyle::fsBold;
inline constexpr TFontStyle fsItalic = TFontStyle::fsItalic;
inline constexpr TFontStyle fsUnderline = TFontStyle::fsUnderline;
inline constexpr TFontStyle fsStrikeOut = TFontStyle::fsStrikeOut;
/// The text in a fixed-pitch face instead of the font's own family.
inline constexpr TFontStyle fsMonospace = TFontStyle::fsMonospace;

enum class TDrawFlag : std::uint8_t { dfDontDraw = 0, dfWordWrap = 1, dfStretchImages = 2, dfAlignMiddle = 3, dfAlignBottom = 4,
                                      dfWordBreak = 5 };
using TDrawFlags = TSet<TDrawFlag>;
inline constexpr TDrawFlag dfDontDraw = TDrawFlag::dfDontDraw;
inline constexpr TDrawFlag dfWordWrap = TDrawFlag::dfWordWrap;
inline constexpr TDrawFlag dfStretchImages = TDrawFlag::dfStretchImages;
inline constexpr TDrawFlag dfAlignMiddle = TDrawFlag::dfAlignMiddle;
inline constexpr TDrawFlag dfAlignBottom = TDrawFlag::dfAlignBottom;
/// With dfWordWrap: rows break after a space or a hyphen where one fits.
inline constexpr TDrawFlag dfWordBreak = TDrawFlag::dfWordBreak;

/// stFollow holds the view at the bottom while the bar is at its end, as stBottom does;
/// a scroll away lets it go, and a scroll back to the end holds it again.
enum TStickText : std::uint8_t { stTop = 0, stNone = 1, stBottom = 2, stFollow = 3 };

enum TPartKind : std::uint8_t { pkNone = 0, pkText = 1, pkColor = 2, pkStyle = 3, pkImage = 4 };

enum TBorderStyle : std::uint8_t { bsNone = 0, bsSingle = 1 };

enum TCursor : std::uint8_t { crDefault = 0, crHandPoint = 1 };

struct TPoint {
    int X = 0;
    int Y = 0;
    friend constexpr bool operator==(const TPoint&, const TPoint&) = default;
};

/// Right and Bottom lie just outside the rectangle.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    constexpr int Width() const { return Right - Left; }
    constexpr int Height() const { return Bottom - Top; }
    friend constexpr bool operator==(const TRect&, const TRect&) = default;
};

/// Left <= x < Right and Top <= y < Bottom.
constexpr bool PtInRect(const TRect& R, const TPoint& P) {
    return P.X >= R.Left && P.X < R.Right && P.Y >= R.Top && P.Y < R.Bottom;
}

/// The overlap of A and B; all zero (and false) when they do not meet or either is empty.
constexpr bool IntersectRect(TRect& Dest, const TRect& A, const TRect& B) {
    TRect R{A.Left > B.Left ? A.Left : B.Left, A.Top > B.Top ? A.Top : B.Top,
            A.Right < B.Right ? A.Right : B.Right, A.Bottom < B.Bottom ? A.Bottom : B.Bottom};
    if (R.Left >= R.Right || R.Top >= R.Bottom) {
        Dest = TRect{};
        return false;
    }
    Dest = R;
    return true;
}

/// A place in the line list: 0-based line and part, 1-based character (0: none).
struct TPartPos {
    int Line = 0;
    int Part = 0;
    int Char = 0;
    friend constexpr bool operator==(const TPartPos&, const TPartPos&) = default;
};

/// Reading order: line first, then part, then character.
constexpr bool PosLess(const TPartPos& A, const TPartPos& B) {
    if (A.Line != B.Line) return A.Line < B.Line;
    if (A.Part != B.Part) return A.Part < B.Part;
    return A.Char < B.Char;
}

/// The band height sample and the least line height: "W|j_" and a grave accent.
inline constexpr std::string_view HeightSample = "W|j_`";

/// The average character tab stops and the least room of an indented row are counted
/// in: a digit's advance, the width of one column of figures.
inline constexpr std::string_view IndentUnitSample = "0";

/// Root of the model's objects; events carry one as their sender.
class ZARNCORE_EXPORT TObject {
public:
    virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

} // namespace Zarn
