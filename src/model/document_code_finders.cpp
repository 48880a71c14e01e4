// The document's finders of code types, values and assignments, user-defined
// field types and values, and financial periods and their actuals.

#include "model/document.h"
#include "model/records.h"

namespace primavera::document {

namespace {

// Clearing first lets the map be rebuilt from scratch. The map holds raw pointers into records
// that the list owns, so it must not be used for a record after that record is destroyed.
template <typename Record, typename Key>
void FillMap(IdMap<Record>& map, const std::vector<std::unique_ptr<Record>>& list, Key key) {
  map.Clear();
  for (const auto& record : list) map.Add(key(*record).value, record.get());
}

// Linear scan in list order: when several records match, the earliest in the list is returned, and
// null when none does. The cost grows with the list, unlike the look-ups by id.
template <typename Record, typename Match>
Record* First(const std::vector<std::unique_ptr<Record>>& list, Match match) {
  for (const auto& record : list)
    if (match(*record)) return record.get();
  return nullptr;
}

// The mapped type must be a pointer, since a missing key yields null. The activity period actuals
// map to vectors and therefore have their own look-up.
template <typename Map>
auto FindIn(const Map& map, uint64_t key) -> typename Map::mapped_type {
  const auto it = map.find(key);
  return it == map.end() ? nullptr : it->second;
}

}  // namespace

// Must run before LinkActivityCodes and LinkResourceCodes, which resolve their types and values
// through these maps. It reads only ids, so it needs no links between records.
void Document::BuildCodeIdMaps() {
  FillMap(udf_type_ids, udftype_list, [](const auto& r) { return r.udf_type_id; });
  FillMap(activity_code_type_ids, actvtype_list, [](const auto& r) { return r.actv_code_type_id; });
  FillMap(project_code_type_ids, pcattype_list, [](const auto& r) { return r.proj_catg_type_id; });
  FillMap(project_code_ids, pcatval_list, [](const auto& r) { return r.proj_catg_id; });
  FillMap(resource_code_type_ids, rcattype_list, [](const auto& r) { return r.rsrc_catg_type_id; });
  FillMap(resource_code_ids, rcatval_list, [](const auto& r) { return r.rsrc_catg_id; });
  FillMap(financial_period_ids, findates_list, [](const auto& r) { return r.fin_dates_id; });
  // One assignment is kept per project and code type: emplace leaves an existing entry alone, so
  // if project 4 has two assignments of type 9, the first in load order is the one found.
  project_code_assignments.clear();
  for (const auto& a : projpcat_list)
    project_code_assignments.emplace(OwnerTypeKey(a->proj_id.value, a->proj_catg_type_id.value), a.get());
  resource_code_assignments.clear();
  for (const auto& a : rsrcrcat_list)
    resource_code_assignments.emplace(OwnerTypeKey(a->rsrc_id.value, a->rsrc_catg_type_id.value), a.get());
  // Every actual of an activity and period, in load order: which one is
  // found depends on the links at the time of the look-up.
  activity_period_actuals.clear();
  // The subscript creates an empty vector for a new key, and later actuals of the same key are
  // appended behind it.
  for (const auto& a : taskfin_list)
    activity_period_actuals[OwnerTypeKey(a->task_id.value, a->fin_dates_id.value)].push_back(a.get());
  // Here a duplicate of assignment and period is dropped from the map, not from the list; the
  // first loaded stays findable.
  assignment_period_actuals.clear();
  for (const auto& a : trsrcfin_list)
    assignment_period_actuals.emplace(OwnerTypeKey(a->taskrsrc_id.value, a->fin_dates_id.value), a.get());
}

model::UDFTypeRecord* Document::FindUDFTypeById(uint32_t id) const { return udf_type_ids.Find(id); }

model::UDFTypeRecord* Document::FindUDFTypeByLabel(std::wstring_view label) const {
  return First(udftype_list, [&](const auto& t) { return t.udf_type_label.text == label; });
}

// The table name is compared exactly, through the value's linked type. A value whose type is not
// linked is passed over here, though the overload without a table name can still return it.
model::UDFValueRecord* Document::FindUDFValue(uint32_t owner_id, uint32_t type_id, std::wstring_view table_name) const {
  return udf_values_by_owner_and_type.FindFirst(
      OwnerTypeKey(owner_id, type_id), [&](const auto& v) { return v.type && v.type->table_name.text == table_name; });
}

model::UDFValueRecord* Document::FindUDFValue(uint32_t owner_id, uint32_t type_id) const {
  return udf_values_by_owner_and_type.FindFirst(OwnerTypeKey(owner_id, type_id), [](const auto&) { return true; });
}

model::ActivityCodeTypeRecord* Document::FindActivityCodeTypeById(uint32_t id) const {
  return activity_code_type_ids.Find(id);
}

// Column keys are written by LinkActivityCodes, so a generated key matches only after that step
// has run.
model::ActivityCodeTypeRecord* Document::FindActivityCodeTypeByKey(std::wstring_view column_key) const {
  return First(actvtype_list, [&](const auto& t) { return t.column_key.text == column_key; });
}

model::ActivityCodeRecord* Document::FindActivityCodeById(uint32_t id) const { return activity_code_ids.Find(id); }

// LinkActivityCodes replaces a child's short name with its dotted path, so after linking a value B
// under A is sought as "A.B", not "B". Paths can also be cut, and the comparison is with the text
// as stored.
model::ActivityCodeRecord* Document::FindActivityCodeByTypeAndShortName(uint32_t type_id,
                                                                        std::wstring_view short_name) const {
  return First(actvcode_list, [&](const auto& c) {
    return c.actv_code_type_id.value == type_id && c.short_name.text == short_name;
  });
}

// Types are ignored: if two types each have a value with this name, the one earlier in the list is
// returned. Use the look-up with a type id where that matters.
model::ActivityCodeRecord* Document::FindActivityCodeByShortName(std::wstring_view short_name) const {
  return First(actvcode_list, [&](const auto& c) { return c.short_name.text == short_name; });
}

model::ActivityCodeAssignmentRecord* Document::FindActivityCodeAssignment(uint32_t task_id, uint32_t type_id) const {
  return code_assignments_by_activity_and_type.FindFirst(OwnerTypeKey(task_id, type_id), [](const auto&) { return true; });
}

model::ProjectCodeTypeRecord* Document::FindProjectCodeTypeById(uint32_t id) const {
  return project_code_type_ids.Find(id);
}

model::ProjectCodeRecord* Document::FindProjectCodeById(uint32_t id) const { return project_code_ids.Find(id); }

// The ids must go into the key in the order used when the map was filled, owner first and type
// second.
model::ProjectCodeAssignmentRecord* Document::FindProjectCodeAssignment(uint32_t proj_id, uint32_t type_id) const {
  return FindIn(project_code_assignments, OwnerTypeKey(proj_id, type_id));
}

model::ResourceCodeTypeRecord* Document::FindResourceCodeTypeById(uint32_t id) const {
  return resource_code_type_ids.Find(id);
}

model::ResourceCodeRecord* Document::FindResourceCodeById(uint32_t id) const { return resource_code_ids.Find(id); }

// As with activity codes, the name to pass after LinkResourceCodes is the stored dotted path,
// including the parents' names.
model::ResourceCodeRecord* Document::FindResourceCodeByTypeAndShortName(uint32_t type_id,
                                                                        std::wstring_view short_name) const {
  return First(rcatval_list, [&](const auto& c) {
    return c.rsrc_catg_type_id.value == type_id && c.rsrc_catg_short_name.text == short_name;
  });
}

model::ResourceCodeRecord* Document::FindResourceCodeByShortName(std::wstring_view short_name) const {
  return First(rcatval_list, [&](const auto& c) { return c.rsrc_catg_short_name.text == short_name; });
}

model::ResourceCodeAssignmentRecord* Document::FindResourceCodeAssignment(uint32_t rsrc_id, uint32_t type_id) const {
  return FindIn(resource_code_assignments, OwnerTypeKey(rsrc_id, type_id));
}

model::FinancialPeriodRecord* Document::FindFinancialPeriodById(uint32_t stored_id) const {
  return financial_period_ids.Find(stored_id);
}

// Several actuals can share an activity id and period, so the key alone does not decide. With two
// candidates of projects 10 and 20 whose linked activity belongs to project 20, the first is
// skipped and the second returned.
model::ActivityPeriodActualRecord* Document::FindActivityPeriodActual(uint32_t task_id,
                                                                      uint32_t stored_period_id) const {
  const auto it = activity_period_actuals.find(OwnerTypeKey(task_id, stored_period_id));
  if (it == activity_period_actuals.end()) return nullptr;
  for (model::ActivityPeriodActualRecord* actual : it->second) {
    // The link may be null, and such an actual is never returned. Before the actuals are linked to
    // their activities, this look-up therefore finds nothing.
    const model::ActivityRecord* activity = actual->activity;
    if (activity && activity->task_id.value == task_id && actual->proj_id.value == activity->proj_id.value)
      return actual;
  }
  return nullptr;
}

// Needs no links, unlike the activity look-up above: the key alone decides, and null means that no
// actual was loaded for the pair when the map was built.
model::AssignmentPeriodActualRecord* Document::FindAssignmentPeriodActual(uint32_t taskrsrc_id,
                                                                          uint32_t stored_period_id) const {
  return FindIn(assignment_period_actuals, OwnerTypeKey(taskrsrc_id, stored_period_id));
}

}  // namespace primavera::document
