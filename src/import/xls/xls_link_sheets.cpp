// The TASKPRED sheet (relationships) and the TASKRSRC sheet (resource
// assignments and the resource hierarchy). Both name activities by their
// activity ID and resources by their resource ID; a row whose ends cannot be
// found is passed over and the rows after it are read.

#include <map>
#include <set>
#include <unordered_map>

#include "catalog/field_catalog.h"
#include "import/xls/xls_reader.h"
#include "model/document.h"
#include "model/records.h"

namespace primavera::document {

namespace {

using model::ActivityRecord;
using model::AssignmentRecord;
using model::ResourceRecord;

// The first record of the list whose short text equals the cell's text;
// an empty text names none.
template <typename Record>
class ByText {
 public:
  // Builds the index in one pass over the list. The elements are smart pointers, so the map stores
  // the raw pointer from get(). Records added to the list afterwards are not found, so the list
  // has to be filled before the index is built.
  template <typename List, typename Text>
  ByText(const List& list, Text text) {
    // try_emplace leaves an entry that is already there untouched, which is what makes the
    // earliest record win: of two activities coded "A100", the one nearer the front of the list is
    // found.
    for (const auto& record : list)
      if (const std::wstring_view key = text(*record); !key.empty()) map_.try_emplace(std::wstring(key), record.get());
  }
  // Widens the UTF-8 cell text and looks for an exact match; case and surrounding blanks count. An
  // empty cell returns nullptr, because the constructor stores no empty key.
  Record* Find(std::string_view cell) const {
    const auto it = map_.find(WidenXlsText(cell));
    return it == map_.end() ? nullptr : it->second;
  }

 private:
  // The keys are copies, but the records belong to the document, so the pointers hold only while
  // it keeps those records.
  std::unordered_map<std::wstring, Record*> map_;
};

// The lambda returns a view into the record's own text; the index copies it into a key at once, so
// the view need not outlive the call.
ByText<ActivityRecord> ActivitiesByCode(const Document& document) {
  return ByText<ActivityRecord>(document.task_list, [](const ActivityRecord& a) -> std::wstring_view {
    // A null code is passed on as an empty view, which the index leaves out, so such an activity
    // cannot be named by a cell.
    return a.task_code.is_null ? std::wstring_view() : std::wstring_view(a.task_code.text);
  });
}

ByText<ResourceRecord> ResourcesByShortName(const Document& document) {
  return ByText<ResourceRecord>(document.rsrc_list, [](const ResourceRecord& r) -> std::wstring_view {
    return r.rsrc_short_name.is_null ? std::wstring_view() : std::wstring_view(r.rsrc_short_name.text);
  });
}

}  // namespace

// Turns each row whose two activities are found into one relationship. The activities must already
// be in the document, so the TASK sheet is read first. False means a missing ID column or no data
// rows; passing over rows, even all of them, still returns true.
bool ReadXlsRelationships(XlsLoad& load, const XlsSheet& sheet) {
  const int32_t pred_column = XlsColumnIndex(sheet, "pred_task_id");
  const int32_t succ_column = XlsColumnIndex(sheet, "task_id");
  if (pred_column < 0 || succ_column < 0 || sheet.DataRows().empty()) return false;
  Document& document = load.document;
  const ByText<ActivityRecord> activities = ActivitiesByCode(document);
  std::vector<std::string> headers;
  // Row 0 holds the headers. They are copied once, so headers[c] can be compared for every row
  // below without reading the row again.
  for (uint32_t c = 0; c < sheet.column_count; ++c) headers.push_back(sheet.GetCellText(0, c));
  XlsCellScratch scratch;
  // Counts relationships made, not rows read, so the IDs run without gaps: if the second of three
  // rows names an unknown activity, the other two become 1 and 2.
  uint32_t made = 0;
  for (const uint32_t r : sheet.DataRows()) {
    ActivityRecord* predecessor = activities.Find(sheet.CellText(r, static_cast<uint32_t>(pred_column), scratch));
    ActivityRecord* successor = activities.Find(sheet.CellText(r, static_cast<uint32_t>(succ_column), scratch));
    // Checked before anything is created, so a row that fails leaves no half-linked record in the
    // document.
    if (!predecessor || !successor) continue;
    model::RelationshipRecord* relationship = document.CreateRelationship();
    relationship->task_pred_id = s_unsigned_long(++made);
    relationship->task_id = successor->task_id;
    relationship->pred_task_id = predecessor->task_id;
    // Both project IDs come from the successor's project; the workbook load creates a single
    // project for all its sheets. A successor without a project leaves both IDs as the new record
    // had them.
    if (successor->project) {
      relationship->proj_id = successor->project->proj_id;
      relationship->pred_proj_id = successor->project->proj_id;
    }
    relationship->successor = successor;
    relationship->predecessor = predecessor;
    // The relationship points at its two activities, and each activity lists the relationship.
    // Both sides are needed to walk the network forwards and backwards, so they must be changed
    // together.
    successor->AddPredecessor(relationship);
    predecessor->AddSuccessor(relationship);
    for (uint32_t c = 0; c < headers.size(); ++c) {
      if (headers[c] == "pred_type") {
        relationship->pred_type = s_relationship_type(WidenXlsText(sheet.CellText(r, c, scratch)));
        // Cleared by hand, so the type counts as given whatever the cell held. Without a pred_type
        // column the field is not touched.
        relationship->pred_type.is_null = false;
      } else if (headers[c] == "lag_hr_cnt") {
        // The number is in the export's duration unit and is stored in hours: with QT_Day (8
        // hours) a cell of "2" gives 16 and "-1.5" gives -12. An empty cell reads as 0.
        relationship->lag_hr_cnt = s_dur(ReadLeadingNumber(sheet.CellText(r, c, scratch)) * load.duration_hours);
      }
    }
  }
  return true;
}

// Derives the resource tree from names that list a resource's ancestors with dots between them,
// topmost first. It finds the resources by short name, so they must have been read before. Only a
// missing column returns false; names that match no resource are passed over.
bool LinkXlsResourceParents(XlsLoad& load, const XlsSheet& sheet) {
  const XlsColumn* column = sheet.FindColumnByHeader("rsrc__rsrc_concat_name");
  if (!column) return false;
  // A resource assigned to many activities repeats its name on every such row; the set keeps one
  // copy and also supplies the byte order that the walk below relies on.
  std::set<std::string> names;
  XlsCellScratch scratch;
  for (const uint32_t r : sheet.DataRows()) names.emplace(column->CellText(r, scratch));
  // A name that begins another is a part of that one's chain: only the
  // longest chains are walked. Such names are neighbours in byte order.
  std::vector<std::string> chains;
  for (auto it = names.begin(); it != names.end(); ++it) {
    const auto next = std::next(it);
    if (names.size() > 1 && next != names.end() && next->starts_with(*it)) continue;
    chains.push_back(*it);
  }
  const ByText<ResourceRecord> resources = ResourcesByShortName(load.document);
  for (const std::string& chain : chains) {
    const std::vector<std::string> pieces = SplitText(chain, ".");
    // Links neighbouring pieces: "A.B.C" puts B under A, then C under B. Writing k + 1 < size, not
    // k < size - 1, matters when the chain is empty, because the unsigned size 0 would wrap round.
    for (size_t k = 0; k + 1 < pieces.size(); ++k) {
      // If a piece matches no resource, both links beside it are dropped: with B unknown in
      // "A.B.C", C gets no parent, and it is not attached to A instead.
      ResourceRecord* parent = resources.Find(pieces[k]);
      ResourceRecord* child = resources.Find(pieces[k + 1]);
      // A resource keeps its first parent; a link that would close a loop is
      // refused.
      if (parent && child && !child->parent) child->LinkParent(parent);
    }
  }
  return true;
}

namespace {

// What one TASKRSRC column does, decided once from its header and the value
// type the catalogue gives it.
enum class AssignmentColumn {
  // Also the kind of columns handled outside the switch: the two ID columns, which are read at the
  // start of each row, and the calendar and curve columns, which have flags of their own.
  kSkip,
  kTaskAutoCompute,
  kResourceActive,
  kResourceAutoCompute,
  kCostQtyLink,
  kRollupDates,
  kTaskName,
  kWbsName,
  kResourceEmail,
  kResourceOfficePhone,
  kResourceOtherPhone,
  kResourceName,
  kCreateUser,
  kResourceDefQty,
  kResourceMaxQty,
  kPerTime,     // target_qty_per_hr, remain_qty_per_hr
  kPrice,       // cost_per_qty
  kWork,        // the work quantities
  kOtFactor,
  kCost,
  kDate,
  kDuration,
  kEffortPct,
  kSkillLevel,
  kRateSource,
  kRateType,
  kResourceType,
};

// The kind and the member pointer have to agree: unit is set for kPerTime, kPrice and kWork, cost
// for kCost, date for kDate and duration for kDuration. The row loop goes through the pointer
// without testing it, so a new kind that uses one must set it here.
struct ResolvedColumn {
  AssignmentColumn kind = AssignmentColumn::kSkip;
  s_unit AssignmentRecord::*unit = nullptr;
  s_cost AssignmentRecord::*cost = nullptr;
  s_date AssignmentRecord::*date = nullptr;
  s_dur AssignmentRecord::*duration = nullptr;
  // The two flags are separate from the kind because their columns are handled after the switch,
  // where they also record their own presence names.
  bool calendar = false;  // rsrc__clndr_id
  bool curve = false;     // curv_id
};

// Pairs a sheet header with the assignment field it fills, so that a whole group of columns can
// share one case in the row loop.
template <typename Member>
struct MemberColumn {
  std::string_view name;
  Member AssignmentRecord::*member;
};

// Makes the header text from the member's own name, so the two cannot drift apart. It serves only
// where header and member are spelled alike.
#define M(T, name) MemberColumn<T>{#name, &AssignmentRecord::name}
// Kept apart from the work quantities because these are stored as read, while work quantities are
// multiplied by the export's hours per unit.
const MemberColumn<s_unit> kPerTimeColumns[] = {M(s_unit, target_qty_per_hr), M(s_unit, remain_qty_per_hr)};
const MemberColumn<s_unit> kWorkColumns[] = {
    M(s_unit, act_ot_qty), M(s_unit, act_reg_qty), M(s_unit, act_this_per_qty), M(s_unit, act_qty),
    M(s_unit, total_qty), M(s_unit, target_qty), M(s_unit, remain_qty), M(s_unit, staffed_remain_qty),
    M(s_unit, unstaffed_remain_qty)};
const MemberColumn<s_cost> kCostColumns[] = {
    M(s_cost, act_cost), M(s_cost, act_ot_cost), M(s_cost, act_reg_cost), M(s_cost, act_this_per_cost),
    M(s_cost, total_cost), M(s_cost, target_cost), M(s_cost, remain_cost), M(s_cost, staffed_remain_cost),
    M(s_cost, unstaffed_remain_cost)};
const MemberColumn<s_date> kDateColumns[] = {
    M(s_date, create_date), M(s_date, act_start_date), M(s_date, act_end_date), M(s_date, start_date),
    M(s_date, end_date), M(s_date, target_start_date), M(s_date, target_end_date), M(s_date, restart_date),
    M(s_date, reend_date), M(s_date, rem_late_start_date), M(s_date, rem_late_end_date)};
// The last entry is written out because its header and its member have different names.
const MemberColumn<s_dur> kDurationColumns[] = {
    M(s_dur, act_drtn_hr_cnt), M(s_dur, total_drtn_hr_cnt), M(s_dur, target_drtn_hr_cnt),
    M(s_dur, target_lag_drtn_hr_cnt), M(s_dur, remain_drtn_hr_cnt),
    MemberColumn<s_dur>{"remain_lag_drtn_hr_cnt", &AssignmentRecord::relag_drtn_hr_cnt}};
#undef M

// Returns a null member pointer for an unlisted name, which callers test directly as a condition.
// The table's element type fixes the field type, so a cost header cannot yield a date field. The
// linear search runs once per column, not per row.
template <typename T, size_t N>
T AssignmentRecord::*FindMember(const MemberColumn<T> (&table)[N], std::string_view name) {
  for (const MemberColumn<T>& entry : table)
    if (entry.name == name) return entry.member;
  return nullptr;
}

struct NamedKind {
  std::string_view name;
  AssignmentColumn kind;
};

// An unlisted header gives kSkip, so columns this reader does not handle are ignored and cause no
// error.
AssignmentColumn FindKind(std::initializer_list<NamedKind> kinds, std::string_view header) {
  for (const NamedKind& entry : kinds)
    if (entry.name == header) return entry.kind;
  return AssignmentColumn::kSkip;
}

// Chooses in two steps: the field's value type in the catalogue selects a group, then the header
// selects an entry in it. A header whose catalogue type differs from the group it is listed in is
// therefore skipped. The column maps must be built before this is called.
ResolvedColumn ResolveAssignmentColumn(const XlsLoad& load, std::string_view header) {
  using K = AssignmentColumn;
  ResolvedColumn column;
  column.calendar = header == "rsrc__clndr_id";
  column.curve = header == "curv_id";
  const FieldDescriptor* field = load.FieldOfColumn(XlsTable::kAssignment, header);
  // A header without a catalogue field is treated as kInt, which has no case and falls to the
  // default group. The four headers listed there are thus recognised even when the catalogue lacks
  // them.
  switch (field ? field->value_type : ValueType::kInt) {
    case ValueType::kBool:
      column.kind = FindKind({{"task__auto_compute_act_flag", K::kTaskAutoCompute},
                              {"rsrc__active_flag", K::kResourceActive},
                              {"rsrc__auto_compute_act_flag", K::kResourceAutoCompute},
                              {"cost_qty_link_flag", K::kCostQtyLink},
                              {"rollup_dates_flag", K::kRollupDates}},
                             header);
      break;
    case ValueType::kDouble:
      if (header == "ot_factor") column.kind = K::kOtFactor;
      break;
    case ValueType::kString:
      column.kind = FindKind({{"task__task_name", K::kTaskName},
                              {"task__wbs_name", K::kWbsName},
                              {"rsrc__email_addr", K::kResourceEmail},
                              {"rsrc__office_phone", K::kResourceOfficePhone},
                              {"rsrc__other_phone", K::kResourceOtherPhone},
                              {"rsrc__rsrc_name", K::kResourceName},
                              {"create_user", K::kCreateUser}},
                             header);
      break;
    case ValueType::kCost:
      if ((column.cost = FindMember(kCostColumns, header))) column.kind = K::kCost;
      break;
    case ValueType::kUnit:
      if (header == "rsrc__def_qty_per_hr") {
        column.kind = K::kResourceDefQty;
      } else if (header == "rsrc__max_qty_per_hr") {
        column.kind = K::kResourceMaxQty;
      } else if (header == "cost_per_qty") {
        column.kind = K::kPrice;
        // The price is held in an s_unit field, so it shares the unit pointer, but it has its own
        // kind because its values are built with a different last argument.
        column.unit = &AssignmentRecord::cost_per_qty;
      } else if ((column.unit = FindMember(kPerTimeColumns, header))) {
        column.kind = K::kPerTime;
      } else if ((column.unit = FindMember(kWorkColumns, header))) {
        column.kind = K::kWork;
      }
      break;
    case ValueType::kDate:
      if ((column.date = FindMember(kDateColumns, header))) column.kind = K::kDate;
      break;
    case ValueType::kDuration:
      if ((column.duration = FindMember(kDurationColumns, header))) column.kind = K::kDuration;
      break;
    case ValueType::kPercent:
      if (header == "effort_complete_pct") column.kind = K::kEffortPct;
      break;
    default:
      column.kind = FindKind({{"skill_level", K::kSkillLevel},
                              {"cost_per_qty_source_type", K::kRateSource},
                              {"rate_type", K::kRateType},
                              {"rsrc_type", K::kResourceType}},
                             header);
      break;
  }
  return column;
}

// The presence names a handled column records: its own header in the
// assignment set, and for joined columns the joined field in its own set.
void RecordAssignmentPresence(XlsLoad& load, AssignmentColumn kind, std::string_view header) {
  using K = AssignmentColumn;
  struct Joined {
    K kind;
    XlsTable table;
    std::string_view name;
  };
  // A kind may have several entries. One WBS name column records wbs_name for the WBS table, and
  // both wbs_name and _project__proj_name for the activity table, besides its own header.
  static constexpr Joined kJoined[] = {
      {K::kTaskAutoCompute, XlsTable::kActivity, "auto_compute_act_flag"},
      {K::kResourceActive, XlsTable::kResource, "active_flag"},
      {K::kResourceAutoCompute, XlsTable::kResource, "auto_compute_act_flag"},
      {K::kTaskName, XlsTable::kActivity, "task_code"},
      {K::kResourceEmail, XlsTable::kResource, "email_addr"},
      {K::kResourceOfficePhone, XlsTable::kResource, "office_phone"},
      {K::kResourceOtherPhone, XlsTable::kResource, "other_phone"},
      {K::kResourceName, XlsTable::kResource, "rsrc_name"},
      {K::kResourceDefQty, XlsTable::kResource, "def_qty_per_hr"},
      {K::kResourceMaxQty, XlsTable::kResource, "max_qty_per_hr"},
      {K::kWbsName, XlsTable::kWBS, "wbs_name"},
      {K::kWbsName, XlsTable::kActivity, "wbs_name"},
      {K::kWbsName, XlsTable::kActivity, "_project__proj_name"},
  };
  if (kind == K::kSkip) return;
  load.Record(XlsTable::kAssignment, header);
  // Runs through the whole table without stopping at a match, since one kind can own more than one
  // entry.
  for (const Joined& joined : kJoined)
    if (joined.kind == kind) load.Record(joined.table, joined.name);
}

// An empty cell gives a default s_unit, while a text without a leading number gives 0, so blank
// and zero stay distinct. With a factor of 8, "2.5" becomes 20.
s_unit UnitsOrNull(std::string_view text, double factor, int32_t kind) {
  return text.empty() ? s_unit() : s_unit(ReadLeadingNumber(text) * factor, kind);
}

// Takes only the value from the parsed text and clears the null mark itself, so the flag counts as
// set after this call even if the cell was empty.
void SetFlag(s_bool& target, std::string_view text) {
  target.value = s_bool(text).value;
  target.is_null = false;
}

}  // namespace

// Makes one assignment per row whose activity and resource are both found, then stores the other
// cells. The task__ and rsrc__ columns write through to the shared activity or resource, so when
// rows of one resource disagree, the last row stands. Unlike the relationship reader, a sheet
// without data rows returns true.
bool ReadXlsAssignments(XlsLoad& load, const XlsSheet& sheet) {
  const int32_t task_column = XlsColumnIndex(sheet, "task_id");
  const int32_t resource_column = XlsColumnIndex(sheet, "rsrc_id");
  if (task_column < 0 || resource_column < 0) return false;
  if (sheet.DataRows().empty()) return true;
  Document& document = load.document;
  std::vector<ResolvedColumn> columns;
  std::vector<std::string> headers;
  for (uint32_t c = 0; c < sheet.column_count; ++c) {
    headers.push_back(sheet.GetCellText(0, c));
    // The resolved column keeps flags and member pointers but no view of the header, so it stays
    // valid when the headers vector grows and moves its strings. Both vectors are indexed by
    // column number.
    columns.push_back(ResolveAssignmentColumn(load, headers.back()));
  }
  const ByText<ActivityRecord> activities = ActivitiesByCode(document);
  const ByText<ResourceRecord> resources = ResourcesByShortName(document);
  using K = AssignmentColumn;
  XlsCellScratch scratch;
  // Presence names are recorded once per column, by the first row that
  // stores something through it.
  std::vector<char> recorded_column(columns.size(), 0);
  for (const uint32_t r : sheet.DataRows()) {
    ActivityRecord* activity = activities.Find(sheet.CellText(r, static_cast<uint32_t>(task_column), scratch));
    ResourceRecord* resource = resources.Find(sheet.CellText(r, static_cast<uint32_t>(resource_column), scratch));
    // Skipped before CreateAssignment, so no assignment exists without both an activity and a
    // resource.
    if (!activity || !resource) continue;
    AssignmentRecord* assignment = document.CreateAssignment();
    // Linked both ways, as relationships are: the assignment points at its two ends and each end
    // lists it.
    assignment->activity = activity;
    activity->AddAssignment(assignment);
    assignment->resource = resource;
    resource->AddAssignment(assignment);
    // Repeated on each row at no harm, since the names go into a set. Recording here, not before
    // the loop, means a sheet where no row matches does not make the two ID columns available.
    load.Record(XlsTable::kAssignment, "task_id");
    load.Record(XlsTable::kAssignment, "rsrc_id");
    for (uint32_t c = 0; c < sheet.column_count; ++c) {
      const ResolvedColumn& column = columns[c];
      if (column.kind == K::kSkip && !column.calendar && !column.curve) continue;
      const std::string_view text = sheet.CellText(r, c, scratch);
      // Cleared by the cases that find nowhere to store the cell, so that the column is not marked
      // as met and a later row can still mark it.
      bool recorded = true;
      switch (column.kind) {
        case K::kSkip:
          recorded = false;
          break;
        case K::kTaskAutoCompute:
          SetFlag(activity->auto_compute_act_flag, text);
          break;
        case K::kResourceActive:
          SetFlag(resource->active_flag, text);
          break;
        case K::kResourceAutoCompute:
          SetFlag(resource->auto_compute_act_flag, text);
          break;
        case K::kCostQtyLink:
          SetFlag(assignment->cost_qty_link_flag, text);
          break;
        case K::kRollupDates:
          SetFlag(assignment->rollup_dates_flag, text);
          break;
        case K::kTaskName:
          activity->task_name = s_string(WidenXlsText(text));
          break;
        case K::kWbsName:
          // The name is written to the WBS record itself, so it changes for every activity that
          // points at that record. An activity without a WBS stores nothing.
          if (activity->wbs) {
            activity->wbs->wbs_name = s_string(WidenXlsText(text));
          } else {
            recorded = false;
          }
          break;
        case K::kResourceEmail:
          resource->email_addr = s_string(WidenXlsText(text));
          break;
        case K::kResourceOfficePhone:
          resource->office_phone = s_string(WidenXlsText(text));
          break;
        case K::kResourceOtherPhone:
          resource->other_phone = s_string(WidenXlsText(text));
          break;
        case K::kResourceName:
          resource->rsrc_name = s_string(WidenXlsText(text));
          break;
        case K::kCreateUser:
          assignment->create_user = s_string(WidenXlsText(text));
          break;
        case K::kResourceDefQty:
          resource->def_qty_per_hr = UnitsOrNull(text, 1, 2);
          break;
        case K::kResourceMaxQty:
          // The limit belongs to the resource's current rate, not to the resource, so without a
          // current rate the cell is dropped.
          if (model::ResourceRateRecord* rate = resource->GetCurrentRate()) {
            rate->max_qty_per_hr = UnitsOrNull(text, 1, 2);
          } else {
            recorded = false;
          }
          break;
        case K::kPerTime:
          assignment->*column.unit = UnitsOrNull(text, 1, 2);
          break;
        case K::kPrice:
          assignment->*column.unit = UnitsOrNull(text, 1, 4);
          break;
        case K::kWork:
          // Work is stored in hours: with QT_Week (40 hours) a cell of "3" becomes 120.
          assignment->*column.unit = UnitsOrNull(text, load.unit_hours, 0);
          break;
        case K::kOtFactor:
          assignment->ot_factor = text.empty() ? model::NullNumber() : s_double(ReadLeadingNumber(text));
          break;
        case K::kCost:
          // Unlike quantities, dates and durations, an empty cost cell is not kept apart from
          // zero: it is stored as 0.
          assignment->*column.cost = s_cost(ReadLeadingNumber(text));
          break;
        case K::kDate:
          assignment->*column.date = text.empty() ? s_date() : s_date(text, s_date::kSpreadsheetForm);
          break;
        case K::kDuration:
          assignment->*column.duration = text.empty() ? s_dur() : s_dur(ReadLeadingNumber(text) * load.duration_hours);
          break;
        case K::kEffortPct:
          // An empty cell also reads as 0 here, and the null mark is cleared, so the percentage
          // always counts as given.
          assignment->effort_complete_pct = s_percent(ReadLeadingNumber(text));
          assignment->effort_complete_pct.is_null = false;
          break;
        case K::kSkillLevel:
          assignment->skill_level.code = s_proficiency_level(WidenXlsText(text)).code;
          break;
        case K::kRateSource:
          assignment->cost_per_qty_source_type = s_rate_source(WidenXlsText(text));
          assignment->cost_per_qty_source_type.is_null = false;
          break;
        case K::kRateType:
          assignment->rate_type = s_rate_type(WidenXlsText(text));
          assignment->rate_type.is_null = false;
          break;
        case K::kResourceType:
          assignment->rsrc_type = s_resource_type(WidenXlsText(text));
          assignment->rsrc_type.is_null = false;
          break;
      }
      if (recorded && !recorded_column[c]) {
        RecordAssignmentPresence(load, column.kind, headers[c]);
        recorded_column[c] = 1;
      }
      // Renames the calendar the resource already has, so other users of that record see the new
      // name too, and points the assignment at it. A resource without a calendar is passed over;
      // none is created for it.
      if (column.calendar && resource->calendar) {
        s_string name(WidenXlsText(text));
        name.is_null = false;
        resource->calendar->clndr_name = name;
        assignment->calendar = resource->calendar;
        load.Record(XlsTable::kAssignment, "rsrc__clndr_id");
        load.Record(XlsTable::kResource, "clndr_id");
      }
      // Each row gets a curve record of its own, with no search for an equal name: two rows naming
      // the same curve yield two records.
      if (column.curve) {
        model::ResourceCurveRecord* curve = document.CreateResourceCurve();
        curve->curv_name = s_string(WidenXlsText(text));
        assignment->curve = curve;
        load.Record(XlsTable::kAssignment, "curv_id");
      }
    }
  }
  return true;
}

}  // namespace primavera::document
