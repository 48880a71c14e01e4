#pragma once
// The value pickers of the filter editor: a list of the open document's
// records (activity code values of one type, resources, WBS elements as
// trees; roles, resource code values of one type, shifts as flat lists), a
// search box that keeps only what begins with the search text (A to Z and
// Latin-1 letters compared without regard to case), and the picked text.
//
// Trees: a node is listed when it or a node below it matches; roles: a role
// with child roles is always listed, so the search narrows the leaves, and a
// role is labelled by its parent's ID, ".", and its own ID (the label is
// what the Role ID picker returns).
// The document is only read. Threads: UI thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/model/filter_editor_model.h"

namespace primavera::document {
class Document;
}

namespace primavera::dialogs {

struct PickerColumn {
  int32_t header_text;
  float width;
};

struct PickerRow {
  // Tree depth; always 0 for the flat pickers.
  int level = 0;
  std::vector<std::wstring> cells;
};

class ValuePickerModel {
 public:
  // `current`: the value handed in, the result until something is picked.
  ValuePickerModel(const document::Document* document, PickerRequest request, std::wstring current);

  std::wstring Title() const;
  const std::vector<PickerColumn>& Columns() const { return columns_; }
  bool IsTree() const;
  const std::vector<PickerRow>& Rows() const { return rows_; }

  void SetSearch(std::wstring text);
  const std::wstring& GetSearch() const { return search_; }
  // OK or a double click with `row` selected; -1 keeps the result.
  void Pick(int row);
  const std::wstring& GetResult() const { return result_; }

 private:
  void Refill();

  const document::Document* document_;
  PickerRequest request_;
  std::wstring result_;
  std::wstring search_;
  std::vector<PickerColumn> columns_;
  std::vector<PickerRow> rows_;
};

// Lower case for the search: A to Z and the Latin-1 capitals; characters
// above 255 stay.
std::wstring LowerForSearch(std::wstring_view text);
bool BeginsWithSearch(std::wstring_view text, const std::wstring& lowered_search);

}  // namespace primavera::dialogs
