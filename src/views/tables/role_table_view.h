#pragma once
// The role table: the document's roles as a two-column tree ("Role ID",
// "Role Name"), siblings by sequence number, with outline boxes, a
// selectable row and two resizable columns. No layout, sorting, moving or
// clipboard text.
//
// The Role ID shown is the role's own short name for every role, top-level
// ones included: the value of the role field 800, the same value a filter
// on that field tests.

#include <memory>

#include "views/tables/outline_table_view.h"

namespace primavera::view {

class RoleTableView : public OutlineTableView {
 public:
  explicit RoleTableView(document::Document* document);

  ViewKind Kind() const override { return ViewKind::kRoleTable; }

 protected:
  std::unique_ptr<RootRow> BuildTree() override;
  bool HasChildRecords(const Row& row) const override;
  void DrawRowTexts(Row& row, float top, float level) override;
  void DrawHeader() override;
};

}  // namespace primavera::view
