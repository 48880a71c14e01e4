/*
 * Builds an editable working report, gives each table or chart section that has a table its own
 * page model, and on Finish files the result in the document context. A page model changes its
 * section directly and then refills its lists from the field catalog, so the lists are derived
 * data and the section is the truth. Pages keep raw pointers to sections, so replacing the
 * sections must be followed by rebuilding the pages. The name takes a separate path: the first
 * page checks it, and Finish applies a changed name of an edited report.
 */
#include "dialogs/model/report_wizard_model.h"

#include <algorithm>
#include <iterator>
#include <locale>
#include <stdexcept>

#include "catalog/field_catalog.h"
#include "dialogs/model/filters_model.h"
#include "model/document.h"
#include "settings/app_settings.h"
#include "settings/document_context.h"
#include "settings/file_name_lists.h"
#include "values/translator.h"

namespace primavera::dialogs {
namespace {

using reports::ReportRect;

// Fields with this code are kept out of both lists. A column that already uses one stays in the
// section but gets no row.
constexpr int32_t kActualProgressDateCode = 204;
constexpr size_t kChartColumnLimit = 5;
constexpr double kNewColumnWidth = 0.2;
constexpr int32_t kTextWBS = 40224, kTextPrimaryResource = 50659;

// The layout tables have static storage, so LayoutSections can return spans over them without
// copying. The order of entries becomes the order of sections, and so of pages.
constexpr LayoutSection kOneTable[] = {{reports::prim_table, ReportRect{5, 12, 90, 70}}};
constexpr LayoutSection kOneChart[] = {{reports::chart, ReportRect{5, 12, 90, 70}}};
constexpr LayoutSection kTwoTables[] = {{reports::prim_table, ReportRect{5, 12, 40, 70}},
                                        {reports::prim_table, ReportRect{55, 12, 40, 70}}};
constexpr LayoutSection kTwoCharts[] = {{reports::chart, ReportRect{5, 12, 40, 70}},
                                        {reports::chart, ReportRect{55, 12, 40, 70}}};
constexpr LayoutSection kTableAndChart[] = {{reports::prim_table, ReportRect{5, 12, 40, 70}},
                                            {reports::chart, ReportRect{55, 12, 40, 70}}};
constexpr LayoutSection kTwoTablesAndChart[] = {{reports::prim_table, ReportRect{5, 12, 40, 30}},
                                                {reports::prim_table, ReportRect{5, 50, 40, 30}},
                                                {reports::chart, ReportRect{55, 10, 40, 80}}};

// Runs parallel to kChartTypeCodes and kChartTypeTexts: index 5 is "Column3D", code 21. The
// lookups below take their bound from kChartTypeCodes, so the arrays must grow together.
constexpr std::wstring_view kChartTypeNames[] = {L"Line", L"Column", L"Bar", L"Polar",
                                                 L"Line3D", L"Column3D", L"Bar3D"};

// Limits what a chart may newly add. A chart column of another type that is already in the section
// still gets its row, because the chosen list does not ask this.
bool IsChartValueType(ValueType type) {
  switch (static_cast<int32_t>(type)) {
    case 1: case 2: case 4: case 5: case 7: case 8: case 22: return true;
    default: return false;
  }
}

// Copying, page building and Finish share this test, so they agree on which sections were edited.
// The table pointer is part of it because ReportSectionModel::Table dereferences it unchecked.
bool IsEditableSection(const reports::ReportSection& section) {
  return (section.kind == reports::prim_table || section.kind == reports::chart) && section.primavera_table;
}

std::unique_ptr<reports::ReportColumn> CopyColumn(const reports::ReportColumn& column) {
  return std::make_unique<reports::ReportColumn>(column);
}

// A deep copy, so edits on the pages do not reach the original table. Finish puts this copy in the
// original's place, so a table member that is not copied here is lost from the edited report.
std::unique_ptr<reports::PrimaveraTableChart> CopyTable(const reports::PrimaveraTableChart& from) {
  const view::GroupSortBy* grouping = from.group_sort_by.get();
  auto table = std::make_unique<reports::PrimaveraTableChart>(grouping ? grouping->GetDocument() : nullptr);
  table->record_kind = from.record_kind;
  for (const auto& column : from.columns) table->columns.push_back(CopyColumn(*column));
  for (const auto& column : from.unresolved_columns) table->unresolved_columns.push_back(CopyColumn(*column));
  // The loops fill the grouping object that the new table already holds, so they rely on its
  // constructor having made one. Without a source grouping nothing is added.
  if (grouping) {
    for (const auto& group : grouping->group_bys)
      table->group_sort_by->group_bys.push_back(std::make_unique<view::GroupBy>(*group));
    for (const auto& sort : grouping->sort_bys)
      table->group_sort_by->sort_bys.push_back(std::make_unique<view::SortBy>(*sort));
    for (const auto& level : grouping->levels)
      table->group_sort_by->levels.push_back(std::make_unique<view::GroupLevel>(*level));
  }
  if (from.filters) table->filters = std::make_unique<view::FilterSelection>(*from.filters);
  table->chart_category = from.chart_category;
  return table;
}

}  // namespace

bool IsReportNameCharacter(wchar_t c) {
  // Letters and digits of every script, whatever locale the process runs in.
  static const std::locale unicode = [] {
    // The locale is built once, on the first call, and kept in the static. Constructing a named
    // locale throws where the system does not have it.
    try {
      return std::locale("C.UTF-8");
    } catch (const std::runtime_error&) {
      // The fallback keeps name typing working, but it may recognise fewer letters than the
      // Unicode locale.
      return std::locale::classic();
    }
  }();
  if (std::isalnum(c, unicode)) return true;
  // Punctuation outside this list is refused, including the dot, the slash, the backslash and the
  // colon.
  return std::wstring_view(L" -_%#!~&(){}[]+=@").find(c) != std::wstring_view::npos;
}

// Characters are dropped, not replaced: "Q1/2: A*" becomes "Q12 A". The result can be empty, which
// LeaveFirstPage refuses later.
std::wstring FilterReportName(std::wstring_view text) {
  std::wstring kept;
  std::copy_if(text.begin(), text.end(), std::back_inserter(kept), IsReportNameCharacter);
  return kept;
}

std::span<const LayoutSection> LayoutSections(int32_t layout_kind) {
  switch (layout_kind) {
    case 1: return kOneTable;
    case 2: return kOneChart;
    case 3: return kTwoTables;
    case 4: return kTwoCharts;
    case 5: return kTableAndChart;
    case 6: return kTwoTablesAndChart;
    // ChooseLayout takes the empty span as the sign of an unknown kind and leaves the report
    // alone.
    default: return {};
  }
}

std::wstring GetChartTypeName(int32_t chart_category) {
  for (size_t i = 0; i < kChartTypeCodes.size(); ++i)
    if (kChartTypeCodes[i] == chart_category) return std::wstring(kChartTypeNames[i]);
  return {};
}

// The match is exact and case-sensitive: "Bar" gives 9, "bar" gives 0. Zero is not among the
// offered codes, so it cannot be mistaken for a chart type.
int32_t ParseChartTypeName(std::wstring_view name) {
  for (size_t i = 0; i < kChartTypeCodes.size(); ++i)
    if (kChartTypeNames[i] == name) return kChartTypeCodes[i];
  return 0;
}

std::unique_ptr<reports::Report> CopyReportForEditing(const reports::Report& report) {
  auto copy = reports::Report::Create();
  copy->SetName(report.GetName());
  copy->view_type = report.view_type;
  // Sections without an editable table are copied too, as placeholders. That keeps index i the
  // same section in the copy and in the original, which the swap in Finish depends on.
  for (const auto& section : report.sections) {
    auto part = std::make_unique<reports::ReportSection>();
    part->kind = section->kind;
    part->extra = section->extra;
    if (section->rect) part->rect = std::make_unique<ReportRect>(*section->rect);
    if (IsEditableSection(*section)) part->primavera_table = CopyTable(*section->primavera_table);
    copy->AddSection(std::move(part));
  }
  return copy;
}

// --- Section page ---

ReportSectionModel::ReportSectionModel(DocumentContext* context, reports::ReportSection* section, bool creating,
                                       NumberedText texts)
    : context_(context), section_(section), texts_(std::move(texts)) {
  reports::PrimaveraTableChart& table = Table();
  if (IsChart()) {
    if (creating) {
      // Index 2 is code 9. The category is stored along with the selection, so the section already
      // holds what the combo shows if the user never touches it.
      combo_selection_ = 2;
      table.chart_category = kChartTypeCodes[2];
    } else {
      // Turns the stored category into a list position, for example code 23 into position 4.
      const auto at = std::find(kChartTypeCodes.begin(), kChartTypeCodes.end(), table.chart_category);
      combo_selection_ = at == kChartTypeCodes.end() ? 0 : static_cast<int>(at - kChartTypeCodes.begin());
    }
  } else {
    // Positions 0 to 2 are the hierarchy values themselves, so no lookup is needed. A higher value
    // has no entry and shows as -1.
    const int32_t hierarchy = creating ? 0 : table.GetHierarchy();
    combo_selection_ = hierarchy <= 2 ? hierarchy : -1;
  }
  Refill();
}

void ReportSectionModel::Refill() {
  available_.clear();
  groups_.clear();
  chosen_.clear();
  const document::Document* document = context_ ? context_->GetDocument() : nullptr;
  const FieldCatalog* catalog = document ? document->field_catalog.get() : nullptr;
  // Without a document or catalog the lists stay empty, and CanLeave then refuses to leave the
  // page.
  if (catalog == nullptr) return;
  const reports::PrimaveraTableChart& table = Table();
  // Each row remembers its column's index because skipped columns make the two differ: if the
  // middle one of three columns is hidden, rows 0 and 1 stand for columns 0 and 2.
  for (size_t i = 0; i < table.columns.size(); ++i) {
    const FieldDescriptor* field = catalog->FindField(table.columns[i]->field_id);
    if (field && field->available && field->field_code != kActualProgressDateCode)
      chosen_.push_back({field->title, i});
  }
  for (const FieldDescriptor& field : catalog->Fields(CatalogTable::kActivity)) {
    if (!field.available || field.field_code == kActualProgressDateCode) continue;
    if (IsChart() && !IsChartValueType(field.value_type)) continue;
    // Looks through the section's columns, not the chosen rows, so a field is offered again once
    // its column has been removed.
    const bool used = std::any_of(table.columns.begin(), table.columns.end(),
                                  [&](const auto& column) { return column->field_id == field.field_id; });
    if (!used) available_.push_back(&field);
  }
  // Must come before the grouping, because groups store positions in available_ and a later sort
  // would make them point at other fields. It also leaves the rows inside each group in title
  // order.
  std::stable_sort(available_.begin(), available_.end(),
                   [](const FieldDescriptor* a, const FieldDescriptor* b) { return a->title < b->title; });
  for (size_t row = 0; row < available_.size(); ++row) {
    const ColumnGroup id = available_[row]->column_group;
    auto group = std::find_if(groups_.begin(), groups_.end(), [&](const Group& g) { return g.id == id; });
    if (group == groups_.end()) {
      groups_.push_back({id, ColumnGroupCaption(id), {}});
      group = groups_.end() - 1;
    }
    group->rows.push_back(row);
  }
  // Reordering the groups is harmless to their rows, which refer to available_ and not to the
  // group's own place.
  std::stable_sort(groups_.begin(), groups_.end(), [](const Group& a, const Group& b) { return a.title < b.title; });
}

size_t ReportSectionModel::ColumnLimit() const {
  return IsChart() ? kChartColumnLimit : settings::GetAppSettings().ReportTableColumnMaxCount;
}

// Counts the chosen rows, so columns without a row do not use up the limit. With 3 rows on a
// chart, 2 more fit and 3 are refused.
bool ReportSectionModel::CanAdd(size_t selected_available) const {
  return selected_available > 0 && selected_available + chosen_.size() <= ColumnLimit();
}

// Duplicates and positions past the end are dropped before the limit is checked, so {4, 1, 4}
// counts as two fields. It is all or nothing: past the limit, no field is added.
bool ReportSectionModel::Add(std::vector<size_t> available_rows) {
  std::sort(available_rows.begin(), available_rows.end());
  available_rows.erase(std::unique(available_rows.begin(), available_rows.end()), available_rows.end());
  available_rows.erase(std::remove_if(available_rows.begin(), available_rows.end(),
                                      [&](size_t row) { return row >= available_.size(); }),
                       available_rows.end());
  if (!CanAdd(available_rows.size())) return false;
  for (size_t row : available_rows) {
    const FieldDescriptor& field = *available_[row];
    Table().AddColumn(field.title, kNewColumnWidth, field.field_id, field.value_type);
  }
  // Refilling waits until the loop is done, since it rebuilds available_ and the remaining
  // positions would no longer mean the selected fields.
  Refill();
  message_shown_ = false;
  return true;
}

void ReportSectionModel::Remove(std::vector<size_t> chosen_rows) {
  std::vector<size_t> columns;
  // Translates rows into column indexes before anything is erased; rows past the end are ignored.
  for (size_t row : chosen_rows)
    if (row < chosen_.size()) columns.push_back(chosen_[row].column);
  std::sort(columns.begin(), columns.end());
  // A row given twice would otherwise erase a second, unselected column at the same index.
  columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
  auto& list = Table().columns;
  // From the last to the first, so the positions stay valid.
  for (auto it = columns.rbegin(); it != columns.rend(); ++it)
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(*it));
  Refill();
}

bool ReportSectionModel::CanMoveUp(const std::vector<size_t>& chosen_rows) const {
  return chosen_rows.size() == 1 && chosen_rows.front() > 0 && chosen_rows.front() < chosen_.size();
}

bool ReportSectionModel::CanMoveDown(const std::vector<size_t>& chosen_rows) const {
  return chosen_rows.size() == 1 && chosen_rows.front() + 1 < chosen_.size();
}

// Rows stand for columns the document shows; a column hidden between two
// rows keeps its place, so the moves go by the rows' own columns.
size_t ReportSectionModel::MoveUp(size_t chosen_row) {
  if (!CanMoveUp({chosen_row})) return chosen_row;
  // With rows on columns 0 and 2, moving row 1 up passes 2 and 0, so it also passes the hidden
  // column 1.
  Table().MoveColumn(chosen_[chosen_row].column, chosen_[chosen_row - 1].column);
  Refill();
  return chosen_row - 1;
}

size_t ReportSectionModel::MoveDown(size_t chosen_row) {
  if (!CanMoveDown({chosen_row})) return chosen_row;
  // The target is one past the next row's column: with rows on columns 0 and 2, moving row 0 down
  // passes 0 and 3.
  Table().MoveColumn(chosen_[chosen_row].column, chosen_[chosen_row + 1].column + 1);
  Refill();
  return chosen_row + 1;
}

std::wstring ReportSectionModel::ComboLabel() const {
  return TextOf(texts_, IsChart() ? kStrChartComboLabel : kStrTableComboLabel);
}

// The order is a contract with SelectCombo, which uses the position as an index into
// kChartTypeCodes for a chart and as the hierarchy value for a table.
std::vector<std::wstring> ReportSectionModel::ComboEntries() const {
  std::vector<std::wstring> entries;
  if (IsChart()) {
    for (int32_t id : kChartTypeTexts) entries.push_back(TextOf(texts_, id));
  } else {
    entries = {TextOf(texts_, kStrNoHierarchy), GetText(kTextWBS), GetText(kTextPrimaryResource)};
  }
  return entries;
}

void ReportSectionModel::SelectCombo(int position) {
  const int count = IsChart() ? static_cast<int>(kChartTypeCodes.size()) : 3;
  // Also ignores -1, the position a combo without a selection has, so the section keeps its value.
  if (position < 0 || position >= count) return;
  combo_selection_ = position;
  if (IsChart()) {
    Table().chart_category = kChartTypeCodes[static_cast<size_t>(position)];
  } else {
    Table().chart_category = 0;
    Table().SetHierarchy(position);
  }
}

std::wstring ReportSectionModel::FilterSummary() const { return FormatFilterSummary(Table().filters.get()); }

bool ReportSectionModel::CanLeave() {
  // Judged by the visible rows: a section whose columns are all hidden counts as empty. The call
  // updates the message flag either way, so a passing check also clears an old message.
  message_shown_ = chosen_.empty();
  return !message_shown_;
}

// --- Wizard ---

ReportWizardModel::ReportWizardModel(DocumentContext* context, reports::Report* edited, NumberedText texts)
    : context_(context), edited_(edited), texts_(std::move(texts)) {
  if (edited_) {
    working_ = CopyReportForEditing(*edited_);
    working_report_ = working_.get();
    name_text_ = edited_->GetName();
  } else {
    working_ = reports::Report::Create();
    working_report_ = working_.get();
    BuildLayoutSections();
  }
  RebuildSectionPages();
}

ReportWizardModel::~ReportWizardModel() = default;

std::wstring ReportWizardModel::Title() const { return TextOf(texts_, Editing() ? kStrEditReport : kStrCreateReport); }

void ReportWizardModel::ChooseLayout(int32_t kind) {
  // After Finish a new report belongs to the context and working_ has been given away, so the
  // finished_ test must come before working_ is used.
  if (Editing() || finished_ || LayoutSections(kind).empty()) return;
  working_->view_type = kind;
  BuildLayoutSections();
  RebuildSectionPages();
}

void ReportWizardModel::BuildLayoutSections() {
  // Destroys the sections that existing pages point at. Callers run RebuildSectionPages straight
  // afterwards, before any page is used.
  working_->sections.clear();
  document::Document* document = context_ ? context_->GetDocument() : nullptr;
  for (const LayoutSection& layout : LayoutSections(working_->view_type)) {
    auto section = std::make_unique<reports::ReportSection>();
    section->kind = layout.kind;
    section->rect = std::make_unique<ReportRect>(layout.rect);
    section->primavera_table = reports::PrimaveraTableChart::Create(document);
    working_->AddSection(std::move(section));
  }
}

void ReportWizardModel::RebuildSectionPages() {
  pages_.clear();
  const auto& sections = working_->sections;
  for (size_t i = 0; i < sections.size(); ++i) {
    if (!IsEditableSection(*sections[i])) continue;
    Page page;
    page.section = i;
    // Numbered by place in the report, not by page: if the first section has no page, the first
    // page's title starts with "2: ".
    page.title = std::to_wstring(i + 1) + L": " +
                 TextOf(texts_, sections[i]->kind == reports::chart ? kStrChartSectionTitle : kStrTableSectionTitle);
    page.model = std::make_unique<ReportSectionModel>(context_, sections[i].get(), !Editing(), texts_);
    pages_.push_back(std::move(page));
  }
  // The last page ends the wizard, also when a section without a page
  // follows it.
  if (!pages_.empty()) pages_.back().last = true;
}

bool ReportWizardModel::LeaveFirstPage() {
  const std::wstring& name = name_text_;
  const bool changed = Editing() && name != edited_->GetName();
  // An edited report's unchanged name skips the checks, since the lookup would find the report
  // itself and call the name taken.
  if (!Editing() || changed) {
    const bool blank = name.find_first_not_of(L' ') == std::wstring::npos;
    const bool taken = context_ && context_->FindCustomReport(name) != nullptr;
    // A name of exactly 150 characters passes; 151 is refused.
    if (blank || taken || name.size() > kMaxReportNameLength) {
      name_message_shown_ = true;
      return false;
    }
  }
  if (changed) {
    // Held back so that cancelling leaves the edited report's name alone; Finish applies it.
    pending_name_ = name;
  } else {
    working_->SetName(name);
    // Going back and typing the original name again withdraws a rename accepted earlier.
    pending_name_.reset();
  }
  name_message_shown_ = false;
  return true;
}

// Checks just the page it is called from, and does not check the name. The caller must have passed
// LeaveFirstPage, which also sets the name that is used here.
std::optional<ReportWizardModel::Finished> ReportWizardModel::Finish(size_t page) {
  if (page < pages_.size() && !pages_[page].model->CanLeave()) return std::nullopt;
  // A position without a page is accepted when there are no pages at all, so a report without
  // editable sections can still be renamed.
  if (page >= pages_.size() && !pages_.empty()) return std::nullopt;
  if (context_ == nullptr || finished_) return std::nullopt;
  // Set before the hand-over, so a second call returns nothing and cannot add or swap again.
  finished_ = true;
  Finished done;
  if (!Editing()) {
    done.created = true;
    // The pages go on pointing into the report, which the context owns now.
    done.report = context_->AddCustomReport(std::move(working_));
    // Keeps Working() valid, since working_ no longer owns the report.
    working_report_ = done.report;
  } else {
    done.report = edited_;
    // The report's own sections trade places with the edited copies; the old
    // ones stay alive in the copy until the wizard goes, after the frame has
    // rebuilt the views that showed them. The pages point at the sections
    // the report holds now.
    auto& own = edited_->sections;
    auto& copies = working_->sections;
    // Swapping the owning pointers leaves the section objects where they are, so page pointers
    // hold. With an uneditable section in the middle of three, indexes 0 and 2 trade places and 1
    // stays.
    for (size_t i = 0; i < own.size() && i < copies.size(); ++i)
      if (IsEditableSection(*copies[i])) std::swap(own[i], copies[i]);
    if (pending_name_) {
      // The old name must be read before SetName replaces it; the clean-up below needs it to find
      // the old files.
      done.old_name = edited_->GetName();
      edited_->SetName(*pending_name_);
    }
  }
  // Runs after the swap and the rename, so the files get the final content and name. A failed
  // write does not undo the edit: the result still comes back, with written false. The clean-up
  // also compares file names, because removing a file name both reports' names share would delete
  // what was just written.
  done.written = context_->WriteCustomReportFiles(*done.report, &done.not_written);
  // The old name's files go only once the new ones are there.
  if (!done.old_name.empty() && done.written &&
      DocumentContext::CustomReportFileName(done.old_name) != DocumentContext::CustomReportFileName(done.report->GetName()))
    context_->RemoveCustomReportFiles(done.old_name);
  // Comes last, so the list is rebuilt after files have been both written and removed.
  settings::RelistCustomReports();
  return done;
}

}  // namespace primavera::dialogs
