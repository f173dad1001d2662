#include "LineSource.h"

#include <cstring>
#include <new>

namespace Zarn {

namespace {
struct THead {
    std::uint32_t Length;
    std::uint32_t Start;
};
const char* Bytes(const void* Block) { return static_cast<const char*>(Block) + sizeof(THead); }
} // namespace

void* TLineSource::Make(std::string_view S, std::uint32_t Start) {
    void* Block = ::operator new(sizeof(THead) + S.size());
    new (Block) THead{static_cast<std::uint32_t>(S.size()), Start};
    if (!S.empty()) std::memcpy(static_cast<char*>(Block) + sizeof(THead), S.data(), S.size());
    return Block;
}

std::string_view TLineSource::Text(const void* Block) {
    return std::string_view(Bytes(Block), static_cast<const THead*>(Block)->Length);
}

std::uint32_t TLineSource::Start(const void* Block) { return static_cast<const THead*>(Block)->Start; }

void TLineSource::Free(void* Block) noexcept { ::operator delete(Block); }

} // namespace Zarn
