#pragma once
// The sort dialog: the sort keys of the activity, WBS or project table, one
// grid row per key (a field title and a direction). Nothing reaches the
// layout before Apply.

#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/model/grouping_fields.h"

class DocumentContext;

namespace primavera::view {
class Layout;
}

namespace primavera::dialogs {

struct SortRow {
  std::wstring field_title;
  // 0 ascending, 1 descending; any other value shows no text and writes
  // an ascending key.
  int32_t direction = 0;
};

class SortModel {
 public:
  // The direction texts: 0 ascending, 1 descending.
  static constexpr int32_t kDirectionStrings[] = {469, 470};

  SortModel(const DocumentContext* context, GroupingTable table);

  bool HasLayout() const { return layout_ != nullptr; }
  // The titles the field cells offer, sorted ignoring case.
  const std::vector<std::wstring>& FieldTitles() const { return titles_; }
  const std::vector<SortRow>& Rows() const { return rows_; }
  int Current() const { return current_; }
  void SetCurrent(int row) { current_ = row >= 0 && row < static_cast<int>(rows_.size()) ? row : -1; }

  void SetField(int row, const std::wstring& title);
  void SetDirection(int row, int32_t direction);
  // An empty ascending row after the current one (the last when none is
  // current); it becomes current.
  void Add();
  // Removes the current row; the one now at its place, or the last, becomes current.
  void Delete();

  // Replaces the layout's keys by the rows that name a field.
  void Apply();

 private:
  const DocumentContext* context_ = nullptr;
  view::Layout* layout_ = nullptr;
  GroupingTable table_ = GroupingTable::kNone;
  std::vector<std::wstring> titles_;
  std::vector<SortRow> rows_;
  int current_ = -1;
};

}  // namespace primavera::dialogs
