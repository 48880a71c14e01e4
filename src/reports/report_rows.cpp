// The row trees of Primavera tables (flat, or banded by WBS element, primary
// resource or a project field) and the filling of simple tables. Rows are
// rebuilt, never updated: each build makes them anew from the document.

#include <algorithm>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "model/document.h"
#include "model/records.h"
#include "reports/report_engine.h"
#include "viewmodel/activity_group_items.h"
#include "viewmodel/group_item.h"
#include "viewmodel/project_group_items.h"
#include "viewmodel/row_order.h"

namespace primavera::reports {

namespace {

constexpr int32_t kPrimaryResourceField = 148;
constexpr int32_t kNodeTypeField = 383;

using view::ActivityRow;
using view::GroupRow;
using view::Row;

// Only the first grouping level steers the build; further entries of group_by lists are not looked
// at here. Null stands for no grouping at all, so callers test it before reading field_id.
view::GroupBy* FirstLevel(const PrimaveraTableChart& chart) {
  if (!chart.group_sort_by || chart.group_sort_by->group_bys.empty()) return nullptr;
  return chart.group_sort_by->group_bys.front().get();
}

// Null for an activity row, for a group row whose item is of another type, and for an item without
// an element. The comparator below treats these cases alike.
const model::WBSRecord* BandWBS(const Row& row) {
  const view::GroupItem* item = row.IsGroupRow() ? row.GetGroupItem() : nullptr;
  const auto* activity_item = dynamic_cast<const view::ActivityGroupItem*>(item);
  return activity_item != nullptr ? activity_item->wbs : nullptr;
}

// A null result has two meanings, which the flag tells apart: false when the row is no resource
// band at all, true when it is the band for activities without a primary resource.
const model::ResourceRecord* BandResource(const Row& row, bool& is_resource_band) {
  const auto* item = dynamic_cast<const view::ResourceGroupItem*>(row.IsGroupRow() ? row.GetGroupItem() : nullptr);
  is_resource_band = item != nullptr;
  return item != nullptr ? item->resource : nullptr;
}

// A band's own activities, sorted by Activity ID, before its sub-bands in
// WBS sequence order.
bool PrecedesInWBSTree(const std::unique_ptr<Row>& a, const std::unique_ptr<Row>& b) {
  if (a->IsActivityRow() && b->IsActivityRow())
    return a->GetActivity()->task_code.less(b->GetActivity()->task_code);
  if (a->IsActivityRow() && b->IsGroupRow()) return true;
  const model::WBSRecord* x = BandWBS(*a);
  const model::WBSRecord* y = BandWBS(*b);
  // A band compared with an activity also ends here: the activity gives a null element, so the
  // answer is false, the mirror of the activity-first rule above.
  if (x == nullptr || y == nullptr) return false;
  // Equal sequence numbers fall back to load order: of two bands numbered 100, the one loaded
  // third precedes the one loaded seventh.
  if (x->seq_num.value != y->seq_num.value) return x->seq_num.value < y->seq_num.value;
  return x->load_index.value < y->load_index.value;
}

// Activity rows before bands; bands of one level by resource sequence
// number, then load order, a band with a resource before the one without.
bool PrecedesInResourceTree(const std::unique_ptr<Row>& a, const std::unique_ptr<Row>& b) {
  if (a->IsActivityRow() && b->IsGroupRow()) return true;
  // Two activity rows compare as equal here, so the stable sort leaves them in the order in which
  // the band received them. Unlike in the WBS tree, they are not sorted by Activity ID.
  if (!a->IsGroupRow() || !b->IsGroupRow() || a->level != b->level) return false;
  bool a_band = false;
  bool b_band = false;
  const model::ResourceRecord* x = BandResource(*a, a_band);
  const model::ResourceRecord* y = BandResource(*b, b_band);
  if (!a_band || !b_band) return false;
  if (x != nullptr && y != nullptr) {
    if (x->rsrc_seq_num.value != y->rsrc_seq_num.value) return x->rsrc_seq_num.value < y->rsrc_seq_num.value;
    return x->load_index.value < y->load_index.value;
  }
  // Two bands without a resource compare as equal. The band without a resource is added before the
  // others by AddResourceBands, and this line is what moves it behind them.
  return x != nullptr && y == nullptr;
}

// Present keys before empty ones, present keys ascending.
bool PrecedesInProjectBands(const std::unique_ptr<Row>& a, const std::unique_ptr<Row>& b) {
  const view::GroupItem* x = a->GetGroupItem();
  const view::GroupItem* y = b->GetGroupItem();
  if (x == nullptr || y == nullptr) return false;
  const s_val* p = x->GetKey();
  const s_val* q = y->GetKey();
  // A missing value, a null value and a value with empty text all count as the same empty key.
  // Both sides empty gives false, as a strict ordering needs.
  const bool p_empty = p == nullptr || p->is_null || p->to_text().empty();
  const bool q_empty = q == nullptr || q->is_null || q->to_text().empty();
  if (p_empty || q_empty) return !p_empty && q_empty;
  return p->less(*q);
}

// Sorts the children of the row and of each group row below it. Each child list is sorted on its
// own, so the order in which rows leave the stack has no effect on the result. Sorting moves the
// owning pointers and not the rows, so the raw pointers on the stack stay valid. The sort is
// stable: ties keep the order of the build.
template <typename Precedes>
void SortTree(Row& row, Precedes precedes) {
  // Explicit stack: trees follow the WBS and resource hierarchies of the file.
  std::vector<Row*> pending{&row};
  while (!pending.empty()) {
    Row* current = pending.back();
    pending.pop_back();
    view::StableMergeSort(current->children, precedes);
    for (const auto& child : current->children)
      if (child->IsGroupRow()) pending.push_back(child.get());
  }
}

}  // namespace

// BuildPrimaveraRows adds to whatever root it finds, so running it again on a filled chart would
// put a second set of rows beside the first. Starting from a fresh root prevents that.
void ReportEngine::RebuildPrimaveraTable(PrimaveraTableChart* chart) {
  if (chart == nullptr) return;
  chart->root_row = ReportRow::Create();
  BuildPrimaveraRows(chart);
}

// Picks the tree from the record kind and then the grouping. For activities a WBS hierarchy wins
// over the first grouping level, which may then be null; otherwise only grouping by primary
// resource makes bands. For projects only the one node type field does.
void ReportEngine::BuildPrimaveraRows(PrimaveraTableChart* chart) {
  if (chart == nullptr || document_ == nullptr) return;
  if (!chart->root_row) chart->root_row = ReportRow::Create();
  Row& root = *chart->root_row;
  view::GroupBy* level = FirstLevel(*chart);
  if (chart->record_kind == object_activity) {
    if (chart->GetHierarchy() == hierarchy_wbs) {
      AddWBSBands(root, nullptr, level);
      SortWBSBands(root);
    } else if (level != nullptr && level->field_id == kPrimaryResourceField) {
      AddResourceBands(root, nullptr, level, 0);
      SortResourceBands(root);
    }
  } else if (chart->record_kind == object_project) {
    if (level != nullptr && level->field_id == kNodeTypeField) AddProjectBands(root, level);
  }
  // Serves charts whose grouping has no band builder above, and also a WBS chart for which no
  // project has a root element. A resource tree does not get here empty, since its band for
  // unassigned activities is made even when it has no rows.
  if (root.children.empty()) AddFlatRows(root, chart->record_kind);
}

// With a null element the walk starts at the root element of each project and gives those roots
// bands too. With an element, only its descendants get bands.
void ReportEngine::AddWBSBands(Row& parent, model::WBSRecord* wbs, view::GroupBy* level) {
  if (document_ == nullptr) return;
  // A band holds its element's activities, then the bands of its children.
  // Each band receives children only from its own element, so a work list
  // gives the tree the recursion would; the link step keeps the WBS a tree,
  // and the visited set keeps this walk finite whatever it is given.
  std::vector<std::pair<Row*, model::WBSRecord*>> work;
  std::unordered_set<const model::WBSRecord*> visited;
  const s_string no_title;
  auto add_band = [&](Row& under, model::WBSRecord* element) {
    if (!visited.insert(element).second) return;
    Row* band = under.AddChild(
        GroupRow::Create(view::ActivityGroupItem::CreateForWbs(no_title, level, document_, element)));
    for (model::ActivityRecord* activity : element->activities) band->AddChild(ActivityRow::Create(activity));
    work.emplace_back(band, element);
  };
  // The parent row already stands for the given element, so the element is marked as visited and
  // gets neither a band nor its own activity rows here.
  if (wbs != nullptr) {
    visited.insert(wbs);
    work.emplace_back(&parent, wbs);
  } else {
    for (const auto& project : document_->project_list)
      if (project->root_wbs != nullptr) add_band(parent, project->root_wbs);
  }
  while (!work.empty()) {
    // Copied out before the pop, because add_band appends to the work list and may reallocate it.
    // With root A and children B and C, A is popped and receives B, then C; C is expanded before
    // B, yet both stay under A in that order.
    const auto [band, element] = work.back();
    work.pop_back();
    for (model::WBSRecord* child : element->children) add_band(*band, child);
  }
}

void ReportEngine::SortWBSBands(Row& row) { SortTree(row, PrecedesInWBSTree); }

// The depth is the level given to the bands directly under the parent, and it is read only when a
// resource is passed. With a null resource the levels start one below the parent's own.
void ReportEngine::AddResourceBands(Row& parent, model::ResourceRecord* resource, view::GroupBy* level,
                                    int32_t depth) {
  if (document_ == nullptr) return;
  struct Pending {
    Row* band;
    model::ResourceRecord* resource;
    int32_t child_level;
  };
  // As for the WBS tree: each band receives children only from its own
  // resource, so the order of the work list does not matter.
  std::vector<Pending> work;
  std::unordered_set<const model::ResourceRecord*> visited;
  // Activity rows take the level of their band, not one deeper. Under a parent at level 0, a top
  // band and its activities have level 1, and a child resource's band and its activities have
  // level 2.
  auto add_rows = [](Row& band, const auto& activities, uint32_t row_level) {
    for (const auto& activity : activities) {
      model::ActivityRecord* record = &*activity;
      band.AddChild(ActivityRow::Create(record))->level = row_level;
    }
  };
  auto add_band = [&](Row& under, model::ResourceRecord* record, int32_t band_level) {
    if (!visited.insert(record).second) return;
    Row* band = under.AddChild(
        GroupRow::Create(view::ResourceGroupItem::Create(record->rsrc_name, level, document_, record)));
    band->level = static_cast<uint32_t>(band_level);
    add_rows(*band, record->activities, band->level);
    work.push_back({band, record, band_level + 1});
  };
  if (resource != nullptr) {
    visited.insert(resource);
    work.push_back({&parent, resource, depth});
  } else {
    const int32_t top = static_cast<int32_t>(parent.level) + 1;
    Row* none =
        parent.AddChild(GroupRow::Create(view::ResourceGroupItem::Create(s_string(), level, document_, nullptr)));
    none->level = static_cast<uint32_t>(top);
    // Activities that have a primary resource are left out here; rows for resources come from each
    // record's own activity list.
    for (const auto& activity : document_->task_list)
      if (activity->primary_resource == nullptr) none->AddChild(ActivityRow::Create(activity.get()))->level = none->level;
    // Child resources are skipped because the walk below reaches them through their parents, which
    // places them under the right band.
    for (const auto& record : document_->rsrc_list)
      if (record->parent == nullptr) add_band(parent, record.get(), top);
  }
  while (!work.empty()) {
    const Pending current = work.back();
    work.pop_back();
    for (model::ResourceRecord* child : current.resource->children) add_band(*current.band, child, current.child_level);
  }
}

void ReportEngine::SortResourceBands(Row& row) { SortTree(row, PrecedesInResourceTree); }

void ReportEngine::AddProjectBands(Row& root, view::GroupBy* level) {
  if (document_ == nullptr) return;
  for (const auto& project : document_->project_list) {
    // The row is made before its band is known because Contains tests a row. It stays owned by
    // this local until a band takes it.
    auto row = view::ProjectRow::Create(project.get());
    Row* band = nullptr;
    for (const auto& child : root.children)
      if (child->IsGroupRow() && child->GetGroupItem()->Contains(*row)) {
        band = child.get();
        break;
      }
    if (band == nullptr) {
      const s_val* key = project->GetFieldValue(level != nullptr ? static_cast<uint32_t>(level->field_id) : 0);
      band = root.AddChild(GroupRow::Create(view::ProjectGroupItem::Create(*key, level, document_, project.get())));
      band->level = 1;
    }
    // The level must be copied before the move, which leaves the local pointer empty.
    row->level = band->level;
    band->AddChild(std::move(row));
  }
  // Sorts just the bands; the projects inside each one keep the document's order.
  view::StableMergeSort(root.children, PrecedesInProjectBands);
}

// Rows keep the document's order and lie one level below the root. A record kind other than
// activity or project adds nothing.
void ReportEngine::AddFlatRows(Row& root, int32_t object_kind) {
  if (document_ == nullptr) return;
  const uint32_t level = root.level + 1;
  if (object_kind == object_activity) {
    root.children.reserve(root.children.size() + document_->task_list.size());
    for (const auto& activity : document_->task_list) root.AddChild(ActivityRow::Create(activity.get()))->level = level;
  } else if (object_kind == object_project) {
    root.children.reserve(root.children.size() + document_->project_list.size());
    for (const auto& project : document_->project_list)
      root.AddChild(view::ProjectRow::Create(project.get()))->level = level;
  }
}

void ReportEngine::FillSimpleTable(TableChart* table) {
  if (table == nullptr || document_ == nullptr) return;
  // Row i shows record i, so rows are reset to the record count before cells are set. With no
  // records the table ends up with no rows.
  auto fill = [table](const auto& records, auto record_at) {
    table->ResetRows(records.size());
    for (size_t i = 0; i < records.size(); ++i)
      for (size_t j = 0; j < table->columns.size(); ++j)
        table->SetCell(i, j, record_at(i)->GetFieldValue(static_cast<uint32_t>(table->columns[j]->field_id)));
  };
  switch (table->record_kind) {
    // GetSortedWBS runs as an argument, before fill starts, so sorted_wbs_ is already built when
    // the lambda indexes it.
    case object_wbs: fill(GetSortedWBS(), [this](size_t i) { return sorted_wbs_[i]; }); break;
    case object_activity: fill(document_->task_list, [this](size_t i) { return document_->task_list[i].get(); }); break;
    case object_project:
      fill(document_->project_list, [this](size_t i) { return document_->project_list[i].get(); });
      break;
    default: break;  // resource tables keep their rows
  }
}

}  // namespace primavera::reports
