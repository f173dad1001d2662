/*
 * Keeps a line's parts in one of three layouts, told apart by FCount, FItems and the top two bits
 * of FRoom: a source block, a packed block, or an array of pointers. Pack turns the array into a
 * block, and MoveTo turns the block back into pointers without moving it. Block and BlockParts
 * hide that difference from Text, InBlock and FreeAll.
 */
#include "PartStore.h"

#include "LineSource.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <new>
#include <utility>

namespace Zarn {

namespace {
// What a part's place in the block takes; the text follows the last one.
constexpr std::size_t PartBytes = sizeof(TZarnPart);
} // namespace

TPartStore::~TPartStore() {
    // FreeAll nulls FItems when the last part goes, so a non-null FItems with no parts can only be
    // a source.
    if (HoldsSource())
        TLineSource::Free(TakeSource());
    else
        FreeAll();
}

void TPartStore::HoldSource(void* Block) {
    assert(!FItems && FCount == 0 && "a source takes the place of parts");
    FItems = static_cast<TZarnPart**>(Block);
    FRoom = 0;
}

void* TPartStore::TakeSource() {
    assert(HoldsSource());
    return std::exchange(FItems, nullptr);
}

void* TPartStore::Block() const {
    if (Packed()) return FItems;
    if (!(FRoom & MovedBit)) return nullptr;
    return FItems[Room()];
}

std::size_t TPartStore::BlockParts() const {
    if (Packed()) return Room();
    if (!(FRoom & MovedBit)) return 0;
    return reinterpret_cast<std::uintptr_t>(FItems[Room() + 1]);
}

bool TPartStore::InBlock(const TZarnPart* Part) const {
    const auto* Start = static_cast<const std::byte*>(Block());
    if (!Start) return false;
    const auto* At = reinterpret_cast<const std::byte*>(Part);
    // std::less orders pointers even into unrelated allocations, where a plain < would be
    // unspecified.
    return std::less_equal<>()(Start, At) && std::less<>()(At, Start + BlockParts() * PartBytes);
}

void TPartStore::FreeAll() {
    void* Kept = Block();
    // Kept is read before this, since the array's own slots may hold it. In a packed store FItems
    // is Kept, and deleting both would free it twice.
    if (!Packed()) ::operator delete(FItems);
    ::operator delete(Kept);
    FItems = nullptr;
    FCount = 0;
    FRoom = 0;
}

void TPartStore::MoveTo(std::uint32_t NewRoom) {
    void* Kept = Block();
    const std::uintptr_t KeptParts = BlockParts();
    // The allocation comes before any change, so a throw leaves the store intact.
    auto* Items = static_cast<TZarnPart**>(::operator new((NewRoom + (Kept ? 2 : 0)) * sizeof(TZarnPart*)));
    for (std::uint32_t I = 0; I < FCount; ++I) Items[I] = (*this)[I];
    if (Kept) {
        Items[NewRoom] = static_cast<TZarnPart*>(Kept);
        Items[NewRoom + 1] = reinterpret_cast<TZarnPart*>(KeptParts);
    }
    if (!Packed()) ::operator delete(FItems);
    FItems = Items;
    FRoom = NewRoom | (Kept ? MovedBit : 0);
}

void TPartStore::push_back(TZarnPart* Part) {
    if (Packed() || FCount == Room()) {
        // Keeps the doubled room clear of the flag bits: 536870911 parts still double to
        // 1073741822, which fits in 30 bits.
        if (FCount > RoomMask / 2) throw std::bad_alloc();
        MoveTo(std::max<std::uint32_t>(4, FCount * 2));
    }
    FItems[FCount++] = Part;
}

void TPartStore::pop_back() {
    if (--FCount == 0) FreeAll();
}

void TPartStore::Unpack() {
    if (Packed()) MoveTo(std::max<std::uint32_t>(4, FCount));
}

void TPartStore::erase(std::size_t I) {
    assert(ErasesInPlace(I) && "unpack a packed store before erasing a part before its last");
    // Erasing part 1 of 5 shifts three pointers; the slots past Room() that keep the block are not
    // touched.
    if (!Packed()) std::memmove(FItems + I, FItems + I + 1, (FCount - I - 1) * sizeof(TZarnPart*));
    // No part is left to read the block's text.
    if (--FCount == 0) FreeAll();
}

std::string_view TPartStore::Text(std::uint32_t Offset, std::uint32_t Length) const {
    // Counts the places the block was made for, not FCount: after one of 3 parts is erased, the
    // text still begins after 3 places.
    const auto* Start = static_cast<const char*>(Block()) + BlockParts() * PartBytes;
    return std::string_view(Start + Offset, Length);
}

void TPartStore::Pack(std::string_view Text, TRelocate Relocate, void* Context) {
    assert(!Block() && "pack a line's parts once, after clearing them: the block holds their text");
    if (FCount == 0) return FreeAll();
    // The last step that can throw, taken while every part is still in its old place.
    auto* Bytes = static_cast<std::byte*>(::operator new(FCount * PartBytes + Text.size()));
    for (std::uint32_t I = 0; I < FCount; ++I) Relocate(Context, *FItems[I], Bytes + I * PartBytes);
    if (!Text.empty()) std::memcpy(Bytes + FCount * PartBytes, Text.data(), Text.size());
    ::operator delete(FItems);
    FItems = reinterpret_cast<TZarnPart**>(Bytes);
    FRoom = FCount | PackedBit;
}

} // namespace Zarn
