#pragma once
// The pages of the Options sheet: units and durations, date format, grid
// lines and timescale cells, table row heights, code display, and the
// interface language with the code page of 8-bit schedule text.
//
// Lists are handled by position: each model says which position a stored
// value shows and what a position stores. A value the list does not offer
// shows no selection and OK keeps it. Each page that was shown writes
// "Settings.cfg" at OK (the language page writes the program's settings
// store instead); the date page applies its changes to the displayed values
// at once, for its sample, and takes them back on Cancel. A file an Accept
// could not write goes into `failures`, when given, with the system's
// reason; the values stay in force and the next save writes them.
//
// Threads: UI thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/files.h"
#include "values/date_value.h"
#include "values/display_settings.h"

namespace primavera::dialogs {

inline constexpr int32_t kStrOptionsCaption = 224;
inline constexpr int32_t kMsgRestartForLanguage = 281;

// The unit-of-time list texts by position (hour, day, week, month, year) and
// the decimals list ("0", "1", "2").
inline constexpr int32_t kUnitOfTimeTexts[5] = {253, 251, 250, 249, 260};

class UnitsPageModel {
 public:
  // `enabled`: an XER or P6 XML schedule is open; otherwise the controls
  // show the values but cannot change them.
  explicit UnitsPageModel(bool enabled);
  bool enabled() const { return enabled_; }
  // Positions: unit of time 0..4, decimals 0..2 (0, 1 or 2 decimals).
  int duration_unit = 1;
  int duration_decimals = 0;
  bool duration_label = false;
  int work_unit = 1;
  int work_decimals = 0;
  bool work_label = false;
  // Both copies of the six settings, then the file.
  void Accept(platform::WriteFailures* failures = nullptr);

  static int UnitPosition(int code) { return code >= 0 && code <= 4 ? code : 0; }
  static int DecimalsPosition(int code) { return code == 2 ? 1 : code == 3 ? 2 : 0; }
  static int DecimalsCode(int position) { return position >= 0 && position <= 2 ? position + 1 : 1; }

 private:
  bool enabled_;
};

class DateFormatPageModel {
 public:
  // `sample`: the date the sample shows (today at 00:00 in the window).
  explicit DateFormatPageModel(s_date sample);
  bool four_digit_year() const;
  bool month_name() const;
  bool leading_zeroes() const;
  bool show_minutes() const;
  bool ShowMinutesEnabled() const { return time_format() != 2; }
  int date_order() const;   // 0 m/d/y, 1 d/m/y, 2 y/m/d
  int time_format() const;  // 0 12-hour, 1 24-hour, 2 none
  int separator() const;    // position of "-", ".", "/"; -1 another text
  void SetFourDigitYear(bool on);
  void SetMonthName(bool on);
  void SetLeadingZeroes(bool on);
  void SetShowMinutes(bool on);
  void SetDateOrder(int order);
  void SetTimeFormat(int format);
  void SetSeparator(int position);
  // The sample date as the displayed settings show it now.
  std::wstring Sample() const;
  void Accept(platform::WriteFailures* failures = nullptr);
  void Cancel();

 private:
  s_date sample_;
  // What Cancel puts back.
  DisplaySettings saved_;
};

class GridlinesPageModel {
 public:
  GridlinesPageModel();
  // The interval list: day, week, month (codes 5, 4, 2); -1 another code.
  int vertical_scale = 2;
  bool vertical_enabled = true;
  bool horizontal_enabled = true;
  // The two edits' texts.
  std::wstring horizontal_interval;
  std::wstring extra_cells;
  static constexpr int kScaleCodes[3] = {5, 4, 2};
  static constexpr int32_t kScaleTexts[3] = {251, 250, 249};
  static int ScalePosition(int code);
  // The leading whole number of a text (0 when it starts with none).
  static long LeadingNumber(const std::wstring& text);
  // The ranges of the spins beside the two edits, and what OK clamps to.
  static constexpr long kIntervalMin = 1, kIntervalMax = 100;
  static constexpr long kExtraCellsMin = 5, kExtraCellsMax = 30;
  // Clamps the interval to 1..100 and the cells to 5..30, then the file.
  void Accept(platform::WriteFailures* failures = nullptr);

 private:
  int start_scale_;
};

class TableFormatPageModel {
 public:
  TableFormatPageModel();
  static const std::vector<int>& MainHeights();    // 12 .. 24, 30
  static const std::vector<int>& DetailHeights();  // 12 .. 24
  int main_height = -1;    // positions; -1 a height the list does not offer
  int detail_height = -1;
  void Accept(platform::WriteFailures* failures = nullptr);
};

class CodeDisplayPageModel {
 public:
  CodeDisplayPageModel();
  // 1 short name, 2 description; any other stored value leaves both cleared.
  bool short_name = false;
  bool description = false;
  // Short name gives 1, anything else 2.
  void Accept(platform::WriteFailures* failures = nullptr);
};

class LanguagePageModel {
 public:
  struct Language {
    const wchar_t* code;
    int32_t text;
  };
  struct CodePage {
    int number;
    int32_t text;
  };
  static const std::vector<Language>& Languages();
  static const std::vector<CodePage>& CodePages();

  // Reads the language and the code page from the settings store; a store
  // without a code page gets 0 written, which shows as 1252.
  explicit LanguagePageModel(int document_code_page);
  int language = -1;   // position; -1 a stored code none of the nine is
  int code_page = -1;  // position; -1 a number the list does not hold
  // Writes what changed; true when something was written, which takes a
  // restart (the caller shows 281 then).
  bool Accept(platform::WriteFailures* failures = nullptr);
  // The code page the open document takes after OK.
  int ResultCodePage() const { return result_code_page_; }

 private:
  int result_code_page_;
};

}  // namespace primavera::dialogs
