/*
 * Fills small read-only tables with the codes, steps or notebook topics that belong to the row
 * selected in the partner view. Each constructor hands its column list to DetailSubTableView.
 * AddRows takes the record from the selected row, walks its related records and adds one child row
 * for each usable one. CellText later turns a row and a column position back into text, so the
 * switch cases must keep the order of the constructor's columns. A selection of the wrong kind, or
 * none, adds no rows.
 */
#include "views/details/fixed_sub_tables.h"

#include "model/document.h"
#include "model/records.h"

namespace primavera::view {

namespace {

// The first field id of each kind of code field; the type id is added.
constexpr uint32_t kActivityCodeFields = 2'000'000, kProjectCodeFields = 3'000'000,
                   kResourceCodeFields = 4'000'000;

// The row kind is tested before the record is fetched, and a null result makes the callers add
// nothing.
model::ActivityRecord* ActivityOf(const Row* row) { return row && row->IsActivityRow() ? row->GetActivity() : nullptr; }

// A missing value can appear in two ways, as a null pointer or as the shared null object, which is
// recognised by its address.
bool HasValue(const s_val* value) { return value && value != s_val::get_null_value(); }

// Narrowed to 32 bits so that it can be added to the first field id of a code kind.
uint32_t TypeId(const s_unsigned_long& id) { return static_cast<uint32_t>(id.as_unsigned_long()); }

std::wstring TopicOf(const model::NotebookTopicRecord* topic) { return topic ? topic->memo_type.to_text() : std::wstring(); }

constexpr int32_t kCodeValueText = 50835, kDescriptionText = 50832, kNotebookTopicText = 300029;

}  // namespace

// --- Activity codes ---

ActivityCodeTableView::ActivityCodeTableView(View* partner, document::Document* document)
    : DetailSubTableView(partner, document,
                         {{50836, 200, 811}, {kCodeValueText, 200, 812}, {kDescriptionText, 200, 813}}) {}

void ActivityCodeTableView::AddRows(RootRow& root, const Row* selected) {
  model::ActivityRecord* activity = ActivityOf(selected);
  if (!activity) return;
  for (model::ActivityCodeAssignmentRecord* assignment : activity->code_assignments) {
    // Tested before the row is created, so a row is never built on a null code.
    if (!assignment || !assignment->code_value) continue;
    // The field id is the base plus the type id: type 17 is looked up as activity field 2000017.
    // The activity's own field value decides whether the assignment is shown; the text itself
    // comes from the assigned code.
    if (!HasValue(activity->GetFieldValue(kActivityCodeFields + TypeId(assignment->actv_code_type_id)))) continue;
    root.AddChild(std::make_unique<ActivityCodeRow>(assignment->code_value));
  }
}

std::wstring ActivityCodeTableView::CellText(Row& row, size_t column) {
  const model::ActivityCodeRecord* code = row.GetActivityCode();
  if (!code) return {};
  switch (column) {
    // A code without a type leaves only this cell empty; its short name and description still
    // show.
    case 0: return code->code_type ? code->code_type->actv_code_type.to_text() : std::wstring();
    case 1: return code->short_name.to_text();
    default: return code->actv_code_name.to_text();
  }
}

// --- Steps ---

ActivityStepTableView::ActivityStepTableView(View* partner, document::Document* document)
    : DetailSubTableView(partner, document,
                         {{57305, 400, 814}, {3140, 200, 818}, {57069, 200, 815}, {57308, 200, 816}, {1832, 200, 817}}) {}

void ActivityStepTableView::AddRows(RootRow& root, const Row* selected) {
  if (model::ActivityRecord* activity = ActivityOf(selected))
    for (model::ActivityStepRecord* step : activity->steps)
      if (step) root.AddChild(std::make_unique<ActivityStepRow>(step));
}

std::wstring ActivityStepTableView::CellText(Row& row, size_t column) {
  const model::ActivityStepRecord* step = row.GetActivityStep();
  if (!step) return {};
  // Five columns, in the constructor's order; the default case serves the last one, the weight
  // percentage.
  switch (column) {
    case 0: return step->proc_name.to_text();
    case 1: return step->complete_flag.to_text();
    case 2: return step->complete_pct.to_text();
    case 3: return step->proc_wt.to_text();
    default: return step->weight_percent.to_text();
  }
}

// --- Notebooks ---

TaskMemoTableView::TaskMemoTableView(View* partner, document::Document* document)
    : DetailSubTableView(partner, document, {{kNotebookTopicText, 400}}) {}

void TaskMemoTableView::AddRows(RootRow& root, const Row* selected) {
  if (model::ActivityRecord* activity = ActivityOf(selected))
    for (model::TaskMemoRecord* memo : activity->notebooks)
      if (memo) root.AddChild(TaskMemoRow::Create(memo));
}

std::wstring TaskMemoTableView::CellText(Row& row, size_t /*column*/) {
  // The column is ignored because the table has a single one.
  return row.GetTaskMemo() ? TopicOf(row.GetTaskMemo()->notebook_topic) : std::wstring();
}

WBSMemoTableView::WBSMemoTableView(View* partner, document::Document* document)
    : DetailSubTableView(partner, document, {{kNotebookTopicText, 400}}) {}

void WBSMemoTableView::AddRows(RootRow& root, const Row* selected) {
  // Only a WBS row supplies memos; selecting an activity below that element leaves this table
  // empty.
  model::WBSRecord* wbs = selected && selected->IsWBSRow() ? selected->GetWBS() : nullptr;
  if (!wbs) return;
  for (model::WBSMemoRecord* memo : wbs->memos)
    if (memo) root.AddChild(WBSMemoRow::Create(memo));
}

std::wstring WBSMemoTableView::CellText(Row& row, size_t /*column*/) {
  return row.GetWBSMemo() ? TopicOf(row.GetWBSMemo()->notebook_topic) : std::wstring();
}

// --- Project and resource codes ---

ProjectCodeTableView::ProjectCodeTableView(View* partner, document::Document* document)
    : DetailSubTableView(partner, document, {{57058, 200}, {kCodeValueText, 200}, {kDescriptionText, 200}}) {}

void ProjectCodeTableView::AddRows(RootRow& root, const Row* selected) {
  model::Project* project = selected && selected->IsProjectRow() ? selected->GetProject() : nullptr;
  if (!project) return;
  for (model::ProjectCodeAssignmentRecord* assignment : project->code_assignments) {
    if (!assignment || !assignment->code_value) continue;
    // The same test as for activity codes, with the project base: type 17 becomes field 3000017.
    if (!HasValue(project->GetFieldValue(kProjectCodeFields + TypeId(assignment->proj_catg_type_id)))) continue;
    root.AddChild(ProjectCodeRow::Create(assignment->code_value));
  }
}

std::wstring ProjectCodeTableView::CellText(Row& row, size_t column) {
  const model::ProjectCodeRecord* code = row.GetProjectCode();
  if (!code) return {};
  switch (column) {
    // The type name is guarded separately, since a code may come without its type.
    case 0: return code->code_type ? code->code_type->proj_catg_type.to_text() : std::wstring();
    case 1: return code->proj_catg_short_name.to_text();
    default: return code->proj_catg_name.to_text();
  }
}

ResourceCodeTableView::ResourceCodeTableView(View* partner, document::Document* document)
    : DetailSubTableView(partner, document, {{51610, 200}, {kCodeValueText, 200}, {kDescriptionText, 200}}) {}

void ResourceCodeTableView::AddRows(RootRow& root, const Row* selected) {
  model::ResourceRecord* resource = selected && selected->IsResourceRow() ? selected->GetResource() : nullptr;
  const document::Document* document = GetDocument();
  // The document is needed as well as the resource, because the assignments are read from the
  // document's list.
  if (!resource || !document) return;
  // The resource keeps no list of its own code assignments.
  for (const auto& assignment : document->rsrcrcat_list) {
    // The list holds the assignments of all resources, so each is matched by the address of its
    // resource record, not by an id. The null test must stay first, as the other two read through
    // the assignment. Every refill walks the whole list, however few codes the selected resource
    // has.
    if (!assignment || assignment->resource != resource || !assignment->code_value) continue;
    // Type 17 becomes resource field 4000017; an assignment whose field has no value is passed
    // over.
    if (!HasValue(resource->GetFieldValue(kResourceCodeFields + TypeId(assignment->rsrc_catg_type_id)))) continue;
    root.AddChild(ResourceCodeRow::Create(assignment->code_value));
  }
}

std::wstring ResourceCodeTableView::CellText(Row& row, size_t column) {
  const model::ResourceCodeRecord* code = row.GetResourceCode();
  // A row that carries no resource code gives empty text in every column.
  if (!code) return {};
  switch (column) {
    case 0: return code->code_type ? code->code_type->rsrc_catg_type.to_text() : std::wstring();
    case 1: return code->rsrc_catg_short_name.to_text();
    default: return code->rsrc_catg_name.to_text();
  }
}

}  // namespace primavera::view
