#include "import/xer/document_xer.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "catalog/field_catalog.h"
#include "import/xer/xer_field_registration.h"
#include "import/xer/xer_parser.h"
#include "model/owner_lists.h"
#include "model/records.h"
#include "platform/parallel.h"
#include "platform/utf8.h"
#include "values/display_settings.h"

namespace primavera::document {

namespace {

// The document's money texts come from the currency the header names;
// without one it has none of its own.
void TakeCurrencySymbols(Document& document) {
  for (const auto& currency : document.currtype_list) {
    if (!currency->curr_short_name.equals(document.header_texts[2])) continue;
    std::wstring symbol = currency->curr_symbol.text;
    for (wchar_t& c : symbol)
      if (c == 0x80) c = 0x20AC;
    document.display_state.money_texts =
        CurrencyTexts{currency->decimal_symbol.text, currency->digit_group_symbol.text, symbol};
    const s_string texts[] = {s_string(symbol), currency->decimal_symbol, currency->digit_group_symbol};
    for (int k = 0; k < 6; ++k) document.header_texts[3 + k] = texts[k % 3];
    return;
  }
}

// The tree of each element, numbered in the order the trees are first met:
// found by walking up to the top, and remembered for every element on the
// way so each is walked once; an element in a loop of parents stops the
// walk where the loop closes.
class TreeNumbers {
 public:
  explicit TreeNumbers(size_t elements) { tree_of_.reserve(elements); }

  // The element's tree; a new number when its top is met for the first time.
  size_t Number(const model::WBSRecord* element) {
    path_.clear();
    seen_.clear();
    const model::WBSRecord* top = element;
    size_t tree = kNone;
    for (;;) {
      if (const auto known = tree_of_.find(top); known != tree_of_.end()) {
        tree = known->second;
        break;
      }
      path_.push_back(top);
      if (!top->parent || !FirstVisit(top->parent)) break;
      top = top->parent;
    }
    if (tree == kNone) tree = trees_++;
    for (const model::WBSRecord* e : path_) tree_of_.emplace(e, tree);
    return tree;
  }

  // The tree of an element numbered before; kNone for any other.
  size_t Find(const model::WBSRecord* element) const {
    const auto it = tree_of_.find(element);
    return it != tree_of_.end() ? it->second : kNone;
  }

  static constexpr size_t kNone = SIZE_MAX;

 private:
  // The path is the walk's visited set while it is short, as it mostly is.
  bool FirstVisit(const model::WBSRecord* e) {
    constexpr size_t kShortPath = 16;
    if (path_.size() < kShortPath) return std::find(path_.begin(), path_.end(), e) == path_.end();
    if (seen_.empty()) seen_.insert(path_.begin(), path_.end());
    return seen_.insert(e).second;
  }

  std::unordered_map<const model::WBSRecord*, size_t> tree_of_;
  size_t trees_ = 0;
  std::vector<const model::WBSRecord*> path_;
  std::unordered_set<const model::WBSRecord*> seen_;
};

// The WBS elements grouped by tree, each group in list order, and with each
// group the projects whose elements all lie in its tree: the derived values
// of one tree and its projects never read another tree's, so the groups are
// derived side by side, each project right after its tree, while the tree's
// activities are still at hand. The other projects (no root element, or
// elements in several trees) read more than one tree and come last.
struct TreeGroups {
  std::vector<std::vector<model::WBSRecord*>> elements;
  std::vector<std::vector<model::Project*>> projects;
  std::vector<model::Project*> others;
};

TreeGroups GroupByTree(const Document& document) {
  TreeGroups groups;
  TreeNumbers trees(document.projwbs_list.size());
  for (const auto& element : document.projwbs_list) {
    const size_t tree = trees.Number(element.get());
    if (tree == groups.elements.size()) groups.elements.emplace_back();
    groups.elements[tree].push_back(element.get());
  }
  groups.projects.resize(groups.elements.size());
  constexpr size_t kNoGroup = TreeNumbers::kNone;
  auto group_of = [&trees](const model::WBSRecord* element) { return element ? trees.Find(element) : kNoGroup; };
  for (const auto& project : document.project_list) {
    const size_t group = group_of(project->root_wbs);
    const bool within = group != kNoGroup &&
                        std::all_of(project->wbs_elements.begin(), project->wbs_elements.end(),
                                    [&](const model::WBSRecord* e) { return group_of(e) == group; });
    if (within)
      groups.projects[group].push_back(project.get());
    else
      groups.others.push_back(project.get());
  }
  return groups;
}

}  // namespace

bool Document_xer::LoadFromPath(const std::wstring& path) {
  title = s_string(XerDocumentTitle(path));
  return LoadFromNarrowPath(platform::WideToUtf8(path));
}

// One scope over both steps: a read that proved large lets the first loops
// of the completion take helpers at once.
bool Document_xer::LoadFromNarrowPath(const std::string& path) {
  const platform::LargeHeapGrowth growth;
  return FinishLoad(ReadTables(path));
}

bool Document_xer::LoadFromBytes(std::string_view bytes) {
  const platform::LargeHeapGrowth growth;
  return FinishLoad(ReadTablesFromBytes(bytes));
}

bool Document_xer::FinishLoad(bool read) {
  if (read) CompleteLoad();
  return read;
}

bool Document_xer::ReadTables(const std::string& path) {
  const platform::LargeHeapGrowth growth;
  load_result_ = xer_parser().load(*this, std::filesystem::path(path));
  return load_result_.loaded();
}

bool Document_xer::ReadTablesFromBytes(std::string_view bytes) {
  const platform::LargeHeapGrowth growth;
  load_result_ = xer_parser().load_bytes(*this, bytes);
  return load_result_.loaded();
}

void Document_xer::CompleteLoad() {
  const platform::LargeHeapGrowth growth;
  // Texts parsed after the tables are numbers of this file too.
  const ScopedDecimalComma numbers(display_state.decimal_comma);
  PostLoadXER();
  SortFinancialPeriods();
  if (HasLinearSchedulingUDFs()) linear_scheduling = true;
}

void Document_xer::PostLoadXER() {
  BuildIdMaps();
  LinkRecords();
  // Each activity and each assignment derives its own values from itself and
  // what it links to, writing nothing else, so they are derived side by side.
  // Field look-ups from many threads must find the indexes built.
  field_catalog->RebuildActivityIndex();
  field_catalog->RebuildWBSIndex();
  model::ForEachRecord(task_list, [](model::ActivityRecord& activity) { activity.PostLoadXER(); });
  const TreeGroups trees = GroupByTree(*this);
  platform::ParallelFor(trees.elements.size(), [&](size_t k) {
    model::WBSRecord::PostLoadTree(trees.elements[k]);
    for (model::Project* project : trees.projects[k]) project->PostLoadXER();
  });
  for (model::Project* project : trees.others) project->PostLoadXER();
  for (const auto& resource : rsrc_list) resource->PostLoadXER();
  // The link step already dropped the assignments without an activity.
  model::ForEachRecord(taskrsrc_list, [](model::AssignmentRecord& assignment) {
    if (assignment.activity) assignment.PostLoadXER();
  });
  // Last, once the activities' dates are final; each writes only itself.
  model::ForEachRecord(taskpred_list, [](model::RelationshipRecord& relationship) {
    relationship.ComputeFreeFloatXER();
  });
}

namespace {

void LinkAssignments(Document& d) {
  constexpr int32_t kResourceDependent = 1;
  constexpr uint32_t kManualCurveId = 9;
  // The look-ups write only the assignment: side by side.
  model::ForEachRecord(d.taskrsrc_list, [&](model::AssignmentRecord& assignment) {
    if (model::ResourceRecord* resource = d.FindResourceById(assignment.rsrc_id.value)) {
      assignment.resource = resource;
      assignment.calendar = resource->calendar;
    }
    // Found by the step that dropped the orphans.
    model::ActivityRecord* activity = assignment.activity;
    if (!(activity->task_type.code == kResourceDependent && assignment.resource))
      assignment.calendar = activity->calendar;
    assignment.curve = d.FindResourceCurveById(assignment.curv_id.value);
    if (!assignment.curve && assignment.curv_id.value == kManualCurveId) assignment.manual_curve = true;
    if (model::RoleRecord* role = d.FindRoleById(assignment.role_id.value)) assignment.role = role;
  });
  d.AppendAssignmentsToOwners();
}

}  // namespace

// The link steps in their order.
void Document_xer::LinkRecords() {
  DropOrphanAssignments(false);
  LinkOBSParents();
  LinkActivities(false);
  LinkWBS(false);
  LinkResources();
  LinkAssignments(*this);
  LinkRelationships();
  LinkCalendars();
  RegisterUDFFields(*this);
  RegisterFinancialPeriodFields(*this);
  LinkActivityCodes();
  LinkProjectCodes(*this);
  LinkResourceCodes();
  TakeCurrencySymbols(*this);
  LinkActivitySteps();
  LinkRoles();
  LinkShifts();
  LinkActivityNotes();
  LinkWBSMemos();
  LinkWBSSteps();
  LinkExpenses();
  LinkActivityFeedback();
  LinkNotesToResources();
  LinkCostAccounts();
  LinkScheduleOptions();

}

}  // namespace primavera::document
