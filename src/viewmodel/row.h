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
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/draw/drawing_records.h"
#include "values/date_value.h"
#include "values/s_val.h"

namespace primavera::model {
class ActivityCodeRecord;
class ActivityRecord;
class ActivityStepRecord;
class AssignmentRecord;
class ExpenseRecord;
class OBSRecord;
class Project;
class ProjectCodeRecord;
class RelationshipRecord;
class ResourceCodeRecord;
class ResourceRecord;
class ResourceRoleRecord;
class RoleLimitRecord;
class RoleRateRecord;
class RoleRecord;
class TaskMemoRecord;
class WBSMemoRecord;
class WBSRecord;
}  // namespace primavera::model

namespace primavera::view {

class GroupItem;
struct StackedFilter;

// The kinds of row, each answered true by exactly one class (kReserved by none).
#define PRIMAVERA_ROW_KINDS(X)                                                                               \
  X(Activity) X(OBS) X(Project) X(WBS) X(Group) X(Resource) X(Role) X(Relationship) X(ActivityCode)          \
  X(ProjectCode) X(ResourceCode) X(ActivityStep) X(Reserved) X(ResourceRole) X(RoleRate) X(RoleLimit)        \
  X(TaskMemo) X(WBSMemo) X(Root) X(Assignment) X(Expense) X(StackedHistogramFilter)

class Row {
 public:
  Row() = default;
  Row(const Row&) = delete;
  Row& operator=(const Row&) = delete;
  // Destroys the subtree without recursing once per level.
  virtual ~Row();

#define PRIMAVERA_ROW_KIND_TEST(Kind) \
  virtual bool Is##Kind##Row() const { return false; }
  PRIMAVERA_ROW_KINDS(PRIMAVERA_ROW_KIND_TEST)
#undef PRIMAVERA_ROW_KIND_TEST

  virtual model::ActivityRecord* GetActivity() const { return nullptr; }
  virtual model::OBSRecord* GetOBS() const { return nullptr; }
  virtual model::Project* GetProject() const { return nullptr; }
  virtual model::WBSRecord* GetWBS() const { return nullptr; }
  virtual model::ResourceRecord* GetResource() const { return nullptr; }
  virtual model::RoleRecord* GetRole() const { return nullptr; }
  virtual model::RelationshipRecord* GetRelationship() const { return nullptr; }
  virtual model::ActivityCodeRecord* GetActivityCode() const { return nullptr; }
  virtual model::ProjectCodeRecord* GetProjectCode() const { return nullptr; }
  virtual model::ResourceCodeRecord* GetResourceCode() const { return nullptr; }
  virtual model::ActivityStepRecord* GetActivityStep() const { return nullptr; }
  virtual model::ResourceRoleRecord* GetResourceRole() const { return nullptr; }
  virtual model::RoleRateRecord* GetRoleRate() const { return nullptr; }
  virtual model::RoleLimitRecord* GetRoleLimit() const { return nullptr; }
  virtual model::TaskMemoRecord* GetTaskMemo() const { return nullptr; }
  virtual model::WBSMemoRecord* GetWBSMemo() const { return nullptr; }
  virtual model::AssignmentRecord* GetAssignment() const { return nullptr; }
  virtual model::ExpenseRecord* GetExpense() const { return nullptr; }
  virtual model::ExpenseRecord* GetProjCost() const { return nullptr; }
  virtual StackedFilter* GetStackedFilter() const { return nullptr; }

  // Never null: the shared null value when the row has no value for the id.
  virtual const s_val* GetValue(int32_t field_id);
  virtual const s_val* GetPeriodValue(int32_t field_id, s_date date, int32_t period_unit);
  virtual GroupItem* GetGroupItem() const { return nullptr; }

  FloatRect GetToggleRect() const { return toggle_rect; }
  FloatRect GetTableRect() const { return table_rect; }
  FloatRect GetGanttRect() const { return gantt_rect; }
  FloatRect GetSpreadsheetRect() const { return spreadsheet_rect; }

  // Appends a child row, which the row then owns.
  Row* AddChild(std::unique_ptr<Row> child);

  // The resource tree under a root row (resources without a parent, then
  // their children) or under a resource row, sorted stably by the resource
  // order; other rows get nothing. A resource met twice is not added again.
  static void AddResourceChildren(Row& row, const std::vector<model::ResourceRecord*>& resources);
  // Pre-order: the resources of the resource rows, into collapsed rows only
  // when `all` is set.
  static void CollectRowResources(std::vector<model::ResourceRecord*>& out, const Row& row, bool all);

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

// A leaf row over one record the document owns; `Kind` names the kind test
// and the getter that answer.
#define PRIMAVERA_DECLARE_RECORD_ROW(Class, Kind, Record)                          \
  class Class final : public Row {                                                \
   public:                                                                        \
    explicit Class(model::Record* record) : record_(record) {}                    \
    static std::unique_ptr<Class> Create(model::Record* record) {                 \
      return std::make_unique<Class>(record);                                     \
    }                                                                             \
    bool Is##Kind##Row() const override { return true; }                          \
    model::Record* Get##Kind() const override { return record_; }                 \
                                                                                  \
   private:                                                                       \
    model::Record* record_;                                                       \
  };
PRIMAVERA_DECLARE_RECORD_ROW(TaskMemoRow, TaskMemo, TaskMemoRecord)
PRIMAVERA_DECLARE_RECORD_ROW(WBSMemoRow, WBSMemo, WBSMemoRecord)
PRIMAVERA_DECLARE_RECORD_ROW(ProjectCodeRow, ProjectCode, ProjectCodeRecord)
PRIMAVERA_DECLARE_RECORD_ROW(ResourceCodeRow, ResourceCode, ResourceCodeRecord)
PRIMAVERA_DECLARE_RECORD_ROW(OBSRow, OBS, OBSRecord)
PRIMAVERA_DECLARE_RECORD_ROW(ResourceRoleRow, ResourceRole, ResourceRoleRecord)
PRIMAVERA_DECLARE_RECORD_ROW(RoleRateRow, RoleRate, RoleRateRecord)
PRIMAVERA_DECLARE_RECORD_ROW(RoleLimitRow, RoleLimit, RoleLimitRecord)
#undef PRIMAVERA_DECLARE_RECORD_ROW

class RootRow final : public Row {
 public:
  static std::unique_ptr<RootRow> Create() { return std::make_unique<RootRow>(); }
  bool IsRootRow() const override { return true; }
};

// A band: owns its item, whose summaries it answers (computed once, cached).
class GroupRow final : public Row {
 public:
  explicit GroupRow(std::unique_ptr<GroupItem> item);
  static std::unique_ptr<GroupRow> Create(std::unique_ptr<GroupItem> item);
  ~GroupRow() override;
  bool IsGroupRow() const override { return true; }
  GroupItem* GetGroupItem() const override { return item_.get(); }
  const s_val* GetValue(int32_t field_id) override;
  const s_val* GetPeriodValue(int32_t field_id, s_date date, int32_t period_unit) override;
  std::wstring GetTitle() const;

 private:
  std::unique_ptr<GroupItem> item_;
  std::map<std::tuple<int32_t, int64_t, int32_t>, value_ptr> period_values_;
};

class ActivityRow final : public Row {
 public:
  explicit ActivityRow(model::ActivityRecord* activity) : activity_(activity) {}
  static std::unique_ptr<ActivityRow> Create(model::ActivityRecord* activity) {
    return std::make_unique<ActivityRow>(activity);
  }
  bool IsActivityRow() const override { return true; }
  model::ActivityRecord* GetActivity() const override { return activity_; }
  const s_val* GetValue(int32_t field_id) override;

 private:
  model::ActivityRecord* activity_;
};

class ProjectRow final : public Row {
 public:
  explicit ProjectRow(model::Project* project) : project_(project) {}
  static std::unique_ptr<ProjectRow> Create(model::Project* project) { return std::make_unique<ProjectRow>(project); }
  bool IsProjectRow() const override { return true; }
  model::Project* GetProject() const override { return project_; }
  const s_val* GetValue(int32_t field_id) override;

 private:
  model::Project* project_;
};

// A WBS element; a summary row shows rolled-up values, cached in the record.
class WBSRow final : public Row {
 public:
  explicit WBSRow(model::WBSRecord* wbs) : wbs_(wbs) {}
  static std::unique_ptr<WBSRow> Create(model::WBSRecord* wbs) { return std::make_unique<WBSRow>(wbs); }
  bool IsWBSRow() const override { return true; }
  model::WBSRecord* GetWBS() const override { return wbs_; }
  const s_val* GetValue(int32_t field_id) override;

  bool summary = false;

 private:
  model::WBSRecord* wbs_;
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
  static std::unique_ptr<RoleRow> Create(model::RoleRecord* role) { return std::make_unique<RoleRow>(role); }
  bool IsRoleRow() const override { return true; }
  model::RoleRecord* GetRole() const override { return role_; }
  const s_val* GetValue(int32_t field_id) override;

 private:
  model::RoleRecord* role_;
};

class AssignmentRow final : public Row {
 public:
  explicit AssignmentRow(model::AssignmentRecord* assignment) : assignment_(assignment) {}
  static std::unique_ptr<AssignmentRow> Create(model::AssignmentRecord* assignment) {
    return std::make_unique<AssignmentRow>(assignment);
  }
  bool IsAssignmentRow() const override { return true; }
  model::AssignmentRecord* GetAssignment() const override { return assignment_; }
  const s_val* GetValue(int32_t field_id) override;
  const s_val* GetPeriodValue(int32_t field_id, s_date date, int32_t period_unit) override;

 private:
  model::AssignmentRecord* assignment_;
};

// A relationship in a predecessor or successor table; GetActivity is the
// activity on the other side.
class RelationshipRow final : public Row {
 public:
  RelationshipRow(model::RelationshipRecord* relationship, model::ActivityRecord* other)
      : relationship_(relationship), other_(other) {}
  static std::unique_ptr<RelationshipRow> Create(model::RelationshipRecord* relationship,
                                                 model::ActivityRecord* other) {
    return std::make_unique<RelationshipRow>(relationship, other);
  }
  bool IsRelationshipRow() const override { return true; }
  model::RelationshipRecord* GetRelationship() const override { return relationship_; }
  model::ActivityRecord* GetActivity() const override { return other_; }
  const s_val* GetValue(int32_t field_id) override;

 private:
  model::RelationshipRecord* relationship_;
  model::ActivityRecord* other_;
};

// One code value of an activity: fields 811 to 813.
class ActivityCodeRow final : public Row {
 public:
  explicit ActivityCodeRow(model::ActivityCodeRecord* code) : code_(code) {}
  bool IsActivityCodeRow() const override { return true; }
  model::ActivityCodeRecord* GetActivityCode() const override { return code_; }
  const s_val* GetValue(int32_t field_id) override;

 private:
  model::ActivityCodeRecord* code_;
};

// One step of an activity: fields 814 to 818.
class ActivityStepRow final : public Row {
 public:
  explicit ActivityStepRow(model::ActivityStepRecord* step) : step_(step) {}
  bool IsActivityStepRow() const override { return true; }
  model::ActivityStepRecord* GetActivityStep() const override { return step_; }
  const s_val* GetValue(int32_t field_id) override;

 private:
  model::ActivityStepRecord* step_;
};

// One expense: fields 819 to 846.
class ExpenseRow final : public Row {
 public:
  explicit ExpenseRow(model::ExpenseRecord* expense) : expense_(expense) {}
  bool IsExpenseRow() const override { return true; }
  model::ExpenseRecord* GetExpense() const override { return expense_; }
  model::ExpenseRecord* GetProjCost() const override { return expense_; }
  const s_val* GetValue(int32_t field_id) override;

 private:
  model::ExpenseRecord* expense_;
};

class StackedHistogramFilterRow final : public Row {
 public:
  explicit StackedHistogramFilterRow(StackedFilter* filter) : filter_(filter) {}
  bool IsStackedHistogramFilterRow() const override { return true; }
  StackedFilter* GetStackedFilter() const override { return filter_; }

 private:
  StackedFilter* filter_;
};

// A pane's visible rows in display order; the rows belong to their tree.
class RowList {
 public:
  static std::unique_ptr<RowList> Create() { return std::make_unique<RowList>(); }

  // Sets the row's position to the count and appends it.
  void AddRow(Row* row);
  Row* GetRow(size_t index) const { return index < rows_.size() ? rows_[index] : nullptr; }
  size_t GetRowCount() const { return rows_.size(); }
  uint32_t GetDeepestLevel() const { return deepest_level_; }
  // A record already mapped keeps its first row.
  void MapObjectToRow(const void* record, Row* row) { object_map_.emplace(record, row); }
  void ReserveObjectMap(size_t records) { object_map_.reserve(records); }
  Row* FindRowOf(const void* record) const;
  void Clear();

 private:
  std::vector<Row*> rows_;
  uint32_t deepest_level_ = 0;
  // Looked up for every relationship line drawn; never walked in order.
  std::unordered_map<const void*, Row*> object_map_;
};

}  // namespace primavera::view
