/// \file
/// A line's parts, and the text its parser gave them, in one block.
#pragma once

#include "ZarnPart.h"
#include "ZarnTypes.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace Zarn {

/// The parts of a line in order.
///
/// A line built at once packs the parts themselves and their text into one block of
/// their exact size, with no pointer to any of them. A line edited after that, or built
/// part by part, holds an array of pointers to its parts: those still in the block, and
/// the others, which it makes and frees itself. The block stays where it is, so that
/// neither a part in it nor the text it keeps ever moves; it goes with the last part.
/// A store whose parts are not made holds the formatted text they are made from instead
/// (LineSource.h), and no part.
class ZARNCORE_EXPORT TPartStore {
public:
    /// Moves part From to the storage at To (a part constructed there from it) and ends
    /// From; must not throw.
    using TRelocate = void (*)(void* Context, TZarnPart& From, void* To) noexcept;

    /// Reads the parts in order, each as a pointer.
    class TIterator {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = TZarnPart*;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = TZarnPart*;
        TIterator() = default;
        TIterator(const TPartStore* Store, std::size_t I) : FStore(Store), FI(I) {}
        TZarnPart* operator*() const { return (*FStore)[FI]; }
        TIterator& operator++() {
            ++FI;
            return *this;
        }
        TIterator operator++(int) { return TIterator(FStore, FI++); }
        TIterator& operator--() {
            --FI;
            return *this;
        }
        TIterator operator--(int) { return TIterator(FStore, FI--); }
        friend bool operator==(const TIterator& A, const TIterator& B) { return A.FI == B.FI; }

    private:
        const TPartStore* FStore = nullptr;
        std::size_t FI = 0;
    };

    TPartStore() = default;
    TPartStore(const TPartStore&) = delete;
    TPartStore& operator=(const TPartStore&) = delete;
    /// Every part must be gone first.
    ~TPartStore();

    std::size_t size() const { return FCount; }
    bool empty() const { return FCount == 0; }
    TZarnPart* operator[](std::size_t I) const { return Packed() ? Inline() + I : FItems[I]; }
    TZarnPart* back() const { return (*this)[FCount - 1]; }
    TIterator begin() const { return TIterator(this, 0); }
    TIterator end() const { return TIterator(this, FCount); }
    std::reverse_iterator<TIterator> rbegin() const { return std::reverse_iterator(end()); }
    std::reverse_iterator<TIterator> rend() const { return std::reverse_iterator(begin()); }

    /// Appends a part the caller made. Throws std::bad_alloc, leaving the store as it was.
    void push_back(TZarnPart* Part);
    void pop_back();
    /// Removes part I from the order, which the caller ends (before, for a part in the
    /// block). In a packed store only the last part can go this way: Unpack first.
    void erase(std::size_t I);
    /// Whether part I can be erased without Unpack.
    bool ErasesInPlace(std::size_t I) const { return !Packed() || I + 1 == FCount; }
    /// Holds the parts by pointer, so that any can be erased. Throws std::bad_alloc,
    /// leaving the store as it was.
    void Unpack();
    /// Whether Part lives in the block (the caller then ends it in place).
    bool InBlock(const TZarnPart* Part) const;

    /// Whether the store holds a source block in place of parts.
    bool HoldsSource() const { return FCount == 0 && FItems != nullptr; }
    const void* Source() const { return FItems; }
    /// Takes Block, a source, into a store that holds nothing.
    void HoldSource(void* Block);
    /// Gives the source block up; the store then holds nothing.
    void* TakeSource();

    /// Bytes of the packed text.
    std::string_view Text(std::uint32_t Offset, std::uint32_t Length) const;
    /// Moves the parts and Text into one block of their exact size, each part by
    /// Relocate, Text's bytes then read at the offsets they had in Text. Throws
    /// std::bad_alloc, leaving the store as it was. Only for a store without a block, whose
    /// parts the caller made and whose text is in Text.
    void Pack(std::string_view Text, TRelocate Relocate, void* Context);

private:
    static constexpr std::uint32_t RoomMask = (1u << 30) - 1;
    static constexpr std::uint32_t PackedBit = 1u << 30; // FItems is the block
    static constexpr std::uint32_t MovedBit = 1u << 31;  // the pointers moved out of the block

    std::uint32_t Room() const { return FRoom & RoomMask; }
    bool Packed() const { return (FRoom & PackedBit) != 0; }
    TZarnPart* Inline() const { return reinterpret_cast<TZarnPart*>(FItems); }
    // The block and how many parts it was made for, or none.
    void* Block() const;
    std::size_t BlockParts() const;
    // A pointer array of room Room (and, with a block, the two slots past it that keep it).
    void MoveTo(std::uint32_t NewRoom);
    void FreeAll();

    // Packed: the block (Room() parts, then the text). Otherwise an array of pointers;
    // once they moved out of a block, the array's two slots past Room() hold the block and
    // the number of parts it was made for.
    TZarnPart** FItems = nullptr;
    std::uint32_t FCount = 0;
    std::uint32_t FRoom = 0; // Packed: the parts the block holds; else pointers FItems has room for
};

} // namespace Zarn
