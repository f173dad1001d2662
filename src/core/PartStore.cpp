/*
 * Keeps a line's part pointers in one of three layouts, told apart by the flag bits in FRoom: a
 * plain array, a block of pointers followed by text, or an array grown out of such a block, which
 * it still owns. Pack turns the first into the second, push_back on a full block makes the third,
 * and FreeAll returns to empty. Text may be called only while a block exists.
 */
#include "PartStore.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <limits>
#include <new>

namespace Zarn {

TPartStore::~TPartStore() { FreeAll(); }

TZarnPart** TPartStore::Block() const {
    if (Packed()) return FItems;
    if (!(FRoom & MovedBit)) return nullptr;
    TZarnPart** Block;
    std::memcpy(&Block, FItems + Room(), sizeof Block);
    return Block;
}

void TPartStore::FreeAll() {
    // Read before FItems is deleted, since a moved store keeps the block's address inside that
    // array. When packed, Kept is FItems itself, so it is deleted once.
    TZarnPart** Kept = Block();
    if (!Packed()) ::operator delete(FItems);
    ::operator delete(Kept);
    FItems = nullptr;
    FCount = 0;
    FRoom = 0;
}

void TPartStore::push_back(TZarnPart* Part) {
    if (FCount == Room()) {
        if (Room() > RoomMask / 2) throw std::bad_alloc();
        // A plain array grows 4, 8, 16; a packed block of 3 grows to 6, plus one slot for the
        // block's address.
        const std::uint32_t NewRoom = std::max<std::uint32_t>(4, Room() * 2);
        TZarnPart** Kept = Block();
        auto* Items = static_cast<TZarnPart**>(::operator new((NewRoom + (Kept ? 1 : 0)) * sizeof(TZarnPart*)));
        if (FCount) std::memcpy(Items, FItems, FCount * sizeof(TZarnPart*));
        if (Kept) std::memcpy(Items + NewRoom, &Kept, sizeof Kept);
        if (Packed()) {
            // The block keeps its text; its first slot now tells where that starts.
            const std::uint32_t Slots = Room();
            // Must follow the copy above, because it overwrites the first part pointer.
            std::memcpy(Kept, &Slots, sizeof Slots);
        } else {
            ::operator delete(FItems);
        }
        FItems = Items;
        FRoom = NewRoom | (Kept ? MovedBit : 0);
    }
    FItems[FCount++] = Part;
}

void TPartStore::pop_back() {
    if (--FCount == 0) FreeAll();
}

void TPartStore::erase(std::size_t I) {
    std::memmove(FItems + I, FItems + I + 1, (FCount - I - 1) * sizeof(TZarnPart*));
    // No part is left to read the block's text.
    if (--FCount == 0) FreeAll();
}

std::string_view TPartStore::Text(std::uint32_t Offset, std::uint32_t Length) const {
    TZarnPart** Kept = Block();
    std::uint32_t Slots = Room();
    // After a move Room() is the new array's, say 6, while the text still starts after the block's
    // own 3 slots.
    if (!Packed()) std::memcpy(&Slots, Kept, sizeof Slots);
    return std::string_view(reinterpret_cast<const char*>(Kept + Slots) + Offset, Length);
}

void TPartStore::Pack(std::string_view Text) {
    assert(!Block() && "pack a line's parts once, after clearing them: the block holds their text");
    if (FCount == 0) return FreeAll();
    const std::size_t Pointers = FCount * sizeof(TZarnPart*);
    auto* Block = static_cast<TZarnPart**>(::operator new(Pointers + Text.size()));
    std::memcpy(Block, FItems, Pointers);
    if (!Text.empty()) std::memcpy(reinterpret_cast<char*>(Block + FCount), Text.data(), Text.size());
    ::operator delete(FItems);
    FItems = Block;
    FRoom = FCount | PackedBit;
}

} // namespace Zarn
