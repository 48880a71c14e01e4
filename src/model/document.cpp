/*
 * Creates the records of a document, indexes them by id and answers look-ups over them. The table
 * list macro is expanded several times here, giving each table its single and batch factories, its
 * entry in the record count and its name. Loading has an order: the lists are filled first, then
 * BuildIdMaps files raw pointers to their records, and only then can the link steps resolve ids
 * through the finders. The factories do not touch the maps, so a record appended after BuildIdMaps
 * stays unknown to the finders by id until it is filed there.
 */
#include "model/document.h"

#include <algorithm>
#include <functional>
#include <iterator>

#include "catalog/field_catalog.h"
#include "model/records.h"
#include "platform/parallel.h"
#include "values/display_settings.h"
#include "values/translator.h"

namespace primavera::document {

namespace {

// The factory's part beyond the record's own defaults: the back-pointer and
// the load index for the records that carry them.
template <typename Record>
std::unique_ptr<Record> NewRecord(Document& document, size_t load_index) {
  auto record = std::make_unique<Record>();
  // Both tests are made at compile time for each record type, so renaming either field in a record
  // drops its assignment here without a build error.
  if constexpr (requires { record->document; }) record->document = &document;
  if constexpr (requires { record->load_index; }) record->load_index = s_int(static_cast<int32_t>(load_index));
  return record;
}

template <typename Record>
Record* Append(Document& document, std::vector<std::unique_ptr<Record>>& list) {
  // The size is read before the push, so the load index equals the record's position in the list:
  // 0 for the first one.
  list.push_back(NewRecord<Record>(document, list.size()));
  return list.back().get();
}

// Many at once (a big table's rows): made side by side into their places.
template <typename Record>
void AppendMany(Document& document, std::vector<std::unique_ptr<Record>>& list, size_t count,
                std::vector<Record*>& made) {
  const size_t first = list.size();
  // The list reaches its final size before the parallel part starts. Each step then writes only
  // its own elements of the list and of `made`, so no lock is needed and nothing moves during the
  // work. With 10 records present, k = 3 fills position 13 and gets load index 13, as single
  // factory calls would give.
  list.resize(first + count);
  made.resize(count);
  platform::ParallelForRanges(count, 1024, [&](size_t begin, size_t end) {
    for (size_t k = begin; k < end; ++k) {
      list[first + k] = NewRecord<Record>(document, first + k);
      made[k] = list[first + k].get();
    }
  });
}

template <typename Record, typename Key>
void BuildMap(IdMap<Record>& map, const std::vector<std::unique_ptr<Record>>& list, Key key) {
  // Clearing first lets the maps be built again from changed lists. Reserving the full count
  // avoids growing, which would file the entries again, and adding in list order is what makes the
  // first loaded record win.
  map.Clear();
  map.Reserve(list.size());
  for (const auto& record : list) map.Add(key(*record).value, record.get());
}

template <typename Record, typename Match>
Record* FindFirst(const std::vector<std::unique_ptr<Record>>& list, Match match) {
  // A linear scan from the front: among several matches the earliest in the list is returned.
  for (const auto& record : list)
    if (match(*record)) return record.get();
  return nullptr;
}

}  // namespace

Document::Document(DocumentContext* owner_context)
    : owner(owner_context),
      field_catalog(std::make_unique<FieldCatalog>()),
      code_page(Translator::GetInstance().code_page) {
  export_date.is_null = true;
}

// The background thread reads the lists: it ends before anything is freed.
Document::~Document() { WaitForBackgroundComputation(); }

void Document::ApplyDisplayState() const {
  // The money texts are replaced only when the document has its own, while the decimal flag below
  // is always written.
  if (display_state.money_texts) {
    PriceDisplaySymbols() = *display_state.money_texts;
    CostDisplaySymbols() = *display_state.money_texts;
  }
  XerDecimalComma() = display_state.decimal_comma;
}

#define PRIMAVERA_DEFINE_FACTORY(list, Class, factory) \
  model::Class* Document::factory() { return Append(*this, list); }
// The batch specialisations below are chosen by record class, so a class may stand in the table
// list only once; a second entry would define the same function twice.
PRIMAVERA_DOCUMENT_TABLES(PRIMAVERA_DEFINE_FACTORY)
#undef PRIMAVERA_DEFINE_FACTORY

#define PRIMAVERA_DEFINE_BATCH_FACTORY(list, Class, factory)                                    \
  template <>                                                                                    \
  void Document::CreateRecords<model::Class>(size_t count, std::vector<model::Class*>& made) { \
    AppendMany(*this, list, count, made);                                                        \
  }
PRIMAVERA_DOCUMENT_TABLES(PRIMAVERA_DEFINE_BATCH_FACTORY)
#undef PRIMAVERA_DEFINE_BATCH_FACTORY

void Document::BuildIdMaps() {
  // The maps are apart from each other: the big ones are built side by side.
  const std::function<void()> parts[] = {
      [&] { BuildMap(activity_ids, task_list, [](const auto& r) { return r.task_id; }); },
      [&] { BuildMap(assignment_ids, taskrsrc_list, [](const auto& r) { return r.taskrsrc_id; }); },
      [&] {
        // Type 5 and owner 7 give the key 5 * 2^32 + 7 = 21474836487, so the records sort by type
        // first and by owner within it.
        udf_values_by_owner_and_type.Build(udfvalue_list,
                                           [](const auto& r) { return OwnerTypeKey(r.fk_id.value, r.udf_type_id.value); });
      },
      [&] {
        code_assignments_by_activity_and_type.Build(
            taskactv_list, [](const auto& r) { return OwnerTypeKey(r.task_id.value, r.actv_code_type_id.value); });
      },
      [&] {
        BuildMap(wbs_ids, projwbs_list, [](const auto& r) { return r.wbs_id; });
        BuildMap(activity_code_ids, actvcode_list, [](const auto& r) { return r.actv_code_id; });
        BuildMap(project_ids, project_list, [](const auto& r) { return r.proj_id; });
        BuildMap(obs_ids, obs_list, [](const auto& r) { return r.obs_id; });
        BuildMap(resource_ids, rsrc_list, [](const auto& r) { return r.rsrc_id; });
        BuildMap(calendar_ids, calendar_list, [](const auto& r) { return r.clndr_id; });
        BuildMap(currency_ids, currtype_list, [](const auto& r) { return r.curr_id; });
        BuildMap(role_ids, roles_list, [](const auto& r) { return r.role_id; });
        BuildMap(shift_ids, shift_list, [](const auto& r) { return r.shift_id; });
        BuildMap(curve_ids, rsrccurvdata_list, [](const auto& r) { return r.curv_id; });
        BuildCodeIdMaps();
      },
  };
  // The parts only read the lists and each fills maps of its own, so a map added here must belong
  // to one part alone. `parts` is a local array, so all of them must have finished before this
  // returns.
  platform::ParallelFor(std::size(parts), [&](size_t k) { parts[k](); });
}

void Document::LinkActivitySteps() {
  for (const auto& step : taskproc_list) {
    // A step with an unknown activity id gets a null activity and remains in the list. The project
    // comes from the step's own proj_id, not from the activity.
    step->activity = FindActivityById(step->task_id.value);
    step->project = FindProjectById(step->proj_id.value);
    if (step->activity) step->activity->AddStep(step.get());
  }
}

// The finders by id give nullptr for an unknown id and also while their map is still empty.
model::Project* Document::FindProjectById(uint32_t id) const { return project_ids.Find(id); }
model::WBSRecord* Document::FindWBSById(uint32_t id) const { return wbs_ids.Find(id); }
model::OBSRecord* Document::FindOBSById(uint32_t id) const { return obs_ids.Find(id); }
model::ActivityRecord* Document::FindActivityById(uint32_t id) const { return activity_ids.Find(id); }
model::ResourceRecord* Document::FindResourceById(uint32_t id) const { return resource_ids.Find(id); }
model::AssignmentRecord* Document::FindAssignmentById(uint32_t id) const { return assignment_ids.Find(id); }
model::CalendarRecord* Document::FindCalendarById(uint32_t id) const { return calendar_ids.Find(id); }
model::CurrencyRecord* Document::FindCurrencyById(uint32_t id) const { return currency_ids.Find(id); }
model::RoleRecord* Document::FindRoleById(uint32_t id) const { return role_ids.Find(id); }
model::ShiftRecord* Document::FindShiftById(uint32_t id) const { return shift_ids.Find(id); }
model::ResourceCurveRecord* Document::FindResourceCurveById(uint32_t id) const { return curve_ids.Find(id); }

model::CalendarRecord* Document::FindCalendarByName(std::wstring_view name) const {
  return FindFirst(calendar_list, [&](const auto& c) { return c.clndr_name.text == name; });
}

model::CalendarRecord* Document::FindDefaultCalendar() const {
  return FindFirst(calendar_list, [](const auto& c) { return c.default_flag.value; });
}

model::ShiftRecord* Document::FindShiftByName(std::wstring_view name) const {
  return FindFirst(shift_list, [&](const auto& s) { return s.shift_name.text == name; });
}

void Document::LinkShifts() {
  for (const auto& period : shiftper_list) {
    // A period whose shift is not found keeps its link and hours as they were.
    if (model::ShiftRecord* shift = FindShiftById(period->shift_id.value)) {
      shift->AddPeriod(period.get());
      period->shift = shift;
    }
  }
  for (const auto& shift : shift_list) {
    auto& periods = shift->periods;
    // The hours below are differences between neighbours, so the periods must be in start order
    // first. The stable sort keeps equal starts in load order.
    std::stable_sort(periods.begin(), periods.end(), [](const auto* a, const auto* b) {
      return a->shift_start_hr_num.minutes < b->shift_start_hr_num.minutes;
    });
    for (size_t i = 0; i < periods.size(); ++i) {
      // A period lasts until the next one starts, and the last until the first starts again a day
      // later. Starts at 360, 840 and 1320 give 8 hours each, the last from 360 + 1440 - 1320 =
      // 480 minutes. A single period gets 24 hours, a part of an hour is dropped, and of two equal
      // starts the earlier entry gets 0.
      const int64_t start = periods[i]->shift_start_hr_num.minutes;
      const int64_t next =
          i + 1 < periods.size() ? periods[i + 1]->shift_start_hr_num.minutes : periods[0]->shift_start_hr_num.minutes + 1440;
      periods[i]->period_hours = s_int(static_cast<int32_t>((next - start) / 60));
    }
  }
}

namespace {
// "task_list" names the table TASK.
bool IsListOfTable(std::string_view list, std::string_view table) {
  // Cuts off "_list", so the name must have at least these five characters. The comparison raises
  // the list's letters to capitals but leaves the table name alone: "TASK" matches and "task" does
  // not.
  list.remove_suffix(5);
  if (list.size() != table.size()) return false;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] - 'a' + 'A' != table[i]) return false;
  return true;
}

std::string TableOfList(std::string_view list) {
  std::string table(list.substr(0, list.size() - 5));
  for (char& c : table) c = static_cast<char>(c - 'a' + 'A');
  return table;
}
}  // namespace

size_t Document::RecordCount(std::string_view p6_table) const {
#define PRIMAVERA_COUNT_LIST(list, Class, factory) \
  if (IsListOfTable(#list, p6_table)) return list.size();
  PRIMAVERA_DOCUMENT_TABLES(PRIMAVERA_COUNT_LIST)
#undef PRIMAVERA_COUNT_LIST
  return 0;
}

std::vector<std::string_view> Document::TableNames() {
  // The strings are built once and live until the program ends, so the returned views stay valid
  // after the call.
  static const std::vector<std::string> names = {
#define PRIMAVERA_NAME_LIST(list, Class, factory) TableOfList(#list),
      PRIMAVERA_DOCUMENT_TABLES(PRIMAVERA_NAME_LIST)
#undef PRIMAVERA_NAME_LIST
  };
  return {names.begin(), names.end()};
}

bool Document::IsAutoFilterOn(int table_kind) const {
  // Uses find because a const method cannot insert; an unknown kind reads as off.
  const auto it = auto_filter_on_.find(table_kind);
  return it != auto_filter_on_.end() && it->second;
}

void Document::SetAutoFilterOn(int table_kind, bool on) {
  if (table_kind == 0 || table_kind == 2) auto_filter_on_[table_kind] = on;
}

}  // namespace primavera::document
