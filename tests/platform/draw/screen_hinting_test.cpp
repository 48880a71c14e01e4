/*
 * Checks how font hinting for the screen is chosen and how its sources are read. The sources are
 * the toolkit's settings, fontconfig values and the raw data of a settings manager, and an unset
 * style stands for a source that gives no usable answer. The planning test takes styles already
 * read and checks which of them go to the toolkit and to the resources. For the raw data, a small
 * builder writes settings in either byte order, including damaged ones.
 */
#include "platform/draw/screen_hinting.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace platform::draw {
namespace {

using Style = std::optional<HintStyle>;
// Differs from HintStyle::kNone, which is a definite choice of no hinting. In a plan it means that
// the setting is left alone.
constexpr Style kUnset = std::nullopt;

// The sources list, in order, whether a settings manager names hinting, whether the resources do,
// the toolkit's style and the system's. The plan gives the style to set in the toolkit, then in
// the resources.
struct PlanCase {
  const char* name;
  HintSources sources;
  HintPlan plan;
};

// Resources that name hinting stop any change. Otherwise a settings manager passes the toolkit's
// style on to the resources, and without one the system's style goes to both. An empty plan leaves
// both unset.
TEST(ScreenHinting, ADisplayThatNamesHintingKeepsItAndOneThatDoesNotTakesTheSystems) {
  const PlanCase cases[] = {
      {"a bare server takes the system's slight hinting in the toolkit and the resources",
       {false, false, HintStyle::kMedium, HintStyle::kSlight},
       {HintStyle::kSlight, HintStyle::kSlight}},
      {"a bare server takes the system's full hinting too",
       {false, false, HintStyle::kMedium, HintStyle::kFull},
       {HintStyle::kFull, HintStyle::kFull}},
      {"a system without hinting gives none",
       {false, false, HintStyle::kFull, HintStyle::kNone},
       {HintStyle::kNone, HintStyle::kNone}},
      {"a system that says nothing changes nothing", {false, false, HintStyle::kMedium, kUnset}, {}},
      {"resources that name it keep it, full hinting included",
       {false, true, HintStyle::kFull, HintStyle::kSlight},
       {}},
      {"resources that name it keep it beside a settings manager",
       {true, true, HintStyle::kSlight, HintStyle::kNone},
       {}},
      {"a settings manager keeps the toolkit's and gives it to resources that name none",
       {true, false, HintStyle::kSlight, HintStyle::kFull},
       {kUnset, HintStyle::kSlight}},
      {"a settings manager's choice of no hinting goes to the resources",
       {true, false, HintStyle::kNone, HintStyle::kSlight},
       {kUnset, HintStyle::kNone}},
      {"a settings manager whose style the toolkit leaves to the font changes nothing",
       {true, false, kUnset, HintStyle::kSlight},
       {}},
  };
  for (const PlanCase& c : cases) {
    const HintPlan plan = PlanScreenHinting(c.sources);
    EXPECT_EQ(plan.toolkit, c.plan.toolkit) << c.name;
    EXPECT_EQ(plan.resources, c.plan.resources) << c.name;
  }
}

// Hinting 0 means none, whatever the style says. With 1 the style name decides and must match
// exactly: a trailing space or a missing "hint" leaves it unset. Other numbers, such as -1 or 2,
// are unset even with a good name.
TEST(ScreenHinting, ToolkitSettingsReadAsTheToolkitReadsThem) {
  const struct {
    int hinting;
    std::string_view style;
    Style read;
  } cases[] = {
      {1, "hintnone", HintStyle::kNone},   {1, "hintslight", HintStyle::kSlight}, {1, "hintmedium", HintStyle::kMedium},
      {1, "hintfull", HintStyle::kFull},   {0, "hintfull", HintStyle::kNone},     {0, "", HintStyle::kNone},
      {-1, "hintslight", kUnset},          {1, "", kUnset},                       {1, "slight", kUnset},
      {1, "hintslight ", kUnset},          {2, "hintfull", kUnset},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToolkitHintStyle(c.hinting, c.style), c.read) << c.hinting << " " << c.style;
  }
  // Every style set by its name reads back as itself.
  for (const HintStyle style : {HintStyle::kNone, HintStyle::kSlight, HintStyle::kMedium, HintStyle::kFull}) {
    EXPECT_EQ(ToolkitHintStyle(1, HintStyleName(style)), style) << HintStyleName(style);
  }
}

// Hinting switched off wins over any style, so false with 3 gives none. A missing switch does not
// stop a style from counting, but a style that is missing or outside 0 to 3 gives no answer unless
// hinting is off.
TEST(ScreenHinting, FontconfigValuesReadAsItsConstants) {
  const struct {
    std::optional<bool> hinting;
    std::optional<int> style;
    Style read;
  } cases[] = {
      {true, 0, HintStyle::kNone},         {true, 1, HintStyle::kSlight}, {true, 2, HintStyle::kMedium},
      {true, 3, HintStyle::kFull},         {std::nullopt, 1, HintStyle::kSlight},
      {false, 3, HintStyle::kNone},        {false, std::nullopt, HintStyle::kNone},
      {true, std::nullopt, kUnset},        {true, 4, kUnset},             {true, -1, kUnset},
      {std::nullopt, std::nullopt, kUnset},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FontconfigHintStyle(c.hinting, c.style), c.read)
        << (c.hinting ? int(*c.hinting) : -1) << " " << c.style.value_or(-9);
  }
}

// _XSETTINGS_SETTINGS data, built setting by setting.
class SettingsData {
 public:
  // Writes the 12-byte header: the byte order and three unused bytes, the serial, and the count at
  // offset 8, which Counted later overwrites in place.
  explicit SettingsData(bool msb) : msb_(msb) {
    bytes_ = {static_cast<uint8_t>(msb ? 1 : 0), 0, 0, 0};
    Card32(41);  // serial
    Card32(0);   // count, kept up to date
  }
  SettingsData& Int(std::string_view name, int32_t value) {
    Head(0, name);
    Card32(static_cast<uint32_t>(value));
    return Counted();
  }
  SettingsData& String(std::string_view name, std::string_view value) {
    Head(1, name);
    // The length is that of the text without its padding; a reader has to round it up to four to
    // find the next setting.
    Card32(static_cast<uint32_t>(value.size()));
    Padded(value);
    return Counted();
  }
  SettingsData& Colour(std::string_view name) {
    Head(2, name);
    for (int i = 0; i < 4; ++i) Card16(0xFFFF);
    return Counted();
  }
  // A setting's head with a length of the caller's, and nothing after.
  SettingsData& HeadOnly(uint8_t type, uint16_t length) {
    bytes_.push_back(type);
    bytes_.push_back(0);
    Card16(length);
    return Counted();
  }
  // Adds bytes as they are, without padding or counting them. The setting they belong to was
  // already counted by HeadOnly.
  SettingsData& Raw(std::vector<uint8_t> more) {
    bytes_.insert(bytes_.end(), more.begin(), more.end());
    return *this;
  }
  // Makes the header claim this many settings, whatever was added. It must come last, since a
  // setting added later raises the number again.
  SettingsData& CountSaid(uint32_t count) {
    count_ = count;
    return Counted(0);
  }
  // Leaves off the last cut bytes to imitate data that ends early; cut must not exceed the size.
  std::vector<uint8_t> Bytes(size_t cut = 0) const {
    return {bytes_.begin(), bytes_.end() - static_cast<std::ptrdiff_t>(cut)};
  }

 private:
  void Card16(uint32_t v) {
    const uint8_t hi = static_cast<uint8_t>(v >> 8), lo = static_cast<uint8_t>(v);
    bytes_.push_back(msb_ ? hi : lo);
    bytes_.push_back(msb_ ? lo : hi);
  }
  // Shifts by 24, 16, 8 and 0 for the most significant byte first, and in the opposite order
  // otherwise.
  void Card32(uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<uint8_t>(v >> (msb_ ? 8 * (3 - i) : 8 * i)));
  }
  // Pads the whole buffer to a multiple of four, not the text alone. This comes to the same as
  // long as the text starts on such a boundary, which the header and the fixed fields keep to.
  void Padded(std::string_view s) {
    bytes_.insert(bytes_.end(), s.begin(), s.end());
    while (bytes_.size() % 4 != 0) bytes_.push_back(0);
  }
  // The part common to the three kinds of setting: type, an unused byte, name length, padded name
  // and serial. The value must follow directly.
  void Head(uint8_t type, std::string_view name) {
    bytes_.push_back(type);
    bytes_.push_back(0);
    Card16(static_cast<uint32_t>(name.size()));
    Padded(name);
    Card32(7);  // serial of the last change
  }
  // Raises the count and writes it into the header in the chosen byte order, so the data is
  // complete after each setting. With 0 added it just writes the count again.
  SettingsData& Counted(uint32_t added = 1) {
    count_ += added;
    for (int i = 0; i < 4; ++i)
      bytes_[8 + static_cast<size_t>(i)] = static_cast<uint8_t>(count_ >> (msb_ ? 8 * (3 - i) : 8 * i));
    return *this;
  }

  bool msb_;
  uint32_t count_ = 0;
  std::vector<uint8_t> bytes_;
};

TEST(ScreenHinting, SettingsDataIsSearchedByNameWhereItReadsWhole) {
  constexpr std::array<std::string_view, 2> kHinting{"Xft/Hinting", "Xft/HintStyle"};
  // Starts with one setting of each type, string, integer and colour, so the search must step over
  // values of three different sizes to reach what is added after them.
  const auto desktop = [](bool msb) {
    SettingsData d(msb);
    d.String("Net/ThemeName", "Adwaita").Int("Xft/DPI", 98304).Colour("Gtk/Colour");
    return d;
  };
  // A match needs the whole name in the same case and a setting that can be read to its end.
  // Cutting 4 bytes off "hintslight" removes its 2 padding bytes and 2 letters, so the answer is
  // false although the name is intact. A setting of unknown type also ends the search, because the
  // size of its value is not known.
  const struct {
    const char* name;
    std::vector<uint8_t> data;
    bool names;
  } cases[] = {
      {"a style among others, least significant byte first",
       desktop(false).String("Xft/HintStyle", "hintslight").Bytes(), true},
      {"hinting alone, most significant byte first", SettingsData(true).Int("Xft/Hinting", 1).Bytes(), true},
      {"a style before other settings", SettingsData(false).String("Xft/HintStyle", "hintfull").Int("Xft/DPI", 1).Bytes(),
       true},
      {"settings without hinting", desktop(true).String("Gtk/FontName", "Cantarell 11").Bytes(), false},
      {"names only like the ones asked for",
       SettingsData(false).Int("Xft/Hint", 1).Int("Xft/HintStyleX", 1).Int("xft/hinting", 1).Bytes(), false},
      {"the name as another setting's value", SettingsData(false).String("Net/Fallback", "Xft/HintStyle").Bytes(),
       false},
      {"no settings", SettingsData(false).Bytes(), false},
      {"nothing", {}, false},
      {"a head cut short", SettingsData(false).Bytes(1), false},
      {"a value cut short", desktop(false).String("Xft/HintStyle", "hintslight").Bytes(4), false},
      {"more settings said than there are", desktop(false).CountSaid(9).Bytes(), false},
      {"a byte order of neither kind", [] {
         auto b = SettingsData(false).Int("Xft/Hinting", 1).Bytes();
         // The rest is good data that names Xft/Hinting; the byte order mark alone, neither 0 nor
         // 1, turns the answer to false.
         b[0] = 'l';
         return b;
       }(), false},
      {"a name longer than the data", SettingsData(false).HeadOnly(0, 0xFFFF).Raw({'X', 'f', 't', '/'}).Bytes(), false},
      {"a string longer than the data",
       SettingsData(false).HeadOnly(1, 11).Raw({'X', 'f', 't', '/', 'H', 'i', 'n', 't', 'i', 'n', 'g', 0, 7, 0, 0, 0,
                                                0xFF, 0xFF, 0xFF, 0xFF, 'h', 'i'}).Bytes(),
       false},
      {"a setting of no known type before the style",
       SettingsData(false).HeadOnly(7, 0).Raw({0, 0, 0, 0}).String("Xft/HintStyle", "hintslight").Bytes(), false},
  };
  for (const auto& c : cases) EXPECT_EQ(SettingsDataNames(c.data, kHinting), c.names) << c.name;
}

}  // namespace
}  // namespace platform::draw
