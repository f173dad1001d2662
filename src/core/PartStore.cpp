#include "PartStore.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace Zarn {

TPartStore::~TPartStore() { FreeAll(); }

TZarnPart** TPartStore::BlockSlots() const { return reinterpret_cast<TZarnPart**>(FBlock + 1); }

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
    const char* Base = reinterpret_cast<const char*>(BlockSlots() + FBlock->Slots);
    return std::string_view(Base + Offset, Length);
}

void TPartStore::Pack(std::string_view Text) {
    const std::size_t Pointers = FCount * sizeof(TZarnPart*);
    auto* Block = static_cast<THead*>(::operator new(sizeof(THead) + Pointers + Text.size()));
    Block->Slots = FCount;
    auto* Slots = reinterpret_cast<TZarnPart**>(Block + 1);
    if (FCount) std::memcpy(Slots, FItems, Pointers);
    if (!Text.empty()) std::memcpy(reinterpret_cast<char*>(Slots + FCount), Text.data(), Text.size());
    FreeArray();
    ::operator delete(FBlock);
    FBlock = Block;
    FItems = Slots;
    FRoom = FCount;
}

} // namespace Zarn
