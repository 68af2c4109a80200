// Writes a composed picture as a 640 x 400 RGB PNG file.
#pragma once

#include <string>

#include "machine/picture.h"

namespace hosts {

// False when the file cannot be opened or written to its end (a missing or read-only folder, a
// full disk); everything it took is given back either way.
bool WritePng(const std::string& path, const machine::Picture& picture);
// Reads a PNG written by WritePng back into colour numbers (nearest palette entry); false when
// the file is missing, not 640 x 400, or holds a colour outside the palette.
bool ReadPng(const std::string& path, machine::Picture& picture);

}  // namespace hosts
