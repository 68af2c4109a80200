// The window's settings that outlive a run: its size, full screen and mute, kept in
// $XDG_CONFIG_HOME/laborion/settings.ini (~/.config when that is not set) as key=value
// lines. Plain file work without SDL: read, parse, format, write, and the rule that the
// command line wins over the file for one run.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace hosts {

// A window size multiple that means "as large as the usable desktop allows".
inline constexpr int kFitScale = 0;
inline constexpr int kLargestScale = 16;

// A scale as the settings file and --scale write it: "fit", or a whole number 1-16 in plain
// digits (no sign, blank or point). Empty for anything else.
std::optional<int> ScaleFromText(std::string_view text);

struct WindowSettings {
  std::optional<int> scale;  // 1-16 or kFitScale; none: 2x, or what fits
  bool fullscreen = false;
  bool muted = false;
  bool operator==(const WindowSettings&) const = default;
};

// What the command line gave for this run; an empty field takes the saved setting.
struct SettingsOverrides {
  std::optional<int> scale;
  std::optional<bool> fullscreen;
};

WindowSettings WithOverrides(WindowSettings saved, const SettingsOverrides& given);

// The settings file's place from the environment; empty when neither XDG_CONFIG_HOME nor
// HOME is set (the settings are then neither read nor saved).
std::filesystem::path SettingsPath();

// The file's text: '#' comments and blank lines are skipped, unknown keys ignored. Empty when
// the text is corrupt (a line that is not key=value, or a known key with a bad value).
std::optional<WindowSettings> ParseSettings(std::string_view text);
std::string FormatSettings(const WindowSettings& settings);

struct SettingsRead {
  WindowSettings settings;  // the defaults when the file is missing, unreadable or corrupt
  std::string problem;      // one line for the user when unreadable or corrupt, else ""
};
SettingsRead ReadSettings(const std::filesystem::path& path);

// Writes through a temporary file beside `path` and a rename, so a reader never sees half a
// file; makes the folder when missing. Returns "" or one line saying what went wrong.
std::string WriteSettings(const std::filesystem::path& path, const WindowSettings& settings);

}  // namespace hosts
