#pragma once
// The items behind one DCMA 14 criterion: the activities or relationships
// that meet its test, found by walking the document again with the same
// per-item tests the counts use, and the same list as text. The failing-item
// dialog shows this model; the DCMA 14 report text (the clipboard text of
// the DCMA 14 view) is built here from the engine's table and these lists.
//
// Criteria 12, 13 and 14 have no list. A relationship's lag is shown on its
// predecessor's calendar; listing it leaves the record's value untouched.
// UI thread only.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "reports/dcma14_criteria.h"

namespace primavera::document {
class Document;
}
namespace primavera::model {
class ActivityRecord;
class RelationshipRecord;
}  // namespace primavera::model

namespace primavera::reports {

class ReportEngine;

class DCMA14LogicDetails {
 public:
  struct Column {
    std::wstring title;
    int32_t width;  // pixels at 96 DPI
  };
  struct Item {
    model::ActivityRecord* activity = nullptr;
    model::RelationshipRecord* relationship = nullptr;
    std::vector<std::wstring> cells;
  };

  // `document` may be null: the list is then empty.
  DCMA14LogicDetails(document::Document* document, int32_t criterion);

  bool ListsRelationships() const;
  std::vector<Column> GetColumns() const;
  // "DCMA14 Criterion 1 - Logic: Total tasks without predecessors and/or successors."
  std::wstring GetTitle() const;
  std::wstring GetIntroduction() const;
  // In table order; none for criteria 12 to 14. FindItems leaves the cells
  // empty: a long list shows only what is in view (CellText).
  std::vector<Item> FindItems() const;
  std::vector<Item> CollectItems() const;
  // The text of an item's cell in the list's column order; empty outside.
  static std::wstring CellText(const Item& item, size_t column);
  // The column titles joined by TAB, ending with "\n".
  std::wstring GetHeaderText() const;
  // One line per item, cells joined by TAB; empty without a document or for
  // criteria 12 to 14.
  std::wstring GetListText() const;

 private:
  document::Document* document_;
  int32_t criterion_;
};

// The DCMA 14 report as text: per criterion row the column captions, the
// row's cells, its count with its unit word and its verdict ("Yes", "No",
// or "Not evaluated"), then — with a document, a count above 0 and a
// criterion that has a list — the failing-item list. Empty for an engine not
// built.
std::wstring DCMA14ReportText(const ReportEngine& engine);

}  // namespace primavera::reports
