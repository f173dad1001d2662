// The keyboard of a focused view and the kept selection: scrolling by the bar, select-all,
// and the copy of the selection shown.
#include "ZarnView.h"

#include "SelectUnit.h"
#include "TextLayout.h"
#include "ZarnCopy.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace Zarn {

void TZarnView::SetKeepSelection(bool Value) {
    if (Value == FKeepSelection) return;
    FKeepSelection = Value;
    FSelection.FFore = Value ? clHighlightText : SelectionFore;
    FSelection.FBack = Value ? clHighlight : SelectionBack;
    const bool Shown = FSelection.FSelecting;
    // Without keeping, a selection lives only while its drag does.
    if (!Value && FPointer.Gesture != TGesture::Dragging) {
        FSelection.FSelecting = false;
        if (FPointer.Gesture == TGesture::Selected) FPointer.Gesture = TGesture::Idle;
    }
    if (Shown) Paint();
}

std::string TZarnView::SelectedText() const {
    if (!FSelection.FSelecting) return {};
    TPartPos Last = FSelection.Last();
    // An end past its line's parts (the part it was in went) stands for the line's end.
    if (Last.Line >= 0 && Last.Line < FLines->Count())
        if (const int Parts = FLines->Items(Last.Line).PartCount(); Last.Part >= Parts && Parts > 0)
            Last = TPartPos{Last.Line, Parts - 1, INT_MAX};
    try {
        return CopyRangeText(*FLines, FSelection.First(), Last).value_or(std::string());
    } catch (const std::out_of_range&) {
        // A part the range names went away: nothing can be told of it.
        return {};
    }
}

std::string TZarnView::CopyText() const {
    std::string Text = SelectedText();
    return Text.empty() ? FFinished : Text;
}

void TZarnView::CopySelection() {
    const std::string Text = CopyText();
    if (!Text.empty()) FHost.Clipboard().SetTextBuf(Text);
}

void TZarnView::SetCopyOnSelect(TCopyOnSelect Value) {
    FCopyOnSelect = Value;
    FFinished.clear();
}

void TZarnView::SelectAll() {
    const bool Shows = FKeepSelection;
    if (FPointer.Gesture == TGesture::Dragging || (!Shows && FCopyOnSelect == TCopyOnSelect::Both)) return;
    const std::optional<TPosRange> All = AllRange(*FLines);
    if (!All) return;
    // Where finished selections go to both, select-all copies nothing, as it always did.
    if (FCopyOnSelect != TCopyOnSelect::Both) {
        if (const auto Text = CopyRangeText(*FLines, All->First, All->Last)) SelectionFinished(*Text);
    }
    if (!Shows) return;
    FSelection.FSelStart = All->First;
    FSelection.FSelEnd = All->Last;
    FSelection.FSelecting = true;
    Pass(TPassKind::Highlight);
}

void TZarnView::ScrollKey(TScrollKey Key) {
    const std::int64_t Value = FHost.BarValue();
    const std::int64_t Page =
        std::max<std::int64_t>(1, (std::int64_t{FLaid.Content.Bottom} - FLaid.Content.Top) / std::max(FLineHeight, 1));
    switch (Key) {
    case TScrollKey::LineUp: return FHost.SetBarValue(ClampToInt(Value - 1));
    case TScrollKey::LineDown: return FHost.SetBarValue(ClampToInt(Value + 1));
    case TScrollKey::PageUp: return FHost.SetBarValue(ClampToInt(Value - Page));
    case TScrollKey::PageDown: return FHost.SetBarValue(ClampToInt(Value + Page));
    case TScrollKey::First: FHost.SetBarValue(0); break;
    case TScrollKey::Last: FHost.SetBarValue(FHost.BarMax()); break;
    }
    // A view the host scrolled without the bar reaches the end too.
    SetTopIndex(FHost.BarValue());
}

} // namespace Zarn
