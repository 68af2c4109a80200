// The text plane as plain text, for the window's Ctrl+C: what the screen says, without the
// picture.
#pragma once

#include <string>

#include "machine/text_plane.h"

namespace hosts {

// The 25 rows as UTF-8, one line each ending in '\n', blanks at the ends of the rows trimmed
// and blank rows at the end dropped; "" for an empty plane.
std::string TextPlaneAsText(const machine::TextPlane& text);

}  // namespace hosts
