/*
 * Chooses a hint style for screen text from values passed in, and converts styles to and from the
 * names and numbers that the toolkit and fontconfig use. SettingsDataNames stands apart: it walks
 * a settings block, checking bounds as it goes, and reports whether a wanted name occurs. No state
 * is kept between calls, so the functions can be called in any order.
 */
#include "platform/draw/screen_hinting.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace platform::draw {

HintPlan PlanScreenHinting(const HintSources& sources) {
  if (sources.resourcesNameIt) return {};
  if (sources.settingsNameIt) return {.toolkit = std::nullopt, .resources = sources.toolkit};
  return {.toolkit = sources.fontconfig, .resources = sources.fontconfig};
}

namespace {

// Indexed by HintStyle: the order must match the enumerators, because the functions below cast
// between position and style.
constexpr std::array<std::string_view, 4> kNames{"hintnone", "hintslight", "hintmedium", "hintfull"};

}  // namespace

std::string_view HintStyleName(HintStyle style) { return kNames[static_cast<size_t>(style)]; }

std::optional<HintStyle> ToolkitHintStyle(int hinting, std::string_view style) {
  if (hinting == 0) return HintStyle::kNone;
  if (hinting != 1) return std::nullopt;
  const auto it = std::find(kNames.begin(), kNames.end(), style);
  if (it == kNames.end()) return std::nullopt;
  return static_cast<HintStyle>(it - kNames.begin());
}

// Unset hinting compares unequal to false, so the style still decides: unset with 2 gives kMedium.
std::optional<HintStyle> FontconfigHintStyle(std::optional<bool> hinting, std::optional<int> style) {
  if (hinting == false) return HintStyle::kNone;
  if (!style || *style < 0 || *style >= static_cast<int>(kNames.size())) return std::nullopt;
  return static_cast<HintStyle>(*style);
}

bool SettingsDataNames(std::span<const uint8_t> data, std::span<const std::string_view> names) {
  // A byte-order byte (0 least significant first, 1 most), three unused,
  // the serial and the count; then each setting: type, unused, name length,
  // the name padded to four bytes, its serial and its value.
  if (data.size() < 12 || data[0] > 1) return false;
  const bool msb = data[0] == 1;
  size_t at = 0;
  // `at` never passes data.size(), so the subtraction cannot wrap. card16 and card32 check no
  // bounds themselves and rely on this being asked first.
  const auto has = [&](size_t n) { return data.size() - at >= n; };
  const auto card16 = [&] {
    const uint32_t a = data[at], b = data[at + 1];
    at += 2;
    return msb ? (a << 8 | b) : (b << 8 | a);
  };
  const auto card32 = [&] {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v |= uint32_t{data[at + i]} << (msb ? 8 * (3 - i) : 8 * i);
    at += 4;
    return v;
  };
  // Rounds up to a multiple of four: 5 becomes 8, 8 stays 8.
  const auto padded = [](size_t n) { return (n + 3) & ~size_t{3}; };
  at = 8;
  const uint32_t count = card32();
  for (uint32_t i = 0; i < count; ++i) {
    if (!has(4)) return false;
    const uint8_t type = data[at];
    at += 2;
    const size_t length = card16();
    if (!has(padded(length))) return false;
    const std::string_view name(reinterpret_cast<const char*>(data.data() + at), length);
    at += padded(length);
    if (!has(4)) return false;
    at += 4;  // the serial of its last change
    size_t value = 0;
    switch (type) {
      case 0: value = 4; break;  // an integer
      case 1:                    // a string with its length
        if (!has(4)) return false;
        value = padded(card32());
        break;
      case 2: value = 8; break;  // a colour, four 16-bit parts
      default: return false;
    }
    if (!has(value)) return false;
    at += value;
    // Compared only once the value is known to fit; a match ends the walk, so later settings go
    // unread.
    if (std::find(names.begin(), names.end(), name) != names.end()) return true;
  }
  return false;
}

}  // namespace platform::draw
