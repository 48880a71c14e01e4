/*
 * Answers what a table shows for a field id, for each kind of row, and builds and walks the row
 * trees. Record rows either ask their record for the value or hand out the address of one of its
 * members, while a band row passes its own children to its item to be summarised. A summary WBS
 * row rolls its value up and keeps it in the WBS record, so later calls find it there. Where a
 * record, a link or a case for the id is lacking, the answer is the shared null value. The
 * visible-row list only borrows rows and numbers them as they are added.
 */
#include "viewmodel/row.h"

#include <unordered_set>

#include "catalog/field_catalog.h"
#include "model/calendar_record.h"
#include "model/document.h"
#include "model/records.h"
#include "values/numeric_values.h"
#include "values/unit_values.h"
#include "viewmodel/group_item.h"
#include "viewmodel/row_order.h"
#include "viewmodel/tree_teardown.h"

namespace primavera::view {

namespace {

const s_val* SharedNull() { return s_val::get_null_value(); }

// Both ends of each range are included. A resource code field carries its number as the offset
// from the first id, so 4,000,012 stands for 12.
constexpr int32_t kFirstUserField = 1'000'001;
constexpr int32_t kLastUserField = 1'999'999;
constexpr int32_t kFirstResourceCodeField = 4'000'000;
constexpr int32_t kLastResourceCodeField = 4'999'999;

const s_val* OwnValue(const s_val& value) { return &value; }

}  // namespace

// Plain member destruction would nest one destructor call per level, and a very deep tree could
// exhaust the stack. The lambda tells the helper where a row keeps its children.
Row::~Row() {
  DestroyWithoutRecursion(std::move(children), [](Row& row) -> auto& { return row.children; });
}

const s_val* Row::GetValue(int32_t) { return SharedNull(); }

const s_val* Row::GetPeriodValue(int32_t, s_date, int32_t) { return SharedNull(); }

// The returned pointer stays valid when the vector grows, because only the owning pointers move.
// The level is left as it was, so the caller has to set it.
Row* Row::AddChild(std::unique_ptr<Row> child) {
  children.push_back(std::move(child));
  return children.back().get();
}

// Each list is appended in full under its parent before the next one is taken, so siblings keep
// their list order although the work list is last in, first out.
void Row::AddResourceChildren(Row& row, const std::vector<model::ResourceRecord*>& resources) {
  if (!row.IsRootRow() && !row.IsResourceRow()) return;
  // Explicit work list instead of recursion; a resource is added once, so a
  // child list that comes back on itself ends.
  std::unordered_set<const model::ResourceRecord*> added;
  // The lists are borrowed from the caller and from the resource records, so they must not change
  // while the loop runs.
  struct Pending {
    Row* parent;
    const std::vector<model::ResourceRecord*>* list;
  };
  std::vector<Pending> pending{{&row, &resources}};
  while (!pending.empty()) {
    // Copied before the pop, since the pushes below may move the vector's storage.
    const Pending next = pending.back();
    pending.pop_back();
    for (model::ResourceRecord* resource : *next.list) {
      if (!resource) continue;
      // A resource with a parent is reached through that parent's children. Taking it here would
      // put it at the top level and, through the added set, keep it from appearing under its
      // parent.
      if (next.parent->IsRootRow() && resource->parent) continue;
      if (!added.insert(resource).second) continue;
      Row* child = next.parent->AddChild(ResourceRow::Create(resource));
      child->level = next.parent->IsRootRow() ? 1 : next.parent->level + 1;
      pending.push_back({child, &resource->children});
    }
  }
  // Children added under a resource row keep the order of the record's own list.
  if (row.IsRootRow()) SortResourceRows(row);
}

// Children are pushed in reverse so that the first one is popped first. With children A and B, and
// A1 under A, the result is A, A1, B. A collapsed resource row is still listed itself; only its
// subtree is skipped.
void Row::CollectRowResources(std::vector<model::ResourceRecord*>& out, const Row& row, bool all) {
  std::vector<const Row*> pending{&row};
  while (!pending.empty()) {
    const Row* next = pending.back();
    pending.pop_back();
    if (next->IsResourceRow() && !next->IsRootRow()) out.push_back(next->GetResource());
    if (!all && !next->expanded) continue;
    for (auto it = next->children.rbegin(); it != next->children.rend(); ++it) pending.push_back(it->get());
  }
}

// --- Group rows ---

GroupRow::GroupRow(std::unique_ptr<GroupItem> item) : item_(std::move(item)) {}

std::unique_ptr<GroupRow> GroupRow::Create(std::unique_ptr<GroupItem> item) {
  return std::make_unique<GroupRow>(std::move(item));
}

// The children belong to the base class, whose destructor runs after this body.
GroupRow::~GroupRow() {
  // The item goes before the children.
  item_.reset();
}

const s_val* GroupRow::GetValue(int32_t field_id) {
  return item_ ? item_->Summary(children, field_id) : SharedNull();
}

const s_val* GroupRow::GetPeriodValue(int32_t field_id, s_date date, int32_t period_unit) {
  if (!item_) return SharedNull();
  // Kept per period, so the pointer handed out stays valid with the row.
  value_ptr& kept = period_values_[{field_id, date.as_time(), period_unit}];
  // An empty result is not remembered, so the item is asked again on the next call. Nothing here
  // drops a kept value, so one computed before the children change goes on being returned.
  if (!kept) kept = item_->GetPeriodSummary(children, field_id, date, period_unit);
  return kept ? kept.get() : SharedNull();
}

std::wstring GroupRow::GetTitle() const { return item_ ? item_->GetTitle() : std::wstring(); }

// --- Record rows ---

const s_val* ActivityRow::GetValue(int32_t field_id) {
  // A negative id would turn into a huge one in the cast: -1 becomes 4,294,967,295.
  if (!activity_ || field_id < 0) return SharedNull();
  return activity_->GetFieldValue(static_cast<uint32_t>(field_id));
}

const s_val* ProjectRow::GetValue(int32_t field_id) {
  if (!project_ || field_id < 0) return SharedNull();
  return project_->GetFieldValue(static_cast<uint32_t>(field_id));
}

const s_val* WBSRow::GetValue(int32_t field_id) {
  if (!wbs_ || field_id < 0) return SharedNull();
  const auto id = static_cast<uint32_t>(field_id);
  // User fields are answered by the record before the catalog is consulted, so they are never
  // rolled up, even on a summary row.
  if (field_id >= kFirstUserField && field_id <= kLastUserField) return wbs_->GetFieldValue(id);
  const FieldCatalog* catalog = wbs_->document ? wbs_->document->field_catalog.get() : nullptr;
  const FieldDescriptor* field = catalog ? catalog->FindWBSField(field_id) : nullptr;
  if (!field) return SharedNull();
  if (!summary || field->summary_kind == SummaryKind::kNone) return wbs_->GetFieldValue(id);
  if (const s_val* cached = wbs_->FindCachedValue(field_id)) return cached;
  // Tested after the cache, so a baseline value already cached is shown, but none is rolled up
  // here.
  if (field->IsWBSBaselineField()) return SharedNull();
  value_ptr made;
  switch (field->summary_kind) {
    case SummaryKind::kEarliest: made = model::WBSRecord::TakenDate(wbs_->RollUpEarliestDate(id)); break;
    case SummaryKind::kLatest: made = model::WBSRecord::TakenDate(wbs_->RollUpDate(id)); break;
    case SummaryKind::kTotal: {
      // A total of another value type leaves the result empty, and the row answers null.
      const double total = wbs_->RollUpTotal(id);
      if (field->value_type == ValueType::kUnit) made = make_value<s_unit>(total, Work);
      else if (field->value_type == ValueType::kInt) made = make_value<s_int>(TruncateToInt32(total));
      else if (field->value_type == ValueType::kCost) made = make_value<s_cost>(total);
      break;
    }
    case SummaryKind::kDuration: made = make_value<s_dur>(wbs_->RollUpDuration(id)); break;
    case SummaryKind::kUnitsPercent:
    case SummaryKind::kPerformancePercent:
    case SummaryKind::kDurationPercent:
    case SummaryKind::kExpensePercent: made = make_value<s_percent>(wbs_->RollUpPercent(id)); break;
    default: break;
  }
  // A null result is not cached, so it is worked out again on each call.
  if (!made || made.get() == SharedNull()) return SharedNull();
  // The value has been moved away here, so the pointer to return must be read back from the cache.
  wbs_->CacheFieldValue(field_id, std::move(made));
  return wbs_->FindCachedValue(field_id);
}

// The resource table's fields that the record holds itself or reaches
// through one link.
const s_val* ResourceRow::GetValue(int32_t field_id) {
  if (!resource_) return SharedNull();
  model::ResourceRecord& r = *resource_;
  switch (field_id) {
    case 577: return &r.active_flag;
    case 579: return &r.auto_compute_act_flag;
    case 580: return &r.def_cost_qty_link_flag;
    case 581: return r.calendar ? OwnValue(r.calendar->clndr_name) : SharedNull();
    case 583: return &r.def_qty_per_hr;
    case 584: return &r.email_addr;
    case 585: return &r.employee_code;
    case 587: return &r.office_phone;
    case 588: return &r.other_phone;
    case 589: return &r.ot_flag;
    case 590: return &r.ot_factor;
    case 597: return r.primary_role ? OwnValue(r.primary_role->role_name) : SharedNull();
    case 598: return &r.rsrc_short_name;
    case 599: return &r.rsrc_name;
    case 600: return &r.rsrc_notes;
    case 601: return &r.rsrc_type;
    case 602: return &r.role_code_list;
    case 603: return &r.role_list;
    case 604: return r.shift ? OwnValue(r.shift->shift_name) : SharedNull();
    case 605: return &r.rsrc_title_name;
    default: break;
  }
  // Only ids without a case above get here. Field 4,000,012 looks up the assignment for this
  // resource and number 12.
  if (field_id >= kFirstResourceCodeField && field_id <= kLastResourceCodeField && r.document) {
    const auto* assignment = r.document->FindResourceCodeAssignment(
        r.rsrc_id.value, static_cast<uint32_t>(field_id - kFirstResourceCodeField));
    if (assignment && assignment->code_value) return &assignment->code_value->rsrc_catg_short_name;
  }
  return SharedNull();
}

const s_val* RoleRow::GetValue(int32_t field_id) { return role_ ? role_->GetFieldValue(field_id) : SharedNull(); }

const s_val* AssignmentRow::GetValue(int32_t field_id) {
  if (!assignment_ || field_id < 0) return SharedNull();
  return assignment_->GetFieldValue(static_cast<uint32_t>(field_id));
}

// This may hold up the UI thread until the wait returns; GetValue does not wait.
const s_val* AssignmentRow::GetPeriodValue(int32_t field_id, s_date date, int32_t period_unit) {
  if (!assignment_) return SharedNull();
  // The spreads are the background computation's until it has finished.
  if (assignment_->document) assignment_->document->WaitForBackgroundComputation();
  return assignment_->GetSpreadValue(field_id, date, period_unit);
}

const s_val* RelationshipRow::GetValue(int32_t field_id) {
  if (!relationship_ || field_id < 0) return SharedNull();
  return relationship_->GetFieldValue(static_cast<uint32_t>(field_id));
}

const s_val* ActivityCodeRow::GetValue(int32_t field_id) {
  if (!code_) return SharedNull();
  switch (field_id) {
    case 811: return code_->code_type ? OwnValue(code_->code_type->actv_code_type) : SharedNull();
    case 812: return &code_->short_name;
    case 813: return &code_->actv_code_name;
    default: return SharedNull();
  }
}

const s_val* ActivityStepRow::GetValue(int32_t field_id) {
  if (!step_) return SharedNull();
  switch (field_id) {
    case 814: return &step_->proc_name;
    case 815: return &step_->complete_pct;
    case 816: return &step_->proc_wt;
    case 817: return &step_->weight_percent;
    case 818: return &step_->complete_flag;
    default: return SharedNull();
  }
}

// Values reached through the activity, its WBS, the account, the category or the project are null
// when that link is missing.
const s_val* ExpenseRow::GetValue(int32_t field_id) {
  if (!expense_) return SharedNull();
  model::ExpenseRecord& e = *expense_;
  model::ActivityRecord* activity = e.activity;
  switch (field_id) {
    case 819: return &e.act_cost;
    case 820: return &e.total_cost;
    case 821: return &e.target_cost;
    case 822: return &e.remain_cost;
    case 823: return &e.cost_load_type;
    case 827: return &e.auto_compute_act_flag;
    case 829: return &e.po_number;
    case 830: return &e.expense_complete;
    case 832: return &e.cost_descr;
    case 833: return &e.cost_name;
    case 834: return &e.over_budget_flag;
    case 835: return &e.cost_per_qty;
    case 837: return &e.row_count;
    case 838: return &e.qty_name;
    case 839: return &e.vendor_name;
    case 843: return &e.act_units;
    case 844: return &e.at_completion_units;
    case 845: return &e.target_qty;
    case 846: return &e.remain_units;
    // The expense's activity: its ID, name and status.
    case 824: return activity ? activity->GetFieldValue(131) : SharedNull();
    case 825: return activity ? activity->GetFieldValue(133) : SharedNull();
    case 826: return activity ? activity->GetFieldValue(134) : SharedNull();
    case 828: return e.account ? OwnValue(e.account->acct_path) : SharedNull();
    case 831: return e.category ? OwnValue(e.category->cost_type) : SharedNull();
    case 836: return e.project ? e.project->GetFieldValue(384) : SharedNull();
    // The WBS of the expense's activity: code, name and path.
    case 840: return activity && activity->wbs ? activity->wbs->GetFieldValue(433) : SharedNull();
    case 841: return activity && activity->wbs ? activity->wbs->GetFieldValue(574) : SharedNull();
    case 842: return activity && activity->wbs ? activity->wbs->GetFieldValue(537) : SharedNull();
    default: return SharedNull();
  }
}

// --- Visible rows ---

void RowList::AddRow(Row* row) {
  // Skipping null keeps every position equal to the row's index. The record map is filled
  // separately.
  if (!row) return;
  deepest_level_ = std::max(deepest_level_, row->level);
  row->position = static_cast<int32_t>(rows_.size());
  rows_.push_back(row);
}

// Records are matched by address alone, so the pointer must be the one that was mapped.
Row* RowList::FindRowOf(const void* record) const {
  if (!record) return nullptr;
  const auto found = object_map_.find(record);
  return found == object_map_.end() ? nullptr : found->second;
}

// The rows live on in their tree and keep their old positions until they are added again.
void RowList::Clear() {
  rows_.clear();
  object_map_.clear();
  deepest_level_ = 0;
}

}  // namespace primavera::view
