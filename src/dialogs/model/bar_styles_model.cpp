/*
 * Holds the editing state for the Gantt bars of the current activity layout: working copies of the
 * bars, the selected one, and the label rows and part colours shown for it. Setters that take a
 * row change that bar, while the rest act on the selection. Edits stay in the copies until Apply
 * replaces the layout's bars with them, except that UseDefaultBars writes to the layout at once.
 * Changes to the selection or to the order of bars go through Select, which reloads the labels and
 * colours from the bar.
 */
#include "dialogs/model/bar_styles_model.h"

#include <algorithm>
#include <utility>

#include "catalog/field_catalog.h"
#include "model/document.h"
#include "model/records.h"
#include "settings/app_settings.h"
#include "settings/document_context.h"
#include "values/translator.h"
#include "viewmodel/filters.h"
#include "viewmodel/gantt_bars.h"
#include "viewmodel/layout.h"

namespace primavera::dialogs {

using view::GanttBar;
using view::GanttBarShape;

namespace {

// String number of a timescale name less its code: code 1 is string 488 and code 15 is string 502.
constexpr int32_t kTimescaleNames = 487;  // + code
constexpr int32_t kLabelLeftText = 398, kLabelRightText = 399;
constexpr int32_t kSummaryText = 2858, kAndText = 2999, kOrText = 3000, kAllActivitiesText = 3134;
constexpr int32_t kNoField = 1;
constexpr int32_t kUserFieldBase = 1000000;
constexpr RgbaColour kWhite{255, 255, 255, 255};
constexpr RgbaColour kBlack{0, 0, 0, 255};
constexpr RgbaColour kNewBarBlue{51, 153, 255, 255};

bool IsUserField(int32_t id) { return id >= kUserFieldBase && id < 2 * kUserFieldBase; }

// Returns the owning pointer by reference, so that setters can put a new shape into a part that
// has none.
std::unique_ptr<GanttBarShape>& ShapeOf(GanttBar& bar, BarStylesModel::Part part) {
  if (part == BarStylesModel::kStartPart) return bar.start_shape;
  if (part == BarStylesModel::kEndPart) return bar.end_shape;
  return bar.middle_shape;
}

const GanttBarShape* ShapeOf(const GanttBar& bar, BarStylesModel::Part part) {
  if (part == BarStylesModel::kStartPart) return bar.start_shape.get();
  if (part == BarStylesModel::kEndPart) return bar.end_shape.get();
  return bar.middle_shape.get();
}

}  // namespace

// Copies the layout's bars, so dropping the model without Apply loses the edits and leaves the
// layout as it was. The field lists need a catalog; without one they stay empty and the bars are
// still loaded.
BarStylesModel::BarStylesModel(DocumentContext* context, NumberedText texts)
    : context_(context), texts_(std::move(texts)), colours_{kWhite, kWhite, kWhite} {
  if (!context_) return;
  layout_ = context_->GetCurrentActivityLayout();
  if (layout_ && layout_->GetGanttBars())
    for (const auto& bar : layout_->GetGanttBars()->Bars()) bars_.push_back(std::make_unique<GanttBar>(*bar));
  if (const FieldCatalog* catalog = Catalog()) {
    // Ordered by title, each once; the later field of a shared title stays.
    label_fields_[L""] = kNoField;
    for (const FieldDescriptor& field : catalog->Fields(CatalogTable::kActivity))
      if (field.available) label_fields_[field.title] = field.field_id;
    for (const auto& type : context_->GetDocument()->udftype_list) {
      // User fields sit at 1,000,000 plus their type's id, so type 42 is field 1,000,042. Types
      // the catalog does not know are left out of the choices.
      const FieldDescriptor* field =
          catalog->FindActivityField(kUserFieldBase + static_cast<int32_t>(type->udf_type_id.value));
      if (!field) continue;
      if (type->logical_data_type.code == model::UDFTypeRecord::kStartDate) start_list_.push_back(field->title);
      if (type->logical_data_type.code == model::UDFTypeRecord::kEndDate) finish_list_.push_back(field->title);
    }
  }
  Select(bars_.empty() ? -1 : 0);
}

BarStylesModel::~BarStylesModel() = default;

bool BarStylesModel::HasDocument() const { return context_ && context_->GetDocument(); }

// Null without a context or document, so callers need only this one check before looking up
// fields.
const FieldCatalog* BarStylesModel::Catalog() const {
  return HasDocument() ? context_->GetDocument()->field_catalog.get() : nullptr;
}

std::wstring BarStylesModel::TitleOfField(int32_t field_id) const {
  const FieldCatalog* catalog = Catalog();
  const FieldDescriptor* field = catalog ? catalog->FindActivityField(field_id) : nullptr;
  return field ? field->title : std::wstring();
}

// The bounds check for the whole class: -1, the mark for no selection, and indexes past the end
// give null. The model keeps ownership of the bar.
GanttBar* BarStylesModel::BarAt(int index) const {
  return index >= 0 && static_cast<size_t>(index) < bars_.size() ? bars_[static_cast<size_t>(index)].get() : nullptr;
}

BarStylesModel::BarRow BarStylesModel::RowOf(size_t index) const {
  BarRow row;
  const GanttBar* bar = BarAt(static_cast<int>(index));
  if (!bar) return row;
  row.visible = bar->visible;
  row.name = bar->name;
  row.timescale = GetTimescaleText(bar->bar_timescale);
  const FieldCatalog* catalog = Catalog();
  // An isPU_bar takes its two titles from the fields named in the application settings, not from
  // the bar's own field ids.
  if (bar->isPU_bar && catalog) {
    const settings::AppSettings& settings = settings::GetAppSettings();
    const FieldDescriptor* start = catalog->FindActivityFieldByName(settings.ProgressUpdateStart);
    const FieldDescriptor* finish = catalog->FindActivityFieldByName(settings.ProgressUpdateFinish);
    row.start = start ? start->title : std::wstring();
    row.finish = finish ? finish->title : std::wstring();
  } else {
    row.start = TitleOfField(bar->start_field);
    row.finish = TitleOfField(bar->end_field);
  }
  row.filter = GetBarFilterText(*bar);
  if (bar->bar_timescale == view::kUserDefinedTimescale) {
    row.fields_editable = true;
    row.start_choices = start_list_;
    row.finish_choices = finish_list_;
  }
  // Comes after the timescale check on purpose: an isPU_bar with a user-defined timescale must
  // still end up with its fields locked.
  if (bar->isPU_bar) {
    row.name_editable = row.timescale_editable = row.fields_editable = false;
  }
  return row;
}

std::wstring BarStylesModel::GetTimescaleText(int32_t code) const {
  if (code < 1 || code > 15) return {};
  return TextOf(texts_, kTimescaleNames + code);
}

// Text that matches no name falls back to code 3, the timescale AddBar also starts with.
int32_t BarStylesModel::GetTimescaleFromText(const std::wstring& text) const {
  for (int32_t code = 1; code <= 15; ++code)
    if (GetTimescaleText(code) == text) return code;
  return 3;
}

std::vector<std::wstring> BarStylesModel::TimescaleNames() const {
  std::vector<std::wstring> names;
  for (int32_t code = 1; code <= 15; ++code) names.push_back(GetTimescaleText(code));
  return names;
}

// Summary wins over any filters the bar still holds. Commas part the names except before the last,
// where the and/or word stands: three filters combined by any read as "A, B or C".
std::wstring BarStylesModel::GetBarFilterText(const GanttBar& bar) const {
  if (bar.summary) return GetText(kSummaryText);
  if (!bar.filters || bar.filters->filters.empty()) return GetText(kAllActivitiesText);
  const auto& filters = bar.filters->filters;
  const std::wstring join = L" " + GetText(bar.filters->combine_mode == view::kCombineAny ? kOrText : kAndText) + L" ";
  std::wstring text;
  for (size_t i = 0; i < filters.size(); ++i) {
    if (i > 0) text += i + 1 == filters.size() ? join : L", ";
    if (filters[i]) text += view::ShownFilterName(*filters[i]);
  }
  return text;
}

// Returns 0, or the number of the message to show. Turning a bar on is refused while it has an
// unusable filter, and the bar is then left hidden; turning it off needs no check.
int32_t BarStylesModel::SetVisible(size_t row, bool visible) {
  GanttBar* bar = BarAt(static_cast<int>(row));
  if (!bar) return 0;
  if (visible && bar->filters && bar->HasUnusableFilter()) {
    bar->visible = false;
    return kMsgBarFilterNotUsable;
  }
  bar->visible = visible;
  return 0;
}

void BarStylesModel::SetName(size_t row, const std::wstring& name) {
  GanttBar* bar = BarAt(static_cast<int>(row));
  if (bar && !bar->isPU_bar) bar->name = name;
}

// Gives a bar its start and end fields for the user-defined timescale. The first field of each
// list is taken, even over a user field set before. When a list offers nothing, a user field stays
// and any other field becomes kNoField.
void BarStylesModel::Choose15Fields(GanttBar& bar) const {
  const FieldCatalog* catalog = Catalog();
  auto choose = [&](const std::vector<std::wstring>& list, int32_t& field, std::wstring& field_name) {
    if (!IsUserField(field)) field = kNoField;
    const FieldDescriptor* first = catalog && !list.empty() ? catalog->FindActivityFieldByTitle(list.front()) : nullptr;
    if (first) {
      field = first->field_id;
      field_name = first->GetFieldName();
    }
  };
  choose(start_list_, bar.start_field, bar.start_field_name);
  choose(finish_list_, bar.end_field, bar.end_field_name);
}

void BarStylesModel::SetTimescaleText(size_t row, const std::wstring& text) {
  GanttBar* bar = BarAt(static_cast<int>(row));
  if (!bar || bar->isPU_bar) return;
  const int32_t code = GetTimescaleFromText(text);
  // The fields are chosen first, so the bar already has them when its timescale is set.
  if (code == view::kUserDefinedTimescale) Choose15Fields(*bar);
  bar->SetTimescale(code);
}

// Acts only on bars with the user-defined timescale, the ones whose fields RowOf marks as
// editable. A title the catalog does not know sets the field to kNoField and leaves the stored
// field name alone.
void BarStylesModel::SetFieldTitle(size_t row, const std::wstring& title, bool start) {
  GanttBar* bar = BarAt(static_cast<int>(row));
  if (!bar || bar->isPU_bar || bar->bar_timescale != view::kUserDefinedTimescale) return;
  const FieldCatalog* catalog = Catalog();
  const FieldDescriptor* field = catalog ? catalog->FindActivityFieldByTitle(title) : nullptr;
  (start ? bar->start_field : bar->end_field) = field ? field->field_id : kNoField;
  if (field) (start ? bar->start_field_name : bar->end_field_name) = field->GetFieldName();
}

bool BarStylesModel::OpensFilterDialog(size_t row) const {
  const GanttBar* bar = BarAt(static_cast<int>(row));
  return bar && !bar->summary && !bar->isPU_bar && HasDocument();
}

int BarStylesModel::AddBar() {
  auto bar = std::make_unique<GanttBar>();
  bar->name = L"(New Bar)";
  bar->bar_timescale = 3;
  bar->start_field = 85;
  bar->end_field = 73;
  bar->visible = true;
  bar->row_position = 1;
  bar->middle_shape = GanttBarShape::Create(1, kNewBarBlue, kBlack, 1);
  int at = static_cast<int>(bars_.size());
  // The new bar goes right below the selected one, or at the end when none is selected: with bar 1
  // of four selected, it lands at index 2.
  if (BarAt(selected_)) at = selected_ + 1;
  bars_.insert(bars_.begin() + at, std::move(bar));
  Select(at);
  return at;
}

int BarStylesModel::DeleteBar() {
  const GanttBar* bar = BarAt(selected_);
  if (!bar || bar->isPU_bar) return selected_;
  const int at = selected_;
  bars_.erase(bars_.begin() + at);
  // The selection stays at the same index, which now holds the following bar, or steps back when
  // the last was deleted: removing index 2 of three selects 1, and removing the only bar gives -1.
  Select(bars_.empty() ? -1 : std::min(at, static_cast<int>(bars_.size()) - 1));
  return selected_;
}

int BarStylesModel::MoveBarUp() {
  if (!BarAt(selected_) || selected_ == 0 || bars_.size() < 2) return selected_;
  // Only the owning pointers change places, so the bars themselves stay where they are in memory.
  // Select then follows the moved bar.
  std::swap(bars_[static_cast<size_t>(selected_)], bars_[static_cast<size_t>(selected_ - 1)]);
  Select(selected_ - 1);
  return selected_;
}

int BarStylesModel::MoveBarDown() {
  if (!BarAt(selected_) || static_cast<size_t>(selected_) + 1 >= bars_.size()) return selected_;
  std::swap(bars_[static_cast<size_t>(selected_)], bars_[static_cast<size_t>(selected_ + 1)]);
  Select(selected_ + 1);
  return selected_;
}

// Fills the layout's list and the working copies from the defaults in one pass, so both agree
// afterwards. Each gets its own copy of a bar, which keeps later edits away from the defaults.
// layout_changed_ records that the layout was altered without Apply.
void BarStylesModel::UseDefaultBars() {
  if (!HasDocument() || !layout_ || !layout_->GetGanttBars()) return;
  // A layout that knows no default bars keeps its own: the change cannot be
  // undone, and no bars at all is nobody's default.
  view::GanttBarList* defaults = layout_->GetDefaultGanttBars();
  if (!defaults || defaults->GetBarCount() == 0) return;
  view::GanttBarList& list = *layout_->GetGanttBars();
  list.Clear();
  bars_.clear();
  for (const auto& bar : defaults->Bars()) {
    list.AddBarCopy(*bar);
    bars_.push_back(std::make_unique<GanttBar>(*bar));
  }
  layout_changed_ = true;
  Select(bars_.empty() ? -1 : 0);
}

// Compares addresses, so another filter with the same name does not count. It looks at the working
// bars, not at the layout's.
bool BarStylesModel::HoldsFilter(const view::FilterDefinition* filter) const {
  return std::any_of(bars_.begin(), bars_.end(), [filter](const auto& bar) {
    return bar->filters && std::find(bar->filters->filters.begin(), bar->filters->filters.end(), filter) !=
                               bar->filters->filters.end();
  });
}

void BarStylesModel::Select(int index) {
  selected_ = BarAt(index) ? index : -1;
  ReadSelected();
}

// Rebuilds the label rows from the labels stored in the bar, so a row added without a field is
// gone after the next Select. A part without a shape shows white, as do all three parts when no
// bar is selected.
void BarStylesModel::ReadSelected() {
  label_rows_.clear();
  const GanttBar* bar = BarAt(selected_);
  for (int part = 0; part < 3; ++part) {
    const GanttBarShape* shape = bar ? ShapeOf(*bar, static_cast<Part>(part)) : nullptr;
    colours_[static_cast<size_t>(part)] = shape ? shape->colour : kWhite;
  }
  if (!bar) return;
  for (const auto& label : bar->labels)
    label_rows_.push_back({GetLabelPositionText(label->position), TitleOfField(label->field_id)});
}

// Translates a position in the list of shapes to the shape's code, since the two orders differ:
// position 5 is code 10 for the start and end parts, and position 4 is code 6 for the middle.
const std::vector<int32_t>& BarStylesModel::ShapeKinds(Part part) {
  static const std::vector<int32_t> kPoint{0, 1, 2, 3, 4, 10, 11, 5, 6, 15, 14, 13, 12};
  static const std::vector<int32_t> kMiddle{0, 3, 1, 2, 6, 5, 4};
  return part == kMiddlePart ? kMiddle : kPoint;
}

int32_t BarStylesModel::KindAt(Part part, int position) {
  const auto& kinds = ShapeKinds(part);
  return position >= 0 && static_cast<size_t>(position) < kinds.size() ? kinds[static_cast<size_t>(position)] : 0;
}

int BarStylesModel::ShapePosition(Part part) const {
  const GanttBar* bar = BarAt(selected_);
  const GanttBarShape* shape = bar ? ShapeOf(*bar, part) : nullptr;
  if (!shape) return 0;
  const auto& kinds = ShapeKinds(part);
  const auto found = std::find(kinds.begin(), kinds.end(), shape->shape);
  // A code that is not in the list shows as the first position; the shape itself is not changed by
  // reading it.
  return found == kinds.end() ? 0 : static_cast<int>(found - kinds.begin());
}

void BarStylesModel::SetShapePosition(Part part, int position) {
  GanttBar* bar = BarAt(selected_);
  if (!bar) return;
  const int32_t kind = KindAt(part, position);
  auto& shape = ShapeOf(*bar, part);
  if (shape)
    shape->shape = kind;
  else
    shape = GanttBarShape::Create(kind, colours_[static_cast<size_t>(part)], kBlack, 1);
}

// Colours are stored fully opaque whatever alpha comes in. The colour is remembered even without a
// selected bar, until the next Select. A part without a shape gets one of the first kind in its
// list, which is code 0.
void BarStylesModel::SetColour(Part part, RgbaColour colour) {
  colour.alpha = 255;
  colours_[static_cast<size_t>(part)] = colour;
  GanttBar* bar = BarAt(selected_);
  if (!bar) return;
  auto& shape = ShapeOf(*bar, part);
  if (shape)
    shape->colour = colour;
  else
    shape = GanttBarShape::Create(KindAt(part, 0), colour, kBlack, 1);
}

int32_t BarStylesModel::RowPosition() const {
  const GanttBar* bar = BarAt(selected_);
  return bar ? bar->row_position : 1;
}

// Returns the position it worked out, also when no bar is selected, so the caller can show the
// number in place of the typed text.
int32_t BarStylesModel::SetRowPositionText(const std::wstring& text) {
  GanttBar* bar = BarAt(selected_);
  const int32_t position = LeadingNumberClamped(text, 1, 3);
  if (bar) bar->row_position = position;
  return position;
}

bool BarStylesModel::Summary() const {
  const GanttBar* bar = BarAt(selected_);
  return bar && bar->summary;
}

bool BarStylesModel::Collapsed() const {
  const GanttBar* bar = BarAt(selected_);
  return bar && bar->collapsed;
}

// Returns the state the check box should show; an isPU_bar refuses and gives false. The bar's
// filters are not touched, so their names come back in GetBarFilterText once summary is switched
// off.
bool BarStylesModel::SetSummary(bool summary) {
  GanttBar* bar = BarAt(selected_);
  if (!bar || bar->isPU_bar) return false;
  bar->summary = summary;
  return summary;
}

void BarStylesModel::SetCollapsed(bool collapsed) {
  if (GanttBar* bar = BarAt(selected_)) bar->collapsed = collapsed;
}

std::vector<std::wstring> BarStylesModel::LabelPositionTexts() const {
  return {GetLabelPositionText(1), GetLabelPositionText(0)};
}

std::vector<std::wstring> BarStylesModel::LabelFieldTitles() const {
  std::vector<std::wstring> titles;
  for (const auto& [title, id] : label_fields_) titles.push_back(title);
  return titles;
}

std::wstring BarStylesModel::GetLabelPositionText(int32_t position) const {
  if (position == 1) return TextOf(texts_, kLabelRightText);
  if (position == 0) return TextOf(texts_, kLabelLeftText);
  return {};
}

// Anything other than the left text counts as right, including unknown text.
int32_t BarStylesModel::GetLabelPositionFromText(const std::wstring& text) const {
  return text == TextOf(texts_, kLabelLeftText) ? 0 : 1;
}

int BarStylesModel::AddLabelRow(int current) {
  if (!BarAt(selected_)) return -1;
  // Inserts below the current row, or at index 1 when there is none, but never past the end: with
  // no current row, an empty list gives 0 and a list of three gives 1. Nothing is stored yet,
  // because StoreLabels would skip a row without a field.
  const size_t at = std::min(static_cast<size_t>(current < 0 ? 1 : current + 1), label_rows_.size());
  label_rows_.insert(label_rows_.begin() + static_cast<std::ptrdiff_t>(at), LabelRow{GetLabelPositionText(1), L""});
  return static_cast<int>(at);
}

int BarStylesModel::DeleteLabelRow(int current) {
  if (current < 0 || static_cast<size_t>(current) >= label_rows_.size()) return current;
  label_rows_.erase(label_rows_.begin() + current);
  StoreLabels();
  if (label_rows_.empty()) return -1;
  // The row to make current next: the one that moved up into the gap, or the new last one.
  return std::min(current, static_cast<int>(label_rows_.size()) - 1);
}

void BarStylesModel::SetLabelRow(size_t row, const std::wstring& position, const std::wstring& field) {
  if (row >= label_rows_.size()) return;
  label_rows_[row] = {position, field};
  StoreLabels();
}

// Rewrites all the bar's labels from the rows. Rows with no field or a title not on offer are
// skipped but stay visible, so a row's index can differ from its label's: an empty row followed by
// a filled one stores a single label.
void BarStylesModel::StoreLabels() {
  GanttBar* bar = BarAt(selected_);
  if (!bar) return;
  bar->labels.clear();
  for (const LabelRow& row : label_rows_) {
    const auto found = label_fields_.find(row.field);
    if (found == label_fields_.end() || found->second == kNoField) continue;
    bar->AddLabel(found->second, GetLabelPositionFromText(row.position));
  }
}

// Replaces the layout's bars by copies in the order shown. The model keeps its own bars, so
// editing can go on and Apply can be called again.
void BarStylesModel::Apply() {
  if (!layout_ || !layout_->GetGanttBars()) return;
  view::GanttBarList& list = *layout_->GetGanttBars();
  list.Clear();
  for (const auto& bar : bars_) list.AddBarCopy(*bar);
}

}  // namespace primavera::dialogs
