// Settings of the SDL window front end, as the command line gives them. Size and full screen
// are empty unless given: the saved settings (hosts/common/settings.h) fill them in.
#pragma once

#include <optional>

#include "hosts/common/settings.h"
#include "hosts/common/sound.h"

namespace hosts {

struct WindowOptions {
  // Whole multiple 1-16 of the 640 x 400 picture for the window, or kFitScale: the largest
  // 16:10 window the desktop allows, the picture filling it. Unset: the saved size, else 2x
  // (or the largest multiple that fits the desktop when 2x does not).
  std::optional<int> scale;
  // Start in borderless desktop full screen (F11 or Alt+Enter toggles it later).
  std::optional<bool> fullscreen;
  // Beeper loudness 0-100.
  int volume = kDefaultVolume;
  // Wall-clock seconds per modelled second: 1 gives the intended feel, 2 half speed,
  // 0 runs the program as fast as it can (waits end at once).
  double speed = 1.0;

  SettingsOverrides overrides() const { return {scale, fullscreen}; }
};

}  // namespace hosts
