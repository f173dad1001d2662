// A font as HarfBuzz shapes with it: its tables read through Qt's raw font, its glyph
// advances Qt's own rounded to whole pixels, so that a glyph shaped alone measures as the
// character does when it is measured by itself.
#pragma once

#include <QRawFont>

#include <vector>

struct hb_font_t;
struct hb_font_funcs_t;

namespace Zarn {

class TQtHarfBuzzFont {
public:
    explicit TQtHarfBuzzFont(const QRawFont& Font);
    ~TQtHarfBuzzFont();
    TQtHarfBuzzFont(const TQtHarfBuzzFont&) = delete;
    TQtHarfBuzzFont& operator=(const TQtHarfBuzzFont&) = delete;

    hb_font_t* Font() const { return FFont; }
    const QRawFont& Raw() const { return FRaw; }
    /// The glyph's advance in whole logical pixels, as Qt lays it out.
    int Advance(quint32 Glyph);

private:
    QRawFont FRaw;
    hb_font_funcs_t* FFuncs = nullptr;
    hb_font_t* FParent = nullptr; // reads the tables
    hb_font_t* FFont = nullptr;   // the parent with Qt's advances
    std::vector<int> FAdvances;   // by glyph, -1 until asked
};

} // namespace Zarn
