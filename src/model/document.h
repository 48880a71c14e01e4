#pragma once
// One loaded P6 data set: the source file's header, the field catalogue, one
// owning list of records per P6 table, the id maps and a few flags. The three
// loaders (XER, P6 XML, spreadsheet) derive from it.
//
// Records are created only through the factories, which append to the
// table's list; the document owns them and they stay where they are (lists
// hold unique_ptr), so pointers between records never dangle while the
// document lives. Finders return the first record in load order, or nullptr.
//
// Threads: built, linked and edited on the UI thread. The background
// computation writes only the calendars' day caches and the assignments'
// daily distributions, while `busy` is set.

#include <array>
#include <atomic>
#include <chrono>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/document_tables.h"
#include "values/date_value.h"
#include "values/display_settings.h"
#include "values/enum_values.h"
#include "values/string_value.h"
#include "values/unit_values.h"

namespace primavera {
class FieldCatalog;
}

namespace primavera::model {
#define PRIMAVERA_DECLARE_RECORD(list, Class, factory) class Class;
PRIMAVERA_DOCUMENT_TABLES(PRIMAVERA_DECLARE_RECORD)
#undef PRIMAVERA_DECLARE_RECORD
}  // namespace primavera::model

class DocumentContext;

namespace primavera::document {

// Records of one table by their 32-bit id; the first one added of an id wins.
template <typename Record>
class IdMap {
 public:
  void Add(uint32_t id, Record* record) {
    if (!record) return;
    if ((count_ + 1) * 2 > slots_.size()) Grow(slots_.empty() ? 16 : slots_.size() * 2);
    for (size_t k = Home(id);; k = (k + 1) & mask_) {
      Slot& slot = slots_[k];
      if (!slot.record) {
        slot = {id, record};
        ++count_;
        return;
      }
      if (slot.id == id) return;  // the first one stays
    }
  }
  // Only when the id's entry is this record: another record of the same id
  // keeps its entry.
  void Erase(uint32_t id, const Record* record) {
    if (slots_.empty()) return;
    size_t hole = Home(id);
    for (;; hole = (hole + 1) & mask_) {
      if (!slots_[hole].record) return;
      if (slots_[hole].id == id) break;
    }
    if (slots_[hole].record != record) return;
    // Backward shift: entries after the hole that may sit in it move up, so
    // every probe still reaches its entry.
    for (size_t k = (hole + 1) & mask_; slots_[k].record; k = (k + 1) & mask_) {
      const size_t home = Home(slots_[k].id);
      if (((k - home) & mask_) >= ((k - hole) & mask_)) {
        slots_[hole] = slots_[k];
        hole = k;
      }
    }
    slots_[hole] = Slot{};
    --count_;
  }
  Record* Find(uint32_t id) const {
    if (slots_.empty()) return nullptr;
    for (size_t k = Home(id);; k = (k + 1) & mask_) {
      const Slot& slot = slots_[k];
      if (!slot.record) return nullptr;
      if (slot.id == id) return slot.record;
    }
  }
  void Clear() {
    slots_.clear();
    count_ = 0;
    mask_ = 0;
  }
  // Room for `count` entries without growing.
  void Reserve(size_t count) {
    size_t size = 16;
    while (size < count * 2) size *= 2;
    if (size > slots_.size()) Grow(size);
  }

 private:
  // Open addressing with linear probes: one flat array, no node per entry.
  struct Slot {
    uint32_t id = 0;
    Record* record = nullptr;  // null: free
  };

  size_t Home(uint32_t id) const { return (uint64_t{id} * 0x9E3779B97F4A7C15ull >> 32) & mask_; }
  void Grow(size_t size) {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(size, Slot{});
    mask_ = size - 1;
    count_ = 0;
    for (const Slot& slot : old)
      if (slot.record) Add(slot.id, slot.record);
  }

  std::vector<Slot> slots_;
  size_t mask_ = 0;
  size_t count_ = 0;
};

// Records of one table grouped by a 64-bit key (an owner's id and a type id,
// see OwnerTypeKey), each group in load order: one sorted array, no node or vector
// per key. Keying by the pair keeps a look-up logarithmic even when a damaged
// file gives thousands of records one owner.
template <typename Record>
class GroupIndex {
 public:
  template <typename List, typename Key>
  void Build(const List& list, Key key) {
    entries_.clear();
    entries_.reserve(list.size());
    for (const auto& record : list) entries_.push_back({key(*record), record.get()});
    SortByKey();
  }
  // The first record of `key`, in load order, that `matches`; nullptr when none does.
  template <typename Match>
  Record* FindFirst(uint64_t key, Match matches) const {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), key,
                               [](const Entry& e, uint64_t k) { return e.key < k; });
    for (; it != entries_.end() && it->key == key; ++it)
      if (matches(*it->record)) return it->record;
    return nullptr;
  }

 private:
  struct Entry {
    uint64_t key;
    Record* record;
  };

  // By key, load order kept within a key: a radix sort by bytes, lowest
  // first, with a pass only for the bytes in which the keys differ. The
  // groups of a table of hundreds of thousands of records are sorted in a
  // few linear passes instead of a merge sort's many.
  void SortByKey() {
    const size_t n = entries_.size();
    if (std::is_sorted(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; }))
      return;
    if (n < 256) {
      std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
      return;
    }
    constexpr int kBytes = sizeof(uint64_t);
    std::array<std::array<size_t, 256>, kBytes> counts{};
    for (const Entry& e : entries_)
      for (int b = 0; b < kBytes; ++b) ++counts[b][(e.key >> (8 * b)) & 0xFF];
    std::vector<Entry> sorted(n);
    for (int b = 0; b < kBytes; ++b) {
      const int shift = 8 * b;
      if (counts[b][(entries_.front().key >> shift) & 0xFF] == n) continue;  // one value: nothing moves
      size_t start = 0;
      for (size_t& count : counts[b]) start += std::exchange(count, start);
      for (const Entry& e : entries_) sorted[counts[b][(e.key >> shift) & 0xFF]++] = e;
      entries_.swap(sorted);
    }
  }

  std::vector<Entry> entries_;
};

// The type in the high half: exports list user values by type, then by
// owner, so their index is in key order as read and needs no sort.
constexpr uint64_t OwnerTypeKey(uint32_t owner, uint32_t type) { return (uint64_t{type} << 32) | owner; }

class Document {
 public:
  explicit Document(DocumentContext* owner);
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;
  virtual ~Document();

  virtual bool LoadFromNarrowPath(const std::string& path) = 0;
  virtual bool LoadFromPath(const std::wstring& path) = 0;
  virtual void LinkRecords() = 0;
  virtual bool IsXER() const { return false; }
  virtual bool IsXLS() const { return false; }
  virtual bool IsXML() const { return false; }
  virtual bool IsProgressDataMissing() const { return false; }
  virtual bool HasStartFinishColumns() const { return false; }
  virtual bool HasUsableDateColumns() const { return false; }

  // Factories: a new record with its defaults, appended to its list.
#define PRIMAVERA_DECLARE_FACTORY(list, Class, factory) model::Class* factory();
  PRIMAVERA_DOCUMENT_TABLES(PRIMAVERA_DECLARE_FACTORY)
#undef PRIMAVERA_DECLARE_FACTORY
  // `count` new records of one kind appended at once, as `count` calls of its
  // factory would (made side by side: a big table's records), with their
  // pointers in list order in `made`.
  template <typename Record>
  void CreateRecords(size_t count, std::vector<Record*>& made);

  size_t GetProjectCount() const { return project_list.size(); }
  s_string GetXerVersion() const { return xer_version; }
  s_date GetExportDate() const { return export_date; }
  s_string GetExportUser() const { return header_texts[0]; }
  s_string GetExportUserName() const { return header_texts[1]; }
  s_string GetCurrencyName() const { return header_texts[2]; }
  s_string GetFileTitle() const { return title; }

  // Finders by id use hash maps built once by BuildIdMaps; the rest scan.
  model::Project* FindProjectById(uint32_t id) const;
  model::WBSRecord* FindWBSById(uint32_t id) const;
  model::OBSRecord* FindOBSById(uint32_t id) const;
  model::ActivityRecord* FindActivityById(uint32_t id) const;
  model::ResourceRecord* FindResourceById(uint32_t id) const;
  model::AssignmentRecord* FindAssignmentById(uint32_t id) const;
  model::CalendarRecord* FindCalendarById(uint32_t id) const;
  model::CalendarRecord* FindCalendarByName(std::wstring_view name) const;
  model::CalendarRecord* FindDefaultCalendar() const;
  model::CurrencyRecord* FindCurrencyById(uint32_t id) const;
  model::RoleRecord* FindRoleById(uint32_t id) const;
  model::ShiftRecord* FindShiftById(uint32_t id) const;
  model::ShiftRecord* FindShiftByName(std::wstring_view name) const;
  model::ResourceCurveRecord* FindResourceCurveById(uint32_t id) const;

  // Number of records of a P6 table ("TASK", "PROJWBS", ...); 0 for a table
  // the document does not hold.
  size_t RecordCount(std::string_view p6_table) const;
  // The P6 names of the tables held, in the document's order.
  static std::vector<std::string_view> TableNames();

  // Fills the id maps from the lists; where ids repeat, the first loaded wins.
  void BuildIdMaps();
  // Link steps of the main tables (document_main_links.cpp), shared by the
  // loaders. Activities to their project, WBS element, calendar and primary
  // resource and into their lists; with `under_project_root` an activity
  // whose WBS element is not found goes under its project's root element.
  void LinkActivities(bool under_project_root);
  // WBS elements to their OBS element, project, phase and parent (never a
  // loop). Without `roots_given` a project's root is its element whose
  // parent is not found; with it the roots are set already and an element
  // whose parent is not found goes under its project's root.
  void LinkWBS(bool roots_given);
  // Resources to their calendar, parent, rates, role, shift, currency and unit.
  void LinkResources();
  // Relationships to both activities and into their lists.
  void LinkRelationships();
  // Drops the assignments whose activity is not in the file or is another
  // project's, before anything links to them, so no record ever points at a
  // freed assignment; a kept one keeps its activity. With
  // `take_activity_project` an assignment naming no project takes its
  // activity's. The assignment id map is filed again when any was dropped.
  void DropOrphanAssignments(bool take_activity_project);
  // Assignments into their resources' and activities' lists, in list order.
  void AppendAssignmentsToOwners();
  // Projects' default calendars, calendars' base calendars, and the
  // calendars' working-time index.
  void LinkCalendars();
  // Gives each shift its periods, ordered by start, and their hours.
  void LinkShifts();
  // Gives each activity its steps, in load order.
  void LinkActivitySteps();
  // One activity field per activity code type; code values to their types,
  // parents (never themselves or a loop) and dotted paths; TASKACTV rows to
  // their activities and values.
  void LinkActivityCodes();
  // One resource field per resource code type; dotted paths of the values;
  // RSRCRCAT rows to their resources, values and types.
  void LinkResourceCodes();

  // True when the three user-defined fields of the linear schedule exist
  // with their data types.
  bool HasLinearSchedulingUDFs() const;
  // The order of the financial periods after a load: by start date, periods
  // without a usable start first.
  static bool CompareFinancialPeriodsByStart(const model::FinancialPeriodRecord& a,
                                             const model::FinancialPeriodRecord& b);
  // Sorts the FINDATES list stably in that order.
  void SortFinancialPeriods();

  // Finders: codes, user fields, financial periods
  // Period ids are the stored ones (ten times the file's). Finders by id and
  // the pair finders read the maps BuildCodeIdMaps fills; the short-name,
  // key and label finders scan.
  model::UDFTypeRecord* FindUDFTypeById(uint32_t id) const;
  model::UDFTypeRecord* FindUDFTypeByLabel(std::wstring_view label) const;
  model::UDFValueRecord* FindUDFValue(uint32_t owner_id, uint32_t type_id) const;
  // Only a value whose type belongs to `table_name` ("TASK", "RSRC", ...): a
  // spreadsheet's activity and resource fields may share a type id.
  model::UDFValueRecord* FindUDFValue(uint32_t owner_id, uint32_t type_id, std::wstring_view table_name) const;
  model::ActivityCodeTypeRecord* FindActivityCodeTypeById(uint32_t id) const;
  model::ActivityCodeTypeRecord* FindActivityCodeTypeByKey(std::wstring_view column_key) const;
  model::ActivityCodeRecord* FindActivityCodeById(uint32_t id) const;
  model::ActivityCodeRecord* FindActivityCodeByTypeAndShortName(uint32_t type_id, std::wstring_view short_name) const;
  model::ActivityCodeRecord* FindActivityCodeByShortName(std::wstring_view short_name) const;
  model::ActivityCodeAssignmentRecord* FindActivityCodeAssignment(uint32_t task_id, uint32_t type_id) const;
  model::ProjectCodeTypeRecord* FindProjectCodeTypeById(uint32_t id) const;
  model::ProjectCodeRecord* FindProjectCodeById(uint32_t id) const;
  model::ProjectCodeAssignmentRecord* FindProjectCodeAssignment(uint32_t proj_id, uint32_t type_id) const;
  model::ResourceCodeTypeRecord* FindResourceCodeTypeById(uint32_t id) const;
  model::ResourceCodeRecord* FindResourceCodeById(uint32_t id) const;
  model::ResourceCodeRecord* FindResourceCodeByTypeAndShortName(uint32_t type_id, std::wstring_view short_name) const;
  model::ResourceCodeRecord* FindResourceCodeByShortName(std::wstring_view short_name) const;
  model::ResourceCodeAssignmentRecord* FindResourceCodeAssignment(uint32_t rsrc_id, uint32_t type_id) const;
  model::FinancialPeriodRecord* FindFinancialPeriodById(uint32_t stored_id) const;
  // Only an actual linked to its activity, booked to the activity's project.
  model::ActivityPeriodActualRecord* FindActivityPeriodActual(uint32_t task_id, uint32_t stored_period_id) const;
  model::AssignmentPeriodActualRecord* FindAssignmentPeriodActual(uint32_t taskrsrc_id,
                                                                  uint32_t stored_period_id) const;
  // Fills the maps below from the lists (first loaded wins); part of BuildIdMaps.
  void BuildCodeIdMaps();
  IdMap<model::UDFTypeRecord> udf_type_ids;
  IdMap<model::ActivityCodeTypeRecord> activity_code_type_ids;
  IdMap<model::ProjectCodeTypeRecord> project_code_type_ids;
  IdMap<model::ProjectCodeRecord> project_code_ids;
  IdMap<model::ResourceCodeTypeRecord> resource_code_type_ids;
  IdMap<model::ResourceCodeRecord> resource_code_ids;
  IdMap<model::FinancialPeriodRecord> financial_period_ids;
  // Keyed by owner id (high half) and type or period id (low half).
  std::unordered_map<uint64_t, model::ProjectCodeAssignmentRecord*> project_code_assignments;
  std::unordered_map<uint64_t, model::ResourceCodeAssignmentRecord*> resource_code_assignments;
  std::unordered_map<uint64_t, std::vector<model::ActivityPeriodActualRecord*>> activity_period_actuals;
  std::unordered_map<uint64_t, model::AssignmentPeriodActualRecord*> assignment_period_actuals;

  // Finders: notebooks, expenses, roles, OBS
  model::NotebookTopicRecord* FindNotebookTopicById(uint32_t id) const;
  model::RoleRecord* FindRoleByShortName(std::wstring_view short_name) const;
  model::ExpenseCategoryRecord* FindExpenseCategoryById(uint32_t id) const;
  model::CostAccountRecord* FindCostAccountById(uint32_t id) const;
  model::PhaseRecord* FindPhaseById(uint32_t id) const;

  // Links: notebooks, expenses, roles, OBS. Each runs once per load, after
  // BuildIdMaps. A parent link that would close a cycle is refused, so the
  // OBS, role and cost-account trees are always trees.
  // The OBS tree: each element's parent and the parent's children.
  void LinkOBSParents();
  // The role tree, resource roles, prices (the last per role wins), limits
  // (sorted latest first) and the assigned flag.
  void LinkRoles();
  // TASKMEMO rows to their activity, project and topic.
  void LinkActivityNotes();
  // WBSMEMO rows to their WBS element, project and topic.
  void LinkWBSMemos();
  // WBSSTEP rows to their WBS element and project.
  void LinkWBSSteps();
  // Expenses to their activity, project, category and account, and their
  // derived values.
  void LinkExpenses();
  // Cost-account parents and the dotted paths of short names.
  void LinkCostAccounts();
  // Each activity's feedback and notes to resources; the last row of an
  // activity wins.
  void LinkActivityFeedback();
  void LinkNotesToResources();
  // Each project's schedule options; the last row of a project wins.
  void LinkScheduleOptions();

  // Document-wide dates as new values: the earliest planned start, the
  // latest scheduled finish and the earliest data date of the projects.
  // Null when there are no projects; a null project date counts as later
  // than every date.
  s_date GetEarliestProjectStart() const;
  s_date GetLatestProjectFinish() const;
  s_date GetEarliestDataDate() const;

  // Background computation: the calendars' day caches over the span of all
  // assignments and each assignment's daily distribution. It runs once per
  // document. `busy` is set before the thread starts and cleared (release)
  // when the results are complete; until then only the thread touches them.
  // Start and the waits are called from the thread that owns the document
  // (the UI thread); edits and the destructor wait for the thread first.
  //
  // Runs the computation on the calling thread, or, once it has been
  // started, waits for it; it never runs twice.
  void ComputeUsageSpreads();
  // Starts the computation on the document's own thread; later calls do
  // nothing.
  void StartBackgroundComputation();
  // Waits until the computation has finished; at once when none was started.
  void WaitForBackgroundComputation();
  // Waits at most `bound`; true when the computation has finished (or was
  // never started), so its results may be read.
  bool WaitForBackgroundComputation(std::chrono::milliseconds bound);
  bool IsBusy() const { return busy.load(std::memory_order_acquire); }

  // Progress-update edits: records added to the schedule and taken out
  // again. A removed record leaves its lists and the links to it but stays
  // allocated in `removed_*` until the document is destroyed, since the
  // change store and the rows of views may still point at it. An id-map
  // entry goes only when it is the removed record's.
  //
  // A new activity in `wbs` (and the element's project, with its default
  // calendar), not started, with task_id 0 (null).
  model::ActivityRecord* AddNewActivity(model::WBSRecord* wbs, const std::wstring& name, const std::wstring& code);
  // A new relationship, last in the predecessor's successors and the
  // successor's predecessors; its id is read from a new GUID text.
  model::RelationshipRecord* AddNewRelationship(model::ActivityRecord* predecessor, model::ActivityRecord* successor,
                                                const s_relationship_type& type, const s_dur& lag);
  void RemoveAddedActivities();
  void RemoveAddedRelationships();
  void RemoveAddedAssignments();
  // Only an added activity; the first occurrence in the TASK list.
  void RemoveAddedActivity(model::ActivityRecord* activity);
  // Added relationships with `activity` at either end; added assignments on it.
  void RemoveAddedRelationshipsOf(const model::ActivityRecord* activity);
  void RemoveAddedAssignmentsOf(const model::ActivityRecord* activity);
  // Added or read from the file.
  void RemoveRelationship(model::RelationshipRecord* relationship);
  void RemoveAssignment(model::AssignmentRecord* assignment);
  // The number the leading decimal digits of a GUID text form (at most the
  // first group), 0 when it begins with a letter.
  static uint32_t RelationshipIdOfGuid(std::wstring_view guid_text);

  std::vector<std::unique_ptr<model::ActivityRecord>> removed_activities;
  std::vector<std::unique_ptr<model::RelationshipRecord>> removed_relationships;
  std::vector<std::unique_ptr<model::AssignmentRecord>> removed_assignments;

  bool IsAutoFilterOn(int table_kind) const;
  // Only the activity (0) and project (2) tables have an auto-filter row.
  void SetAutoFilterOn(int table_kind, bool on);

  // The lists, in load order.
#define PRIMAVERA_DECLARE_LIST(list, Class, factory) std::vector<std::unique_ptr<model::Class>> list;
  PRIMAVERA_DOCUMENT_TABLES(PRIMAVERA_DECLARE_LIST)
#undef PRIMAVERA_DECLARE_LIST

  DocumentContext* owner = nullptr;
  s_string xer_version;
  s_date export_date;
  // 0 login, 1 user name, 2 currency short name; 3..8 the currency's symbol,
  // decimal and group symbols, twice.
  s_string header_texts[9];
  std::unique_ptr<FieldCatalog> field_catalog;
  // The code page of 8-bit texts, the translator's when the document was made.
  int code_page = 0;
  s_string title;
  bool linear_scheduling = false;

  // What the document's values are shown and read with: the money texts of
  // its currency (none when the file names no currency it holds) and the
  // decimal separator of its numbers. A load fills them for its own document
  // and leaves the process-wide settings as they were, so loading a baseline
  // or any other file changes nothing of the open document.
  struct DisplayState {
    std::optional<CurrencyTexts> money_texts;
    int decimal_comma = 0;
  };
  DisplayState display_state;
  // Makes the process-wide money texts and decimal-comma flag this
  // document's: the shell calls it when the document becomes the active one.
  // Without money texts of its own the document keeps the ones in use.
  void ApplyDisplayState() const;
  std::atomic<bool> busy{false};

  // Id maps, built by BuildIdMaps. Every finder by id reads one.
  IdMap<model::ActivityRecord> activity_ids;
  IdMap<model::WBSRecord> wbs_ids;
  IdMap<model::ActivityCodeRecord> activity_code_ids;
  IdMap<model::Project> project_ids;
  IdMap<model::OBSRecord> obs_ids;
  IdMap<model::ResourceRecord> resource_ids;
  IdMap<model::AssignmentRecord> assignment_ids;
  IdMap<model::CalendarRecord> calendar_ids;
  IdMap<model::CurrencyRecord> currency_ids;
  IdMap<model::RoleRecord> role_ids;
  IdMap<model::ShiftRecord> shift_ids;
  IdMap<model::ResourceCurveRecord> curve_ids;
  // Owner id (fk_id) to its user-defined values, and task_id to its code
  // assignments, in load order.
  GroupIndex<model::UDFValueRecord> udf_values_by_owner_and_type;
  GroupIndex<model::ActivityCodeAssignmentRecord> code_assignments_by_activity_and_type;

 private:
  std::map<int, bool> auto_filter_on_{{0, false}, {2, false}};

  // The thread and what its waiters wait on (document_background.cpp).
  struct BackgroundWork;
  struct BackgroundWorkDeleter {
    void operator()(BackgroundWork* work) const;
  };
  void RunUsageSpreads();
  void RemoveAssignmentsWhere(const std::function<bool(const model::AssignmentRecord&)>& remove);
  // Declared last so that, destroyed first, it joins before any list goes.
  std::unique_ptr<BackgroundWork, BackgroundWorkDeleter> background_;
};

#define PRIMAVERA_DECLARE_BATCH_FACTORY(list, Class, factory) \
  template <>                                                  \
  void Document::CreateRecords<model::Class>(size_t count, std::vector<model::Class*>& made);
PRIMAVERA_DOCUMENT_TABLES(PRIMAVERA_DECLARE_BATCH_FACTORY)
#undef PRIMAVERA_DECLARE_BATCH_FACTORY

}  // namespace primavera::document
