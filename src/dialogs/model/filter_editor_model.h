#pragma once
// The filter editor's model: the name and the indented rows of a filter
// (view::FilterEditModel), what each cell of the grid offers and accepts,
// which value picker a double click opens, and what OK writes.
//
// The filter handed in changes only in Accept, and only when Accept answers
// 0: name, criteria tree and usable flag. Threads: UI thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "viewmodel/filter_edit_model.h"

namespace primavera::document {
class Document;
}
namespace primavera::view {
class FilterDefinition;
class Layout;
struct StackedFilter;
}  // namespace primavera::view

namespace primavera::dialogs {

// Message ids the editor answers with.
inline constexpr int32_t kMsgFilterNeedsRows = 447;
inline constexpr int32_t kMsgFilterNameTaken = 448;
inline constexpr int32_t kMsgFilterNameEmpty = 449;
inline constexpr int32_t kMsgNotANumber = 450;
inline constexpr int32_t kMsgFilterNameUnsafe = 60010;

// How a cell of the editor's grid is edited.
enum class EditorCellKind { kNone, kChoice, kText, kSpin };

struct EditorCell {
  std::wstring text;
  EditorCellKind kind = EditorCellKind::kNone;
  // Choice cells: the user may type besides the choices.
  bool typing = false;
  std::vector<std::wstring> choices;
};

struct EditorGridRow {
  // 0 for the top row; the grid indents by it.
  int level = 0;
  EditorCell cells[5];
};

// The pickers a value cell's double click opens.
enum class PickerKind { kNone, kActivityCode, kResourceCode, kPrimaryResource, kWBS, kRole, kShift };
struct PickerRequest {
  PickerKind kind = PickerKind::kNone;
  // The code type name (code pickers) or the field code (role picker).
  std::wstring code_type;
  int32_t field_code = 0;
  // The picker's result up to its first "." only (resource pickers).
  bool keep_before_dot = false;
};

class FilterEditorModel {
 public:
  // `other_names`: the names of the filters of the same list, this one
  // included (a filter may keep its own name).
  FilterEditorModel(const document::Document* document, view::FilterDefinition& filter, view::FilterEditTable table,
                    std::vector<std::wstring> other_names);
  // A stacked-histogram filter: its fields follow the by-resource or by-role
  // option of the current activity layout's histograms.
  FilterEditorModel(const document::Document* document, view::StackedFilter& entry, view::Layout* layout,
                    std::vector<std::wstring> other_names);

  std::wstring name;
  // The row to select after opening, -1 none.
  int initial_selection = -1;

  size_t RowCount() const { return rows_.GetRowCount(); }
  EditorGridRow GridRow(size_t row) const;
  const view::FilterEditModel& Rows() const { return rows_; }

  // A cell's new text; the answer is a message id to show (0 none). The
  // grid is made again from GridRow afterwards.
  int32_t CellChanged(size_t row, int cell, const std::wstring& text);
  // The row to select afterwards.
  int AddRow(int selected);
  int DeleteRow(int selected);
  bool CanDeleteRow(int selected) const { return selected > 0; }

  PickerRequest PickerFor(int row, int cell) const;
  void SetPickedValue(int row, const PickerRequest& request, const std::wstring& picked);

  // OK: 0 when the filter took the name and the new criteria.
  int32_t Accept();

 private:
  void StartEmptyFilter();
  const FieldDescriptor* FieldOfTitle(const std::wstring& title) const;
  EditorCell ValueCell(const view::FilterEditRow& row, bool high) const;
  bool IsKitGroupRow(size_t row) const;
  int32_t StoreValue(view::FilterEditRow& row, bool high, const std::wstring& text);

  const document::Document* document_;
  view::FilterDefinition& filter_;
  view::FilterEditModel rows_;
  std::vector<std::wstring> other_names_;
};

// Whether a name, taken whole, may also stand as a file name: no path
// separators or control characters, not "." or "..", and not cut short.
bool IsWholeNameFileSafe(const std::wstring& name);

}  // namespace primavera::dialogs
