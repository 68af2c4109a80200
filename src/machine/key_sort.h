// The program's one sort: 64-bit keys, ascending. A record sorted by one or two coordinates
// carries its place in the key's low half, so that every key is distinct and the order is
// the stable one. One small merge sort stands in for a library sort for each record type,
// which the browser's program would carry each of.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace machine {

// Ascending, in O(n log n) time and n keys more of memory.
void SortKeys(std::vector<std::uint64_t>& keys);

// The key of the record at `place` (below 2^32): by `major`, then `minor`, then place.
// Both coordinates must lie in the 16-bit range, as pixel positions do.
constexpr std::uint64_t PlaceKey(int major, int minor, std::size_t place) {
  const auto biased = [](int v) { return std::uint64_t{static_cast<std::uint16_t>(v ^ 0x8000)}; };
  return biased(major) << 48 | biased(minor) << 32 | static_cast<std::uint32_t>(place);
}

// The place a key of PlaceKey carries.
constexpr std::size_t KeyPlace(std::uint64_t key) { return static_cast<std::uint32_t>(key); }

}  // namespace machine
