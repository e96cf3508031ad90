/*
 * Wraps a manager's register request in three reads. Each uses a 255-word stack buffer, and
 * ReadInto refuses a negative or over-limit count before any request is sent. The words are then
 * shaped into flags, one word or text.
 */
#include "main/device/register_reads.h"

#include "main/device/big_endian.h"

#include <array>

namespace {

// Reads count registers into words; a count the managers' buffers cannot hold fails.
bool ReadInto(const RegisterRequest& request, int start, int16_t count, int limit, std::array<int16_t, MaxBitsRegisters>& words)
{
    if (count < 0 || count > limit)
        return false;
    return request(words.data(), count, static_cast<int16_t>(start));
}

}  // namespace

std::vector<bool> ReadBitsVia(const RegisterRequest& request, int start, int16_t count)
{
    std::array<int16_t, MaxBitsRegisters> words{};
    std::vector<bool> bits;
    if (!ReadInto(request, start, count, MaxBitsRegisters, words))
        return bits;
    bits.reserve(16 * count);
    for (int i = 0; i < count; ++i)
        for (int bit = 0; bit < 16; ++bit)
            bits.push_back((static_cast<uint16_t>(words[i]) >> bit) & 1);
    return bits;
}

int16_t ReadRegisterVia(const RegisterRequest& request, int start)
{
    std::array<int16_t, MaxBitsRegisters> words{};
    return ReadInto(request, start, 1, MaxBitsRegisters, words) ? words[0] : 0;
}

std::string ReadTextVia(const RegisterRequest& request, int start, int16_t count)
{
    std::array<int16_t, MaxBitsRegisters> words{};
    std::string text;
    // Text uses the smaller 127-register limit and is cut at its first NUL.
    if (ReadInto(request, start, count, MaxTextRegisters, words)) {
        const std::string raw = big_endian::Text(words.data(), count);
        text = raw.substr(0, raw.find('\0'));
    }
    return text.empty() ? " " : text;
}
