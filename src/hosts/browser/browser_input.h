// Translation of the page's keyboard and mouse events into the machine's terms. Pure
// functions: the browser machine hands over the DOM `key` value of a key press and mouse
// positions relative to the canvas, in CSS pixels.
#pragma once

#include <string_view>

#include "hosts/common/keys.h"
#include "hosts/common/layout.h"

namespace hosts {

// The HostKey of a DOM `key` value ("Enter", "ArrowUp", "F5", ...); kOther for the rest.
HostKey HostKeyForDomKey(std::string_view key);

// Whether a DOM `key` value is one typed character (a single printable code point in
// UTF-8), as opposed to a key name such as "Shift", "Process" or "Dead".
bool IsTypedCharacter(std::string_view key);

// A position over the canvas (CSS pixels from its top left corner, the canvas being
// `width` x `height` CSS pixels on the page) as a picture pixel, clamped to 0-639 and 0-399.
PicturePoint CanvasToPicture(double x, double y, double width, double height);

}  // namespace hosts
