#pragma once
// The three sub-tables of the role detail pane, each following the role
// selected in its partner, the role table: the resources that have the role
// ("Resources"), the role's five prices ("Prices") and its limits by
// effective date ("Limits"). Fixed columns, no layout, sorting, resizing or
// clipboard text. Each shows only its header when the partner's selected
// row is no role row.

#include <string>

#include "views/details/detail_sub_table_view.h"

namespace primavera::view {

// The resource-role links of the selected role, in file order: resource
// name, proficiency and whether the role is the resource's primary role. A
// link whose resource is not loaded shows its proficiency with empty
// resource and primary-role cells.
class ResourceRoleTableView final : public DetailSubTableView {
 public:
  ResourceRoleTableView(View* partner, document::Document* document);
  ViewKind Kind() const override { return ViewKind::kResourceRoleTable; }

 protected:
  void AddRows(RootRow& root, const Row* selected) override;
  std::wstring CellText(Row& row, size_t column) override;
};

// Exactly five rows for a role with a price record, "Price / Unit" to
// "Price / Unit5", empty prices included; none without one.
class RoleRateTableView final : public DetailSubTableView {
 public:
  RoleRateTableView(View* partner, document::Document* document);
  ViewKind Kind() const override { return ViewKind::kRoleRateTable; }

 protected:
  void AddRows(RootRow& root, const Row* selected) override;
  std::wstring CellText(Row& row, size_t column) override;
};

// The limits of the selected role in file order (not by effective date):
// effective date and maximum units per time.
class RoleLimitTableView final : public DetailSubTableView {
 public:
  RoleLimitTableView(View* partner, document::Document* document);
  ViewKind Kind() const override { return ViewKind::kRoleLimitTable; }

 protected:
  void AddRows(RootRow& root, const Row* selected) override;
  std::wstring CellText(Row& row, size_t column) override;
};

}  // namespace primavera::view
