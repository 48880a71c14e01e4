#include "import/p6xml/document_xml.h"

#include <algorithm>
#include <filesystem>
#include <new>
#include <unordered_map>
#include <unordered_set>

#include "catalog/field_catalog.h"
#include "import/p6xml/p6xml_values.h"
#include "import/p6xml/xml_parser.h"
#include "import/xer/xer_field_registration.h"
#include "import/xer/xer_parser.h"
#include "values/display_settings.h"
#include "model/owner_lists.h"
#include "model/records.h"
#include "platform/parallel.h"
#include "platform/utf8.h"

namespace primavera::document {

namespace {

constexpr int32_t kResourceDependent = 1;
constexpr int32_t kLaborResource = 0;
constexpr uint32_t kManualCurveId = 9;

// The file test's answer for an open reader: the first element is the
// root "APIBusinessObjects". A file that fails before its first element
// is unreadable for the reason found, not an export of another kind.
P6XmlFileTest TestExport(xmlTextReaderPtr reader, const std::string& errors, const XmlFileFacts& facts,
                         std::string& reason) {
  int answer = xmlTextReaderRead(reader);
  while (answer == 1 && xmlTextReaderNodeType(reader) != XML_READER_TYPE_ELEMENT) answer = xmlTextReaderRead(reader);
  if (answer != 1) {
    reason = !facts.refusal.empty() ? facts.refusal : errors;
    return reason.empty() ? P6XmlFileTest::kOtherRoot : P6XmlFileTest::kUnreadable;
  }
  const xmlChar* root = xmlTextReaderConstLocalName(reader);
  return root && std::string_view(reinterpret_cast<const char*>(root)) == "APIBusinessObjects"
             ? P6XmlFileTest::kExport
             : P6XmlFileTest::kOtherRoot;
}

}  // namespace

P6XmlFileTest TestP6XmlFileUtf8(const std::string& path, std::string& reason) {
  reason.clear();
  std::string errors;
  XmlFileFacts facts;
  xmlTextReaderPtr reader = OpenXmlFileReader(path, errors, &facts);
  // An empty file says so, as its load does, not what libxml2 finds missing.
  if (facts.empty) {
    if (reader) xmlFreeTextReader(reader);
    reason = kEmptyFileReason;
    return P6XmlFileTest::kUnreadable;
  }
  if (!reader) return P6XmlFileTest::kOtherRoot;
  const P6XmlFileTest answer = TestExport(reader, errors, facts, reason);
  xmlFreeTextReader(reader);
  if (facts.out_of_memory) throw std::bad_alloc();
  return answer;
}

bool IsP6XmlFileUtf8(const std::string& path) {
  std::string reason;
  return TestP6XmlFileUtf8(path, reason) == P6XmlFileTest::kExport;
}

bool IsP6XmlFile(const std::wstring& path) { return IsP6XmlFileUtf8(platform::WideToUtf8(path)); }

P6XmlFileTest TestP6XmlFile(const std::wstring& path, std::string& reason) {
  return TestP6XmlFileUtf8(platform::WideToUtf8(path), reason);
}

void MarkFieldsUnavailableForXml(Document& document) {
  if (document.field_catalog) document.field_catalog->ClearP6XmlMissingFlags();
}

std::unique_ptr<Document_xml> OpenP6XmlDocument(const std::wstring& path, DocumentContext* owner,
                                                std::string& reason) {
  auto document = std::make_unique<Document_xml>(owner);
  if (!document->LoadFromPath(path)) {
    reason = document->load_error();
    return nullptr;
  }
  reason.clear();
  return document;
}

bool Document_xml::LoadFromPath(const std::wstring& path) {
  title = s_string(XerDocumentTitle(path));
  return LoadFromNarrowPath(platform::WideToUtf8(path));
}

namespace {

// The size and modification time of a file; false when it cannot be read.
bool StampOf(const std::string& path, uintmax_t& size, int64_t& time) {
  std::error_code error;
  const std::filesystem::path file(path);
  size = std::filesystem::file_size(file, error);
  if (error) return false;
  time = std::filesystem::last_write_time(file, error).time_since_epoch().count();
  return !error;
}

}  // namespace

bool Document_xml::LoadFromNarrowPath(const std::string& path) {
  source_path_ = path;
  StampOf(path, source_size_, source_time_);
  MarkFieldsUnavailableForXml(*this);
  const platform::LargeHeapGrowth growth;
  std::string reason;
  bool read = ReadFileInPieces(path);
  if (!read) {
    xml_parser parser(*this);
    read = parser.load_file(path, reason);
  }
  return Complete(read, std::move(reason));
}

bool Document_xml::LoadFromBytes(std::string_view bytes) {
  MarkFieldsUnavailableForXml(*this);
  const platform::LargeHeapGrowth growth;
  std::string reason;
  bool read = ReadInPieces(bytes, nullptr);
  if (!read) {
    xml_parser parser(*this);
    read = parser.load_memory(bytes, reason);
  }
  return Complete(read, std::move(reason));
}

bool Document_xml::Complete(bool read, std::string reason) {
  if (!read) {
    DropRecords();
    load_error_ = reason.empty() ? "the file cannot be read" : std::move(reason);
    return false;
  }
  load_error_.clear();
  PostLoadXML();
  for (const auto& project : project_list) AddAssignedBaselines(project->proj_id.value);
  SortFinancialPeriods();
  if (HasLinearSchedulingUDFs()) linear_scheduling = true;
  return true;
}

void Document_xml::DropRecords() {
#define PRIMAVERA_CLEAR_LIST(list, Class, factory) list.clear();
  PRIMAVERA_DOCUMENT_TABLES(PRIMAVERA_CLEAR_LIST)
#undef PRIMAVERA_CLEAR_LIST
  project_ids_by_name_.clear();
  pending_project_codes.clear();
  pending_project_udfs.clear();
  udf_owner_tables.clear();
  baseline_names_.clear();
  assigned_baselines_.clear();
}

std::vector<std::wstring> Document_xml::GetBaselineProjectNames(uint32_t proj_id) const {
  const AssignedBaselines* record = FindAssignedBaselines(proj_id);
  return record ? record->available_names : std::vector<std::wstring>();
}

void Document_xml::AddBaselineProjectName(uint32_t proj_id, std::wstring name) {
  baseline_names_[proj_id].push_back(std::move(name));
}

Document_xml::ListSizes Document_xml::GetListSizes() const {
  ListSizes sizes;
#define PRIMAVERA_TAKE_SIZE(list, Class, factory) sizes.list = list.size();
  PRIMAVERA_DOCUMENT_TABLES(PRIMAVERA_TAKE_SIZE)
#undef PRIMAVERA_TAKE_SIZE
  return sizes;
}

void Document_xml::TruncateLists(const ListSizes& sizes) {
  // What was read and dropped leaves no owner step behind.
  std::unordered_set<const model::UDFValueRecord*> dropped;
  for (size_t k = sizes.udfvalue_list; k < udfvalue_list.size(); ++k) dropped.insert(udfvalue_list[k].get());
  std::erase_if(pending_project_udfs, [&](const auto& p) { return dropped.count(p.first) > 0; });
  for (const model::UDFValueRecord* value : dropped) udf_owner_tables.erase(value);
#define PRIMAVERA_TRUNCATE(list, Class, factory) \
  if (list.size() > sizes.list) list.resize(sizes.list);
  PRIMAVERA_DOCUMENT_TABLES(PRIMAVERA_TRUNCATE)
#undef PRIMAVERA_TRUNCATE
}

void Document_xml::AddAssignedBaselines(uint32_t proj_id) {
  auto [it, added] = assigned_baselines_.try_emplace(proj_id);
  if (!added) return;
  it->second = std::make_unique<AssignedBaselines>();
  if (auto names = baseline_names_.find(proj_id); names != baseline_names_.end())
    it->second->available_names = names->second;
}

AssignedBaselines* Document_xml::FindAssignedBaselines(uint32_t proj_id) const {
  auto it = assigned_baselines_.find(proj_id);
  return it == assigned_baselines_.end() ? nullptr : it->second.get();
}

bool Document_xml::HasNoAssignedBaselines() const {
  if (assigned_baselines_.empty()) return false;
  for (const auto& [id, record] : assigned_baselines_)
    if (!record->HasNoSlotNames()) return false;
  return true;
}

namespace {

bool IsSlot(int slot) { return slot >= 0 && slot < kBaselineSlotCount; }

}  // namespace

std::wstring Document_xml::GetAssignedBaselineName(uint32_t proj_id, int slot) const {
  const AssignedBaselines* record = FindAssignedBaselines(proj_id);
  return record && IsSlot(slot) ? record->slot_names[slot] : std::wstring();
}

void Document_xml::SetAssignedBaselineName(uint32_t proj_id, const std::wstring& name, int slot) {
  if (AssignedBaselines* record = FindAssignedBaselines(proj_id); record && IsSlot(slot))
    record->slot_names[slot] = name;
}

void Document_xml::ClearAssignedBaselineName(uint32_t proj_id, int slot) { SetAssignedBaselineName(proj_id, L"", slot); }

model::BaselineProjectXML* Document_xml::FindBaselineProject(uint32_t proj_id, int slot) const {
  const AssignedBaselines* record = FindAssignedBaselines(proj_id);
  return record && IsSlot(slot) ? record->slot_projects[slot].get() : nullptr;
}

void Document_xml::DeleteBaselineProject(uint32_t proj_id, int slot) {
  if (AssignedBaselines* record = FindAssignedBaselines(proj_id); record && IsSlot(slot))
    record->slot_projects[slot].reset();
}

std::unique_ptr<model::BaselineProjectXML> Document_xml::LoadBaselineProjectFile(const std::string& utf8_path,
                                                                                 uint32_t proj_id,
                                                                                 const std::wstring& name,
                                                                                 std::string& reason) const {
  std::vector<std::string> reasons;
  auto baselines = LoadBaselineProjectsFile(utf8_path, {{proj_id, name}}, reasons);
  reason = reasons.front();
  return std::move(baselines.front());
}

std::vector<std::unique_ptr<model::BaselineProjectXML>> Document_xml::LoadBaselineProjectsFile(
    const std::string& utf8_path, const std::vector<BaselineWanted>& wanted, std::vector<std::string>& reasons) const {
  std::vector<std::unique_ptr<model::BaselineProjectXML>> results(wanted.size());
  reasons.assign(wanted.size(), std::string());
  if (wanted.empty()) return results;
  const auto fail_all = [&](const std::string& why) {
    reasons.assign(wanted.size(), why);
    return std::move(results);
  };
  uintmax_t size = 0;
  int64_t time = 0;
  if (utf8_path.empty() || !StampOf(utf8_path, size, time)) return fail_all("the file can no longer be read");
  if (utf8_path == source_path_ && (size != source_size_ || time != source_time_))
    return fail_all("the file has changed since it was opened");
  // One pass over the file for all of them: each baseline its own document
  // and parser, the first parser reading the file for the others.
  std::vector<std::unique_ptr<Document_xml>> documents;
  std::vector<BaselineRequest> requests;
  std::vector<std::unique_ptr<xml_parser>> parsers;
  documents.reserve(wanted.size());
  requests.reserve(wanted.size());
  for (const BaselineWanted& one : wanted) {
    auto& document = *documents.emplace_back(std::make_unique<Document_xml>(nullptr));
    document.source_path_ = utf8_path;
    MarkFieldsUnavailableForXml(document);
    requests.push_back({one.proj_id, one.name});
  }
  for (size_t k = 0; k < wanted.size(); ++k) {
    parsers.push_back(std::make_unique<xml_parser>(*documents[k], requests[k]));
    if (k > 0) parsers.front()->AddFollower(*parsers[k]);
  }
  std::string read_reason;
  if (!parsers.front()->load_file(utf8_path, read_reason)) return fail_all(read_reason);
  for (size_t k = 0; k < wanted.size(); ++k) {
    if (!requests[k].found) {
      reasons[k] = "the file holds no baseline project of that name for the project";
      continue;
    }
    documents[k]->PostLoadXML();
    results[k] = std::make_unique<model::BaselineProjectXML>(std::move(documents[k]), wanted[k].proj_id);
  }
  return results;
}

model::BaselineProjectXML* Document_xml::LoadAssignedBaseline(uint32_t proj_id, const std::wstring& name, int slot,
                                                              std::string& reason) {
  AssignedBaselines* record = FindAssignedBaselines(proj_id);
  if (!record || !IsSlot(slot)) {
    reason = "the file holds no such project";
    return nullptr;
  }
  std::unique_ptr<model::BaselineProjectXML> baseline = LoadBaselineProjectFile(source_path_, proj_id, name, reason);
  if (!baseline) return nullptr;
  record->slot_projects[slot] = std::move(baseline);
  record->slot_names[slot] = name;
  return record->slot_projects[slot].get();
}

bool Document_xml::AssignBaselineProject(uint32_t proj_id, const std::wstring& name, int slot, std::string& reason) {
  std::vector<std::string> reasons;
  const bool assigned = AssignBaselineProjects({{proj_id, name, slot}}, reasons);
  reason = reasons.front();
  return assigned;
}

bool Document_xml::AssignBaselineProjects(const std::vector<BaselineAssignment>& assignments,
                                          std::vector<std::string>& reasons) {
  reasons.assign(assignments.size(), std::string());
  // The file is read once for every assignment that can take a baseline.
  std::vector<BaselineWanted> wanted;
  std::vector<size_t> of_wanted;
  for (size_t k = 0; k < assignments.size(); ++k) {
    const BaselineAssignment& a = assignments[k];
    if (!FindProjectById(a.proj_id) || !FindAssignedBaselines(a.proj_id) || !IsSlot(a.slot)) {
      reasons[k] = "the file holds no such project";
      continue;
    }
    wanted.push_back({a.proj_id, a.name});
    of_wanted.push_back(k);
  }
  std::vector<std::string> read_reasons;
  auto baselines = LoadBaselineProjectsFile(source_path_, wanted, read_reasons);
  bool all = wanted.size() == assignments.size();
  for (size_t w = 0; w < wanted.size(); ++w) {
    const BaselineAssignment& a = assignments[of_wanted[w]];
    if (!baselines[w]) {
      reasons[of_wanted[w]] = read_reasons[w];
      all = false;
      continue;
    }
    AssignedBaselines& record = *FindAssignedBaselines(a.proj_id);
    record.slot_projects[a.slot] = std::move(baselines[w]);
    record.slot_names[a.slot] = a.name;
    model::Project& project = *FindProjectById(a.proj_id);
    ClearBaselineSlotOfProject(*this, project, a.slot);
    TransferXmlBaseline(*this, project, *record.slot_projects[a.slot], a.slot);
    if (a.slot == ProjectBaseline) RecomputeEarnedValueOfProject(*this, project);
    DeleteBaselineProject(a.proj_id, a.slot);
  }
  return all;
}

void Document_xml::ClearBaselineProject(uint32_t proj_id, int slot) {
  if (!IsSlot(slot)) return;
  if (model::Project* project = FindProjectById(proj_id)) ClearBaselineSlotOfProject(*this, *project, slot);
  DeleteBaselineProject(proj_id, slot);
  ClearAssignedBaselineName(proj_id, slot);
}

void Document_xml::RegisterProjectName(const std::wstring& name, const s_unsigned_long& proj_id) {
  project_ids_by_name_.try_emplace(name, proj_id);
}

s_unsigned_long Document_xml::FindProjectIdByName(const std::wstring& name) const {
  auto it = project_ids_by_name_.find(name);
  return it != project_ids_by_name_.end() ? it->second : s_unsigned_long(0);
}

void Document_xml::CreateMissingProjectWBS() {
  for (size_t k = 0, projects = project_list.size(); k < projects; ++k) {
    model::Project& project = *project_list[k];
    if (project.node_wbs_id.is_null) continue;
    model::WBSRecord* wbs = CreateWBS();
    wbs->wbs_id = project.node_wbs_id;
    wbs->obs_id = project.node_obs_id;
    wbs->wbs_short_name = project.node_short_name;
    wbs->wbs_name = project.node_name;
    wbs->parent_wbs_id = project.node_parent_id;
    wbs->status_code = project.node_status;
    wbs->ev_compute_type = project.node_ev_compute_type;
    wbs->anticip_start_date = project.node_anticip_start_date;
    wbs->anticip_end_date = project.node_anticip_end_date;
    wbs->indep_remain_total_cost = project.node_indep_remain_total_cost;
    wbs->orig_cost = project.node_orig_cost;
    wbs->indep_remain_work_qty = project.node_indep_remain_work_qty;
    wbs->guid = s_string();
    wbs->proj_id = project.proj_id;
    wbs->project = &project;
    project.root_wbs = wbs;
  }
}

namespace {

// Projects, WBS elements, activities, relationships and calendars are found
// by their ObjectId; one without is skipped, so that records without ids do
// not find each other by the id 0 they would share.
void DropRecordsWithoutIds(Document& d) {
  std::erase_if(d.project_list, [](const auto& r) { return r->proj_id.is_null; });
  std::erase_if(d.projwbs_list, [](const auto& r) { return r->wbs_id.is_null; });
  std::erase_if(d.task_list, [](const auto& r) { return r->task_id.is_null; });
  std::erase_if(d.taskpred_list, [](const auto& r) { return r->task_pred_id.is_null; });
  std::erase_if(d.calendar_list, [](const auto& r) { return r->clndr_id.is_null; });
  std::erase_if(d.rsrc_list, [](const auto& r) { return r->rsrc_id.is_null; });
}

// The user-defined field types by table and id, the first of a pair winning.
using UDFTypeKey = std::pair<std::wstring, uint32_t>;
struct UDFTypeKeyHash {
  size_t operator()(const UDFTypeKey& key) const { return std::hash<std::wstring>()(key.first) ^ key.second; }
};
using UDFTypesByKey = std::unordered_map<UDFTypeKey, model::UDFTypeRecord*, UDFTypeKeyHash>;

UDFTypesByKey UDFTypesOf(const Document& d) {
  UDFTypesByKey types;
  for (const auto& type : d.udftype_list)
    types.try_emplace(UDFTypeKey(type->table_name.text.str(), type->udf_type_id.value), type.get());
  return types;
}

model::UDFTypeRecord* TypeOf(const UDFTypesByKey& types, std::wstring_view table, uint32_t id) {
  auto it = types.find(UDFTypeKey(std::wstring(table), id));
  return it == types.end() ? nullptr : it->second;
}

// A project's values belong to the project itself when their type is a
// project field, else (a WBS field) to its own WBS node. Then every value
// whose type of its owner's table the file does not hold is skipped:
// nothing would show it.
void OwnUserValues(Document_xml& d) {
  const UDFTypesByKey types = UDFTypesOf(d);
  for (auto& [value, project] : d.pending_project_udfs) {
    const bool of_project = TypeOf(types, L"Project", value->udf_type_id.value) != nullptr;
    value->fk_id = of_project ? project->proj_id : project->node_wbs_id;
    value->proj_id = project->proj_id;
    d.udf_owner_tables[value] = of_project ? L"Project" : L"WBS";
  }
  d.pending_project_udfs.clear();
  std::erase_if(d.udfvalue_list, [&](const auto& value) {
    auto owner = d.udf_owner_tables.find(value.get());
    return owner == d.udf_owner_tables.end() || !TypeOf(types, owner->second, value->udf_type_id.value);
  });
}

// Each value's type by its id and its owner's table (the registration
// linked it by id alone).
void TypeUserValues(Document_xml& d) {
  const UDFTypesByKey types = UDFTypesOf(d);
  for (const auto& value : d.udfvalue_list)
    if (auto owner = d.udf_owner_tables.find(value.get()); owner != d.udf_owner_tables.end())
      value->SetType(TypeOf(types, owner->second, value->udf_type_id.value));
  d.udf_owner_tables.clear();
}

// The document's money texts come from the file's base currency (the first
// of exchange rate 1, else the first); without a currency they are the
// dollar defaults. P6 XML names the separators by word.
void TakeBaseCurrency(Document& d) {
  const model::CurrencyRecord* base = nullptr;
  for (const auto& currency : d.currtype_list)
    if (currency->base_exch_rate.value == 1) {
      base = currency.get();
      break;
    }
  if (!base && !d.currtype_list.empty()) base = d.currtype_list.front().get();
  const auto symbol_of = [](const s_string& text, const wchar_t* fallback) {
    const std::wstring_view word = text.text.view();
    if (word == L"Period") return std::wstring(L".");
    if (word == L"Comma") return std::wstring(L",");
    if (word == L"Space") return std::wstring(L" ");
    return word.empty() ? std::wstring(fallback) : std::wstring(word);
  };
  std::wstring symbol = base ? std::wstring(base->curr_symbol.text.view()) : L"$";
  for (wchar_t& c : symbol)
    if (c == 0x80) c = 0x20AC;
  const std::wstring decimal = base ? symbol_of(base->decimal_symbol, L".") : L".";
  const std::wstring group = base ? symbol_of(base->digit_group_symbol, L",") : L",";
  d.display_state.money_texts = CurrencyTexts{decimal, group, symbol};
  const s_string header[] = {s_string(symbol), s_string(decimal), s_string(group)};
  for (int k = 0; k < 6; ++k) d.header_texts[3 + k] = header[k % 3];
  if (base) d.header_texts[2] = base->curr_short_name;
}

}  // namespace

void Document_xml::PostLoadXML() {
  OwnUserValues(*this);
  DropRecordsWithoutIds(*this);
  CreateMissingProjectWBS();
  BuildIdMaps();
  LinkRecords();
  field_catalog->RebuildActivityIndex();
  field_catalog->RebuildWBSIndex();
  // Each activity derives its values from itself and what it links to (and
  // its own assignments), writing nothing else: side by side.
  model::ForEachRecord(task_list, [](model::ActivityRecord& activity) { activity.PostLoadXML(); });
  std::vector<model::WBSRecord*> elements;
  elements.reserve(projwbs_list.size());
  for (const auto& wbs : projwbs_list) elements.push_back(wbs.get());
  model::WBSRecord::PostLoadTree(elements);
  for (const auto& project : project_list) project->PostLoadXER();
  for (const auto& resource : rsrc_list) resource->PostLoadXML();
  model::ForEachRecord(taskrsrc_list, [](model::AssignmentRecord& assignment) { assignment.PostLoadXML(); });
  model::ForEachRecord(taskpred_list, [](model::RelationshipRecord& relationship) {
    relationship.ComputeFreeFloatXML();
  });
}

namespace {

// Relationships whose activities are not both in the file, and later ones
// that repeat an earlier one's ObjectId, are dropped before anything links
// to them.
void DropUnlinkableRelationships(Document& document) {
  std::unordered_set<uint32_t> seen;
  seen.reserve(document.taskpred_list.size());
  std::erase_if(document.taskpred_list, [&](const std::unique_ptr<model::RelationshipRecord>& relationship) {
    if (!seen.insert(relationship->task_pred_id.value).second) return true;
    return !document.FindActivityById(relationship->task_id.value) ||
           !document.FindActivityById(relationship->pred_task_id.value);
  });
}

// A WBS memo or step without WBS element belongs to its project's own node.
template <typename Record>
void TakeProjectNode(Document& document, Record& record) {
  if (record.wbs_id.value != 0) return;
  if (const model::Project* project = document.FindProjectById(record.proj_id.value))
    record.wbs_id = project->node_wbs_id;
}

}  // namespace

void Document_xml::LinkAssignmentValues(model::AssignmentRecord& assignment, const model::ResourceRateRecord* rate) {
  model::ResourceRecord* resource = FindResourceById(assignment.rsrc_id.value);
  assignment.resource = resource;
  if (resource) assignment.calendar = resource->calendar;
  if (model::ActivityRecord* activity = FindActivityById(assignment.task_id.value)) {
    assignment.activity = activity;
    if (!(activity->task_type.code == kResourceDependent && resource)) assignment.calendar = activity->calendar;
  }
  assignment.curve = FindResourceCurveById(assignment.curv_id.value);
  if (!assignment.curve && assignment.curv_id.value == kManualCurveId) assignment.manual_curve = true;
  if (model::RoleRecord* role = FindRoleById(assignment.role_id.value)) assignment.role = role;
  if (!resource) return;
  if (rate) assignment.cost_per_qty = rate->cost_per_qty;
  // Nonlabor and material prices come from the assignment's own budget; a
  // budget of no quantity keeps the rate's price.
  if (resource->rsrc_type.code != kLaborResource && assignment.target_qty.value != 0)
    assignment.cost_per_qty = s_unit(assignment.target_cost.value / assignment.target_qty.value, Work);
}

void Document_xml::LinkAssignments() {
  // The rate in effect now, taken once per resource.
  std::unordered_map<const model::ResourceRecord*, const model::ResourceRateRecord*> current_rates;
  for (const auto& resource : rsrc_list) current_rates.emplace(resource.get(), resource->GetCurrentRate());
  // The look-ups write only the assignment: side by side; each owner's list
  // is then filled in list order.
  model::ForEachRecord(taskrsrc_list, [&](model::AssignmentRecord& assignment) {
    const model::ResourceRecord* resource = FindResourceById(assignment.rsrc_id.value);
    const auto rate = resource ? current_rates.find(resource) : current_rates.end();
    LinkAssignmentValues(assignment, rate != current_rates.end() ? rate->second : nullptr);
  });
  AppendAssignmentsToOwners();
}

namespace {

constexpr int32_t kRoleSource = 2;
constexpr int32_t kOverrideSource = 0;

// The price an assignment's rate type picks from the five of a rate.
template <typename Rate>
const s_unit& PriceOfType(const Rate& rate, int32_t rate_type) {
  switch (rate_type) {
    case 1: return rate.cost_per_qty2;
    case 2: return rate.cost_per_qty3;
    case 3: return rate.cost_per_qty4;
    case 4: return rate.cost_per_qty5;
    default: return rate.cost_per_qty;
  }
}

// The resource's rate in effect when the assignment starts: the latest that
// starts by then, else the earliest. The rates are sorted latest first.
const model::ResourceRateRecord* RateAtStart(const model::ResourceRecord& resource, const s_date& start) {
  if (resource.rates.empty()) return nullptr;
  for (const model::ResourceRateRecord* rate : resource.rates)
    if (rate->start_date.seconds <= start.seconds) return rate;
  return resource.rates.back();
}

}  // namespace

// A P6 XML export names an assignment's rate type and source but not its
// price: the price is taken where the source says, as P6 priced it, so the
// costs shown agree with the same schedule exported as XER.
void Document_xml::PriceAssignments() {
  // Each writes only its own price: side by side.
  model::ForEachRecord(taskrsrc_list, [](model::AssignmentRecord& record) {
    model::AssignmentRecord* const assignment = &record;
    const int32_t type = assignment->rate_type.code;
    const int32_t source = assignment->cost_per_qty_source_type.code;
    if (source == kRoleSource) {
      if (assignment->role && assignment->role->rate)
        assignment->cost_per_qty = PriceOfType(*assignment->role->rate, type);
    } else if (source == kOverrideSource) {
      if (assignment->target_qty.value != 0)
        assignment->cost_per_qty = s_unit(assignment->target_cost.value / assignment->target_qty.value, Work);
      else if (assignment->remain_qty.value != 0)
        assignment->cost_per_qty = s_unit(assignment->remain_cost.value / assignment->remain_qty.value, Work);
    } else if (assignment->resource) {
      const s_date& start = assignment->start_date.seconds > 0 ? assignment->start_date : assignment->target_start_date;
      if (const model::ResourceRateRecord* rate = RateAtStart(*assignment->resource, start))
        assignment->cost_per_qty = PriceOfType(*rate, type);
    }
    // Nonlabor and material prices come from the assignment's own budget; a
    // budget of no quantity keeps the price found above.
    if (assignment->resource && assignment->resource->rsrc_type.code != kLaborResource &&
        assignment->target_qty.value != 0)
      assignment->cost_per_qty = s_unit(assignment->target_cost.value / assignment->target_qty.value, Work);
  });
}

void Document_xml::LinkRecords() {
  LinkOBSParents();
  LinkActivities(true);
  LinkWBS(true);
  LinkResources();
  DropOrphanAssignments(true);
  LinkAssignments();
  DropUnlinkableRelationships(*this);
  // P6 XML writes relationships in no set order, an XER file by id: in id
  // order here too, an activity lists its predecessors and successors in the
  // same order whichever format it came in.
  std::stable_sort(taskpred_list.begin(), taskpred_list.end(), [](const auto& a, const auto& b) {
    return a->task_pred_id.value < b->task_pred_id.value;
  });
  LinkRelationships();
  LinkCalendars();
  RegisterUDFFields(*this, FieldSource::kP6Xml);
  TypeUserValues(*this);
  RegisterFinancialPeriodFields(*this);
  LinkActivityCodes();
  LinkProjectCodes(*this, FieldSource::kP6Xml);
  LinkResourceCodes();
  TakeBaseCurrency(*this);
  LinkActivitySteps();
  LinkRoles();
  PriceAssignments();
  LinkShifts();
  LinkActivityNotes();
  for (const auto& memo : wbsmemo_list) TakeProjectNode(*this, *memo);
  LinkWBSMemos();
  LinkExpenses();
  LinkCostAccounts();
  // Feedback and notes to resources come as texts of the activities.
  for (size_t k = 0, count = task_list.size(); k < count; ++k) {
    const model::ActivityRecord& activity = *task_list[k];
    if (!activity.task_fdbk.text.empty()) {
      model::ActivityFeedbackRecord* feedback = CreateActivityFeedback();
      feedback->task_id = activity.task_id;
      feedback->proj_id = activity.proj_id;
      feedback->task_fdbk = activity.task_fdbk;
      feedback->ParseFeedbackTextXML();
    }
    if (!activity.notes_to_resources.text.empty()) {
      model::ActivityNoteRecord* note = CreateActivityNote();
      note->task_id = activity.task_id;
      note->proj_id = activity.proj_id;
      note->task_notes = activity.notes_to_resources;
    }
  }
  LinkActivityFeedback();
  LinkNotesToResources();
  for (const auto& step : wbsstep_list) TakeProjectNode(*this, *step);
  LinkWBSSteps();
  for (const auto& options : schedoptions_list)
    options->proj_id = s_unsigned_long(p6xml::ReadId(platform::WideToUtf8(options->ProjectObjectId.text.view())));
  LinkScheduleOptions();
}

}  // namespace primavera::document
