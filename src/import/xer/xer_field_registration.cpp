#include "import/xer/xer_field_registration.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "catalog/load_time_fields.h"
#include "model/records.h"

namespace primavera::document {

namespace {

// For each project code value (by list position) its parent in the list, or
// nullptr when it has none or its link would close a cycle. Linking in list
// order and refusing the link that closes a cycle refuses, in each cycle,
// the link of the member listed last; finding the cycles first does the same
// in linear time, however deep the trees.
std::vector<model::ProjectCodeRecord*> AcyclicParents(const Document& document) {
  const auto& codes = document.pcatval_list;
  std::unordered_map<const model::ProjectCodeRecord*, size_t> position;
  position.reserve(codes.size());
  for (size_t i = 0; i < codes.size(); ++i) position.emplace(codes[i].get(), i);

  constexpr size_t kNone = static_cast<size_t>(-1);
  std::vector<model::ProjectCodeRecord*> parents(codes.size(), nullptr);
  std::vector<size_t> up(codes.size(), kNone);
  for (size_t i = 0; i < codes.size(); ++i) {
    const uint32_t parent_id = codes[i]->parent_proj_catg_id.value;
    if (parent_id == 0) continue;
    parents[i] = document.FindProjectCodeById(parent_id);
    const auto found = position.find(parents[i]);
    if (found != position.end()) up[i] = found->second;
    else parents[i] = nullptr;  // the id map is older than the list
  }

  // 0 not seen, 1 on the walk in hand, 2 done.
  std::vector<uint8_t> state(codes.size(), 0);
  std::vector<size_t> walk;
  for (size_t start = 0; start < codes.size(); ++start) {
    walk.clear();
    size_t i = start;
    while (i != kNone && state[i] == 0) {
      state[i] = 1;
      walk.push_back(i);
      i = up[i];
    }
    if (i != kNone && state[i] == 1) {
      // The walk came back to itself: the cycle runs from i to the walk's end.
      size_t last = i;
      for (auto it = walk.rbegin(); *it != i; ++it) last = std::max(last, *it);
      parents[last] = nullptr;
    }
    for (const size_t k : walk) state[k] = 2;
  }
  return parents;
}

}  // namespace

void RegisterUDFFields(Document& document) {
  FieldCatalog& catalog = *document.field_catalog;
  for (const auto& type : document.udftype_list) {
    AddUserDefinedField(catalog, FieldSource::kXer, type->table_name.text, type->udf_type_id.value,
                        type->udf_type_label.text, type->udf_type_name.text, type->logical_data_type.code);
  }
  for (const auto& value : document.udfvalue_list) value->SetType(document.FindUDFTypeById(value->udf_type_id.value));
}

void RegisterFinancialPeriodFields(Document& document) {
  FieldCatalog& catalog = *document.field_catalog;
  for (const auto& period : document.findates_list)
    AddFinancialPeriodFields(catalog, period->fin_dates_id.value, period->fin_dates_name.text);
  for (const auto& actual : document.taskfin_list) {
    actual->activity = document.FindActivityById(actual->task_id.value);
    actual->project = document.FindProjectById(actual->proj_id.value);
    actual->financial_period = document.FindFinancialPeriodById(actual->fin_dates_id.value);
  }
  for (const auto& actual : document.trsrcfin_list) {
    actual->financial_period = document.FindFinancialPeriodById(actual->fin_dates_id.value);
    actual->assignment = document.FindAssignmentById(actual->taskrsrc_id.value);
    actual->activity = document.FindActivityById(actual->task_id.value);
    actual->project = document.FindProjectById(actual->proj_id.value);
  }
}

void BuildProjectCodePaths(model::ProjectCodeRecord& root) {
  std::unordered_set<const model::ProjectCodeRecord*> visited{&root};
  std::vector<model::ProjectCodeRecord*> pending{&root};
  while (!pending.empty()) {
    model::ProjectCodeRecord* parent = pending.back();
    pending.pop_back();
    for (model::ProjectCodeRecord* child : parent->children) {
      if (!visited.insert(child).second) continue;
      // The text is joined as it stands: building an s_string from it again
      // would collapse quote pairs that the names keep.
      std::wstring path = parent->proj_catg_short_name.text;
      path += L'.';
      path += child->proj_catg_short_name.text;
      child->proj_catg_short_name.text = std::move(path);
      child->proj_catg_short_name.is_null = false;
      pending.push_back(child);
    }
  }
}

void LinkProjectCodes(Document& document) {
  FieldCatalog& catalog = *document.field_catalog;
  for (const auto& type : document.pcattype_list) {
    type->column_key.text = MakeCodeFieldName(CodeFieldKind::kProjectCode, type->proj_catg_type.text);
    type->column_key.is_null = false;
    AddProjectCodeFields(catalog, FieldSource::kXer, type->proj_catg_type_id.value, type->proj_catg_type.text,
                         type->column_key.text);
  }

  const std::vector<model::ProjectCodeRecord*> parents = AcyclicParents(document);
  for (size_t i = 0; i < document.pcatval_list.size(); ++i) {
    model::ProjectCodeRecord* code = document.pcatval_list[i].get();
    model::ProjectCodeTypeRecord* type = document.FindProjectCodeTypeById(code->proj_catg_type_id.value);
    code->code_type = type;
    if (code->parent_proj_catg_id.value != 0) {
      // A parent that names no value, or is refused, leaves the value in no tree.
      if (model::ProjectCodeRecord* parent = parents[i]) {
        parent->AddChild(code);
        code->parent = parent;
      }
    } else if (type) {
      type->AddRootCode(code);
    }
  }

  for (const auto& type : document.pcattype_list)
    for (model::ProjectCodeRecord* root : type->root_codes) BuildProjectCodePaths(*root);

  for (const auto& assignment : document.projpcat_list) {
    assignment->project = document.FindProjectById(assignment->proj_id.value);
    assignment->code_value = document.FindProjectCodeById(assignment->proj_catg_id.value);
    assignment->code_type = document.FindProjectCodeTypeById(assignment->proj_catg_type_id.value);
    if (!assignment->project) continue;
    assignment->project->AddCodeAssignment(assignment.get());
    if (assignment->code_value) assignment->code_value->AddProject(assignment->project);
  }
}

}  // namespace primavera::document
