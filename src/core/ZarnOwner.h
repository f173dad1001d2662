/// \file
/// What the model asks of the control that owns it. The control implements this;
/// tests use a stand-in.
#pragma once

#include "ZarnTypes.h"

namespace Zarn {

class TZarnLine;
class TZarnPart;
class TZarnSelection;
struct TFindMatch;

/// How formatted text is read besides the base codes. All off: the base codes alone.
struct TParseOptions {
    bool DetectLinks = false; // plain URLs in unlinked text become links
    bool ModernCodes = false; // italic, strike-out, monospace and hex colour codes
    friend constexpr bool operator==(const TParseOptions&, const TParseOptions&) = default;
};

class ZARNCORE_EXPORT TZarnOwner : public TObject {
public:
    /// The defaults the parser starts from: the font's colour and style, and Color.
    virtual TColor DefaultFontColor() const = 0;
    virtual TColor DefaultBackColor() const = 0;
    virtual TFontStyles DefaultFontStyle() const = 0;
    /// Read once per parsed text; lines already parsed keep their parts.
    virtual TParseOptions ParseOptions() const { return {}; }

    virtual void SetCursor(TCursor Cursor) = 0;

    /// The drag selection the part drawing highlights.
    virtual const TZarnSelection& Selection() const = 0;
    /// The find match the part drawing highlights besides the selection; none by default.
    virtual const TFindMatch* FindMatch() const { return nullptr; }

    /// Sent just before a line or a part is destroyed, so the owner can drop references.
    /// Line indexes are still valid during the call.
    virtual void LineDestroying(const TZarnLine& Line) = 0;
    virtual void PartDestroying(const TZarnPart& Part) = 0;
};

} // namespace Zarn
