#pragma once
// The rows of a table pane's tree. A row shows one record of the document (or
// a grouping band) and answers the panes, filters and comparators through a
// fixed set of virtual operations: its kind, its record, and the value of a
// field id. A row owns its children; the records belong to the document and
// are never deleted by a row.
//
// Values handed out by GetValue belong to the record (or to a cache of the
// row) and are never deleted by the caller; the shared null value
// (s_val::get_null_value) stands for "no value" and is recognised by address.
// Rows are used from the UI thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "values/date_value.h"
#include "values/s_val.h"
#include "viewmodel/drawing_records.h"

namespace primavera::model {
class ActivityRecord;
class Project;
class ResourceRecord;
class RoleRecord;
}  // namespace primavera::model

namespace primavera::view {

class Row {
 public:
  Row() = default;
  Row(const Row&) = delete;
  Row& operator=(const Row&) = delete;
  virtual ~Row();

  virtual bool IsActivityRow() const { return false; }
  virtual bool IsProjectRow() const { return false; }
  virtual bool IsResourceRow() const { return false; }
  virtual bool IsRoleRow() const { return false; }
  virtual bool IsRootRow() const { return false; }

  virtual model::ActivityRecord* GetActivity() const { return nullptr; }
  virtual model::Project* GetProject() const { return nullptr; }
  virtual model::ResourceRecord* GetResource() const { return nullptr; }
  virtual model::RoleRecord* GetRole() const { return nullptr; }

  // Never null: the shared null value when the row has no value for the id.
  virtual const s_val* GetValue(int32_t field_id);
  virtual const s_val* GetPeriodValue(int32_t field_id, s_date date, int32_t period_unit);

  FloatRect GetToggleRect() const { return toggle_rect; }
  FloatRect GetTableRect() const { return table_rect; }
  FloatRect GetGanttRect() const { return gantt_rect; }
  FloatRect GetSpreadsheetRect() const { return spreadsheet_rect; }

  std::vector<std::unique_ptr<Row>> children;
  // Depth in the tree; the root has 0.
  uint32_t level = 0;
  bool expanded = true;
  bool selected = false;
  // Written by the panes when they paint the row.
  FloatRect toggle_rect;
  FloatRect table_rect;
  FloatRect gantt_rect;
  FloatRect spreadsheet_rect;
  // Index in the visible-row list that last received the row; -1 before.
  int32_t position = -1;
};

class RootRow final : public Row {
 public:
  static std::unique_ptr<RootRow> Create() { return std::make_unique<RootRow>(); }
  bool IsRootRow() const override { return true; }
};

class ActivityRow final : public Row {
 public:
  explicit ActivityRow(model::ActivityRecord* activity) : activity_(activity) {}
  bool IsActivityRow() const override { return true; }
  model::ActivityRecord* GetActivity() const override { return activity_; }
  const s_val* GetValue(int32_t field_id) override;

 private:
  model::ActivityRecord* activity_;
};

class ProjectRow final : public Row {
 public:
  explicit ProjectRow(model::Project* project) : project_(project) {}
  bool IsProjectRow() const override { return true; }
  model::Project* GetProject() const override { return project_; }
  const s_val* GetValue(int32_t field_id) override;

 private:
  model::Project* project_;
};

class ResourceRow final : public Row {
 public:
  explicit ResourceRow(model::ResourceRecord* resource) : resource_(resource) {}
  static std::unique_ptr<ResourceRow> Create(model::ResourceRecord* resource) {
    return std::make_unique<ResourceRow>(resource);
  }
  bool IsResourceRow() const override { return true; }
  model::ResourceRecord* GetResource() const override { return resource_; }
  const s_val* GetValue(int32_t field_id) override;

 private:
  model::ResourceRecord* resource_;
};

class RoleRow final : public Row {
 public:
  explicit RoleRow(model::RoleRecord* role) : role_(role) {}
  bool IsRoleRow() const override { return true; }
  model::RoleRecord* GetRole() const override { return role_; }
  const s_val* GetValue(int32_t field_id) override;

 private:
  model::RoleRecord* role_;
};

}  // namespace primavera::view
