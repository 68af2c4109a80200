#include "hosts/common/text_copy.h"

namespace hosts {

std::string TextPlaneAsText(const machine::TextPlane& text) {
  std::string all;
  std::size_t kept = 0;  // length of `all` up to the last row with something on it
  for (int row = 1; row <= machine::kTextRows; ++row) {
    std::string line = text.RowUtf8(row);
    line.erase(line.find_last_not_of(' ') + 1);
    all += line;
    all += '\n';
    if (!line.empty()) kept = all.size();
  }
  all.resize(kept);
  return all;
}

}  // namespace hosts
