/*
 * Computes an MD5 digest in one pass over a padded copy of the input. The copy is filled up to
 * whole 64-byte blocks, each block is mixed into four 32-bit words, and those words are printed as
 * 32 hex digits. No state outlives a call, and the input may hold zero bytes since its length
 * comes from the view.
 */
#include "client/login/md5.h"

#include <array>
#include <cstdint>

namespace brellum::client::login {

namespace {

constexpr std::array<std::uint32_t, 64> SINES = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
constexpr std::array<int, 64> SHIFTS = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                        5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                        4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                        6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

// n must lie in 1 to 31: a shift by 32, as n = 0 would need, is undefined. SHIFTS stays within 4
// to 23.
std::uint32_t rotate(std::uint32_t x, int n) {
    return (x << n) | (x >> (32 - n));
}

} // namespace

std::string md5Hex(std::string_view bytes) {
    std::string data(bytes);
    const std::uint64_t bits = static_cast<std::uint64_t>(bytes.size()) * 8;
    data.push_back(static_cast<char>(0x80));
    // The 0x80 byte is already in, so 55 input bytes need no zeros and end as one block, while 56
    // run on to 120 and, with the 8 length bytes, give two.
    while (data.size() % 64 != 56)
        data.push_back('\0');
    for (int i = 0; i < 8; ++i)
        data.push_back(static_cast<char>((bits >> (8 * i)) & 0xff));

    std::uint32_t h[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    for (std::size_t block = 0; block < data.size(); block += 64) {
        std::uint32_t m[16];
        for (int i = 0; i < 16; ++i) {
            m[i] = 0;
            // Bytes are joined lowest first; going through unsigned char keeps a byte of 0x80 or
            // more from sign-extending over the other three.
            for (int b = 0; b < 4; ++b)
                m[i] |= static_cast<std::uint32_t>(static_cast<unsigned char>(data[block + 4 * i + b]))
                        << (8 * b);
        }
        std::uint32_t a = h[0], b = h[1], c = h[2], d = h[3];
        for (int i = 0; i < 64; ++i) {
            std::uint32_t f;
            int g;
            if (i < 16) {
                f = (b & c) | (~b & d);
                g = i;
            } else if (i < 32) {
                f = (d & b) | (~d & c);
                g = (5 * i + 1) % 16;
            } else if (i < 48) {
                f = b ^ c ^ d;
                g = (3 * i + 5) % 16;
            } else {
                f = c ^ (b | ~d);
                g = (7 * i) % 16;
            }
            // The old d is kept because d is overwritten before a takes its value.
            const std::uint32_t next = d;
            d = c;
            c = b;
            b = b + rotate(a + f + SINES[i] + m[g], SHIFTS[i]);
            a = next;
        }
        h[0] += a;
        h[1] += b;
        h[2] += c;
        h[3] += d;
    }
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    // Lowest byte first again: a word 0x67452301 would print as 01234567.
    for (std::uint32_t word : h)
        for (int byte = 0; byte < 4; ++byte) {
            const unsigned v = (word >> (8 * byte)) & 0xff;
            out.push_back(HEX[v >> 4]);
            out.push_back(HEX[v & 0xf]);
        }
    return out;
}

} // namespace brellum::client::login
