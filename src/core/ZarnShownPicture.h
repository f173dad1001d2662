/// \file
/// What the backing image shows after an erasing pass: the settings it was painted with
/// and where each line went, so that a later pass can move the pixels (and the layout) of
/// lines that have not changed instead of laying them out and painting them again.
#pragma once

#include "Canvas.h"
#include "LineHighlight.h"
#include "ZarnTypes.h"

#include <cstdint>

#include <vector>

namespace Zarn {

class TZarnLine;
class TZarnLines;

class ZARNCORE_EXPORT TShownPicture {
public:
    /// Everything besides a line's own parts that decides its pixels and its layout, and
    /// the frame around them.
    struct TKey {
        TBorderStyle Border = bsNone;
        TColor Color = 0;
        TFontSpec Font;
        int LineHeight = 0;
        TRect Area; ///< inside the frame
        TDrawFlags Flags;
        double Ratio = 1;
        friend bool operator==(const TKey&, const TKey&) = default;
    };

    /// A line as painted: its rows, the content version of its layout and its highlights then.
    struct TShown {
        const TZarnLine* Line = nullptr;
        int Top = 0;
        int Bottom = 0;
        std::uint32_t Version = 0;
        TLineHighlights Highlights;
    };

    bool Valid() const { return FValid; }
    const TKey& Key() const { return FKey; }
    void Forget();
    /// The lines First .. Last of Lines as just painted with Key, each inside its own rows,
    /// with the version of each line's content.
    void Record(const TKey& Key, TZarnLines& Lines, int First, int Last);
    /// The record of Line, or none.
    const TShown* Find(const TZarnLine& Line) const;
    /// The record of Line when the picture shows its layout as it stands, highlights and
    /// all, else none.
    const TShown* Unchanged(const TZarnLine& Line) const;
    void LineDestroying(const TZarnLine& Line);

    /// Whether a line holds an image, whose pixels may reach outside the line's rows.
    static bool HasImage(const TZarnLine& Line);

private:
    bool FValid = false;
    TKey FKey;
    std::vector<TShown> FLines;
};

} // namespace Zarn
