// Raster operations: how a drawing's colour combines with what the
// destination already holds. Both kinds are truth tables applied bit by bit
// to the 24 colour bits of a pixel.
//
// A binary operation (SetROP2's R2_ codes, for pens) is a 4-entry table over
// the pen bit P and the destination bit D; code - 1 holds the table with the
// entry for (P, D) at bit 2P + D. A ternary operation (BitBlt's and PatBlt's
// ROP codes) is an 8-entry table over the pattern P, source S and
// destination D, held in bits 16 to 23 of the code with the entry for
// (P, S, D) at bit 4P + 2S + D.
#pragma once

#include <cstdint>

namespace win16 {

constexpr std::uint32_t kColorBits = 0xFFFFFF;

constexpr std::uint8_t TernaryTable(std::uint32_t ropCode) { return static_cast<std::uint8_t>(ropCode >> 16); }

// The ternary table that applies binary mode `drawMode` with the pattern as
// the pen.
constexpr std::uint8_t TernaryFromBinary(int drawMode) {
    const unsigned binary = static_cast<unsigned>(drawMode - 1) & 0xF;
    std::uint8_t ternary = 0;
    for (unsigned index = 0; index < 8; ++index) {
        const unsigned p = (index >> 2) & 1, d = index & 1;
        if ((binary >> (2 * p + d)) & 1) ternary |= static_cast<std::uint8_t>(1u << index);
    }
    return ternary;
}

// Ternary table values the drawing code recognises to take fast paths.
constexpr std::uint8_t kTableBlack = 0x00, kTableWhite = 0xFF, kTablePattern = 0xF0, kTableSource = 0xCC,
                       kTableDestination = 0xAA, kTableInvert = 0x55;

// Whether the table depends on the source or the destination at all.
constexpr bool UsesSource(std::uint8_t table) { return ((table >> 2) & 0x33) != (table & 0x33); }
constexpr bool UsesDestination(std::uint8_t table) { return ((table >> 1) & 0x55) != (table & 0x55); }

inline std::uint32_t ApplyTernary(std::uint8_t table, std::uint32_t pattern, std::uint32_t source,
                                  std::uint32_t destination) {
    switch (table) {
        case kTableBlack: return 0;
        case kTableWhite: return kColorBits;
        case kTablePattern: return pattern & kColorBits;
        case kTableSource: return source & kColorBits;
        case kTableDestination: return destination & kColorBits;
        case kTableInvert: return ~destination & kColorBits;
        default: break;
    }
    std::uint32_t result = 0;
    for (unsigned index = 0; index < 8; ++index) {
        if (!((table >> index) & 1)) continue;
        result |= ((index & 4) ? pattern : ~pattern) & ((index & 2) ? source : ~source) &
                  ((index & 1) ? destination : ~destination);
    }
    return result & kColorBits;
}

}  // namespace win16
