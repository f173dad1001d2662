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

void* Allocate(std::size_t Size) {
    if (FailIn == 0) {
        FailIn = -1;
        throw std::bad_alloc();
    }
    if (FailIn > 0) --FailIn;
    if (void* P = std::malloc(Size ? Size : 1)) return P;
    throw std::bad_alloc();
}
} // namespace

void* operator new(std::size_t Size) { return Allocate(Size); }
void* operator new[](std::size_t Size) { return Allocate(Size); }
void operator delete(void* P) noexcept { std::free(P); }
void operator delete[](void* P) noexcept { std::free(P); }
void operator delete(void* P, std::size_t) noexcept { std::free(P); }
void operator delete[](void* P, std::size_t) noexcept { std::free(P); }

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
    const std::string Text = "\x02see\x03" "4,1 www.example.org\x0F now";
    const TZarnLine& L = Lines.Items(Lines.Add(Text));
    const std::vector<std::string> Expected = Read(L);
    const std::uint32_t Version = L.Version();
    Lines.ReleaseReadParts();
    int Fail = 0;
    for (;; ++Fail) {
        SCOPED_TRACE(Fail);
        bool Threw = false;
        FailIn = Fail;
        try {
            (void)L.PartCount();
        } catch (const std::bad_alloc&) {
            Threw = true;
        }
        FailIn = -1;
        EXPECT_EQ(Read(L), Expected);
        EXPECT_EQ(L.Version(), Version);
        Lines.ReleaseReadParts();
        if (!Threw) break;
    }
    EXPECT_GT(Fail, 3) << "a making asks for several blocks";
}

} // namespace
} // namespace Zarn
