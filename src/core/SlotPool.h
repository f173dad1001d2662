/// \file
/// Blocks of one size carved from larger slabs, for objects held by the million: a block
/// costs its size alone, without a heap header or rounding of its own.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace Zarn {

/// A pool of blocks of one size. Freed blocks are handed out again; the slabs stay until
/// the pool goes, so every block must be freed (or never touched again) by then.
class TSlotPool {
public:
    /// Blocks of SlotSize bytes, at least a pointer's, aligned to Align (at most as
    /// operator new aligns, and a power of two).
    explicit TSlotPool(std::size_t SlotSize, std::size_t Align = alignof(std::max_align_t))
        : FSlotSize(RoundUp(std::max(SlotSize, sizeof(void*)), std::max(Align, alignof(void*)))) {}
    TSlotPool(const TSlotPool&) = delete;
    TSlotPool& operator=(const TSlotPool&) = delete;

    /// A block of SlotSize bytes; throws std::bad_alloc as operator new does.
    void* Allocate() {
        if (FFree) {
            void* Slot = FFree;
            FFree = *static_cast<void**>(Slot);
            return Slot;
        }
        if (FCursor == FEnd) AddSlab();
        void* Slot = FCursor;
        FCursor += FSlotSize;
        return Slot;
    }

    /// Takes back a block of this pool.
    void Free(void* Slot) {
        *static_cast<void**>(Slot) = FFree;
        FFree = Slot;
    }

private:
    // Small lists take small slabs; large ones end at slabs of MaxSlabBytes.
    static constexpr std::size_t FirstSlabSlots = 16;
    static constexpr std::size_t MaxSlabBytes = 64 * 1024;

    static constexpr std::size_t RoundUp(std::size_t N, std::size_t A) { return (N + A - 1) / A * A; }

    void AddSlab() {
        const std::size_t Bytes = FNextSlots * FSlotSize;
        FSlabs.push_back(std::make_unique_for_overwrite<std::byte[]>(Bytes));
        FCursor = FSlabs.back().get();
        FEnd = FCursor + Bytes;
        FNextSlots = std::max(FNextSlots, std::min(FNextSlots * 2, MaxSlabBytes / FSlotSize));
    }

    std::size_t FSlotSize;
    std::size_t FNextSlots = FirstSlabSlots;
    std::vector<std::unique_ptr<std::byte[]>> FSlabs;
    std::byte* FCursor = nullptr; // the unused rest of the newest slab, up to FEnd
    std::byte* FEnd = nullptr;
    void* FFree = nullptr; // freed blocks, each holding the next one's address
};

} // namespace Zarn
