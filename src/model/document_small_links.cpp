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

#include "model/acyclic_parents.h"
#include "model/document.h"
#include "model/records.h"

namespace primavera::document {

namespace {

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
  model::LinkAcyclicParents(
      obs_list, [this](const model::OBSRecord& r) { return FindOBSById(r.parent_obs_id.value); },
      [](model::OBSRecord& child, model::OBSRecord& parent) {
        child.parent = &parent;
        parent.AddChild(&child);
      });
}

void Document::LinkRoles() {
  model::LinkAcyclicParents(
      roles_list, [this](const model::RoleRecord& r) { return FindRoleById(r.parent_role_id.value); },
      [](model::RoleRecord& child, model::RoleRecord& parent) {
        child.parent = &parent;
        parent.AddChild(&child);
      });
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
  model::LinkAcyclicParents(
      account_list,
      [&accounts](const model::CostAccountRecord& r) {
        const uint32_t parent_id = r.parent_acct_id.value;
        return parent_id == 0 ? nullptr : Lookup(accounts, parent_id);
      },
      [](model::CostAccountRecord& child, model::CostAccountRecord& parent) { child.parent_account = &parent; });
  // Each path from its parent's, parents first; the walk up stops at the
  // first account whose path is known, so every account is walked once.
  // Below a path as long as a WBS code path may grow, the ancestors are left
  // out, as they are from WBS codes.
  std::unordered_set<const model::CostAccountRecord*> done, cut;
  std::vector<model::CostAccountRecord*> pending;
  for (const auto& account : account_list) {
    pending.clear();
    for (model::CostAccountRecord* a = account.get(); a && !done.count(a); a = a->parent_account) pending.push_back(a);
    for (auto it = pending.rbegin(); it != pending.rend(); ++it) {
      model::CostAccountRecord& a = **it;
      std::wstring path;
      if (const model::CostAccountRecord* parent = a.parent_account) {
        if (cut.count(parent) || parent->acct_path.text.size() >= model::WBSRecord::kMaxCodePathLength) {
          cut.insert(&a);
        } else {
          path = parent->acct_path.text.str();
          path += L'.';
        }
      }
      path += a.acct_short_name.text.view();
      // Set directly: building an s_string from text would collapse quote
      // pairs of the short names a second time.
      a.acct_path.is_null = path.empty();
      a.acct_path.text = std::move(path);
      done.insert(&a);
    }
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
