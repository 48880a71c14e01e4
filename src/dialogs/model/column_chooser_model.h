#pragma once
// The column choosers: which fields a table shows as columns and in which
// order, for the main table of every category, the activity window's
// sub-tables (expenses, resources, predecessors, successors), the project
// expense table, the two resource usage tables and the assignment
// spreadsheet. One model serves them all; the kind names the column list
// it edits and the few rules that differ.
//
// Add, Remove, Up, Down and Edit column change the layout's column list at
// once; OK and Cancel only close the chooser, there is nothing to undo.
// Columns the chosen list does not show (a field the catalogue lacks, one
// not available in the document, an excluded one) stay where they were.

#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "catalog/field_descriptor.h"
#include "catalog/field_types.h"
#include "viewmodel/layout.h"

class DocumentContext;

namespace primavera {
class FieldCatalog;
}

namespace primavera::dialogs {

enum class ChooserKind {
  kMainTable,       // the main table of the layout handed in (layout kinds 0 to 4)
  kExpenses,        // the activity window's expense sub-table
  kResources,       // the activity window's resource sub-table
  kPredecessors,
  kSuccessors,
  kProjectCost,     // the project expense table
  kUsageResources,  // the resource table beside the usage profile
  kUsageRoles,      // the role table beside the usage profile
  kSpreadsheet,     // the assignment spreadsheet's time-phased fields
};

// A field of the available list. `order` is its item index in the list:
// several fields added together are appended in that order.
struct AvailableItem {
  std::wstring text;
  const FieldDescriptor* field = nullptr;
  size_t order = 0;
};

struct AvailableGroup {
  ColumnGroup id = ColumnGroup::kNone;
  std::wstring caption;
  std::vector<AvailableItem> items;
};

// A column of the chosen list; `column` is its position in the edited
// list, which differs from the item's position once columns are left out.
struct ChosenItem {
  std::wstring text;
  size_t column = 0;
};

struct ChooserButtons {
  bool remove = false;
  bool up = false;
  bool down = false;
  bool edit = false;
};

class ColumnChooserModel {
 public:
  // The main-table chooser of `layout` (null: both lists stay empty).
  ColumnChooserModel(const DocumentContext* context, view::Layout* layout);
  // The other choosers find their layout in the context.
  ColumnChooserModel(const DocumentContext& context, ChooserKind kind);

  ChooserKind Kind() const { return kind_; }
  // False when there is nothing to edit: every action does nothing.
  bool HasList() const { return target_ != nullptr; }
  const std::vector<ChosenItem>& Chosen() const { return chosen_; }
  // The thirty groups by their captions in the current language, the
  // empty caption of group 0 first.
  static std::vector<ColumnGroup> GroupOrder();
  // Groups in caption order; empty groups are left out.
  const std::vector<AvailableGroup>& Groups() const { return groups_; }
  // The table captions are looked up in and Edit column is handed.
  FieldTableKind TableKind() const { return table_kind_; }
  bool HasEditColumn() const;
  // The list column's width in pixels at zoom 1, and whether the zoom scales it.
  int ListWidth() const;
  bool ListWidthZooms() const { return kind_ != ChooserKind::kUsageResources && kind_ != ChooserKind::kUsageRoles; }

  // The buttons for the chosen items selected (item positions, any order).
  ChooserButtons ButtonsFor(const std::vector<size_t>& selected) const;

  // Appends one column per field, in the fields' item order: 120 wide, an
  // empty title (the catalogue title for the expense sub-table), use_title
  // off, alignment 0. Items are found again by their text where the list
  // knows them by text only.
  void Add(std::vector<AvailableItem> items);
  // Removes the columns of the chosen items.
  void Remove(const std::vector<size_t>& selected);
  // Move the item's column past its shown neighbour; the item's new position,
  // or -1 when nothing moved.
  int Up(size_t item);
  int Down(size_t item);
  // The layout's column of a chosen item, for Edit column; null past the end.
  view::LayoutColumn* ColumnOf(size_t item);
  // Fills both lists again from the layout (after Edit column).
  void Refill();

 private:
  void Init();
  view::ColumnArray* FindTarget();
  const FieldDescriptor* DescriptorOf(const view::LayoutColumn& column) const;
  const FieldDescriptor* FieldOfText(const std::wstring& text) const;
  bool IsExcluded(const FieldDescriptor& field) const;
  bool IsShownGroup(ColumnGroup group) const;
  bool InList(int32_t field_id) const;
  std::wstring ChosenText(view::LayoutColumn& column, const FieldDescriptor& field) const;

  const DocumentContext* context_ = nullptr;
  ChooserKind kind_;
  view::Layout* layout_ = nullptr;
  const FieldCatalog* catalog_ = nullptr;
  view::ColumnArray* target_ = nullptr;
  CatalogTable offered_ = CatalogTable::kActivity;
  FieldTableKind table_kind_ = FieldTableKind::kActivity;
  std::vector<ChosenItem> chosen_;
  std::vector<AvailableGroup> groups_;
};

}  // namespace primavera::dialogs
