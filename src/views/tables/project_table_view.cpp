/*
 * Builds the row tree of the project table: a flat list of the projects that pass the layout's
 * filters, or nested bands for its grouping levels. GroupRows takes the loose project rows out of
 * a row and hands them to the method for code, phase or plain value bands, which calls GroupRows
 * again on its bands for the next level. Rows are moved, not copied, so a row that no band takes
 * is destroyed with its source list. SortRows runs last, over the finished tree.
 */
#include "views/tables/project_table_view.h"

#include <unordered_map>
#include <unordered_set>

#include "catalog/field_catalog.h"
#include "model/document.h"
#include "model/records.h"
#include "viewmodel/filters.h"
#include "viewmodel/layout.h"
#include "viewmodel/project_group_items.h"
#include "viewmodel/activity_group_items.h"
#include "viewmodel/row_order.h"
#include "views/tables/band_tree.h"

namespace primavera::view {

namespace {

// GroupRows matches these two against different members: this one against field_id,
// kProjectCodeKind against field_code.
constexpr int32_t kPhaseField = 395;
constexpr int32_t kProjectCodeKind = 5;

bool IsCodeOrPhaseBand(const Row& row) {
  const GroupItem* item = row.GetGroupItem();
  return item && (item->IsProjectCodeGroup() || item->IsPhaseGroup());
}

// Project rows before bands; code bands of one level by their values'
// seq_num and phase bands by their phases' seq_num, the band without a
// value or phase last; other pairs keep their order.
bool PrecedesCodeOrPhaseBand(const std::unique_ptr<Row>& a, const std::unique_ptr<Row>& b) {
  if (a->IsProjectRow() && b->IsGroupRow()) return true;
  if (!a->IsGroupRow() || !b->IsGroupRow() || a->level != b->level) return false;
  const GroupItem *ia = a->GetGroupItem(), *ib = b->GetGroupItem();
  if (ia->IsProjectCodeGroup() && ib->IsProjectCodeGroup()) {
    const auto* ca = static_cast<const ProjectCodeGroupItem*>(ia)->code_value;
    const auto* cb = static_cast<const ProjectCodeGroupItem*>(ib)->code_value;
    // If only one band has a value, that one goes first. If neither has, the result is false both
    // ways, as a strict ordering requires.
    if (!ca || !cb) return ca != nullptr;
    return ca->seq_num.value < cb->seq_num.value;
  }
  if (ia->IsPhaseGroup() && ib->IsPhaseGroup()) {
    const auto* pa = static_cast<const PhaseGroupItem*>(ia)->phase;
    const auto* pb = static_cast<const PhaseGroupItem*>(ib)->phase;
    if (!pa || !pb) return pa != nullptr;
    return pa->seq_num.value < pb->seq_num.value;
  }
  return false;
}

}  // namespace

ProjectTableView::ProjectTableView(document::Document* document)
    : LayoutTableView(document, TableStyle{.field_table = FieldTableKind::kProject,
                                           .auto_filter_kind = 2,
                                           .sort_by_last_key = false,
                                           .caption_below_top = false,
                                           .fit_room = 40.0F,
                                           .select_on_header_press = false,
                                           .release_always_repaints = true,
                                           .grid_lines = true,
                                           .any_previous_row = false,
                                           .closing_colour = ColourGrey200(),
                                           .closing_vertical_line = true,
                                           .band_end_colour = ColourGrey100(),
                                           .box_on_empty_bands = true}) {}

// A row must pass both the filters and the auto filters; a missing or empty set lets it through.
bool ProjectTableView::IsFilteredOut(Row& row) {
  Layout* layout = GetLayout();
  if (!layout) return false;
  FilterSelection* filters = layout->GetFilters();
  if (filters && !filters->filters.empty() && !filters->Matches(row)) return true;
  FilterSelection* auto_filters = layout->GetAutoFilters();
  return auto_filters && !auto_filters->filters.empty() && !auto_filters->Matches(row);
}

void ProjectTableView::BuildRowTree(RootRow& root) {
  // The first grouping level decides the shape. Both branches apply IsFilteredOut, the grouped one
  // inside TakeSource.
  if (GetGroupBy(0)) {
    GroupRows(root, 0);
  } else {
    for (const auto& project : GetDocument()->project_list) {
      auto row = ProjectRow::Create(project.get());
      if (IsFilteredOut(*row)) continue;
      row->level = 1;
      root.AddChild(std::move(row));
    }
  }
  SortRows(root);
}

// Gathers the project rows that a grouping level is to distribute. For the root they are made from
// the document and filtered; for a band they are moved out of its children while its sub-bands
// stay. A band holding B1, P1, P2 keeps B1 and gives up P1 and P2.
std::vector<std::unique_ptr<Row>> ProjectTableView::TakeSource(Row& row) {
  std::vector<std::unique_ptr<Row>> source;
  if (row.IsRootRow()) {
    for (const auto& project : GetDocument()->project_list) {
      auto made = ProjectRow::Create(project.get());
      if (!IsFilteredOut(*made)) source.push_back(std::move(made));
    }
    return source;
  }
  std::vector<std::unique_ptr<Row>> children = std::move(row.children);
  row.children.clear();
  for (auto& child : children) {
    if (child->IsGroupRow())
      row.AddChild(std::move(child));
    else
      source.push_back(std::move(child));
  }
  return source;
}

void ProjectTableView::GroupRows(Row& row, size_t i) {
  GroupBy* level = GetGroupBy(i);
  // A missing level ends the recursion. The return has to come before TakeSource, so that the
  // innermost bands keep their projects.
  if (!level || !level->document) return;
  const FieldDescriptor* field = FindField(level->field_id);
  if (!field) return;
  std::vector<std::unique_ptr<Row>> source = TakeSource(row);
  // Code and phase bands are made from the document's own lists and can end up empty, hence the
  // pruning here. Value bands need none, as each is made for a row that goes into it.
  if (field->field_code == kProjectCodeKind || field->field_id == kPhaseField) {
    if (field->field_code == kProjectCodeKind)
      AddProjectCodeBands(row, i, std::move(source));
    else
      AddPhaseBands(row, i, std::move(source));
    // Only include_all on the first level skips the pruning. Deeper levels are already grouped by
    // now, since the calls above recurse.
    if (!(level->include_all && i == 0))
      PruneBands(row, IsCodeOrPhaseBand, [](const Row& r) { return r.IsProjectRow(); });
    // The band without a value or phase is added before the others; this ordering ranks it last.
    ForEachBand(row, [](Row& band) { StableMergeSort(band.children, PrecedesCodeOrPhaseBand); });
    return;
  }
  AddValueBands(row, i, std::move(source));
}

void ProjectTableView::AddValueBands(Row& parent, size_t i, std::vector<std::unique_ptr<Row>> source) {
  GroupBy* level = GetGroupBy(i);
  document::Document* document = GetDocument();
  const uint32_t band_level = GetLevelBase(i) + 1;
  // Each row goes to the first band that contains it, and a new band is made only if none does.
  // Where bands match on equal values, rows with X, Y, X give a band X with two rows and a band Y
  // with one.
  for (auto& row : source) {
    GroupRow* band = nullptr;
    for (const auto& child : parent.children)
      if (child->IsGroupRow() && child->GetGroupItem()->Contains(*row)) {
        band = static_cast<GroupRow*>(child.get());
        break;
      }
    if (!band)
      band = AppendBand(parent,
                        ProjectGroupItem::Create(*row->GetValue(level->field_id), level, document, row->GetProject()),
                        band_level);
    row->level = band->level;
    band->AddChild(std::move(row));
  }
  const auto field_id = static_cast<uint32_t>(level->field_id);
  StableMergeSort(parent.children, [field_id](const std::unique_ptr<Row>& a, const std::unique_ptr<Row>& b) {
    const GroupItem *ga = a->GetGroupItem(), *gb = b->GetGroupItem();
    if (!ga || !gb || !ga->IsProjectGroup() || !gb->IsProjectGroup()) return false;
    // A band is compared through the project of the row it was made for, whose field value stands
    // for the whole band.
    model::Project* pa = static_cast<const ProjectGroupItem*>(ga)->project;
    model::Project* pb = static_cast<const ProjectGroupItem*>(gb)->project;
    if (!pa || !pb) return false;
    const s_val *va = pa->GetFieldValue(field_id), *vb = pb->GetFieldValue(field_id);
    // Bands with a null value go last: a value against null gives true, null against a value gives
    // false.
    if (va->is_null != vb->is_null) return vb->is_null;
    return !va->is_null && va->less(*vb);
  });
  // The next level starts only after all rows are placed, because GroupRows splits the rows a band
  // holds at that moment.
  for (const auto& child : parent.children)
    if (child->IsGroupRow()) GroupRows(*child, i + 1);
}

void ProjectTableView::AddPhaseBands(Row& parent, size_t i, std::vector<std::unique_ptr<Row>> source) {
  GroupBy* level = GetGroupBy(i);
  document::Document* document = GetDocument();
  const uint32_t band_level = GetLevelBase(i) + 1;
  // Moving a row into a band leaves a null pointer in source, so later passes must test for it. A
  // row is therefore placed once at most.
  auto fill = [&](GroupRow& band, auto matches) {
    for (auto& row : source)
      if (row && row->GetProject() && row->GetProject()->root_wbs && matches(*row->GetProject()->root_wbs)) {
        row->level = band.level;
        band.AddChild(std::move(row));
      }
  };
  auto none = GroupRow::Create(PhaseGroupItem::Create(*s_val::get_null_value(), level, document, nullptr));
  none->level = band_level;
  // A phase id of 0 counts as no phase, just like a null one.
  fill(*none, [](const model::WBSRecord& wbs) { return wbs.phase_id.is_null || wbs.phase_id.value == 0; });
  // The band joins the tree only if it has rows. GroupRows works on what AddChild returns, because
  // none no longer owns the band after the move.
  if (!none->children.empty()) GroupRows(*parent.AddChild(std::move(none)), i + 1);
  // Every phase gets a band, with or without projects; GroupRows decides afterwards whether the
  // empty ones are pruned.
  for (const auto& phase : document->phase_list) {
    GroupRow* band =
        AppendBand(parent, PhaseGroupItem::Create(phase->phase_name, level, document, phase.get()), band_level);
    const uint32_t id = phase->phase_id.value;
    fill(*band, [id](const model::WBSRecord& wbs) { return !wbs.phase_id.is_null && wbs.phase_id.value == id; });
    if (!band->children.empty()) GroupRows(*band, i + 1);
  }
  // Projects without a root WBS element, or of a phase the document lacks, leave the table.
}

void ProjectTableView::AddProjectCodeBands(Row& parent, size_t i, std::vector<std::unique_ptr<Row>> source) {
  GroupBy* level = GetGroupBy(i);
  document::Document* document = GetDocument();
  const uint32_t band_level = GetLevelBase(i) + 1;
  // The field id of a code level is the code type's id plus 3'000'000, so field 3'000'012 means
  // type 12.
  const auto type_id = static_cast<uint32_t>(level->field_id - 3'000'000);
  const model::ProjectCodeTypeRecord* type = document->FindProjectCodeTypeById(type_id);
  // Null covers a row without a project, a project without an assignment and an assignment without
  // a value; all three go to the band without a value.
  auto value_of = [&](const Row& row) -> const model::ProjectCodeRecord* {
    const model::Project* project = row.GetProject();
    if (!project) return nullptr;
    const auto* assignment = document->FindProjectCodeAssignment(project->proj_id.value, type_id);
    return assignment ? assignment->code_value : nullptr;
  };
  // The band each code value's projects go to: its own, or the deepest made
  // above it once max_level is reached.
  std::unordered_map<const model::ProjectCodeRecord*, GroupRow*> band_of;
  std::vector<GroupRow*> filled;
  auto none = GroupRow::Create(ProjectCodeGroupItem::Create(*s_val::get_null_value(), level, document, nullptr));
  none->level = band_level;
  for (auto& row : source)
    if (row && !value_of(*row)) {
      row->level = none->level;
      none->AddChild(std::move(row));
    }
  if (!none->children.empty()) filled.push_back(static_cast<GroupRow*>(parent.AddChild(std::move(none))));
  // Without the type no value bands are made, and rows that do have a value are destroyed with
  // source.
  if (type) {
    struct Step {
      const model::ProjectCodeRecord* value;
      GroupRow* band;
      int32_t depth;
    };
    std::vector<Step> pending;
    // Walks the code tree with a stack, parents before children, so that a parent's band exists
    // when its children are handled. Reverse pushing keeps the values in list order.
    for (auto it = type->root_codes.rbegin(); it != type->root_codes.rend(); ++it) pending.push_back({*it, nullptr, 0});
    std::unordered_set<const model::ProjectCodeRecord*> seen;
    while (!pending.empty()) {
      const Step step = pending.back();
      pending.pop_back();
      // Handles each value once, so a value listed twice gets no second band and a loop among the
      // children cannot keep the walk going.
      if (!seen.insert(step.value).second) continue;
      GroupRow* band = step.band;
      auto* value = const_cast<model::ProjectCodeRecord*>(step.value);
      if (!band) {
        // A top value: an existing band of the same value is reused.
        for (const auto& child : parent.children)
          if (const GroupItem* item = child->GetGroupItem();
              item && item->IsProjectCodeGroup() && static_cast<const ProjectCodeGroupItem*>(item)->code_value == value)
            band = static_cast<GroupRow*>(child.get());
        if (!band)
          band = AppendBand(parent, ProjectCodeGroupItem::Create(value->proj_catg_name, level, document, value),
                            band_level);
      } else if (step.depth < level->max_level) {
        // With max_level 2, values at depth 0 and 1 get bands and one at depth 2 shares its
        // parent's. The new band is a child of the parent band either way; groupby_type only
        // decides whether its level goes up by one or stays at the level of the top bands.
        band = AppendBand(*step.band, ProjectCodeGroupItem::Create(value->proj_catg_name, level, document, value),
                          level->groupby_type ? step.band->level + 1 : band_level);
      }
      // Recorded even when no band was made for the value, so that its projects are found under
      // the band above it.
      band_of[value] = band;
      for (auto it = value->children.rbegin(); it != value->children.rend(); ++it)
        pending.push_back({*it, band, step.depth + 1});
    }
    for (auto& row : source)
      if (row) {
        const auto found = band_of.find(value_of(*row));
        // A value that the walk did not reach has no band, and its row leaves the table.
        if (found == band_of.end()) continue;
        row->level = found->second->level;
        found->second->AddChild(std::move(row));
        filled.push_back(found->second);
      }
  }
  // A band is noted once for each row it gets from a value, so three projects list it three times;
  // the set has it grouped once. This waits until all rows are placed.
  std::unordered_set<GroupRow*> grouped;
  for (GroupRow* band : filled)
    if (grouped.insert(band).second) GroupRows(*band, i + 1);
}

void ProjectTableView::SortRows(Row& row) {
  GroupSortBy* record = GetLayout() ? GetLayout()->GetGroupSortBy() : nullptr;
  if (!record) return;
  SortWhereLeaves(
      row, [](const Row& r) { return !r.IsGroupRow(); },
      [record](const std::unique_ptr<Row>& a, const std::unique_ptr<Row>& b) {
        // Projects come before bands. Two bands compare as equal, so the stable sort used for
        // grouping is not overruled by the layout's sort keys.
        if (a->IsGroupRow() || b->IsGroupRow()) return !a->IsGroupRow() && b->IsGroupRow();
        return !record->sort_bys.empty() && PrecedesBySortBys(*a, *b, *record);
      });
}

// Hides a band only if its level has neither groupby_type nor include_all and its children are all
// code bands of that same level. A single project or a band of another level among them shows it;
// a band with no children is hidden.
bool ProjectTableView::IsBandShown(Row& band) {
  const GroupItem* item = band.GetGroupItem();
  const GroupBy* level = item ? item->GetGroupBy() : nullptr;
  if (!level || level->groupby_type || level->include_all) return true;
  for (const auto& child : band.children) {
    const GroupItem* ci = child->GetGroupItem();
    if (!ci || !ci->IsProjectCodeGroup() || ci->GetGroupBy() != level) return true;
  }
  return false;
}

}  // namespace primavera::view
