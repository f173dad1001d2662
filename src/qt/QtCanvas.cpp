#include "QtCanvas.h"

#include "QtBitmap.h"
#include "SimpleText.h"
#include "Utf8.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QRawFont>
#include <QTextLayout>
#include <QtMath>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <unordered_map>

namespace Zarn {

namespace {

// Code points below this are kept in a flat table per face; the rest in a hash.
constexpr char32_t FlatGlyphs = 0x800;

// Control bytes show as their Unicode control pictures.
constexpr char32_t ControlPicture(unsigned char B) { return B == 0x7F ? 0x2421 : 0x2400 + B; }

// Calls Fn with the code point shown for every character of Text, in order.
template <typename F>
void ForEachCode(std::string_view Text, F&& Fn) {
    for (std::size_t I = 0; I < Text.size();) {
        const auto B = static_cast<unsigned char>(Text[I]);
        if (B < 0x80) {
            Fn(B < 0x20 || B == 0x7F ? ControlPicture(B) : char32_t{B});
            ++I;
        } else {
            Fn(CharCode(Text, I));
            I += CharLen(Text, I);
        }
    }
}

} // namespace

// How one code point is measured and painted in a face.
struct TGlyph {
    int Advance = -1; // integer advance in logical pixels; -1: not looked up yet
    quint32 Index = 0;
    std::int16_t Font = -1; // index into TFace::RawFonts; -1: nothing to paint
    // Where its ink may reach around the pen on the baseline: its box out to whole
    // pixels, right and bottom exclusive, in bytes to keep the glyph tables small.
    // A box too large for them is not known, and the glyph is taken to leave any band.
    bool InkKnown = false;
    std::int8_t InkLeft = 0;
    std::int8_t InkTop = 0;
    std::int8_t InkRight = 0;
    std::int8_t InkBottom = 0;
};

// One font in one bold/italic/monospace combination, with every glyph met so far.
struct TQtCanvas::TFace {
    explicit TFace(const QFont& F)
        : Font(F), Metrics(F), Ascent(QFontMetrics(F).ascent()), Descent(QFontMetrics(F).descent()),
          UnderlinePos(qMax(1, qRound(Metrics.underlinePos()))), StrikeOutPos(qRound(Metrics.strikeOutPos())),
          LineWidth(qMax(1, qRound(Metrics.lineWidth()))), Stamp(NextStamp()), Flat(FlatGlyphs) {}

    // Stamps count up across every canvas, so a face made later, even by a canvas at
    // another's old address, never answers for one gone.
    static std::uint64_t NextStamp() {
        static std::atomic<std::uint64_t> Last{0};
        return ++Last;
    }

    const TGlyph& Glyph(char32_t C) {
        if (C < FlatGlyphs) {
            TGlyph& G = Flat[C];
            if (G.Advance < 0) G = Lookup(C);
            return G;
        }
        auto It = Others.find(C);
        if (It == Others.end()) It = Others.emplace(C, Lookup(C)).first;
        return It->second;
    }

    QFont Font; // bold, italic and monospace as the face; underline and strike-out are drawn apart
    QFontMetricsF Metrics;
    int Ascent;
    int Descent;
    int UnderlinePos; // below the baseline
    int StrikeOutPos; // above the baseline
    int LineWidth;
    std::uint64_t Stamp;
    std::vector<QRawFont> RawFonts; // the font and the fallbacks its glyphs came from

    // The font number of the face's own font, which shapes what no font has.
    int OwnFont() {
        return FontNumber(QRawFont::fromFont(Font));
    }

    // The font that has every character of a cluster: its first character's if it has
    // them all, else the first font met that has them (an emoji sequence whose digit
    // the face's own font has), else the first character's.
    int ClusterFont(const char32_t* Codes, int Count) {
        const int First = Glyph(Codes[0]).Font;
        if (First >= 0 && Has(First, Codes, Count)) return First;
        for (int K = 1; K < Count; ++K) Glyph(Codes[K]); // so that every font they need is known
        for (std::size_t F = 0; F < RawFonts.size(); ++F)
            if (Has(static_cast<int>(F), Codes, Count)) return static_cast<int>(F);
        return First;
    }

    // Whether font number Font has every one of the Count characters. Joiners and
    // variation selectors count as had: shaping consumes them, and fonts list variation
    // selectors apart from their characters.
    bool Has(int Font, const char32_t* Codes, int Count) const {
        for (int K = 0; K < Count; ++K) {
            const char32_t C = Codes[K];
            const bool Consumed = C == 0x200C || C == 0x200D || (C >= 0xFE00 && C <= 0xFE0F) ||
                                  (C >= 0xE0100 && C <= 0xE01EF);
            if (!Consumed && !RawFonts[static_cast<std::size_t>(Font)].supportsCharacter(C)) return false;
        }
        return true;
    }

    TQtHarfBuzzFont& HarfBuzzFont(int Number) {
        const auto I = static_cast<std::size_t>(Number);
        if (HarfBuzz.size() <= I) HarfBuzz.resize(RawFonts.size());
        if (!HarfBuzz[I]) HarfBuzz[I] = std::make_unique<TQtHarfBuzzFont>(RawFonts[I]);
        return *HarfBuzz[I];
    }

private:
    int FontNumber(const QRawFont& Raw) {
        std::size_t I = 0;
        while (I < RawFonts.size() && !(RawFonts[I] == Raw)) ++I;
        if (I == RawFonts.size()) RawFonts.push_back(Raw);
        return static_cast<int>(I);
    }

    std::vector<std::unique_ptr<TQtHarfBuzzFont>> HarfBuzz; // by font number, made when first shaped with

    // Lays the character out alone, so the glyph comes from whichever font has it, and
    // rounds its advance: nothing is shaped across characters.
    TGlyph Lookup(char32_t C) {
        const QString S = QString::fromUcs4(&C, 1);
        TGlyph G;
        G.Advance = qRound(Metrics.horizontalAdvance(S));
        QTextLayout Layout(S, Font);
        Layout.beginLayout();
        Layout.createLine();
        Layout.endLayout();
        const QList<QGlyphRun> Runs = Layout.glyphRuns();
        if (Runs.isEmpty() || Runs.first().glyphIndexes().isEmpty()) return G;
        G.Index = Runs.first().glyphIndexes().first();
        const QRawFont Raw = Runs.first().rawFont();
        G.Font = static_cast<std::int16_t>(FontNumber(Raw));
        const QRectF Box = Raw.boundingRect(G.Index);
        const int Edges[4] = {qFloor(Box.left()), qFloor(Box.top()), qCeil(Box.right()), qCeil(Box.bottom())};
        G.InkKnown = std::all_of(std::begin(Edges), std::end(Edges), [](int E) { return E >= -128 && E <= 127; });
        if (G.InkKnown) {
            G.InkLeft = static_cast<std::int8_t>(Edges[0]);
            G.InkTop = static_cast<std::int8_t>(Edges[1]);
            G.InkRight = static_cast<std::int8_t>(Edges[2]);
            G.InkBottom = static_cast<std::int8_t>(Edges[3]);
        }
        return G;
    }

    std::vector<TGlyph> Flat;
    std::unordered_map<char32_t, TGlyph> Others;
};

// A font as the owner sets it, with a face per bold/italic/monospace combination made
// on demand: the faces are the glyph caches, so the slot is part of every glyph's key.
struct TQtCanvas::TFamily {
    QString Name;
    double PointSize = 0;
    int PixelSize = 0;
    std::array<std::unique_ptr<TFace>, 8> Faces;
};

TQtCanvas::TQtCanvas() {
    FFamilies.emplace_back();
}

TQtCanvas::~TQtCanvas() = default;

QPainter* TQtCanvas::TPass::Painter() const {
    if (FCanvas.FLent) return FCanvas.FLent;
    return FCanvas.FPainter && FCanvas.FPainter->isActive() ? &*FCanvas.FPainter : nullptr;
}

void TQtCanvas::SetTarget(QImage* Target) {
    if (Target == FTarget) return;
    FPainter.reset();
    FKnown.Forget();
    FTarget = Target;
    if (FDepth > 0) OpenPainter();
}

void TQtCanvas::SetPainter(QPainter* Painter) {
    FPainter.reset();
    FKnown.Forget();
    FLent = Painter;
    if (FDepth > 0) OpenPainter();
}

void TQtCanvas::SetOrigin(QPoint Origin) {
    if (Origin == FOrigin) return;
    FOrigin = Origin;
    FKnown.Forget();
    if (FPainter) {
        FPainter.reset();
        OpenPainter();
    }
}

namespace {
// Past this many bands their bounds are as good: a frame that paints that much paints most.
constexpr std::size_t MostPaintedBands = 32;
} // namespace

void TQtCanvas::Painted(const QRect& Box) {
    // A run of bands on the same rows (the pieces of one row, say) is kept as one.
    if (!FPainted.empty()) {
        QRect& Last = FPainted.back();
        if (Last.contains(Box)) return;
        if (Last.top() == Box.top() && Last.bottom() == Box.bottom()) {
            Last = Last.united(Box);
            return;
        }
    }
    if (FPainted.size() == MostPaintedBands) {
        QRect Bounds = Box;
        for (const QRect& B : FPainted) Bounds = Bounds.united(B);
        FPainted.assign(1, Bounds);
        return;
    }
    FPainted.push_back(Box);
}

QRegion TQtCanvas::TakePainted() {
    QRegion Region;
    for (const QRect& Box : FPainted) Region += Box;
    FPainted.clear();
    return Region;
}

void TQtCanvas::OpenPainter() {
    if (FLent) return;
    if (!FTarget || FTarget->isNull()) return;
    FPainter.emplace(FTarget);
    if (!FOrigin.isNull()) FPainter->translate(-FOrigin);
}

qreal TQtCanvas::TargetRatio() const { return FLent ? FLent->device()->devicePixelRatioF() : FTarget->devicePixelRatio(); }

void TQtCanvas::SetPalette(const QPalette& Palette) {
    FPalette = Palette;
    FKnown.Forget();
}

QColor ResolveColor(TColor C, const QPalette& Palette) {
    switch (C) {
    case clWindow: return Palette.color(QPalette::Base);
    case clWindowText: return Palette.color(QPalette::Text);
    case clBtnFace: return Palette.color(QPalette::Button);
    case clBtnShadow: return Palette.color(QPalette::Dark);
    case clHighlight: return Palette.color(QPalette::Highlight);
    case clHighlightText: return Palette.color(QPalette::HighlightedText);
    case clLink: return Palette.color(QPalette::Link);
    case clNone: return Qt::transparent;
    default: return QColor(C & 0xFF, (C >> 8) & 0xFF, (C >> 16) & 0xFF);
    }
}

QColor TQtCanvas::ResolveColor(TColor C) const { return Zarn::ResolveColor(C, FPalette); }

void TQtCanvas::SetFontStyle(TFontStyles S) {
    FStyle = S;
    FFace = nullptr;
}

void TQtCanvas::SetFont(const TFontSpec& Font) {
    // FFamilies[FFamily] is always the font FFont names; the owner sets the same font
    // before every line, which then needs no search.
    const bool SameFamily = Font.Family == FFont.Family && Font.PointSize == FFont.PointSize &&
                            Font.PixelSize == FFont.PixelSize;
    if (SameFamily && Font.Style == FFont.Style && Font.Color == FFont.Color) {
        // The same font again: only what the parts of a line changed goes back.
        FFontColor = Font.Color;
        if (!(FStyle == Font.Style)) {
            FStyle = Font.Style;
            FFace = nullptr;
        }
        return;
    }
    FFont = Font;
    FFontColor = Font.Color;
    FStyle = Font.Style;
    FFace = nullptr;
    if (SameFamily) return;
    const QString Name = QString::fromStdString(Font.Family);
    for (FFamily = 0; FFamily < FFamilies.size(); ++FFamily) {
        const TFamily& F = FFamilies[FFamily];
        if (F.Name == Name && F.PointSize == Font.PointSize && F.PixelSize == Font.PixelSize) return;
    }
    TFamily& F = FFamilies.emplace_back();
    F.Name = Name;
    F.PointSize = Font.PointSize;
    F.PixelSize = Font.PixelSize;
}

TQtCanvas::TFace& TQtCanvas::Face() {
    if (FFace) return *FFace;
    TFamily& F = FFamilies[FFamily];
    const int Slot = (FStyle.Contains(fsBold) ? 1 : 0) | (FStyle.Contains(fsItalic) ? 2 : 0) |
                     (FStyle.Contains(fsMonospace) ? 4 : 0);
    if (!F.Faces[Slot]) {
        QFont Font;
        if (Slot & 4) {
            // The system's fixed-pitch family at the owner's size.
            Font.setFamily(QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
            Font.setStyleHint(QFont::Monospace);
        } else if (!F.Name.isEmpty()) {
            Font.setFamily(F.Name);
        }
        if (F.PointSize > 0)
            Font.setPointSizeF(F.PointSize);
        else if (F.PixelSize > 0)
            Font.setPixelSize(F.PixelSize);
        Font.setBold(Slot & 1);
        Font.setItalic(Slot & 2);
        F.Faces[Slot] = std::make_unique<TFace>(Font);
    }
    FFace = F.Faces[Slot].get();
    return *FFace;
}

int TQtCanvas::TextWidth(std::string_view Text) {
    TFace& F = Face();
    int W = 0;
    ForEachCode(Text, [&](char32_t C) { W += F.Glyph(C).Advance; });
    return W;
}

int TQtCanvas::TextHeight(std::string_view) {
    const TFace& F = Face();
    return F.Ascent + F.Descent;
}

std::uint64_t TQtCanvas::MeasureStamp() { return Face().Stamp; }

void TQtCanvas::CharAdvances(std::string_view Text, std::vector<int>& Advances) {
    TFace& F = Face();
    ForEachCode(Text, [&](char32_t C) { Advances.push_back(F.Glyph(C).Advance); });
}

template <class TPaint>
void TQtCanvas::PaintBand(const TRect& R, TPaint&& Paint) {
    if (R.Right <= R.Left || R.Bottom <= R.Top) return;
    TPass Pass(*this);
    QPainter* P = Pass.Painter();
    if (!P) return;
    const QRect Box(R.Left, R.Top, R.Width(), R.Height());
    Painted(Box);
    FillBand(*P, Box);
    Paint(*P, Box);
}

void TQtCanvas::TextRect(const TRect& R, int X, int Y, std::string_view Text) {
    PaintBand(R, [&](QPainter& P, const QRect& Box) {
        if (Text.empty()) return;

        TFace& F = Face();
        const int Baseline = Y + F.Ascent;
        const TGathered Run = GatherGlyphs(F, R, QPoint(X, Baseline), Text);

        // One line across the whole run, so it does not break between glyphs.
        const int LineEnd = Run.Cut ? R.Right : Run.Pen;
        QRect Lines[2];
        if (FStyle.Contains(fsUnderline)) Lines[0] = QRect(X, Baseline + F.UnderlinePos, LineEnd - X, F.LineWidth);
        if (FStyle.Contains(fsStrikeOut)) Lines[1] = QRect(X, Baseline - F.StrikeOutPos, LineEnd - X, F.LineWidth);
        bool Spill = Run.Spill;
        for (const QRect& L : Lines) Spill = Spill || (!L.isEmpty() && !Box.contains(L));
        if (FFontsMet.empty() && Lines[0].isEmpty() && Lines[1].isEmpty()) return;

        // Clipping costs on every glyph, so it is set only when some ink could fall outside.
        if (Spill) P.setClipRect(Box);
        const QColor Color = ResolveColor(FFontColor);
        P.setPen(Color);
        DrawGathered(P, F);
        for (const QRect& L : Lines)
            if (!L.isEmpty()) P.fillRect(L, Color);
        if (Spill) P.setClipping(false);
    });
}

void TQtCanvas::FillBand(QPainter& P, const QRect& Box) {
    // What a lent painter's device held is not known.
    if (FBrushColor != clNone && (FLent || !FKnown.Holds(Box, FBrushColor, *FTarget)))
        P.fillRect(Box, ResolveColor(FBrushColor));
    FKnown.PaintedOver(Box);
}

bool TQtCanvas::ShapeByCharacters(TFace& F, TShapedRun& Run) {
    int Font = -1;
    for (const char32_t C : FCodes) {
        if (!ShapesAlone(C)) return false;
        const int G = F.Glyph(C).Font;
        if (G < 0 || (Font >= 0 && G != Font)) return false;
        Font = G;
    }
    Run.RightToLeft = false;
    Run.Glyphs.clear();
    Run.Clusters.clear();
    int Left = 0;
    for (std::size_t I = 0; I < FCodes.size(); ++I) {
        const TGlyph& G = F.Glyph(FCodes[I]);
        Run.Glyphs.push_back(TShapedGlyph{G.Index, static_cast<std::uint16_t>(G.Font), Left, 0, static_cast<int>(I)});
        Run.Clusters.push_back(TShapedCluster{static_cast<int>(I), 1, Left, G.Advance});
        Left += G.Advance;
    }
    Run.Width = Left;
    return true;
}

void TQtCanvas::ShapeText(std::string_view Text, bool RightToLeft, TShapedRun& Run) {
    TFace& F = Face();
    FCodes.clear();
    ForEachCode(Text, [&](char32_t C) { FCodes.push_back(C); });
    if (!RightToLeft && !FShapeAlways && ShapeByCharacters(F, Run)) return;
    // Each cluster is shaped in one font; a cluster no font shows goes with the one before.
    // Spaces, digits and punctuation inside the words of a script stay in that script's
    // font where it has them, as Qt's own engine keeps them, so the run is not cut there.
    FClusters.Find(Text, FBounds);
    FCodeFonts.resize(FCodes.size());
    int Previous = -1;
    int ScriptFont = -1; // the font of the last cluster of a script of its own
    for (std::size_t K = 0; K + 1 < FBounds.size(); ++K) {
        const int First = FBounds[K];
        const int Count = FBounds[K + 1] - First;
        const char32_t* Codes = &FCodes[static_cast<std::size_t>(First)];
        int Font = Count == 1 ? F.Glyph(Codes[0]).Font : F.ClusterFont(Codes, Count);
        const QChar::Script Script = QChar::script(Codes[0]);
        if (Script > QChar::Script_Common) {
            ScriptFont = Font;
        } else if (ScriptFont >= 0 && ScriptFont != Font && F.Has(ScriptFont, Codes, Count)) {
            Font = ScriptFont;
        }
        if (Font < 0) Font = Previous >= 0 ? Previous : F.OwnFont();
        std::fill_n(FCodeFonts.begin() + First, Count, Font);
        Previous = Font;
    }
    FShaper.Shape(FCodes, FCodeFonts, [&F](int Font) -> TQtHarfBuzzFont& { return F.HarfBuzzFont(Font); },
                  RightToLeft, Run);
}

QRawFont TQtCanvas::ShapedFont(int Number) {
    const TFace& F = Face();
    return Number >= 0 && static_cast<std::size_t>(Number) < F.RawFonts.size() ? F.RawFonts[static_cast<std::size_t>(Number)]
                                                                               : QRawFont();
}

void TQtCanvas::DrawShapedRun(const TRect& R, int X, int Y, std::string_view, const TShapedRun& Run) {
    PaintBand(R, [&](QPainter& P, const QRect& Box) {
        TFace& F = Face();
        const int Baseline = Y + F.Ascent;
        // Glyphs may overhang their origin (italics, marks): those this far outside R may still reach it.
        const int Overhang = F.Ascent + F.Descent;
        FFontsMet.clear();
        for (const TShapedGlyph& G : Run.Glyphs) {
            const int At = X + G.X;
            if (At >= R.Right + Overhang || At + Overhang < R.Left) continue;
            if (FRuns.size() <= G.Font) FRuns.resize(static_cast<std::size_t>(G.Font) + 1);
            TGlyphRunBuffer& Buffer = FRuns[G.Font];
            if (Buffer.Indexes.empty()) FFontsMet.push_back(G.Font);
            Buffer.Indexes.push_back(G.Index);
            Buffer.Positions.emplace_back(At, Baseline + G.Y);
        }
        const QColor Color = ResolveColor(FFontColor);
        P.setClipRect(Box);
        P.setPen(Color);
        DrawGathered(P, F);
        DrawLines(P, F, X, X + Run.Width, Baseline, Color);
        P.setClipping(false);
    });
}

void TQtCanvas::DrawLines(QPainter& P, TFace& F, int Left, int Right, int Baseline, const QColor& Color) {
    if (FStyle.Contains(fsUnderline))
        P.fillRect(QRect(Left, Baseline + F.UnderlinePos, Right - Left, F.LineWidth), Color);
    if (FStyle.Contains(fsStrikeOut))
        P.fillRect(QRect(Left, Baseline - F.StrikeOutPos, Right - Left, F.LineWidth), Color);
}

TQtCanvas::TGathered TQtCanvas::GatherGlyphs(TFace& F, const TRect& R, QPoint Start, std::string_view Text) {
    const int Baseline = Start.y();
    // Glyphs may overhang their advance (italics); those that start this far left of R
    // can still reach into it.
    const int Overhang = F.Ascent + F.Descent;
    // Glyphs are gathered per font in the order the fonts are met, each font one run.
    FFontsMet.clear();
    // Glyphs are boxed as the face renders them at its size; scaled for another pixel
    // ratio they are hinted anew and may reach a pixel further.
    const int Slack = TargetRatio() == 1 ? 0 : 1;
    // The ink's edges relative to the pen on the baseline that stay inside R.
    const int InkTop = R.Top + Slack - Baseline;
    const int InkBottom = R.Bottom - Slack - Baseline;
    TGathered Out{Start.x(), false, false};
    int RunFont = -1; // the font of the glyph before, whose buffer Run is
    TGlyphRunBuffer* Run = nullptr;
    ForEachCode(Text, [&](char32_t C) {
        if (Out.Cut) return;
        if (Out.Pen >= R.Right) {
            Out.Cut = true;
            return;
        }
        const TGlyph& G = F.Glyph(C);
        const int Pen = Out.Pen;
        if (G.Font >= 0 && Pen + G.Advance + Overhang > R.Left) {
            if (G.Font != RunFont) {
                if (FRuns.size() <= static_cast<std::size_t>(G.Font)) FRuns.resize(F.RawFonts.size());
                RunFont = G.Font;
                Run = &FRuns[static_cast<std::size_t>(G.Font)];
                if (Run->Indexes.empty()) FFontsMet.push_back(G.Font);
            }
            Run->Indexes.push_back(G.Index);
            Run->Positions.emplace_back(Pen, Baseline);
            const bool Inkless = G.InkKnown && (G.InkRight <= G.InkLeft || G.InkBottom <= G.InkTop);
            Out.Spill = Out.Spill || (!Inkless && (!G.InkKnown || G.InkTop < InkTop || G.InkBottom > InkBottom ||
                                                   Pen + G.InkLeft < R.Left + Slack ||
                                                   Pen + G.InkRight > R.Right - Slack));
        }
        Out.Pen += G.Advance;
    });
    return Out;
}

void TQtCanvas::DrawGathered(QPainter& P, TFace& F) {
    for (const int Font : FFontsMet) {
        TGlyphRunBuffer& Run = FRuns[static_cast<std::size_t>(Font)];
        FGlyphRun.setRawFont(F.RawFonts[static_cast<std::size_t>(Font)]);
        FGlyphRun.setRawData(Run.Indexes.data(), Run.Positions.data(), static_cast<int>(Run.Indexes.size()));
        P.drawGlyphRun(QPointF(0, 0), FGlyphRun);
        Run.Indexes.clear();
        Run.Positions.clear();
    }
}

void TQtCanvas::FillRect(const TRect& R) { FillSolid(R, FBrushColor); }

void TQtCanvas::FillSolid(const TRect& R, TColor C) {
    if (R.Right <= R.Left || R.Bottom <= R.Top) return;
    TPass Pass(*this);
    QPainter* P = Pass.Painter();
    const QRect Box(R.Left, R.Top, R.Width(), R.Height());
    // What is filled with nothing changes all the same where it is painted later.
    if (!P) {
        if (FLogsUnpainted) Painted(Box);
        return;
    }
    if (C == clNone) return;
    Painted(Box);
    P->fillRect(Box, ResolveColor(C));
    if (!FLent) FKnown.Filled(Box, C, *FTarget);
}

void TQtCanvas::StretchDraw(const TRect& R, const TBitmap* Bitmap) {
    const auto* Qt = dynamic_cast<const TQtBitmap*>(Bitmap);
    if (!Qt || Qt->Image().isNull() || R.Right <= R.Left || R.Bottom <= R.Top) return;
    TPass Pass(*this);
    QPainter* P = Pass.Painter();
    if (!P) return;
    const QImage& Image = Qt->DrawImage();
    // Hard edges: smooth scaling would blend the cleared key colour back in as a halo.
    P->setRenderHint(QPainter::SmoothPixmapTransform, false);
    P->drawImage(QRectF(R.Left, R.Top, R.Width(), R.Height()), Image, QRectF(0, 0, Image.width(), Image.height()));
    Painted(QRect(R.Left, R.Top, R.Width(), R.Height()));
    FKnown.PaintedOver(QRect(R.Left, R.Top, R.Width(), R.Height()));
}

void TQtCanvas::BeginDraw() {
    if (FDepth++ == 0) OpenPainter();
}

void TQtCanvas::EndDraw() {
    if (FDepth == 0) return;
    if (--FDepth == 0) {
        FPainter.reset();
        FKnown.Forget();
    }
}

void TQtCanvas::TKnownFill::Filled(const QRect& Area, TColor Color, const QImage& Image) {
    FArea = Area;
    FColor = Color;
    FImageKey = Image.cacheKey();
    FPaintedSince.clear();
}

void TQtCanvas::TKnownFill::PaintedOver(const QRect& Area) {
    if (FColor == clNone || !Area.intersects(FArea)) return;
    // Past a few dozen areas the search would cost more than the fills it spares.
    if (FPaintedSince.size() == 64) return Forget();
    FPaintedSince.push_back(Area);
}

bool TQtCanvas::TKnownFill::Holds(const QRect& Area, TColor Color, const QImage& Image) const {
    if (Color != FColor || FColor == clNone || !FArea.contains(Area) || Image.cacheKey() != FImageKey) return false;
    for (const QRect& Painted : FPaintedSince)
        if (Painted.intersects(Area)) return false;
    return true;
}

void TQtCanvas::TKnownFill::Forget() {
    FColor = clNone;
    FPaintedSince.clear();
}

} // namespace Zarn
