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
#include "ZarnFindCount.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <string>
#include <vector>

namespace Zarn {

class TPaintGate;

/// The marker rule's height in pixels.
inline constexpr int MarkerRuleHeight = 2;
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

/// Where a finished selection (a drag, a repeated click, Shift+click, select-all) goes:
/// the clipboard and the primary selection, the default; the primary selection
/// alone, the clipboard taking it on a copy; or nowhere until a copy.
enum class TCopyOnSelect : std::uint8_t { Both, PrimaryOnly, None };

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
    /// The part under the pointer; the line keeps it once asked for.
    TZarnPart* HoverPart() const;
    /// The lines the last pass laid out, first to last (none when last < first).
    int DrawnFirst() const { return FLaid.First; }
    int DrawnLast() const { return FLaid.Last; }
    TCanvas& Canvas() const { return FCanvas; }
    void AddCreditLine();

    void Pass(TPassKind Kind);
    void Paint() { Pass(TPassKind::Paint); }
    void CopyAll();
    /// The text of the selection shown (during a drag, or kept), as a copy of it takes it;
    /// empty without one, or where its lines or parts went away.
    std::string SelectedText() const;
    bool HasSelection() const { return !SelectedText().empty(); }
    /// What a copy takes: the selection shown, or where finished selections are not
    /// copied at once, the last one finished since the last left press.
    std::string CopyText() const;
    /// CopyText onto the clipboard; nothing happens without one.
    void CopySelection();
    /// With KeepSelection, selects every line; without it, only a CopyOnSelect other than
    /// Both takes every line, unseen, for the next copy. The primary selection gets it
    /// with PrimaryOnly; with Both nothing is copied.
    void SelectAll();
    TCopyOnSelect CopyOnSelect() const { return FCopyOnSelect; }
    void SetCopyOnSelect(TCopyOnSelect Value);
    /// Moves the vertical bar as the wheel does, so that a move away lets stFollow go.
    void ScrollKey(TScrollKey Key);
    /// The content rectangle of the last pass, where the lines are drawn.
    const TRect& ContentRect() const { return FLaid.Content; }

    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    TColor FontColor() const { return FFontColor; }
    void SetFontColor(TColor Value);
    /// The host's font, without its colour; Paint applies it.
    void SetFont(const TFontSpec& Font);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    int TopIndex() const { return FScroll.TopIndex; }
    void SetTopIndex(int Value);
    int LineHeight() const { return FLineHeight; }
    void SetLineHeight(int Value);
    TDrawFlags DrawFlags() const { return FDrawFlags; }
    void SetDrawFlags(TDrawFlags Value);
    TStickText StickText() const { return FScroll.Stick; }
    void SetStickText(TStickText Value);
    /// How formatted text is parsed; a change applies to lines parsed afterwards, so it
    /// neither paints nor touches the lines already there.
    bool DetectLinks() const { return FParseOptions.DetectLinks; }
    void SetDetectLinks(bool Value) { FParseOptions.DetectLinks = Value; }
    bool ModernCodes() const { return FParseOptions.ModernCodes; }
    void SetModernCodes(bool Value) { FParseOptions.ModernCodes = Value; }
    bool StandardPalette() const { return FParseOptions.StandardPalette; }
    void SetStandardPalette(bool Value) { FParseOptions.StandardPalette = Value; }
    /// stFollow holding the view at the bottom; false in every other mode.
    bool Following() const { return FScroll.Stick == Zarn::stFollow && FScroll.Following; }
    /// Whether a selection stays shown after the release that made it, until the next
    /// left press; with it, repeated clicks select words and lines, select-all works, and
    /// the highlight takes the palette's colours instead of white on black.
    bool KeepSelection() const { return FKeepSelection; }
    void SetKeepSelection(bool Value);

    /// How linked text looks: TLinkStyle::Plain by default.
    TLinkStyle LinkStyle() const { return FLinkStyle; }
    void SetLinkStyle(TLinkStyle Value);
    /// Where the continuation rows of a wrapped line begin: 0 at the content's left edge,
    /// the default; above 0 that many pixels right of it; -1 where the line's first TAB
    /// ends (none: at the edge). An indent that would leave a row less than one average
    /// character (IndentUnitSample) starts it at the edge. Values below -1 are ignored.
    int WrapIndent() const { return FWrapIndent; }
    void SetWrapIndent(int Value);
    /// How far a TAB advances, in average characters: to the next multiple of TabWidth
    /// of them from the content's left edge, on every row. 0, the default: a TAB is an
    /// ordinary character, shown as its glyph. Values below 0 are ignored.
    int TabWidth() const { return FTabWidth; }
    void SetTabWidth(int Value);
    /// How each line's direction is found: TTextDirection::Auto, the default, from its
    /// first strong character; or forced for every line. Rows begin at the left either
    /// way; the direction orders the runs of each row.
    TTextDirection TextDirection() const { return FTextDirection; }
    void SetTextDirection(TTextDirection Value);

    /// The line a marker rule (MarkerRuleHeight pixels, in the platform's highlight colour)
    /// is drawn over the top edge of, where a reader left off; -1 for none. It
    /// follows its line when older lines go at the cap, and becomes -1 when its line goes.
    /// A value that names no line is ignored.
    int MarkerLine() const { return FUnread.MarkerLine; }
    void SetMarkerLine(int Value);
    /// The lines added while the last line was out of view, never more than the lines
    /// below the view; 0 once the last line is in view.
    int UnseenCount() const { return FUnread.Unseen; }

    /// The next match of Needle after From, or before it with ffBackward, as FindText
    /// finds it. A match is shown with a highlight of its own, in the platform's highlight
    /// colours, and its line is scrolled into view (with stBottom the view stays at the
    /// bottom: the bar is held there); none found, the highlight goes.
    std::optional<TFindMatch> Find(std::string_view Needle, const TPartPos& From, TFindFlags Flags = {});
    /// Removes the find highlight and ends the count of matches.
    void ClearFind();
    /// The matches of the last Find's needle in the whole list, kept as lines arrive,
    /// change and go until ClearFind; and the place (1-based) among them of the match
    /// shown, 0 without one.
    int MatchCount() const { return FFind.Count.Total(); }
    int MatchIndex() const { return FFind.Count.Current(); }
    /// Whether every match of the search in the lines shown is highlighted, in softer
    /// colours than the find match (OtherMatchFore on OtherMatchBack); off, the default, only
    /// the find match is.
    bool HighlightAllMatches() const { return FFind.HighlightAll; }
    void SetHighlightAllMatches(bool Value);

    /// The host's notices.
    void BarChanged();
    /// The picture no longer shows what the last pass recorded (a new image, palette, lost
    /// pixels): the next PaintPicture paints it whole.
    void ForgetPicture() {
        FPicture.Shown.Forget();
        FPicture.Stale = FPicture.Planned;
    }
    /// A pass lays out and records at once and paints nothing. A host that holds pixels
    /// has the picture painted from what the passes left when it needs it, once however
    /// many passes ran since, moving the pixels of the lines it already shows unchanged;
    /// any other host is painted so at the end of each outermost pass. Painting changes no
    /// layout and fires nothing.
    void PaintPicture();
    /// Paints the part of the picture inside Areas again as the last PaintPicture left it,
    /// for a host that keeps no picture of its own and paints onto what it shows: the
    /// background there and, once each, the lines that reach them, on a canvas that clips
    /// to them.
    void PaintArea(std::span<const TRect> Areas);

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
    /// A press of the left button with Shift alone: with a kept selection shown, its end
    /// moves to the point, and the release takes it as a drag's would; otherwise it is
    /// MouseDown with LeftOnly false.
    void ExtendPress(int X, int Y);
    /// A press and release of the left button inside the client area, before MouseUp.
    void Click();
    /// What a click on a part with this link does: the credit link goes to the shell,
    /// any other to the host.
    void ActivateLink(const std::string& Link);
    void AutoScrollStep();
    /// The linked part whose recorded area holds the point, or none.
    const TZarnPart* LinkedPartAt(int X, int Y) const;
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
    /// go and goes with its line; as its line's parts go or change, it keeps to what
    /// remains of its characters, and goes when none does.
    const TFindMatch* FindMatch() const override;
    std::span<const TFindMatch> LineMatches(const TZarnLine& Line) const override;
    void LinkLook(const TZarnPart& Part, bool& Underline, TColor& Fore) const override;
    void LineDestroying(const TZarnLine& Line) override;
    void PartDestroying(const TZarnPart& Part) override;
    void PartsReleased(const TZarnLine& Line) override;
    void LineChanged(const TZarnLine& Line) override;

private:
    // What one pass works with, fixed by its plan.
    struct TPlan {
        TDrawFlags Flags; // with dfDontDraw when measuring
        TRect Outer;      // the client area left of the bar
        TRect Inner;      // inside the frame
        TRect Content;    // the content rectangle, the clip of every line
        bool Framed;
        bool BottomUp; // the lines were placed from the last one up
    };

    TPlan PlanPass(TPassKind Kind);
    // What decides a layout besides the line and the pass's context: the font and the
    // pixels it is measured in, the indent and tab stops, and how lines find their direction.
    struct TLayoutKey {
        TFontSpec Font;
        double Ratio = 1;
        int WrapIndent = 0;
        int TabWidth = 0;
        TTextDirection Direction = TTextDirection::Auto;
        friend bool operator==(const TLayoutKey&, const TLayoutKey&) = default;
    };
    // At the start of an outermost pass: whether the layouts kept from the last one may be
    // moved instead of made again.
    void PlanLayoutMoves();
    // A search whose matches are all shown.
    bool ShowsAllMatches() const { return FFind.HighlightAll && FFind.Count.Active(); }
    void EnsureLineHeight();
    // The tab stops and the wrap indent in pixels of the canvas font (ZarnViewIndent.cpp).
    void MeasureIndent();
    // False when no line is drawn (empty list, TopIndex past the end).
    bool SetBarRange();
    void PlaceLines(TPlan& Plan);
    void StickBar();
    // The bar follows TopIndex down by the lines removed above it while stFollow is let go.
    void ShiftBarWithTopIndex();
    void TellFollowing(bool Was);

    // Whether a pass places the lines from the last one up: stBottom, and stFollow while
    // it holds the view. What reuses a pass's layout reads its order by the same rule.
    bool PlacesBottomUp() const { return FScroll.Stick == Zarn::stBottom || Following(); }
    // Line placement (ZarnViewPlace.cpp).
    void PlaceBottomUp(const TRect& C, TDrawFlags Flags);
    void PlaceTopDown(const TRect& C, TDrawFlags Flags);
    void LayOutLine(TZarnLine& Line, int& Y, const TRect& C, TDrawFlags Flags);
    // The context Line is laid out in, with the highlights it shows (held in FLaid.Marks).
    TLayoutContext LineContext(const TZarnLine& Line, const TRect& C, TDrawFlags Flags);
    // Lays Line out at the rows at Y, after the canvas was reset for it, and the marker
    // rule over the top edge of the marked line: inside the line's own rows, so that its
    // pixels carry the rule wherever they are moved.
    void DrawLine(TZarnLine& Line, int& Y, const TRect& C, TDrawFlags Flags);
    // Moves Line's last layout to the rows at Y, as a draw would lay it out there; false
    // where a move cannot stand for a draw.
    bool MoveLine(TZarnLine& Line, int& Y, const TRect& C, TDrawFlags Flags);
    // The picture (ZarnViewPicture.cpp).
    void DrawFrame(const TPlan& Plan);
    // Paints Line at its recorded rows from its layout; a measuring pass's layout is drawn
    // there again for its pixels alone, keeping its records.
    void PaintLine(TZarnLine& Line, const TRect& C, TDrawFlags Flags);
    // The marker line's rule over the top of its line, when Line is the marker line.
    void PaintMarkerRule(const TZarnLine& Line, const TRect& C, TDrawFlags Flags);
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

    // Showing the lines on a picture that follows the content (ZarnViewPicture.cpp): the
    // host moves it, the lines it shows unchanged stay, the rest are painted and what no
    // line covers is filled.
    struct TSpan;
    void ShowLaidOutLines(const TRect& R, const TRect& C, TDrawFlags Flags);
    // False where moving cannot give the lines' pixels (images, lines over each other).
    // Shift: how far the lines kept moved.
    bool CollectSpans(const TRect& C, std::vector<TSpan>& Spans, int& Shift);
    void FillUncovered(const std::vector<TSpan>& Spans, const TRect& C);
    void RepaintLines(const TRect& R, const TRect& C, TDrawFlags Flags);
    // Paints every line laid out, in the order of the layout, unless the host paints them
    // later (PaintsAreasLater).
    void PaintLinesInOrder(const TRect& C, TDrawFlags Flags);
    // Calls Fn with each line laid out in the order of the layout, so that lines placed
    // over each other cover alike however they are painted.
    template <class TFn>
    void ForLaidLinesInOrder(TFn&& Fn);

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
    // A selection finished: where CopyOnSelect sends it.
    void SelectionFinished(const std::string& Text);
    void FireClick();
    void LinesChange();

    // Unread cues (ZarnViewUnread.cpp).
    // Whether the list's last line is a newer one than at the last look; notes it.
    bool NoteLastLine();
    // The last line is laid out by the last pass, so at least partly in view.
    bool LastLineShown() const;
    // After a pass: none unseen with the last line in view, never more than below it.
    void BoundUnseen();
    void UnreadLineDestroying(const TZarnLine& Line);

    // Find (ZarnViewFind.cpp).
    // Moves the bar so that line I is shown from its top, unless it is shown whole.
    void ShowLine(int I);
    // The match follows its line up when a line above it goes, and goes with its own.
    void DropFound(const TZarnLine& Line);
    void ForgetFound() const {
        FFind.Found.reset();
        FFind.FoundLine = nullptr;
        FFind.Count.SetCurrent(*FLines, nullptr);
    }
    // The match and the selection follow their positions past a part of Line that goes.
    void FollowPartDeletion(const TZarnLine& Line, int Part);

    TViewHost& FHost;
    TCanvas& FCanvas;
    std::unique_ptr<TPaintGate> FGateOwner;
    TPaintGate& FGate; // every pass draws through it, so layouts record it
    std::unique_ptr<TZarnLines> FLines;
    bool FDestroying = false; // no painting and no events once destruction has begun

    // How the control looks and parses.
    TBorderStyle FBorderStyle = Zarn::bsSingle;
    TColor FColor = clWindow;
    TColor FFontColor = clWindowText;
    TFontSpec FFont;       // the host's font
    TFontSpec FCanvasFont; // FFont in FFontColor, as copied into the canvas
    int FLineHeight = 0;
    TDrawFlags FDrawFlags;
    TParseOptions FParseOptions;
    TLinkStyle FLinkStyle = TLinkStyle::Plain;
    int FWrapIndent = 0;
    int FTabWidth = 0;
    TTextDirection FTextDirection = TTextDirection::Auto;
    TIndent FIndent; // in pixels, as the last pass measured them

    // The vertical bar and where the view stands.
    struct TScrollState {
        int TopIndex = 0;
        TStickText Stick = Zarn::stTop;
        bool Following = false; // stFollow holds the view; read only in stFollow
        int TopShift = 0;       // lines removed above TopIndex since the bar last followed
        bool Lock = false;      // set only while a pass moves the bar itself
        std::int64_t WheelRest = 0; // wheel turn not yet worth a whole notch
    };
    TScrollState FScroll;

    // The passes and what the last one laid out.
    struct TLaidOut {
        int Depth = 0;           // passes under way; passes nest
        std::uint64_t Count = 0; // passes begun, to tell whether a call ran one
        // Lines the last pass laid out, First .. Last (none when Last < First); only
        // these can be under the pointer.
        int First = 0;
        int Last = -1;
        TRect Content; // the content rectangle of the last pass
        // Lines that may hold their parts' records: those laid out since the last
        // release, a range around First .. Last (none when RecordedLast < RecordedFirst).
        int RecordedFirst = 0;
        int RecordedLast = -1;
        // What the layouts kept from the last outermost pass were made with, and whether
        // this one may reuse them (the key unchanged; each compares its line's highlights).
        TLayoutKey With;
        bool Reuses = false;
        TLineHighlights Marks; // the highlights of the line being laid out
    };
    TLaidOut FLaid;

    // The picture the passes leave: whether it is still to be painted, the plan of the
    // pass it shows, and what the host's picture shows while the painter may keep it.
    struct TPictureState {
        bool Stale = false;
        bool Planned = false; // a pass left a plan
        TPlan Plan{};
        TShownPicture Shown;
    };
    TPictureState FPicture;

    // The pointer: the hover and the left-button gesture. A press alone on a part waits
    // to become a click; any press alone becomes a drag once the pointer has gone the
    // drag distance; a repeated press that selected a word or a line waits for the
    // release that copies it.
    enum class TGesture { Idle, PressedOnPart, PressedOffPart, Dragging, Selected };
    struct TPointerState {
        const TZarnPart* HoverPart = nullptr; // a part of HoverLine, or none; dropped when it goes
        TZarnLine* HoverLine = nullptr; // dropped when destroyed
        std::string HoveredLink; // the link last told to the host as hovered; empty: none
        TGesture Gesture = TGesture::Idle;
        TPoint Press; // where the gesture's press was
        TPoint Drag;  // where the drag's pointer was last seen
    };
    TPointerState FPointer;

    // The selection, and where a finished one goes.
    TZarnSelection FSelection;
    bool FKeepSelection = false;
    TCopyOnSelect FCopyOnSelect = TCopyOnSelect::Both;
    std::string FFinished; // the last selection finished and not copied at once; empty after a left press

    // The find match and the search's matches (ZarnViewFind.cpp). Mutable: a read clips
    // the match to its line's text once the line's content moved on.
    struct TFindState {
        // The match shown, or none, and its line, read through FindMatch.
        std::optional<TFindMatch> Found;
        const TZarnLine* FoundLine = nullptr;
        std::uint32_t FoundVersion = 0;
        // The matches of the needle counted, while a search is on; its current one
        // follows Found.
        TFindCount Count;
        std::string Needle;
        TFindFlags Flags; // less the direction
        bool HighlightAll = false;
        // The matches of the one line last asked for, while its content stays as it was.
        std::vector<TFindMatch> LineMatches;
        const TZarnLine* MatchesOf = nullptr;
        std::uint32_t MatchesVersion = 0;
        int MatchesIndex = -1;
    };
    mutable TFindState FFind;

    // Unread cues (ZarnViewUnread.cpp).
    struct TUnreadState {
        int MarkerLine = -1;
        int Unseen = 0;
        const TZarnLine* LastLine = nullptr; // the last line at the last look, or none
    };
    TUnreadState FUnread;
};

} // namespace Zarn
