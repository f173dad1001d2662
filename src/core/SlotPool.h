/// \file
/// Blocks of one size carved from larger slabs, for objects held by the million: a block
/// costs its size alone, without a heap header or rounding of its own.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

namespace Zarn {

/// A pool of blocks of one size. Freed blocks are handed out again. Once half of the
/// blocks or more are free, the slabs whose blocks are all free go back to the heap; a
/// pool whose last block is freed gives back every slab. Every block must be freed (or
/// never touched again) by the time the pool goes.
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
        void* Slot;
        if (FFree) {
            Slot = FFree;
            FFree = *static_cast<void**>(Slot);
        } else {
            if (FCursor == FEnd) AddSlab();
            Slot = FCursor;
            FCursor += FSlotSize;
        }
        ++FLive;
        return Slot;
    }

    /// Takes back a block of this pool.
    void Free(void* Slot) {
        *static_cast<void**>(Slot) = FFree;
        FFree = Slot;
        if (--FLive == 0) return ReleaseAll();
        if (++FFreedSinceSweep >= FSweepAfter) Sweep();
    }

    /// Bytes of the slabs held, used or not.
    std::size_t SlabBytes() const { return FSlots * FSlotSize; }

private:
    // Small lists take small slabs; large ones end at slabs of MaxSlabBytes.
    static constexpr std::size_t FirstSlabSlots = 16;
    static constexpr std::size_t MaxSlabBytes = 64 * 1024;

    struct TSlab {
        std::unique_ptr<std::byte[]> Bytes;
        std::size_t Size;
    };

    static constexpr std::size_t RoundUp(std::size_t N, std::size_t A) { return (N + A - 1) / A * A; }

    void AddSlab() {
        const std::size_t Bytes = FNextSlots * FSlotSize;
        FSlabs.push_back(TSlab{std::make_unique_for_overwrite<std::byte[]>(Bytes), Bytes});
        FCursor = FSlabs.back().Bytes.get();
        FEnd = FCursor + Bytes;
        FSlots += FNextSlots;
        FNextSlots = std::max(FNextSlots, std::min(FNextSlots * 2, MaxSlabBytes / FSlotSize));
        NextSweep();
    }

    // Frees are counted between sweeps: a sweep looks at every free block, so it waits
    // for an eighth of the pool's blocks to be freed, and for a large slab's blocks at
    // least. Each free then pays for a bounded share of the sweeps, and what a sweep
    // leaves behind is at most that eighth.
    void NextSweep() {
        FFreedSinceSweep = 0;
        FSweepAfter = std::max(FSlots / 8, MaxSlabBytes / FSlotSize);
    }

    void ReleaseAll() {
        std::vector<TSlab>().swap(FSlabs);
        FFree = nullptr;
        FCursor = FEnd = nullptr;
        FSlots = 0;
        FNextSlots = FirstSlabSlots;
        NextSweep();
    }

    // Gives back the slabs whose blocks are all free, when half of the blocks are. A sweep
    // that finds no room for its counts leaves the pool as it was.
    void Sweep() {
        NextSweep();
        if (FLive * 2 > FSlots) return;
        try {
            SweepSlabs();
        } catch (const std::bad_alloc&) {
        }
    }

    void SweepSlabs() {
        // The slabs by address, and each one's free blocks, counted.
        std::vector<std::size_t> ByAddress(FSlabs.size());
        for (std::size_t I = 0; I < ByAddress.size(); ++I) ByAddress[I] = I;
        std::sort(ByAddress.begin(), ByAddress.end(),
                  [this](std::size_t A, std::size_t B) { return FSlabs[A].Bytes.get() < FSlabs[B].Bytes.get(); });
        const auto SlabOf = [&](const void* Slot) {
            const auto It = std::upper_bound(ByAddress.begin(), ByAddress.end(), static_cast<const std::byte*>(Slot),
                                             [this](const std::byte* P, std::size_t I) { return P < FSlabs[I].Bytes.get(); });
            return *(It - 1);
        };
        std::vector<std::size_t> FreeIn(FSlabs.size());
        for (void* Slot = FFree; Slot; Slot = *static_cast<void**>(Slot)) ++FreeIn[SlabOf(Slot)];
        if (FCursor != FEnd) FreeIn[SlabOf(FCursor)] += static_cast<std::size_t>(FEnd - FCursor) / FSlotSize;
        std::vector<bool> Gone(FSlabs.size());
        bool Any = false;
        for (std::size_t I = 0; I < FSlabs.size(); ++I) {
            Gone[I] = FreeIn[I] * FSlotSize == FSlabs[I].Size;
            Any = Any || Gone[I];
        }
        if (!Any) return;
        // The free list keeps the blocks of the slabs that stay, in its order.
        void** Tail = &FFree;
        for (void* Slot = FFree; Slot; Slot = *static_cast<void**>(Slot))
            if (!Gone[SlabOf(Slot)]) {
                *Tail = Slot;
                Tail = static_cast<void**>(Slot);
            }
        *Tail = nullptr;
        if (FCursor != FEnd && Gone[SlabOf(FCursor)]) FCursor = FEnd = nullptr;
        std::size_t Kept = 0;
        for (std::size_t I = 0; I < FSlabs.size(); ++I) {
            if (Gone[I])
                FSlots -= FSlabs[I].Size / FSlotSize;
            else
                FSlabs[Kept++] = std::move(FSlabs[I]);
        }
        FSlabs.resize(Kept);
        FSlabs.shrink_to_fit();
        NextSweep();
    }

    std::size_t FSlotSize;
    std::size_t FNextSlots = FirstSlabSlots;
    std::vector<TSlab> FSlabs;
    std::byte* FCursor = nullptr; // the unused rest of the newest slab, up to FEnd
    std::byte* FEnd = nullptr;
    void* FFree = nullptr; // freed blocks, each holding the next one's address
    std::size_t FSlots = 0; // blocks of all slabs
    std::size_t FLive = 0;  // blocks handed out and not freed
    std::size_t FFreedSinceSweep = 0;
    std::size_t FSweepAfter = 0;
};

} // namespace Zarn
