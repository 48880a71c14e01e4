#pragma once
// The model behind the filter editor's grid: a filter flattened into
// indented rows (one per group, one per criterion) of five cells each, and
// the fields that may be filtered on. The model never changes the filter it
// was made from; the editor builds a new criteria tree from the rows.
//
// Row invariants: a group's rows follow it directly, one level deeper, and
// its subtree ends at the first later row whose level is not greater; the
// join of every row below the root row shows the mode of the group holding
// it (the root row's join shows the root's own mode).

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace primavera {
struct FieldDescriptor;
}
namespace primavera::document {
class Document;
}

namespace primavera::view {

class FilterDefinition;
class FilterEntry;
class FilterGroup;
class Layout;
struct StackedFilter;

// One cell of a row that shows a number as a text.
class EnumFilterItem {
 public:
  explicit EnumFilterItem(int32_t initial = 0) : value(initial) {}
  virtual ~EnumFilterItem() = default;

  virtual std::wstring GetText() const = 0;
  int32_t GetValue() const { return value; }

  int32_t value;
  // The user does not choose this cell for the row's kind; a locked test
  // cell shows no text.
  bool locked = false;
};

// The join cell: 0 "And", 1 "Or".
class EnumDisplayAllRows final : public EnumFilterItem {
 public:
  std::wstring GetText() const override;
};

// The parameter cell: a field, or for a group row its mode.
class EnumParameter final : public EnumFilterItem {
 public:
  EnumParameter() : EnumFilterItem(-1) {}
  std::wstring GetText() const override;

  const FieldDescriptor* field = nullptr;
};

// The test cell: a test code, -1 when not recognised.
class EnumIs final : public EnumFilterItem {
 public:
  explicit EnumIs(int32_t test = 3) : EnumFilterItem(test) {}
  // The test whose caption in the current language is exactly `caption`.
  static EnumIs FromCaption(const std::wstring& caption);
  std::wstring GetText() const override;
};

struct FilterEditRow {
  int32_t level = 0;
  bool is_group = false;
  EnumDisplayAllRows join;
  EnumParameter parameter;
  EnumIs test;
  std::wstring first_text;
  std::wstring second_text;
};

// Which table the edited filter belongs to; it chooses the offered fields.
enum class FilterEditTable { kNone, kActivityTable, kProjectTable };

class FilterEditModel {
 public:
  FilterEditModel(const document::Document* document, const FilterDefinition* definition, FilterEditTable table);
  // A stacked-histogram filter: the fields follow the by-resource or by-role
  // option of the current activity layout's histograms.
  FilterEditModel(const document::Document* document, const StackedFilter* filter,
                  Layout* current_activity_layout);

  // Appends the rows of a group's subtree, its children at `depth`.
  void AddGroupRows(const FilterGroup& group, int32_t depth);
  void AddCriterionRow(const FilterEntry& entry, int32_t depth, int32_t parent_mode);

  // A criterion row right after the row at `index`, one level below the
  // group that governs it; null when the index names no row.
  FilterEditRow* InsertCriterionRow(size_t index);
  FilterEditRow* AppendGroupRow();
  // A group row goes with its subtree.
  void RemoveRow(size_t index);
  // Shows a group's new mode on its direct children.
  void UpdateChildJoin(const FilterEditRow* group_row, bool all);

  size_t GetRowCount() const { return rows_.size(); }
  FilterEditRow* GetRow(size_t index) const { return index < rows_.size() ? rows_[index].get() : nullptr; }
  const std::map<std::wstring, const FieldDescriptor*>& Fields() const { return fields_; }
  const std::wstring& GetName() const { return name_; }
  const std::wstring& GetId() const { return id_; }

 private:
  void AddRows(const FilterDefinition* definition);
  void AddField(const FieldDescriptor& field);

  // Title to field, ordered by title; the first field of a title stays.
  std::map<std::wstring, const FieldDescriptor*> fields_;
  const document::Document* document_;
  const FilterDefinition* source_ = nullptr;
  std::wstring name_;
  std::wstring id_;
  std::vector<std::unique_ptr<FilterEditRow>> rows_;
};

}  // namespace primavera::view
