/*
 * Holds the state of the options pages and writes it to the settings. Apart from the date page, a
 * page takes its starting values when it is built, and its Accept stores the edited ones and
 * passes `failures` on to the save. Units, date format and code display go both to the settings in
 * use and to the saved ones. The date page changes the settings in use while it is being edited,
 * so it has a Cancel that takes the changes back. The language page reads and writes its two
 * stored values directly instead.
 */
#include "dialogs/model/options_model.h"

#include <algorithm>
#include <cwctype>

#include "platform/config.h"
#include "settings/app_settings.h"

namespace primavera::dialogs {
namespace {

constexpr std::wstring_view kProgramKey = L"SOFTWARE\\Plandeck";
// The order is the contract between separator() and SetSeparator: position 1 is the dot in both.
const wchar_t* const kSeparators[3] = {L"-", L".", L"/"};

// Gives -1 for a value that is not in the list, which the row height page carries as "no choice".
int PositionIn(const std::vector<int>& list, int value) {
  const auto it = std::find(list.begin(), list.end(), value);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// The six unit and duration settings, and the seven date-format settings.
void CopyUnits(const DisplaySettings& from, DisplaySettings& to) {
  to.duration_UnitOfTime = from.duration_UnitOfTime;
  to.duration_Decimals = from.duration_Decimals;
  to.duration_ShowDurationLabel = from.duration_ShowDurationLabel;
  to.unit_UnitOfTime = from.unit_UnitOfTime;
  to.unit_Decimals = from.unit_Decimals;
  to.unit_ShowDurationLabel = from.unit_ShowDurationLabel;
}

// Copies field by field rather than the whole struct, so units and code display in the target keep
// their values whichever way the date settings are copied.
void CopyDateFormat(const DisplaySettings& from, DisplaySettings& to) {
  to.dateFormat_DateFormat = from.dateFormat_DateFormat;
  to.dateFormat_TimeFormat = from.dateFormat_TimeFormat;
  to.dateFormat_ShowMinutes = from.dateFormat_ShowMinutes;
  to.dateFormat_FourDigitYear = from.dateFormat_FourDigitYear;
  to.dateFormat_MonthName = from.dateFormat_MonthName;
  to.dateFormat_LeadingZeroes = from.dateFormat_LeadingZeroes;
  to.dateFormat_DateSeparator = from.dateFormat_DateSeparator;
}

}  // namespace

// --- Units ---

UnitsPageModel::UnitsPageModel(bool enabled) : enabled_(enabled) {
  const DisplaySettings& shown = SettingsInUse();
  duration_unit = UnitPosition(shown.duration_UnitOfTime);
  duration_decimals = DecimalsPosition(shown.duration_Decimals);
  duration_label = shown.duration_ShowDurationLabel;
  work_unit = UnitPosition(shown.unit_UnitOfTime);
  work_decimals = DecimalsPosition(shown.unit_Decimals);
  work_label = shown.unit_ShowDurationLabel;
}

void UnitsPageModel::Accept(platform::WriteFailures* failures) {
  DisplaySettings& shown = SettingsInUse();
  // UnitPosition serves for reading and writing alike, while the decimals need a pair:
  // DecimalsPosition on the way in, DecimalsCode on the way out.
  shown.duration_UnitOfTime = UnitPosition(duration_unit);
  shown.duration_Decimals = DecimalsCode(duration_decimals);
  shown.duration_ShowDurationLabel = duration_label;
  shown.unit_UnitOfTime = UnitPosition(work_unit);
  shown.unit_Decimals = DecimalsCode(work_decimals);
  shown.unit_ShowDurationLabel = work_label;
  // Must follow the assignments above, because it copies from the settings in use; done earlier,
  // it would save the old units.
  CopyUnits(shown, SavedSettings());
  settings::SaveAppSettings(failures);
}

// --- Date format ---

DateFormatPageModel::DateFormatPageModel(s_date sample) : sample_(sample), saved_(SettingsInUse()) {}

bool DateFormatPageModel::four_digit_year() const { return SettingsInUse().dateFormat_FourDigitYear; }
bool DateFormatPageModel::month_name() const { return SettingsInUse().dateFormat_MonthName; }
bool DateFormatPageModel::leading_zeroes() const { return SettingsInUse().dateFormat_LeadingZeroes; }
bool DateFormatPageModel::show_minutes() const { return SettingsInUse().dateFormat_ShowMinutes; }

int DateFormatPageModel::date_order() const {
  const int order = SettingsInUse().dateFormat_DateFormat;
  // Any other stored order shows as 1, so a stored 7 reads as 1; the setting itself changes only
  // through SetDateOrder.
  return order == 0 || order == 2 ? order : 1;
}

int DateFormatPageModel::time_format() const {
  const int format = SettingsInUse().dateFormat_TimeFormat;
  // Here the fallback is 2, for every stored value except 0 and 1.
  return format == 0 || format == 1 ? format : 2;
}

int DateFormatPageModel::separator() const {
  for (int i = 0; i < 3; ++i)
    if (SettingsInUse().dateFormat_DateSeparator == kSeparators[i]) return i;
  // The stored separator is none of the three, so no position is shown as chosen.
  return -1;
}

// Like the setters after it, this changes the settings in use at once, without saving; Accept or
// Cancel settles the change later.
void DateFormatPageModel::SetFourDigitYear(bool on) { SettingsInUse().dateFormat_FourDigitYear = on; }
void DateFormatPageModel::SetMonthName(bool on) { SettingsInUse().dateFormat_MonthName = on; }
void DateFormatPageModel::SetLeadingZeroes(bool on) { SettingsInUse().dateFormat_LeadingZeroes = on; }
void DateFormatPageModel::SetShowMinutes(bool on) { SettingsInUse().dateFormat_ShowMinutes = on; }
void DateFormatPageModel::SetDateOrder(int order) {
  if (order >= 0 && order <= 2) SettingsInUse().dateFormat_DateFormat = order;
}
void DateFormatPageModel::SetTimeFormat(int format) {
  if (format >= 0 && format <= 2) SettingsInUse().dateFormat_TimeFormat = format;
}
void DateFormatPageModel::SetSeparator(int position) {
  if (position >= 0 && position < 3) SettingsInUse().dateFormat_DateSeparator = kSeparators[position];
}

std::wstring DateFormatPageModel::Sample() const { return sample_.to_text(); }

void DateFormatPageModel::Accept(platform::WriteFailures* failures) {
  // The edits are already in use, so only the saved settings have to catch up before the save.
  CopyDateFormat(SettingsInUse(), SavedSettings());
  settings::SaveAppSettings(failures);
}

// Puts back only the seven date fields from saved_; a change made meanwhile to units or code
// display is not undone.
void DateFormatPageModel::Cancel() { CopyDateFormat(saved_, SettingsInUse()); }

// --- Grid lines ---

GridlinesPageModel::GridlinesPageModel() {
  const settings::AppSettings& app = settings::GetAppSettings();
  // Kept because ScalePosition gives -1 for a code outside its table; Accept then writes this code
  // back instead of losing it.
  start_scale_ = app.gridlines_VerticalScale;
  vertical_scale = ScalePosition(app.gridlines_VerticalScale);
  vertical_enabled = app.gridlines_VerticalEnabled;
  horizontal_enabled = app.gridlines_HorizontalEnabled;
  horizontal_interval = std::to_wstring(app.gridlines_HorizontalScale);
  extra_cells = std::to_wstring(app.timescale_ExtraCells);
}

int GridlinesPageModel::ScalePosition(int code) {
  for (int i = 0; i < 3; ++i)
    if (kScaleCodes[i] == code) return i;
  return -1;
}

// Skips leading blanks, takes one optional sign, then reads digits up to the first other
// character: "  -12abc" gives -12 and "12 5" gives 12. A text with no digits there, such as "-" or
// "abc", gives 0, which Accept then clamps like any other number.
long GridlinesPageModel::LeadingNumber(const std::wstring& text) {
  size_t i = 0;
  while (i < text.size() && std::iswspace(static_cast<wint_t>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == L'-' || text[i] == L'+')) negative = text[i++] == L'-';
  long value = 0;
  // The break keeps the value at 10000009 or less, which fits even a 32-bit long: "1234567890"
  // stops at 1234567.
  for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
    value = value * 10 + (text[i] - L'0');
    if (value > 1000000) break;  // far past every clamp
  }
  return negative ? -value : value;
}

void GridlinesPageModel::Accept(platform::WriteFailures* failures) {
  settings::AppSettings& app = settings::GetAppSettings();
  app.gridlines_VerticalScale = vertical_scale >= 0 && vertical_scale < 3 ? kScaleCodes[vertical_scale] : start_scale_;
  app.gridlines_VerticalEnabled = vertical_enabled;
  // The clamp comes before the cast, since a negative entry cast to unsigned first would become a
  // huge number and end at the wrong limit.
  app.gridlines_HorizontalScale =
      static_cast<uint32_t>(std::clamp(LeadingNumber(horizontal_interval), kIntervalMin, kIntervalMax));
  app.gridlines_HorizontalEnabled = horizontal_enabled;
  app.timescale_ExtraCells =
      static_cast<uint32_t>(std::clamp(LeadingNumber(extra_cells), kExtraCellsMin, kExtraCellsMax));
  settings::SaveAppSettings(failures);
}

// --- Table format ---

const std::vector<int>& TableFormatPageModel::MainHeights() {
  // Has one height more than the detail list, so position 7 means 30 here and is out of range
  // there.
  static const std::vector<int> heights = {12, 14, 16, 18, 20, 22, 24, 30};
  return heights;
}

const std::vector<int>& TableFormatPageModel::DetailHeights() {
  static const std::vector<int> heights = {12, 14, 16, 18, 20, 22, 24};
  return heights;
}

TableFormatPageModel::TableFormatPageModel() {
  const settings::AppSettings& app = settings::GetAppSettings();
  // A stored height that is not offered, such as 26, gives -1; Accept then leaves that height as
  // it is.
  main_height = PositionIn(MainHeights(), static_cast<int>(app.TableRowHeight));
  detail_height = PositionIn(DetailHeights(), static_cast<int>(app.DetailTableRowHeight));
}

void TableFormatPageModel::Accept(platform::WriteFailures* failures) {
  settings::AppSettings& app = settings::GetAppSettings();
  if (main_height >= 0 && main_height < static_cast<int>(MainHeights().size()))
    app.TableRowHeight = static_cast<uint32_t>(MainHeights()[static_cast<size_t>(main_height)]);
  if (detail_height >= 0 && detail_height < static_cast<int>(DetailHeights().size()))
    app.DetailTableRowHeight = static_cast<uint32_t>(DetailHeights()[static_cast<size_t>(detail_height)]);
  settings::SaveAppSettings(failures);
}

// --- Code display ---

CodeDisplayPageModel::CodeDisplayPageModel() {
  const int code = SettingsInUse().CodeDisplay;
  // A stored code other than 1 or 2 sets neither flag.
  short_name = code == 1;
  description = code == 2;
}

void CodeDisplayPageModel::Accept(platform::WriteFailures* failures) {
  // Only short_name decides; with neither flag set, 2 is stored.
  const int code = short_name ? 1 : 2;
  SettingsInUse().CodeDisplay = code;
  SavedSettings().CodeDisplay = code;
  settings::SaveAppSettings(failures);
}

// --- Language ---

const std::vector<LanguagePageModel::Language>& LanguagePageModel::Languages() {
  static const std::vector<Language> languages = {{L"ENU", 203}, {L"FRA", 206}, {L"DEU", 205},
                                                  {L"ESP", 207}, {L"RUS", 210}, {L"CHS", 204},
                                                  {L"JPN", 209}, {L"ITA", 208}, {L"KOR", 602}};
  return languages;
}

const std::vector<LanguagePageModel::CodePage>& LanguagePageModel::CodePages() {
  static const std::vector<CodePage> pages = {{1250, 311}, {1251, 312}, {1252, 313}, {1254, 316}, {1256, 314},
                                              {932, 315},  {936, 330},  {1253, 451}, {949, 603}};
  return pages;
}

LanguagePageModel::LanguagePageModel(int document_code_page) : result_code_page_(document_code_page) {
  const std::wstring code = platform::ReadRegistryString(kProgramKey, L"Language", L"ENU");
  for (size_t i = 0; i < Languages().size(); ++i)
    if (code == Languages()[i].code) language = static_cast<int>(i);
  uint32_t stored = platform::ReadRegistryDword(kProgramKey, L"CodePage");
  // A stored 0 counts as no code page and is shown as 1252.
  if (stored == 0) stored = 1252;
  for (size_t i = 0; i < CodePages().size(); ++i)
    if (static_cast<uint32_t>(CodePages()[i].number) == stored) code_page = static_cast<int>(i);
  // Holds the stored page even when the list lacks it, so a page such as 1255 is kept until
  // another is chosen.
  result_code_page_ = static_cast<int>(stored);
}

// True when at least one of the two values was written. They are handled separately: a failed
// language write is noted and the code page is still tried.
bool LanguagePageModel::Accept(platform::WriteFailures* failures) {
  bool written = false;
  // Read again here, so the choice is compared with what is stored now and an unchanged language
  // causes no write.
  const std::wstring current = platform::ReadRegistryString(kProgramKey, L"Language", L"ENU");
  // Without a choice (a stored code none of the nine is, untouched) nothing is written.
  if (language >= 0 && language < static_cast<int>(Languages().size())) {
    const std::wstring chosen = Languages()[static_cast<size_t>(language)].code;
    int error = 0;
    if (chosen != current) {
      if (platform::GetConfigStore().Write(kProgramKey, L"Language", chosen, &error))
        written = true;
      else
        platform::NoteWriteFailure(failures, platform::GetConfigStore().user_file(), error);
    }
  }
  // Read without turning 0 into 1252, so the comparison below sees a difference: with 0 stored and
  // 1252 shown, Accept writes 1252 even if the user changed nothing.
  const uint32_t stored = platform::ReadRegistryDword(kProgramKey, L"CodePage");
  if (code_page >= 0 && code_page < static_cast<int>(CodePages().size()))
    result_code_page_ = CodePages()[static_cast<size_t>(code_page)].number;
  if (static_cast<uint32_t>(result_code_page_) != stored) {
    int error = 0;
    if (platform::WriteRegistryDword(kProgramKey, L"CodePage", static_cast<uint32_t>(result_code_page_), &error))
      written = true;
    else
      platform::NoteWriteFailure(failures, platform::GetConfigStore().user_file(), error);
  }
  return written;
}

}  // namespace primavera::dialogs
