/*
 * Adds the load-time fields of a document to its field catalogue and turns the ids held by the
 * related records into pointers. The user-field, financial-period and project-code steps each
 * append catalogue entries in list order first, then link records through the document's id
 * lookups, which must be filled beforehand. Project codes need more: parent links are screened for
 * loops, the trees are built from the accepted ones, and names are extended from the roots down
 * before assignments are attached.
 */
#include "import/xer/xer_field_registration.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "catalog/load_time_fields.h"
#include "model/acyclic_parents.h"
#include "model/owner_lists.h"
#include "model/records.h"

namespace primavera::document {

namespace {

// For each project code value (by list position) its parent, or nullptr when
// it has none or its link would close a loop.
std::vector<model::ProjectCodeRecord*> AcyclicParents(const Document& document) {
  const auto& codes = document.pcatval_list;
  const std::vector<size_t> up = model::AcyclicParentPositions(
      codes, [](const auto& c) { return c.proj_catg_id.value; }, [](const auto& c) { return c.parent_proj_catg_id.value; });
  std::vector<model::ProjectCodeRecord*> parents(codes.size(), nullptr);
  // A position in up refers to the same list, so the result lines up with pcatval_list index by
  // index; LinkProjectCodes relies on this when it reads parents[i].
  for (size_t i = 0; i < codes.size(); ++i)
    if (up[i] != model::kNoParent) parents[i] = codes[up[i]].get();
  return parents;
}

}  // namespace

void RegisterUDFFields(Document& document, FieldSource source) {
  FieldCatalog& catalog = *document.field_catalog;
  for (const auto& type : document.udftype_list) {
    // The name is replaced before the catalogue call below reads it, so entry and type record
    // agree.
    if (source == FieldSource::kP6Xml) type->udf_type_name = s_string(P6XmlUserDefinedFieldName(type->udf_type_id.value));
    AddUserDefinedField(catalog, source, type->table_name.text, type->udf_type_id.value,
                        type->udf_type_label.text, type->udf_type_name.text, type->logical_data_type.code);
  }
  // Each value writes only itself.
  model::ForEachRecord(document.udfvalue_list, [&](model::UDFValueRecord& value) {
    value.SetType(document.FindUDFTypeById(value.udf_type_id.value));
  });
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
    // Activity and project come from the row's own ids, not through the assignment, so they do not
    // depend on it being found.
    actual->activity = document.FindActivityById(actual->task_id.value);
    actual->project = document.FindProjectById(actual->proj_id.value);
  }
}

// Walks the tree with its own stack, so deep trees cost no call depth. The root keeps its name:
// with A over B over C, B becomes A.B and then C becomes A.B.C. A second run over the same tree
// would prefix the names again.
void BuildProjectCodePaths(model::ProjectCodeRecord& root) {
  std::unordered_set<const model::ProjectCodeRecord*> visited{&root};
  // Each value with whether its path was cut.
  std::vector<std::pair<model::ProjectCodeRecord*, bool>> pending{{&root, false}};
  while (!pending.empty()) {
    // Copied out, because pop_back destroys the entry and emplace_back may move the rest.
    const auto [parent, cut] = pending.back();
    pending.pop_back();
    for (model::ProjectCodeRecord* child : parent->children) {
      if (!visited.insert(child).second) continue;
      // The child's name is completed before it is pushed, so its own children read the full path;
      // the cut flag travels down with it.
      pending.emplace_back(child, model::PrefixCodeValuePath(parent->proj_catg_short_name, cut,
                                                             child->proj_catg_short_name));
    }
  }
}

void LinkProjectCodes(Document& document, FieldSource source) {
  FieldCatalog& catalog = *document.field_catalog;
  for (const auto& type : document.pcattype_list) {
    type->column_key.text = MakeCodeFieldName(CodeFieldKind::kProjectCode, type->proj_catg_type.text);
    type->column_key.is_null = false;
    AddProjectCodeFields(catalog, source, type->proj_catg_type_id.value, type->proj_catg_type.text,
                         type->column_key.text);
  }

  const std::vector<model::ProjectCodeRecord*> parents = AcyclicParents(document);
  for (size_t i = 0; i < document.pcatval_list.size(); ++i) {
    model::ProjectCodeRecord* code = document.pcatval_list[i].get();
    model::ProjectCodeTypeRecord* type = document.FindProjectCodeTypeById(code->proj_catg_type_id.value);
    code->code_type = type;
    // The stored id decides, not the resolved parent. With value 10 (parent 0), 11 (parent 10) and
    // 12 (parent 99, not listed), 10 becomes a root, 11 its child, and 12 keeps its short name
    // unprefixed.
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

  // Waits until every value is linked, since a child may stand before its parent in the list.
  for (const auto& type : document.pcattype_list)
    for (model::ProjectCodeRecord* root : type->root_codes) BuildProjectCodePaths(*root);

  for (const auto& assignment : document.projpcat_list) {
    assignment->project = document.FindProjectById(assignment->proj_id.value);
    assignment->code_value = document.FindProjectCodeById(assignment->proj_catg_id.value);
    assignment->code_type = document.FindProjectCodeTypeById(assignment->proj_catg_type_id.value);
    // Without a project the value and type links stay set, but nothing is added to either side's
    // lists.
    if (!assignment->project) continue;
    assignment->project->AddCodeAssignment(assignment.get());
    if (assignment->code_value) assignment->code_value->AddProject(assignment->project);
  }
}

}  // namespace primavera::document
