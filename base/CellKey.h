// One key for a cell (its row in the high half, its column in the low half)
// and the hash every table keyed by a cell uses.
//
// The standard library's hash of a 64-bit integer is the value itself where
// size_t is 64 bits, and the value cut to its low 32 bits where size_t is 32
// bits: there a cell key would hash to its column alone, and every cell of
// one column would share one bucket. CCellKeyHash mixes both halves into
// every bit of the result, whatever the width of size_t.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

// The key of the cell at nRow, nCol: row << 32 | col, each taken as its
// 32 bits (so a negative index keeps a key of its own).
inline std::uint64_t CellKey(int nRow, int nCol)
{
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(nRow)) << 32) |
           static_cast<std::uint32_t>(nCol);
}

inline int CellKeyRow(std::uint64_t key) { return static_cast<int>(static_cast<std::uint32_t>(key >> 32)); }
inline int CellKeyCol(std::uint64_t key) { return static_cast<int>(static_cast<std::uint32_t>(key)); }

// Mixes a 64-bit value so that each bit of the input changes about half of
// the bits of the result (the finaliser of a well-known 64-bit mixer), then
// folds the result into size_t.
inline std::size_t MixKey64(std::uint64_t x) noexcept
{
    x ^= x >> 33;
    x *= 0xFF51AFD7ED558CCDull;
    x ^= x >> 33;
    x *= 0xC4CEB9FE1A85EC53ull;
    x ^= x >> 33;
    if (sizeof(std::size_t) < sizeof(std::uint64_t))
        x ^= x >> 32;
    return static_cast<std::size_t>(x);
}

// The hash of any table keyed by a cell key or another 64-bit value.
struct CCellKeyHash {
    std::size_t operator()(std::uint64_t key) const noexcept { return MixKey64(key); }
};

template <class Value>
using CCellKeyMap = std::unordered_map<std::uint64_t, Value, CCellKeyHash>;
using CCellKeySet = std::unordered_set<std::uint64_t, CCellKeyHash>;
