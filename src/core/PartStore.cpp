#include "PartStore.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace Zarn {

TPartStore::~TPartStore() { FreeAll(); }

void TPartStore::FreeArray() {
    if (!InBlock()) ::operator delete(FItems);
    FItems = nullptr;
    FRoom = 0;
}

void TPartStore::FreeAll() {
    FreeArray();
    ::operator delete(FBlock);
    FBlock = nullptr;
    FCount = 0;
}

void TPartStore::push_back(TZarnPart* Part) {
    if (FCount == FRoom) {
        if (FRoom >= std::numeric_limits<std::uint32_t>::max() / 2) throw std::bad_alloc();
        const std::uint32_t Room = std::max<std::uint32_t>(4, FRoom * 2);
        auto* Items = static_cast<TZarnPart**>(::operator new(Room * sizeof(TZarnPart*)));
        if (FCount) std::memcpy(Items, FItems, FCount * sizeof(TZarnPart*));
        // The block keeps its text; its first pointer's place now tells where that starts.
        if (InBlock()) std::memcpy(FBlock, &FRoom, sizeof FRoom);
        FreeArray();
        FItems = Items;
        FRoom = Room;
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
    std::uint32_t Slots = FRoom;
    if (!InBlock()) std::memcpy(&Slots, FBlock, sizeof Slots);
    return std::string_view(reinterpret_cast<const char*>(FBlock + Slots) + Offset, Length);
}

void TPartStore::Pack(std::string_view Text) {
    if (FCount == 0) return FreeAll();
    const std::size_t Pointers = FCount * sizeof(TZarnPart*);
    auto* Block = static_cast<TZarnPart**>(::operator new(Pointers + Text.size()));
    std::memcpy(Block, FItems, Pointers);
    if (!Text.empty()) std::memcpy(reinterpret_cast<char*>(Block + FCount), Text.data(), Text.size());
    FreeArray();
    ::operator delete(FBlock);
    FBlock = Block;
    FItems = Block;
    FRoom = FCount;
}

} // namespace Zarn
