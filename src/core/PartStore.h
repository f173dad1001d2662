/// \file
/// A line's part pointers, and the text its parser gave the parts, in one block.
#pragma once

#include "ZarnTypes.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace Zarn {

class TZarnPart;

/// The parts of a line in order, as pointers it does not own.
///
/// A line built at once packs its part pointers and its parts' text into one block of
/// their exact size. Parts added later grow an array of their own and leave the block
/// where it is, so text kept in the block never moves while a part reads it; the block
/// goes when the last part does.
class ZARNCORE_EXPORT TPartStore {
public:
    TPartStore() = default;
    TPartStore(const TPartStore&) = delete;
    TPartStore& operator=(const TPartStore&) = delete;
    ~TPartStore();

    std::size_t size() const { return FCount; }
    bool empty() const { return FCount == 0; }
    TZarnPart* operator[](std::size_t I) const { return FItems[I]; }
    TZarnPart* back() const { return FItems[FCount - 1]; }
    TZarnPart* const* begin() const { return FItems; }
    TZarnPart* const* end() const { return FItems + FCount; }
    std::reverse_iterator<TZarnPart* const*> rbegin() const { return std::reverse_iterator(end()); }
    std::reverse_iterator<TZarnPart* const*> rend() const { return std::reverse_iterator(begin()); }

    /// Throws std::bad_alloc, leaving the store as it was.
    void push_back(TZarnPart* Part);
    void pop_back();
    void erase(std::size_t I);

    /// Bytes of the packed text.
    std::string_view Text(std::uint32_t Offset, std::uint32_t Length) const;
    /// Moves the pointers and Text into one block of their exact size, Text's bytes then
    /// read at the offsets they had in Text. Throws std::bad_alloc, leaving the store as
    /// it was. Only for a store without a block: the text of its parts is in Text.
    void Pack(std::string_view Text);

private:
    static constexpr std::uint32_t RoomMask = (1u << 30) - 1;
    static constexpr std::uint32_t PackedBit = 1u << 30; // FItems is the block
    static constexpr std::uint32_t MovedBit = 1u << 31;  // the pointers moved out of the block

    std::uint32_t Room() const { return FRoom & RoomMask; }
    bool Packed() const { return (FRoom & PackedBit) != 0; }
    TZarnPart** Block() const;
    void FreeAll();

    // The block (the pointers, then the text at once after Room() of them), or an array of
    // pointers; once they moved out of a block, the array's slot past Room() holds the
    // block, whose first slot then tells how many pointers' room its text starts after.
    TZarnPart** FItems = nullptr;
    std::uint32_t FCount = 0;
    std::uint32_t FRoom = 0; // pointers FItems has room for, with PackedBit or MovedBit
};

} // namespace Zarn
