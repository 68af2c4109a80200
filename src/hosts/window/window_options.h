// Settings of the SDL window front end, as the command line gives them.
#pragma once

#include "hosts/common/sound.h"

namespace hosts {

struct WindowOptions {
  // Whole multiple of the 640 x 400 picture for the window; 0 picks 2x, or the largest
  // multiple that fits the desktop when 2x does not.
  int scale = 0;
  // Start in borderless desktop full screen (F11 or Alt+Enter toggles it later).
  bool fullscreen = false;
  // Beeper loudness 0-100.
  int volume = kDefaultVolume;
  // Wall-clock seconds per modelled second: 1 gives the intended feel, 2 half speed,
  // 0 runs the program as fast as it can (waits end at once).
  double speed = 1.0;
};

}  // namespace hosts
