/// \file
/// The control without its toolkit: owns the lines and holds everything a user of the
/// control meets besides pixels and events of the platform: the drawing pass, sticking
/// to the bottom, the bar arithmetic, the hover and the pointer gesture. It reaches the
/// toolkit only through its host (ZarnViewHost.h) and paints on the canvas handed in.
#pragma once

#include "Canvas.h"
#include "LineHighlight.h"
#include "TextLayout.h"
#include "ZarnLines.h"
#include "ZarnOwner.h"
#include "ZarnSelection.h"
#include "ZarnShownPicture.h"
#include "ZarnTypes.h"
#include "ZarnViewHost.h"
#include "ZarnFind.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <string>
#include <vector>

namespace Zarn {

class TPaintGate;

/// The frame: two rings of one pixel.
inline constexpr int FrameWidth = 2;
/// Margins between the frame and the content rectangle.
inline constexpr int ContentMarginX = 3;
inline constexpr int ContentMarginY = 4;

/// A pass paints the whole picture; highlights over it without erasing (the selection);
/// or lays the lines out after frame and background without painting a line.
enum class TPassKind { Paint, Highlight, Measure };

enum class TMouseButton : std::uint8_t { None, Left, Right, Middle, Other };

/// What a repeated click selects: the second press a word, the third a line.
enum class TSelectUnit : std::uint8_t { Word, Line };

/// The keys that scroll a focused view: a line, a page of whole rows, the first or last line.
enum class TScrollKey : std::uint8_t { LineUp, LineDown, PageUp, PageDown, First, Last };

class ZARNCORE_EXPORT TZarnView : public TZarnOwner {
public:
    /// Sends nothing to the host until the first line or property change.
    TZarnView(TViewHost& Host, TCanvas& Canvas);
    TZarnView(const TZarnView&) = delete;
    TZarnView& operator=(const TZarnView&) = delete;
    /// Neither paints nor fires anything: the lines go quietly.
    ~TZarnView() override;

    TZarnLines& Lines() const { return *FLines; }
    TZarnPart* HoverPart() const { return FHoverPart; }
    /// The lines the last pass laid out, first to last (none when last < first).
    int DrawnFirst() const { return FDrawnFirst; }
    int DrawnLast() const { return FDrawnLast; }
    TCanvas& Canvas() const { return FCanvas; }
    void AddCreditLine();

    void Pass(TPassKind Kind);
    void Paint() { Pass(TPassKind::Paint); }
    void CopyAll();
    /// The text of the selection shown (during a drag, or kept), as a copy of it takes it;
    /// empty without one, or where its lines or parts went away.
    std::string SelectedText() const;
    bool HasSelection() const { return !SelectedText().empty(); }
    /// SelectedText onto the clipboard; nothing happens without a selection.
    void CopySelection();
    /// With KeepSelection, selects every line (copying nothing); otherwise does nothing.
    void SelectAll();
    /// Moves the vertical bar as the wheel does, so that a move away lets stFollow go.
    void ScrollKey(TScrollKey Key);
    /// The content rectangle of the last pass, where the lines are drawn.
    const TRect& ContentRect() const { return FContent; }

    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    TColor FontColor() const { return FFontColor; }
    void SetFontColor(TColor Value);
    /// The host's font, without its colour; Paint applies it.
    void SetFont(const TFontSpec& Font);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    int TopIndex() const { return FTopIndex; }
    void SetTopIndex(int Value);
    int LineHeight() const { return FLineHeight; }
    void SetLineHeight(int Value);
    TDrawFlags DrawFlags() const { return FDrawFlags; }
    void SetDrawFlags(TDrawFlags Value);
    TStickText StickText() const { return FStickText; }
    void SetStickText(TStickText Value);
    /// How formatted text is parsed; a change applies to lines parsed afterwards, so it
    /// neither paints nor touches the lines already there.
    bool DetectLinks() const { return FParseOptions.DetectLinks; }
    void SetDetectLinks(bool Value) { FParseOptions.DetectLinks = Value; }
    bool ModernCodes() const { return FParseOptions.ModernCodes; }
    void SetModernCodes(bool Value) { FParseOptions.ModernCodes = Value; }
    /// stFollow holding the view at the bottom; false in every other mode.
    bool Following() const { return FStickText == Zarn::stFollow && FFollowing; }
    /// Whether a selection stays shown after the release that made it, until the next
    /// left press; with it, repeated clicks select words and lines, select-all works, and
    /// the highlight takes the palette's colours instead of white on black.
    bool KeepSelection() const { return FKeepSelection; }
    void SetKeepSelection(bool Value);

    /// The next match of Needle after From, or before it with ffBackward, as FindText
    /// finds it. A match is shown with a highlight of its own, in the platform's highlight
    /// colours, and its line is scrolled into view (with stBottom the view stays at the
    /// bottom: the bar is held there); none found, the highlight goes.
    std::optional<TFindMatch> Find(std::string_view Needle, const TPartPos& From, TFindFlags Flags = {});
    /// Removes the find highlight.
    void ClearFind();

    /// The host's notices.
    void BarChanged();
    /// The picture no longer shows what the last pass recorded (a new image, palette).
    void ForgetPicture() { FPicture.Forget(); }
    /// Where the host holds pixels, a pass lays out and records at once and paints
    /// nothing; the host has the picture painted from what the passes left when it needs
    /// it, once however many passes ran since, moving the pixels of the lines it already
    /// shows unchanged. Painting it changes no layout and fires nothing.
    void PaintPicture();
    /// Every pass paints at once even where the host could hold: the picture to compare
    /// deferred pictures with.
    bool PaintAtOnce() const { return FPaintAtOnce; }
    void SetPaintAtOnce(bool Value);

    /// Pointer input in client pixels. LeftOnly: the left button alone, no Shift, Ctrl or
    /// Alt, not the second press of a double click. The host fires its own pointer events
    /// after each call.
    void MouseDown(TMouseButton Button, bool LeftOnly, int X, int Y);
    void MouseMove(bool LeftOnly, int X, int Y);
    void MouseUp(TMouseButton Button, int X, int Y);
    /// A press of the left button alone that repeats a click in its place: the second
    /// (Word) or the third (Line). With KeepSelection it selects that unit at the point,
    /// which the release copies as a drag's release does; otherwise it is the press of the
    /// second click, MouseDown with LeftOnly false.
    void RepeatPress(TSelectUnit Unit, int X, int Y);
    /// A press and release of the left button inside the client area, before MouseUp.
    void Click();
    void AutoScrollStep();
    /// The linked part whose recorded area holds the point, or none.
    TZarnPart* LinkedPartAt(int X, int Y) const;
    /// A wheel turn in eighths of a degree, LinesPerNotch lines for each notch of 120.
    void Wheel(int AngleDelta, std::int64_t LinesPerNotch);

    /// TZarnOwner
    TColor DefaultFontColor() const override { return FFontColor; }
    TColor DefaultBackColor() const override { return FColor; }
    TFontStyles DefaultFontStyle() const override { return FFont.Style; }
    TParseOptions ParseOptions() const override { return FParseOptions; }
    void SetCursor(TCursor Cursor) override;
    const TZarnSelection& Selection() const override { return FSelection; }
    /// The match the last Find showed, or none. It follows its line when lines above it
    /// go, and goes with its line or with a part of it.
    const TFindMatch* FindMatch() const override { return FFound ? &*FFound : nullptr; }
    void LineDestroying(const TZarnLine& Line) override;
    void PartDestroying(const TZarnPart& Part) override;

private:
    // What one pass works with, fixed by its plan.
    struct TPlan {
        TPassKind Kind;
        int Number;       // FPassCount when it began
        TDrawFlags Flags; // with dfDontDraw when measuring
        TRect Outer;      // the client area left of the bar
        TRect Inner;      // inside the frame
        TRect Content;    // the content rectangle, the clip of every line
        bool Framed;
        bool Reuse;    // unchanged lines are moved, not painted again
        bool BottomUp; // the lines were placed from the last one up
    };

    TPlan PlanPass(TPassKind Kind);
    // What decides a layout besides the line and the pass's context: the font and the
    // pixels it is measured in.
    struct TLayoutKey {
        TFontSpec Font;
        double Ratio = 1;
        friend bool operator==(const TLayoutKey&, const TLayoutKey&) = default;
    };
    // At the start of an outermost pass: whether the layouts kept from the last one may be
    // moved instead of made again.
    void PlanLayoutMoves();
    // The picture a deferred pass leaves (ZarnViewReuse.cpp): frame and background alone
    // after a measuring pass, else the lines as laid out.
    void NoteDeferred(const TPlan& Plan, bool Blank);
    void DrawFrame(const TPlan& Plan);
    void Erase(const TPlan& Plan);
    void EnsureLineHeight();
    // False when no line is drawn (empty list, TopIndex past the end).
    bool SetBarRange(const TPlan& Plan);
    void PlaceLines(TPlan& Plan);
    void RecordPicture(const TPlan& Plan);
    void StickBar();
    // The bar follows TopIndex down by the lines removed above it while stFollow is let go.
    void ShiftBarWithTopIndex();
    void TellFollowing(bool Was);
    // Whether another pass ran inside this one since it began: it drew over this one's
    // work, which must not be shown or recorded on top.
    bool Outrun(const TPlan& Plan) const { return FPassCount != Plan.Number; }

    // Whether a pass places the lines from the last one up: stBottom, and stFollow while
    // it holds the view. What reuses a pass's layout reads its order by the same rule.
    bool PlacesBottomUp() const { return FStickText == Zarn::stBottom || Following(); }
    // Line placement (ZarnViewPlace.cpp). Bottom-up returns whether lines were laid out
    // again unpainted because the height they were placed by was stale.
    bool PlaceBottomUp(const TRect& C, TDrawFlags Flags);
    void PlaceTopDown(const TRect& C, TDrawFlags Flags);
    void LayOutLine(TZarnLine& Line, int& Y, const TRect& C, TDrawFlags Flags);
    // The context Line is laid out in, with the highlights it shows (held in FMarks).
    TLayoutContext LineContext(const TZarnLine& Line, const TRect& C, TDrawFlags Flags);
    // Lays Line out at the rows at Y, after the canvas was reset for it.
    void DrawLine(TZarnLine& Line, int& Y, const TRect& C, TDrawFlags Flags);
    // Moves Line's last layout to the rows at Y, as a draw would lay it out there; false
    // where a move cannot stand for a draw.
    bool MoveLine(TZarnLine& Line, int& Y, const TRect& C, TDrawFlags Flags);
    // Draws Line at its recorded rows for its pixels alone, keeping its records.
    void PaintLine(TZarnLine& Line, const TRect& C, TDrawFlags Flags);
    void PlaceAgain(TZarnLine& Line, int Top, const TRect& C, TDrawFlags Flags);
    // The lines the passes laid out since the last outermost one ended, now laid out.
    void WidenRecorded();
    // Once the outermost pass ends: the lines laid out that it does not show let go of
    // their parts' records, which only the lines shown are read by.
    void ReleaseHiddenRecords();
    void ResetCanvasForLine();
    void UpdateCanvasFont();
    TShownPicture::TKey PictureKey(const TRect& R, TDrawFlags Flags) const;
    // A wide value saturated at the int range, where it is stored or handed on.
    static int ClampToInt(std::int64_t V);

    // Showing a reusing pass (ZarnViewReuse.cpp): moves the pixels of the lines shown
    // unchanged, paints the rest, and fills what no line covers.
    struct TSpan;
    void ShowLaidOutLines(const TRect& R, const TRect& C, TDrawFlags Flags);
    // False where moving cannot give the lines' pixels (images, lines over each other).
    bool CollectSpans(const TRect& C, std::vector<TSpan>& Spans, int& Shift);
    void MoveSpans(const std::vector<TSpan>& Spans, int Shift, const TRect& C);
    void FillUncovered(const std::vector<TSpan>& Spans, const TRect& C);
    void RepaintLines(const TRect& R, const TRect& C, TDrawFlags Flags);
    void PaintLinesInOrder(const TRect& C, TDrawFlags Flags);

    // Pointer (ZarnViewPointer.cpp).
    void UpdateHover(int X, int Y);
    void UpdateHoverPart(int X, int Y);
    // Tells the host when the link under the pointer differs from the one last told.
    void TellHoveredLink();
    TZarnLine* LineAt(int X, int Y) const;
    TPartPos NearestTo(int X, int Y);
    void ExtendDrag(int X, int Y);
    // The release of a drag or of a repeated press: the copy, then the selection kept or gone.
    void EndDrag();
    void FireClick();
    void LinesChange();

    // Find (ZarnViewFind.cpp).
    // Moves the bar so that line I is shown from its top, unless it is shown whole.
    void ShowLine(int I);
    // The match follows its line up when a line above it goes, and goes with its own.
    void DropFound(const TZarnLine& Line);
    void ForgetFound() {
        FFound.reset();
        FFoundLine = nullptr;
    }

    TViewHost& FHost;
    TCanvas& FCanvas;
    std::unique_ptr<TPaintGate> FGateOwner;
    TPaintGate& FGate; // every pass draws through it, so layouts record it
    TBorderStyle FBorderStyle = Zarn::bsSingle;
    TColor FColor = clWindow;
    TColor FFontColor = clWindowText;
    TFontSpec FFont;       // the host's font
    TFontSpec FCanvasFont; // FFont in FFontColor, as copied into the canvas
    int FLineHeight = 0;
    int FTopIndex = 0;
    TStickText FStickText = Zarn::stTop;
    bool FFollowing = false; // stFollow holds the view; read only in stFollow
    int FTopShift = 0;       // lines removed above TopIndex since the bar last followed
    TDrawFlags FDrawFlags;
    TParseOptions FParseOptions;
    std::unique_ptr<TZarnLines> FLines;
    TZarnPart* FHoverPart = nullptr; // a part of FHoverLine, or none; dropped when destroyed
    TZarnLine* FHoverLine = nullptr; // dropped when destroyed
    std::string FHoveredLink; // the link last told to the host as hovered; empty: none
    TZarnSelection FSelection;
    std::optional<TFindMatch> FFound;     // the find match shown, or none
    const TZarnLine* FFoundLine = nullptr; // the line of FFound, or none
    bool FScrollLock = false; // set only while a pass moves the vertical bar itself
    bool FDestroying = false; // no painting and no events once destruction has begun
    bool FKeepSelection = false;
    bool FPaintAtOnce = false; // passes paint at once even where the host holds pixels
    int FPassDepth = 0;       // passes under way; passes nest
    int FPassCount = 0;       // passes begun, to tell when one ran inside another
    std::int64_t FWheelRest = 0; // wheel turn not yet worth a whole notch

    // The left-button gesture: a press alone on a part waits to become a click; any
    // press alone becomes a drag once the pointer has gone the drag distance; a repeated
    // press that selected a word or a line waits for the release that copies it.
    enum class TGesture { Idle, PressedOnPart, PressedOffPart, Dragging, Selected };
    TGesture FGesture = TGesture::Idle;
    TPoint FPressPoint; // where the gesture's press was
    TPoint FDragPoint;  // where the drag's pointer was last seen

    // Lines the last pass laid out, FDrawnFirst .. FDrawnLast (none when Last < First);
    // only these can be under the pointer.
    int FDrawnFirst = 0;
    int FDrawnLast = -1;
    TRect FContent; // the content rectangle of the last pass
    // Lines that may hold their parts' records: those laid out since the last release, a
    // range around FDrawnFirst .. FDrawnLast (none when Last < First).
    int FRecordedFirst = 0;
    int FRecordedLast = -1;

    TShownPicture FPicture; // what the host's picture shows, while a pass may reuse it
    bool FPlacedBottomUp = false; // the last pass placed its lines from the last one up

    // Layouts kept from the last outermost pass: what they were made with, and whether
    // this one may move them (the key unchanged; each move compares its line's highlights).
    TLayoutKey FLaidOutWith;
    bool FMovesLayouts = false;
    TLineHighlights FMarks; // the highlights of the line being laid out

    // The picture deferred passes leave: whether one is to be painted, whether it is
    // frame and background alone, and the plan of the pass it shows.
    bool FDeferredStale = false;
    bool FDeferredBlank = false;
    TPlan FDeferredPlan{};
};

} // namespace Zarn
