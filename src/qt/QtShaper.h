// Shapes a run of one direction with HarfBuzz: cut into pieces of one font and one script,
// each shaped with the whole run around it as context, placed in the run's visual order,
// whole pixels for every glyph and cluster.
#pragma once

#include "Canvas.h"
#include "QtHarfBuzzFont.h"

#include <functional>
#include <vector>

struct hb_buffer_t;

namespace Zarn {

class TQtShaper {
public:
    TQtShaper();
    ~TQtShaper();
    TQtShaper(const TQtShaper&) = delete;
    TQtShaper& operator=(const TQtShaper&) = delete;

    /// Replaces Run with Codes (one code point a character, as shown) shaped right to left
    /// or left to right; Fonts gives each character's font number, and FontOf the font
    /// behind a number. Glyphs take the number of their font.
    void Shape(const std::vector<char32_t>& Codes, const std::vector<int>& Fonts,
               const std::function<TQtHarfBuzzFont&(int)>& FontOf, bool RightToLeft, TShapedRun& Run);

private:
    struct TPiece {
        int Start;
        int Count;
        int Font;
        unsigned Script; // hb_script_t
    };
    void Pieces(const std::vector<char32_t>& Codes, const std::vector<int>& Fonts);

    hb_buffer_t* FBuffer = nullptr;
    std::vector<TPiece> FPieces;
    std::vector<TShapedCluster> FClusters; // by cluster, in the order placed
};

} // namespace Zarn
