/// \file
/// What the model asks of the control that owns it. The control implements this;
/// tests use a stand-in.
#pragma once

#include "ZarnFind.h"
#include "ZarnTypes.h"

#include <span>

namespace Zarn {

class TZarnLine;
class TZarnPart;
class TZarnSelection;

/// How formatted text is read besides the base codes. All off: the base codes alone.
struct TParseOptions {
    bool DetectLinks = false; // plain URLs in unlinked text become links
    bool ModernCodes = false; // italic, strike-out, monospace and hex colour codes
    bool StandardPalette = false; // colour numbers 0 to 15 take IRCStandardColors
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
    /// How the linked text part Part looks besides its own colour and style: underlined,
    /// and the colour of its text, clNone to keep its own. As any text by default.
    virtual void LinkLook(const TZarnPart& /*Part*/, bool& Underline, TColor& Fore) const {
        Underline = false;
        Fore = clNone;
    }
    /// Every match of the search in Line, in reading order, where all of them are
    /// highlighted besides the find match; none by default.
    virtual std::span<const TFindMatch> LineMatches(const TZarnLine& /*Line*/) const { return {}; }

    /// Sent when a line reports a change of its content, before the list applies its cap.
    virtual void LineChanged(const TZarnLine& /*Line*/) {}
    /// Sent just before a line or a part is destroyed, so the owner can drop references.
    /// Line indexes are still valid during the call.
    virtual void LineDestroying(const TZarnLine& Line) = 0;
    virtual void PartDestroying(const TZarnPart& Part) = 0;
    /// Sent just before a line lets go of parts it made from its text, to make them again
    /// when next read: the owner drops references to them, which name no changed content.
    virtual void PartsReleased(const TZarnLine& /*Line*/) {}
};

} // namespace Zarn
