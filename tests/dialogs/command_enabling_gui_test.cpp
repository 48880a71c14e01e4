// Every command's enabled state and check mark, read through the frame's
// update-UI as the ribbon shows them, against the hand-kept rules of
// tests/dialogs/command_enabling.tsv: with no schedule and with the demo's XER,
// its P6 XML twin and its spreadsheet twin open, in every category the
// ribbon shows, the user's way (tab after tab in page order), and then in
// the states the rules' conditions name: each bottom view of the Activities
// panes (in the Activities and the Format tabs), the detail sections the
// column choosers edit, the Gantt and Details toggles, a labelled bar with
// and without the chart, the tables' filters, auto-filter rows and
// groupings, the Find dialog, a row selected, progress update mode with a
// cell typed, an activity deleted, one added, the updates saved and read
// back, the fixed reports on screen with their filters, hierarchies and
// grand totals, a custom report on screen, the linear demo with and without
// a current linear layout. The program runs with its dialogs installed, as
// it does for the user; the modal ones are answered through the kit's
// driver.

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/frame_test_environment.h"
#include "app/main_frame.h"
#include "app/pane/primavera_view.h"
#include "app/pane_factory.h"
#include "app/progress_update.h"
#include "app/ribbon_lists.h"
#include "catalog/field_catalog.h"
#include "dialogs/filters/filters_dialog.h"
#include "dialogs/grouping/grouping_dialogs.h"
#include "dialogs/install.h"
#include "dialogs/progress/progress_update_dialogs.h"
#include "model/document.h"
#include "model/records.h"
#include "platform/files.h"
#include "platform/utf8.h"
#include "progress/store/change_records.h"
#include "progress/store/progress_update_manager.h"
#include "progress/store/update_layout.h"
#include "reports/report_definition.h"
#include "reports/views/primavera_custom_reports_view.h"
#include "reports/views/primavera_reports_view.h"
#include "reports/views/table_grid_control.h"
#include "settings/app_settings.h"
#include "settings/data_folders.h"
#include "settings/document_context.h"
#include "settings/shipped_files.h"
#include "support/samples.h"
#include "support/temp_folder.h"
#include "uikit/dialog_kit.h"
#include "uikit/kit_grid.h"
#include "values/translator.h"
#include "viewmodel/activity_group_items.h"
#include "viewmodel/filters.h"
#include "viewmodel/gantt_bars.h"
#include "viewmodel/group_sort.h"
#include "viewmodel/layout.h"
#include "viewmodel/layout_settings.h"
#include "viewmodel/row.h"
#include "views/charts/gantt_view.h"
#include "views/details/detail_view.h"
#include "views/tables/cell_cursor.h"
#include "views/tables/view.h"

namespace primavera::dialogs {
namespace {

namespace fs = std::filesystem;

const testing::FrameTestEnvironment& frames = testing::RegisterFrameTestEnvironment();

// --- The rules as the list gives them ---

enum Documents : unsigned { kNone = 1, kXer = 2, kXml = 4, kXls = 8 };

struct Need {
  bool own = false;  // the program's condition, beyond the rule
  std::string word;  // "layout", "section", "report", ...
  std::string arg;   // after the colon; empty when none
};

struct Rule {
  int line = 0;
  int first = 0;
  int last = 0;
  int home = 0;
  unsigned documents = 0;  // the Documents that enable it
  bool home_only = false;
  std::vector<Need> needs;
  std::vector<Need> marks;  // when it shows its check mark
  bool marked = false;      // it has a mark at all
};

const std::set<std::string>& KnownWords() {
  static const std::set<std::string> words{
      "layout",      "bottom",      "section",     "chart",     "trace",   "usage-list", "profile",
      "usage-chart", "activities",  "update-mode", "update-edits", "update-values", "update-unsaved", "update-row",
      "wbs-sort",    "report",      "no-fixed-report", "linear", "open",  "selection", "details", "labels",
      "entry",       "page-setup",  "menu",
      // of the marks
      "enabled",     "right-column", "bottom-row", "filters",   "autofilter", "grouped", "sorted", "find-dialog",
      "relationship-lines", "hide-labels", "usage-by", "hide-updates", "update-filter", "update-highlight",
      "report-filters", "hierarchy", "custom-entry", "group-entry", "group-named"};
  return words;
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::istringstream in(text);
  for (std::string part; std::getline(in, part, separator);) parts.push_back(part);
  return parts;
}

bool IsNumber(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// A cell of conditions: "-" for none.
std::vector<Need> ReadNeeds(const std::string& cell, const std::string& where, std::vector<std::string>& problems) {
  std::vector<Need> needs;
  if (cell == "-") return needs;
  for (std::string word : Split(cell, ',')) {
    Need need;
    need.own = !word.empty() && word[0] == '*';
    if (need.own) word.erase(0, 1);
    const size_t colon = word.find(':');
    need.word = word.substr(0, colon);
    if (colon != std::string::npos) need.arg = word.substr(colon + 1);
    if (KnownWords().count(need.word) == 0) problems.push_back(where + "no such condition \"" + need.word + "\"");
    needs.push_back(need);
  }
  return needs;
}

std::vector<Rule> ReadRules(std::vector<std::string>& problems) {
  const fs::path file = fs::path(PLANDECK_TESTS_DIR) / "dialogs" / "command_enabling.tsv";
  std::ifstream in(file);
  if (!in) problems.push_back("cannot read " + file.string());
  std::vector<Rule> rules;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> cells = Split(line, '\t');
    const std::string where = "line " + std::to_string(number) + ": ";
    if (cells.size() != 7 || !IsNumber(cells[0]) || !IsNumber(cells[1]) || !IsNumber(cells[2])) {
      problems.push_back(where + "not first, last, home, documents, category, needs, mark: " + line);
      continue;
    }
    Rule rule;
    rule.line = number;
    rule.first = std::stoi(cells[0]);
    rule.last = std::stoi(cells[1]);
    rule.home = std::stoi(cells[2]);
    if (rule.last < rule.first) problems.push_back(where + "a range that ends before it starts");
    if (cells[3] == "all") {
      rule.documents = kNone | kXer | kXml | kXls;
    } else if (cells[3] == "open") {
      rule.documents = kXer | kXml | kXls;
    } else {
      for (const std::string& kind : Split(cells[3], ',')) {
        if (kind == "xer") rule.documents |= kXer;
        else if (kind == "xml") rule.documents |= kXml;
        else if (kind == "xls") rule.documents |= kXls;
        else problems.push_back(where + "no such document \"" + kind + "\"");
      }
    }
    if (cells[4] != "any" && cells[4] != "home") problems.push_back(where + "category is neither any nor home");
    rule.home_only = cells[4] == "home";
    rule.needs = ReadNeeds(cells[5], where, problems);
    for (const Need& need : rule.needs)
      if (need.word == "enabled") problems.push_back(where + "\"enabled\" belongs to the mark");
    rule.marked = cells[6] != "-";
    rule.marks = ReadNeeds(cells[6], where, problems);
    rules.push_back(rule);
  }
  return rules;
}

std::string DocumentsText(unsigned documents) {
  std::string text;
  for (const auto& [bit, name] : {std::pair{kNone, "none"}, {kXer, "xer"}, {kXml, "xml"}, {kXls, "xls"}})
    if ((documents & bit) != 0) text += (text.empty() ? "" : ",") + std::string(name);
  return text;
}

// The list alone: every id of the command table has exactly one rule, and
// every rule's ids are commands of the table.
TEST(CommandEnablingRules, EveryCommandHasOneRuleOfKnownConditions) {
  std::vector<std::string> problems;
  const std::vector<Rule> rules = ReadRules(problems);
  EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
  std::map<int, int> rule_of;
  for (const Rule& rule : rules)
    for (int id = rule.first; id <= rule.last; ++id) {
      EXPECT_TRUE(rule_of.emplace(id, rule.line).second) << id << " has rules on lines " << rule_of[id] << " and "
                                                         << rule.line;
      EXPECT_NE(app::FindCommand(id), nullptr) << "line " << rule.line << ": " << id << " is no command";
    }
  for (const app::CommandEntry& entry : app::CommandTable())
    for (int id = entry.id; id <= entry.last_id; ++id) EXPECT_EQ(rule_of.count(id), 1U) << "no rule for " << id;
}

// The ribbon's own table names the elements that show a check mark (its
// toggles): each has a mark rule here, and an element with a mark rule is a
// toggle, or a drop-down whose button shows the mark.
TEST(CommandEnablingRules, EveryToggleOfTheRibbonHasAMarkRule) {
  std::vector<std::string> problems;
  const std::vector<Rule> rules = ReadRules(problems);
  ASSERT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
  const auto rule_of = [&](int id) -> const Rule* {
    for (const Rule& rule : rules)
      if (rule.first <= id && id <= rule.last) return &rule;
    return nullptr;
  };
  std::ifstream in(fs::path(PLANDECK_TESTS_DIR) / "app" / "ribbon_expected.tsv");
  ASSERT_TRUE(in.good());
  int toggles = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> cells = Split(line, '\t');
    ASSERT_EQ(cells.size(), 6U) << line;
    const Rule* rule = rule_of(std::stoi(cells[3]));
    ASSERT_NE(rule, nullptr) << line;
    if (cells[5] == "toggle") {
      ++toggles;
      EXPECT_TRUE(rule->marked) << cells[3] << " is a toggle without a mark rule (line " << rule->line << ")";
    } else if (rule->marked) {
      // A drop-down (or one that also runs its command) is drawn pressed.
      EXPECT_TRUE(cells[5] == "dropdown" || cells[5] == "split")
          << cells[3] << " has a mark rule but is a " << cells[5];
    }
  }
  EXPECT_GT(toggles, 20);
}

// --- The frame's state, read the way the rules word it ---

// A pane the user sees: shown, at least a pixel high and wide.
bool Visible(const wxWindow* pane) {
  if (pane == nullptr || !pane->IsShownOnScreen()) return false;
  const wxSize size = pane->GetClientSize();
  return size.x >= 1 && size.y >= 1;
}

view::View* Hosted(const ::CMainFrame& frame, int pane) { return app::HostedView(frame.GetPane(pane)); }

// The view the bottom-left pane shows, when it shows one.
view::View* BottomLeft(const ::CMainFrame& frame) { return Visible(frame.GetPane(2)) ? Hosted(frame, 2) : nullptr; }

bool IsUsageList(const view::View* view) {
  return view != nullptr && (view->IsResourceUsageProfileViewByResource() || view->IsResourceUsageProfileViewByRole() ||
                             view->IsRUPStackedHistogramViewByResource() || view->IsRUPStackedHistogramViewByRole());
}

int LayoutKindOf(const std::string& name) {
  if (name == "activity") return DocumentContext::ActivityLayouts;
  if (name == "wbs") return DocumentContext::WBSLayouts;
  if (name == "project") return DocumentContext::ProjectLayouts;
  if (name == "resource") return DocumentContext::ResourceLayouts;
  if (name == "assignment") return DocumentContext::AssignmentLayouts;
  if (name == "expense") return DocumentContext::ProjectCostLayouts;
  ADD_FAILURE() << "no layout kind " << name;
  return -1;
}

// The report view the top-left pane shows on screen, fixed or custom.
reports::PrimaveraReportsView* ShownReport(const ::CMainFrame& frame) {
  wxWindow* pane = frame.GetPane(0);
  if (!Visible(pane)) return nullptr;
  for (wxWindow* child : pane->GetChildren())
    if (auto* report = dynamic_cast<reports::PrimaveraReportsView*>(child); report != nullptr && Visible(report))
      return report;
  return nullptr;
}

const reports::PrimaveraCustomReportsView* ShownCustomReport(const ::CMainFrame& frame) {
  return dynamic_cast<const reports::PrimaveraCustomReportsView*>(ShownReport(frame));
}

const reports::PrimaveraReportsView* ShownFixedReport(const ::CMainFrame& frame) {
  const reports::PrimaveraReportsView* shown = ShownReport(frame);
  return shown != nullptr && ShownCustomReport(frame) == nullptr ? shown : nullptr;
}

// The table of the fixed report on screen, when it shows one.
const reports::PrimaveraTableChart* ShownReportTable(const ::CMainFrame& frame) {
  const reports::PrimaveraReportsView* shown = ShownFixedReport(frame);
  const reports::TableGridControl* grid = shown != nullptr ? shown->GetTableGrid() : nullptr;
  return grid != nullptr ? grid->GetPrimaveraTable() : nullptr;
}

class StateReader {
 public:
  explicit StateReader(::CMainFrame& frame) : frame_(frame) {}

  unsigned Document() const {
    if (!frame_.HasOpenDocument()) return kNone;
    const document::Document* document = frame_.GetContext()->GetDocument();
    if (document->IsXER()) return kXer;
    if (document->IsXML()) return kXml;
    if (document->IsXLS()) return kXls;
    return 0;
  }

  bool Holds(const Need& need, int id) const {
    DocumentContext* context = frame_.GetContext();
    const document::Document* document = frame_.HasOpenDocument() ? context->GetDocument() : nullptr;
    const std::string& word = need.word;
    if (word == "open") return document != nullptr;
    if (word == "layout") return context != nullptr && context->GetCurrentLayout(LayoutKindOf(need.arg)) != nullptr;
    if (word == "bottom") return Visible(frame_.GetPane(2));
    if (word == "section") {
      const auto* detail = dynamic_cast<const view::DetailView*>(BottomLeft(frame_));
      return detail != nullptr && detail->IsActivityDetailView() &&
             detail->GetCurrentSection() == GetText(std::stoi(need.arg));
    }
    if (word == "chart") return frame_.GetTopSplitter()->GetColumnCount() == 2 && Hosted(frame_, 1) != nullptr;
    if (word == "trace") return BottomLeft(frame_) != nullptr && BottomLeft(frame_)->IsTraceLogicView();
    if (word == "usage-list") return IsUsageList(BottomLeft(frame_));
    if (word == "profile") {
      const view::HistogramSettings* histogram = Histogram();
      const view::View* list = BottomLeft(frame_);
      return histogram != nullptr && histogram->histogram_mode == 1 && list != nullptr &&
             (need.arg == "resource" ? list->IsResourceUsageProfileViewByResource()
                                     : list->IsResourceUsageProfileViewByRole());
    }
    if (word == "usage-chart") {
      const view::View* chart = Visible(frame_.GetPane(3)) ? Hosted(frame_, 3) : nullptr;
      return frame_.GetBottomSplitter()->GetColumnCount() == 2 && chart != nullptr &&
             (chart->IsResourceUsageProfileView() || chart->IsRUPStackedHistogramView());
    }
    if (word == "activities") return document != nullptr && document->RecordCount("TASK") > 0;
    if (word == "update-mode") return UpdateMode();
    if (word == "update-edits") return UpdateMode() && Store()->HasEdits();
    if (word == "update-values") return UpdateMode() && (Store()->HasEdits() || Store()->HasSavedValues());
    if (word == "update-unsaved") return UpdateMode() && (Store()->HasEdits() || AddedAndUnsaved(*document));
    if (word == "update-row") return UpdateMode() && UpdateRowIs(need.arg);
    if (word == "selection") {
      view::View* table = Hosted(frame_, 0);
      return table != nullptr && table->GetSelectedRow() != nullptr && frame_.GetTopSplitter()->GetColumnCount() == 2 &&
             Visible(frame_.GetPane(1)) && Hosted(frame_, 1) != nullptr;
    }
    if (word == "wbs-sort") return WbsSortApplies(document, context);
    if (word == "report") {
      const reports::PrimaveraReportsView* shown = ShownFixedReport(frame_);
      if (shown == nullptr) return false;
      for (const std::string& type : Split(need.arg, '+'))
        if (shown->GetReportType() == std::stoi(type)) return true;
      return false;
    }
    if (word == "no-fixed-report") return ShownFixedReport(frame_) == nullptr;
    if (word == "linear") return document != nullptr && document->linear_scheduling;
    if (word == "details") {
      const int category = frame_.GetCurrentCategory();
      return category >= app::kWBSCategory && category <= app::kRolesCategory;
    }
    if (word == "labels") {
      view::Layout* layout = frame_.GetCurrentLayout();
      const view::GanttBarList* bars = layout != nullptr ? layout->GetGanttBars() : nullptr;
      for (size_t i = 0; bars != nullptr && i < bars->GetBarCount(); ++i)
        if (bars->GetBar(i)->visible && !bars->GetBar(i)->labels.empty()) return true;
      return false;
    }
    if (word == "entry") {
      for (const app::MenuEntry& entry : app::BuildProjectGroupMenu(document, document != nullptr))
        if (entry.id == id) return true;
      return false;
    }
    if (word == "page-setup") return frame_.GetPrintPageSetup() != nullptr;
    if (word == "menu") return !frame_.GetRuntimeMenu(id).empty();
    // Of the marks.
    if (word == "right-column") return frame_.GetTopSplitter()->GetColumnCount() == 2 && Visible(frame_.GetPane(1));
    if (word == "bottom-row") return frame_.GetOuterSplitter()->GetRowCount() == 2 && Visible(frame_.GetPane(2));
    if (word == "filters") {
      view::Layout* layout = context != nullptr ? context->GetCurrentLayout(LayoutKindOf(need.arg)) : nullptr;
      const view::FilterSelection* filters = layout != nullptr ? layout->GetFilters() : nullptr;
      return filters != nullptr && !filters->filters.empty();
    }
    if (word == "autofilter") return document != nullptr && document->IsAutoFilterOn(need.arg == "project" ? 2 : 0);
    if (word == "grouped" || word == "sorted") {
      view::Layout* layout = context != nullptr ? context->GetCurrentLayout(LayoutKindOf(need.arg)) : nullptr;
      const view::GroupSortBy* grouping = layout != nullptr ? layout->GetGroupSortBy() : nullptr;
      return grouping != nullptr && !(word == "grouped" ? grouping->group_bys.empty() : grouping->sort_bys.empty());
    }
    if (word == "find-dialog") return frame_.GetFindDialog() != nullptr && frame_.GetFindDialog()->IsShown();
    if (word == "relationship-lines") {
      const auto* gantt = dynamic_cast<const view::GanttView*>(Hosted(frame_, 1));
      return gantt != nullptr && gantt->GetRelationshipLines();
    }
    if (word == "hide-labels") return settings::GetAppSettings().HideBarLabels;
    if (word == "usage-by") {
      const view::View* list = BottomLeft(frame_);
      const bool resource = need.arg == "resource";
      const bool hosts = list != nullptr && (resource ? list->IsResourceUsageProfileViewByResource() ||
                                                            list->IsRUPStackedHistogramViewByResource()
                                                      : list->IsResourceUsageProfileViewByRole() ||
                                                            list->IsRUPStackedHistogramViewByRole());
      return hosts && Histogram() != nullptr && Histogram()->rup_option == (resource ? 3 : 7);
    }
    if (word == "hide-updates") return Store() != nullptr && Store()->hide_updates;
    if (word == "update-filter") return app::GetProgressUpdateSwitches().filter;
    if (word == "update-highlight") return app::GetProgressUpdateSwitches().highlight;
    if (word == "report-filters") {
      const reports::PrimaveraTableChart* table = ShownReportTable(frame_);
      return table != nullptr && table->filters != nullptr && !table->filters->filters.empty();
    }
    if (word == "hierarchy") {
      const reports::PrimaveraTableChart* table = ShownReportTable(frame_);
      return table != nullptr && table->GetHierarchy() == std::stoi(need.arg);
    }
    if (word == "custom-entry") {
      const reports::PrimaveraCustomReportsView* shown = ShownCustomReport(frame_);
      for (const app::MenuEntry& entry : frame_.GetRuntimeMenu(app::kCustomReportsButton))
        if (entry.id == id) return shown != nullptr && entry.caption == shown->GetTitle();
      return false;
    }
    if (word == "group-entry") return id == (id < app::kProjectGroupButton ? NamedWbsEntry() : NamedProjectEntry());
    if (word == "group-named") return NamedWbsEntry() != 0;
    ADD_FAILURE() << "no reading of the condition " << word;
    return false;
  }

  // The rule's verdict, and the first thing it lacks when it disables.
  bool Expected(const Rule& rule, int id, std::string& lacks) const {
    if ((rule.documents & Document()) == 0) {
      lacks = "documents " + DocumentsText(rule.documents);
      return false;
    }
    if (rule.home_only && frame_.GetCurrentCategory() != rule.home) {
      lacks = "category " + std::to_string(rule.home);
      return false;
    }
    for (const Need& need : rule.needs)
      if (!Holds(need, id)) {
        lacks = (need.own ? "*" : "") + need.word + (need.arg.empty() ? "" : ":" + need.arg);
        return false;
      }
    return true;
  }

  // The mark the rule gives, where the command shows one.
  bool Marked(const Rule& rule, int id) const {
    std::string lacks;
    for (const Need& need : rule.marks)
      if (need.word == "enabled" ? !Expected(rule, id, lacks) : !Holds(need, id)) return false;
    return rule.marked;
  }

 private:
  bool UpdateMode() const { return frame_.GetProgressUpdate() != nullptr && frame_.GetProgressUpdate()->IsModeOn(); }
  const progress::ProgressUpdateManager* Store() const {
    return frame_.GetProgressUpdate() != nullptr ? &frame_.GetProgressUpdate()->Manager() : nullptr;
  }
  const view::HistogramSettings* Histogram() const {
    DocumentContext* context = frame_.GetContext();
    view::Layout* layout = context != nullptr ? context->GetCurrentActivityLayout() : nullptr;
    return layout != nullptr ? layout->GetHistogramSettings() : nullptr;
  }

  // An activity added in the mode whose change record was never read from a
  // saved workbook.
  bool AddedAndUnsaved(const document::Document& document) const {
    for (const auto& activity : document.task_list) {
      if (!activity->added_in_progress_update) continue;
      const progress::ActivityChange* record = Store()->FindActivityChange(activity.get());
      if (record != nullptr && !record->read_from_workbook) return true;
    }
    return false;
  }

  // The selected row of the table the top-left pane shows, of the kind.
  bool UpdateRowIs(const std::string& kind) const {
    view::View* table = Hosted(frame_, 0);
    const view::Row* row = table != nullptr ? table->GetSelectedRow() : nullptr;
    if (row == nullptr) return false;
    if (table->IsAssignmentTableView()) {
      const progress::AssignmentChange* record =
          row->GetAssignment() != nullptr ? Store()->FindAssignmentChange(row->GetAssignment()) : nullptr;
      return kind == "edited" && record != nullptr && record->HasEdits();
    }
    if (!table->IsActivityTableView()) return false;
    if (kind == "band") {
      const view::GroupItem* item = row->IsGroupRow() ? row->GetGroupItem() : nullptr;
      return item != nullptr && item->IsActivityGroup() && static_cast<const view::ActivityGroupItem*>(item)->wbs;
    }
    const model::ActivityRecord* activity = row->IsActivityRow() ? row->GetActivity() : nullptr;
    if (activity == nullptr) return false;
    const bool deleted = Store()->IsActivityDeleted(activity);
    if (kind == "activity") return !deleted;
    if (kind == "deleted") return deleted;
    if (kind == "added") return !deleted && activity->added_in_progress_update;
    const progress::ActivityChange* record = Store()->FindActivityChange(activity);
    return kind == "edited" && record != nullptr &&
           (record->HasEdits() || (activity->added_in_progress_update && !record->read_from_workbook));
  }

  // The entry of the WBS Group menu that the current WBS layout's grouping
  // names; 0 for none.
  int NamedWbsEntry() const {
    DocumentContext* context = frame_.GetContext();
    view::Layout* layout = frame_.HasOpenDocument() ? context->GetCurrentWBSLayout() : nullptr;
    const view::GroupSortBy* grouping = layout != nullptr ? layout->GetGroupSortBy() : nullptr;
    const app::MenuEntries& entries = frame_.GetRuntimeMenu(app::kWBSGroupButton);
    if (grouping == nullptr || entries.empty()) return 0;
    if (grouping->group_bys.empty()) return entries.back().id;
    const int32_t field = grouping->group_bys.front()->field_id;
    if (field == 433) return entries.front().id;
    const FieldCatalog& catalog = *context->GetDocument()->field_catalog;
    int named = 0;
    for (size_t i = 1; i < entries.size(); ++i) {
      const FieldDescriptor* found = field == 535 || field == 537 ? catalog.FindWBSFieldByTitle(entries[i].caption)
                                                                  : catalog.FindWBSCodeFieldByTitle(entries[i].caption);
      if (found != nullptr && found->field_id == field) named = entries[i].id;
    }
    return named;
  }

  // The entry of the Projects Group menu that the current project layout's
  // grouping names; 0 for none.
  int NamedProjectEntry() const {
    DocumentContext* context = frame_.GetContext();
    view::Layout* layout = frame_.HasOpenDocument() ? context->GetCurrentProjectLayout() : nullptr;
    const view::GroupSortBy* grouping = layout != nullptr ? layout->GetGroupSortBy() : nullptr;
    if (grouping == nullptr) return 0;
    constexpr int kCustomize = 2394, kList = 2395;
    if (grouping->group_bys.empty()) return kList;
    if (grouping->group_bys.size() > 1) return kCustomize;
    const int32_t field = grouping->group_bys.front()->field_id;
    const FieldCatalog& catalog = *context->GetDocument()->field_catalog;
    const app::MenuEntries& entries = frame_.GetRuntimeMenu(app::kProjectGroupButton);
    for (size_t i = 2; i < entries.size(); ++i) {
      const FieldDescriptor* found = catalog.FindProjectFieldByTitle(entries[i].caption);
      if (found != nullptr && found->field_id == field) return entries[i].id;
    }
    return kCustomize;
  }

  // The WBS Sort button's rule: a group-and-sort whose first level groups by
  // neither the WBS code (field 433) nor a project code (field code 5).
  static bool WbsSortApplies(const document::Document* document, DocumentContext* context) {
    view::Layout* layout = context != nullptr ? context->GetCurrentWBSLayout() : nullptr;
    const view::GroupSortBy* grouping = layout != nullptr ? layout->GetGroupSortBy() : nullptr;
    if (document == nullptr || grouping == nullptr) return false;
    if (grouping->group_bys.empty()) return true;
    const int32_t field = grouping->group_bys.front()->field_id;
    const FieldDescriptor* descriptor = document->field_catalog->FindField(field);
    return field != 433 && !(descriptor != nullptr && descriptor->field_code == 5);
  }

  ::CMainFrame& frame_;
};

// --- The frame driven the user's way ---

// Page order of the ribbon: the Format and Progress Update tabs beside
// Activities, the second Progress Update tab beside Assignments.
constexpr int kPageOrder[] = {0, 1, 13, 12, 2, 3, 4, 5, 11, 6, 7, 8, 9, 10};

class CommandEnabling : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!frames.toolkit() || !frames.toolkit()->IsReady()) GTEST_SKIP() << "no display";
    std::vector<std::string> problems;
    rules_ = ReadRules(problems);
    ASSERT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
    // Copies: entering progress-update mode makes the update folder beside
    // the schedule, and Save writes the workbooks there.
    for (const fs::path& sample : {testing::DemoSchedule(), testing::DemoFolder() / "demo.xml",
                                   testing::DemoFolder() / "demo.xls", testing::DemoLinearSchedule()})
      fs::copy_file(sample, folder_.path() / sample.filename());
    settings_ = settings::GetAppSettings();
    switches_ = app::GetProgressUpdateSwitches();
    InstallDialogs();
    // The dialogs a step opens are answered by the step; any other is noted
    // and cancelled, and messages are noted instead of shown.
    uikit::SetMessageSink([this](int32_t id) { messages_.push_back(id); });
    uikit::SetModalDriver([this](wxDialog& dialog) {
      if (answer_) return answer_(dialog);
      unexpected_.push_back(dialog.GetTitle().utf8_string());
      return static_cast<int>(wxID_CANCEL);
    });
    loop_ = std::make_unique<wxGUIEventLoop>();
    activator_ = std::make_unique<wxEventLoopActivator>(loop_.get());
    frame_ = testing::ShowTestFrame();
    // The first frame of the process settles the data folder; an open reads
    // the custom reports from it.
    SeedCustomReport();
    reader_ = std::make_unique<StateReader>(*frame_);
  }
  void TearDown() override {
    EXPECT_TRUE(unexpected_.empty()) << "dialogs no step answered: " << ::testing::PrintToString(unexpected_);
    reader_.reset();
    if (frame_ != nullptr) frame_->Destroy();
    frame_ = nullptr;
    if (frames.toolkit() && frames.toolkit()->IsReady()) testing::Settle();
    activator_.reset();
    loop_.reset();
    uikit::SetModalDriver(nullptr);
    uikit::SetMessageSink(nullptr);
    settings::GetAppSettings() = settings_;
    app::GetProgressUpdateSwitches() = switches_;
    std::error_code ignored;
    if (!custom_report_.empty()) fs::remove(custom_report_, ignored);
  }

  // A custom report for the Custom menu, in the data folder the open reads:
  // a shipped definition under a name of its own.
  void SeedCustomReport() {
    const std::wstring data = settings::GetDataFolderPath();
    ASSERT_FALSE(data.empty()) << "no data folder";
    const fs::path folder = platform::PathFromWide(data) / "Reports" / "CUSTOM";
    const fs::path shipped = settings::ProgramResourceFolder() / "Reports" / "Activities by WBS.xml";
    ASSERT_TRUE(fs::exists(shipped)) << shipped;
    fs::create_directories(folder);
    custom_report_ = folder / "Enabling check.xml";
    fs::copy_file(shipped, custom_report_, fs::copy_options::overwrite_existing);
  }

  // Runs `step` with `answer` answering the dialogs it opens.
  void Answering(const std::function<int(wxDialog&)>& answer, const std::function<void()>& step) {
    answer_ = answer;
    step();
    answer_ = nullptr;
  }

  // Runs command `id` with `answer` answering the dialog of type D it opens
  // (any other is cancelled); false when none opened. `answer` returns
  // whether it pressed OK.
  template <class D>
  bool RunAnswering(int id, const std::function<bool(D&)>& answer) {
    bool answered = false;
    Answering(
        [&](wxDialog& dialog) {
          auto* typed = dynamic_cast<D*>(&dialog);
          if (typed == nullptr) return static_cast<int>(wxID_CANCEL);
          answered = true;
          return answer(*typed) ? dialog.GetReturnCode() : static_cast<int>(wxID_CANCEL);
        },
        [&] { Run(id); });
    return answered;
  }

  void Open(const std::string& name) {
    ASSERT_TRUE(frame_->OpenFile(platform::Utf8ToWide((folder_.path() / name).string())))
        << platform::WideToUtf8(frame_->GetLastMessage());
    testing::Settle();
    document_name_ = name;
  }

  // A tab clicked: it must be on show, as the user sees it.
  void Select(int category) {
    ASSERT_TRUE(frame_->IsCategoryShown(category)) << "tab " << category << " is not shown";
    frame_->SelectCategory(category);
    testing::Settle();
    ASSERT_EQ(frame_->GetCurrentCategory(), category);
  }

  void Run(int id, int value = 0) {
    testing::RunFrameCommand(*frame_, id, value);
    testing::Settle();
  }

  // Every id of every rule, as the ribbon shows it, against its rule; the
  // failures name the state. Marks are read where the user sees them: in
  // the command's home category (the Progress Update commands also under
  // Assignments).
  void Check(const std::string& state) {
    ++states_checked_;
    std::vector<std::string> wrong;
    const int category = frame_->GetCurrentCategory();
    for (const Rule& rule : rules_)
      for (int id = rule.first; id <= rule.last; ++id) {
        std::string lacks;
        const wxUpdateUIEvent shown_state = testing::FrameCommandState(*frame_, id);
        const bool expected = reader_->Expected(rule, id, lacks);
        const bool shown = !shown_state.GetSetEnabled() || shown_state.GetEnabled();
        const std::string line = " (line " + std::to_string(rule.line) + ")";
        if (expected) enabled_seen_.insert(id);
        if (shown != expected)
          wrong.push_back(std::to_string(id) + (shown ? " enabled, its rule" + line + " lacks " + lacks
                                                      : " disabled, its rule" + line + " holds"));
        if (category != rule.home && !(rule.home == 12 && category == 11)) continue;
        const bool mark_expected = reader_->Marked(rule, id);
        const bool marked = shown_state.GetSetChecked() && shown_state.GetChecked();
        (mark_expected ? marked_seen_ : unmarked_seen_).insert(id);
        if (marked != mark_expected)
          wrong.push_back(std::to_string(id) + (marked ? " checked, its mark" + line + " does not hold"
                                                       : " unchecked, its mark" + line + " holds"));
      }
    EXPECT_TRUE(wrong.empty()) << (document_name_.empty() ? "no schedule" : document_name_) << ", category "
                               << category << ", " << state << ":\n"
                               << ::testing::PrintToString(wrong);
  }

  // The states checked must have enabled every command the schedule can
  // enable, but those whose conditions none of them makes.
  void ExpectEveryCommandEnabledOnce(unsigned document, const std::set<std::string>& never,
                                     const std::set<int>& unseen) {
    for (const Rule& rule : rules_) {
      if ((rule.documents & document) == 0 || unseen.count(rule.first) != 0) continue;
      if (std::any_of(rule.needs.begin(), rule.needs.end(),
                      [&](const Need& need) { return never.count(need.word) != 0; }))
        continue;
      EXPECT_EQ(enabled_seen_.count(rule.first), 1U)
          << rule.first << " (line " << rule.line << ") is enabled in none of the states checked";
    }
  }

  // Each check mark the schedule can show was read both on and off, but
  // those of the rules listed.
  void ExpectEveryMarkSeenBothWays(unsigned document, const std::set<std::string>& never, const std::set<int>& unseen) {
    const auto excluded = [&](const std::vector<Need>& needs) {
      return std::any_of(needs.begin(), needs.end(), [&](const Need& need) { return never.count(need.word) != 0; });
    };
    for (const Rule& rule : rules_) {
      if (!rule.marked || (rule.documents & document) == 0 || unseen.count(rule.first) != 0) continue;
      if (excluded(rule.needs) || excluded(rule.marks)) continue;
      bool on = false;
      bool off = false;
      for (int id = rule.first; id <= rule.last; ++id) {
        on = on || marked_seen_.count(id) != 0;
        off = off || unmarked_seen_.count(id) != 0;
      }
      EXPECT_TRUE(on) << rule.first << " (line " << rule.line << ") is checked in none of the states checked";
      EXPECT_TRUE(off) << rule.first << " (line " << rule.line << ") is unchecked in none of the states checked";
    }
  }

  // Every tab the ribbon shows, in page order.
  void CheckEveryTab() {
    for (int category : kPageOrder) {
      if (!frame_->IsCategoryShown(category)) continue;
      Select(category);
      Check("just picked");
    }
  }

  // The first row of the table on screen that is no band, selected.
  void SelectFirstRow() {
    view::View* table = Hosted(*frame_, 0);
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->GetVisibleRows(), nullptr);
    for (size_t i = 0; i < table->GetVisibleRows()->GetRowCount(); ++i) {
      view::Row* row = table->GetVisibleRows()->GetRow(i);
      if (row->IsGroupRow()) continue;
      row->selected = true;
      break;
    }
    frame_->Refresh();
    testing::Settle();
  }

  // The Activities bottom views, each checked in the Activities and the
  // Format tab; the details on each section a column chooser edits.
  void CheckBottomViews(bool spreadsheet) {
    Select(app::kActivitiesCategory);
    ASSERT_TRUE(testing::ShowBottomView(*frame_, 0));
    testing::Settle();
    Check("the bottom row open on the details");
    auto* detail = dynamic_cast<view::DetailView*>(frame_->GetActivityDetail());
    ASSERT_NE(detail, nullptr);
    for (int32_t section : {83079, 50745, 104083}) {
      detail->SetCurrentSection(GetText(section));
      frame_->Refresh();
      testing::Settle();
      Check("the details on section " + std::to_string(section));
    }
    detail->SetCurrentSection(GetText(51632));
    struct View {
      int choice;
      int option;  // the Format tab's By Resource or By Role first; 0 none
      const char* name;
    };
    const View views[] = {{1, 0, "the trace logic"},
                          {2, 1574, "the usage profile by resource"},
                          {2, 1575, "the usage profile by role"},
                          {8, 1574, "the stacked histogram by resource"},
                          {8, 1575, "the stacked histogram by role"}};
    for (const View& shown : views) {
      Select(app::kActivitiesCategory);
      const bool offered = testing::ShowBottomView(*frame_, shown.choice);
      testing::Settle();
      // A spreadsheet export has no usage charts to offer.
      EXPECT_EQ(offered, !(spreadsheet && shown.choice != 1)) << shown.name;
      if (!offered) continue;
      if (shown.option != 0) Run(shown.option);
      Check(std::string("the bottom row on ") + shown.name);
      Select(app::kFormatCategory);
      Check(std::string("the bottom row on ") + shown.name);
    }
    Select(app::kActivitiesCategory);
    ASSERT_TRUE(testing::ShowBottomView(*frame_, 0));
    Run(1404);  // the bottom row closed again
    Check("the bottom row closed again");
    // The Gantt column closed, then open again.
    Run(1134);
    ASSERT_EQ(frame_->GetTopSplitter()->GetColumnCount(), 1);
    Check("the Gantt column closed");
    Select(app::kFormatCategory);
    Check("the Gantt column closed");
    Select(app::kActivitiesCategory);
    Run(1134);
  }

  // A label on a visible bar of the activity layout, as the Bars dialog
  // puts one (the demo's bars carry none); the labels hidden and shown
  // again, the relationship lines off and on; then the same bar with the
  // Gantt column closed.
  void CheckBarLabel() {
    Select(app::kFormatCategory);
    view::GanttBarList* bars = frame_->GetCurrentLayout()->GetGanttBars();
    ASSERT_TRUE(bars != nullptr && bars->GetBarCount() > 0);
    bars->GetBar(0)->visible = true;
    bars->GetBar(0)->AddLabel(131, 1);  // the activity ID, right of the bar
    Check("a bar with a label");
    Run(1433);
    Run(1270);
    Check("a bar with a label, the labels hidden and the relationship lines off");
    Run(1433);
    Run(1270);
    Select(app::kActivitiesCategory);
    Run(1134);
    ASSERT_EQ(frame_->GetTopSplitter()->GetColumnCount(), 1);
    Select(app::kFormatCategory);
    Check("a bar with a label, the Gantt column closed");
    Select(app::kActivitiesCategory);
    Run(1134);
  }

  // The caption of the Group menu entry, when the schedule has data in the
  // field it names (a menu entry names its field by its caption).
  bool GroupsByAFieldWithData(int menu, int entry) const {
    const FieldCatalog& catalog = *frame_->GetContext()->GetDocument()->field_catalog;
    for (const app::MenuEntry& shown : frame_->GetRuntimeMenu(menu))
      if (shown.id == entry)
        return (menu == app::kWBSGroupButton ? catalog.FindWBSFieldByTitle(shown.caption)
                                             : catalog.FindProjectFieldByTitle(shown.caption)) != nullptr;
    return false;
  }

  // The WBS table grouped by each of the fixed entries of its Group menu
  // whose field has data, then ungrouped by the last, List; sorted and
  // unsorted in the Sort dialog while it is listed.
  void CheckWbsGroups() {
    Select(app::kWBSCategory);
    ASSERT_GE(frame_->GetRuntimeMenu(app::kWBSGroupButton).size(), 4U);
    for (int entry : {2341, 2342, 2340}) {
      if (entry != 2340 && !GroupsByAFieldWithData(app::kWBSGroupButton, entry)) continue;
      Run(entry);
      Check("the WBS table grouped by entry " + std::to_string(entry));
    }
    Run(frame_->GetRuntimeMenu(app::kWBSGroupButton).back().id);
    Check("the WBS table listed without grouping");
    RunSort(2391, true);
    Check("the WBS table listed and sorted");
    RunSort(2391, false);
  }

  // The project table listed, grouped by the responsible manager when the
  // schedule has them, grouped on two levels through Customize..., sorted
  // and unsorted.
  void CheckProjectGroups() {
    Select(app::kProjectsCategory);
    Run(2395);
    Check("the project table listed without grouping");
    if (GroupsByAFieldWithData(app::kProjectGroupButton, 2396)) {
      Run(2396);
      Check("the project table grouped by the responsible manager");
    }
    RunGroup(2394, 2);
    Check("the project table grouped on two levels");
    RunSort(2392, true);
    Check("the project table sorted");
    RunSort(2392, false);
    Check("the project table unsorted");
  }

  // The activity table ungrouped and unsorted, then grouped by its WBS and
  // sorted again, through the Group and Sort dialogs.
  void CheckActivityGroups() {
    Select(app::kActivitiesCategory);
    RunGroup(1528, 0);
    RunSort(1573, false);
    Check("the activity table ungrouped and unsorted");
    RunGroup(1528, 1);
    RunSort(1573, true);
    Check("the activity table grouped by WBS and sorted");
  }

  // The Sort dialog with a key added (or every key deleted) and OK.
  void RunSort(int id, bool add) {
    const bool answered = RunAnswering<SortDialog>(id, [&](SortDialog& sort) {
      if (add) {
        sort.AddRow();
        sort.Grid()->UserEditCell(static_cast<size_t>(sort.Model().Current()), 0, sort.Model().FieldTitles().front());
      }
      for (size_t guard = 0; !add && !sort.Model().Rows().empty() && guard < 50; ++guard) {
        sort.Grid()->SelectKitRow(0);
        sort.DeleteRow();
      }
      sort.PressOk();
      return true;
    });
    EXPECT_TRUE(answered) << "no Sort dialog for " << id;
  }

  // The Group and Sort dialog with `levels` grouping levels (0 none; 1 the
  // activities' WBS; 2 the first two fields it offers) and OK.
  void RunGroup(int id, int levels) {
    const bool answered = RunAnswering<GroupAndSortDialog>(id, [&](GroupAndSortDialog& group) {
      uikit::KitGrid& grid = *group.Grid();
      const std::wstring none = GetText(2447);  // "<None>" clears a level
      std::vector<std::wstring> fields;
      for (const std::wstring& field : group.Model().FieldChoiceTexts())
        if (field != none) fields.push_back(field);
      EXPECT_GE(fields.size(), 2U);
      if (fields.size() < 2) return false;
      for (size_t guard = 0; !group.Model().Levels().empty() && guard < 50; ++guard) grid.UserEditCell(0, 0, none);
      if (levels == 1)
        grid.UserEditCell(0, 0, frame_->GetContext()->GetDocument()->field_catalog->FindField(153)->title);
      for (int level = 0; level < levels && levels > 1; ++level)
        grid.UserEditCell(grid.GetKitRowCount() - 1, 0, fields[static_cast<size_t>(level)]);
      EXPECT_EQ(group.Model().Levels().size(), static_cast<size_t>(levels));
      group.PressOk();
      return true;
    });
    EXPECT_TRUE(answered) << "no Group and Sort dialog for " << id;
  }

  // The Gantt, Spreadsheet and Details toggles of each table category
  // flipped, checked, and flipped back.
  void CheckPaneToggles() {
    struct Toggle {
      int category;
      int id;
    };
    const Toggle toggles[] = {{app::kWBSCategory, 1135},         {app::kWBSCategory, 1136},
                              {app::kProjectsCategory, 1138},    {app::kProjectsCategory, 1137},
                              {app::kResourcesCategory, 1139},   {app::kAssignmentsCategory, 1273},
                              {app::kAssignmentsCategory, 1274}, {app::kOBSCategory, 1196},
                              {app::kRolesCategory, 1203}};
    for (const Toggle& toggle : toggles) {
      if (!frame_->IsCategoryShown(toggle.category)) continue;
      Select(toggle.category);
      Run(toggle.id);
      Check("toggle " + std::to_string(toggle.id) + " flipped");
      Run(toggle.id);
    }
  }

  // Filters with a filter ticked (or the ticks cleared) and OK, through the
  // dialog the command opens.
  // False when no filter could be ticked.
  bool RunFilters(int id, bool tick) {
    bool ticked = false;
    const bool answered = RunAnswering<FiltersDialog>(id, [&](FiltersDialog& filters) {
      if (tick) {
        const auto& rows = filters.Model().Rows();
        // A filter that asks for no value, else the first that can be ticked.
        for (bool prompted : {false, true})
          for (size_t i = 0; i < rows.size() && !ticked; ++i)
            if (rows[i].filter != nullptr && !rows[i].grey && (prompted || rows[i].prompt == PromptKind::kNone)) {
              filters.Grid()->UserToggleCheck(i, 0);
              ticked = filters.Model().Rows()[i].ticked;
            }
      } else {
        filters.ClearTicks();
      }
      filters.PressOk();
      return true;
    });
    EXPECT_TRUE(answered) << "no filters dialog for " << id;
    return ticked;
  }

  // The activity and project tables filtered and with their auto-filter
  // rows, and the Find dialog open.
  void CheckTableFilters() {
    struct Table {
      int category;
      int filters;
      int autofilter;
    };
    for (const Table& table : {Table{app::kActivitiesCategory, 1269, 1320}, Table{app::kProjectsCategory, 2445, 2446}}) {
      Select(table.category);
      // A spreadsheet export's project filters all need data it lacks.
      const bool greyed = table.filters == 2445 && reader_->Document() == kXls;
      EXPECT_EQ(RunFilters(table.filters, true), !greyed) << "a filter ticked for " << table.filters;
      Run(table.autofilter);
      Check("a filter ticked and the auto-filter row on");
      RunFilters(table.filters, false);
      Run(table.autofilter);
      Check("the filter ticks cleared and the auto-filter row off");
    }
    Select(app::kActivitiesCategory);
    Run(1264);
    ASSERT_NE(frame_->GetFindDialog(), nullptr);
    Check("the Find dialog open");
    frame_->CloseFindDialog();
    testing::Settle();
  }

  // A row selected in each table category with a Go to.
  void CheckSelectedRows() {
    for (int category : {app::kActivitiesCategory, app::kWBSCategory, app::kProjectsCategory,
                         app::kAssignmentsCategory}) {
      Select(category);
      SelectFirstRow();
      Check("a row selected");
    }
  }

  // --- Progress update, the user's way ---

  app::PrimaveraView* TablePane() const { return dynamic_cast<app::PrimaveraView*>(frame_->GetPane(0)); }

  void Press(wxWindow* window, int code) { testing::PressKeyOn(window, code); }

  void ClickAt(wxWindow* pane, wxPoint at) {
    for (const wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
      wxMouseEvent click(type);
      click.SetPosition(at);
      click.SetLeftDown(type == wxEVT_LEFT_DOWN);
      click.SetEventObject(pane);
      pane->ProcessWindowEvent(click);
    }
    testing::Settle();
  }

  // A click on the first row of the table on screen that `wanted` takes,
  // scrolled to the top of the pane when it lies below the first page.
  void ClickRow(const std::function<bool(const view::Row&)>& wanted, const std::string& what) {
    view::View* table = Hosted(*frame_, 0);
    ASSERT_TRUE(table != nullptr && table->GetVisibleRows() != nullptr);
    const view::RowList& rows = *table->GetVisibleRows();
    const view::Row* target = nullptr;
    for (size_t i = 0; i < rows.GetRowCount() && target == nullptr; ++i)
      if (wanted(*rows.GetRow(i))) target = rows.GetRow(i);
    ASSERT_NE(target, nullptr) << "no row is " << what;
    app::PrimaveraView* pane = TablePane();
    ASSERT_NE(pane, nullptr);
    const FloatRect rect = target->GetTableRect();
    const float page = static_cast<float>(pane->GetClientSize().y);
    pane->SetScrollPosition(wxVERTICAL, rect.y + rect.height < page ? 0 : static_cast<int32_t>(rect.y - table->GetHeaderHeight()));
    frame_->Refresh();
    testing::Settle();
    const float y = rect.y + rect.height / 2 - static_cast<float>(pane->GetScrollPos(wxVERTICAL));
    ASSERT_GT(y, table->GetHeaderHeight()) << what << " is not on screen";
    ClickAt(pane, wxPoint(30, static_cast<int>(y)));
    const view::Row* selected = table->GetSelectedRow();
    ASSERT_TRUE(selected != nullptr && wanted(*selected)) << "the click did not select " << what;
  }

  // Types `text` into the selected row's cell of the field as the user
  // does: the arrow keys take the cursor there, a key opens the editor,
  // Enter commits.
  void TypeIntoSelectedRow(int32_t field, const std::wstring& text) {
    view::View* table = Hosted(*frame_, 0);
    view::Layout* layout = table->GetLayout();
    ASSERT_NE(layout, nullptr);
    int column = -1;
    for (size_t c = 0; c < layout->GetColumnCount() && column < 0; ++c)
      if (layout->GetColumn(c)->field_id == field) column = static_cast<int>(c);
    ASSERT_GE(column, 0) << "the layout has no column of field " << field;
    for (int c = 0; c < column; ++c) Press(TablePane(), WXK_RIGHT);
    ASSERT_EQ(static_cast<int32_t>(table->GetCellCursor()->GetPosition() & 0xffffffffU), column);
    Press(TablePane(), WXK_RETURN);
    auto* editor = dynamic_cast<wxTextCtrl*>(app::PrimaveraView::GetOpenEditorControl());
    ASSERT_NE(editor, nullptr) << "no editor on the column of field " << field;
    editor->ChangeValue(wxString(text));
    Press(editor, WXK_RETURN);
    ASSERT_EQ(app::PrimaveraView::GetOpenEditorControl(), nullptr);
  }

  progress::ProgressUpdateManager& Store() { return frame_->GetProgressUpdate()->Manager(); }

  static bool IsActivity(const view::Row& row) { return row.IsActivityRow() && row.GetActivity() != nullptr; }
  static bool IsWbsBand(const view::Row& row) {
    const view::GroupItem* item = row.IsGroupRow() ? row.GetGroupItem() : nullptr;
    return item != nullptr && item->IsActivityGroup() && static_cast<const view::ActivityGroupItem*>(item)->wbs;
  }

  // The mode on, its switches, a cell typed, an activity deleted and
  // restored, one added through the Add dialog, the updates saved and read
  // back; under Activities and under Assignments.
  void CheckUpdateMode() {
    Select(app::kActivitiesCategory);
    Select(12);
    Run(1387);
    ASSERT_TRUE(frame_->GetProgressUpdate() != nullptr && frame_->GetProgressUpdate()->IsModeOn());
    Check("progress-update mode on");
    Run(2315);
    Run(2316);
    Check("progress-update mode on, filtered and highlighted");
    Run(2315);
    Run(2316);
    Select(app::kActivitiesCategory);
    Check("progress-update mode on");
    Select(12);

    // An activity whose remaining duration the mode lets the user type.
    progress::ProgressUpdateManager& store = Store();
    ClickRow(
        [&store](const view::Row& row) {
          return IsActivity(row) &&
                 store.IsActivityFieldEditable(row.GetActivity(), progress::update_fields::kRemainingDuration);
        },
        "an activity in progress");
    const model::ActivityRecord* first = Hosted(*frame_, 0)->GetSelectedRow()->GetActivity();
    const auto is_first = [first](const view::Row& row) { return row.GetActivity() == first; };
    Check("an activity selected in the mode");
    ASSERT_NO_FATAL_FAILURE(TypeIntoSelectedRow(progress::update_fields::kRemainingDuration, L"3"));
    ASSERT_TRUE(Store().HasEdits());
    Check("a remaining duration typed");
    Run(1388);
    Check("a remaining duration typed, the updates hidden");
    Run(1388);

    Run(1579);
    ClickRow(is_first, "the deleted activity");
    Check("a deleted activity selected");
    Run(2088);
    ClickRow(is_first, "the restored activity");
    Check("a restored activity selected");

    ClickRow(IsWbsBand, "a WBS band");
    Check("a WBS band selected in the mode");
    const bool added = RunAnswering<AddActivityDialog>(1578, [](AddActivityDialog& add) {
      add.ActivityId()->ChangeValue(L"ENABLING-1");
      add.ActivityName()->ChangeValue(L"Enabling check");
      add.PressOk();
      return true;
    });
    ASSERT_TRUE(added) << "no Add dialog";
    ClickRow([](const view::Row& row) { return IsActivity(row) && row.GetActivity()->added_in_progress_update; },
             "the added activity");
    Check("an added activity selected");

    Run(1391);
    ASSERT_FALSE(Store().HasEdits());
    ASSERT_TRUE(Store().HasSavedValues());
    Check("the updates saved");
    ClickRow(is_first, "the saved activity");
    Check("a saved activity selected");
    // Out of the mode and in again: the workbooks are read back.
    Run(1387);
    Check("progress-update mode off after a save");
    Run(1387);
    ASSERT_TRUE(Store().HasSavedValues());
    Check("the saved updates read back");
    Run(1388);
    Check("the saved updates read back and hidden");
    Run(1388);

    Select(app::kActivitiesCategory);
    Check("progress-update mode on");
    Select(app::kAssignmentsCategory);
    Select(11);
    Check("progress-update mode on");
    ClickRow([](const view::Row& row) { return row.GetAssignment() != nullptr; }, "an assignment");
    Check("an assignment selected in the mode");
    Run(1387);
    ASSERT_FALSE(frame_->GetProgressUpdate()->IsModeOn());
  }

  // The fixed reports, the activity report's filters, its hierarchies and
  // the project report's grand totals; then the custom report, right after
  // a report whose table the Filters button shapes.
  void CheckReports() {
    Select(app::kReportsCategory);
    for (int report : {2064, 2065, 2094, 2464, 2465, 2018, 2030, 2019, 2020, 2066, 2462, 2463}) {
      Run(report);
      Check("report command " + std::to_string(report) + " run");
    }
    Run(2466);
    Run(2512);
    Check("the project units report with grand totals");
    Run(2512);
    Run(2064);
    EXPECT_TRUE(RunFilters(2086, true));
    Check("the activity status report filtered");
    Run(2509);
    Check("the activity status report by WBS");
    Run(2511);
    Check("the activity status report by primary resource");
    Run(2507);
    RunFilters(2086, false);
    Check("the activity status report's filter ticks cleared");
    const app::MenuEntries& custom = frame_->GetRuntimeMenu(app::kCustomReportsButton);
    ASSERT_FALSE(custom.empty()) << "no custom report was read";
    Run(custom.front().id);
    ASSERT_NE(ShownCustomReport(*frame_), nullptr);
    Check("a custom report on screen");
    Run(2065);
    Check("a fixed report after the custom one");
  }

  // Every state the checks make on an export with progress, usage and
  // reports: the XER and the P6 XML twins. The table states (toggles,
  // filters, groupings), alike for both, are made on the first only, where
  // every mark is read both on and off.
  void CheckAScheduleWithProgress(const std::string& name, unsigned document, bool table_states) {
    ASSERT_NO_FATAL_FAILURE(Open(name));
    ASSERT_NO_FATAL_FAILURE(CheckEveryTab());
    ASSERT_NO_FATAL_FAILURE(CheckBottomViews(false));
    ASSERT_NO_FATAL_FAILURE(CheckBarLabel());
    if (table_states) {
      ASSERT_NO_FATAL_FAILURE(CheckActivityGroups());
      ASSERT_NO_FATAL_FAILURE(CheckProjectGroups());
      ASSERT_NO_FATAL_FAILURE(CheckPaneToggles());
      ASSERT_NO_FATAL_FAILURE(CheckTableFilters());
    }
    ASSERT_NO_FATAL_FAILURE(CheckWbsGroups());
    ASSERT_NO_FATAL_FAILURE(CheckUpdateMode());
    ASSERT_NO_FATAL_FAILURE(CheckReports());
    ASSERT_NO_FATAL_FAILURE(CheckSelectedRows());
    ExpectEveryCommandEnabledOnce(document, {"linear"}, {});
    if (table_states) ExpectEveryMarkSeenBothWays(document, {}, {});
  }

  std::vector<Rule> rules_;
  testing::TempFolder folder_;
  fs::path custom_report_;
  settings::AppSettings settings_;
  app::ProgressUpdateSwitches switches_;
  std::function<int(wxDialog&)> answer_;
  std::vector<std::string> unexpected_;
  std::vector<int32_t> messages_;
  std::unique_ptr<wxGUIEventLoop> loop_;
  std::unique_ptr<wxEventLoopActivator> activator_;
  ::CMainFrame* frame_ = nullptr;
  std::unique_ptr<StateReader> reader_;
  std::string document_name_;
  int states_checked_ = 0;
  std::set<int> enabled_seen_;
  std::set<int> marked_seen_;
  std::set<int> unmarked_seen_;
};

TEST_F(CommandEnabling, WithoutASchedule) {
  CheckEveryTab();
  EXPECT_GE(states_checked_, 13);
}

TEST_F(CommandEnabling, WithTheXerExport) { CheckAScheduleWithProgress("demo.xer", kXer, true); }

TEST_F(CommandEnabling, WithTheP6XmlExport) { CheckAScheduleWithProgress("demo.xml", kXml, false); }

TEST_F(CommandEnabling, WithTheSpreadsheetExport) {
  Open("demo.xls");
  EXPECT_FALSE(frame_->IsCategoryShown(app::kReportsCategory));
  CheckEveryTab();
  CheckBottomViews(true);
  CheckBarLabel();
  CheckActivityGroups();
  CheckWbsGroups();
  CheckProjectGroups();
  CheckPaneToggles();
  CheckTableFilters();
  CheckSelectedRows();
  // A spreadsheet export has no usage charts, no progress update and no reports.
  const std::set<std::string> never{"update-edits", "update-values", "update-unsaved", "update-row", "linear",
                                    "usage-list", "profile", "usage-chart", "update-mode", "report", "usage-by",
                                    "hide-updates", "update-filter", "update-highlight", "report-filters",
                                    "hierarchy", "custom-entry"};
  ExpectEveryCommandEnabledOnce(kXls, never, {2096});
  ExpectEveryMarkSeenBothWays(kXls, never, {2445});
}

// The linear demo has the fields the Linear Scheduling commands need; they
// follow the schedule's fields, not its current linear layout. No window
// leaves a linear schedule without one (the program makes the schedule's own
// when it builds the views, also after the current one is deleted), so the
// current name is pointed at no layout, as a layout list read without it
// would leave it.
TEST_F(CommandEnabling, WithTheLinearSchedule) {
  Open("demo-linear.xer");
  ASSERT_TRUE(frame_->GetContext()->GetDocument()->linear_scheduling);
  Select(app::kActivitiesCategory);
  Check("just picked");
  Select(app::kLinearCategory);
  Check("just picked");
  Select(app::kActivitiesCategory);
  frame_->GetContext()->current_layout_names[DocumentContext::LinearSchedulingLayouts] = L"Enabling none";
  Select(app::kLinearCategory);
  ASSERT_EQ(frame_->GetContext()->GetCurrentLinearSchedulingLayout(), nullptr);
  Check("no current linear layout");
  // The codes dialog opens on no codes.
  bool opened = false;
  Answering(
      [&](wxDialog&) {
        opened = true;
        return static_cast<int>(wxID_CANCEL);
      },
      [&] { Run(2308); });
  EXPECT_TRUE(opened);
}

}  // namespace
}  // namespace primavera::dialogs
