#include "LineSource.h"

#include <cstring>
#include <new>

namespace Zarn {

namespace {
// The head is the start's index and the text's length, seven bits a byte, low bits first,
// each byte but the last with its top bit set: three bytes for most lines.
constexpr std::size_t MaxHead = 10;

std::size_t PutNumber(unsigned char* To, std::uint32_t N) {
    std::size_t I = 0;
    for (; N >= 0x80; N >>= 7) To[I++] = static_cast<unsigned char>(N | 0x80);
    To[I++] = static_cast<unsigned char>(N);
    return I;
}

std::uint32_t GetNumber(const unsigned char*& From) {
    std::uint32_t N = 0;
    for (int Shift = 0;; Shift += 7) {
        const unsigned char B = *From++;
        N |= static_cast<std::uint32_t>(B & 0x7F) << Shift;
        if (!(B & 0x80)) return N;
    }
}
} // namespace

void* TLineSource::Make(std::string_view S, std::uint32_t Start) {
    unsigned char Head[MaxHead];
    std::size_t Size = PutNumber(Head, Start);
    Size += PutNumber(Head + Size, static_cast<std::uint32_t>(S.size()));
    auto* Block = static_cast<unsigned char*>(::operator new(Size + S.size()));
    std::memcpy(Block, Head, Size);
    if (!S.empty()) std::memcpy(Block + Size, S.data(), S.size());
    return Block;
}

std::string_view TLineSource::Text(const void* Block) {
    const auto* At = static_cast<const unsigned char*>(Block);
    GetNumber(At);
    const std::uint32_t Length = GetNumber(At);
    return std::string_view(reinterpret_cast<const char*>(At), Length);
}

std::uint32_t TLineSource::Start(const void* Block) {
    const auto* At = static_cast<const unsigned char*>(Block);
    return GetNumber(At);
}

void TLineSource::Free(void* Block) noexcept { ::operator delete(Block); }

} // namespace Zarn
