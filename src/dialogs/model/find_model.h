#pragma once
// The Find dialog's model: the searchable fields of the current table, the
// search text or value, the options, and the search itself, which goes from
// the selected row down or up through the rows the table shows, opens
// collapsed groups and tree nodes on the path to a match, selects the row
// found and stops at the end (no wrap-around).
//
// FindSettings keep the options per table for the life of the program: one
// set each for activities, projects, WBS and resources. The project-expense
// table lists its own fields but reads and writes the resources' set, and
// looks the saved and the chosen field up among the resource fields.
// Threads: UI thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "catalog/field_types.h"

class DocumentContext;

namespace primavera {
class FieldCatalog;
struct FieldDescriptor;
}
namespace primavera::view {
class Row;
class View;
}  // namespace primavera::view

namespace primavera::dialogs {

inline constexpr int32_t kMsgNothingFound = 247;

// The options' table; the project-expense table is kResources here.
enum class FindTable : int { kActivities = 0, kProjects = 1, kWBS = 2, kResources = 3, kNone = -1 };

struct FindOptions {
  int32_t field_id = 0;
  bool whole_field = false;
  bool match_case = false;
  bool down = true;
};

struct FindSettings {
  // By FindTable: Activity Name, Project Name, WBS Name, Resource Name.
  FindOptions tables[4] = {{133}, {386}, {574}, {599}};
};

// Whether the cell text matches the search text under the two options.
bool TextMatches(const std::wstring& search, const std::wstring& cell, bool whole_field, bool match_case);
// The same with the search text prepared (lowered when case does not
// matter); the cell text is lowered in place.
bool CellMatches(const std::wstring& prepared_search, std::wstring& cell, bool whole_field, bool match_case);

class FindModel {
 public:
  enum class Outcome { kFound, kNotFound, kNothingToSearch };

  explicit FindModel(FindSettings& settings) : settings_(settings) {}

  // When the dialog is shown: the table's kind, its fields and its options.
  void Show(DocumentContext* context, view::View* table);
  FindTable Table() const { return table_; }

  const std::vector<std::wstring>& FieldTitles() const { return titles_; }
  int selected_field = -1;
  void SelectField(int index);
  // The chosen field's value type; the value list of an enumerated field.
  int32_t GetValueType() const { return value_type_; }
  bool UsesText() const { return value_type_ == static_cast<int32_t>(ValueType::kString); }
  bool UsesValueList() const;
  const std::vector<std::wstring>& ValueChoices() const { return choices_; }
  int selected_value = 0;
  std::wstring text;
  bool whole_field = false;
  bool match_case = false;
  bool down = true;
  // Find is enabled: a value list, or a text that is not empty.
  bool CanFind() const;
  // Whole field and match case are offered for texts only (their ticks
  // still apply to value lists).
  bool OptionsEnabled() const { return UsesText(); }

  // Searches `table` (the current table, which may have changed since Show).
  Outcome FindNext(DocumentContext* context, view::View* table);
  // When the dialog goes: its options into the settings of its table.
  void Store(DocumentContext* context) const;

 private:
  bool SearchCollapsed(view::Row& row, const view::View& table, const FieldDescriptor& field,
                       const std::wstring& search, view::Row*& found) const;
  bool Matches(view::Row& row, const FieldDescriptor& field, const std::wstring& search, bool html) const;

  FindSettings& settings_;
  const FieldCatalog* catalog_ = nullptr;
  FindTable table_ = FindTable::kNone;
  std::vector<std::wstring> titles_;
  int32_t value_type_ = -1;
  std::vector<std::wstring> choices_;
  mutable std::wstring cell_buffer_;
};

}  // namespace primavera::dialogs
