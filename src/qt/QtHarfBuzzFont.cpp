/*
 * Builds a HarfBuzz font over a QRawFont in two layers: a parent that reads font tables on demand,
 * and a sub-font that replaces only the horizontal advance. Shaping with the sub-font calls
 * AdvanceOf, which comes back to this object's cached Advance; other queries fall through to the
 * parent.
 */
#include "QtHarfBuzzFont.h"

#include <QByteArray>
#include <QtMath>

#include <hb-ot.h>
#include <hb.h>

namespace Zarn {

namespace {

// HarfBuzz asks for a table when it first needs it; the blob keeps Qt's copy alive.
hb_blob_t* ReferenceTable(hb_face_t*, hb_tag_t Tag, void* Data) {
    // The tag packs four characters, highest byte first: 0x6B65726E becomes "kern".
    const char Name[5] = {static_cast<char>(Tag >> 24), static_cast<char>(Tag >> 16), static_cast<char>(Tag >> 8),
                          static_cast<char>(Tag), 0};
    auto* Table = new QByteArray(static_cast<const QRawFont*>(Data)->fontTable(Name));
    return hb_blob_create(Table->constData(), static_cast<unsigned>(Table->size()), HB_MEMORY_MODE_READONLY, Table,
                          [](void* P) { delete static_cast<QByteArray*>(P); });
}

hb_position_t AdvanceOf(hb_font_t*, void* Font, hb_codepoint_t Glyph, void*) {
    return static_cast<TQtHarfBuzzFont*>(Font)->Advance(Glyph) * 64;
}

} // namespace

TQtHarfBuzzFont::TQtHarfBuzzFont(const QRawFont& Font) : FRaw(Font) {
    // The face owns a heap copy of the raw font, freed when HarfBuzz drops the face, so table
    // reads do not depend on this object's lifetime.
    hb_face_t* Face = hb_face_create_for_tables(ReferenceTable, new QRawFont(FRaw),
                                                [](void* P) { delete static_cast<QRawFont*>(P); });
    FParent = hb_font_create(Face);
    // The parent font holds its own reference to the face.
    hb_face_destroy(Face);
    // Positions in 64ths of a logical pixel.
    const int Scale = qRound(FRaw.pixelSize() * 64);
    hb_font_set_scale(FParent, Scale, Scale);
    FFont = hb_font_create_sub_font(FParent);
    FFuncs = hb_font_funcs_create();
    hb_font_funcs_set_glyph_h_advance_func(FFuncs, AdvanceOf, nullptr, nullptr);
    hb_font_funcs_make_immutable(FFuncs);
    // HarfBuzz keeps this bare pointer, so the object must stay at one address while the font is
    // in use.
    hb_font_set_funcs(FFont, FFuncs, this, nullptr);
}

TQtHarfBuzzFont::~TQtHarfBuzzFont() {
    hb_font_destroy(FFont);
    hb_font_destroy(FParent);
    hb_font_funcs_destroy(FFuncs);
}

int TQtHarfBuzzFont::Advance(quint32 Glyph) {
    // Grows to the highest glyph asked for; -1 marks the unmeasured ones, since zero is a valid
    // advance.
    if (Glyph >= FAdvances.size()) FAdvances.resize(Glyph + 1, -1);
    int& A = FAdvances[Glyph];
    if (A < 0) {
        QPointF Advance;
        FRaw.advancesForGlyphIndexes(&Glyph, &Advance, 1);
        A = qRound(Advance.x());
    }
    return A;
}

} // namespace Zarn
