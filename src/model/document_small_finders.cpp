// Finders of the notebook, expense, role and OBS tables. These tables are
// small, so the finders scan; the first record in load order wins.

#include "model/document.h"
#include "model/records.h"

namespace primavera::document {

namespace {

template <typename Record, typename Match>
Record* FindFirstOf(const std::vector<std::unique_ptr<Record>>& list, Match match) {
  for (const auto& record : list)
    if (match(*record)) return record.get();
  return nullptr;
}

}  // namespace

model::NotebookTopicRecord* Document::FindNotebookTopicById(uint32_t id) const {
  return FindFirstOf(memotype_list, [&](const auto& r) { return r.memo_type_id.value == id; });
}

model::RoleRecord* Document::FindRoleByShortName(std::wstring_view short_name) const {
  return FindFirstOf(roles_list, [&](const auto& r) { return r.role_short_name.text == short_name; });
}

model::ExpenseCategoryRecord* Document::FindExpenseCategoryById(uint32_t id) const {
  return FindFirstOf(costtype_list, [&](const auto& r) { return r.cost_type_id.value == id; });
}

model::CostAccountRecord* Document::FindCostAccountById(uint32_t id) const {
  return FindFirstOf(account_list, [&](const auto& r) { return r.acct_id.value == id; });
}

model::PhaseRecord* Document::FindPhaseById(uint32_t id) const {
  return FindFirstOf(phase_list, [&](const auto& r) { return r.phase_id.value == id; });
}

}  // namespace primavera::document
