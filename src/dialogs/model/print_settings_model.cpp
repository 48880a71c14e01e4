/*
 * Turns a page setup into the ticks, texts and dates that a settings dialog edits, and back again
 * when they are applied. The constructors read the setup once; edits then touch only the models'
 * own members until Apply parses them into a setup. PrintSettingsModel joins the page models and
 * calls their Apply methods in turn. A changed date passes a check that accepts it or puts back
 * the opening date and returns a refusal. Date texts depend on the shared display settings, which
 * are switched for a moment while a text is written or read. PrintPageModel stands apart and only
 * keeps a page number within the page count.
 */
#include "dialogs/model/print_settings_model.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "values/display_settings.h"
#include "values/typed_date.h"

namespace primavera::dialogs {

namespace {

std::wstring OneDecimal(float value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(value));
  // Formatted without the locale's separator: "%.1f" may give "2,1".
  std::wstring text(buffer, buffer + std::char_traits<char>::length(buffer));
  std::replace(text.begin(), text.end(), L',', L'.');
  return text;
}

// The number a text starts with, read without the locale; 0 when none.
double ReadNumber(const std::wstring& text) {
  std::string narrow;
  // Characters before the number are skipped and the first foreign one after it ends it, so " 2,5
  // in" is read as 2.5.
  for (const wchar_t c : text) {
    if ((c >= L'0' && c <= L'9') || c == L'.' || c == L'-') narrow.push_back(static_cast<char>(c));
    else if (c == L',') narrow.push_back('.');
    else if (!narrow.empty()) break;
  }
  double value = 0;
  // On an empty or unreadable text from_chars leaves the value alone, so the 0 set above is the
  // result.
  std::from_chars(narrow.data(), narrow.data() + narrow.size(), value);
  return std::isfinite(value) ? value : 0;
}

// The date settings with no time of day, for the life of the guard.
class DayOnlyTexts {
 public:
  // Changes the settings that the whole program shares, so keep the guard in the smallest block
  // that needs it. The destructor puts the old format back on an early return as well.
  DayOnlyTexts() : saved_(SettingsInUse().dateFormat_TimeFormat) { SettingsInUse().dateFormat_TimeFormat = 2; }
  ~DayOnlyTexts() { SettingsInUse().dateFormat_TimeFormat = saved_; }
  // A copy would restore the saved format a second time, perhaps over a later change.
  DayOnlyTexts(const DayOnlyTexts&) = delete;
  DayOnlyTexts& operator=(const DayOnlyTexts&) = delete;

 private:
  int saved_;
};

int64_t ReadInteger(const std::wstring& text) {
  int64_t value = 0;
  for (const wchar_t c : text) {
    if (c < L'0' || c > L'9') break;
    // Capped at every digit, not at the end: the largest step is 1,000,000,000 * 10 + 9, which 64
    // bits hold, so no length of typed text can overflow.
    value = std::min<int64_t>(value * 10 + (c - L'0'), 1'000'000'000);
  }
  return value;
}

// Drops signs and separators too: "-50" becomes "50" and "1.5" becomes "15".
std::wstring DigitsOnly(const std::wstring& text) {
  std::wstring digits;
  for (const wchar_t c : text)
    if (c >= L'0' && c <= L'9') digits.push_back(c);
  return digits;
}

// The print dates moved inside the chart's dates, as printing moves them.
void AdjustDates(s_date& start, s_date& end, const s_date& first, const s_date& last) {
  if (start.seconds < first.seconds) start = first;
  // An end of 0 takes the last date as well, although 0 is not later than it.
  if (last.seconds < end.seconds || end.seconds == 0) end = last;
}

}  // namespace

// --- Options page ---

PrintOptionsModel::PrintOptionsModel(const view::PageSetup& setup, const PrintOptionsSource& source)
    : source_(source), start_(setup.start_date), end_(setup.end_date) {
  // Ticks and enabling are kept apart: a box disabled below normally keeps its tick, and Apply
  // writes that tick back. The trace box is the exception, since its tick is cleared too.
  ticked_[kShowTable] = setup.show_table;
  ticked_[kAllColumns] = setup.show_all_cols;
  ticked_[kShowGantt] = setup.show_gantt;
  ticked_[kBottomChart] = setup.print_bottom_chart;
  ticked_[kTrace] = setup.print_trace_logic;
  ticked_[kLegend] = setup.legend_mode;
  ticked_[kUseScale] = setup.use_scale;
  ticked_[kUseFitTo] = setup.use_fit_to;
  std::fill(std::begin(enabled_), std::end(enabled_), true);
  enabled_[kAllColumns] = ticked_[kShowTable];

  bool dates = false;
  if (source.chart_ready && source.chart != PrintOptionsSource::Chart::kNone) {
    AdjustDates(start_, end_, source.first, source.last);
    dates = true;
  } else {
    enabled_[kShowGantt] = false;
    enabled_[kBottomChart] = false;
  }
  if (source.bottom_chart_ready && source.chart_ready) {
    // Runs on the dates already moved into the main chart's range, so the two ranges narrow one
    // after the other. With a main chart of days 10 to 50, a bottom chart of days 20 to 40 and a
    // stored start of 5 and end of 0, the first call gives 10 to 50 and this one 20 to 40.
    AdjustDates(start_, end_, source.bottom_first, source.bottom_last);
    dates = true;
  } else {
    enabled_[kBottomChart] = false;
  }
  if (!dates) {
    dates_enabled_ = false;
    enabled_[kLegend] = false;
  } else if (source.chart == PrintOptionsSource::Chart::kSpreadsheet) {
    enabled_[kLegend] = false;
  }
  if (!source.trace_ready) {
    enabled_[kTrace] = false;
    ticked_[kTrace] = false;
  }
  if (!(ticked_[kBottomChart] && enabled_[kBottomChart]) && !(ticked_[kShowGantt] && enabled_[kShowGantt]))
    enabled_[kLegend] = false;
  // Saved after the moves above, so a refusal returns to a date already fitted to the charts.
  // Accepted picks do not update these: a refusal goes back to the opening date, not to the last
  // good pick.
  stored_start_ = start_;
  stored_end_ = end_;

  // Adding 0.5 before the cut rounds to the nearest percent: 0.756 shows 76.
  texts_[kScale] = std::to_wstring(static_cast<int32_t>(setup.scale * 100 + 0.5f));
  texts_[kFitX] = std::to_wstring(setup.fit_to_x);
  texts_[kFitY] = std::to_wstring(setup.fit_to_y);
  // One of the two scale choices at a time; the fixed scale wins.
  if (ticked_[kUseScale]) ticked_[kUseFitTo] = false;
  UpdateScaleChoice();
}

void PrintOptionsModel::UpdateScaleChoice() {
  // Neither chosen prints at 100 %: every edit stays open.
  edit_enabled_[kScale] = !ticked_[kUseFitTo] || ticked_[kUseScale];
  edit_enabled_[kFitX] = edit_enabled_[kFitY] = !ticked_[kUseScale];
}

// The legend needs a Gantt chart as the main chart and at least one chart box both ticked and
// enabled. Only the enabling changes here, not the legend's tick.
void PrintOptionsModel::UpdateLegend() {
  const bool chart = (ticked_[kShowGantt] && enabled_[kShowGantt]) || (ticked_[kBottomChart] && enabled_[kBottomChart]);
  enabled_[kLegend] = chart && source_.chart == PrintOptionsSource::Chart::kGantt;
}

// A click on a disabled box does nothing. Clearing the table or the charts disables the box that
// depends on them but leaves its tick, so the earlier choice is back when they are ticked again.
void PrintOptionsModel::Click(Check check) {
  if (!enabled_[check]) return;
  ticked_[check] = !ticked_[check];
  switch (check) {
    case kUseScale:
    case kUseFitTo:
      // Printing takes the fixed scale over the fit: choosing one clears
      // the other, or the fit chosen would print at the scale still ticked.
      if (ticked_[check]) ticked_[check == kUseScale ? kUseFitTo : kUseScale] = false;
      UpdateScaleChoice();
      break;
    case kShowTable:
      enabled_[kAllColumns] = ticked_[kShowTable];
      break;
    case kShowGantt:
    case kBottomChart:
      UpdateLegend();
      break;
    default:
      break;
  }
}

void PrintOptionsModel::SetText(Edit edit, const std::wstring& text) { texts_[edit] = DigitsOnly(text); }

// Without a ready chart there is no range to hold the date to, so any start passes. The chart's
// first date is tested before the order of the two dates, and only that refusal names a date. A
// start equal to the end is accepted.
std::optional<DateRefusal> PrintOptionsModel::CheckStart() {
  if (source_.chart == PrintOptionsSource::Chart::kNone || !source_.chart_ready) return std::nullopt;
  if (start_.seconds < source_.first.seconds) {
    start_ = stored_start_;
    return DateRefusal{kStrStartBeforeFirst, source_.first};
  }
  if (start_.seconds > end_.seconds) {
    start_ = stored_start_;
    return DateRefusal{kStrStartAfterEnd, {}};
  }
  return std::nullopt;
}

std::optional<DateRefusal> PrintOptionsModel::CheckEnd() {
  if (source_.chart == PrintOptionsSource::Chart::kNone || !source_.chart_ready) return std::nullopt;
  if (end_.seconds > source_.last.seconds) {
    end_ = stored_end_;
    return DateRefusal{kStrEndAfterLast, source_.last};
  }
  if (end_.seconds < start_.seconds) {
    end_ = stored_end_;
    return DateRefusal{kStrEndBeforeStart, {}};
  }
  return std::nullopt;
}

// The date is stored even while the calendar is open; only the check waits, until CloseCalendar
// makes it.
std::optional<DateRefusal> PrintOptionsModel::PickStart(s_date date) {
  start_ = date;
  return calendar_open_[0] ? std::nullopt : CheckStart();
}

std::optional<DateRefusal> PrintOptionsModel::PickEnd(s_date date) {
  // The end is the picked day at 00:00.
  end_ = s_date(date.seconds - (date.seconds % 86400 + 86400) % 86400);
  // The double remainder rounds down for dates before the epoch too: 90000 gives 86400, and -1
  // gives -86400 where a single remainder would give 0.
  return calendar_open_[1] ? std::nullopt : CheckEnd();
}

std::wstring PrintOptionsModel::DateText(bool start) const {
  // The text is built before the guard is destroyed, so it has no time of day although the setting
  // is back when the caller gets it.
  const DayOnlyTexts day_only;
  return (start ? start_ : end_).to_text();
}

std::optional<DateRefusal> PrintOptionsModel::EnterDate(bool start, std::wstring_view text) {
  const size_t first = text.find_first_not_of(L" \t"), last = text.find_last_not_of(L" \t");
  // A text of blanks alone has no first character to keep; substr would throw for that position,
  // so it becomes an empty view.
  const std::wstring_view trimmed = first == std::wstring_view::npos ? std::wstring_view() : text.substr(first, last - first + 1);
  s_date day;
  {
    // The test and the parse must run under the same day-only format that DateText writes, or a
    // text shown in the picker might not read back. The block ends the guard before the pick is
    // checked.
    const DayOnlyTexts day_only;
    if (!IsValidDateText(trimmed)) return std::nullopt;
    day = s_date(trimmed, s_date::kDisplayForm);
  }
  if (day.is_null) return std::nullopt;
  const s_date& before = start ? start_ : end_;
  // A start at 08:00 stays at 08:00 on the typed day; for the end, PickEnd then cuts the time to
  // 00:00.
  const s_date typed(day.get_year(), day.get_month(), day.get_day(), before.get_hour(), before.get_minute());
  // Typed, the calendar is not open.
  calendar_open_[start ? 0 : 1] = false;
  return start ? PickStart(typed) : PickEnd(typed);
}

void PrintOptionsModel::SetCalendarOpen(bool start, bool open) { calendar_open_[start ? 0 : 1] = open; }

std::optional<DateRefusal> PrintOptionsModel::CloseCalendar(bool start) {
  calendar_open_[start ? 0 : 1] = false;
  return start ? CheckStart() : CheckEnd();
}

void PrintOptionsModel::Apply(view::PageSetup& setup, std::vector<int32_t>& messages) {
  // These may differ from the setup's dates even if nobody touched the pickers, because the
  // constructor moved them into the charts' range.
  setup.start_date = start_;
  setup.end_date = end_;
  setup.show_table = ticked_[kShowTable];
  setup.show_all_cols = ticked_[kAllColumns];
  setup.show_gantt = ticked_[kShowGantt];
  setup.legend_mode = ticked_[kLegend];
  setup.print_bottom_chart = ticked_[kBottomChart];
  setup.print_trace_logic = ticked_[kTrace];
  setup.use_scale = ticked_[kUseScale];
  // An empty edit reads as 0 and is treated like a typed 0: the scale becomes 100 % and the caller
  // gets a message. 85 gives 0.85, and anything over 500 is held to 5.0 with the edit corrected
  // but no message.
  const int64_t percent = ReadInteger(texts_[kScale]);
  if (percent == 0) {
    setup.scale = 1.0f;
    messages.push_back(kStrPrintScaleReset);
  } else if (percent <= kMaxPercent) {
    setup.scale = static_cast<float>(percent) / 100.0f;
  } else {
    setup.scale = 5.0f;
    texts_[kScale] = L"500";
  }
  setup.use_fit_to = ticked_[kUseFitTo];
  // The percent limit also caps the page counts. A count of 0 is stored as it is, without a
  // message.
  const auto pages = [this](Edit edit) {
    const int64_t count = ReadInteger(texts_[edit]);
    if (count > kMaxPercent) texts_[edit] = L"500";
    return static_cast<int32_t>(std::min<int64_t>(count, kMaxPercent));
  };
  setup.fit_to_x = pages(kFitX);
  setup.fit_to_y = pages(kFitY);
}

// --- Margins page ---

PrintMarginsModel::PrintMarginsModel(const view::PageSetup& setup)
    : max_vertical_(setup.max_vertical_margin), max_horizontal_(setup.max_horizontal_margin) {
  // The texts are the working copy from here on, so a margin is kept to one decimal: 0.75 shows,
  // and is applied, as 0.8.
  texts_[kTop] = OneDecimal(setup.top_margin);
  texts_[kBottom] = OneDecimal(setup.bottom_margin);
  texts_[kLeft] = OneDecimal(setup.left_margin);
  texts_[kRight] = OneDecimal(setup.right_margin);
}

bool PrintMarginsModel::Spin(Side side, int delta) {
  const double value = ReadNumber(texts_[side]) + delta / 10.0;
  const double most = side == kTop || side == kBottom ? max_vertical_ : max_horizontal_;
  // A hair of tolerance: 2.1 + 0.1 is a little above 2.2 in binary.
  if (value < -1e-6 || value > most + 1e-6) return false;
  // A tiny negative left by the subtraction becomes 0 here; it would otherwise print as "-0.0".
  texts_[side] = OneDecimal(static_cast<float>(std::max(value, 0.0)));
  return true;
}

std::pair<int, int> PrintMarginsModel::PreviewSize(float paper_width, float paper_height) {
  // Square paper takes the upright outline.
  return paper_width > paper_height ? std::pair{147, 104} : std::pair{100, 112};
}

int PrintMarginsModel::PreviewInset(float margin, int outline, float paper) {
  // Written as a negation so that a NaN size gives 0 as well as a zero or negative one.
  if (!(paper > 0)) return 0;
  // Rounded to the nearest pixel: a margin of 0.5 on paper 11 wide with an outline of 147 gives
  // 6.68, so 7.
  return static_cast<int>(margin * static_cast<float>(outline) / paper + 0.5f);
}

void PrintMarginsModel::Apply(view::PageSetup& setup) const {
  setup.top_margin = static_cast<float>(ReadNumber(texts_[kTop]));
  setup.bottom_margin = static_cast<float>(ReadNumber(texts_[kBottom]));
  setup.left_margin = static_cast<float>(ReadNumber(texts_[kLeft]));
  setup.right_margin = static_cast<float>(ReadNumber(texts_[kRight]));
}

// --- Header and footer pages ---

PrintBandModel::PrintBandModel(const view::PageSetup& setup, bool header)
    : header_(header),
      height_(header ? setup.header_height : setup.footer_height),
      count_(std::clamp(header ? setup.header_section_count : setup.footer_section_count, 0, kMaxSections)),
      max_height_(setup.max_vertical_margin) {
  for (const auto& section : header ? setup.header_sections : setup.footer_sections)
    if (section) sections_.push_back(*section);
}

std::wstring PrintBandModel::HeightText() const { return OneDecimal(height_); }

void PrintBandModel::SetCountText(const std::wstring& text) {
  if (DigitsOnly(text).empty()) return;
  // Typing 7 gives 3. The shown sections then share the width equally, 33.3 each for three, and
  // the others get 0. Their type, text and image stay, so raising the count again brings them
  // back.
  count_ = static_cast<int32_t>(std::min<int64_t>(ReadInteger(DigitsOnly(text)), kMaxSections));
  for (view::PageSetupSection& section : sections_)
    section.width_percent =
        count_ > 0 && section.section_number <= count_ ? 100.0f / static_cast<float>(count_) : 0.0f;
}

bool PrintBandModel::SpinHeight(int delta) {
  const double value = ReadNumber(HeightText()) + delta / 10.0;
  if (value < -1e-6 || value > max_height_ + 1e-6) return false;
  // Rounded to tenths so that the stored height equals the text shown, from which the next step
  // starts.
  height_ = static_cast<float>(std::round(std::max(value, 0.0) * 10) / 10);
  return true;
}

// The index is a position in Sections(), not a section number; here and in the setters below an
// index past the end is ignored.
void PrintBandModel::SetType(size_t section, int32_t type) {
  if (section < sections_.size()) sections_[section].type = type;
}

void PrintBandModel::SetText(size_t section, std::wstring text) {
  if (section < sections_.size()) sections_[section].SetText(std::move(text));
}

void PrintBandModel::SetImagePath(size_t section, std::wstring path) {
  if (section < sections_.size()) sections_[section].SetImagePath(std::move(path));
}

void PrintBandModel::SetPredefinedField(size_t section, int32_t code) {
  if (section < sections_.size() && code >= 0 && code < kPredefinedFieldCount)
    sections_[section].predefined_field = code;
}

int PrintBandModel::PreviewScale(int frame_width, float paper_width) {
  constexpr int kUnknownPaperInches = 11;
  // Sizes below 1 are refused because the cut to whole inches would divide by 0; NaN fails the
  // comparison too and takes the fallback. A frame of 420 with paper 8.5 wide gives 400 / 8 = 50.
  const int inches = paper_width >= 1 && paper_width < 1000 ? static_cast<int>(paper_width) : kUnknownPaperInches;
  return std::max(frame_width - 20, 0) / inches;
}

void PrintBandModel::Apply(view::PageSetup& setup) const {
  (header_ ? setup.header_height : setup.footer_height) = height_;
  (header_ ? setup.header_section_count : setup.footer_section_count) = count_;
  auto& list = header_ ? setup.header_sections : setup.footer_sections;
  // These widths last only for sections without a working copy of the same number. The loop below
  // overwrites the rest with the working width, so uneven widths such as 50, 25 and 25 survive
  // when the count was not changed.
  for (const auto& section : list)
    if (section)
      section->width_percent =
          count_ > 0 && section->section_number <= count_ ? 100.0f / static_cast<float>(count_) : 0.0f;
  for (const view::PageSetupSection& working : sections_) {
    for (const auto& section : list) {
      // Matched by section number, since null entries were skipped when the copies were made and
      // positions may differ.
      if (!section || section->section_number != working.section_number) continue;
      section->type = working.type;
      section->width_percent = working.width_percent;
      section->SetText(working.section_text);
      section->SetImagePath(working.image_path);
      section->predefined_field = working.predefined_field;
    }
  }
}

// --- The settings page ---

PrintSettingsModel::PrintSettingsModel(const view::PageSetup& setup, const PrintOptionsSource* layout_source)
    : margins_(setup), header_(setup, true), footer_(setup, false) {
  // A null source marks a report: no options page is built, and Tabs and Apply leave it out.
  if (layout_source) options_.emplace(setup, *layout_source);
}

std::vector<int32_t> PrintSettingsModel::Tabs() const {
  std::vector<int32_t> tabs;
  // Comes first, so the margins tab is at index 1 for a layout and 0 for a report.
  if (options_) tabs.push_back(kStrOptionsTab);
  tabs.insert(tabs.end(), {kStrMarginsTab, kStrHeaderTab, kStrFooterTab});
  return tabs;
}

std::vector<int32_t> PrintSettingsModel::Apply(view::PageSetup& setup) {
  // Each page writes fields of its own, so the order of the calls does not matter; only the
  // options page adds messages.
  std::vector<int32_t> messages;
  if (options_) options_->Apply(setup, messages);
  header_.Apply(setup);
  footer_.Apply(setup);
  margins_.Apply(setup);
  return messages;
}

void PrintPageModel::SetPageCount(int32_t count) {
  // At least one page, because std::clamp needs its lower bound not to exceed the upper one. Page
  // 5 of a printout that shrinks to 3 pages becomes 3.
  count_ = std::max(count, 1);
  page_ = std::clamp(page_, 1, count_);
}

void PrintPageModel::Back() {
  if (CanGoBack()) --page_;
}

void PrintPageModel::Next() {
  if (CanGoNext()) ++page_;
}

}  // namespace primavera::dialogs
