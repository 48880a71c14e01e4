#pragma once
// Filters: a named tree of criteria that says whether a table row passes.
// A definition owns its root group; a group owns its children (groups and
// entries); an entry owns its argument values; a selection only points to
// definitions, which belong to the document context (or, for column
// auto-filters, to the layout).
//
// Evaluation reads the row through its kind tests, record getters and
// GetValue by field id, changes nothing and never reports an error. Groups
// are walked without recursion, so a tree nested arbitrarily deep (read from
// a file) neither exhausts the stack when evaluated, copied or destroyed.
// The common tests on numbers, dates, durations and texts allocate nothing.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "viewmodel/filter_value.h"

namespace primavera::view {

class Row;
class FilterEntry;

// Test codes of a criterion.
enum FilterTest : int32_t {
  kFilterContains = 0,
  kFilterDoesNotContain = 1,
  kFilterEndsWith = 2,
  kFilterEquals = 3,
  kFilterNotEqual = 4,
  kFilterStartsWith = 5,
  kFilterGreater = 6,
  kFilterGreaterOrEqual = 7,
  kFilterLess = 8,
  kFilterLessOrEqual = 9,
  kFilterWithinRange = 10,
  kFilterNotWithinRange = 11,
  kFilterIsUnder = 12,
};
inline constexpr int32_t kFilterTestCount = 13;
// Caption text id of each test code, by code.
inline constexpr int32_t kFilterTestTextIds[kFilterTestCount] = {3095, 3096, 3098, 3092, 3093, 3097, 3761,
                                                                 3762, 3757, 3758, 3763, 3764, 3094};
std::wstring FilterTestCaption(int32_t test);

// Combine modes of groups and selections: 1 any, every other value all.
inline constexpr int32_t kCombineAll = 0;
inline constexpr int32_t kCombineAny = 1;

class FilterGroup {
 public:
  static std::unique_ptr<FilterGroup> Create(int32_t combine_mode) { return std::make_unique<FilterGroup>(combine_mode); }
  explicit FilterGroup(int32_t mode) : combine_mode(mode) {}
  // A deep copy: each child copied by its own kind, parents set to the copy.
  FilterGroup(const FilterGroup& other);
  FilterGroup& operator=(const FilterGroup&) = delete;
  virtual ~FilterGroup();

  virtual bool IsEntry() const { return false; }
  // All children match (any child in mode 1); no children: true for all,
  // false for any.
  virtual bool Matches(Row& row) const;
  virtual FilterEntry* AsEntry() { return nullptr; }
  virtual const FilterEntry* AsEntry() const { return nullptr; }

  // Takes ownership and sets the node's parent.
  void AddChild(std::unique_ptr<FilterGroup> node);
  size_t GetChildCount() const { return children_.size(); }
  FilterGroup* GetChild(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
  FilterGroup* GetParent() const { return parent_; }
  bool IsAnyOf() const { return combine_mode == kCombineAny; }

  int32_t combine_mode;

 private:
  // A copy of this node alone (for an entry: its own members and values).
  virtual std::unique_ptr<FilterGroup> CopyNode() const;

  std::vector<std::unique_ptr<FilterGroup>> children_;
  FilterGroup* parent_ = nullptr;
};

class FilterEntry final : public FilterGroup {
 public:
  // Built-in fields: the key is the field code; field id 0.
  static std::unique_ptr<FilterEntry> WithKey(int32_t key, int32_t test);
  // Fields outside the built-in range: the key is the field's family.
  static std::unique_ptr<FilterEntry> WithFieldId(int32_t field_id, int32_t test);
  FilterEntry(const FilterEntry& other);
  ~FilterEntry() override;

  bool IsEntry() const override { return true; }
  bool Matches(Row& row) const override;
  FilterEntry* AsEntry() override { return this; }
  const FilterEntry* AsEntry() const override { return this; }

  void AddValue(std::unique_ptr<FilterValue> value) { values_.push_back(std::move(value)); }
  // With no values nothing happens and the given value is dropped.
  void ReplaceFirstValue(std::unique_ptr<FilterValue> value);
  size_t GetValueCount() const { return values_.size(); }
  FilterValue* GetValue(size_t index) const { return index < values_.size() ? values_[index].get() : nullptr; }

  int32_t GetKey() const { return key_; }
  int32_t GetTest() const { return test_; }
  int32_t GetFieldId() const { return field_id_; }

  // Cleared by a reader when the criterion's field is not in the catalogue.
  bool field_known = true;
  // Kept for a criterion whose field is unknown, so it is written back as read.
  std::wstring first_argument_text;
  std::wstring second_argument_text;
  std::wstring field_name_text;

 private:
  FilterEntry(int32_t key, int32_t test, int32_t field_id);
  std::unique_ptr<FilterGroup> CopyNode() const override;

  int32_t key_;
  int32_t test_;
  int32_t field_id_;
  std::vector<std::unique_ptr<FilterValue>> values_;
};

// The key a field id gets: its family outside the built-in range, 1 inside.
int32_t FilterKeyOfFieldId(int32_t field_id);

class FilterDefinition {
 public:
  static std::unique_ptr<FilterDefinition> Create(std::wstring name) {
    return std::make_unique<FilterDefinition>(std::move(name));
  }
  explicit FilterDefinition(std::wstring name) : name_(std::move(name)) {}
  // Copies everything, the criteria tree deeply.
  FilterDefinition(const FilterDefinition& other);
  FilterDefinition& operator=(const FilterDefinition&) = delete;
  ~FilterDefinition();

  std::wstring GetName() const { return name_; }
  void SetName(std::wstring name) { name_ = std::move(name); }
  std::wstring GetId() const { return id_; }
  const std::wstring& IdText() const { return id_; }
  // 36 characters: kind 3; a number below -999: kind 2; -999..-1: kind 0 (the
  // text is stored in these cases); otherwise kind 3 and the id stays.
  void SetId(const std::wstring& text);
  int32_t GetIdKind() const { return id_kind_; }

  FilterGroup* GetRoot() const { return root_.get(); }
  void SetRoot(std::unique_ptr<FilterGroup> root) { root_ = std::move(root); }

  // Carried and copied; their meaning is not known.
  std::vector<std::wstring> text_list_1;
  std::vector<std::wstring> text_list_2;
  std::wstring extra_text_1;
  std::wstring extra_text_2;
  // The numeric id of a filter read from a P6 layout file; 0 otherwise.
  int32_t p6_filter_number = 0;
  // Cleared when a criterion names a field the document lacks.
  bool usable = true;

 private:
  std::wstring name_;
  std::unique_ptr<FilterGroup> root_;
  std::wstring id_;
  int32_t id_kind_ = 3;
};

class FilterSelection {
 public:
  static std::unique_ptr<FilterSelection> Create(int32_t combine_mode) {
    return std::make_unique<FilterSelection>(combine_mode);
  }
  explicit FilterSelection(int32_t mode) : combine_mode(mode) {}

  void AddFilter(FilterDefinition* definition) { filters.push_back(definition); }
  // Every occurrence.
  void RemoveFilter(const FilterDefinition* definition);
  // A filter without a root does not match. Empty: true for all, false for any.
  bool Matches(Row& row) const;
  // As Matches, with each filter's answer from `answer(definition)`: for a
  // caller that keeps the answers of a row.
  template <typename Answer>
  bool MatchesWith(Answer&& answer) const {
    const bool any = combine_mode == kCombineAny;
    for (const FilterDefinition* definition : filters)
      if (answer(definition) == any) return any;
    return !any;
  }
  // One filter's answer for the row (null or without a root: false).
  static bool DefinitionMatches(const FilterDefinition* definition, Row& row);

  int32_t combine_mode;
  // Not owned; the same definition may stand more than once.
  std::vector<FilterDefinition*> filters;
};

// Whether a filter read from a file with this id gets a definition, for the
// list kinds 0 activity, 1 WBS, 2 project filters.
bool IsFilterIdKept(const std::wstring& id, int32_t list_kind);

// The name a filter is shown by. A built-in filter (kind 0) whose name is
// one of the predefined filter names in English shows that name in the
// interface language; every other filter shows its own name. The files keep
// the name as it is, so a change of language finds the filter again.
std::wstring ShownFilterName(const FilterDefinition& filter);

}  // namespace primavera::view
