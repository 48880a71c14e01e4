#pragma once
// How screen text is hinted when the display says nothing of it. An X
// server without a settings manager or Xft resources leaves the toolkit and
// Cairo's window surfaces at full hinting, whatever the system's font
// configuration says; at full hinting some faces and sizes put the full stop
// below the baseline, where it reads as a comma. What to set is decided here,
// without a display; wx/system_hinting.h asks the display and sets it.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace platform::draw {

enum class HintStyle { kNone, kSlight, kMedium, kFull };

// What the display, the toolkit and the font configuration say now.
struct HintSources {
  // The settings manager (XSETTINGS) names hinting or a hint style.
  bool settingsNameIt = false;
  // The X resources (Xft.hinting, Xft.hintstyle) name one; Cairo's window
  // surfaces read only these.
  bool resourcesNameIt = false;
  std::optional<HintStyle> toolkit;     // what the toolkit draws with
  std::optional<HintStyle> fontconfig;  // the system's font configuration
};

// What to give the toolkit's settings and the display connection's own
// resources; nothing where they keep what they have.
struct HintPlan {
  std::optional<HintStyle> toolkit;
  std::optional<HintStyle> resources;
  bool operator==(const HintPlan&) const = default;
};

// A display that names hinting keeps it. One that does not gets the font
// configuration's, in the toolkit and in the resources alike; resources
// that name none get what the settings manager gave the toolkit, so that
// text the toolkit draws and text drawn on Cairo's window surfaces agree.
HintPlan PlanScreenHinting(const HintSources& sources);

// The toolkit's and the resources' name: "hintnone", "hintslight", ...
std::string_view HintStyleName(HintStyle style);

// The style of the toolkit's gtk-xft-hinting (-1 unset, 0 off, 1 on) and
// gtk-xft-hintstyle, as the toolkit reads them; none when it leaves the
// style to the font.
std::optional<HintStyle> ToolkitHintStyle(int hinting, std::string_view style);

// The style of fontconfig's FC_HINTING and FC_HINT_STYLE (FC_HINT_NONE 0 to
// FC_HINT_FULL 3); none when it says nothing usable.
std::optional<HintStyle> FontconfigHintStyle(std::optional<bool> hinting, std::optional<int> style);

// Whether the settings manager's _XSETTINGS_SETTINGS data holds a setting
// of one of the names; false for data that does not read whole.
bool SettingsDataNames(std::span<const uint8_t> data, std::span<const std::string_view> names);

}  // namespace platform::draw
