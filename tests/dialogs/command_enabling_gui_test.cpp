// Every command's enabled state, read through the frame's update-UI as the
// ribbon shows it, against the hand-kept rules of
// tests/dialogs/command_enabling.tsv: with no schedule and with the demo's XER,
// its P6 XML twin and its spreadsheet twin open, in every category the
// ribbon shows, the user's way (tab after tab in page order), and then in
// the states the rules' conditions name: each bottom view of the Activities
// panes (in the Activities and the Format tabs), the detail sections the
// column choosers edit, the Gantt column closed, a row selected, progress
// update mode, the fixed reports on screen, the linear demo. The program
// runs with its dialogs installed, as it does for the user.

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/evtloop.h>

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
#include "app/pane_factory.h"
#include "app/progress_update.h"
#include "app/ribbon_lists.h"
#include "catalog/field_catalog.h"
#include "dialogs/install.h"
#include "model/document.h"
#include "platform/utf8.h"
#include "reports/views/primavera_reports_view.h"
#include "settings/app_settings.h"
#include "settings/document_context.h"
#include "support/samples.h"
#include "support/temp_folder.h"
#include "values/translator.h"
#include "viewmodel/gantt_bars.h"
#include "viewmodel/group_sort.h"
#include "viewmodel/layout.h"
#include "viewmodel/layout_settings.h"
#include "viewmodel/row.h"
#include "views/details/detail_view.h"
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
};

const std::set<std::string>& KnownWords() {
  static const std::set<std::string> words{
      "layout",      "bottom",      "section",     "chart",     "trace",   "usage-list", "profile",
      "usage-chart", "activities",  "update-mode", "update-edits", "update-row", "wbs-sort", "report",
      "no-fixed-report", "linear", "open",        "selection", "details", "labels",     "entry",
      "page-setup", "menu"};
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
    if (cells.size() != 6 || !IsNumber(cells[0]) || !IsNumber(cells[1]) || !IsNumber(cells[2])) {
      problems.push_back(where + "not first, last, home, documents, category, needs: " + line);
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
    if (cells[5] != "-") {
      for (std::string word : Split(cells[5], ',')) {
        Need need;
        need.own = !word.empty() && word[0] == '*';
        if (need.own) word.erase(0, 1);
        const size_t colon = word.find(':');
        need.word = word.substr(0, colon);
        if (colon != std::string::npos) need.arg = word.substr(colon + 1);
        if (KnownWords().count(need.word) == 0) problems.push_back(where + "no such condition \"" + need.word + "\"");
        rule.needs.push_back(need);
      }
    }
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
      view::Layout* layout = context != nullptr ? context->GetCurrentActivityLayout() : nullptr;
      const view::HistogramSettings* histogram = layout != nullptr ? layout->GetHistogramSettings() : nullptr;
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
    if (word == "update-edits") return UpdateMode() && frame_.GetProgressUpdate()->Manager().HasEdits();
    if (word == "update-row" || word == "selection") {
      view::View* table = Hosted(frame_, 0);
      const bool selected = table != nullptr && table->GetSelectedRow() != nullptr;
      if (word == "update-row") return UpdateMode() && selected;
      return selected && frame_.GetTopSplitter()->GetColumnCount() == 2 && Visible(frame_.GetPane(1)) &&
             Hosted(frame_, 1) != nullptr;
    }
    if (word == "wbs-sort") return WbsSortApplies(document, context);
    if (word == "report" || word == "no-fixed-report") {
      const reports::PrimaveraReportsView* shown = frame_.GetTopPaneReportView();
      if (word == "no-fixed-report") return shown == nullptr;
      if (shown == nullptr) return false;
      for (const std::string& type : Split(need.arg, '+'))
        if (shown->GetReportType() == std::stoi(type)) return true;
      return false;
    }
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

 private:
  bool UpdateMode() const { return frame_.GetProgressUpdate() != nullptr && frame_.GetProgressUpdate()->IsModeOn(); }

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
    // the schedule.
    for (const fs::path& sample : {testing::DemoSchedule(), testing::DemoFolder() / "demo.xml",
                                   testing::DemoFolder() / "demo.xls", testing::DemoLinearSchedule()})
      fs::copy_file(sample, folder_.path() / sample.filename());
    settings_ = settings::GetAppSettings();
    InstallDialogs();
    loop_ = std::make_unique<wxGUIEventLoop>();
    activator_ = std::make_unique<wxEventLoopActivator>(loop_.get());
    frame_ = testing::ShowTestFrame();
    reader_ = std::make_unique<StateReader>(*frame_);
  }
  void TearDown() override {
    reader_.reset();
    if (frame_ != nullptr) frame_->Destroy();
    frame_ = nullptr;
    if (frames.toolkit() && frames.toolkit()->IsReady()) testing::Settle();
    activator_.reset();
    loop_.reset();
    settings::GetAppSettings() = settings_;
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
  // failures name the state.
  void Check(const std::string& state) {
    ++states_checked_;
    std::vector<std::string> wrong;
    for (const Rule& rule : rules_)
      for (int id = rule.first; id <= rule.last; ++id) {
        std::string lacks;
        const bool expected = reader_->Expected(rule, id, lacks);
        const bool shown = testing::FrameCommandEnabled(*frame_, id);
        if (expected) enabled_seen_.insert(id);
        if (shown == expected) continue;
        wrong.push_back(std::to_string(id) + (shown ? " enabled, its rule (line " + std::to_string(rule.line) +
                                                          ") lacks " + lacks
                                                    : " disabled, its rule (line " + std::to_string(rule.line) +
                                                          ") holds"));
      }
    EXPECT_TRUE(wrong.empty()) << (document_name_.empty() ? "no schedule" : document_name_) << ", category "
                               << frame_->GetCurrentCategory() << ", " << state << ":\n"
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
  // puts one (the demo's bars carry none).
  void CheckBarLabel() {
    Select(app::kFormatCategory);
    view::GanttBarList* bars = frame_->GetCurrentLayout()->GetGanttBars();
    ASSERT_TRUE(bars != nullptr && bars->GetBarCount() > 0);
    bars->GetBar(0)->visible = true;
    bars->GetBar(0)->AddLabel(131, 1);  // the activity ID, right of the bar
    Check("a bar with a label");
  }

  // The WBS table ungrouped by the last entry of its Group menu, List.
  void CheckWbsList() {
    Select(app::kWBSCategory);
    const app::MenuEntries& groups = frame_->GetRuntimeMenu(app::kWBSGroupButton);
    ASSERT_FALSE(groups.empty());
    Run(groups.back().id);
    Check("the WBS table listed without grouping");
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

  void CheckUpdateMode() {
    Select(app::kActivitiesCategory);
    Select(12);
    Run(1387);
    ASSERT_TRUE(frame_->GetProgressUpdate() != nullptr && frame_->GetProgressUpdate()->IsModeOn());
    Check("progress-update mode on");
    Select(app::kActivitiesCategory);
    Check("progress-update mode on");
    testing::Settle();
    Select(app::kAssignmentsCategory);
    Select(11);
    Check("progress-update mode on");
    Run(1387);
    ASSERT_FALSE(frame_->GetProgressUpdate()->IsModeOn());
  }

  void CheckReports() {
    Select(app::kReportsCategory);
    for (int report : {2064, 2065, 2094, 2464, 2465, 2018, 2030, 2066}) {
      Run(report);
      Check("report command " + std::to_string(report) + " run");
    }
  }

  // Every state the checks make on an export with progress, usage and
  // reports: the XER and the P6 XML twins.
  void CheckAScheduleWithProgress(const std::string& name, unsigned document) {
    ASSERT_NO_FATAL_FAILURE(Open(name));
    ASSERT_NO_FATAL_FAILURE(CheckEveryTab());
    ASSERT_NO_FATAL_FAILURE(CheckBottomViews(false));
    ASSERT_NO_FATAL_FAILURE(CheckBarLabel());
    ASSERT_NO_FATAL_FAILURE(CheckWbsList());
    ASSERT_NO_FATAL_FAILURE(CheckUpdateMode());
    ASSERT_NO_FATAL_FAILURE(CheckReports());
    ASSERT_NO_FATAL_FAILURE(CheckSelectedRows());
    // No custom report is in the data folder for Custom (the census runs it with one).
    ExpectEveryCommandEnabledOnce(document, {"update-edits", "update-row", "linear"}, {2096});
  }

  std::vector<Rule> rules_;
  testing::TempFolder folder_;
  settings::AppSettings settings_;
  std::unique_ptr<wxGUIEventLoop> loop_;
  std::unique_ptr<wxEventLoopActivator> activator_;
  ::CMainFrame* frame_ = nullptr;
  std::unique_ptr<StateReader> reader_;
  std::string document_name_;
  int states_checked_ = 0;
  std::set<int> enabled_seen_;
};

TEST_F(CommandEnabling, WithoutASchedule) {
  CheckEveryTab();
  EXPECT_GE(states_checked_, 13);
}

TEST_F(CommandEnabling, WithTheXerExport) { CheckAScheduleWithProgress("demo.xer", kXer); }

TEST_F(CommandEnabling, WithTheP6XmlExport) { CheckAScheduleWithProgress("demo.xml", kXml); }

TEST_F(CommandEnabling, WithTheSpreadsheetExport) {
  Open("demo.xls");
  EXPECT_FALSE(frame_->IsCategoryShown(app::kReportsCategory));
  CheckEveryTab();
  CheckBottomViews(true);
  CheckBarLabel();
  CheckWbsList();
  CheckSelectedRows();
  // A spreadsheet export has no usage charts, no progress update and no reports.
  ExpectEveryCommandEnabledOnce(kXls,
                                {"update-edits", "update-row", "linear", "usage-list", "profile", "usage-chart",
                                 "update-mode", "report"},
                                {2096});
}

// The linear demo has the fields the Linear Scheduling commands need.
TEST_F(CommandEnabling, WithTheLinearSchedule) {
  Open("demo-linear.xer");
  ASSERT_TRUE(frame_->GetContext()->GetDocument()->linear_scheduling);
  Select(app::kActivitiesCategory);
  Check("just picked");
  Select(app::kLinearCategory);
  Check("just picked");
}

}  // namespace
}  // namespace primavera::dialogs
