#pragma once
// The three sub-tables of the role detail pane, each following the role
// selected in its partner, the role table: the resources that have the role
// ("Resources"), the role's five prices ("Prices") and its limits by
// effective date ("Limits"). Fixed columns, no layout, sorting, resizing or
// clipboard text. Every Rebuild reads the partner's selection anew; between
// two calls the rows stay those of the role selected at the last one. The
// partner is not owned and may be null.

#include <memory>
#include <string>
#include <vector>

#include "platform/draw/font_descriptor.h"
#include "views/tables/view.h"

namespace primavera::model {
class RoleRecord;
}

namespace primavera::view {

class RoleSubTableView : public View {
 public:
  ~RoleSubTableView() override;

  float GetContentWidth() override;
  float GetContentHeight() override;
  float GetHeaderHeight() override { return header_height_; }
  float GetRowHeight() override { return row_height_; }
  void Rebuild() override;
  void Draw(const FloatRect& client) override;
  Row* GetSelectedRow() override;
  // Like every other table, fonts, heights and column widths follow the
  // zoom factor.
  void UpdateMetrics() override;
  bool OnLButtonUp(uint32_t /*flags*/, FloatPoint /*point*/) override { return true; }
  bool OnLButtonDown(uint32_t flags, FloatPoint point) override;

 protected:
  // A column's caption and its x range in pixels at 100 %.
  struct Column {
    int32_t caption;
    float left, width;
  };
  RoleSubTableView(View* partner, document::Document* document, std::vector<Column> columns);

  // The rows of the selected role, appended to the root in display order.
  virtual void AddRows(RootRow& root, model::RoleRecord& role) = 0;
  // False for a row this table does not draw.
  virtual bool HasRecord(const Row& row) const = 0;
  // `position` is the row's index in the visible rows.
  virtual std::wstring CellText(const Row& row, size_t position, size_t column) const = 0;

 private:
  View* partner_;
  std::vector<Column> columns_;
  std::unique_ptr<RootRow> root_;
  std::unique_ptr<FontDescriptor> header_font_, cell_font_;
  float zoom_ = 1, header_height_ = 0, row_height_ = 0;
};

// The resource-role links of the selected role, in file order: resource
// name, proficiency and whether the role is the resource's primary role. A
// link whose resource is not loaded shows its proficiency with empty
// resource and primary-role cells.
class ResourceRoleTableView final : public RoleSubTableView {
 public:
  ResourceRoleTableView(View* partner, document::Document* document);
  ViewKind Kind() const override { return ViewKind::kResourceRoleTable; }

 protected:
  void AddRows(RootRow& root, model::RoleRecord& role) override;
  bool HasRecord(const Row& row) const override;
  std::wstring CellText(const Row& row, size_t position, size_t column) const override;
};

// Exactly five rows for a role with a price record, "Price / Unit" to
// "Price / Unit5", empty prices included; none without one.
class RoleRateTableView final : public RoleSubTableView {
 public:
  RoleRateTableView(View* partner, document::Document* document);
  ViewKind Kind() const override { return ViewKind::kRoleRateTable; }

 protected:
  void AddRows(RootRow& root, model::RoleRecord& role) override;
  bool HasRecord(const Row& row) const override;
  std::wstring CellText(const Row& row, size_t position, size_t column) const override;
};

// The limits of the selected role in file order (not by effective date):
// effective date and maximum units per time.
class RoleLimitTableView final : public RoleSubTableView {
 public:
  RoleLimitTableView(View* partner, document::Document* document);
  ViewKind Kind() const override { return ViewKind::kRoleLimitTable; }

 protected:
  void AddRows(RootRow& root, model::RoleRecord& role) override;
  bool HasRecord(const Row& row) const override;
  std::wstring CellText(const Row& row, size_t position, size_t column) const override;
};

}  // namespace primavera::view
