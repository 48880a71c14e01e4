/*
 * Builds, filters, groups and paints the row tree of an activity table. BuildRowTree fills the
 * root either flat or through GroupRows, which passes each level to AddHierarchyBands or
 * AddValueBands; both call GroupRows again for the next level. MakeRow applies the filters before
 * a row enters the tree. The tree owns its rows, so Rebuild carries the focus across by activity
 * record rather than by row. In progress-update mode the painting and the edit tests consult
 * `updates_`, which is read only after InUpdateMode() has answered true.
 */
#include "views/tables/activity_table_view.h"

#include <algorithm>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "catalog/field_catalog.h"
#include "model/document.h"
#include "model/records.h"
#include "settings/app_settings.h"
#include "viewmodel/activity_group_items.h"
#include "viewmodel/filters.h"
#include "viewmodel/layout.h"
#include "viewmodel/row_order.h"
#include "views/tables/band_tree.h"

namespace primavera::view {

namespace {

constexpr FloatRect kNoClip{};
constexpr int32_t kWBSField = 153;
constexpr int32_t kPrimaryResourceField = 148;
constexpr int32_t kWBSCodeAndName = 433;

// Code field ids carry their type in the offset from the base: 2'000'015 stands for activity code
// type 15.
bool IsActivityCodeField(int32_t id) { return id >= 2'000'001 && id <= 2'999'999; }
bool IsProjectCodeField(int32_t id) { return id >= 3'000'001 && id <= 3'999'999; }

enum class HierarchyKind { kWBS, kActivityCode, kProjectCode, kResource, kValue };

// A WBS band and a plain value band share the ActivityGroupItem type; only a non-null `wbs` tells
// them apart, and without one the band counts as kValue.
HierarchyKind KindOfItem(const GroupItem& item) {
  if (item.IsActivityCodeGroup()) return HierarchyKind::kActivityCode;
  if (item.IsProjectCodeGroup()) return HierarchyKind::kProjectCode;
  if (item.IsResourceGroup()) return HierarchyKind::kResource;
  if (item.IsActivityGroup() && static_cast<const ActivityGroupItem&>(item).wbs) return HierarchyKind::kWBS;
  return HierarchyKind::kValue;
}

// The record a hierarchy band stands for; null for the no-value band.
const void* RecordOf(const GroupItem& item) {
  if (item.IsActivityCodeGroup()) return static_cast<const ActivityCodeGroupItem&>(item).code_value;
  if (item.IsProjectCodeGroup()) return static_cast<const ProjectCodeGroupItem&>(item).code_value;
  if (item.IsResourceGroup()) return static_cast<const ResourceGroupItem&>(item).resource;
  if (item.IsActivityGroup()) return static_cast<const ActivityGroupItem&>(item).wbs;
  return nullptr;
}

void PruneEmptyBands(Row& row, HierarchyKind kind) {
  // The first test picks the bands in question by kind, the second says what counts as content:
  // activity rows. A row given to the first test has to be a band, since its item is dereferenced.
  PruneBands(
      row, [kind](const Row& band) { return KindOfItem(*band.GetGroupItem()) == kind; },
      [](const Row& r) { return r.IsActivityRow(); });
}

// Sequence number then load order of a hierarchy band's record.
std::pair<int64_t, int64_t> RecordOrder(const GroupItem& item) {
  // The item must have a record: the pointers are used unchecked, and SortBands rules out no-value
  // bands before it calls this. Codes give 0 as their load order, so equal sequence numbers
  // compare equal and keep their places in the stable sort.
  if (item.IsActivityCodeGroup()) {
    const auto* code = static_cast<const ActivityCodeGroupItem&>(item).code_value;
    return {code->seq_num.value, 0};
  }
  if (item.IsProjectCodeGroup()) {
    const auto* code = static_cast<const ProjectCodeGroupItem&>(item).code_value;
    return {code->seq_num.value, 0};
  }
  if (item.IsResourceGroup()) {
    const auto* resource = static_cast<const ResourceGroupItem&>(item).resource;
    return {resource->rsrc_seq_num.value, resource->load_index.value};
  }
  const auto* wbs = static_cast<const ActivityGroupItem&>(item).wbs;
  return {wbs->seq_num.value, wbs->load_index.value};
}

// Activity rows before bands; bands of one level and kind by their records,
// the no-value band after those with a record; other pairs keep their order.
void SortBands(Row& row, HierarchyKind kind) {
  ForEachBand(row, [kind](Row& next) {
    // Without a band among the children nothing moves.
    if (std::none_of(next.children.begin(), next.children.end(), [](const auto& c) { return c->IsGroupRow(); }))
      return;
    // Answering false for both orders of a pair marks it as equal, which is how pairs of other
    // kinds or levels are left alone.
    StableMergeSort(next.children, [kind](const std::unique_ptr<Row>& a, const std::unique_ptr<Row>& b) {
      if (a->IsActivityRow() && b->IsGroupRow()) return true;
      if (!a->IsGroupRow() || !b->IsGroupRow() || a->level != b->level) return false;
      const GroupItem *ia = a->GetGroupItem(), *ib = b->GetGroupItem();
      if (KindOfItem(*ia) != kind || KindOfItem(*ib) != kind) return false;
      const bool ra = RecordOf(*ia) != nullptr, rb = RecordOf(*ib) != nullptr;
      if (ra != rb) return ra;
      if (!ra) return false;
      return RecordOrder(*ia) < RecordOrder(*ib);
    });
  });
}

// A hierarchy node's children as untyped nodes.
template <typename Record>
std::vector<const void*> ChildrenOf(const void* node) {
  // The cast is unchecked: `node` must point to the same Record type that the hierarchy's other
  // callbacks use.
  const auto& children = static_cast<const Record*>(node)->children;
  return std::vector<const void*>(children.begin(), children.end());
}

// The top of a record's parent chain; a chain that comes back on itself
// ends where it would repeat.
template <typename Record>
const Record* TopOf(const Record* record) {
  std::unordered_set<const Record*> seen;
  while (record && record->parent && seen.insert(record).second) record = record->parent;
  return record;
}

}  // namespace

// One of the four hierarchies bands can follow: its nodes, their children
// and activities, and how a node becomes a band.
struct ActivityTableView::Hierarchy {
  HierarchyKind kind = HierarchyKind::kWBS;
  // Nodes are untyped so that one walk serves WBS, codes and resources; the callbacks set together
  // in GroupRows agree on the record type behind the pointers.
  std::vector<const void*> tops;
  std::function<std::vector<const void*>(const void*)> children;
  std::function<std::vector<model::ActivityRecord*>(const void*)> activities;
  // Null makes the no-value band.
  std::function<std::unique_ptr<GroupItem>(const void*)> make_item;
  // The top node above an activity (deeper levels); null when there is none.
  std::function<const void*(model::ActivityRecord*)> top_of;
  // Only hierarchies with a no-value band answer.
  std::function<bool(model::ActivityRecord*)> has_value;
};

ActivityTableView::ActivityTableView(document::Document* document)
    : LayoutTableView(document,
                      TableStyle{.field_table = FieldTableKind::kActivity,
                                 .auto_filter_kind = 0,
                                 .sort_by_last_key = true,
                                 .caption_below_top = true,
                                 .fit_room = 40.0F,
                                 .select_on_header_press = true}),
      changed_font_(FontDescriptor::Create(ColourBlack(), 14, L"Calibri")), cursor_(this) {
  // Changed values are painted with this font; its height follows the zoom and is cut to a whole
  // number, 22 at zoom 1.5.
  changed_font_->SetBold();
  changed_font_->SetHeight(static_cast<int32_t>(15.0F * Zoom()));
  cursor_.SetPosition(0, 0);
}

ActivityTableView::~ActivityTableView() = default;

void ActivityTableView::UpdateMetrics() {
  LayoutTableView::UpdateMetrics();
  // Has to repeat the constructor's height formula, or changed values would keep their old size
  // after a zoom change.
  changed_font_->SetHeight(static_cast<int32_t>(15.0F * Zoom()));
}

void ActivityTableView::OnTreeDropping() {
  // The rows are about to go, so the activity record is kept instead, which the document owns;
  // Rebuild picks it up. With no row under the cursor an earlier record stays.
  if (Row* row = cursor_.GetRow()) focus_before_drop_ = row->GetActivity();
}

void ActivityTableView::Rebuild() {
  if (!GetDocument() || !GetLayout()) return;
  // The row under the focus, while the rows it points into still stand.
  Row* focused = cursor_.GetRow();
  // Read before the base class rebuilds the rows. The record kept by OnTreeDropping counts only
  // when the cursor has no row, and it is cleared next so that it serves a single rebuild.
  model::ActivityRecord* record = focused ? focused->GetActivity() : focus_before_drop_;
  focus_before_drop_ = nullptr;
  LayoutTableView::Rebuild();
  RowList& list = *GetVisibleRows();
  const int32_t column = cursor_.GetColumnIndex();
  if (record) {
    // An activity that is no longer visible leaves the cursor at its old position, which Clamp
    // then brings within the new table.
    if (Row* row = list.FindRowOf(record)) cursor_.SetPosition(column, row->position);
  } else if (focused && focused->position >= 0 && list.GetRow(static_cast<size_t>(focused->position)) == focused) {
    cursor_.SetPosition(column, focused->position);
  }
  cursor_.Clamp(list.GetRowCount(), GetLayout()->GetColumnCount());
}

// The mark is set on the record, not on a row, and before Rebuild, because IsFilteredOut reads it
// while new rows are made. It is not cleared here, so it outlasts this rebuild.
void ActivityTableView::ShowFilteredActivity(model::ActivityRecord* activity) {
  DropRowTree();
  if (activity) activity->shown_despite_filters = true;
  Rebuild();
}

// Opens the rows above the activity and tells whether it is in the tree at all. Only the
// `expanded` flags change; the caller has to rebuild the list of visible rows.
bool ActivityTableView::ExpandTowards(const model::ActivityRecord* activity) {
  Row* root = GetRoot();
  if (!root || !activity) return false;
  // Depth first with the path kept, without recursion.
  struct Step {
    Row* row;
    size_t next_child;
  };
  std::vector<Step> path{{root, 0}};
  while (!path.empty()) {
    Step& top = path.back();
    if (top.next_child == top.row->children.size()) {
      path.pop_back();
      continue;
    }
    // The index moves on before the push below, which may relocate the vector and leave `top`
    // invalid.
    Row* child = top.row->children[top.next_child++].get();
    if (child->IsActivityRow() && child->GetActivity() == activity) {
      for (const Step& step : path) step.row->expanded = true;
      return true;
    }
    if (!child->children.empty()) path.push_back({child, 0});
  }
  return false;
}

// Looks among the visible rows, then in collapsed parts of the tree, then, by way of
// ShowFilteredActivity, among the filtered activities. Null means the activity cannot be shown,
// for example because the change filter still leaves it out. On success its row is the only
// selected one in the visible list and holds the cursor, which keeps its column.
Row* ActivityTableView::RevealActivity(model::ActivityRecord* activity) {
  if (!activity || !GetDocument() || !GetLayout()) return nullptr;
  RowList& list = *GetVisibleRows();
  Row* row = list.FindRowOf(activity);
  if (!row) {
    if (!ExpandTowards(activity)) {
      ShowFilteredActivity(activity);
      ExpandTowards(activity);
    }
    Rebuild();
    row = list.FindRowOf(activity);
  }
  if (!row) return nullptr;
  for (size_t i = 0; i < list.GetRowCount(); ++i) list.GetRow(i)->selected = false;
  row->selected = true;
  cursor_.SetPosition(cursor_.GetColumnIndex(), row->position);
  return row;
}

// An activity has to pass up to three tests: the change filter, the layout's filters and its auto
// filters. `shown_despite_filters` overrules the last two but not the change filter, which is
// checked before it.
bool ActivityTableView::IsFilteredOut(Row& row) {
  Layout* layout = GetLayout();
  if (!layout) return false;
  // The change filter leaves out activities without recorded values.
  if (InUpdateMode() && updates_->IsChangeFilterOn() && row.GetActivity()) {
    const AssignmentChange* change = updates_->FindActivityChange(*row.GetActivity());
    if (!change || (!change->HasEditedValues() && !change->HasSavedValues())) return true;
  }
  FilterSelection* filters = layout->GetFilters();
  FilterSelection* auto_filters = layout->GetAutoFilters();
  const bool filtered = filters && !filters->filters.empty();
  const bool auto_filtered = auto_filters && !auto_filters->filters.empty();
  // Without a filter the record is not read here: a large table's build
  // reads each activity as few times as it can.
  if (!filtered && !auto_filtered) return false;
  model::ActivityRecord* activity = row.GetActivity();
  if (activity && activity->shown_despite_filters) return false;
  if (filtered && !filters->Matches(row)) return true;
  return auto_filtered && !auto_filters->Matches(row);
}

// Returns null when the filters leave the activity out; callers test for it and add nothing.
// Otherwise the caller owns the row until it joins a parent.
std::unique_ptr<Row> ActivityTableView::MakeRow(model::ActivityRecord* activity) {
  auto row = ActivityRow::Create(activity);
  if (IsFilteredOut(*row)) return nullptr;
  return row;
}

void ActivityTableView::BuildRowTree(RootRow& root) {
  document::Document& document = *GetDocument();
  if (GetGroupBy(0)) {
    GroupRows(root, 0);
  } else {
    for (const auto& activity : document.task_list)
      if (auto row = MakeRow(activity.get())) {
        row->level = 1;
        root.AddChild(std::move(row));
      }
  }
  // Runs after the grouping, on the finished tree, so that activities are ordered within their
  // final bands.
  SortRows(root);
}

void ActivityTableView::SortRows(Row& row) {
  GroupSortBy* record = GetLayout() ? GetLayout()->GetGroupSortBy() : nullptr;
  if (!record || record->sort_bys.empty()) return;
  // Only two activity rows are compared: the bands are already in place.
  ChildrenSort sort(*record, true);
  ForEachRowWithLeaves(row, [](const Row& r) { return !r.IsGroupRow(); }, [&sort](Row& r) { sort.Sort(r.children); });
}

// Applies grouping level `i` to one row and recurses through the band methods until there is no
// further level. The root takes its activities from the document; a deeper band gives up its
// present rows as a pool, from which the new sub-bands are filled.
void ActivityTableView::GroupRows(Row& row, size_t i) {
  GroupBy* level = GetGroupBy(i);
  if (!level) return;
  document::Document& document = *GetDocument();
  std::vector<std::unique_ptr<Row>> pool;
  if (!row.IsRootRow()) {
    pool = std::move(row.children);
    row.children.clear();
  }
  const FieldDescriptor* field = FindField(level->field_id);
  const int32_t id = level->field_id;
  // Codes and resources keep empty bands only on the first level and only with `include_all`; the
  // WBS branch goes by `include_all` alone, whatever the level.
  const bool prune_codes = !level->include_all || i > 0;
  Hierarchy h;
  if (field && field->field_code == kWBSField) {
    h.kind = HierarchyKind::kWBS;
    for (const auto& project : document.project_list)
      if (project->root_wbs) h.tops.push_back(project->root_wbs);
    h.children = ChildrenOf<model::WBSRecord>;
    h.activities = [](const void* n) { return static_cast<const model::WBSRecord*>(n)->activities; };
    // The record is used without a null test: WBS sets no `has_value`, so AddHierarchyBands does
    // not ask for a no-value band here.
    h.make_item = [&document, level](const void* n) -> std::unique_ptr<GroupItem> {
      auto* wbs = const_cast<model::WBSRecord*>(static_cast<const model::WBSRecord*>(n));
      return ActivityGroupItem::CreateForWbs(*wbs->GetFieldValue(kWBSCodeAndName), level, &document, wbs);
    };
    h.top_of = [](model::ActivityRecord* a) -> const void* { return a->project ? a->project->root_wbs : nullptr; };
    AddHierarchyBands(row, i, h, std::move(pool));
    if (!level->include_all) PruneEmptyBands(row, HierarchyKind::kWBS);
    SortBands(row, HierarchyKind::kWBS);
    return;
  }
  if (IsActivityCodeField(id) || IsProjectCodeField(id) || (field && field->field_code == kPrimaryResourceField)) {
    if (IsActivityCodeField(id)) {
      h.kind = HierarchyKind::kActivityCode;
      const auto type_id = static_cast<uint32_t>(id - 2'000'000);
      if (const auto* type = document.FindActivityCodeTypeById(type_id))
        h.tops.assign(type->root_codes.begin(), type->root_codes.end());
      h.children = ChildrenOf<model::ActivityCodeRecord>;
      h.activities = [](const void* n) { return static_cast<const model::ActivityCodeRecord*>(n)->activities; };
      h.make_item = [&document, level](const void* n) -> std::unique_ptr<GroupItem> {
        auto* code = const_cast<model::ActivityCodeRecord*>(static_cast<const model::ActivityCodeRecord*>(n));
        return ActivityCodeGroupItem::Create(code ? static_cast<const s_val&>(code->short_name) : *s_val::get_null_value(),
                                             level, &document, code);
      };
      // Both lambdas below keep a copy of this one, since it goes out of scope before
      // AddHierarchyBands runs them.
      auto value_of = [&document, type_id](model::ActivityRecord* a) -> model::ActivityCodeRecord* {
        const auto* assignment = document.FindActivityCodeAssignment(a->task_id.value, type_id);
        return assignment ? assignment->code_value : nullptr;
      };
      h.has_value = [value_of](model::ActivityRecord* a) { return value_of(a) != nullptr; };
      h.top_of = [value_of](model::ActivityRecord* a) -> const void* { return TopOf(value_of(a)); };
    } else if (IsProjectCodeField(id)) {
      h.kind = HierarchyKind::kProjectCode;
      const auto type_id = static_cast<uint32_t>(id - 3'000'000);
      if (const auto* type = document.FindProjectCodeTypeById(type_id))
        h.tops.assign(type->root_codes.begin(), type->root_codes.end());
      h.children = ChildrenOf<model::ProjectCodeRecord>;
      // A project code is attached to projects, so a node's activities are those of its projects,
      // joined in their order.
      h.activities = [](const void* n) {
        std::vector<model::ActivityRecord*> out;
        for (const model::Project* project : static_cast<const model::ProjectCodeRecord*>(n)->projects)
          out.insert(out.end(), project->activities.begin(), project->activities.end());
        return out;
      };
      h.make_item = [&document, level](const void* n) -> std::unique_ptr<GroupItem> {
        auto* code = const_cast<model::ProjectCodeRecord*>(static_cast<const model::ProjectCodeRecord*>(n));
        return ProjectCodeGroupItem::Create(
            code ? static_cast<const s_val&>(code->proj_catg_name) : *s_val::get_null_value(), level, &document, code);
      };
      auto value_of = [&document, type_id](model::ActivityRecord* a) -> model::ProjectCodeRecord* {
        if (!a->project) return nullptr;
        const auto* assignment = document.FindProjectCodeAssignment(a->project->proj_id.value, type_id);
        return assignment ? assignment->code_value : nullptr;
      };
      // Activities without a project are left out altogether.
      h.has_value = [value_of](model::ActivityRecord* a) { return !a->project || value_of(a) != nullptr; };
      h.top_of = [value_of](model::ActivityRecord* a) -> const void* { return TopOf(value_of(a)); };
    } else {
      h.kind = HierarchyKind::kResource;
      // Resources with a parent are reached through ChildrenOf; listing them as tops too would
      // give them a second band.
      for (const auto& resource : document.rsrc_list)
        if (!resource->parent) h.tops.push_back(resource.get());
      // One pass over the activities replaces a search for each resource. The map is shared
      // because it must live on inside the lambda after this block ends, and because copies of the
      // std::function would otherwise copy it.
      auto by_resource = std::make_shared<std::unordered_map<const void*, std::vector<model::ActivityRecord*>>>();
      for (const auto& activity : document.task_list)
        if (activity->primary_resource) (*by_resource)[activity->primary_resource].push_back(activity.get());
      h.children = ChildrenOf<model::ResourceRecord>;
      h.activities = [by_resource](const void* n) {
        const auto found = by_resource->find(n);
        return found == by_resource->end() ? std::vector<model::ActivityRecord*>() : found->second;
      };
      h.make_item = [&document, level](const void* n) -> std::unique_ptr<GroupItem> {
        auto* resource = const_cast<model::ResourceRecord*>(static_cast<const model::ResourceRecord*>(n));
        return ResourceGroupItem::Create(
            resource ? static_cast<const s_val&>(resource->rsrc_name) : *s_val::get_null_value(), level, &document,
            resource);
      };
      h.has_value = [](model::ActivityRecord* a) { return a->primary_resource != nullptr; };
      h.top_of = [](model::ActivityRecord* a) -> const void* { return TopOf(a->primary_resource); };
    }
    const HierarchyKind kind = h.kind;
    AddHierarchyBands(row, i, h, std::move(pool));
    if (prune_codes) PruneEmptyBands(row, kind);
    SortBands(row, kind);
    return;
  }
  AddValueBands(row, i, std::move(pool));
}

// Makes the bands of one hierarchy under `parent` in three steps: the no-value band, a walk down
// from each top node, then the next grouping level. On the first level MakeRow creates the rows as
// the nodes list their activities; deeper down, rows are only moved out of the pool.
void ActivityTableView::AddHierarchyBands(Row& parent, size_t i, const Hierarchy& h,
                                          std::vector<std::unique_ptr<Row>> pool) {
  const GroupBy& level = *GetGroupBy(i);
  document::Document& document = *GetDocument();
  const bool tree = level.groupby_type;
  const int32_t max_level = level.max_level;
  const bool first_level = parent.IsRootRow();
  // Bands that received rows, grouped by the next level once the walk is done.
  std::vector<Row*> filled;
  std::unordered_set<Row*> filled_set;
  auto mark_filled = [&](Row* band) {
    if (filled_set.insert(band).second) filled.push_back(band);
  };

  // Deeper levels: the pooled activity rows by activity, taken as they are placed.
  std::unordered_map<model::ActivityRecord*, std::unique_ptr<Row>> pooled;
  std::vector<const void*> tops = h.tops;
  if (!first_level) {
    std::vector<const void*> hit;
    std::unordered_set<const void*> hit_set;
    for (auto& row : pool) {
      // Bands made by an earlier level stay direct children; only activity rows are redistributed.
      if (row->IsGroupRow()) {
        parent.AddChild(std::move(row));
        continue;
      }
      model::ActivityRecord* activity = row->GetActivity();
      if (!activity) continue;
      if (const void* top = h.top_of(activity); top && hit_set.insert(top).second) hit.push_back(top);
      pooled.emplace(activity, std::move(row));
    }
    // In the order the hierarchy gives its top nodes.
    tops.clear();
    for (const void* top : h.tops)
      if (hit_set.contains(top)) tops.push_back(top);
  }

  // On the first level a node gets a new band at once. Deeper down a band of the same kind and
  // record is reused, since the pool may have handed one back; no-value bands have no record to
  // compare and are matched by their key text.
  auto find_or_add = [&](Row& under, const void* node, uint32_t band_level) -> Row* {
    auto item = h.make_item(node);
    if (!first_level) {
      const std::wstring key = node ? KeyText(*item) : std::wstring();
      for (const auto& child : under.children)
        if (const GroupItem* existing = child->GetGroupItem();
            existing && KindOfItem(*existing) == h.kind && RecordOf(*existing) == node &&
            (node || KeyText(*existing) == key))
          return child.get();
    }
    return AppendBand(under, std::move(item), band_level);
  };
  // Does nothing for an activity that is filtered out, is not in the pool or was already taken
  // from it. In the last case the first node to list the activity keeps the row.
  auto place = [&](Row& band, model::ActivityRecord* activity) {
    std::unique_ptr<Row> row;
    if (first_level) {
      row = MakeRow(activity);
    } else if (auto found = pooled.find(activity); found != pooled.end() && found->second) {
      row = std::move(found->second);
    }
    if (!row) return;
    row->level = band.level;
    band.AddChild(std::move(row));
    mark_filled(&band);
  };

  if (h.has_value) {
    if (first_level) {
      auto band = GroupRow::Create(h.make_item(nullptr));
      band->level = parent.level + 1;
      for (const auto& activity : document.task_list)
        if (!h.has_value(activity.get())) {
          if (auto row = MakeRow(activity.get())) {
            row->level = band->level;
            band->AddChild(std::move(row));
          }
        }
      // Added only when it holds rows. On deeper levels find_or_add makes the band beforehand, and
      // an empty one is left to the pruning in GroupRows.
      if (!band->children.empty()) mark_filled(parent.AddChild(std::move(band)));
    } else {
      Row* band = find_or_add(parent, nullptr, GetLevelBase(i) + 1);
      for (auto& [activity, row] : pooled)
        if (row && !h.has_value(activity)) {
          row->level = band->level;
          band->AddChild(std::move(row));
          mark_filled(band);
        }
    }
  }

  struct Step {
    const void* node;
    Row* band;
    int32_t depth;
  };
  for (const void* top : tops) {
    Row* top_band = find_or_add(parent, top, first_level ? parent.level + 1 : GetLevelBase(i) + 1);
    for (model::ActivityRecord* activity : h.activities(top)) place(*top_band, activity);
    std::vector<Step> pending{{top, top_band, 1}};
    // A hierarchy that comes back on itself is walked once round.
    std::unordered_set<const void*> seen{top};
    while (!pending.empty()) {
      const Step step = pending.back();
      pending.pop_back();
      const std::vector<const void*> children = h.children(step.node);
      std::vector<Step> next;
      for (const void* child : children) {
        if (!seen.insert(child).second) continue;
        Row* band = step.band;
        // Nodes below `max_level` get no band, and their activities join the nearest band above.
        // With a limit of 2, tops and their children have bands, and a grandchild's activities go
        // to the child's band.
        if (step.depth < max_level) {
          // In tree mode levels count up with the depth; otherwise the band is still nested under
          // its parent node's band but carries the level of the top band.
          const uint32_t child_level =
              tree ? step.band->level + 1 : (first_level ? step.band->level : GetLevelBase(i) + 1);
          band = find_or_add(*step.band, child, child_level);
        }
        for (model::ActivityRecord* activity : h.activities(child)) place(*band, activity);
        next.push_back({child, band, step.depth + 1});
      }
      // The stack pops from the back, so the children go on in reverse to be visited in their own
      // order.
      pending.insert(pending.end(), next.rbegin(), next.rend());
    }
  }
  // A band also receives the activities of nodes beyond `max_level`, so the next level can only
  // split it once the walk is complete.
  for (Row* band : filled) GroupRows(*band, i + 1);
}

// Groups rows by a field's value: a row joins a band whose item contains it or opens a new one.
// The bands are then ordered and passed on to the next level.
void ActivityTableView::AddValueBands(Row& parent, size_t i, std::vector<std::unique_ptr<Row>> pool) {
  GroupBy* level = GetGroupBy(i);
  document::Document& document = *GetDocument();
  const FieldDescriptor* field = FindField(level->field_id);
  // Load-time fields keep their values under the descriptor's id.
  const int32_t value_id =
      field && field->field_code >= 2 && field->field_code <= 4 ? field->field_id : level->field_id;
  const uint32_t band_level = parent.IsRootRow() ? parent.level + 1 : GetLevelBase(i) + 1;
  std::vector<GroupRow*> bands;
  GroupRow* last = nullptr;
  auto place = [&](std::unique_ptr<Row> row) {
    GroupRow* band = nullptr;
    // Neighbouring activities often share a band: the last one is tried first.
    if (last && last->GetGroupItem()->Contains(*row)) band = last;
    for (size_t k = 0; !band && k < bands.size(); ++k)
      if (bands[k]->GetGroupItem()->Contains(*row)) band = bands[k];
    if (!band) {
      band = AppendBand(parent,
                        ActivityGroupItem::CreateForActivity(*row->GetValue(value_id), level, &document,
                                                             row->GetActivity()),
                        band_level);
      bands.push_back(band);
    }
    last = band;
    row->level = band->level;
    band->AddChild(std::move(row));
  };
  if (parent.IsRootRow()) {
    for (const auto& activity : document.task_list)
      if (auto row = MakeRow(activity.get())) place(std::move(row));
  } else {
    for (auto& row : pool) {
      if (row->IsGroupRow())
        parent.AddChild(std::move(row));
      else
        place(std::move(row));
    }
  }
  // Orders bands by the value of their first activity: nulls first, then ascending, and equal
  // values by load order, so null, 3, 5. Pairs that are not both activity groups answer false.
  StableMergeSort(parent.children, [value_id](const std::unique_ptr<Row>& a, const std::unique_ptr<Row>& b) {
    const GroupItem *ga = a->GetGroupItem(), *gb = b->GetGroupItem();
    if (!ga || !gb || !ga->IsActivityGroup() || !gb->IsActivityGroup()) return false;
    const auto* ia = static_cast<const ActivityGroupItem*>(ga);
    const auto* ib = static_cast<const ActivityGroupItem*>(gb);
    if (!ia || !ib || !ia->first_activity || !ib->first_activity) return false;
    const s_val* va = ia->first_activity->GetFieldValue(static_cast<uint32_t>(value_id));
    const s_val* vb = ib->first_activity->GetFieldValue(static_cast<uint32_t>(value_id));
    if (va->is_null != vb->is_null) return va->is_null;
    if (!va->is_null && va->less(*vb)) return true;
    if (!va->is_null && vb->less(*va)) return false;
    return ia->first_activity->load_index.value < ib->first_activity->load_index.value;
  });
  GroupSortBy* record = GetLayout()->GetGroupSortBy();
  // Puts activity rows before bands. Two bands compare equal, so the stable sort keeps the order
  // from the pass above.
  StableMergeSort(parent.children, [record](const std::unique_ptr<Row>& a, const std::unique_ptr<Row>& b) {
    if (a->IsActivityRow() && b->IsGroupRow()) return true;
    return a->IsActivityRow() && b->IsActivityRow() && record && !record->sort_bys.empty() &&
           PrecedesBySortBys(*a, *b, *record);
  });
  for (size_t k = 0; k < parent.children.size(); ++k)
    if (parent.children[k]->IsGroupRow()) GroupRows(*parent.children[k], i + 1);
}

// Can hide a band that is a mere step towards sub-bands of its own hierarchy, when the level is
// neither a tree nor set to include all. A WBS band holding just WBS bands is hidden; one activity
// row directly in it is enough to show it.
bool ActivityTableView::IsBandShown(Row& band) {
  const GroupItem* item = band.GetGroupItem();
  const GroupBy* level = item ? item->GetGroupBy() : nullptr;
  if (!level || level->groupby_type || level->include_all) return true;
  const FieldDescriptor* field = FindField(level->field_id);
  const int32_t code = field ? field->field_code : 0;
  // Answers true for a band without children, so an empty project code band is hidden too, without
  // a test of its own.
  auto all_children = [&](auto test) {
    for (const auto& child : band.children)
      if (!test(*child)) return false;
    return true;
  };
  if (level->field_id == kWBSField || code == kWBSField) {
    for (const auto& child : band.children) {
      if (child->IsActivityRow()) return true;
      if (const GroupItem* ci = child->GetGroupItem(); ci && ci->IsActivityGroup() && !RecordOf(*ci)) return true;
    }
    return false;
  }
  if (IsActivityCodeField(level->field_id) || code == 4) {
    return !band.children.empty() && !all_children([](Row& c) {
      const GroupItem* ci = c.GetGroupItem();
      return ci && ci->IsActivityCodeGroup() && RecordOf(*ci);
    });
  }
  if (level->field_id == kPrimaryResourceField || code == kPrimaryResourceField) {
    return !band.children.empty() && !all_children([](Row& c) {
      const GroupItem* ci = c.GetGroupItem();
      return ci && ci->IsResourceGroup() && RecordOf(*ci);
    });
  }
  if (IsProjectCodeField(level->field_id) || code == 5) {
    return !all_children([level](Row& c) {
      const GroupItem* ci = c.GetGroupItem();
      return ci && ci->IsProjectCodeGroup() && ci->GetGroupBy() == level;
    });
  }
  return true;
}

// --- Mouse and focus ---

void ActivityTableView::BeforePress() {
  // Takes the cursor off the table until AfterPress places it at the pressed point.
  cursor_.SetPosition(-1, -1);
  cursor_.ClearSelected();
}

void ActivityTableView::AfterPress(FloatPoint p) {
  Layout& layout = *GetLayout();
  int32_t column = -1;
  for (size_t c = 0; c < layout.GetColumnCount(); ++c)
    if (Holds(layout.GetColumn(c)->GetHeaderRect(), p)) column = static_cast<int32_t>(c);
  cursor_.SetPosition(column, RowIndexAt(p));
}

void ActivityTableView::PaintFocus(size_t column, size_t row_index, Row& row, float x, float w, float y) {
  PaintCursorFrames(cursor_, column, row_index, row, x, w, y);
}

// Cells are editable only in progress-update mode, which this table does
// not offer yet: every cell answers false, with the column and row found.
bool ActivityTableView::GetEditableCell(uint64_t packedCell, EditableCell& cell) {
  Layout* layout = GetLayout();
  if (!layout) return false;
  const int32_t column = CellCursor::ColumnOf(packedCell), row_index = CellCursor::RowOf(packedCell);
  LayoutColumn* layout_column = column >= 0 ? layout->GetColumn(static_cast<size_t>(column)) : nullptr;
  // The column is reported even when the answer is false, and so is the row once it proves to be
  // an activity row.
  if (layout_column) cell.column = column;
  if (row_index < 0) return false;
  Row* row = GetVisibleRows()->GetRow(static_cast<size_t>(row_index));
  if (!row || !row->IsActivityRow()) return false;
  cell.row = row;
  return layout_column && IsEditable(*row, layout_column->field_id);
}

// Fills in `cell` piece by piece like GetEditableCell, but from a point: the parts found are set
// even when the result is false, and the others keep the caller's values.
bool ActivityTableView::HitTestEditableCell(FloatPoint point, EditableCell& cell) {
  Layout* layout = GetLayout();
  if (!layout) return false;
  const FloatPoint p = ToContent(point);
  Row* row = RowAt(p);
  if (row && !row->IsActivityRow()) row = nullptr;
  if (row) cell.row = row;
  LayoutColumn* found = nullptr;
  for (size_t c = 0; c < layout->GetColumnCount(); ++c)
    if (Holds(layout->GetColumn(c)->GetHeaderRect(), p)) {
      cell.column = static_cast<int32_t>(c);
      found = layout->GetColumn(c);
      break;
    }
  return row && found && IsEditable(*row, found->field_id);
}

// --- Progress update ---

const AssignmentChange* ActivityTableView::ChangeOf(const Row& row) const {
  // Null outside update mode as well; the mode is tested first because `updates_` may be used only
  // then.
  model::ActivityRecord* activity = row.GetActivity();
  return activity && InUpdateMode() ? updates_->FindActivityChange(*activity) : nullptr;
}

bool ActivityTableView::IsEditable(const Row& row, int32_t field_id) const {
  model::ActivityRecord* activity = row.GetActivity();
  return activity && InUpdateMode() && updates_->IsActivityFieldEditable(*activity, field_id);
}

// At most one colour is laid down, by rank: deleted, added, edited, saved. The first two show
// regardless of the highlight switch, and a highlighted row gets none. The base class paints its
// stripes afterwards, over the colour.
void ActivityTableView::PaintLevelStripes(const Row& row, float y, bool highlighted) {
  // The progress-update mark lies under the selection and the stripes.
  if (row.GetActivity() && InUpdateMode() && !highlighted) {
    const AssignmentChange* change = ChangeOf(row);
    const FloatRect band{0, y, paint_width_, row_height_};
    const s_val* edited_mark = change ? change->GetEditedValue(kDeleteRowField) : nullptr;
    const s_val* saved_mark = change ? change->GetSavedValue(kDeleteRowField) : nullptr;
    // An edited mark beats a saved one: a row saved as deleted but edited back to false is not
    // deleted.
    const bool deleted = edited_mark ? edited_mark->as_bool() : saved_mark && saved_mark->as_bool();
    if (deleted)
      GetCanvas().FillRect(band, ColourPalePink(), kNoClip);
    else if (row.GetActivity()->added_in_progress_update)
      GetCanvas().FillRect(band, ColourCream(), kNoClip);
    else if (change && updates_->IsHighlightOn()) {
      if (change->HasEditedValues())
        GetCanvas().FillRect(band, ColourIceBlue(), kNoClip);
      else if (change->HasSavedValues())
        GetCanvas().FillRect(band, ColourPaleGreen(), kNoClip);
    }
  }
  LayoutTableView::PaintLevelStripes(row, y, highlighted);
}

// Paints activity rows in update mode and leaves other rows to the base class. In each cell the
// editable state and the focus are painted before the text, so the text ends up on top.
void ActivityTableView::PaintLeafRow(Row& row, size_t index, float y, bool highlighted) {
  if (!InUpdateMode() || !row.GetActivity()) return LayoutTableView::PaintLeafRow(row, index, y, highlighted);
  ViewCanvas& canvas = GetCanvas();
  Layout& layout = *GetLayout();
  const float z = Zoom(), F = row_height_;
  const AssignmentChange* change = ChangeOf(row);
  const std::vector<float> edges = ColumnEdges();
  const VisibleColumns visible = FindVisibleColumns(edges, client_width_);
  for (size_t c = visible.first; visible.any && c <= visible.last; ++c) {
    LayoutColumn& column = *layout.GetColumn(c);
    const float x = edges[c], w = edges[c + 1] - edges[c];
    const FloatRect rect = c == 0 ? FirstColumnTextRect(row, x, w, y) : FloatRect{x + 5 * z, y, w - 5 * z, F};
    const s_val* edited = change ? change->GetEditedValue(column.field_id) : nullptr;
    const s_val* saved = change ? change->GetSavedValue(column.field_id) : nullptr;
    if (IsEditable(row, column.field_id))
      PaintEditableCell(cursor_, c, index, x, w, y, edited != nullptr, saved != nullptr);
    PaintFocus(c, index, row, x, w, y);
    cell_left_ = x;
    // The edited value wins over the saved one, and either replaces the row's own text, in the
    // bold font. With updates hidden the cell is painted as usual.
    if ((edited || saved) && !updates_->HidesUpdates()) {
      const unsigned flags = kCellTextFlags | (c == 0 ? 0U : AlignmentFlag(column.alignment));
      canvas.DrawTextInFontColour(edited ? edited->to_text() : saved->to_text(), *changed_font_, rect, flags);
    } else {
      PaintCellText(row, c, column, rect, highlighted);
    }
    if (c == 0 && style_.box_on_leaf_parents && !row.children.empty()) PaintOutlineBox(row, y, ColourBlack());
    PaintColumnMarkers(c, x, x + w, y, style_.grid_lines);
    if (IsGrouped() && style_.grid_lines) {
      // The extra line stands at the row's indent: level 3 at zoom 2 puts it at x = 60.
      const float lx = static_cast<float>(row.level) * 10 * z;
      PaintGridLine(lx, y, y + F);
    }
  }
}

}  // namespace primavera::view
