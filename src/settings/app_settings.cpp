/*
 * Reads and writes the settings as key and value text, driven by three tables that share one
 * index: the key names, the slots saying where each value lives, and the ranges of accepted
 * numbers. On loading, the text is cut into lines and TAB-separated tokens, each token's key is
 * looked up, and Store converts the value and puts it in place. On saving, the keys are walked in
 * order and FormatValue turns each value back into text. Loading changes only the keys it finds,
 * so the others keep what they had in memory.
 */
#include "settings/app_settings.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <limits>
#include <span>

#include "platform/files.h"
#include "settings/data_folders.h"

namespace primavera::settings {

namespace {

enum class Kind { Int, Unsigned, Flag, Text };

// Where each key's value lives: in the display settings (held twice, except
// CodeDisplay) or in AppSettings (held once).
struct SettingSlot {
  // One of the seven pointers below is set, in agreement with the kind. Store and FormatValue test
  // the display pointer first and otherwise follow the AppSettings one without a test, so a slot
  // with neither would dereference a null member pointer.
  Kind kind;
  int DisplaySettings::*display_int = nullptr;
  bool DisplaySettings::*display_flag = nullptr;
  std::wstring DisplaySettings::*display_text = nullptr;
  int AppSettings::*app_int = nullptr;
  uint32_t AppSettings::*app_unsigned = nullptr;
  bool AppSettings::*app_flag = nullptr;
  std::wstring AppSettings::*app_text = nullptr;
};

// These builders fill the slot by position, so they depend on the order of its fields. The seven
// pointer types all differ, so a pointer put in the wrong position does not compile.
constexpr SettingSlot DisplayInt(int DisplaySettings::*m) { return {Kind::Int, m}; }
constexpr SettingSlot DisplayFlag(bool DisplaySettings::*m) { return {Kind::Flag, nullptr, m}; }
constexpr SettingSlot DisplayText(std::wstring DisplaySettings::*m) { return {Kind::Text, nullptr, nullptr, m}; }
constexpr SettingSlot AppInt(int AppSettings::*m) { return {Kind::Int, nullptr, nullptr, nullptr, m}; }
constexpr SettingSlot AppUnsigned(uint32_t AppSettings::*m) {
  return {Kind::Unsigned, nullptr, nullptr, nullptr, nullptr, m};
}
constexpr SettingSlot AppFlag(bool AppSettings::*m) {
  return {Kind::Flag, nullptr, nullptr, nullptr, nullptr, nullptr, m};
}
constexpr SettingSlot AppText(std::wstring AppSettings::*m) {
  return {Kind::Text, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, m};
}

using DS = DisplaySettings;
using AS = AppSettings;

// In the order of SettingsKeyNames.
const SettingSlot kSlots[kSettingsKeyCount] = {
    DisplayInt(&DS::unit_UnitOfTime),
    DisplayInt(&DS::unit_Decimals),
    DisplayFlag(&DS::unit_ShowDurationLabel),
    DisplayInt(&DS::duration_UnitOfTime),
    DisplayInt(&DS::duration_Decimals),
    DisplayFlag(&DS::duration_ShowDurationLabel),
    AppInt(&AS::gridlines_VerticalScale),
    AppUnsigned(&AS::gridlines_HorizontalScale),
    AppFlag(&AS::gridlines_VerticalEnabled),
    AppFlag(&AS::gridlines_HorizontalEnabled),
    AppUnsigned(&AS::timescale_ExtraCells),
    DisplayInt(&DS::dateFormat_DateFormat),
    DisplayInt(&DS::dateFormat_TimeFormat),
    DisplayFlag(&DS::dateFormat_ShowMinutes),
    DisplayFlag(&DS::dateFormat_FourDigitYear),
    DisplayFlag(&DS::dateFormat_MonthName),
    DisplayFlag(&DS::dateFormat_LeadingZeroes),
    DisplayText(&DS::dateFormat_DateSeparator),
    AppUnsigned(&AS::TableRowHeight),
    AppUnsigned(&AS::DetailTableRowHeight),
    AppUnsigned(&AS::TableRowHeightInUpdateProgressMode),
    AppUnsigned(&AS::TraceLogicNumberOfPredecessorsLevel),
    AppUnsigned(&AS::TraceLogicNumberOfSuccessorsLevel),
    AppInt(&AS::TraceLogicBoxStyle),
    AppUnsigned(&AS::TraceLogicZoom),
    AppFlag(&AS::HideBarLabels),
    DisplayInt(&DS::CodeDisplay),
    AppText(&AS::ProgressUpdateStart),
    AppText(&AS::ProgressUpdateFinish),
    AppText(&AS::ProgressUpdateUsername),
    AppFlag(&AS::ProgressUpdateInsertUser),
    AppFlag(&AS::ProgressUpdateUserExcel),
    AppUnsigned(&AS::ReportTableColumnMaxCount),
};

// The values the program can set itself (the Options pages, the ribbon's
// trace-logic controls, the row height of update mode); a number outside
// them, as a hand-edited or damaged file may hold, is read as the key's
// default: a row 4,294,967,295 pixels high or a time axis in year -82
// million shows nothing. `codes`, when given, lists the only values.
struct ValueRange {
  // Both ends belong to the range. They are 64 bits wide so that int and uint32_t values compare
  // without wrapping.
  int64_t min = 0;
  int64_t max = 0;
  std::span<const int64_t> codes = {};
};
constexpr int64_t kGridlineScales[] = {2, 4, 5};

// In the order of SettingsKeyNames; flags and texts have none.
const ValueRange kRanges[kSettingsKeyCount] = {
    {0, 4},       // unit_UnitOfTime
    {0, 3},       // unit_Decimals (0 free, else one more than the decimals)
    {},           //
    {0, 4},       // duration_UnitOfTime
    {0, 3},       // duration_Decimals
    {},           //
    {2, 5, kGridlineScales},  // gridlines_VerticalScale: month, week, day
    {1, 100},     // gridlines_HorizontalScale
    {},           //
    {},           //
    {5, 30},      // timescale_ExtraCells
    {0, 2},       // dateFormat_DateFormat
    {0, 2},       // dateFormat_TimeFormat
    {},           //
    {},           //
    {},           //
    {},           //
    {},           //
    {12, 30},     // TableRowHeight
    {12, 24},     // DetailTableRowHeight
    {6, 240},     // TableRowHeightInUpdateProgressMode: a row height at any display scale
    {0, 100},     // TraceLogicNumberOfPredecessorsLevel
    {0, 100},     // TraceLogicNumberOfSuccessorsLevel
    {0, 5},       // TraceLogicBoxStyle
    {25, 300},    // TraceLogicZoom
    {},           //
    {1, 2},       // CodeDisplay
    {},           //
    {},           //
    {},           //
    {},           //
    {},           //
    {1, 1000},    // ReportTableColumnMaxCount
};

// The codes narrow the range further: a vertical gridline scale of 3 lies within 2 to 5 but is not
// one of 2, 4 and 5, so it is refused.
bool InRange(const ValueRange& range, int64_t value) {
  if (value < range.min || value > range.max) return false;
  return range.codes.empty() || std::find(range.codes.begin(), range.codes.end(), value) != range.codes.end();
}

// Code display is held once: it is read from the values in use.
bool IsHeldTwice(const SettingSlot& slot) { return slot.display_int != &DS::CodeDisplay; }

// Base-10 value of the text's leading part: blanks, a sign, digits; no
// digits give 0; held within +-2^32, past either 32-bit bound.
int64_t LeadingValue(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  // At most one sign is taken, and digits must follow it directly: "-12abc" gives -12, while "- 5"
  // and "+-5" give 0.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    // Capping at every digit also keeps the next multiplication far from the 64-bit limit, however
    // many digits the text has.
    if (value > int64_t{1} << 32) value = int64_t{1} << 32;  // already past either bound
  }
  return negative ? -value : value;
}

// Clamped to the signed 32-bit range.
int32_t LeadingInteger(std::string_view text) {
  const int64_t value = LeadingValue(text);
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

// Takes the 32 bits of the signed reading, except that a number the program
// writes for an unsigned value past the signed range reads back as itself.
uint32_t LeadingUnsigned(std::string_view text) {
  // "3000000000" comes back as itself. "-1" takes the signed path and becomes 4294967295, and
  // "4294967296", too large even for unsigned, becomes 2147483647.
  const int64_t value = LeadingValue(text);
  if (value > std::numeric_limits<int32_t>::max() && value <= std::numeric_limits<uint32_t>::max()) {
    return static_cast<uint32_t>(value);
  }
  return static_cast<uint32_t>(LeadingInteger(text));
}

// Converts one value by the slot's kind and writes it to memory at once. A display setting goes
// into both the values in use and the saved ones, so after a load the two agree on it. A number
// out of range is replaced by the default of a freshly made settings object, not by the value held
// before.
void Store(const SettingSlot& slot, const ValueRange& range, std::string_view value) {
  DisplaySettings& in_use = SettingsInUse();
  DisplaySettings& saved = SavedSettings();
  AppSettings& app = GetAppSettings();
  // Only the exact text "0" is off; "00" and "false" both count as on. The other kinds ignore this
  // result.
  const bool flag = value != "0";
  switch (slot.kind) {
    case Kind::Int: {
      int32_t number = LeadingInteger(value);
      if (slot.display_int) {
        // A unit_Decimals of 7 is outside 0 to 3, so both copies receive the default.
        if (!InRange(range, number)) number = DisplaySettings().*slot.display_int;
        in_use.*slot.display_int = number;
        saved.*slot.display_int = number;
      } else {
        if (!InRange(range, number)) number = AppSettings().*slot.app_int;
        app.*slot.app_int = number;
      }
      break;
    }
    case Kind::Unsigned: {
      const uint32_t number = LeadingUnsigned(value);
      // A TableRowHeight of 500 is outside 12 to 30 and becomes 18. A negative number has turned
      // into a very large one by now, so it is refused by the same test.
      app.*slot.app_unsigned = InRange(range, number) ? number : AppSettings().*slot.app_unsigned;
      break;
    }
    case Kind::Flag:
      if (slot.display_flag) {
        in_use.*slot.display_flag = flag;
        saved.*slot.display_flag = flag;
      } else {
        app.*slot.app_flag = flag;
      }
      break;
    case Kind::Text:
      if (slot.display_text) {
        in_use.*slot.display_text = DecodeSettingsValue(value);
        saved.*slot.display_text = in_use.*slot.display_text;
      } else {
        app.*slot.app_text = DecodeSettingsValue(value);
      }
      break;
  }
}

std::string FormatValue(const SettingSlot& slot) {
  // Settings held twice are written from the saved copy, so a change made only to the values in
  // use does not reach the file. For an AppSettings slot the choice made here has no effect, since
  // its display pointers are null.
  const DisplaySettings& display = IsHeldTwice(slot) ? SavedSettings() : SettingsInUse();
  const AppSettings& app = GetAppSettings();
  switch (slot.kind) {
    case Kind::Int:
      return std::to_string(slot.display_int ? display.*slot.display_int : app.*slot.app_int);
    case Kind::Unsigned:
      return std::to_string(app.*slot.app_unsigned);
    case Kind::Flag:
      return (slot.display_flag ? display.*slot.display_flag : app.*slot.app_flag) ? "1" : "0";
    case Kind::Text:
      return EncodeSettingsValue(slot.display_text ? display.*slot.display_text : app.*slot.app_text);
  }
  return {};
}

// Splits at the first colon, so a value may hold more of them: "ProgressUpdateStart:08:30" stores
// "08:30". A token without a colon, with nothing before it or with an unknown key is ignored. When
// a key occurs twice, the later value wins.
void ApplyToken(std::string_view token) {
  const size_t colon = token.find(':');
  if (colon == std::string_view::npos || colon == 0) return;
  const std::string_view key = token.substr(0, colon);
  for (int k = 0; k < kSettingsKeyCount; ++k) {
    const std::wstring_view name = SettingsKeyNames[k];
    if (name.size() != key.size()) continue;
    bool same = true;
    // Keys must match exactly, including case and blanks. The cast keeps bytes above 0x7F from
    // turning negative before they are compared with wide characters.
    for (size_t i = 0; same && i < key.size(); ++i) same = static_cast<unsigned char>(key[i]) == name[i];
    if (same) {
      Store(kSlots[k], kRanges[k], token.substr(colon + 1));
      return;
    }
  }
}

}  // namespace

// The index of a name here is also its index in kSlots and kRanges, so a key is added, moved or
// removed in all three at once. The names must stay plain ASCII because they are written one byte
// per character. After a renaming, the value stored under the old name is no longer read.
const std::wstring_view SettingsKeyNames[kSettingsKeyCount] = {
    L"unit_UnitOfTime",
    L"unit_Decimals",
    L"unit_ShowDurationLabel",
    L"duration_UnitOfTime",
    L"duration_Decimals",
    L"duration_ShowDurationLabel",
    L"gridlines_VerticalScale",
    L"gridlines_HorizontalScale",
    L"gridlines_VerticalEnabled",
    L"gridlines_HorizontalEnabled",
    L"timescale_ExtraCells",
    L"dateFormat_DateFormat",
    L"dateFormat_TimeFormat",
    L"dateFormat_ShowMinutes",
    L"dateFormat_FourDigitYear",
    L"dateFormat_MonthName",
    L"dateFormat_LeadingZeroes",
    L"dateFormat_DateSeparator",
    L"TableRowHeight",
    L"DetailTableRowHeight",
    L"TableRowHeightInUpdateProgressMode",
    L"TraceLogicNumberOfPredecessorsLevel",
    L"TraceLogicNumberOfSuccessorsLevel",
    L"TraceLogicBoxStyle",
    L"TraceLogicZoom",
    L"HideBarLabels",
    L"CodeDisplay",
    L"ProgressUpdateStart",
    L"ProgressUpdateFinish",
    L"ProgressUpdateUsername",
    L"ProgressUpdateInsertUser",
    L"ProgressUpdateUserExcel",
    L"ReportTableColumnMaxCount",
};

// Made with its defaults at the first call and kept until the program ends, so callers may hold on
// to the reference.
AppSettings& GetAppSettings() {
  static AppSettings settings;
  return settings;
}

std::filesystem::path SettingsFilePath() { return platform::PathFromWide(GetDataFolderPath()) / "Settings.cfg"; }

std::string EncodeSettingsValue(std::wstring_view value) {
  std::string out;
  out.reserve(value.size());
  for (const wchar_t c : value) {
    switch (c) {
      // Backslashes are doubled so that a text holding a backslash and a "t" does not read back as
      // a TAB. TAB and the line ends must be escaped because they separate tokens and lines in the
      // file.
      case L'\\': out += "\\\\"; break;
      case L'\t': out += "\\t"; break;
      case L'\r': out += "\\r"; break;
      case L'\n': out += "\\n"; break;
      default:
        // Characters up to U+00FF have the same number in ISO 8859-1, so each is written as its
        // single byte.
        if (static_cast<uint32_t>(c) <= 0xFF) {
          out += static_cast<char>(static_cast<unsigned char>(c));
        } else {
          char buffer[16];
          std::snprintf(buffer, sizeof buffer, "\\u{%X}", static_cast<unsigned>(c));
          out += buffer;
        }
    }
  }
  return out;
}

std::wstring DecodeSettingsValue(std::string_view bytes) {
  std::wstring out;
  out.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    // A backslash that is the last byte begins no sequence and is kept as a character.
    if (c == '\\' && i + 1 < bytes.size()) {
      const char next = bytes[i + 1];
      if (next == '\\' || next == 't' || next == 'r' || next == 'n') {
        out += next == '\\' ? L'\\' : next == 't' ? L'\t' : next == 'r' ? L'\r' : L'\n';
        // Steps over the letter, and the loop's own increment passes the backslash, so in a
        // doubled backslash the second one cannot start another sequence.
        ++i;
        continue;
      }
      if (next == 'u' && i + 3 < bytes.size() && bytes[i + 2] == '{') {
        const size_t close = bytes.find('}', i + 3);
        uint32_t code = 0;
        // Takes one to six digits between the braces, enough for the highest code point, 10FFFF.
        // An empty pair of braces or a longer run is left as plain text.
        if (close != std::string_view::npos && close > i + 3 && close - (i + 3) <= 6) {
          const auto [end, ec] = std::from_chars(bytes.data() + i + 3, bytes.data() + close, code, 16);
          if (ec == std::errc() && end == bytes.data() + close && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF)) {
            out += static_cast<wchar_t>(code);
            i = close;
            continue;
          }
        }
      }
    }
    // Ordinary bytes land here, and so does the backslash of a refused sequence; the bytes after
    // it are then read one by one as text.
    out += static_cast<wchar_t>(c);
  }
  return out;
}

void ApplySettingsText(std::string_view bytes) {
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(start, end - start);
    // One CR is removed, since it would otherwise become part of the line's last value and turn a
    // flag of "0" into on.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    size_t token_start = 0;
    // The equal sign lets an empty line or a trailing TAB yield one empty token, which ApplyToken
    // ignores. After the last token the start is one past the line's length, which ends the loop.
    while (token_start <= line.size()) {
      size_t tab = line.find('\t', token_start);
      if (tab == std::string_view::npos) tab = line.size();
      ApplyToken(line.substr(token_start, tab - token_start));
      token_start = tab + 1;
    }
    // Without a final LF, end is the text's size, so this passes it and stops the outer loop.
    start = end + 1;
  }
}

// Writes all the known keys, whether or not they differ from their defaults. The text is built
// afresh from memory, so unknown keys in an earlier file are not carried over.
std::string FormatSettingsText() {
  std::string text;
  for (int k = 0; k < kSettingsKeyCount; ++k) {
    for (const wchar_t c : SettingsKeyNames[k]) text += static_cast<char>(c);
    text += ':';
    text += FormatValue(kSlots[k]);
    text += "\r\n";
  }
  return text;
}

void LoadAppSettingsFrom(const std::filesystem::path& file) {
  if (const auto bytes = platform::ReadWholeFile(file)) ApplySettingsText(*bytes);
}

bool SaveAppSettingsTo(const std::filesystem::path& file, platform::WriteFailures* failures) {
  int error = 0;
  // The whole text is made before the file is touched. On failure the system's error number is
  // noted together with the path.
  if (platform::WriteFileAtomically(file, FormatSettingsText(), &error)) return true;
  platform::NoteWriteFailure(failures, file, error);
  return false;
}

void LoadAppSettings() {
  // Without a data folder there is no place to read from, and the bare file name would otherwise
  // be looked up in the current directory.
  if (GetDataFolderPath().empty()) return;
  LoadAppSettingsFrom(SettingsFilePath());
}

bool SaveAppSettings(platform::WriteFailures* failures) {
  // This failure adds nothing to the list of failures, so a caller must look at the result as
  // well.
  if (GetDataFolderPath().empty()) return false;
  return SaveAppSettingsTo(SettingsFilePath(), failures);
}

// The copy is taken in the initializer, before the body overwrites the settings with defaults. The
// display_ member handles the display settings in its own constructor, which also runs before the
// body. No file is read or written.
ScopedAppSettings::ScopedAppSettings() : saved_(GetAppSettings()) { GetAppSettings() = AppSettings(); }

// The program settings return first, then display_ is destroyed. Nested guards must end in reverse
// order, as scopes do, or an inner guard's copy would be left in force.
ScopedAppSettings::~ScopedAppSettings() { GetAppSettings() = saved_; }

}  // namespace primavera::settings
