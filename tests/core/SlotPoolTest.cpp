#include "SlotPool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace Zarn {
namespace {

constexpr std::size_t Block = 32;
// Enough blocks for many slabs of the largest size.
constexpr int Many = 100000;

// Blocks handed out, each filled with its number so that a block given back too early
// shows as a changed number (or as a use after free under the sanitizers).
class SlotPoolFixture : public ::testing::Test {
protected:
    void Take(int N) {
        for (int I = 0; I < N; ++I) {
            void* Slot = Pool.Allocate();
            const int Number = static_cast<int>(Taken.size());
            std::memcpy(Slot, &Number, sizeof Number);
            Taken.push_back(Slot);
        }
    }
    void ExpectNumbersKept(const std::vector<bool>& Freed) const {
        for (std::size_t I = 0; I < Taken.size(); ++I) {
            if (Freed[I]) continue;
            int Number;
            std::memcpy(&Number, Taken[I], sizeof Number);
            ASSERT_EQ(Number, static_cast<int>(I));
        }
    }
    TSlotPool Pool{Block};
    std::vector<void*> Taken;
};

TEST_F(SlotPoolFixture, FreeingEveryBlockGivesBackEverySlab) {
    Take(Many);
    ASSERT_GE(Pool.SlabBytes(), Many * Block);
    for (void* Slot : Taken) Pool.Free(Slot);
    EXPECT_EQ(Pool.SlabBytes(), 0u);
    Taken.clear();
    Take(3);
    EXPECT_GT(Pool.SlabBytes(), 0u) << "the pool serves again";
}

TEST_F(SlotPoolFixture, SlabsAllFreeGoBackOnceHalfTheBlocksAreFree) {
    Take(Many);
    const std::size_t Full = Pool.SlabBytes();
    std::vector<bool> Freed(Taken.size());
    // Every other block: half of them free, but no slab empty.
    for (std::size_t I = 0; I < Taken.size(); I += 2) {
        Pool.Free(Taken[I]);
        Freed[I] = true;
    }
    EXPECT_EQ(Pool.SlabBytes(), Full) << "no slab is all free";
    ExpectNumbersKept(Freed);
    // Then the rest of the last three quarters, from the end, as a long line goes: their
    // slabs go back, but for those of the frees the last sweep did not see.
    const std::size_t Live = Taken.size() / 4 / 2;
    for (std::size_t I = Taken.size(); I-- > Taken.size() / 4;)
        if (!Freed[I]) {
            Pool.Free(Taken[I]);
            Freed[I] = true;
        }
    EXPECT_LE(Pool.SlabBytes(), Full / 3) << "an eighth of the blocks in use, a quarter of the slabs kept";
    ExpectNumbersKept(Freed);
    // The blocks freed in the slabs kept are handed out again before any new slab.
    const std::size_t Kept = Pool.SlabBytes();
    Take((Kept / Block - Live) / 2);
    EXPECT_EQ(Pool.SlabBytes(), Kept);
    Freed.resize(Taken.size());
    ExpectNumbersKept(Freed);
}

TEST_F(SlotPoolFixture, AFewFreesAmongManyBlocksKeepEverySlab) {
    Take(Many);
    const std::size_t Full = Pool.SlabBytes();
    for (int Round = 0; Round < 10 * Many; ++Round) {
        // A steady list: one block in, one out.
        Pool.Free(Taken.back());
        Taken.pop_back();
        Take(1);
    }
    EXPECT_EQ(Pool.SlabBytes(), Full);
}

} // namespace
} // namespace Zarn
