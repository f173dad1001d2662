// Allocations that fail one at a time, for the steps that must leave a line as it was.
// This file replaces the global allocation functions of the test program: unarmed, they
// only pass through to malloc and free.
#include "PartDescription.h"
#include "StandInOwner.h"
#include "ZarnLines.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>
#include <vector>

namespace {
// Allocations to let through before one fails; -1 for none to fail.
thread_local int FailIn = -1;

// Counts down and fires once: with FailIn at 2, two allocations pass, the third fails, and the
// counter is back at -1. Being per thread, it leaves other threads' allocations alone.
bool FailsNow() {
    if (FailIn == 0) {
        FailIn = -1;
        return true;
    }
    if (FailIn > 0) --FailIn;
    return false;
}

void* Allocate(std::size_t Size, std::size_t Align = 0) noexcept {
    if (FailsNow()) return nullptr;
    // malloc may answer a size of 0 with null, which AllocateOrThrow would take for a failure.
    if (Size == 0) Size = 1;
    if (Align == 0) return std::malloc(Size);
    // The size is rounded up to a multiple of the alignment, as aligned_alloc wants it: 100 at 64
    // becomes 128.
    return std::aligned_alloc(Align, (Size + Align - 1) / Align * Align);
}

void* AllocateOrThrow(std::size_t Size, std::size_t Align = 0) {
    if (void* P = Allocate(Size, Align)) return P;
    throw std::bad_alloc();
}
} // namespace

// Every form, so that each block is freed as it was taken, whatever the sanitizers bring.
void* operator new(std::size_t Size) { return AllocateOrThrow(Size); }
void* operator new[](std::size_t Size) { return AllocateOrThrow(Size); }
// The nothrow forms share the countdown but report the failure as null.
void* operator new(std::size_t Size, const std::nothrow_t&) noexcept { return Allocate(Size); }
void* operator new[](std::size_t Size, const std::nothrow_t&) noexcept { return Allocate(Size); }
void* operator new(std::size_t Size, std::align_val_t A) { return AllocateOrThrow(Size, std::size_t(A)); }
void* operator new[](std::size_t Size, std::align_val_t A) { return AllocateOrThrow(Size, std::size_t(A)); }
void* operator new(std::size_t Size, std::align_val_t A, const std::nothrow_t&) noexcept { return Allocate(Size, std::size_t(A)); }
void* operator new[](std::size_t Size, std::align_val_t A, const std::nothrow_t&) noexcept { return Allocate(Size, std::size_t(A)); }
// free takes blocks of malloc and aligned_alloc alike, so every delete can ignore size and
// alignment.
void operator delete(void* P) noexcept { std::free(P); }
void operator delete[](void* P) noexcept { std::free(P); }
void operator delete(void* P, std::size_t) noexcept { std::free(P); }
void operator delete[](void* P, std::size_t) noexcept { std::free(P); }
void operator delete(void* P, const std::nothrow_t&) noexcept { std::free(P); }
void operator delete[](void* P, const std::nothrow_t&) noexcept { std::free(P); }
void operator delete(void* P, std::align_val_t) noexcept { std::free(P); }
void operator delete[](void* P, std::align_val_t) noexcept { std::free(P); }
void operator delete(void* P, std::size_t, std::align_val_t) noexcept { std::free(P); }
void operator delete[](void* P, std::size_t, std::align_val_t) noexcept { std::free(P); }
void operator delete(void* P, std::align_val_t, const std::nothrow_t&) noexcept { std::free(P); }
void operator delete[](void* P, std::align_val_t, const std::nothrow_t&) noexcept { std::free(P); }

namespace Zarn {
namespace {

std::vector<std::string> Read(const TZarnLine& L) {
    std::vector<std::string> Out;
    for (int P = 0; P < L.PartCount(); ++P) Out.push_back(Describe(L.ReadPart(P)));
    return Out;
}

TEST(FailingAllocation, AFailedMakingOfPartsLeavesTheLineHoldingItsText) {
    TStandInOwner Owner;
    Owner.Options.DetectLinks = true;
    TZarnLines Lines(&Owner);
    // The literal is split after \x03 because a hex escape takes in all hex digits that follow,
    // and would swallow the 4.
    const std::string Text = "\x02see\x03" "4,1 www.example.org\x0F now";
    const TZarnLine& L = Lines.Items(Lines.Add(Text));
    const std::vector<std::string> Expected = Read(L);
    const std::uint32_t Version = L.Version();
    // Read has made the parts already; they must go so that the first round makes them again.
    Lines.ReleaseReadParts();
    int Fail = 0;
    // Round Fail lets that many allocations pass and fails the next, until a making gets through
    // without a throw.
    for (;; ++Fail) {
        SCOPED_TRACE(Fail);
        bool Threw = false;
        FailIn = Fail;
        try {
            (void)L.PartCount();
        } catch (const std::bad_alloc&) {
            Threw = true;
        }
        // A making that needs fewer blocks leaves the counter armed: with 5 blocks, round 5 ends
        // at 0, and the next allocation, in Read or the test library, would fail.
        FailIn = -1;
        // Reading unarmed makes the parts again where the making failed, which shows the text
        // survived.
        EXPECT_EQ(Read(L), Expected);
        EXPECT_EQ(L.Version(), Version);
        Lines.ReleaseReadParts();
        if (!Threw) break;
    }
    // Fail is now the number of rounds that threw, so at least four allocations were each made to
    // fail.
    EXPECT_GT(Fail, 3) << "a making asks for several blocks";
}

} // namespace
} // namespace Zarn
