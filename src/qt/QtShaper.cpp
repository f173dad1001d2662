#include "QtShaper.h"

#include <hb.h>

#include <algorithm>

namespace Zarn {

namespace {

// Scripts whose ligatures are a typographic choice rather than how the script is written:
// there they stay off, with kerning, so that Latin, Greek and Cyrillic keep the positions
// they have character by character. Elsewhere ligatures are part of the writing (Arabic
// lam-alef, Indic conjuncts) or of the symbols (emoji sequences, of no script of their own).
bool OptionalLigatures(hb_script_t Script) {
    return Script == HB_SCRIPT_LATIN || Script == HB_SCRIPT_GREEK || Script == HB_SCRIPT_CYRILLIC;
}

bool Neutral(hb_script_t Script) {
    return Script == HB_SCRIPT_COMMON || Script == HB_SCRIPT_INHERITED || Script == HB_SCRIPT_UNKNOWN;
}

int Pixels(hb_position_t P) { return static_cast<int>((P >= 0 ? P + 32 : P - 31) / 64); }

} // namespace

TQtShaper::TQtShaper() : FBuffer(hb_buffer_create()) {}

TQtShaper::~TQtShaper() { hb_buffer_destroy(FBuffer); }

void TQtShaper::Pieces(const std::vector<char32_t>& Codes, const std::vector<int>& Fonts) {
    FPieces.clear();
    hb_unicode_funcs_t* Unicode = hb_unicode_funcs_get_default();
    // Characters of no script of their own (spaces, digits, marks) go with the script
    // before them, or the first one after them at the start.
    hb_script_t Current = HB_SCRIPT_COMMON;
    for (char32_t C : Codes) {
        const hb_script_t S = hb_unicode_script(Unicode, C);
        if (!Neutral(S)) {
            Current = S;
            break;
        }
    }
    for (std::size_t I = 0; I < Codes.size(); ++I) {
        const hb_script_t S = hb_unicode_script(Unicode, Codes[I]);
        if (!Neutral(S)) Current = S;
        const int Font = Fonts[I];
        if (!FPieces.empty() && FPieces.back().Font == Font && FPieces.back().Script == Current)
            ++FPieces.back().Count;
        else
            FPieces.push_back(TPiece{static_cast<int>(I), 1, Font, static_cast<unsigned>(Current)});
    }
}

void TQtShaper::Shape(const std::vector<char32_t>& Codes, const std::vector<int>& Fonts,
                      const std::function<TQtHarfBuzzFont&(int)>& FontOf, bool RightToLeft, TShapedRun& Run) {
    Run.RightToLeft = RightToLeft;
    Run.Glyphs.clear();
    Run.Clusters.clear();
    Run.Width = 0;
    Pieces(Codes, Fonts);
    if (RightToLeft) std::reverse(FPieces.begin(), FPieces.end());
    FClusters.clear();
    hb_position_t Pen = 0; // 64ths of a pixel from the run's left edge
    for (const TPiece& Piece : FPieces) {
        TQtHarfBuzzFont& Font = FontOf(Piece.Font);
        hb_buffer_clear_contents(FBuffer);
        hb_buffer_add_utf32(FBuffer, reinterpret_cast<const uint32_t*>(Codes.data()), static_cast<int>(Codes.size()),
                            static_cast<unsigned>(Piece.Start), Piece.Count);
        hb_buffer_set_direction(FBuffer, RightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        hb_buffer_set_script(FBuffer, static_cast<hb_script_t>(Piece.Script));
        hb_buffer_guess_segment_properties(FBuffer);
        const bool Off = OptionalLigatures(static_cast<hb_script_t>(Piece.Script));
        const hb_feature_t Features[] = {{HB_TAG('k', 'e', 'r', 'n'), 0, 0, ~0u},
                                         {HB_TAG('l', 'i', 'g', 'a'), 0, 0, ~0u},
                                         {HB_TAG('c', 'l', 'i', 'g'), 0, 0, ~0u}};
        hb_shape(Font.Font(), FBuffer, Features, Off ? 3u : 1u);
        unsigned Count = 0;
        const hb_glyph_info_t* Infos = hb_buffer_get_glyph_infos(FBuffer, &Count);
        const hb_glyph_position_t* Positions = hb_buffer_get_glyph_positions(FBuffer, &Count);
        for (unsigned G = 0; G < Count; ++G) {
            const int Cluster = static_cast<int>(Infos[G].cluster);
            Run.Glyphs.push_back(TShapedGlyph{Infos[G].codepoint, static_cast<std::uint16_t>(Piece.Font),
                                              Pixels(Pen + Positions[G].x_offset), -Pixels(Positions[G].y_offset),
                                              Cluster});
            // A cluster's glyphs stand together: it spans from its first glyph's pen to its last's.
            const int Left = Pixels(Pen);
            Pen += Positions[G].x_advance;
            if (FClusters.empty() || FClusters.back().First != Cluster) {
                FClusters.push_back(TShapedCluster{Cluster, 0, Left, 0});
            }
            FClusters.back().Width = Pixels(Pen) - FClusters.back().Left;
        }
    }
    Run.Width = Pixels(Pen);
    // Logical order; each cluster runs to where the next begins.
    std::sort(FClusters.begin(), FClusters.end(),
              [](const TShapedCluster& A, const TShapedCluster& B) { return A.First < B.First; });
    for (std::size_t K = 0; K < FClusters.size(); ++K) {
        const int Next = K + 1 < FClusters.size() ? FClusters[K + 1].First : static_cast<int>(Codes.size());
        FClusters[K].Count = Next - FClusters[K].First;
    }
    Run.Clusters = FClusters;
}

} // namespace Zarn
