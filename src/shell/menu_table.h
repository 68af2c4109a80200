// The main menu's nine buttons, in drawing and hit-test order, and where each one leads.
#pragma once

#include <span>

#include "draw/button.h"

namespace shell {

enum class Wipe { kNone, kBand, kGrid };
enum class Destination {
  kHydrochloricAcid,
  kSulfuricAcid,
  kAceticAcid,
  kHydrogenPeroxide,
  kAmmonia,
  kSodiumHydroxide,
  kPotassiumHydroxide,
  kReferenceSheet,
  kExit,
};

struct MenuEntry {
  draw::Button button;
  Wipe wipe;
  Destination destination;
};

std::span<const MenuEntry> MenuEntries();

}  // namespace shell
