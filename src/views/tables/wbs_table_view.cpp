/*
 * Builds and paints a table of WBS elements: a flat list without a grouping, otherwise a tree
 * shaped by the field of the first grouping level. BuildRowTree passes the root to the builder for
 * that grouping, which creates rows, sets levels relative to the parent and sorts. Parents own
 * their child rows, so the work stacks hold plain pointers. For the project-code grouping,
 * AfterRebuild notes which band level governs each visible row, and painting picks that up at its
 * first row to limit the coloured stripes.
 */
#include "views/tables/wbs_table_view.h"

#include <algorithm>
#include <unordered_set>

#include "catalog/field_catalog.h"
#include "model/document.h"
#include "model/records.h"
#include "viewmodel/activity_group_items.h"
#include "viewmodel/layout.h"
#include "viewmodel/project_group_items.h"
#include "viewmodel/row_order.h"
#include "views/tables/band_tree.h"

namespace primavera::view {

namespace {

constexpr int32_t kWBSCode = 433;
constexpr int32_t kResponsibleManager = 535;
constexpr int32_t kWBSPath = 537;
constexpr int32_t kProjectCodeKind = 5;
// Code hierarchies deeper than this are damage; the walk stops there.
constexpr int kMaxCodeDepth = 1000;
constexpr FloatRect kNoClip{};

// Null for a row without a group item or with another kind of group; the kind test is what makes
// the cast valid.
const model::OBSRecord* OBSOf(const Row& row) {
  const GroupItem* item = row.GetGroupItem();
  return item && item->IsOBSGroup() ? static_cast<const OBSGroupItem*>(item)->obs : nullptr;
}

// Strict order for the children of an OBS band: elements come before bands, and within either kind
// the sequence number decides, then the load index. A band without an OBS record compares after
// those that have one. Pairs of other group kinds compare as equal, so a stable sort leaves them
// in place.
bool PrecedesInOBSBand(const std::unique_ptr<Row>& a, const std::unique_ptr<Row>& b) {
  const bool ga = a->IsGroupRow(), gb = b->IsGroupRow();
  if (ga && gb) {
    const GroupItem *ia = a->GetGroupItem(), *ib = b->GetGroupItem();
    if (!ia->IsOBSGroup() || !ib->IsOBSGroup()) return false;
    const model::OBSRecord *oa = OBSOf(*a), *ob = OBSOf(*b);
    if (!oa) return false;
    if (!ob) return true;
    if (oa->seq_num.value == ob->seq_num.value) return oa->load_index.value < ob->load_index.value;
    return oa->seq_num.value < ob->seq_num.value;
  }
  if (a->IsWBSRow() && b->IsWBSRow()) {
    const model::WBSRecord *wa = a->GetWBS(), *wb = b->GetWBS();
    if (wa->seq_num.value == wb->seq_num.value) return wa->load_index.value < wb->load_index.value;
    return wa->seq_num.value < wb->seq_num.value;
  }
  return !ga && gb;
}

// Elements come before bands, and bands follow their code value's sequence number, with a band
// that has no code value after the rest. Two elements compare as equal on purpose: the stable sort
// then keeps the order the layout's sort keys gave them earlier.
bool PrecedesInProjectCodeBand(const std::unique_ptr<Row>& a, const std::unique_ptr<Row>& b) {
  if (a->IsGroupRow() && b->IsGroupRow()) {
    const GroupItem *ia = a->GetGroupItem(), *ib = b->GetGroupItem();
    if (a->level != b->level || !ia->IsProjectCodeGroup() || !ib->IsProjectCodeGroup()) return false;
    const auto* ca = static_cast<const ProjectCodeGroupItem*>(ia)->code_value;
    const auto* cb = static_cast<const ProjectCodeGroupItem*>(ib)->code_value;
    if (!ca) return false;
    if (!cb) return true;
    return ca->seq_num.value < cb->seq_num.value;
  }
  return a->IsWBSRow() && b->IsGroupRow();
}

}  // namespace

WBSTableView::WBSTableView(document::Document* document)
    : LayoutTableView(document, TableStyle{.field_table = FieldTableKind::kWBS,
                                           .auto_filter_kind = -1,
                                           .sort_by_last_key = false,
                                           .caption_below_top = false,
                                           .fit_room = 20.0F,
                                           .select_on_header_press = false,
                                           .release_always_repaints = false,
                                           .grid_lines = false,
                                           .any_previous_row = false,
                                           .closing_colour = ColourGrey100(),
                                           .closing_vertical_line = true,
                                           .band_end_colour = ColourGrey100(),
                                           .box_on_empty_bands = false,
                                           .box_on_leaf_parents = true}) {}

// Answers 0 when there is no grouping, -1 when the grouping field is not in the catalogue, and the
// field's code otherwise. Callers rely on 0 and -1 being different.
int32_t WBSTableView::GroupingCode() const {
  const GroupBy* level = GetGroupBy(0);
  if (!level) return 0;
  const FieldDescriptor* field = FindField(level->field_id);
  return field ? field->field_code : -1;
}

bool WBSTableView::FlattensLeafChildren() const {
  const int32_t code = GroupingCode();
  return code == kWBSCode || code == kResponsibleManager || code == kProjectCodeKind;
}

// Allowed in the flat list and under known groupings other than the WBS code and project codes; an
// unknown field (-1) refuses it.
bool WBSTableView::HeaderSortAllowed() const {
  const int32_t code = GroupingCode();
  return code == 0 || (code > 0 && code != kWBSCode && code != kProjectCodeKind);
}

bool WBSTableView::BandFormatsApply() const {
  const GroupBy* level = GetGroupBy(0);
  return !level || level->field_id != kWBSCode;
}

FloatRect WBSTableView::FirstColumnTextRect(const Row& row, float x, float w, float y) const {
  // At level 1, zoom 1, x = 0 and w = 200 the text starts at 15 and is 185 wide, so it still ends
  // at the column's right edge.
  const float z = Zoom(), indent = 10 * z * static_cast<float>(row.level);
  return {x + indent + 5 * z, y, w - indent - 5 * z, row_height_};
}

// Records for each visible row the level of the nearest band at or above it: a level 1 band, two
// elements, a level 2 band and an element give 1, 1, 1, 2, 2. The entries go by row index, so they
// hold only for the list just built. Other groupings leave the vector empty.
void WBSTableView::AfterRebuild() {
  band_level_at_.clear();
  if (GroupingCode() != kProjectCodeKind) return;
  RowList& rows = *GetVisibleRows();
  band_level_at_.resize(rows.GetRowCount());
  uint32_t level = 0;
  for (size_t k = 0; k < rows.GetRowCount(); ++k) {
    if (rows.GetRow(k)->IsGroupRow()) level = rows.GetRow(k)->level;
    band_level_at_[k] = level;
  }
}

// A paint may start in the middle of a band, whose own row is then not painted, so the level comes
// from the table made by AfterRebuild. 0 means that no band limits the stripes.
void WBSTableView::BeginRowPaint(size_t first) {
  paint_band_level_ = first < band_level_at_.size() ? band_level_at_[first] : 0;
}

void WBSTableView::PaintLevelStripes(const Row& row, float y, bool highlighted) {
  GroupSortBy* record = GetLayout()->GetGroupSortBy();
  // Updated before the early return, so that a highlighted band, which gets no stripes, still sets
  // the level for the rows below it.
  if (row.IsGroupRow() && GroupingCode() == kProjectCodeKind) paint_band_level_ = row.level;
  if (!record || highlighted || !BandFormatsApply()) return;
  const float z = Zoom();
  // A band has a stripe for each level up to its own, an element one fewer than its level. The
  // governing band caps this: a level 4 element under a level 2 band could have three stripes but
  // gets those for l = 0 and 1, at 0 and 10 pixels with zoom 1.
  const uint32_t end = row.IsGroupRow() ? row.level : (row.level > 0 ? row.level - 1 : 0);
  for (uint32_t l = 0; l < end && l < record->levels.size(); ++l)
    if (record->levels[l] && (paint_band_level_ == 0 || l < paint_band_level_))
      GetCanvas().FillRect({10 * z * static_cast<float>(l), y, 10 * z, row_height_}, record->levels[l]->back_colour,
                           kNoClip);
}

void WBSTableView::BandCellExtra(GroupRow& band, LayoutColumn& column, const FloatRect& rect, RgbaColour colour) {
  const GroupItem* item = band.GetGroupItem();
  if (GroupingCode() != kProjectCodeKind || !item || !item->IsProjectCodeGroup()) return;
  // GetGroupBy(0) is not null here, since GroupingCode has just answered with a field code. The
  // target column is found by comparing its caption with the grouping field's title, so the band
  // text lands in the column of that name.
  const FieldDescriptor* field = FindField(GetGroupBy(0)->field_id);
  if (!field || column.GetCaption(FieldTableKind::kWBS) != field->GetTitle()) return;
  GetCanvas().DrawText(static_cast<const ProjectCodeGroupItem*>(item)->band_text, BandFont(), rect, colour,
                       platform::draw::kTextSingleLine | platform::draw::kTextVCentre |
                           platform::draw::kTextWordEllipsis);
}

void WBSTableView::BuildRowTree(RootRow& root) {
  document::Document& document = *GetDocument();
  if (!GetGroupBy(0)) {
    for (const auto& wbs : document.projwbs_list) {
      auto row = WBSRow::Create(wbs.get());
      row->level = 1;
      // A parent element shows its sub-tree's values also in a flat list,
      // as its band in the activity table does; so does a project's top.
      row->summary = !wbs->children.empty() || (wbs->project && wbs->project->root_wbs == wbs.get());
      root.AddChild(std::move(row));
    }
  } else if (GetGroupBy(0)->document) {
    switch (GroupingCode()) {
      case kProjectCodeKind: AddProjectCodeBands(root); break;
      case kWBSCode: AddWBSHierarchy(root); break;
      case kResponsibleManager: AddOBSBands(root); break;
      case kWBSPath: AddWBSPathBands(root); break;
      default: break;  // any other grouping shows nothing
    }
  }
  // Applies the layout's sort keys after the builder's own ordering; without keys the tree stays
  // as built.
  SortRows(root);
}

// Hangs the whole sub-tree below an element row that is already in place. The row passed in must
// be a WBSRow with a record, as its record is read and the cast below depends on it.
void WBSTableView::AddSubElements(Row& top) {
  // Iterative, and each element once: a damaged tree cannot loop.
  std::unordered_set<const model::WBSRecord*> seen{top.GetWBS()};
  std::vector<Row*> pending{&top};
  while (!pending.empty()) {
    Row* row = pending.back();
    pending.pop_back();
    for (model::WBSRecord* child : row->GetWBS()->children) {
      if (!seen.insert(child).second) continue;
      auto sub = WBSRow::Create(child);
      sub->level = row->level + 1;
      // Set when a child row is really added, so an element whose child links were all skipped as
      // repeats is not marked here.
      static_cast<WBSRow*>(row)->summary = true;
      pending.push_back(row->AddChild(std::move(sub)));
    }
  }
}

// Gives one tree per project, starting at its root element; a project without one does not appear.
void WBSTableView::AddWBSHierarchy(RootRow& root) {
  for (const auto& project : GetDocument()->project_list) {
    if (!project->root_wbs) continue;
    auto row = WBSRow::Create(project->root_wbs);
    row->level = 1;
    row->summary = true;
    AddSubElements(*root.AddChild(std::move(row)));
  }
  SortTreeBySortKeys(root);
}

void WBSTableView::AddOBSBands(RootRow& root) {
  document::Document& document = *GetDocument();
  const GroupBy* level = GetGroupBy(0);
  std::unordered_set<const model::OBSRecord*> seen;
  struct Step {
    model::OBSRecord* obs;
    Row* parent;
  };
  std::vector<Step> pending;
  // The stack hands back the last entry first, so pushing the top records in reverse visits them
  // in list order.
  for (auto it = document.obs_list.rbegin(); it != document.obs_list.rend(); ++it)
    if (!(*it)->parent) pending.push_back({it->get(), &root});
  while (!pending.empty()) {
    const Step step = pending.back();
    pending.pop_back();
    // An OBS record reached a second time gets no second band, which also ends a loop in the child
    // links.
    if (!seen.insert(step.obs).second) continue;
    Row* band = AppendBand(*step.parent, OBSGroupItem::Create(step.obs->obs_name, level, &document, step.obs),
                           step.parent->level + 1);
    // The responsible elements are listed directly, without their sub-elements. Under a level 1
    // band both they and the child bands stand at level 2.
    for (model::WBSRecord* wbs : step.obs->responsible_wbs) {
      auto row = WBSRow::Create(wbs);
      row->level = band->level + 1;
      band->AddChild(std::move(row));
    }
    for (auto it = step.obs->children.rbegin(); it != step.obs->children.rend(); ++it) pending.push_back({*it, band});
  }
  ForEachBand(root, [](Row& band) { StableMergeSort(band.children, PrecedesInOBSBand); });
}

// Puts each element into the first band whose group item accepts it and opens a new band when none
// does. The element that opens a band is also the record the band is later sorted by.
void WBSTableView::AddWBSPathBands(RootRow& root) {
  document::Document& document = *GetDocument();
  GroupBy* level = GetGroupBy(0);
  const FieldDescriptor* field = FindField(level->field_id);
  const int32_t key_field = field ? field->field_code : 1;
  GroupRow* last = nullptr;
  for (const auto& wbs : document.projwbs_list) {
    auto row = WBSRow::Create(wbs.get());
    // Trying the band used last first spares the scan over the bands when neighbouring elements
    // belong together.
    GroupRow* band = last && last->GetGroupItem()->Contains(*row) ? last : nullptr;
    for (size_t k = 0; !band && k < root.children.size(); ++k)
      if (root.children[k]->IsGroupRow() && root.children[k]->GetGroupItem()->Contains(*row))
        band = static_cast<GroupRow*>(root.children[k].get());
    if (!band)
      band = AppendBand(root, WBSGroupItem::Create(*row->GetValue(key_field), level, &document, wbs.get()),
                        root.level + 1);
    last = band;
    row->level = band->level + 1;
    band->AddChild(std::move(row));
  }
  const auto field_id = static_cast<uint32_t>(level->field_id);
  StableMergeSort(root.children, [field_id](const std::unique_ptr<Row>& a, const std::unique_ptr<Row>& b) {
    const GroupItem *ia = a->GetGroupItem(), *ib = b->GetGroupItem();
    if (!ia || !ib || !ia->IsWBSGroup() || !ib->IsWBSGroup()) return false;
    model::WBSRecord* wa = static_cast<const WBSGroupItem*>(ia)->wbs;
    model::WBSRecord* wb = static_cast<const WBSGroupItem*>(ib)->wbs;
    // With one record missing, the band that has a record comes first; with both missing they
    // compare as equal.
    if (!wa || !wb) return wa != nullptr;
    return wa->GetFieldValue(field_id)->less(*wb->GetFieldValue(field_id));
  });
}

// Makes a band per value of one project code type, nested as the values are, with the element
// trees of the assigned projects inside. Projects without a value of that type share one extra
// band.
void WBSTableView::AddProjectCodeBands(RootRow& root) {
  document::Document& document = *GetDocument();
  GroupBy* level = GetGroupBy(0);
  // The code type's id is the field id less 3,000,000, so field 3,000,042 means type 42.
  const auto type_id = static_cast<uint32_t>(level->field_id - 3'000'000);
  auto add_project = [&](Row& band, model::Project& project) {
    if (!project.root_wbs) return;
    auto row = WBSRow::Create(project.root_wbs);
    row->level = band.level + 1;
    AddSubElements(*band.AddChild(std::move(row)));
  };
  auto make_band = [&](Row& parent, model::ProjectCodeRecord* value) {
    return AppendBand(parent, ProjectCodeGroupItem::Create(value->proj_catg_name, level, &document, value),
                      parent.level + 1);
  };
  // The band text rule, run once a band's children are built.
  auto band_text = [](GroupRow& band, const model::ProjectCodeRecord& value) {
    auto& item = *static_cast<ProjectCodeGroupItem*>(band.GetGroupItem());
    // A band that holds nothing but the band of its value's single child takes over that child's
    // text. In a chain A, B, C with projects only under C, C shows its own name, and B and then A
    // repeat it. In the remaining cases the text stays as Create left it.
    if (band.children.size() == 1 && value.children.size() == 1 && band.children.front()->IsGroupRow())
      item.band_text = static_cast<ProjectCodeGroupItem*>(band.children.front()->GetGroupItem())->band_text;
    else if (!band.children.empty() && value.children.empty())
      item.band_text = value.proj_catg_name.to_text();
  };
  // Shared by the whole hierarchy, so a code value gets one band, at the place where it is reached
  // first.
  std::unordered_set<const model::ProjectCodeRecord*> seen;
  // The lambda receives itself as `self` in order to recurse. Projects go in before child bands,
  // and the band text is settled last because it reads the text of a finished child. At the depth
  // limit a band still gets its projects but no child bands.
  auto fill = [&](auto& self, GroupRow& band, model::ProjectCodeRecord& value, int depth) -> void {
    for (model::Project* project : value.projects) add_project(band, *project);
    if (depth < kMaxCodeDepth)
      for (model::ProjectCodeRecord* child : value.children)
        if (seen.insert(child).second) self(self, *make_band(band, child), *child, depth + 1);
    band_text(band, value);
  };
  // Built apart from the root and attached only if a project lands in it. Its level has to be set
  // before the loop, since add_project derives the element levels from it.
  auto none = GroupRow::Create(ProjectCodeGroupItem::Create(*s_val::get_null_value(), level, &document, nullptr));
  none->level = 1;
  for (const auto& project : document.project_list) {
    bool has_value = false;
    // An assignment without a code value, or with a value of another type, does not count.
    for (const auto* assignment : project->code_assignments)
      has_value |= assignment->code_value && assignment->code_value->proj_catg_type_id.value == type_id;
    if (!has_value) add_project(*none, *project);
  }
  if (!none->children.empty()) root.AddChild(std::move(none));
  if (const auto* type = document.FindProjectCodeTypeById(type_id))
    for (model::ProjectCodeRecord* top : type->root_codes)
      if (seen.insert(top).second) fill(fill, *make_band(root, top), *top, 0);
  // The order of these two sorts matters. The first applies the layout's keys throughout the tree,
  // bands included; the second puts bands back into sequence order and, being stable, keeps the
  // elements as the keys left them.
  SortTreeBySortKeys(root);
  ForEachBand(root, [](Row& band) { StableMergeSort(band.children, PrecedesInProjectCodeBand); });
}

// Sorts the siblings at each depth by the layout's keys. Sorting moves the owning pointers and not
// the rows themselves, so the row pointers waiting on the stack stay valid.
void WBSTableView::SortTreeBySortKeys(Row& row) {
  GroupSortBy* record = GetLayout()->GetGroupSortBy();
  std::vector<Row*> pending{&row};
  while (!pending.empty()) {
    Row* next = pending.back();
    pending.pop_back();
    if (record && !record->sort_bys.empty())
      StableMergeSort(next->children, [record](const std::unique_ptr<Row>& a, const std::unique_ptr<Row>& b) {
        return PrecedesBySortBys(*a, *b, *record);
      });
    for (const auto& child : next->children)
      if (!child->children.empty()) pending.push_back(child.get());
  }
}

// Does nothing without a layout or sort keys. A pair that includes a band compares as equal, so
// the keys decide only between elements.
void WBSTableView::SortRows(Row& row) {
  GroupSortBy* record = GetLayout() ? GetLayout()->GetGroupSortBy() : nullptr;
  if (!record || record->sort_bys.empty()) return;
  SortWhereLeaves(
      row, [](const Row& r) { return r.children.empty(); },
      [record](const std::unique_ptr<Row>& a, const std::unique_ptr<Row>& b) {
        return !a->IsGroupRow() && !b->IsGroupRow() && PrecedesBySortBys(*a, *b, *record);
      });
}

}  // namespace primavera::view
