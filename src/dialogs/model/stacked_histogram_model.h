#pragma once
// The stacked histogram's two dialogs.
//
// StackedOptionsModel: the stacked filters of the document context for the
// current layout's option (resources or roles) as working copies, which of
// them the current layout shows and in which order, their patterns and
// colours, new, deleted and moved filters, and units or costs and the kind
// of values. Nothing reaches the context or any layout before Apply; at
// Apply the context's list becomes the working list, the current layout
// shows the ticked filters in list order and every other layout keeps the
// filters it showed, in its order, less the deleted ones.
//
// PeriodValuesModel: the caption and the rows of the period values dialog:
// each shown filter's value in the clicked period and up to it, and the
// total row last when the layout shows totals. The total row is found by its
// place, so a filter that happens to carry the total's name shows its own
// values.
//
// Threads: UI thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/model/numbered_text.h"
#include "platform/draw/drawing_records.h"
#include "values/date_value.h"

class DocumentContext;

namespace primavera::view {
class FilterDefinition;
class Layout;
struct StackedFilter;
struct StackedHistogramSettings;
}  // namespace primavera::view

namespace primavera::dialogs {

inline constexpr int32_t kMsgStackedFilterNotUsable = 308;

// The current activity layout's stacked settings for its option (3 by
// resource, 7 by role; none for another option or a missing record).
view::StackedHistogramSettings* CurrentStackedSettings(DocumentContext* context, int32_t* option = nullptr);

class StackedOptionsModel {
 public:
  struct Entry {
    std::unique_ptr<view::FilterDefinition> filter;
    std::unique_ptr<view::StackedFilter> entry;
    bool ticked = false;
  };
  // Draws of the pseudo-random numbers the new colours come from.
  using RandomSource = std::function<int()>;

  StackedOptionsModel(DocumentContext* context, RandomSource random = nullptr);
  ~StackedOptionsModel();

  bool HasSettings() const { return settings_ != nullptr; }
  int32_t Option() const { return option_; }
  int32_t display = 0;
  int32_t show = 2;

  size_t RowCount() const { return entries_.size(); }
  const Entry& RowAt(size_t row) const { return entries_[row]; }
  // The entry of a row; a row beyond the list is the last one.
  view::StackedFilter* EntryOf(int row) const;
  // Whether a row may be ticked: its filter is usable, or is "-48".
  bool IsUsable(size_t row) const;
  // Ticking an unusable filter is refused: the answer is the message to
  // show, 0 when taken.
  int32_t SetTicked(size_t row, bool ticked);
  int PatternIndex(size_t row) const;
  void SetPatternIndex(size_t row, int index);
  void SetColour(size_t row, RgbaColour colour);

  // A new filter for the filter editor: its name, colour and pattern follow
  // the last entry (or red 213, green 177, blue 255, solid). Not yet in the
  // list: AddNewFilter takes it after the editor's OK (ticked, at the end),
  // dropping it is the editor's Cancel.
  std::unique_ptr<Entry> MakeNewFilter();
  std::wstring MakeUntitledFilterName() const;
  size_t AddNewFilter(std::unique_ptr<Entry> entry);
  // Each answers the row to select afterwards.
  int DeleteRow(int row);
  int MoveUp(int row);
  int MoveDown(int row);

  void Apply();

 private:
  DocumentContext* context_;
  RandomSource random_;
  view::StackedHistogramSettings* settings_ = nullptr;
  int32_t option_ = 0;
  std::vector<Entry> entries_;
};

class PeriodValuesModel {
 public:
  struct Row {
    RgbaColour colour;
    int32_t hatch = 100;
    std::wstring name;
    std::wstring value;
    std::wstring cumulative;
  };

  PeriodValuesModel(DocumentContext* context, s_date period, std::map<std::wstring, float> values,
                    std::map<std::wstring, float> cumulative, float total, float cumulative_total);

  std::wstring Caption() const { return caption_; }
  const std::vector<Row>& Rows() const { return rows_; }

  // The caption of a period under a date scale: empty for the financial
  // and unknown scales.
  static std::wstring PeriodCaption(int32_t date_scale, const s_date& period);

 private:
  std::wstring caption_;
  std::vector<Row> rows_;
};

}  // namespace primavera::dialogs
