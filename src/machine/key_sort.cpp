#include "machine/key_sort.h"

#include <algorithm>

namespace machine {

// Bottom-up: runs of 1, 2, 4, ... merged back and forth between the keys and one buffer.
void SortKeys(std::vector<std::uint64_t>& keys) {
  const std::size_t n = keys.size();
  if (n < 2) return;
  std::vector<std::uint64_t> other(n);
  std::uint64_t* from = keys.data();
  std::uint64_t* to = other.data();
  for (std::size_t width = 1; width < n; width *= 2) {
    for (std::size_t left = 0; left < n; left += 2 * width) {
      const std::size_t middle = std::min(left + width, n), right = std::min(middle + width, n);
      std::size_t a = left, b = middle, out = left;
      while (a < middle && b < right) to[out++] = from[b] < from[a] ? from[b++] : from[a++];
      while (a < middle) to[out++] = from[a++];
      while (b < right) to[out++] = from[b++];
    }
    std::swap(from, to);
  }
  if (from != keys.data()) keys.swap(other);
}

}  // namespace machine
