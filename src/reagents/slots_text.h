#pragma once

#include <string>

namespace reagents {

// The shortest decimal text that reads back as the same single-precision
// number, for machine-readable output ("2.7", "3.1830301", "1e+07", "-0").
// Non-finite values have no such text in JSON and give "null".
std::string SlotText(float value);

}  // namespace reagents
