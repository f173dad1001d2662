// Tab stops, the indent of continuation rows and the lines' direction: how a line is laid
// out beyond its content.
#include "ZarnView.h"

#include "ZarnPaintGate.h"

#include <algorithm>
#include <cstdint>

namespace Zarn {

void TZarnView::SetWrapIndent(int Value) {
    if (Value == FWrapIndent || Value < -1) return;
    FWrapIndent = Value;
    // The lines keep their content: neither their pixels nor their layouts stand.
    FPicture.Shown.Forget();
    Paint();
}

void TZarnView::SetTabWidth(int Value) {
    if (Value == FTabWidth || Value < 0) return;
    FTabWidth = Value;
    FPicture.Shown.Forget();
    Paint();
}

void TZarnView::SetTextDirection(TTextDirection Value) {
    if (Value == FTextDirection) return;
    FTextDirection = Value;
    FPicture.Shown.Forget();
    Paint();
}

void TZarnView::MeasureIndent() {
    if (FWrapIndent == 0 && FTabWidth == 0) {
        FIndent = TIndent{};
        return;
    }
    const int Unit = std::max(FGate.TextWidth(IndentUnitSample), 1);
    FIndent = TIndent{FWrapIndent, ClampToInt(std::int64_t{FTabWidth} * Unit), Unit};
}

} // namespace Zarn
