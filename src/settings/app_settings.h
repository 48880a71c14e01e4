#pragma once
// The program's display and program settings and their file "Settings.cfg".
//
// The unit, duration, date and code-display settings live in the values
// layer (`primavera::DisplaySettings`: the values in use and the saved
// values), because every value display reads them; the remaining settings
// are held once, here. `LoadAppSettings` reads the file of the data folder
// into both; `SaveAppSettings` writes every setting back (the saved copy of
// those held twice).
//
// File format: ISO 8859-1 text, one "key:value" line per setting, lines ending
// with CR LF (LF alone reads the same). Several TAB-separated pairs may share
// a line. Values are written with a few escapes so that any text reads back
// equal: "\\" for a backslash, "\t", "\r", "\n" for TAB, CR and LF, and
// "\u{XXXX}" for a character above U+00FF. On reading only those sequences are
// decoded; any other backslash stays as it is.
//
// Threads: UI thread only. Tests pin the settings with ScopedAppSettings.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "values/display_settings.h"

namespace primavera::settings {

// The settings held once.
struct AppSettings {
  int gridlines_VerticalScale = 2;
  uint32_t gridlines_HorizontalScale = 5;
  bool gridlines_VerticalEnabled = true;
  bool gridlines_HorizontalEnabled = true;
  uint32_t timescale_ExtraCells = 5;
  uint32_t TableRowHeight = 18;
  uint32_t DetailTableRowHeight = 18;
  uint32_t TableRowHeightInUpdateProgressMode = 24;
  uint32_t TraceLogicNumberOfPredecessorsLevel = 3;
  uint32_t TraceLogicNumberOfSuccessorsLevel = 3;
  int TraceLogicBoxStyle = 1;
  uint32_t TraceLogicZoom = 100;
  bool HideBarLabels = false;
  std::wstring ProgressUpdateStart;
  std::wstring ProgressUpdateFinish;
  std::wstring ProgressUpdateUsername;
  bool ProgressUpdateInsertUser = false;
  bool ProgressUpdateUserExcel = false;
  uint32_t ReportTableColumnMaxCount = 10;
};

// The process-wide settings held once.
AppSettings& GetAppSettings();

// The thirty-three keys in file order.
constexpr int kSettingsKeyCount = 33;
extern const std::wstring_view SettingsKeyNames[kSettingsKeyCount];

// "Settings.cfg" in the data folder.
std::filesystem::path SettingsFilePath();

// Reads the settings file of the data folder; a missing or unreadable file
// changes nothing.
void LoadAppSettings();
// Writes every setting to the settings file of the data folder (temporary
// file and rename). False when it could not be written; what was on disk
// stays, the values in memory stay in force, and `failures`, when given,
// receives the file with the system's reason.
bool SaveAppSettings(platform::WriteFailures* failures = nullptr);

// The same on a given file, and on text (the file's bytes).
void LoadAppSettingsFrom(const std::filesystem::path& file);
bool SaveAppSettingsTo(const std::filesystem::path& file, platform::WriteFailures* failures = nullptr);
void ApplySettingsText(std::string_view bytes);
std::string FormatSettingsText();

// The escapes of the file: what a value is written as, and back.
std::string EncodeSettingsValue(std::wstring_view value);
std::wstring DecodeSettingsValue(std::string_view bytes);

// Sets every setting (those held here and the display settings) to its
// default for the guard's lifetime, and puts back what was there before.
class ScopedAppSettings {
 public:
  ScopedAppSettings();
  ~ScopedAppSettings();
  ScopedAppSettings(const ScopedAppSettings&) = delete;
  ScopedAppSettings& operator=(const ScopedAppSettings&) = delete;

 private:
  AppSettings saved_;
  ScopedDisplaySettings display_;
};

}  // namespace primavera::settings
