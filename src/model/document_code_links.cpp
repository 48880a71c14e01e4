// Link steps of the activity and resource code tables: one catalogue field
// per code type, code values to their types and parents with their dotted
// paths, and the code assignments to their owners and values.
//
// Parent ids come from the file and may name the value itself or close a
// loop. Such a parent is refused (the value stays at the top of its tree),
// so the trees are trees and every value below a top value is reached from
// it exactly once; the walks keep a visited set all the same.

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "catalog/field_catalog.h"
#include "catalog/load_time_fields.h"
#include "model/acyclic_parents.h"
#include "model/document.h"
#include "model/owner_lists.h"
#include "model/records.h"

namespace primavera::document {

using model::AcyclicParentPositions;
using model::kNoParent;

namespace {


// Gives every value below `top` its full dotted path: each child's short
// name becomes its parent's (already completed) one, ".", and its own.
void PrefixChildCodeNames(model::ActivityCodeRecord& top) {
  std::unordered_set<const model::ActivityCodeRecord*> visited{&top};
  // Each value with whether its path was cut.
  std::vector<std::pair<model::ActivityCodeRecord*, bool>> pending{{&top, false}};
  while (!pending.empty()) {
    const auto [parent, cut] = pending.back();
    pending.pop_back();
    for (model::ActivityCodeRecord* child : parent->children) {
      if (!visited.insert(child).second) continue;
      pending.emplace_back(child, model::PrefixCodeValuePath(parent->short_name, cut, child->short_name));
    }
  }
}

}  // namespace

void Document::LinkActivityCodes() {
  for (const auto& type : actvtype_list) {
    type->column_key.text =
        MakeCodeFieldName(CodeFieldKind::kActivityCode, type->actv_code_type.text, type->proj_id.value);
    type->column_key.is_null = false;
    AddActivityCodeField(*field_catalog, type->actv_code_type_id.value, type->actv_code_type.text,
                         type->column_key.text, ActivityCodeColumnGroup(type->actv_code_type_scope.code));
  }

  const std::vector<size_t> parents = AcyclicParentPositions(
      actvcode_list, [](const model::ActivityCodeRecord& c) { return c.actv_code_id.value; },
      [](const model::ActivityCodeRecord& c) { return c.parent_actv_code_id.value; });
  for (size_t i = 0; i < actvcode_list.size(); ++i) {
    model::ActivityCodeRecord* code = actvcode_list[i].get();
    code->code_type = FindActivityCodeTypeById(code->actv_code_type_id.value);
    if (parents[i] != kNoParent) {
      model::ActivityCodeRecord* parent = actvcode_list[parents[i]].get();
      parent->AddChild(code);
      code->parent = parent;
    } else if (code->code_type) {
      // Also a value whose parent is missing or refused: it heads a tree.
      code->code_type->AddRootCode(code);
    }
  }

  // Values of no type head trees too, so every value is reached.
  for (const auto& code : actvcode_list)
    if (!code->parent) PrefixChildCodeNames(*code);

  model::ForEachRecord(taskactv_list, [&](model::ActivityCodeAssignmentRecord& assignment) {
    assignment.activity = FindActivityById(assignment.task_id.value);
    assignment.project = FindProjectById(assignment.proj_id.value);
    assignment.code_value = FindActivityCodeById(assignment.actv_code_id.value);
    assignment.code_type = FindActivityCodeTypeById(assignment.actv_code_type_id.value);
  });
  model::AppendToOwners(
      taskactv_list, [](const model::ActivityCodeAssignmentRecord& a) { return a.activity; },
      [](model::ActivityRecord& activity, model::ActivityCodeAssignmentRecord* a) { activity.AddCodeAssignment(a); },
      [](model::ActivityRecord& activity) { return &activity.code_assignments; });
  // A code value lists the activities of its assignments that have one.
  model::AppendToOwners(
      taskactv_list,
      [](const model::ActivityCodeAssignmentRecord& a) { return a.activity ? a.code_value : nullptr; },
      [](model::ActivityCodeRecord& code, model::ActivityCodeAssignmentRecord* a) { code.AddActivity(a->activity); });
}

void Document::LinkResourceCodes() {
  for (const auto& type : rcattype_list) {
    type->column_key.text = MakeCodeFieldName(CodeFieldKind::kResourceCode, type->rsrc_catg_type.text);
    type->column_key.is_null = false;
    AddResourceCodeField(*field_catalog, type->rsrc_catg_type_id.value, type->rsrc_catg_type.text,
                         type->column_key.text);
  }

  for (const auto& code : rcatval_list) code->code_type = FindResourceCodeTypeById(code->rsrc_catg_type_id.value);

  // Resource code values keep no tree links; the tree is only walked here to
  // give each value the full path of its parents, whatever the file's order.
  const std::vector<size_t> parents = AcyclicParentPositions(
      rcatval_list, [](const model::ResourceCodeRecord& c) { return c.rsrc_catg_id.value; },
      [](const model::ResourceCodeRecord& c) { return c.parent_rsrc_catg_id.value; });
  std::vector<std::vector<size_t>> children(rcatval_list.size());
  for (size_t i = 0; i < rcatval_list.size(); ++i)
    if (parents[i] != kNoParent) children[parents[i]].push_back(i);
  std::vector<bool> visited(rcatval_list.size(), false), cut(rcatval_list.size(), false);
  std::vector<size_t> pending;
  for (size_t top = 0; top < rcatval_list.size(); ++top) {
    if (parents[top] != kNoParent) continue;
    visited[top] = true;
    pending.push_back(top);
    while (!pending.empty()) {
      const size_t parent = pending.back();
      pending.pop_back();
      for (const size_t child : children[parent]) {
        if (visited[child]) continue;
        visited[child] = true;
        cut[child] = model::PrefixCodeValuePath(rcatval_list[parent]->rsrc_catg_short_name, cut[parent],
                                                rcatval_list[child]->rsrc_catg_short_name);
        pending.push_back(child);
      }
    }
  }

  for (const auto& assignment : rsrcrcat_list) {
    assignment->resource = FindResourceById(assignment->rsrc_id.value);
    assignment->code_value = FindResourceCodeById(assignment->rsrc_catg_id.value);
    assignment->code_type = FindResourceCodeTypeById(assignment->rsrc_catg_type_id.value);
  }
}

}  // namespace primavera::document
