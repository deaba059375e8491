/*
 * Lets tests write wire data as readable hexadecimal text and print real bytes in the same form,
 * so a mismatch shows as two comparable strings.
 */
#pragma once
// Hexadecimal byte literals for tests: bytes("08 9B 11") and hex(bytes) back.

#include <cstdio>
#include <string>
#include <string_view>

namespace brellum::testing {

inline std::string bytes(std::string_view text) {
    std::string out;
    int nibbles = 0;
    unsigned value = 0;
    for (char c : text) {
        int digit = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : -1;
        // Skipping keeps a half-read pair, so "0 8" still gives 08; a single digit left at the end
        // is dropped.
        if (digit < 0) continue;
        value = value * 16 + static_cast<unsigned>(digit);
        if (++nibbles == 2) {
            out.push_back(static_cast<char>(value));
            nibbles = 0;
            value = 0;
        }
    }
    return out;
}

inline std::string hex(std::string_view data) {
    std::string out;
    char buffer[4];
    // Unsigned, or bytes from 80 up would print sign-extended.
    for (unsigned char c : data) {
        std::snprintf(buffer, sizeof buffer, out.empty() ? "%02X" : " %02X", c);
        out += buffer;
    }
    return out;
}

} // namespace brellum::testing
