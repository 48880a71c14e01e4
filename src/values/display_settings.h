#pragma once
// The process-wide display settings that values read whenever they are shown
// or parsed, the money texts and the decimal-comma flag of number reading.
//
// The unit, duration and date settings exist twice: the values in use, which
// every display reads, and the saved values, which the settings file writes.
// Loading the settings file sets both; reading a P6 spreadsheet changes only
// the values in use. Everything here is touched on the UI thread only; tests
// pin it with ScopedDisplaySettings.

#include <string>

namespace primavera {

struct DisplaySettings {
  // Units of time: 0 hour, 1 day, 2 week, 3 month, 4 year.
  int unit_UnitOfTime = 1;
  // Decimals: 0 free, 1 none, 2 one decimal, 3 two decimals.
  int unit_Decimals = 1;
  bool unit_ShowDurationLabel = false;
  int duration_UnitOfTime = 1;
  int duration_Decimals = 1;
  bool duration_ShowDurationLabel = false;

  // Order of date parts: 0 month-day-year, 1 day-month-year, 2 year-month-day.
  int dateFormat_DateFormat = 1;
  // 0 12-hour clock with " AM"/" PM", 1 24-hour clock, 2 no time.
  int dateFormat_TimeFormat = 2;
  bool dateFormat_ShowMinutes = true;
  bool dateFormat_FourDigitYear = false;
  bool dateFormat_MonthName = true;
  bool dateFormat_LeadingZeroes = true;
  std::wstring dateFormat_DateSeparator = L"-";

  // What code values show: 1 the short name, 2 the description.
  int CodeDisplay = 1;
};

// The values every display reads.
DisplaySettings& SettingsInUse();
// The values the settings file stores.
DisplaySettings& SavedSettings();

// Number symbols used to show money: prices per unit read the price set,
// cost values the cost set. Each document keeps its own, read from its
// currency when it is linked, and sets both when it becomes the active one
// (Document::ApplyDisplayState); a document without a matching currency
// keeps the symbols in use.
struct CurrencyTexts {
  std::wstring decimal_symbol = L".";
  std::wstring digit_group_symbol = L",";
  std::wstring currency_symbol = L"$";
};
CurrencyTexts& PriceDisplaySymbols();
CurrencyTexts& CostDisplaySymbols();

// 1 when numbers are read with "," as the decimal separator, 0 at start: the
// active document's. An XER load sets it to its file's own while it reads
// and puts it back afterwards.
int& XerDecimalComma();

// Sets the decimal-comma flag for the guard's lifetime and puts back what was
// there before: a load reads its file's numbers with the file's own
// separator and leaves the active document's in place.
class ScopedDecimalComma {
 public:
  explicit ScopedDecimalComma(int decimal_comma) : saved_(XerDecimalComma()) { XerDecimalComma() = decimal_comma; }
  ~ScopedDecimalComma() { XerDecimalComma() = saved_; }
  ScopedDecimalComma(const ScopedDecimalComma&) = delete;
  ScopedDecimalComma& operator=(const ScopedDecimalComma&) = delete;

 private:
  int saved_;
};

// Sets every process-wide setting of this header to its default for the
// guard's lifetime and puts back what was there before. Tests start each
// case from the defaults with it.
class ScopedDisplaySettings {
 public:
  ScopedDisplaySettings();
  ~ScopedDisplaySettings();
  ScopedDisplaySettings(const ScopedDisplaySettings&) = delete;
  ScopedDisplaySettings& operator=(const ScopedDisplaySettings&) = delete;

 private:
  DisplaySettings in_use_;
  DisplaySettings saved_;
  CurrencyTexts price_symbols_;
  CurrencyTexts cost_symbols_;
  int decimal_comma_;
};

}  // namespace primavera
