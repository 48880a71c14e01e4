// The command census: every command of the command table, run the user's
// way (on copies of the schedules, so files the commands write land beside
// them): in the category whose ribbon shows it, the File tab's commands with
// the File tab shown, after the step that makes it applicable (a row
// selected, a report on screen, the mode it needs, a layout whose bars carry
// labels), it is enabled and running it changes something the user sees:
// the dialog it names opens (a message in its place does not count), a
// window appears, the panes change, the table on screen shows more or fewer
// rows, the report on screen changes, the clipboard or a file is written.
// The outline commands run on a schedule with a tree in every table, the
// Linear Scheduling commands on the linear demo, all others on the demo.
// Otherwise the census names the state in which it stays disabled, and why.
// A command added to the table without a row here fails. Every id of a
// range runs: each fixed report shows its own report, each DCMA 14 list
// button opens its own criterion's list, and every entry a drop-down's menu
// holds on the schedule is enabled and reaches its handler (the ids of a
// range past the entries the menu holds have no element to click).
//
// Dialogs never wait for a user: the kit's dialogs go to the modal driver,
// which notes them and cancels (the update's Add dialog, when the census
// adds an activity, is filled in and confirmed); anything else that goes
// modal (the file chooser, the toolkit's print dialog, a popup menu, a wx
// dialog shown modally) is noted and cancelled by a timer of the test.

#include <cxxabi.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/prntbase.h>
#include <wx/slider.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <typeinfo>
#include <utility>
#include <vector>

#include "app/frame_shot.h"
#include "app/frame_test_environment.h"
#include "app/main_frame.h"
#include "app/pane_factory.h"
#include "app/progress_update.h"
#include "dialogs/install.h"
#include "dialogs/progress/progress_update_dialogs.h"
#include "dialogs/reports/dcma14_details_dialog.h"
#include "model/records.h"
#include "platform/files.h"
#include "platform/utf8.h"
#include "progress/store/update_layout.h"
#include "reports/dcma14_details.h"
#include "reports/dcma14_grid.h"
#include "reports/views/primavera_custom_reports_view.h"
#include "reports/views/primavera_reports_view.h"
#include "reports/views/table_grid_control.h"
#include "settings/app_settings.h"
#include "settings/data_folders.h"
#include "settings/document_context.h"
#include "settings/shipped_files.h"
#include "support/samples.h"
#include "support/temp_folder.h"
#include "uikit/backstage_view.h"
#include "uikit/dialog_kit.h"
#include "values/numeric_values.h"
#include "values/translator.h"
#include "viewmodel/activity_group_items.h"
#include "viewmodel/gantt_bars.h"
#include "viewmodel/group_sort.h"
#include "viewmodel/layout.h"
#include "viewmodel/linear_scheduling_layout.h"
#include "viewmodel/row.h"
#include "views/details/detail_view.h"
#include "views/tables/view.h"

namespace primavera::dialogs {
namespace {

namespace fs = std::filesystem;
using primavera::testing::Settle;

const testing::FrameTestEnvironment& environment = testing::RegisterFrameTestEnvironment();

// What a command is expected to change.
enum class Seen : uint8_t {
  kDialog,     // a dialog, a message or a menu opens (and is cancelled): `says` names which
  kWindow,     // a window of its own stays open (closed by the census): `says` names its class
  kPanes,      // the panes: their arrangement, rows, scrolling or drawing
  kUnfolds,    // the table on screen shows more rows
  kFolds,      // the table on screen shows fewer rows
  kCheck,      // only the command's own check mark (what else it changes does not show on the demo)
  kReport,     // the report on screen or its table
  kBackstage,  // the File tab's page
  kClipboard,  // the clipboard's text
  kMenu,       // a drop-down whose menu has entries (the command itself does nothing)
  kFile,       // a file beside the schedule
  kCloses,     // the window closes
  kBrowser,    // the desktop's browser is handed the address `says` names
  kDisabled,   // stays disabled in the state the row sets up; `says` why
  kNothing,    // enabled and does nothing, by design; `says` why
};

// What the census does before it runs the command.
enum class Before : uint8_t {
  kNothing,
  kSelectRow,       // the last row of the table on screen that is no band
  kFirstActivity,   // the first activity row, at the top of the table
  kUpdatedActivity, // the first activity row, its percent complete updated
  kAddedActivity,   // an activity added through the update's Add dialog, selected
  kBottomRow,       // the bottom row of panes open
  kSecondLayout,    // a second layout of the combo's kind, set apart by its pane sizes
  kLabelledBars,    // an activity layout whose visible bars carry labels, picked in its combo
  kOutlineTrees,    // the schedule with trees in every table; assignments by a layout grouped by resource
  kTraceLogic,      // the Trace Logic bottom view, a row with logic selected
  kUsage,           // the Resource Usage Profile bottom view
  kDetailSection,   // the activity details on the section the command's dialog edits
  kLevelEdit,       // the trace-logic level edit one below its setting
  kWbsBand,         // the WBS band of the first activity
};

struct CensusRow {
  int id;        // the command table entry's first id
  int category;  // where it is run; the File tab's commands with the File tab shown
  Seen seen;
  const char* says = nullptr;  // the dialog or window expected, or why nothing shows
  Before before = Before::kNothing;
  std::array<int, 2> first{};  // commands run first (0: none)
  int run = 0;                   // the id run when not `id` (an entry of a range)
  bool again = false;            // run once more afterwards (a toggle put back)
  int value = 0;                 // a combo's position or a slider's value; -1: the next one
  int last = 0;                  // every id from `run` (or `id`) to this one is run in turn
  int menu = 0;                  // the drop-down whose menu holds the range's ids
};

// The report each fixed report command shows (its FixedReportType).
struct ReportShown {
  int command;
  int32_t type;
};
constexpr ReportShown kReportsShown[] = {
    {2018, 0}, {2030, 1}, {2019, 2}, {2020, 3}, {2064, 13}, {2065, 15}, {2094, 16},
    {2066, 4}, {2462, 5}, {2463, 6}, {2464, 7}, {2465, 8}, {2466, 9},
};

int ReportShownBy(int command) {
  for (const ReportShown& shown : kReportsShown)
    if (shown.command == command) return shown.type;
  return -1;
}

constexpr const char* kDcma14List = "primavera::dialogs::DCMA14DetailsDialog";

using B = Before;
using S = Seen;

constexpr int32_t kActivityIdField = 131;   // the label the census puts left of a bar
constexpr int32_t kResourceIdField = 671;    // what the census groups assignments by

// The dialogs as the census notes them.
constexpr const char* kColumns = "primavera::dialogs::ColumnsDialog";
constexpr const char* kCalendar = "primavera::dialogs::CalendarDialog";
constexpr const char* kPeriods = "primavera::dialogs::FinancialPeriodsDialog";
constexpr const char* kTimescale = "primavera::dialogs::TimescaleDialog";
constexpr const char* kFilters = "primavera::dialogs::FiltersDialog";
constexpr const char* kSort = "primavera::dialogs::SortDialog";

// In the order of the command table, category by category. A dialog is
// named as the census notes it: a dialog of the kit by its class (one of
// the kit's own class with its title), a numbered message as "message N",
// a toolkit dialog by its GTK type, a popup as "menu".
const CensusRow kCensus[] = {
    // File: its commands with the File tab shown, as the user clicks them
    // there, over the Activities panes.
    {57601, 0, S::kDialog, "GtkFileChooserDialog"},
    {32874, 0, S::kDialog, "menu"},
    {32867, 0, S::kBackstage},
    {32871, 0, S::kBackstage},
    {32873, 0, S::kBackstage},
    {32870, 1, S::kNothing, "no ribbon element and no action; enabled for an XER schedule"},
    {32856, 0, S::kDialog, "primavera::dialogs::OptionsSheet"},
    // Activities
    {1130, 1, S::kPanes, nullptr, B::kSecondLayout},
    {1134, 1, S::kPanes, nullptr, B::kNothing, {}, 0, true},
    {1404, 1, S::kPanes, nullptr, B::kNothing, {}, 0, true},
    {1405, 1, S::kPanes, nullptr, B::kBottomRow, {}, 0, false, 1},
    {1118, 1, S::kDialog, kColumns},
    {1289, 1, S::kDialog, kColumns, B::kDetailSection},
    {1119, 1, S::kDialog, kColumns, B::kDetailSection},
    {1120, 1, S::kDialog, kColumns, B::kDetailSection},
    {1290, 1, S::kDialog, kColumns, B::kDetailSection},
    {1157, 1, S::kClipboard},
    {1650, 1, S::kMenu},
    {1121, 1, S::kUnfolds, nullptr, B::kNothing, {1122}},
    {1122, 1, S::kFolds, nullptr, B::kNothing, {1121}},
    {1651, 1, S::kFolds, nullptr, B::kNothing, {1121}, 1652, false, 0, 0, 1650},
    {1269, 1, S::kDialog, kFilters},
    {1320, 1, S::kPanes, nullptr, B::kNothing, {}, 0, true},
    {1528, 1, S::kDialog, "primavera::dialogs::GroupAndSortDialog"},
    {1573, 1, S::kDialog, kSort},
    {1123, 1, S::kPanes, nullptr, B::kSelectRow},
    {1170, 1, S::kDialog, kCalendar},
    {1536, 1, S::kDialog, kPeriods},
    {1140, 1, S::kPanes, nullptr, B::kNothing, {}, 0, false, -1},
    {1148, 1, S::kPanes, nullptr, B::kNothing, {}, 0, false, -1},
    {2263, 1, S::kDialog, kTimescale},
    {2000, 1, S::kNothing, "no ribbon element, no key and no action"},
    {1264, 1, S::kWindow, "primavera::dialogs::FindDialog"},
    // Format
    {1431, 13, S::kDialog, "primavera::dialogs::BarStylesDialog"},
    // The demo's chart draws no relationship lines (sample-8.2.xer's does),
    // so only the toggle's check mark shows the change here.
    {1270, 13, S::kCheck, nullptr, B::kFirstActivity, {1123}, 0, true},
    // The chart scrolled to the first activity's bar, where the label left
    // of it shows.
    {1433, 13, S::kPanes, nullptr, B::kLabelledBars, {1123}, 0, true},
    {1436, 13, S::kPanes, nullptr, B::kLevelEdit},
    {1438, 13, S::kPanes, nullptr, B::kLevelEdit},
    {1434, 13, S::kPanes, nullptr, B::kTraceLogic, {}, 0, false, -1},
    {1424, 13, S::kPanes, nullptr, B::kTraceLogic},
    {1425, 13, S::kPanes, nullptr, B::kTraceLogic},
    {1440, 13, S::kDialog, "primavera::dialogs::TraceLogicLegendDialog", B::kTraceLogic},
    {1625, 13, S::kDialog, "primavera::dialogs::UsageOptionsDialog", B::kUsage},
    {1574, 13, S::kPanes, nullptr, B::kUsage, {1575}},
    {1575, 13, S::kPanes, nullptr, B::kUsage},
    {1576, 13, S::kDialog, kColumns, B::kUsage, {1574}},
    {1577, 13, S::kDialog, kColumns, B::kUsage, {1575}},
    // Progress Update: the mode first; the first activity, deleted in the
    // update, gives the commands that need an update their change; Save last.
    {1387, 12, S::kPanes},
    {1580, 12, S::kDialog, "primavera::dialogs::UpdateSettingsDialog"},
    {2089, 12, S::kDialog, "primavera::uikit::KitDialog \"Legend\""},
    {1388, 12, S::kPanes, nullptr, B::kUpdatedActivity, {}, 0, true},
    {1389, 12, S::kPanes, nullptr, B::kFirstActivity},
    {1390, 12, S::kPanes, nullptr, B::kFirstActivity, {1579}},
    {2315, 12, S::kPanes, nullptr, B::kNothing, {}, 0, true},
    {2316, 12, S::kPanes, nullptr, B::kUpdatedActivity, {}, 0, true},
    {1578, 12, S::kDialog, "primavera::dialogs::AddActivityDialog", B::kWbsBand},
    {1642, 12, S::kDialog, "primavera::dialogs::AddActivityDialog", B::kAddedActivity},
    {2088, 12, S::kPanes, nullptr, B::kFirstActivity, {1579}},
    {1579, 12, S::kPanes, nullptr, B::kFirstActivity},
    {1391, 12, S::kFile},
    // WBS
    {1131, 2, S::kPanes, nullptr, B::kSecondLayout},
    {1135, 2, S::kPanes, nullptr, B::kNothing, {}, 0, true},
    {1136, 2, S::kPanes, nullptr, B::kNothing, {}, 0, true},
    {1144, 2, S::kDialog, kColumns},
    {1158, 2, S::kClipboard},
    {1700, 2, S::kMenu},
    {1151, 2, S::kUnfolds, nullptr, B::kNothing, {1152}},
    {1152, 2, S::kFolds, nullptr, B::kNothing, {1151}},
    {1701, 2, S::kFolds, nullptr, B::kNothing, {1151}, 1702, false, 0, 0, 1700},
    {2339, 2, S::kMenu},
    // Sort waits until the table is no longer grouped by the WBS: List first.
    {2391, 2, S::kDialog, kSort, B::kNothing, {2343}},
    {2340, 2, S::kPanes, nullptr, B::kNothing, {}, 2341, false, 0, 0, 2339},
    {1153, 2, S::kPanes, nullptr, B::kSelectRow},
    {1185, 2, S::kDialog, kCalendar},
    {1537, 2, S::kDialog, kPeriods},
    {1141, 2, S::kPanes, nullptr, B::kNothing, {}, 0, false, -1},
    {1149, 2, S::kPanes, nullptr, B::kNothing, {}, 0, false, -1},
    {2275, 2, S::kDialog, kTimescale},
    // Projects: the outline folds the bands of the project table grouped by
    // status.
    {1143, 3, S::kPanes, nullptr, B::kSecondLayout},
    {1138, 3, S::kPanes, nullptr, B::kNothing, {}, 0, true},
    {1137, 3, S::kPanes, nullptr, B::kNothing, {}, 0, true},
    {1145, 3, S::kDialog, kColumns},
    {1159, 3, S::kClipboard},
    {1750, 3, S::kMenu},
    {1161, 3, S::kUnfolds, nullptr, B::kOutlineTrees, {2397, 1162}},
    {1162, 3, S::kFolds, nullptr, B::kOutlineTrees, {2397, 1161}},
    {1751, 3, S::kFolds, nullptr, B::kOutlineTrees, {2397, 1161}, 1752, false, 0, 0, 1750},
    {2445, 3, S::kDialog, kFilters},
    {2446, 3, S::kPanes, nullptr, B::kNothing, {}, 0, true},
    {2393, 3, S::kDialog, "primavera::dialogs::GroupAndSortDialog"},
    {2392, 3, S::kDialog, kSort},
    // Grouped by status first (as the outline left it), List takes the bands away.
    {2394, 3, S::kPanes, nullptr, B::kNothing, {2397}, 2395, false, 0, 0, 2393},
    {1163, 3, S::kPanes, nullptr, B::kSelectRow},
    {1186, 3, S::kDialog, kCalendar},
    {1538, 3, S::kDialog, kPeriods},
    {1142, 3, S::kPanes, nullptr, B::kNothing, {}, 0, false, -1},
    {1150, 3, S::kPanes, nullptr, B::kNothing, {}, 0, false, -1},
    {2276, 3, S::kDialog, kTimescale},
    // Resources
    {1146, 4, S::kPanes, nullptr, B::kSecondLayout},
    {1139, 4, S::kPanes, nullptr, B::kNothing, {}, 0, true},
    {1147, 4, S::kDialog, kColumns},
    {1160, 4, S::kClipboard},
    {1800, 4, S::kMenu},
    {1154, 4, S::kUnfolds, nullptr, B::kOutlineTrees, {1155}},
    {1155, 4, S::kFolds, nullptr, B::kOutlineTrees, {1154}},
    {1187, 4, S::kDialog, kCalendar},
    {1205, 4, S::kDialog, "primavera::dialogs::ResourceShiftsDialog"},
    {1539, 4, S::kDialog, kPeriods},
    // Assignments
    {1275, 5, S::kPanes, nullptr, B::kSecondLayout},
    {1274, 5, S::kPanes, nullptr, B::kNothing, {}, 0, true},
    {1273, 5, S::kPanes, nullptr, B::kNothing, {}, 0, true},
    {1276, 5, S::kDialog, kColumns},
    {1281, 5, S::kDialog, kColumns},
    {1850, 5, S::kMenu},
    {1277, 5, S::kUnfolds, nullptr, B::kOutlineTrees, {1278}},
    {1278, 5, S::kFolds, nullptr, B::kOutlineTrees, {1277}},
    {1851, 5, S::kFolds, nullptr, B::kOutlineTrees, {1277}, 1852, false, 0, 0, 1850},
    {1279, 5, S::kPanes, nullptr, B::kSelectRow},
    {1280, 5, S::kDialog, kCalendar},
    {1540, 5, S::kDialog, kPeriods},
    {1282, 5, S::kPanes, nullptr, B::kNothing, {}, 0, false, -1},
    {1283, 5, S::kPanes, nullptr, B::kNothing, {}, 0, false, -1},
    // OBS
    {1196, 6, S::kPanes, nullptr, B::kNothing, {}, 0, true},
    {1900, 6, S::kMenu},
    {1197, 6, S::kUnfolds, nullptr, B::kOutlineTrees, {1198}},
    {1198, 6, S::kFolds, nullptr, B::kOutlineTrees, {1197}},
    {1199, 6, S::kDialog, kCalendar},
    {1541, 6, S::kDialog, kPeriods},
    // Roles
    {1203, 7, S::kPanes, nullptr, B::kNothing, {}, 0, true},
    {1950, 7, S::kMenu},
    {1201, 7, S::kUnfolds, nullptr, B::kOutlineTrees, {1202}},
    {1202, 7, S::kFolds, nullptr, B::kOutlineTrees, {1201}},
    {1200, 7, S::kDialog, kCalendar},
    {1542, 7, S::kDialog, kPeriods},
    // Reports
    {2063, 8, S::kMenu},
    {2503, 8, S::kMenu},
    {2504, 8, S::kMenu},
    {2505, 8, S::kMenu},
    {2096, 8, S::kMenu},
    {2018, 8, S::kReport, nullptr, B::kNothing, {2030}},
    {2030, 8, S::kReport},
    {2019, 8, S::kReport, nullptr, B::kNothing, {}, 0, false, 0, 2020},
    {2064, 8, S::kReport, nullptr, B::kNothing, {}, 0, false, 0, 2066},
    {2094, 8, S::kReport},
    {2462, 8, S::kReport, nullptr, B::kNothing, {}, 0, false, 0, 2466},
    {2122, 8, S::kReport, nullptr, B::kNothing, {}, 0, false, 0, 0, 2096},
    {2095, 8, S::kDialog, "primavera::dialogs::ReportWizardDialog"},
    {2097, 8, S::kDialog, "primavera::dialogs::ReportWizardDialog", B::kNothing, {2122}},
    {2086, 8, S::kDialog, "primavera::dialogs::ReportsFiltersDialog", B::kNothing, {2064}},
    {2085, 8, S::kMenu, nullptr, B::kNothing, {2064}},
    {2507, 8, S::kReport, nullptr, B::kNothing, {2064, 2509}},
    {2509, 8, S::kReport, nullptr, B::kNothing, {2064, 2507}},
    {2511, 8, S::kReport, nullptr, B::kNothing, {2064, 2507}},
    {2512, 8, S::kReport, nullptr, B::kNothing, {2464}},
    {2280, 8, S::kDialog, "primavera::dialogs::DCMA14LimitsDialog", B::kNothing, {2018}},
    // Each list button opens its criterion's list, the buttonless last
    // three too.
    {2283, 8, S::kDialog, kDcma14List, B::kNothing, {2018}, 0, false, 0, 2297},
    // Linear Scheduling, on the linear schedule.
    {2311, 9, S::kPanes, nullptr, B::kSecondLayout},
    {2308, 9, S::kDialog, "primavera::dialogs::LinearCodesDialog"},
    // Project Expenses
    {2322, 10, S::kPanes, nullptr, B::kSecondLayout},
    {1164, 10, S::kDialog, kColumns},
    // Printing: the File tab's Print opens its backstage page; Print (Ctrl+P,
    // the page's button) the toolkit's print dialog (cancelled here); Print
    // Preview the preview window; Print Settings its dialog. From the File
    // tab they print the Activities panes under it.
    {32872, 0, S::kBackstage},
    {57607, 1, S::kDialog, "GtkPrintUnixDialog"},
    {57609, 0, S::kWindow, "wxPreviewFrame"},
    {57606, 0, S::kDialog, "primavera::dialogs::(anonymous namespace)::PrintSettingsDialog"},
    // The help button of the tab row: the shipped help page.
    {57664, 1, S::kBrowser, "help page"},
    // Exit last: it closes the window.
    {57665, 0, S::kCloses},
};

// The ids a row runs in turn: its own (or `run`), up to `last`.
std::vector<int> IdsOf(const CensusRow& row) {
  const int first = row.run != 0 ? row.run : row.id;
  std::vector<int> ids;
  for (int id = first; id <= std::max(first, row.last); ++id) ids.push_back(id);
  return ids;
}

std::string Demangled(const char* name) {
  int status = 0;
  char* readable = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  std::string text = status == 0 && readable != nullptr ? readable : name;
  std::free(readable);
  return text;
}

// What went modal during a command: noted, then cancelled.
std::vector<std::string>& Opened() {
  static std::vector<std::string> opened;
  return opened;
}

// Cancels what waits for a user: the toolkit's own dialogs, popup menus and
// wx dialogs run modally.
gboolean CancelWhatWaits(gpointer /*data*/) {
  GList* windows = gtk_window_list_toplevels();
  for (GList* item = windows; item != nullptr; item = item->next) {
    GtkWidget* window = GTK_WIDGET(item->data);
    if (!gtk_widget_get_visible(window)) continue;
    if (GTK_IS_DIALOG(window)) {
      Opened().push_back(G_OBJECT_TYPE_NAME(window));
      gtk_dialog_response(GTK_DIALOG(window), GTK_RESPONSE_CANCEL);
      continue;
    }
    GtkWidget* child = gtk_bin_get_child(GTK_BIN(window));
    if (child != nullptr && GTK_IS_MENU(child)) {
      Opened().push_back("menu");
      gtk_menu_popdown(GTK_MENU(child));
    }
  }
  g_list_free(windows);
  for (wxWindow* window : wxTopLevelWindows) {
    auto* dialog = dynamic_cast<wxDialog*>(window);
    if (dialog != nullptr && dialog->IsModal()) {
      Opened().push_back(Demangled(typeid(*dialog).name()));
      dialog->EndModal(wxID_CANCEL);
    }
  }
  return G_SOURCE_CONTINUE;
}

// What the user sees, as far as the census compares it.
struct Sight {
  size_t windows = 0;
  size_t rows = 0;  // of the table on screen
  std::string backstage;
  std::string panes;
  size_t picture = 0;
  std::wstring report;
  std::wstring clipboard;
  std::set<std::string> files;
};

std::wstring ClipboardText() {
  std::wstring text;
  if (!wxTheClipboard->Open()) return text;
  wxTextDataObject data;
  if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) && wxTheClipboard->GetData(data))
    text = data.GetText().ToStdWstring();
  wxTheClipboard->Close();
  return text;
}

class CommandCensus : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!environment.toolkit() || !environment.toolkit()->IsReady()) GTEST_SKIP() << "no display";
    // Copies of the schedules: progress updates are saved beside them.
    schedule_ = folder_.path() / "demo.xer";
    fs::copy_file(testing::DemoSchedule(), schedule_);
    trees_ = folder_.path() / "outline_trees.xer";
    fs::copy_file(testing::FixturesFolder() / "outline_trees.xer", trees_);
    linear_ = folder_.path() / "demo-linear.xer";
    fs::copy_file(testing::DemoLinearSchedule(), linear_);
    // A home of its own: what the census changes and the frame saves as it
    // closes (layouts, settings, reports) stays out of the other tests'.
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME"}) {
      const char* value = std::getenv(name);
      shared_home_.emplace_back(name, value != nullptr ? value : "");
    }
    setenv("XDG_DATA_HOME", (home_.path() / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home_.path() / "config").c_str(), 1);
    settings_ = settings::GetAppSettings();
    switches_ = app::GetProgressUpdateSwitches();
    InstallDialogs();
    uikit::SetMessageSink([](int32_t id) { Opened().push_back("message " + std::to_string(id)); });
    uikit::SetAddressOpener([](const std::wstring& address) {
      Opened().push_back("address " + platform::WideToUtf8(address));
      return true;
    });
    uikit::SetModalDriver([this](wxDialog& dialog) {
      // A dialog built on the kit's own class is told apart by its title.
      std::string seen = Demangled(typeid(dialog).name());
      if (seen == "primavera::uikit::KitDialog") seen += " \"" + dialog.GetTitle().utf8_string() + "\"";
      // A criterion's list by the criterion it lists.
      if (auto* list = dynamic_cast<DCMA14DetailsDialog*>(&dialog))
        seen += " \"" + platform::WideToUtf8(list->Model().GetTitle()) + "\"";
      Opened().push_back(seen);
      // The Add dialog of the update, asked to add: filled in and confirmed.
      auto* add = dynamic_cast<AddActivityDialog*>(&dialog);
      if (add != nullptr && add_activity_) {
        add->ActivityId()->ChangeValue(L"CENSUS-1");
        add->ActivityName()->ChangeValue(L"Census check");
        add->PressOk();
        return dialog.GetReturnCode();
      }
      return static_cast<int>(wxID_CANCEL);
    });
    loop_ = std::make_unique<wxGUIEventLoop>();
    activator_ = std::make_unique<wxEventLoopActivator>(loop_.get());
    frame_ = testing::ShowTestFrame();
    // An open copies the shipped files into the first home of the process
    // only.
    settings::CopyShippedDataFiles();
    SeedCustomReport();
    Open(schedule_);
    canceller_ = g_timeout_add(50, CancelWhatWaits, nullptr);
  }
  void TearDown() override {
    if (canceller_ != 0) g_source_remove(canceller_);
    RestoreSettings();
    uikit::SetModalDriver(nullptr);
    uikit::SetMessageSink(nullptr);
    uikit::SetAddressOpener(nullptr);
    if (frame_ != nullptr) frame_->Destroy();
    frame_ = nullptr;
    if (environment.toolkit() && environment.toolkit()->IsReady()) Settle();
    activator_.reset();
    loop_.reset();
    if (shared_home_.empty()) return;
    // The shared home again, with the shipped files the census's open may
    // have taken away from it.
    for (const auto& [name, value] : shared_home_) setenv(name.c_str(), value.c_str(), 1);
    settings::SetDataFolderPath(platform::PathFromWide(settings::GetUserDataFolder()));
    settings::CopyShippedDataFiles();
  }

  // The settings the census changes on its way (levels, zoom, switches).
  void RestoreSettings() {
    settings::GetAppSettings() = settings_;
    app::GetProgressUpdateSwitches() = switches_;
  }

  // A custom report for the Custom menu: a shipped definition under a name
  // of its own.
  void SeedCustomReport() {
    const fs::path data = platform::PathFromWide(settings::GetDataFolderPath());
    const fs::path shipped = settings::ProgramResourceFolder() / "Reports";
    for (const auto& entry : fs::directory_iterator(shipped)) {
      if (entry.path().extension() != ".xml") continue;
      fs::create_directories(data / "Reports" / "CUSTOM");
      fs::copy_file(entry.path(), data / "Reports" / "CUSTOM" / "Census.xml", fs::copy_options::overwrite_existing);
      return;
    }
  }

  void Open(const fs::path& schedule) {
    ASSERT_TRUE(frame_->OpenFile(platform::Utf8ToWide(schedule.string())))
        << platform::WideToUtf8(frame_->GetLastMessage());
    open_ = schedule;
    Settle();
  }

  // The outline commands run on the schedule with trees, the Linear
  // Scheduling commands on the linear demo, all others on the demo.
  const fs::path& ScheduleOf(const CensusRow& row) const {
    if (row.before == Before::kOutlineTrees) return trees_;
    return row.category == app::kLinearCategory ? linear_ : schedule_;
  }

  bool Enabled(int id) const { return testing::FrameCommandEnabled(*frame_, id); }
  // Runs the command through the command map as the ribbon sends it.
  void Run(int id, int value = 0) {
    wxCommandEvent command(wxEVT_MENU, id);
    command.SetInt(value);
    frame_->ProcessWindowEvent(command);
    Settle();
  }

  view::View* TopTable() const { return app::HostedView(frame_->GetPane(0)); }

  // The last row that is no band; the table is expanded first when an
  // earlier command left only bands on screen. The category's table may
  // still wait for the background computation: its rows are waited for.
  void SelectLastRow() {
    ASSERT_TRUE(testing::SettleUntil(
        [this] {
          view::View* shown = TopTable();
          return shown != nullptr && shown == frame_->TableViewOfCategory(frame_->GetCurrentCategory()) &&
                 shown->GetVisibleRows() != nullptr && shown->GetVisibleRows()->GetRowCount() > 0;
        },
        "the rows of the category's table"));
    view::View* table = TopTable();
    bool bands_only = true;
    for (size_t i = 0; i < table->GetVisibleRows()->GetRowCount(); ++i)
      bands_only = bands_only && table->GetVisibleRows()->GetRow(i)->IsGroupRow();
    if (bands_only) {
      table->ExpandAll();
      frame_->Refresh();
      Settle();
    }
    view::Row* chosen = nullptr;
    for (size_t i = 0; i < table->GetVisibleRows()->GetRowCount(); ++i) {
      view::Row* row = table->GetVisibleRows()->GetRow(i);
      row->selected = false;
      if (!row->IsGroupRow()) chosen = row;
    }
    if (chosen != nullptr) chosen->selected = true;
    frame_->Refresh();
    Settle();
  }

  // A second layout of the combo's kind: the current one written out and
  // read back under another name, shaped by `shape`; its position in the
  // combo.
  int SecondLayoutPosition(int combo, const wchar_t* name, const std::function<void(view::Layout&)>& shape) {
    DocumentContext& context = *frame_->GetContext();
    const int kind = app::LayoutKindOfCombo(combo);
    view::Layout* current = context.GetCurrentLayout(kind);
    if (current == nullptr) return -1;
    const std::wstring path = platform::WideFromPath(folder_.path() / ("census-" + std::to_string(kind) + ".xml"));
    if (!context.SaveLayoutFile(current, path)) return -1;
    view::Layout* second = context.LoadLayoutFile(path);
    if (second == nullptr) return -1;
    second->SetName(name);
    shape(*second);
    frame_->SelectCategory(frame_->GetCurrentCategory());
    const app::ComboList& list = frame_->GetRuntimeCombo(combo);
    for (size_t i = 0; i < list.items.size(); ++i)
      if (list.items[i].caption == name) return static_cast<int>(i);
    return -1;
  }

  // Set apart by other pane sizes and the first column gone.
  int OtherLayoutPosition(int combo) {
    return SecondLayoutPosition(combo, L"Census", [](view::Layout& second) {
      second.left_width /= 2;
      second.top_height /= 2;
      if (view::ColumnArray* columns = second.GetColumns(); columns != nullptr && columns->size() > 1)
        view::RemoveColumnFromList(*columns, 0);
      // The linear chart has no columns: its activities in another colour.
      if (view::LinearCodeArray* codes = second.GetLinearCodes())
        for (const auto& code : *codes) code->main_color = MakeColour(200, 0, 0);
    });
  }

  // Picks, the user's way, the combo's layout of that name, made first by
  // shaping a copy of the current one.
  void PickLayout(int combo, const wchar_t* name, const std::function<void(view::Layout&)>& shape) {
    const app::ComboList& list = frame_->GetRuntimeCombo(combo);
    int position = -1;
    for (size_t i = 0; i < list.items.size() && position < 0; ++i)
      if (list.items[i].caption == name) position = static_cast<int>(i);
    if (position < 0) position = SecondLayoutPosition(combo, name, shape);
    ASSERT_GE(position, 0) << platform::WideToUtf8(name);
    Run(combo, position);
    const view::Layout* current = frame_->GetContext()->GetCurrentLayout(app::LayoutKindOfCombo(combo));
    ASSERT_TRUE(current != nullptr && current->GetName() == name) << platform::WideToUtf8(name);
  }

  void OpenBottomRow() {
    testing::OpenBottomRow(*frame_);
    Settle();
  }

  void ShowBottomView(int choice) {
    testing::ShowBottomView(*frame_, choice);
    Settle();
  }

  void Prepare(const CensusRow& row) {
    switch (row.before) {
      case Before::kNothing: break;
      case Before::kSelectRow: SelectLastRow(); break;
      case Before::kFirstActivity: SelectActivity(false); break;
      case Before::kUpdatedActivity: UpdateFirstActivity(); break;
      case Before::kBottomRow: OpenBottomRow(); break;
      case Before::kSecondLayout: break;
      case Before::kLabelledBars:
        PickLayout(app::kActivityLayoutCombo, L"Census labels", [](view::Layout& layout) {
          if (view::GanttBarList* bars = layout.GetGanttBars())
            for (size_t i = 0; i < bars->GetBarCount(); ++i)
              if (bars->GetBar(i)->visible) bars->GetBar(i)->AddLabel(kActivityIdField, 0);
        });
        SelectActivity(false);
        break;
      case Before::kOutlineTrees:
        if (row.category == app::kAssignmentsCategory)
          PickLayout(app::kAssignmentLayoutCombo, L"Census groups", [](view::Layout& layout) {
            if (view::GroupSortBy* groups = layout.GetGroupSortBy()) groups->AddGroupBy(kResourceIdField);
          });
        break;
      case Before::kAddedActivity: AddActivity(); break;
      case Before::kWbsBand: SelectWbsBand(); break;
      case Before::kTraceLogic:
      case Before::kLevelEdit:
        ShowBottomView(1);
        SelectActivity(true);
        break;
      case Before::kUsage: ShowBottomView(2); break;
      case Before::kDetailSection: {
        ShowBottomView(0);
        auto* detail = dynamic_cast<view::DetailView*>(frame_->GetActivityDetail());
        const int32_t section = row.id == 1289 ? 50745 : row.id == 1290 ? 104083 : 83079;
        if (detail != nullptr) detail->SetCurrentSection(GetText(section));
        break;
      }
    }
    for (int first : row.first)
      if (first != 0) Run(first);
    // A command run first may rebuild the rows and drop the selection.
    if (row.before == Before::kFirstActivity && row.first[0] != 0) SelectActivity(false);
    if (row.before == Before::kLevelEdit) {
      const settings::AppSettings& settings = settings::GetAppSettings();
      const uint32_t level = row.id == 1436 ? settings.TraceLogicNumberOfPredecessorsLevel
                                            : settings.TraceLogicNumberOfSuccessorsLevel;
      if (auto* edit = dynamic_cast<wxTextCtrl*>(frame_->FindWindow(row.id)))
        edit->ChangeValue(std::to_string(level > 1 ? level - 1 : level + 1));
    }
  }

  // An update the user types into the table: the first activity's percent
  // complete.
  void UpdateFirstActivity() {
    SelectActivity(false);
    view::View* table = TopTable();
    view::Row* row = table != nullptr ? table->GetSelectedRow() : nullptr;
    app::ProgressUpdateSession* session = frame_->GetProgressUpdate();
    if (row == nullptr || row->GetActivity() == nullptr || session == nullptr) return;
    session->Manager().SetActivityValue(row->GetActivity(), progress::update_fields::kActivityPercent, s_percent(45));
    table->Rebuild();
    frame_->Refresh();
    Settle();
  }

  // The band of the activity table that stands for the first activity's WBS
  // element.
  void SelectWbsBand() {
    view::View* table = TopTable();
    if (table == nullptr || table->GetVisibleRows() == nullptr) return;
    const view::RowList& rows = *table->GetVisibleRows();
    const model::WBSRecord* wbs = nullptr;
    for (size_t i = 0; i < rows.GetRowCount() && wbs == nullptr; ++i)
      if (rows.GetRow(i)->GetActivity() != nullptr) wbs = rows.GetRow(i)->GetActivity()->wbs;
    for (size_t i = 0; i < rows.GetRowCount(); ++i) {
      view::Row* row = rows.GetRow(i);
      const view::GroupItem* item = row->IsGroupRow() ? row->GetGroupItem() : nullptr;
      row->selected = wbs != nullptr && item != nullptr && item->IsActivityGroup() &&
                      static_cast<const view::ActivityGroupItem*>(item)->wbs == wbs;
    }
    frame_->Refresh();
    Settle();
  }

  // The first activity row, or one halfway down the table (with logic on
  // both sides in the demo's chains).
  void SelectActivity(bool middle) {
    view::View* table = TopTable();
    if (table == nullptr || table->GetVisibleRows() == nullptr) return;
    std::vector<view::Row*> activities;
    for (size_t i = 0; i < table->GetVisibleRows()->GetRowCount(); ++i) {
      view::Row* row = table->GetVisibleRows()->GetRow(i);
      row->selected = false;
      if (row->GetActivity() != nullptr) activities.push_back(row);
    }
    if (!activities.empty()) activities[middle ? activities.size() / 2 : 0]->selected = true;
    if (view::View* trace = frame_->GetTraceLogic()) trace->Rebuild();
    frame_->Refresh();
    Settle();
  }

  int ValueFor(const CensusRow& row, int id) {
    if (row.before == Before::kSecondLayout) return OtherLayoutPosition(id);
    if (row.value >= 0) return row.value;
    const app::CommandEntry* entry = app::FindCommand(id);
    if (entry != nullptr && entry->kind == app::ElementKind::kSlider) {
      auto* slider = dynamic_cast<wxSlider*>(frame_->FindWindow(id));
      const int now = slider != nullptr ? slider->GetValue() : 50;
      return now + 40 <= app::kTimescaleSliderMax ? now + 40 : now - 40;
    }
    const app::ComboList& list = frame_->GetRuntimeCombo(id);
    if (list.items.empty()) return 0;
    return (list.selection + 1) % static_cast<int>(list.items.size());
  }

  // The panes drawn by their views as the screen shows them, hashed.
  size_t PanesPicture() {
    std::string pixels;
    std::vector<wxWindow*> panes;
    for (int i = 0; i < 4; ++i) panes.push_back(frame_->GetPane(i));
    for (int i = 0; i < 4; ++i) panes.push_back(frame_->GetDetailSubPane(i));
    for (wxWindow* pane : panes) {
      if (pane == nullptr || app::HostedView(pane) == nullptr || !pane->IsShownOnScreen()) continue;
      const wxBitmap part = testing::PaneBitmap(*pane);
      if (!part.IsOk()) continue;
      const wxImage image = part.ConvertToImage();
      pixels.append(reinterpret_cast<const char*>(image.GetData()),
                    static_cast<size_t>(image.GetWidth()) * static_cast<size_t>(image.GetHeight()) * 3);
    }
    return std::hash<std::string_view>()(pixels);
  }

  std::string PanesArrangement() const {
    std::ostringstream text;
    for (CPrimSplitterWnd* splitter : {frame_->GetOuterSplitter(), frame_->GetTopSplitter(), frame_->GetBottomSplitter()})
      text << splitter->GetRowCount() << 'x' << splitter->GetColumnCount() << ' ';
    for (int i = 0; i < 4; ++i) {
      wxWindow* pane = frame_->GetPane(i);
      const wxSize size = pane->GetClientSize();
      text << '|' << pane->IsShownOnScreen() << ' ' << size.x << 'x' << size.y << ' '
           << static_cast<const void*>(app::HostedView(pane)) << ' ' << pane->GetScrollPos(wxHORIZONTAL) << ','
           << pane->GetScrollPos(wxVERTICAL);
      if (view::View* shown = app::HostedView(pane))
        text << " rows " << (shown->GetVisibleRows() != nullptr ? shown->GetVisibleRows()->GetRowCount() : 0);
    }
    return text.str();
  }

  std::wstring ReportOnScreen() const {
    std::wostringstream text;
    if (const reports::PrimaveraReportsView* fixed = frame_->GetTopPaneReportView()) {
      text << L"fixed " << fixed->GetReportType() << L'\n' << fixed->GetReportText();
      if (const reports::TableGridControl* grid = fixed->GetTableGrid())
        text << L"\nrows " << grid->GetNumberRows() << L" cols " << grid->GetNumberCols();
    }
    if (const reports::PrimaveraCustomReportsView* custom = frame_->GetShownCustomReportView())
      text << L"custom " << static_cast<const void*>(custom) << L' ' << frame_->GetCurrentCustomReportName();
    return text.str();
  }

  std::set<std::string> FilesBesideSchedule() const {
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder_.path()))
      if (entry.is_regular_file() && entry.path().filename().string().rfind("census-", 0) != 0)
        files.insert(entry.path().string() + " " + std::to_string(entry.file_size()));
    return files;
  }

  // The pictures of the panes and the report's text cost the most to take:
  // they are taken only for the commands whose effect they show.
  Sight Look(Seen seen) {
    Sight sight;
    for (const wxWindow* window : wxTopLevelWindows) sight.windows += window->IsShown() ? 1 : 0;
    if (view::View* table = TopTable(); table != nullptr && table->GetVisibleRows() != nullptr)
      sight.rows = table->GetVisibleRows()->GetRowCount();
    sight.backstage = frame_->IsBackstageShown() && frame_->GetBackstage() != nullptr
                          ? "page " + std::to_string(frame_->GetBackstage()->GetCurrentItem())
                          : "";
    sight.panes = PanesArrangement();
    if (seen == Seen::kPanes) sight.picture = PanesPicture();
    if (seen == Seen::kReport) sight.report = ReportOnScreen();
    sight.clipboard = ClipboardText();
    sight.files = FilesBesideSchedule();
    return sight;
  }

  // A window of the class opened beside the frame; a preview shows more
  // than the one page of a printout with nothing to print.
  void ExpectWindowShown(const char* name) {
    std::vector<std::string> shown;
    for (wxWindow* window : wxTopLevelWindows) {
      if (window == frame_ || !window->IsShown()) continue;
      shown.push_back(Demangled(typeid(*window).name()));
      if (auto* preview = dynamic_cast<wxPreviewFrame*>(window)) {
        wxPrintPreviewBase* pages =
            preview->GetControlBar() != nullptr ? preview->GetControlBar()->GetPrintPreview() : nullptr;
        ASSERT_NE(pages, nullptr);
        EXPECT_GT(pages->GetMaxPage(), 1) << "the preview prints nothing of the panes";
      }
    }
    EXPECT_TRUE(std::find(shown.begin(), shown.end(), name) != shown.end()) << ::testing::PrintToString(shown);
  }

  // An activity added to the update through its Add dialog, filled in and
  // confirmed, then selected.
  void AddActivity() {
    SelectWbsBand();
    add_activity_ = true;
    Run(1578);
    add_activity_ = false;
    view::View* table = TopTable();
    ASSERT_NE(table, nullptr);
    view::Row* added = nullptr;
    for (size_t i = 0; i < table->GetVisibleRows()->GetRowCount(); ++i) {
      view::Row* row = table->GetVisibleRows()->GetRow(i);
      row->selected = false;
      if (row->GetActivity() != nullptr && row->GetActivity()->added_in_progress_update) added = row;
    }
    ASSERT_NE(added, nullptr) << "the Add dialog added no activity";
    added->selected = true;
    frame_->Refresh();
    Settle();
  }

  // Closes what a command left open, so the next one starts from the panes.
  void CloseLeftovers() {
    frame_->CloseFindDialog();
    for (wxWindow* window : wxTopLevelWindows)
      if (window != frame_ && window->IsShown() && !window->IsBeingDeleted()) window->Close(true);
    Settle();
    if (frame_->IsBackstageShown()) frame_->HideBackstage();
  }

  // What the census expects to have opened for `id`: a criterion's list
  // names the criterion its button stands for.
  std::string DialogExpected(const CensusRow& row, int id) const {
    std::string says = row.says != nullptr ? row.says : "";
    if (says == kDcma14List) {
      const reports::DCMA14LogicDetails list(frame_->GetContext()->GetDocument(), reports::CriterionOfCommand(id));
      says += " \"" + platform::WideToUtf8(list.GetTitle()) + "\"";
    }
    return says;
  }

  // Every other entry the row's drop-down holds in the range: enabled, and
  // run, it reaches its handler.
  void RunMenuEntries(const CensusRow& row) {
    if (row.menu == 0 || frame_ == nullptr) return;
    const app::CommandEntry* entry = app::FindCommand(row.id);
    ASSERT_NE(entry, nullptr);
    size_t entries = 0;
    for (const app::MenuEntry& item : app::MenuEntries(frame_->GetRuntimeMenu(row.menu))) {
      if (item.IsSeparator() || item.id < entry->id || item.id > entry->last_id) continue;
      ++entries;
      if (item.id == (row.run != 0 ? row.run : row.id)) continue;
      SCOPED_TRACE("menu " + std::to_string(row.menu) + " entry " + std::to_string(item.id));
      EXPECT_TRUE(Enabled(item.id));
      Run(item.id);
      EXPECT_EQ(frame_->GetLastRoutedCommand(), item.id);
      CloseLeftovers();
    }
    EXPECT_GT(entries, 0u) << "menu " << row.menu << " holds none of " << row.id << "-" << entry->last_id;
  }

  // Runs one id of a row; the failures name the command.
  void Census(const CensusRow& row, int id) {
    SCOPED_TRACE("command " + std::to_string(id));
    if (ScheduleOf(row) != open_) Open(ScheduleOf(row));
    if (row.category == app::kFileCategory) {
      // The File tab opened from the Activities panes, on its first page.
      if (frame_->IsBackstageShown()) frame_->HideBackstage();
      frame_->SelectCategory(app::kActivitiesCategory);
      frame_->SelectCategory(app::kFileCategory);
      Settle();
      ASSERT_TRUE(frame_->IsBackstageShown());
    } else if (frame_->GetCurrentCategory() != row.category || frame_->IsBackstageShown()) {
      if (frame_->IsBackstageShown()) frame_->HideBackstage();
      frame_->SelectCategory(row.category);
      Settle();
    }
    Prepare(row);
    if (row.seen == Seen::kDisabled) {
      EXPECT_FALSE(Enabled(id)) << row.says;
      return;
    }
    ASSERT_TRUE(Enabled(id));
    if (row.seen == Seen::kMenu) {
      EXPECT_FALSE(frame_->GetRuntimeMenu(id).empty());
      Run(id);
      EXPECT_EQ(frame_->GetLastRoutedCommand(), id);
      return;
    }
    const int before_selection = frame_->GetRuntimeCombo(id).selection;
    const int value = ValueFor(row, id);
    if (row.before == Before::kSecondLayout) {
      ASSERT_GE(value, 0) << "no second layout in the combo";
    }
    if (wxTheClipboard->Open()) {
      wxTheClipboard->SetData(new wxTextDataObject("census"));
      wxTheClipboard->Close();
    }
    // What the frame saves as it closes is what it had at the start.
    if (row.seen == Seen::kCloses) RestoreSettings();
    const Sight before = Look(row.seen);
    const bool checked = testing::FrameCommandState(*frame_, id).GetChecked();
    Opened().clear();
    if (row.seen == Seen::kCloses) {
      wxCommandEvent command(wxEVT_MENU, id);
      frame_->ProcessWindowEvent(command);
      EXPECT_EQ(frame_->GetLastRoutedCommand(), id);
      EXPECT_TRUE(wxTheApp->IsScheduledForDestruction(frame_));
      frame_ = nullptr;
      Settle();
      return;
    }
    Run(id, value);
    EXPECT_EQ(frame_->GetLastRoutedCommand(), id);
    Settle();
    const Sight after = Look(row.seen);
    switch (row.seen) {
      // The dialog itself: a message in its place ("There is nothing to
      // print.") is no dialog.
      case Seen::kDialog: EXPECT_EQ(Opened(), std::vector<std::string>{DialogExpected(row, id)}); break;
      case Seen::kWindow:
        EXPECT_GT(after.windows, before.windows);
        ExpectWindowShown(row.says);
        break;
      case Seen::kUnfolds: EXPECT_GT(after.rows, before.rows); break;
      case Seen::kFolds:
        EXPECT_LT(after.rows, before.rows);
        EXPECT_GT(after.rows, 0U);
        break;
      case Seen::kPanes:
        EXPECT_TRUE(after.panes != before.panes || after.picture != before.picture) << after.panes;
        break;
      case Seen::kCheck: EXPECT_NE(testing::FrameCommandState(*frame_, id).GetChecked(), checked); break;
      case Seen::kReport:
        EXPECT_NE(after.report, before.report);
        if (const int type = ReportShownBy(id); type >= 0) {
          const reports::PrimaveraReportsView* shown = frame_->GetTopPaneReportView();
          EXPECT_TRUE(shown != nullptr && shown->GetReportType() == type)
              << "report " << (shown != nullptr ? shown->GetReportType() : -1) << " on screen, not " << type;
        }
        break;
      case Seen::kBackstage: EXPECT_NE(after.backstage, before.backstage); break;
      case Seen::kClipboard: EXPECT_NE(after.clipboard, before.clipboard); break;
      case Seen::kFile: EXPECT_NE(after.files, before.files); break;
      case Seen::kBrowser:
        EXPECT_EQ(Opened(), std::vector<std::string>{"address " + platform::WideToUtf8(settings::HelpPageAddress())})
            << row.says;
        break;
      case Seen::kNothing:
        EXPECT_TRUE(Opened().empty()) << row.says;
        EXPECT_EQ(after.panes, before.panes) << row.says;
        break;
      default: break;
    }
    if (row.again) Run(id, value);
    // The schedule's own layout again, so the census's copy is not kept.
    if (row.before == Before::kSecondLayout) Run(id, before_selection);
    CloseLeftovers();
  }

  testing::TempFolder folder_;
  testing::TempFolder home_;
  std::vector<std::pair<std::string, std::string>> shared_home_;
  fs::path schedule_;
  fs::path trees_;
  fs::path linear_;
  fs::path open_;
  bool add_activity_ = false;  // the driver confirms the update's Add dialog
  settings::AppSettings settings_;
  app::ProgressUpdateSwitches switches_;
  std::unique_ptr<wxGUIEventLoop> loop_;
  std::unique_ptr<wxEventLoopActivator> activator_;
  ::CMainFrame* frame_ = nullptr;
  guint canceller_ = 0;
};

// The rows alone, without a frame.
TEST(CommandCensusRows, EveryCommandOfTheTableHasItsRow) {
  std::set<int> rows;
  for (const CensusRow& row : kCensus) {
    EXPECT_TRUE(rows.insert(row.id).second) << "two rows for " << row.id;
    const app::CommandEntry* entry = app::FindCommand(row.id);
    EXPECT_TRUE(entry != nullptr && entry->id == row.id) << row.id << " is no entry of the command table";
    // What sits on the File tab is clicked there.
    if (entry != nullptr && entry->category == app::kFileCategory && entry->panel != 0) {
      EXPECT_EQ(row.category, app::kFileCategory) << row.id;
    }
    if (row.run != 0 && entry != nullptr) {
      EXPECT_TRUE(row.run >= entry->id && row.run <= entry->last_id) << row.id;
    }
    // A range runs whole, or entry by entry as its drop-down holds them.
    if (entry != nullptr && row.menu == 0) {
      const std::vector<int> ids = IdsOf(row);
      EXPECT_TRUE(ids.front() == entry->id && ids.back() == entry->last_id)
          << row.id << " runs " << ids.front() << "-" << ids.back() << " of " << entry->id << "-" << entry->last_id;
    }
    if (row.menu != 0) {
      const app::CommandEntry* menu = app::FindCommand(row.menu);
      EXPECT_TRUE(menu != nullptr &&
                  (menu->kind == app::ElementKind::kDropDown || menu->kind == app::ElementKind::kSplit))
          << row.id;
    }
    if (row.seen == Seen::kDisabled || row.seen == Seen::kNothing || row.seen == Seen::kDialog ||
        row.seen == Seen::kWindow || row.seen == Seen::kBrowser) {
      EXPECT_NE(row.says, nullptr) << row.id;
    }
  }
  for (const app::CommandEntry& entry : app::CommandTable())
    EXPECT_EQ(rows.count(entry.id), 1U) << "command " << entry.id << " has no row in the census";
}

TEST_F(CommandCensus, EveryCommandIsEnabledAndShowsSomethingOrSaysWhyNot) {
  for (const CensusRow& row : kCensus) {
    for (int id : IdsOf(row)) {
      Census(row, id);
      if (frame_ == nullptr) return;
    }
    RunMenuEntries(row);
  }
}

}  // namespace
}  // namespace primavera::dialogs
