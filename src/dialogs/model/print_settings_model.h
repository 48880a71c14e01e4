#pragma once
// The print settings pages: what to print with its dates and scale, the
// margins, and the header and footer bands with up to three sections each.
// Each page edits working copies of a layout's (or a report's) page setup;
// the page setup changes only when the settings are applied, so Cancel is
// only closing. UI thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "values/date_value.h"
#include "viewmodel/layout_settings.h"

namespace primavera::dialogs {

inline constexpr int32_t kStrPrintScaleReset = 215;
inline constexpr int32_t kStrStartBeforeFirst = 220;
inline constexpr int32_t kStrStartAfterEnd = 221;
inline constexpr int32_t kStrEndAfterLast = 222;
inline constexpr int32_t kStrEndBeforeStart = 223;
inline constexpr int32_t kStrOptionsTab = 224;
inline constexpr int32_t kStrMarginsTab = 237;
inline constexpr int32_t kStrImageButton = 400;
inline constexpr int32_t kStrBitmapFilter = 60894;  // the caption of the image dialog's first filter
inline constexpr int32_t kStrSectionTypeFirst = 401;   // 401 text, 402 image, 403 predefined field
inline constexpr int32_t kStrPredefinedFirst = 404;    // codes 0 to 11: 404 to 415
inline constexpr int32_t kStrHeaderTab = 418;
inline constexpr int32_t kStrFooterTab = 419;
inline constexpr int32_t kPredefinedFieldCount = 12;
inline constexpr int32_t kMaxSections = 3;
inline constexpr int32_t kMaxPercent = 500;

// A refusal of a date picker: the message and the date its text names.
struct DateRefusal {
  int32_t id = 0;
  std::optional<s_date> date;
};

// What the options page needs of the window it prints.
struct PrintOptionsSource {
  enum class Chart : uint8_t { kNone, kGantt, kSpreadsheet };
  Chart chart = Chart::kNone;
  // The chart beside the table has a document and its pane is shown.
  bool chart_ready = false;
  s_date first, last;  // its first and last unit (or period) dates
  // The bottom usage chart has a document (and the chart pane is shown).
  bool bottom_chart_ready = false;
  s_date bottom_first, bottom_last;
  // An activity category whose bottom pane shows the trace diagram.
  bool trace_ready = false;
};

class PrintOptionsModel {
 public:
  enum Check : int { kShowTable, kAllColumns, kShowGantt, kBottomChart, kTrace, kLegend, kUseScale, kUseFitTo,
                     kCheckCount };
  enum Edit : int { kScale, kFitX, kFitY, kEditCount };

  PrintOptionsModel(const view::PageSetup& setup, const PrintOptionsSource& source);

  bool Ticked(Check check) const { return ticked_[check]; }
  bool Enabled(Check check) const { return enabled_[check]; }
  bool EditEnabled(Edit edit) const { return edit_enabled_[edit]; }
  const std::wstring& Text(Edit edit) const { return texts_[edit]; }
  bool DatesEnabled() const { return dates_enabled_; }
  s_date Start() const { return start_; }
  s_date End() const { return end_; }

  // A click on a check box ticks or clears it and sets what depends on it.
  void Click(Check check);
  // Only digits are kept.
  void SetText(Edit edit, const std::wstring& text);

  // A date picked in a picker; nothing is checked while its calendar is
  // open. A refusal puts the picker back to the stored date.
  std::optional<DateRefusal> PickStart(s_date date);
  std::optional<DateRefusal> PickEnd(s_date date);
  // The pickers' texts: the days as the date display settings show them,
  // without the time of day, which has a box of its own.
  std::wstring DateText(bool start) const;
  // A day typed into a picker in that form, checked as a picked one, at
  // the time of day it had; a text that is no such day changes nothing.
  std::optional<DateRefusal> EnterDate(bool start, std::wstring_view text);
  void SetCalendarOpen(bool start, bool open);
  // The calendar closed: the date it left is checked once.
  std::optional<DateRefusal> CloseCalendar(bool start);

  // Writes the page into the setup; message ids are appended (215).
  void Apply(view::PageSetup& setup, std::vector<int32_t>& messages);

 private:
  void UpdateLegend();
  void UpdateScaleChoice();
  std::optional<DateRefusal> CheckStart();
  std::optional<DateRefusal> CheckEnd();

  PrintOptionsSource source_;
  s_date stored_start_, stored_end_;
  s_date start_, end_;
  bool ticked_[kCheckCount] = {};
  bool enabled_[kCheckCount] = {};
  bool edit_enabled_[kEditCount] = {true, true, true};
  std::wstring texts_[kEditCount];
  bool dates_enabled_ = true;
  bool calendar_open_[2] = {false, false};
};

// The margins page: four edits in inches, stepped 0.1 at a time within
// [0, the page setup's largest margin].
class PrintMarginsModel {
 public:
  enum Side : int { kTop, kBottom, kLeft, kRight, kSideCount };

  explicit PrintMarginsModel(const view::PageSetup& setup);

  const std::wstring& Text(Side side) const { return texts_[side]; }
  void SetText(Side side, std::wstring text) { texts_[side] = std::move(text); }
  // False when the step would leave the range; the edit is then unchanged.
  bool Spin(Side side, int delta);
  // The preview outline: landscape 147 x 104, else 100 x 112.
  static std::pair<int, int> PreviewSize(float paper_width, float paper_height);
  // A margin line's distance in pixels from its edge of the outline; 0
  // without a paper size.
  static int PreviewInset(float margin, int outline, float paper);

  void Apply(view::PageSetup& setup) const;

 private:
  std::wstring texts_[kSideCount];
  float max_vertical_ = 0;
  float max_horizontal_ = 0;
};

// The header or the footer page.
class PrintBandModel {
 public:
  PrintBandModel(const view::PageSetup& setup, bool header);

  float Height() const { return height_; }
  int32_t Count() const { return count_; }
  std::wstring HeightText() const;
  std::wstring CountText() const { return std::to_wstring(count_); }
  // The working sections in order; the first Count() are shown.
  const std::vector<view::PageSetupSection>& Sections() const { return sections_; }

  // A typed count, held to 0..3 as the layout files hold it; an empty text
  // changes nothing.
  void SetCountText(const std::wstring& text);
  // False when the step would leave [0, the largest vertical margin].
  bool SpinHeight(int delta);
  void SetType(size_t section, int32_t type);
  void SetText(size_t section, std::wstring text);
  void SetImagePath(size_t section, std::wstring path);
  void SetPredefinedField(size_t section, int32_t code);

  // Pixels per inch of the preview for a frame `frame_width` wide: the
  // paper's whole inches, 11 while the paper size is not known yet.
  static int PreviewScale(int frame_width, float paper_width);

  void Apply(view::PageSetup& setup) const;

 private:
  bool header_;
  float height_ = 0;
  int32_t count_ = 1;
  float max_height_ = 0;
  std::vector<view::PageSetupSection> sections_;
};

// The whole settings page: the options page only for a layout (a report has
// margins, header and footer only).
class PrintSettingsModel {
 public:
  PrintSettingsModel(const view::PageSetup& setup, const PrintOptionsSource* layout_source);

  // The tab labels (string ids) in page order.
  std::vector<int32_t> Tabs() const;
  PrintOptionsModel* Options() { return options_ ? &*options_ : nullptr; }
  PrintMarginsModel& Margins() { return margins_; }
  PrintBandModel& Header() { return header_; }
  PrintBandModel& Footer() { return footer_; }

  // Writes every page into the setup; the messages to show (215).
  std::vector<int32_t> Apply(view::PageSetup& setup);

 private:
  std::optional<PrintOptionsModel> options_;
  PrintMarginsModel margins_;
  PrintBandModel header_;
  PrintBandModel footer_;
};

// The backstage print page: which page of the printout its preview shows
// and where its page buttons lead. Pages count from 1.
class PrintPageModel {
 public:
  // The printout was drawn again (other settings or paper): the page shown
  // stays while the printout still has it, else the last one shows.
  void SetPageCount(int32_t count);
  int32_t Page() const { return page_; }
  int32_t PageCount() const { return count_; }
  bool CanGoBack() const { return page_ > 1; }
  bool CanGoNext() const { return page_ < count_; }
  void Back();
  void Next();

 private:
  int32_t page_ = 1;
  int32_t count_ = 1;
};

}  // namespace primavera::dialogs
