// Link steps of the notebook, expense, role, OBS and schedule-option tables.
//
// Parent ids come from the file and may name the record itself or close a
// loop further up. A parent link that would close a cycle is refused (the
// record stays a top record), so every later walk up a tree ends; the walks
// still keep a visited set of their own.

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "model/document.h"
#include "model/records.h"

namespace primavera::document {

namespace {

// True when walking up from `start` by `parent_of` meets `target`.
template <typename Record, typename ParentOf>
bool ChainReaches(const Record* start, const Record* target, ParentOf parent_of) {
  std::unordered_set<const Record*> visited;
  for (const Record* r = start; r != nullptr; r = parent_of(*r)) {
    if (r == target) return true;
    if (!visited.insert(r).second) return false;
  }
  return false;
}

// `parent` unless linking `child` under it would close a cycle.
template <typename Record, typename ParentOf>
Record* AcceptedParent(Record* child, Record* parent, ParentOf parent_of) {
  return parent && !ChainReaches<Record>(parent, child, parent_of) ? parent : nullptr;
}

// The first record of each id, as the finders would return it.
template <typename Record, typename Key>
std::unordered_map<uint32_t, Record*> FirstById(const std::vector<std::unique_ptr<Record>>& list, Key key) {
  std::unordered_map<uint32_t, Record*> map;
  map.reserve(list.size());
  for (const auto& record : list) map.emplace(key(*record).value, record.get());
  return map;
}

template <typename Record>
Record* Lookup(const std::unordered_map<uint32_t, Record*>& map, uint32_t id) {
  const auto it = map.find(id);
  return it == map.end() ? nullptr : it->second;
}

}  // namespace

void Document::LinkOBSParents() {
  const auto parent_of = [](const model::OBSRecord& r) -> const model::OBSRecord* { return r.parent; };
  for (const auto& element : obs_list) {
    model::OBSRecord* parent = AcceptedParent(element.get(), FindOBSById(element->parent_obs_id.value), parent_of);
    if (!parent) continue;
    element->parent = parent;
    parent->AddChild(element.get());
  }
}

void Document::LinkRoles() {
  const auto parent_of = [](const model::RoleRecord& r) -> const model::RoleRecord* { return r.parent; };
  for (const auto& role : roles_list) {
    model::RoleRecord* parent = AcceptedParent(role.get(), FindRoleById(role->parent_role_id.value), parent_of);
    if (!parent) continue;
    role->parent = parent;
    parent->AddChild(role.get());
  }
  for (const auto& resource_role : rsrcrole_list) {
    if (model::RoleRecord* role = FindRoleById(resource_role->role_id.value)) {
      resource_role->role = role;
      role->AddResourceRole(resource_role.get());
    }
    if (model::ResourceRecord* resource = FindResourceById(resource_role->rsrc_id.value)) {
      resource_role->resource = resource;
      resource->AddResourceRole(resource_role.get());
    }
  }
  for (const auto& rate : rolerate_list)
    if (model::RoleRecord* role = FindRoleById(rate->role_id.value)) role->rate = rate.get();
  for (const auto& limit : rolelimit_list)
    if (model::RoleRecord* role = FindRoleById(limit->role_id.value)) role->AddLimit(limit.get());
  // Sorted once here, so that reading the limit in effect changes nothing.
  for (const auto& role : roles_list) role->SortLimits();
  std::unordered_set<uint32_t> assigned_roles;
  for (const auto& assignment : taskrsrc_list) assigned_roles.insert(assignment->role_id.value);
  for (const auto& role : roles_list)
    if (assigned_roles.contains(role->role_id.value)) role->assigned_flag = s_bool(true);
}

void Document::LinkActivityNotes() {
  for (const auto& memo : taskmemo_list) {
    memo->activity = FindActivityById(memo->task_id.value);
    memo->project = FindProjectById(memo->proj_id.value);
    memo->notebook_topic = FindNotebookTopicById(memo->memo_type_id.value);
    if (memo->activity) memo->activity->AddMemo(memo.get());
  }
}

void Document::LinkWBSMemos() {
  for (const auto& memo : wbsmemo_list) {
    memo->wbs = FindWBSById(memo->wbs_id.value);
    memo->project = FindProjectById(memo->proj_id.value);
    memo->notebook_topic = FindNotebookTopicById(memo->memo_type_id.value);
    if (memo->wbs) memo->wbs->AddMemo(memo.get());
  }
}

void Document::LinkWBSSteps() {
  for (const auto& step : wbsstep_list) {
    step->wbs = FindWBSById(step->wbs_id.value);
    step->project = FindProjectById(step->proj_id.value);
    if (step->wbs) step->wbs->AddStep(step.get());
  }
}

void Document::LinkExpenses() {
  const auto categories = FirstById(costtype_list, [](const auto& r) { return r.cost_type_id; });
  const auto accounts = FirstById(account_list, [](const auto& r) { return r.acct_id; });
  for (const auto& expense : projcost_list) {
    expense->activity = FindActivityById(expense->task_id.value);
    expense->project = FindProjectById(expense->proj_id.value);
    expense->category = Lookup(categories, expense->cost_type_id.value);
    expense->account = Lookup(accounts, expense->acct_id.value);
    if (expense->activity) expense->activity->AddExpense(expense.get());
    expense->ComputeDerivedValues();
  }
}

void Document::LinkCostAccounts() {
  const auto accounts = FirstById(account_list, [](const auto& r) { return r.acct_id; });
  const auto parent_of = [](const model::CostAccountRecord& r) -> const model::CostAccountRecord* {
    return r.parent_account;
  };
  for (const auto& account : account_list) {
    const uint32_t parent_id = account->parent_acct_id.value;
    model::CostAccountRecord* parent = parent_id == 0 ? nullptr : Lookup(accounts, parent_id);
    account->parent_account = AcceptedParent(account.get(), parent, parent_of);
  }
  std::vector<const CompactText*> names;
  std::unordered_set<const model::CostAccountRecord*> visited;
  for (const auto& account : account_list) {
    names.clear();
    visited.clear();
    for (const model::CostAccountRecord* a = account.get(); a && visited.insert(a).second; a = a->parent_account)
      names.push_back(&a->acct_short_name.text);
    std::wstring path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
      if (it != names.rbegin()) path += L'.';
      path += (*it)->view();
    }
    // Set directly: building an s_string from text would collapse quote
    // pairs of the short names a second time.
    account->acct_path.is_null = path.empty();
    account->acct_path.text = std::move(path);
  }
}

void Document::LinkActivityFeedback() {
  for (const auto& feedback : taskfdbk_list)
    if (model::ActivityRecord* activity = FindActivityById(feedback->task_id.value))
      activity->feedback = feedback.get();
}

void Document::LinkNotesToResources() {
  for (const auto& note : tasknote_list)
    if (model::ActivityRecord* activity = FindActivityById(note->task_id.value)) activity->note = note.get();
}

void Document::LinkScheduleOptions() {
  for (const auto& options : schedoptions_list)
    if (model::Project* project = FindProjectById(options->proj_id.value)) project->schedule_options = options.get();
}

}  // namespace primavera::document
