// What the backing image shows after an erasing pass: the settings it was painted with
// and where each line went, so that a later pass can move the pixels of lines that have
// not changed instead of painting them again.
#pragma once

#include "Canvas.h"
#include "ZarnTypes.h"

#include <QtGlobal>

#include <string>
#include <vector>

namespace Zarn {

class TZarnLine;
class TZarnLines;

class TShownPicture {
public:
    // Everything besides a line's own parts that decides its pixels.
    struct TKey {
        TColor Color = 0;
        TFontSpec Font;
        int LineHeight = 0;
        TRect Area; // inside the frame
        TDrawFlags Flags;
        qreal Ratio = 1;
        friend bool operator==(const TKey& A, const TKey& B);
    };

    // A line as painted: its rows and what it held.
    struct TShown {
        const TZarnLine* Line = nullptr;
        int Top = 0;
        int Bottom = 0;
        std::string Content;
    };

    bool Valid() const { return FValid; }
    const TKey& Key() const { return FKey; }
    void Forget();
    // The lines First .. Last of Lines as just painted with Key, each inside its own rows.
    void Record(const TKey& Key, const TZarnLines& Lines, int First, int Last);
    // The record of Line when its content is what was painted, else none.
    const TShown* Unchanged(const TZarnLine& Line, std::string& Scratch) const;
    void LineDestroying(const TZarnLine& Line);

    // What decides a line's pixels, as bytes; false for content whose pixels may reach
    // outside the line's rows (images).
    static bool ContentOf(const TZarnLine& Line, std::string& Out);

private:
    bool FValid = false;
    TKey FKey;
    std::vector<TShown> FLines;
};

} // namespace Zarn
