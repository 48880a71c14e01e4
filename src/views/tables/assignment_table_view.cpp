/*
 * Turns the document's resource assignments into a table of rows, either flat or under bands of
 * the first grouping level, and sorts, paints and copies that table. BuildRowTree picks the shape;
 * the band builders set the order of the bands, and SortRows then applies the layout's sort keys
 * to the assignments. A row is as tall as its date-grid fields need, so row_height_ is derived
 * from line_height_ and is refreshed before the base class lays out or draws. In update mode the
 * store behind updates_ also decides which rows are hidden, how changed ones are coloured and
 * which cells can be edited. The cursor is clamped after a rebuild and moved by mouse presses.
 */
#include "views/tables/assignment_table_view.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "catalog/field_catalog.h"
#include "model/document.h"
#include "model/records.h"
#include "settings/app_settings.h"
#include "viewmodel/assignment_group_items.h"
#include "viewmodel/layout.h"
#include "viewmodel/row_order.h"
#include "views/tables/band_tree.h"

namespace primavera::view {

namespace {

using platform::draw::kTextCentre;
using platform::draw::kTextRight;

constexpr FloatRect kNoClip{};
// Two number spaces meet here. The constants ending in FieldCode, and kResponsibleManagerCode, are
// compared with a descriptor's field_code; the others are field ids, of which 433 is read from a
// WBS element and 131 from an activity record.
constexpr int32_t kActivityIdField = 668;
constexpr int32_t kResourceIdNameField = 670;
constexpr int32_t kResourceIdField = 671;
constexpr int32_t kWBSField = 734;
constexpr int32_t kResponsibleManagerCode = 391;
constexpr int32_t kWBSCodeField = 433;
constexpr int32_t kActivityIdOfActivity = 131;
constexpr int32_t kActivityCodeFieldCode = 4;
constexpr int32_t kResourceCodeFieldCode = 6;
constexpr int64_t kDay = 86'400;

// Year and month (1..12) of a second count, in UTC.
std::pair<int64_t, int> YearMonthOf(int64_t seconds) {
  // Floors to whole days also before 1970: second -1 gives (-1 - 86400 + 1) / 86400 = -1, where
  // plain division would give 0. The added constant moves day zero to 1 March of year 0, which
  // puts the leap day at the end of a counted year.
  int64_t z = (seconds >= 0 ? seconds / kDay : (seconds - kDay + 1) / kDay) + 719468;
  // The Gregorian calendar repeats after 400 years, or 146097 days. The shift for negative values
  // again makes the division round down.
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // Takes out the leap days before dividing by 365, so the last day of a leap year does not spill
  // into the next year.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months count from March as 0. Day 306 of such a year gives (1530 + 2) / 153 = 10, which the
  // next line turns into January.
  const int64_t mp = (5 * doy + 2) / 153;
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February close a year that began in March, so they belong to the following
  // calendar year. Second 0 comes out as year 1969 + 1, month 1.
  return {yoe + era * 400 + (month <= 2 ? 1 : 0), month};
}

// The remainder takes the sign of the dividend, so negative input needs one more unit taken off:
// -1 with unit 3600 has remainder -1 and gives -3600, not 0.
int64_t FloorTo(int64_t seconds, int64_t unit) {
  const int64_t r = seconds % unit;
  return r < 0 ? seconds - r - unit : seconds - r;
}

// One period forward, the start of the period that holds a date, and the
// fixed step the spreadsheet widens its range by; false for scales without
// calendar periods (7 and the financial scales).
struct PeriodStep {
  // Non-zero for periods of varying length; Advance then ignores seconds.
  int months = 0;
  int64_t seconds = 0;
  // A constant length even for months and quarters, 30 and 90 days here, so it can differ from
  // what Advance really moves.
  int64_t fixed = 0;
};
bool StepOf(int32_t scale, PeriodStep& step) {
  switch (scale) {
    case 1: step = {3, 0, 7'776'000}; return true;
    case 2:
    case 3: step = {1, 0, 2'592'000}; return true;
    case 4: step = {0, 604'800, 604'800}; return true;
    case 5:
    case 6: step = {0, kDay, kDay}; return true;
    case 8: step = {0, 3'600, 3'600}; return true;
    default: return false;
  }
}

// A step in months lands on the first of a month whatever the day it starts from: 15 March with a
// step of 1 gives 1 April. The month handed on can exceed 12, as November plus 3 gives 14.
int64_t Advance(int64_t seconds, const PeriodStep& step) {
  if (step.months == 0) return seconds + step.seconds;
  const auto [year, month] = YearMonthOf(seconds);
  return GetMonthStartSeconds(static_cast<int>(year), month + step.months);
}

int64_t PeriodStart(int64_t seconds, int32_t scale) {
  // Has to come before the test for 4 and above, which would otherwise round hourly dates down to
  // the day.
  if (scale == 8) return FloorTo(seconds, 3'600);
  if (scale >= 4) return FloorTo(seconds, kDay);
  auto [year, month] = YearMonthOf(seconds);
  // Integer division finds the quarter's first month: August gives (8 - 1) / 3 * 3 + 1 = 7.
  if (scale == 1) month = (month - 1) / 3 * 3 + 1;
  return GetMonthStartSeconds(static_cast<int>(year), month);
}

bool IsBand(const Row& row) { return row.IsGroupRow(); }

// Null for an assignment row, for a band without an item and for a band whose item is of another
// kind. The kind test is what makes the static_cast valid, so sort code should come through here
// rather than cast by itself.
AssignmentGroupItem* AssignmentItemOf(const Row& row) {
  GroupItem* item = row.IsGroupRow() ? row.GetGroupItem() : nullptr;
  return item && item->IsAssignmentGroup() ? static_cast<AssignmentGroupItem*>(item) : nullptr;
}

}  // namespace

AssignmentTableView::AssignmentTableView(document::Document* document)
    : LayoutTableView(document, TableStyle{.field_table = FieldTableKind::kAssignment,
                                           .fit_room = 20.0F,
                                           .select_on_header_press = true}),
      changed_font_(FontDescriptor::Create(ColourBlack(), 14, L"Calibri")), cursor_(this) {
  // Captions in regular weight, unlike the other layout tables.
  header_font_ = FontDescriptor::Create(ColourBlack(), 14, L"Calibri");
  header_font_->SetHeight(static_cast<int32_t>(15.0F * Zoom()));
  changed_font_->SetBold();
  changed_font_->SetHeight(static_cast<int32_t>(15.0F * Zoom()));
  // At this point row_height_ is still the height of one line. It is kept apart because
  // RefreshPitch later overwrites row_height_ with the height of the whole row.
  line_height_ = row_height_;
  cursor_.SetPosition(0, 0);
}

AssignmentTableView::~AssignmentTableView() = default;

// Never below 1, so a row keeps its height when there is no layout or no date-grid field.
size_t AssignmentTableView::GetLineCount() {
  Layout* layout = GetLayout();
  return std::max<size_t>(1, layout ? layout->GetDateGridColumnCount() : 0);
}

// The base lays rows out at row_height_: here that is the whole row, one
// line per date-grid field.
void AssignmentTableView::RefreshPitch() { row_height_ = line_height_ * static_cast<float>(GetLineCount()); }

// Sets the height of one line, not of the row: 18 with three date-grid fields makes rows of 54.
// The product is taken from line_height_ each time, so repeated refreshes do not compound.
void AssignmentTableView::SetLineHeight(float height) {
  line_height_ = height;
  RefreshPitch();
}

// Keeps its own copy, so the caller's object may go away afterwards. Null drops the period columns
// from the clipboard text.
void AssignmentTableView::SetSpreadsheetPeriods(const SpreadsheetPeriods* periods) {
  periods_ = periods ? std::make_unique<SpreadsheetPeriods>(*periods) : nullptr;
}

// The number of date-grid fields can change in the layout between calls, so the pitch is
// recomputed before the base adds up the height.
float AssignmentTableView::GetContentHeight() {
  if (!GetLayout()) return 0;
  RefreshPitch();
  return LayoutTableView::GetContentHeight();
}

void AssignmentTableView::UpdateMetrics() {
  LayoutTableView::UpdateMetrics();
  const settings::AppSettings& app = settings::GetAppSettings();
  // Update mode has its own row height setting. The value goes to line_height_, and the refresh
  // below must follow it or row_height_ would stay at the old size.
  line_height_ = Zoom() * static_cast<float>(InUpdateMode() ? app.TableRowHeightInUpdateProgressMode
                                                            : app.TableRowHeight);
  RefreshPitch();
  changed_font_->SetHeight(static_cast<int32_t>(15.0F * Zoom()));
}

void AssignmentTableView::Rebuild() {
  if (!GetDocument() || !GetLayout()) return;
  RefreshPitch();
  LayoutTableView::Rebuild();
  // The row count is known only after the base has rebuilt; a cursor left beyond a shorter table
  // is brought back into range here.
  cursor_.Clamp(GetVisibleRows()->GetRowCount(), GetLayout()->GetColumnCount());
}

void AssignmentTableView::Draw(const FloatRect& client) {
  RefreshPitch();
  LayoutTableView::Draw(client);
}

// Marks the rows of the current visible list first and rebuilds once at the end, so the indices
// hold during the walk.
void AssignmentTableView::CollapseAll() {
  RowList& list = *GetVisibleRows();
  for (size_t i = 0; i < list.GetRowCount(); ++i)
    if (!list.GetRow(i)->children.empty()) list.GetRow(i)->expanded = false;
  Rebuild();
}

// --- Row tree ---

const AssignmentChange* AssignmentTableView::ChangeOf(const Row& row) const {
  // Null for bands and outside update mode. Throughout these methods updates_ is reached only once
  // InUpdateMode() holds, either by a direct test or because a non-null change implies it; new
  // code must keep to that.
  model::AssignmentRecord* assignment = row.GetAssignment();
  return assignment && InUpdateMode() ? updates_->FindAssignmentChange(*assignment) : nullptr;
}

// With the change filter on, an assignment stays if it has at least one edited or saved value;
// having no change record at all hides it. Bands are not judged here.
bool AssignmentTableView::IsHiddenByProgressFilter(Row& row) const {
  if (!InUpdateMode() || !updates_->IsChangeFilterOn() || !row.GetAssignment()) return false;
  const AssignmentChange* change = updates_->FindAssignmentChange(*row.GetAssignment());
  return !change || (!change->HasEditedValues() && !change->HasSavedValues());
}

void AssignmentTableView::BuildRowTree(RootRow& root) {
  // Just the first grouping level shapes this tree; further levels of the layout are not read.
  GroupBy* group_by = GetGroupBy(0);
  if (!group_by) {
    AddFlatRows(root);
  } else if (group_by->field_id == kWBSField) {
    AddWBSBands(root, *group_by);
    // Orders bands and assignments by the WBS's own numbers; SortRows at the end then lays the
    // layout's sort keys over the assignments.
    SortWBSBands(root);
  } else {
    AddValueBands(root, *group_by);
    const FieldDescriptor* field = FindField(group_by->field_id);
    if (field && field->field_code == kResponsibleManagerCode) {
      // The assignments are sorted first and the bands by title after that, which is why this
      // branch returns before the common SortRows call. Bands with equal titles keep their order
      // of creation.
      SortRows(root);
      StableMergeSort(root.children, [](const std::unique_ptr<Row>& a, const std::unique_ptr<Row>& b) {
        if (!a->IsGroupRow() || !b->IsGroupRow()) return false;
        return static_cast<GroupRow&>(*a).GetTitle() < static_cast<GroupRow&>(*b).GetTitle();
      });
      return;
    }
  }
  SortRows(root);
}

void AssignmentTableView::AddFlatRows(RootRow& root) {
  // Assignments without an activity or a resource show as far as they go.
  for (const auto& assignment : GetDocument()->taskrsrc_list) {
    auto row = AssignmentRow::Create(assignment.get());
    if (IsHiddenByProgressFilter(*row)) continue;
    row->level = 1;
    root.children.push_back(std::move(row));
  }
}

// Takes the first band whose item accepts the row, and otherwise appends a new one. The scan is
// linear, so building costs up to the number of assignments times the number of bands.
GroupRow* AssignmentTableView::FindOrAddBand(Row& parent, Row& row, GroupBy& group_by) {
  for (const auto& child : parent.children)
    if (child->IsGroupRow() && child->GetGroupItem() && child->GetGroupItem()->Contains(row))
      return static_cast<GroupRow*>(child.get());
  document::Document* document = GetDocument();
  const s_val& value = *row.GetValue(group_by.field_id);
  model::AssignmentRecord* assignment = row.GetAssignment();
  std::unique_ptr<AssignmentGroupItem> item;
  const int32_t field_id = group_by.field_id;
  const FieldDescriptor* field = FindField(field_id);
  const int32_t code = field ? field->field_code : 0;
  // The item is tied to the activity, or below to the resource, and not just to the value, because
  // the band sorts in AddValueBands read item->activity and item->resource.
  if (field_id == kActivityIdField || code == kActivityCodeFieldCode)
    item = AssignmentGroupItem::CreateForActivity(value, &group_by, document, assignment->activity);
  else if (field_id == kResourceIdNameField || field_id == kResourceIdField || code == kResourceCodeFieldCode)
    item = AssignmentGroupItem::CreateForResource(value, &group_by, document, assignment->resource);
  else
    item = AssignmentGroupItem::Create(value, &group_by, document);
  return AppendBand(parent, std::move(item), parent.level + 1);
}

void AssignmentTableView::AddValueBands(RootRow& root, GroupBy& group_by) {
  document::Document& document = *GetDocument();
  for (const auto& assignment : document.taskrsrc_list) {
    auto row = AssignmentRow::Create(assignment.get());
    if (IsHiddenByProgressFilter(*row)) continue;
    GroupRow* band = FindOrAddBand(root, *row, group_by);
    // A row shares the level of its band instead of going one deeper; PaintLeafRow adds the extra
    // indent for grouped tables itself.
    row->level = band->level;
    band->children.push_back(std::move(row));
  }
  const int32_t field_id = group_by.field_id;
  // The id carries the code type as an offset: 2000042 means type 42. Ids from 3000000 to 4000000
  // match neither code range and get no code sort.
  if (field_id >= 2'000'001 && field_id <= 2'999'999) {
    const auto type = static_cast<uint32_t>(field_id - 2'000'000);
    auto find = [&](const Row& band) -> model::ActivityCodeRecord* {
      AssignmentGroupItem* item = AssignmentItemOf(band);
      return item && item->activity ? document.FindActivityCodeByTypeAndShortName(type, KeyText(*item)) : nullptr;
    };
    // Bands without a matching code go last and count as equal among themselves, since a missing x
    // answers false before y is looked up. Equal sequence numbers fall back to the code's id, so
    // the order is definite.
    StableMergeSort(root.children, [&](const std::unique_ptr<Row>& a, const std::unique_ptr<Row>& b) {
      const model::ActivityCodeRecord* x = find(*a);
      if (!x) return false;
      const model::ActivityCodeRecord* y = find(*b);
      if (!y) return true;
      if (x->seq_num.value == y->seq_num.value) return x->actv_code_id.value < y->actv_code_id.value;
      return x->seq_num.value < y->seq_num.value;
    });
  } else if (field_id > 4'000'000) {
    // Same scheme with another base: 4000007 means resource code type 7.
    const auto type = static_cast<uint32_t>(field_id - 4'000'000);
    auto find = [&](const Row& band) -> model::ResourceCodeRecord* {
      AssignmentGroupItem* item = AssignmentItemOf(band);
      return item && item->resource ? document.FindResourceCodeByTypeAndShortName(type, KeyText(*item)) : nullptr;
    };
    StableMergeSort(root.children, [&](const std::unique_ptr<Row>& a, const std::unique_ptr<Row>& b) {
      const model::ResourceCodeRecord* x = find(*a);
      if (!x) return false;
      const model::ResourceCodeRecord* y = find(*b);
      if (!y) return true;
      if (x->seq_num.value == y->seq_num.value) return x->rsrc_catg_id.value < y->rsrc_catg_id.value;
      return x->seq_num.value < y->seq_num.value;
    });
  } else if (field_id == kResourceIdField) {
    // The resource hierarchy's order: a parent's band before its children's.
    RootRow tree;
    // A scratch tree, never attached to the table, that serves to flatten the resource hierarchy
    // into a list of positions.
    std::vector<model::ResourceRecord*> all;
    for (const auto& resource : document.rsrc_list) all.push_back(resource.get());
    Row::AddResourceChildren(tree, all);
    std::vector<model::ResourceRecord*> order;
    Row::CollectRowResources(order, tree, true);
    std::unordered_map<const model::ResourceRecord*, size_t> position;
    // emplace keeps the first position should a resource turn up twice.
    for (size_t i = 0; i < order.size(); ++i) position.emplace(order[i], i);
    auto place = [&](const Row& band) -> const size_t* {
      AssignmentGroupItem* item = AssignmentItemOf(band);
      if (!item || !item->resource) return nullptr;
      const auto found = position.find(item->resource);
      return found == position.end() ? nullptr : &found->second;
    };
    StableMergeSort(root.children, [&](const std::unique_ptr<Row>& a, const std::unique_ptr<Row>& b) {
      const size_t* x = place(*a);
      const size_t* y = place(*b);
      return x && y && *x < *y;
    });
  } else if (field_id == kActivityIdField) {
    StableMergeSort(root.children, [](const std::unique_ptr<Row>& a, const std::unique_ptr<Row>& b) {
      AssignmentGroupItem* x = AssignmentItemOf(*a);
      AssignmentGroupItem* y = AssignmentItemOf(*b);
      if (!x || !y || !x->activity || !y->activity) return false;
      // Compares the activities' own id values through less, not the text of the bands' keys.
      return x->activity->GetFieldValue(kActivityIdOfActivity)->less(*y->activity->GetFieldValue(kActivityIdOfActivity));
    });
  }
}

// Rows are reached through the activities of the WBS elements, not through the assignment list, so
// an assignment that no element's activity lists gets no row in this grouping.
void AssignmentTableView::AddWBSBands(RootRow& root, GroupBy& group_by) {
  document::Document* document = GetDocument();
  // Built top-down with an explicit stack, so no depth of the WBS tree can
  // exhaust the call stack; each element gets one band at most, so a child
  // list that leads back to an element already placed ends there.
  struct Pending {
    Row* parent;
    model::WBSRecord* element;
  };
  std::vector<Pending> pending;
  // The stack hands out the last entry first, so projects are pushed in reverse to come out in
  // document order. The children below are pushed in reverse for the same reason.
  for (auto it = document->project_list.rbegin(); it != document->project_list.rend(); ++it)
    if (*it && (*it)->root_wbs) pending.push_back({&root, (*it)->root_wbs});
  std::unordered_set<const model::WBSRecord*> placed;
  std::vector<Row*> bands;  // parents before their children
  while (!pending.empty()) {
    const Pending next = pending.back();
    pending.pop_back();
    model::WBSRecord* w = next.element;
    // Marks the element as placed at the moment it is taken from the stack; a second arrival is
    // dropped together with everything under it.
    if (!w || !placed.insert(w).second) continue;
    auto band = GroupRow::Create(
        AssignmentGroupItem::CreateForWbs(*w->GetFieldValue(kWBSCodeField), &group_by, document, w));
    band->level = next.parent->level + 1;
    for (model::ActivityRecord* activity : w->activities) {
      if (!activity) continue;
      for (model::AssignmentRecord* assignment : activity->assignments) {
        auto row = AssignmentRow::Create(assignment);
        if (IsHiddenByProgressFilter(*row)) continue;
        row->level = band->level;
        band->children.push_back(std::move(row));
      }
    }
    // The band's ownership passes to the parent here, so later code must use the returned pointer;
    // band itself is empty from now on.
    Row* made = next.parent->AddChild(std::move(band));
    bands.push_back(made);
    for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) pending.push_back({made, *it});
  }
  // Children before their parents: a band left without rows or bands goes,
  // which may leave its parent empty in turn.
  auto empty_band = [](const std::unique_ptr<Row>& row) { return row->IsGroupRow() && row->children.empty(); };
  // With A over B over C and no assignments, the visit to C removes nothing, B then drops C, A
  // drops B, and the line below drops A. Going backwards also means a removed band has already
  // been visited, so no freed pointer in bands is followed.
  for (auto it = bands.rbegin(); it != bands.rend(); ++it) std::erase_if((*it)->children, empty_band);
  std::erase_if(root.children, empty_band);
}

void AssignmentTableView::SortWBSBands(Row& root) {
  ForEachBand(root, [](Row& row) {
    StableMergeSort(row.children, [](const std::unique_ptr<Row>& a, const std::unique_ptr<Row>& b) {
      // Assignments directly under an element come before its child bands. The mirrored pair needs
      // no test: an assignment row has no group item, so it ends in the false below.
      if (!a->IsGroupRow() && b->IsGroupRow()) return true;
      if (a->GetAssignment() && b->GetAssignment())
        return a->GetAssignment()->taskrsrc_id.value < b->GetAssignment()->taskrsrc_id.value;
      AssignmentGroupItem* x = AssignmentItemOf(*a);
      AssignmentGroupItem* y = AssignmentItemOf(*b);
      if (!x || !y || !x->wbs || !y->wbs) return false;
      // Elements with the same sequence number are told apart by their load index.
      if (x->wbs->seq_num.value == y->wbs->seq_num.value) return x->wbs->load_index.value < y->wbs->load_index.value;
      return x->wbs->seq_num.value < y->wbs->seq_num.value;
    });
  });
}

void AssignmentTableView::SortRows(Row& row) {
  GroupSortBy* record = GetLayout() ? GetLayout()->GetGroupSortBy() : nullptr;
  // Without a sort record the rows keep the order in which they were built.
  if (!record) return;
  SortWhereLeaves(
      row, [](const Row& r) { return !IsBand(r); },
      [record](const std::unique_ptr<Row>& a, const std::unique_ptr<Row>& b) {
        // Sort keys apply between two assignments; a pair that includes a band counts as equal. An
        // empty key list makes all pairs equal too.
        if (a->IsGroupRow() || b->IsGroupRow()) return false;
        return !record->sort_bys.empty() && PrecedesBySortBys(*a, *b, *record);
      });
}

// --- Clipboard ---

std::vector<s_date> AssignmentTableView::PeriodDates(const SpreadsheetPeriods& periods, int32_t date_scale) {
  // Stays empty when either end is null or the scale has no calendar periods.
  std::vector<s_date> dates;
  PeriodStep step;
  if (periods.first.is_null || periods.last.is_null || !StepOf(date_scale, step)) return dates;
  int64_t first = periods.first.as_time();
  // Skips the extra leading periods by calendar steps, while the end is pulled in by the fixed
  // length. For scale 2, one extra period, first 1 January and last 15 June, the walk starts at 1
  // February and stops before 2 May (1 June less 30 days), giving the first of February, March,
  // April and May.
  for (uint32_t i = 0; i < periods.extra; ++i) first = Advance(first, step);
  const int64_t last =
      PeriodStart(periods.last.as_time(), date_scale) - static_cast<int64_t>(periods.extra) * step.fixed;
  // Every step moves forward by at least an hour, so the walk ends.
  for (int64_t d = first; d < last; d = Advance(d, step)) dates.emplace_back(d);
  return dates;
}

std::wstring AssignmentTableView::GetClipboardText() {
  Layout* layout = GetLayout();
  if (!layout) return {};
  // Scale 0 stands in when the layout has no date range; StepOf rejects it, so no date columns
  // follow.
  const int32_t scale = layout->GetDateRange() ? layout->GetDateRange()->date_scale : 0;
  const std::vector<s_date> dates = periods_ ? PeriodDates(*periods_, scale) : std::vector<s_date>{};
  const size_t columns = layout->GetColumnCount();
  std::wstring text;
  for (size_t c = 0; c < columns; ++c) text += layout->GetColumn(c)->GetCaption(FieldTableKind::kAssignment) + L'\t';
  if (periods_) text += L"Spreadsheet Field\t";
  for (const s_date& d : dates) text += d.to_text() + L'\t';
  text += L'\n';
  RowList& list = *GetVisibleRows();
  const size_t grid = layout->GetDateGridColumnCount();
  for (size_t r = 0; r < list.GetRowCount(); ++r) {
    Row& row = *list.GetRow(r);
    for (size_t g = 0; g < grid; ++g) {
      LayoutColumn* field = layout->GetDateGridColumn(g);
      // The column texts are repeated on each line of a row, so a pasted line can be read without
      // the one above it.
      for (size_t c = 0; c < columns; ++c) text += CellText(row, c) + L'\t';
      text += field->GetCaption(FieldTableKind::kAssignment) + L'\t';
      for (const s_date& d : dates) text += row.GetPeriodValue(field->field_id, d, scale)->to_text() + L'\t';
      // Line breaks go between lines and between rows, not after the last one, while each cell
      // ends in a tab, the last of a line included.
      if (g + 1 < grid) text += L'\n';
    }
    if (r + 1 < list.GetRowCount()) text += L'\n';
  }
  return text;
}

// --- Painting ---

void AssignmentTableView::PaintLevelStripes(const Row& row, float y, bool highlighted) {
  // The progress-update mark lies under the selection and the stripes.
  if (const AssignmentChange* change = ChangeOf(row); change && !highlighted) {
    // Covers the full painted width and all lines of the row.
    const FloatRect band{0, y, paint_width_, row_height_};
    const s_val* edited_mark = change->GetEditedValue(kDeleteRowField);
    const s_val* saved_mark = change->GetSavedValue(kDeleteRowField);
    // The first case that fits wins: added, then deletion mark, then highlight. The first two
    // colours show even with the highlight switch off. A deletion mark that is present but false
    // in both value sets leaves the row uncoloured and also keeps the highlight off it.
    if (row.GetAssignment()->added_in_update)
      GetCanvas().FillRect(band, ColourCream(), kNoClip);
    else if (edited_mark || saved_mark) {
      if ((edited_mark && edited_mark->as_bool()) || (saved_mark && saved_mark->as_bool()))
        GetCanvas().FillRect(band, ColourPalePink(), kNoClip);
    } else if (updates_->IsHighlightOn()) {
      if (change->HasEditedValues())
        GetCanvas().FillRect(band, ColourIceBlue(), kNoClip);
      else if (change->HasSavedValues())
        GetCanvas().FillRect(band, ColourPaleGreen(), kNoClip);
    }
  }
  LayoutTableView::PaintLevelStripes(row, y, highlighted);
}

void AssignmentTableView::PaintFocus(size_t column, size_t row_index, Row& row, float x, float w, float y) {
  PaintCursorFrames(cursor_, column, row_index, row, x, w, y);
}

// Within a cell the order of painting matters: editable background, focus frames, then text or
// bitmap, then column markers, so that later parts lie on top.
void AssignmentTableView::PaintLeafRow(Row& row, size_t index, float y, bool highlighted) {
  ViewCanvas& canvas = GetCanvas();
  Layout& layout = *GetLayout();
  const float z = Zoom(), F = row_height_;
  const bool grouped = IsGrouped();
  const AssignmentChange* change = ChangeOf(row);
  model::AssignmentRecord* assignment = row.GetAssignment();
  const std::vector<float> edges = ColumnEdges();
  const VisibleColumns visible = FindVisibleColumns(edges, client_width_);
  // Columns outside the client width are skipped; first and last count only when visible.any is
  // set.
  for (size_t c = visible.first; visible.any && c <= visible.last; ++c) {
    LayoutColumn& column = *layout.GetColumn(c);
    const float x = edges[c], w = edges[c + 1] - edges[c];
    // The first column is indented by level: at level 2, grouped and at zoom 1, the inset is 20 +
    // 10 = 30. Other columns use a fixed 5, scaled by zoom.
    const float inset = c == 0 ? 10 * z * static_cast<float>(row.level) + (grouped ? 10 * z : 0) : 5 * z;
    const s_val* edited = change ? change->GetEditedValue(column.field_id) : nullptr;
    const s_val* saved = change ? change->GetSavedValue(column.field_id) : nullptr;
    if (assignment && InUpdateMode() && updates_->IsAssignmentFieldEditable(*assignment, column.field_id))
      PaintEditableCell(cursor_, c, index, x, w, y, edited != nullptr, saved != nullptr);
    PaintFocus(c, index, row, x, w, y);
    const std::wstring value_text = CellText(row, c);
    const FloatRect rect{x + inset, y, w - inset, F};
    const unsigned flags = kCellTextFlags | (c == 0 ? 0U : AlignmentFlag(column.alignment));
    const uint16_t bitmap = IsUserFieldId(column.field_id) ? IndicatorBitmap(value_text, highlighted) : 0;
    // An indicator replaces the text altogether, including the text of a change, and is chosen
    // from the plain cell value. It is 14 units square, hence the 7 on either side of the cell's
    // centre.
    if (bitmap) {
      canvas.DrawBitmap(bitmap, {x + w / 2 - 7 * z, y + F / 2 - 7 * z, 14 * z, 14 * z});
    } else if (edited || saved) {
      const std::wstring change_text = edited ? edited->to_text() : saved->to_text();
      // An edited value takes precedence over a saved one. When updates are hidden the plain value
      // is drawn instead, but still in the font for changed cells.
      canvas.DrawTextInFontColour(updates_->HidesUpdates() ? value_text : change_text, *changed_font_, rect, flags);
    } else {
      canvas.DrawText(value_text, *cell_font_, rect, highlighted ? ColourWhite() : cell_font_->colour, flags);
    }
    PaintColumnMarkers(c, x, x + w, y, true);
    if (grouped) {
      // Lies 10 units left of the first column's text inset: 20 against 30 at level 2 and zoom 1.
      const float lx = 10 * z * static_cast<float>(row.level);
      PaintGridLine(lx, y, y + F);
    }
  }
}

// --- Mouse and editable cells ---

bool AssignmentTableView::OnLButtonDown(uint32_t flags, FloatPoint point) {
  Layout* layout = GetLayout();
  // In update mode a press with Control adds or removes a cell of the multiple selection and is
  // used up here even if it hits nothing, so the base never changes its row selection for it.
  if (InUpdateMode() && (flags & kMouseControl) && layout) {
    const FloatPoint p = ToContent(point);
    LayoutColumn* column =
        cursor_.GetColumnIndex() >= 0 ? layout->GetColumn(static_cast<size_t>(cursor_.GetColumnIndex())) : nullptr;
    // The selection stays within the cursor's column; a press in another column toggles nothing.
    if (column && Holds(column->GetHeaderRect(), p)) {
      const int32_t index = RowIndexAt(p);
      Row* row = index >= 0 ? GetVisibleRows()->GetRow(static_cast<size_t>(index)) : nullptr;
      if (row && row->GetAssignment() && updates_->IsAssignmentFieldEditable(*row->GetAssignment(), column->field_id))
        cursor_.ToggleSelected(static_cast<uint32_t>(index));
    }
    return true;
  }
  return LayoutTableView::OnLButtonDown(flags, point);
}

void AssignmentTableView::BeforePress() {
  // Position -1 means no cell. Focus and multiple selection are dropped before the press is
  // handled, and AfterPress sets the new focus from the point.
  cursor_.SetPosition(-1, -1);
  cursor_.ClearSelected();
}

// Expects a layout to be present. The column stays -1 when the point is in none of them, and the
// row index can be negative too.
void AssignmentTableView::AfterPress(FloatPoint p) {
  Layout& layout = *GetLayout();
  int32_t column = -1;
  for (size_t c = 0; c < layout.GetColumnCount(); ++c)
    if (Holds(layout.GetColumn(c)->GetHeaderRect(), p)) column = static_cast<int32_t>(c);
  cursor_.SetPosition(column, RowIndexAt(p));
}

// Fills in what it can even when it answers false: the column is set before the row is examined,
// and an assignment row is set even if its field is not editable. Callers must go by the result,
// not by whether cell was filled.
bool AssignmentTableView::GetEditableCell(uint64_t packedCell, EditableCell& cell) {
  Layout* layout = GetLayout();
  if (!layout) return false;
  const int32_t column = CellCursor::ColumnOf(packedCell), row_index = CellCursor::RowOf(packedCell);
  LayoutColumn* layout_column = column >= 0 ? layout->GetColumn(static_cast<size_t>(column)) : nullptr;
  if (layout_column) cell.column = column;
  if (row_index < 0) return false;
  Row* row = GetVisibleRows()->GetRow(static_cast<size_t>(row_index));
  if (!row || !row->IsAssignmentRow()) return false;
  cell.row = row;
  return layout_column && row->GetAssignment() && InUpdateMode() &&
         updates_->IsAssignmentFieldEditable(*row->GetAssignment(), layout_column->field_id);
}

bool AssignmentTableView::HitTestEditableCell(FloatPoint point, EditableCell& cell) {
  Layout* layout = GetLayout();
  if (!layout) return false;
  const FloatPoint p = ToContent(point);
  Row* row = RowAt(p);
  // A band under the point counts as no row, yet the search goes on so that cell.column is still
  // filled in. As in GetEditableCell, the result alone tells whether the cell may be edited.
  if (row && !row->IsAssignmentRow()) row = nullptr;
  if (row) cell.row = row;
  LayoutColumn* found = nullptr;
  for (size_t c = 0; c < layout->GetColumnCount(); ++c)
    if (Holds(layout->GetColumn(c)->GetHeaderRect(), p)) {
      cell.column = static_cast<int32_t>(c);
      found = layout->GetColumn(c);
      break;
    }
  return row && found && row->GetAssignment() && InUpdateMode() &&
         updates_->IsAssignmentFieldEditable(*row->GetAssignment(), found->field_id);
}

}  // namespace primavera::view
