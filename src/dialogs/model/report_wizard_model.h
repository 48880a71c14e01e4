#pragma once
// The custom report wizard: a first page that names the report and picks
// one of six layouts, then one page per table or chart section, on which the
// section's columns, its hierarchy (tables) or chart type (charts) and its
// filters are chosen. Finish files a new report in the context's custom
// report list, or puts the edited sections back into the report being
// edited, and writes the report's two files.
//
// The wizard works on a copy: in edit mode the pages change a copy of the
// report's table and chart sections, so Cancel (or closing the window)
// leaves the report as it was; Finish moves the edited sections into the
// report, which keeps its identity (views that point at it stay valid). A
// new report lives in the wizard until Finish hands it to the context.
//
// Threads: UI thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/field_types.h"
#include "dialogs/model/numbered_text.h"
#include "platform/files.h"
#include "reports/report_definition.h"

class DocumentContext;

namespace primavera {
struct FieldDescriptor;
}

namespace primavera::dialogs {

// Numbered strings of the wizard.
inline constexpr int32_t kStrCreateReport = 2095, kStrEditReport = 2097, kStrTableSectionTitle = 561,
                         kStrChartSectionTitle = 562, kStrTableComboLabel = 629, kStrChartComboLabel = 630,
                         kStrNoHierarchy = 631;
// The chart-type entries, in list order (Line, Column, Bar, Polar, Line 3D,
// Column 3D, Bar 3D).
inline constexpr std::array<int32_t, 7> kChartTypeTexts = {554, 555, 556, 557, 560, 558, 559};
inline constexpr std::array<int32_t, 7> kChartTypeCodes = {1, 8, 9, 16, 23, 21, 22};
// The longest report name the wizard accepts.
inline constexpr size_t kMaxReportNameLength = 150;

// Whether a typed report name keeps the character: letters and digits, the
// space and - _ % # ! ~ & ( ) { } [ ] + = @.
bool IsReportNameCharacter(wchar_t c);
// The text with every other character dropped.
std::wstring FilterReportName(std::wstring_view text);

// The sections a layout kind (1 to 6) makes, in order; empty for another kind.
struct LayoutSection {
  int32_t kind;
  reports::ReportRect rect;
};
std::span<const LayoutSection> LayoutSections(int32_t layout_kind);
// The layout buttons by kind 1 to 6 (index kind - 1).
inline constexpr std::array<int32_t, 6> kLayoutButtonIds = {1257, 1105, 1247, 1258, 1259, 1260};

// "Line" ... "Bar3D" of a chart category, as the report files name them; empty
// for a category the wizard does not offer.
std::wstring GetChartTypeName(int32_t chart_category);
// The category of an entry named so; 0 for any other text.
int32_t ParseChartTypeName(std::wstring_view name);
// One table or chart section of the report.
class ReportSectionModel {
 public:
  // A group of the available list: its column group, its title, and the
  // positions (in Available()) of its fields.
  struct Group {
    ColumnGroup id = ColumnGroup::kNone;
    std::wstring title;
    std::vector<size_t> rows;
  };
  // A row of the chosen list: its caption and the column it shows.
  struct ChosenRow {
    std::wstring title;
    size_t column = 0;
  };

  // `creating`: a chart section starts with "Bar" (category 9) shown.
  ReportSectionModel(DocumentContext* context, reports::ReportSection* section, bool creating, NumberedText texts);

  bool IsChart() const { return section_->kind == reports::chart; }
  reports::PrimaveraTableChart& Table() const { return *section_->primavera_table; }

  // The activity fields that may still be added, sorted by title, and their
  // groups sorted by title (the group without a title first). A chart offers
  // numeric fields only; "Actual Progress Date" is never offered.
  const std::vector<const FieldDescriptor*>& Available() const { return available_; }
  const std::vector<Group>& Groups() const { return groups_; }
  // The section's columns whose field the document shows, in column order.
  const std::vector<ChosenRow>& Chosen() const { return chosen_; }

  // At most 5 columns for a chart, ReportTableColumnMaxCount for a table.
  size_t ColumnLimit() const;
  bool CanAdd(size_t selected_available) const;
  // Appends the selected available rows (positions in Available(), taken in
  // ascending order) as columns of width 0.2; refused past the limit.
  bool Add(std::vector<size_t> available_rows);
  bool CanRemove(const std::vector<size_t>& chosen_rows) const { return !chosen_rows.empty(); }
  void Remove(std::vector<size_t> chosen_rows);
  bool CanMoveUp(const std::vector<size_t>& chosen_rows) const;
  bool CanMoveDown(const std::vector<size_t>& chosen_rows) const;
  // The chosen row moves one place; answers the row it stands on afterwards.
  size_t MoveUp(size_t chosen_row);
  size_t MoveDown(size_t chosen_row);

  // The combo: hierarchies of a table, chart types of a chart.
  std::wstring ComboLabel() const;
  std::vector<std::wstring> ComboEntries() const;
  // The entry shown; -1 when the section's value is none of them.
  int ComboSelection() const { return combo_selection_; }
  // A table: the hierarchy of the position (its chart category becomes 0).
  // A chart: the chart type of the position; its grouping stays as it is.
  void SelectCombo(int position);

  // The table's filters as the summary edit shows them.
  std::wstring FilterSummary() const;
  // Leaving the page or finishing needs at least one chosen column; false
  // shows the page's message.
  bool CanLeave();
  bool message_shown() const { return message_shown_; }
  void HideMessage() { message_shown_ = false; }

  // The list contents again, after a change of the section from outside
  // (the filters dialog).
  void Refill();

 private:
  DocumentContext* context_;
  reports::ReportSection* section_;
  NumberedText texts_;
  std::vector<const FieldDescriptor*> available_;
  std::vector<Group> groups_;
  std::vector<ChosenRow> chosen_;
  int combo_selection_ = 0;
  bool message_shown_ = false;
};

class ReportWizardModel {
 public:
  // A section page: the section, its title ("2: Table") and whether it ends
  // the wizard.
  struct Page {
    size_t section = 0;
    std::wstring title;
    bool last = false;
    std::unique_ptr<ReportSectionModel> model;
  };
  // What Finish did, for the frame to show.
  struct Finished {
    reports::Report* report = nullptr;
    bool created = false;
    // The name before a rename; empty when the name stayed.
    std::wstring old_name;
    // Both files written; those that could not be, with the system's reason.
    bool written = false;
    platform::WriteFailures not_written;
  };

  // `edited` null: a new report (layout 1, its one table section).
  ReportWizardModel(DocumentContext* context, reports::Report* edited, NumberedText texts);
  ~ReportWizardModel();

  bool Editing() const { return edited_ != nullptr; }
  std::wstring Title() const;
  // The report the pages change: the new report, or the copy of the edited one.
  reports::Report& Working() const { return *working_report_; }
  int32_t LayoutKind() const { return working_->view_type; }
  bool LayoutButtonsEnabled() const { return !Editing(); }
  // Choosing a layout (again) makes its sections afresh: every section
  // setting is lost.
  void ChooseLayout(int32_t kind);

  // The name edit; typed text goes through FilterReportName.
  const std::wstring& NameText() const { return name_text_; }
  void SetNameText(std::wstring_view typed) { name_text_ = FilterReportName(typed); }
  // Next on the first page. Refused (false, the message shown): a name that
  // is empty, only spaces, a custom report's name or longer than 150
  // characters; in edit mode only a changed name is checked. A changed name
  // is held until Finish.
  bool LeaveFirstPage();
  bool name_message_shown() const { return name_message_shown_; }
  const std::optional<std::wstring>& PendingName() const { return pending_name_; }

  std::vector<Page>& Pages() { return pages_; }
  // Finish on a section page (or on the first page of a report without
  // table and chart sections). Nothing when the page has no column: its
  // message shows and the wizard stays.
  std::optional<Finished> Finish(size_t page);

 private:
  void BuildLayoutSections();
  void RebuildSectionPages();

  DocumentContext* context_;
  reports::Report* edited_;
  NumberedText texts_;
  std::unique_ptr<reports::Report> working_;
  // The report the pages change: working_, or after a new report's Finish
  // the context's.
  reports::Report* working_report_ = nullptr;
  bool finished_ = false;
  std::wstring name_text_;
  std::optional<std::wstring> pending_name_;
  bool name_message_shown_ = false;
  std::vector<Page> pages_;
};

// A copy of the report's table and chart sections (kind, placement, record
// kind, columns, grouping, filters, chart category; no rows) for the wizard
// to change. Other sections are copied without their tables: the wizard
// gives them no page and Finish leaves the report's own in place.
std::unique_ptr<reports::Report> CopyReportForEditing(const reports::Report& report);

}  // namespace primavera::dialogs
