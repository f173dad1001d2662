#include "ZarnView.h"

#include "ZarnPaintGate.h"

#include "RangeFollow.h"
#include "ZarnCopy.h"
#include "ZarnCredit.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

namespace Zarn {

int TZarnView::ClampToInt(std::int64_t V) {
    return static_cast<int>(
        std::clamp<std::int64_t>(V, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

TZarnView::TZarnView(TViewHost& Host, TCanvas& Canvas)
    : FHost(Host), FCanvas(Canvas),
      FGateOwner(std::make_unique<TPaintGate>(Canvas)),
      FGate(*FGateOwner) {
    UpdateCanvasFont();
    FLines = std::make_unique<TZarnLines>(this);
    FLines->SetOnChange([this](TObject*) { LinesChange(); });
}

TZarnView::~TZarnView() {
    FDestroying = true;
    FPointer.HoverPart = nullptr;
    FPointer.HoverLine = nullptr;
    FLines.reset();
}

void TZarnView::AddCreditLine() {
    TZarnLine& Line = FLines->AddLine();
    Line.SetUpdating(true);
    const auto Colour = [&Line](TColor Fore) { Line.AddPart().SetFontColor(Fore); };
    const auto Text = [&Line](std::string_view S) -> TZarnPart& {
        TZarnPart& Part = Line.AddPart();
        Part.SetText(std::string(S));
        return Part;
    };
    TZarnPart& First = Line.AddPart();
    First.SetFontColor(clNavy);
    First.SetBackColor(clWhite);
    Text("TZarnMemo by ");
    Colour(clNavy);
    Text(std::string(CreditAuthor) + " (");
    Colour(clBlue);
    Text(CreditEmail).SetLink(std::string(CreditLink));
    Colour(clNavy);
    Text(")");
    Colour(clBlack);
    Text(".");
    Line.SetUpdating(false);
}

void TZarnView::CopyAll() { Zarn::CopyAll(*FLines, FHost.Clipboard()); }

// ---- Properties ----

void TZarnView::SetColor(TColor Value) {
    if (Value == FColor) return;
    FColor = Value;
    Paint();
}

void TZarnView::SetFontColor(TColor Value) {
    if (Value == FFontColor) return;
    FFontColor = Value;
    UpdateCanvasFont();
    Paint();
}

void TZarnView::SetFont(const TFontSpec& Font) {
    FFont = Font;
    UpdateCanvasFont();
}

void TZarnView::UpdateCanvasFont() {
    FCanvasFont = FFont;
    FCanvasFont.Color = FFontColor;
}

void TZarnView::SetBorderStyle(TBorderStyle Value) {
    if (Value == FBorderStyle) return;
    FBorderStyle = Value;
    Paint();
}

void TZarnView::SetTopIndex(int Value) {
    if (Value == FScroll.TopIndex || Value < 0 || Value >= FLines->Count() || FScroll.Lock) return;
    FScroll.TopIndex = Value;
    Paint();
}

void TZarnView::SetLineHeight(int Value) {
    if (Value == FLineHeight || Value <= 0) return;
    FLineHeight = Value;
    Paint();
}

void TZarnView::SetDrawFlags(TDrawFlags Value) {
    if (Value == FDrawFlags) return;
    FDrawFlags = Value;
    Pass(TPassKind::Measure);
}

void TZarnView::SetStickText(TStickText Value) {
    if (Value == FScroll.Stick) return;
    const bool Was = Following();
    FScroll.Stick = Value;
    // A view at the bottom is held there from now on; one scrolled away stays put.
    if (Value == Zarn::stFollow) FScroll.Following = FHost.BarValue() == FHost.BarMax();
    FScroll.TopShift = 0;
    Paint();
    TellFollowing(Was);
}

void TZarnView::TellFollowing(bool Was) {
    if (Following() != Was && !FDestroying) FHost.FollowingChanged(Following());
}

// ---- The pass ----

void TZarnView::Pass(TPassKind Kind) {
    if (FDestroying) return;
    const bool Outermost = FLaid.Depth == 0;
    if (Outermost) {
        FHost.BeginPicture();
        PlanLayoutMoves();
    }
    ++FLaid.Depth;
    ++FLaid.Count;
    TPlan Plan = PlanPass(Kind);
    EnsureLineHeight();
    MeasureIndent();
    const TRect& R = Plan.Inner;
    Plan.Content = TRect{R.Left + ContentMarginX, R.Top + ContentMarginY, R.Right - ContentMarginX,
                         R.Bottom - ContentMarginY};
    FLaid.Content = Plan.Content;
    const bool Placed = SetBarRange();
    if (Placed) PlaceLines(Plan);
    // The picture shows what the pass that ends last leaves, an outer one after one
    // nested in it.
    FPicture.Plan = Plan;
    FPicture.Planned = true;
    FPicture.Stale = true;
    if (Placed && Plan.BottomUp) StickBar();
    --FLaid.Depth;
    if (Outermost) {
        ReleaseHiddenRecords();
        BoundUnseen();
        // A canvas handed in has no picture to hold: it is painted once each change settles.
        if (!FHost.HoldsPixels()) PaintPicture();
    }
    FHost.PictureStale();
}

TZarnView::TPlan TZarnView::PlanPass(TPassKind Kind) {
    TPlan Plan{};
    Plan.Flags = FDrawFlags;
    if (Kind == TPassKind::Measure) Plan.Flags += Zarn::dfDontDraw;
    Plan.Outer = TRect{0, 0, FHost.ClientWidth(), FHost.ClientHeight()};
    if (FHost.BarVisible()) Plan.Outer.Right = FHost.BarLeft() - 1;
    Plan.Framed = FBorderStyle == Zarn::bsSingle;
    const TRect& O = Plan.Outer;
    Plan.Inner = Plan.Framed ? TRect{O.Left + FrameWidth, O.Top + FrameWidth, O.Right - FrameWidth, O.Bottom - FrameWidth}
                             : O;
    return Plan;
}

void TZarnView::PlanLayoutMoves() {
    const TLayoutKey Key{FCanvasFont, FHost.PixelRatio(), FWrapIndent, FTabWidth, FTextDirection};
    FLaid.Reuses = Key == FLaid.With;
    FLaid.With = Key;
}

void TZarnView::EnsureLineHeight() {
    // Measured in the font the lines are drawn in, so the rows this pass shows are those
    // of a raised height; the raise runs a whole pass of its own first.
    FGate.SetFont(FCanvasFont);
    const int SampleHeight = FGate.TextHeight(HeightSample);
    if (SampleHeight > FLineHeight) SetLineHeight(SampleHeight);
}

bool TZarnView::SetBarRange() {
    ShiftBarWithTopIndex();
    if (FLines->Count() == 0 || FScroll.TopIndex >= FLines->Count()) {
        FLaid.First = 0;
        FLaid.Last = -1;
        FHost.SetBarMax(0);
        return false;
    }
    const TRect& C = FLaid.Content;
    const std::int64_t Rows = (std::int64_t{C.Bottom} - C.Top) / std::max(FLineHeight, 1);
    FHost.SetBarMax(ClampToInt(std::max<std::int64_t>(0, FLines->LastIndex() - Rows)));
    return true;
}

void TZarnView::PlaceLines(TPlan& Plan) {
    Plan.BottomUp = PlacesBottomUp();
    if (Plan.BottomUp)
        PlaceBottomUp(Plan.Content, Plan.Flags);
    else
        PlaceTopDown(Plan.Content, Plan.Flags);
    WidenRecorded();
}

void TZarnView::StickBar() {
    FScroll.Lock = true;
    FHost.SetBarValue(FHost.BarMax());
    FScroll.Lock = false;
}

void TZarnView::ShiftBarWithTopIndex() {
    const int Shift = std::exchange(FScroll.TopShift, 0);
    if (Shift == 0 || FScroll.Stick != Zarn::stFollow || FScroll.Following) return;
    FScroll.Lock = true;
    FHost.SetBarValue(std::max(0, FHost.BarValue() - Shift));
    FScroll.Lock = false;
}

TShownPicture::TKey TZarnView::PictureKey(const TRect& R, TDrawFlags Flags) const {
    return TShownPicture::TKey{FBorderStyle, FColor, FCanvasFont, FLineHeight, R, Flags, FHost.PixelRatio()};
}

// ---- The bar and the change chain ----

void TZarnView::BarChanged() {
    if (FDestroying) return;
    const bool Was = Following();
    // The view's own move to the end keeps stFollow as it is; any other move lets the
    // view go, unless it lands on the end, which holds it again.
    if (FScroll.Stick == Zarn::stFollow && !FScroll.Lock) FScroll.Following = FHost.BarValue() == FHost.BarMax();
    const std::uint64_t Passes = FLaid.Count;
    SetTopIndex(FHost.BarValue());
    // Held or let go, the lines are placed the other way round even where TopIndex stays.
    if (Following() != Was && FLaid.Count == Passes) Paint();
    TellFollowing(Was);
    FHost.ScrolledVert();
}

void TZarnView::LinesChange() {
    if (FDestroying) return;
    const bool Added = NoteLastLine();
    Paint();
    if (Added && !LastLineShown()) {
        ++FUnread.Unseen;
        BoundUnseen();
    }
    // The hovered part may have gone with its line.
    TellHoveredLink();
    FHost.Changed();
}

// ---- Model notices ----

void TZarnView::SetCursor(TCursor Cursor) {
    if (FDestroying) return;
    FHost.SetCursor(Cursor);
}

void TZarnView::LineDestroying(const TZarnLine& Line) {
    // The lines go with the view: nothing refers to them afterwards.
    if (FDestroying) return;
    if (&Line == FPointer.HoverLine) {
        FPointer.HoverLine = nullptr;
        if (FPointer.HoverPart) SetCursor(crDefault);
        FPointer.HoverPart = nullptr;
    }
    FPicture.Shown.LineDestroying(Line);
    UnreadLineDestroying(Line);
    const int Index = Line.Index();
    // A view let go keeps its lines still: TopIndex names the same line after the removal
    // of one above it; where its own line goes, the next one takes its place.
    if (FScroll.Stick == Zarn::stFollow && !FScroll.Following && Index < FScroll.TopIndex) {
        --FScroll.TopIndex;
        ++FScroll.TopShift;
    }
    for (auto [First, Last] : {std::pair{&FLaid.First, &FLaid.Last}, std::pair{&FLaid.RecordedFirst, &FLaid.RecordedLast}}) {
        if (Index < *First) {
            --*First;
            --*Last;
        } else if (Index <= *Last) {
            --*Last;
        }
    }
    // A kept selection wholly on the doomed line goes with it.
    if (FSelection.FSelStart.Line == Index && FSelection.FSelEnd.Line == Index && FPointer.Gesture != TGesture::Dragging)
        FSelection.FSelecting = false;
    // The recorded ends follow their lines; an end on the doomed line moves to the
    // start of the line that takes its place.
    for (TPartPos* End : {&FSelection.FSelStart, &FSelection.FSelEnd}) {
        if (End->Line > Index)
            --End->Line;
        else if (End->Line == Index)
            *End = TPartPos{Index, 0, 0};
    }
    DropFound(Line);
}

void TZarnView::FollowPartDeletion(const TZarnLine& Line, int Part) {
    const int Index = Line.Index();
    if (FFind.Found && &Line == FFind.FoundLine) {
        Zarn::FollowPartDeletion(FFind.Found->First, Index, Part);
        Zarn::FollowPartDeletion(FFind.Found->Last, Index, Part);
    }
    TZarnSelection& S = FSelection;
    Zarn::FollowPartDeletion(S.FSelStart, Index, Part);
    Zarn::FollowPartDeletion(S.FSelEnd, Index, Part);
    // A kept selection that lay in the parts gone has nothing left to show.
    if (S.FSelStart == S.FSelEnd && S.FSelStart.Line == Index && S.FSelStart.Char == 0 && FPointer.Gesture != TGesture::Dragging)
        S.FSelecting = false;
}

void TZarnView::PartDestroying(const TZarnPart& Part) {
    if (FDestroying) return;
    // The line's own change report repaints what the highlights lost.
    if (const TZarnLine* Line = Part.Line()) FollowPartDeletion(*Line, Part.Index());
    if (&Part != FPointer.HoverPart) return;
    FPointer.HoverPart = nullptr;
    SetCursor(crDefault);
}

void TZarnView::PartsReleased(const TZarnLine& Line) {
    // Only a line no pass shows lets its parts go: the pointer is over none of them.
    if (!FPointer.HoverPart || FPointer.HoverPart->Line() != &Line) return;
    FPointer.HoverPart = nullptr;
    SetCursor(crDefault);
}

} // namespace Zarn
