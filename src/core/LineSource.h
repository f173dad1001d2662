/// \file
/// The formatted text a line's parts were parsed from, kept so that parts let go can be
/// made again just as they were.
#pragma once

#include "ZarnOwner.h"
#include "ZarnTypes.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace Zarn {

/// What a parse starts from: the colours and style the plain code restores, and how
/// the codes are read. Taken from the owner when the text is given.
struct TParseStart {
    TColor Fore = clWindowText;
    TColor Back = clWindow;
    TFontStyles Style;
    TParseOptions Options;
    friend bool operator==(const TParseStart&, const TParseStart&) = default;
};

/// One block: the start (as its index among the few a list keeps), the length, and the
/// bytes.
class TLineSource {
public:
    /// The longest text a block holds.
    static constexpr std::size_t MaxLength = UINT32_MAX;

    /// A block for S (at most MaxLength bytes); throws std::bad_alloc.
    static void* Make(std::string_view S, std::uint32_t Start);
    static std::string_view Text(const void* Block);
    static std::uint32_t Start(const void* Block);
    static void Free(void* Block) noexcept;
};

struct TLineSourceFree {
    void operator()(void* Block) const noexcept { TLineSource::Free(Block); }
};
using TLineSourcePtr = std::unique_ptr<void, TLineSourceFree>;

} // namespace Zarn
