#pragma once
// The group dialog: the grouping levels of the activity or project table,
// edited in a grid of twenty rows. Each level names a field and, per level,
// whether a hierarchical field unfolds as nested bands and how deep, the
// interval its values are gathered in, how band titles read and whether
// empty bands are hidden. An indented level takes one grid row per depth
// it unfolds to; levels that find no free row stay in the model unseen.
//
// The model is a copy of the layout's levels: nothing reaches the layout
// before Apply. The sort keys of the same record belong to the sort dialog.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/model/grouping_fields.h"
#include "dialogs/model/interval_options.h"

class DocumentContext;

namespace primavera::view {
class GroupSortBy;
class Layout;
}  // namespace primavera::view

namespace primavera::dialogs {

// One grouping level as the grid edits it.
struct GroupLevelRow {
  // Sets the field and gives every member but hide-if-empty its value for it.
  void SetField(const FieldDescriptor* descriptor);
  bool IsHierarchical() const;
  int32_t FieldId() const { return field ? field->field_id : 0; }

  const FieldDescriptor* field = nullptr;
  bool indent = false;
  int32_t max_level = 0;
  StoredInterval interval;
  std::unique_ptr<IntervalOptions> options;
  bool use_title = false;
  bool show_code = false;
  bool show_name = true;
  bool hide_if_empty = true;
};

// A grid row: a level's own row, a continuation row of an indented level
// (its depths 2 and on) or an empty row.
struct GroupGridRow {
  enum class Kind { kLevel, kContinuation, kEmpty };
  Kind kind = Kind::kEmpty;
  // The level the row shows (kLevel) or continues; -1 for an empty row.
  int level = -1;
  // Column 0: the field; 1: indent check; 2: "To Level"; 3: "Group Interval".
  std::wstring text[4];
  bool enabled[4] = {false, false, false, false};
  bool grey = false;
  // Column 3 takes typed text (numbers) rather than a choice (dates).
  bool typed_interval = false;
  std::vector<std::wstring> interval_choices;
};

// The check boxes and the delete button of the current row.
struct GroupLevelButtons {
  bool delete_enabled = false;
  bool hide_empty_enabled = false;
  bool hide_empty_checked = false;
};

class GroupSortModel {
 public:
  static constexpr int kGridRows = 20;
  // Shown when an interval text is refused.
  static constexpr int32_t kRefusedIntervalMessage = 450;

  // The levels of the current activity or project layout; kNone (or no
  // document) leaves the model without a layout and without levels.
  GroupSortModel(const DocumentContext* context, GroupingTable table);

  bool HasLayout() const { return layout_ != nullptr; }
  const std::vector<GroupLevelRow>& Levels() const { return levels_; }
  // "<None>" first, then the titles sorted ignoring case.
  std::vector<std::wstring> FieldChoiceTexts() const;
  std::vector<std::wstring> LevelChoiceTexts() const;

  std::vector<GroupGridRow> Rows() const;
  // The level shown on a grid row (its own row), or -1.
  int LevelOfRow(int grid_row) const;

  // A cell of the grid changed to `text`. 0 when taken, or the message to
  // show (the cell then stays as it was).
  int32_t ChangeCell(int grid_row, int column, const std::wstring& text);
  // The flags of the row's level, for the check boxes; none on a row
  // without a level.
  const GroupLevelRow* FlagsOf(int grid_row) const;
  void ToggleUseTitle(int grid_row);
  void ToggleShowCode(int grid_row);
  void ToggleShowName(int grid_row);
  void ToggleHideEmpty(int grid_row);
  GroupLevelButtons ButtonsOf(int grid_row) const;
  void DeleteLevel(int grid_row);

  // Writes the first twenty levels that have a field into the layout.
  void Apply();

 private:
  GroupLevelRow* LevelAt(int grid_row);

  const DocumentContext* context_ = nullptr;
  view::Layout* layout_ = nullptr;
  std::map<std::wstring, const FieldDescriptor*> choices_;
  std::vector<GroupLevelRow> levels_;
};

}  // namespace primavera::dialogs
