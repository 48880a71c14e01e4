#pragma once
// The column auto-filter drop-down's model: the distinct display texts of a
// column among the rows the layout's filters and the other columns'
// auto-filters let through, each with a tick, a select-all item first, and
// what OK or the clear item write into the layout's auto-filter list.
//
// Opening changes nothing: the column's filter stays in the layout's list
// while the drop-down is open, and the other filters are evaluated without
// it. OK replaces it by a new filter named after the column's title (id
// "-9999", one "equals" criterion per ticked value under an "any" group) at
// the end of the list, or drops it when every value or none is ticked; the
// clear item drops it. Closing any other way writes nothing. Both writes
// rebuild the table.
//
// Dates are listed with 24-hour times and minutes, whatever the display
// settings. Threads: UI thread only.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "values/s_val.h"

namespace primavera::view {
class FilterDefinition;
class Layout;
class View;
}  // namespace primavera::view

namespace primavera::dialogs {

// Numbered strings of the drop-down.
inline constexpr int32_t kStrClearFilterFrom = 327;
inline constexpr int32_t kStrSelectAll = 328;
inline constexpr int32_t kStrBlanks = 329;

class AutoFilterModel {
 public:
  struct Item {
    // The value's display text (empty for the blanks item and select-all).
    std::wstring text;
    bool ticked = true;
  };

  // `table`: the activity or project table view the column belongs to.
  AutoFilterModel(view::View& table, int32_t field_id);

  // Item 0 is select-all; the value items follow in value order (empty
  // texts first).
  const std::vector<Item>& Items() const { return items_; }
  const std::wstring& FieldTitle() const { return title_; }
  // The clear item acts only on a column that had a filter; it is drawn grey otherwise.
  bool IsClearEnabled() const { return held_ != nullptr; }
  bool IsOkEnabled() const { return ok_enabled_; }
  // What the column's header button shows after the drop-down closes.
  bool IsFiltered() const;

  // A click on an item's check box. With `shift`, every item from the item
  // clicked before (the anchor) to this one takes this one's new state; the
  // clicked item becomes the anchor either way.
  void ClickCheck(size_t item, bool shift);
  int Anchor() const { return anchor_; }

  void Accept();
  void Clear();

 private:
  bool AllValuesTicked() const;
  bool AnyValueTicked() const;
  void WriteColumnFilter(view::FilterDefinition* replacement);

  view::View& table_;
  view::Layout* layout_;
  int32_t field_id_;
  std::wstring title_;
  view::FilterDefinition* held_ = nullptr;
  // Display text to the first value met with it.
  std::map<std::wstring, const s_val*> values_;
  std::vector<Item> items_;
  bool ok_enabled_ = true;
  int anchor_ = -1;
};

}  // namespace primavera::dialogs
