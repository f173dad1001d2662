// Find on the widget: the text as UTF-8 into the view's search, the property changes a
// scroll into view caused told afterwards.
#include "TZarnMemo.h"

#include <QByteArray>

namespace Zarn {

std::optional<TPartPos> TZarnMemo::Find(const QString& text, TPartPos from, FindFlags flags) {
    const QByteArray Needle = text.toUtf8();
    const std::optional<TFindMatch> Match =
        FView->Find(std::string_view(Needle.constData(), static_cast<std::size_t>(Needle.size())), from,
                    TFindFlags::FromBits(static_cast<std::uint8_t>(flags.toInt())));
    NotifyChanges();
    if (!Match) return std::nullopt;
    return Match->First;
}

void TZarnMemo::ClearFind() {
    FView->ClearFind();
    NotifyChanges();
}

std::optional<TFindMatch> TZarnMemo::FindMatch() const {
    if (const TFindMatch* Match = FView->FindMatch()) return *Match;
    return std::nullopt;
}

} // namespace Zarn
