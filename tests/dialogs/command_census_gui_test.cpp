// The command census: every command of the command table, run the user's
// way on the demo (a copy of it, so files the commands write land beside the
// copy): in the category whose ribbon shows it, after the step that makes it
// applicable (a row selected, a report on screen, the mode it needs), it is
// enabled and running it changes something the user sees: a dialog or a
// menu opens, a window appears, the panes or a row change, the report on
// screen changes, the clipboard or a file is written. Otherwise the census
// names the state in which it stays disabled, and why. A command added to
// the table without a row here fails.
//
// Dialogs never wait for a user: the kit's dialogs go to the modal driver,
// which notes them and cancels; anything else that goes modal (the file
// chooser, the toolkit's print dialog, a popup menu, a wx dialog shown
// modally) is noted and cancelled by a timer of the test.

#include <cxxabi.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/slider.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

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
#include "platform/files.h"
#include "platform/utf8.h"
#include "progress/store/update_layout.h"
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
#include "viewmodel/layout.h"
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
  kDialog,     // a dialog, a message or a menu opens (and is cancelled)
  kWindow,     // a window of its own stays open (closed by the census)
  kPanes,      // the panes: their arrangement, rows, scrolling or drawing
  kCheck,      // only the command's own check mark (what else it changes does not show on the demo)
  kReport,     // the report on screen or its table
  kBackstage,  // the File tab's page
  kClipboard,  // the clipboard's text
  kMenu,       // a drop-down whose menu has entries (the command itself does nothing)
  kFile,       // a file beside the schedule
  kCloses,     // the window closes
  kDisabled,   // stays disabled in the state the row sets up; `why` says why
  kNothing,    // enabled and does nothing, by design; `why` says why
};

// What the census does before it runs the command.
enum class Before : uint8_t {
  kNothing,
  kSelectRow,       // the last row of the table on screen that is no band
  kFirstActivity,   // the first activity row, at the top of the table
  kUpdatedActivity, // the first activity row, its percent complete updated
  kBottomRow,       // the bottom row of panes open
  kSecondLayout,    // a second layout of the combo's kind, set apart by its pane sizes
  kTraceLogic,      // the Trace Logic bottom view, a row with logic selected
  kUsage,           // the Resource Usage Profile bottom view
  kDetailSection,   // the activity details on the section the command's dialog edits
  kLevelEdit,       // the trace-logic level edit one below its setting
};

struct CensusRow {
  int id;        // the command table entry's first id
  int category;  // where it is run
  Seen seen;
  Before before = Before::kNothing;
  std::array<int, 2> first{};  // commands run first (0: none)
  int run = 0;                   // the id run when not `id` (an entry of a range)
  bool again = false;            // run once more afterwards (a toggle put back)
  int value = 0;                 // a combo's position or a slider's value; -1: the next one
  const char* why = nullptr;
};

using B = Before;
using S = Seen;

// Outlines with nothing to fold: the demo's tables that hold one level only.
constexpr const char* kFlatProjects = "the demo has one project and no EPS levels above it: nothing to fold";
constexpr const char* kFlatResources = "the demo's resources have no parents: nothing to fold";
constexpr const char* kFlatAssignments = "the demo's assignment layout is not grouped: nothing to fold";
constexpr const char* kFlatOBS = "the demo's OBS is a single element: nothing to fold";
constexpr const char* kFlatRoles = "the demo's roles have no parents: nothing to fold";

// In the order of the command table, category by category.
const CensusRow kCensus[] = {
    // File
    {57601, 1, S::kDialog},
    {32874, 1, S::kDialog},
    {32867, 1, S::kBackstage},
    {32871, 1, S::kBackstage},
    {32873, 1, S::kBackstage},
    {32870, 1, S::kDisabled, B::kNothing, {}, 0, false, 0,
     "no ribbon element and no action; kept disabled though its rule enables it for an XER schedule"},
    {32856, 1, S::kDialog},
    // Activities
    {1130, 1, S::kPanes, B::kSecondLayout},
    {1134, 1, S::kPanes, B::kNothing, {}, 0, true},
    {1404, 1, S::kPanes, B::kNothing, {}, 0, true},
    {1405, 1, S::kPanes, B::kBottomRow, {}, 0, false, 1},
    {1118, 1, S::kDialog},
    {1289, 1, S::kDialog, B::kDetailSection},
    {1119, 1, S::kDialog, B::kDetailSection},
    {1120, 1, S::kDialog, B::kDetailSection},
    {1290, 1, S::kDialog, B::kDetailSection},
    {1157, 1, S::kClipboard},
    {1650, 1, S::kMenu},
    {1121, 1, S::kPanes, B::kNothing, {1122}},
    {1122, 1, S::kPanes},
    {1651, 1, S::kPanes, B::kNothing, {1121}, 1652},
    {1269, 1, S::kDialog},
    {1320, 1, S::kPanes, B::kNothing, {}, 0, true},
    {1528, 1, S::kDialog},
    {1573, 1, S::kDialog},
    {1123, 1, S::kPanes, B::kSelectRow},
    {1170, 1, S::kDialog},
    {1536, 1, S::kDialog},
    {1140, 1, S::kPanes, B::kNothing, {}, 0, false, -1},
    {1148, 1, S::kPanes, B::kNothing, {}, 0, false, -1},
    {2263, 1, S::kDialog},
    {2000, 1, S::kNothing, B::kNothing, {}, 0, false, 0, "no ribbon element, no key and no action"},
    {1264, 1, S::kWindow},
    // Format
    {1431, 13, S::kDialog},
    // The demo's chart draws no relationship lines (sample-8.2.xer's does),
    // so only the toggle's check mark shows the change here.
    {1270, 13, S::kCheck, B::kFirstActivity, {1123}, 0, true},
    {1433, 13, S::kDisabled, B::kNothing, {}, 0, false, 0,
     "no visible bar of the demo's activity layout carries labels, so hiding them would change nothing"},
    {1436, 13, S::kPanes, B::kLevelEdit},
    {1438, 13, S::kPanes, B::kLevelEdit},
    {1434, 13, S::kPanes, B::kTraceLogic, {}, 0, false, -1},
    {1424, 13, S::kPanes, B::kTraceLogic},
    {1425, 13, S::kPanes, B::kTraceLogic},
    {1440, 13, S::kDialog, B::kTraceLogic},
    {1625, 13, S::kDialog, B::kUsage},
    {1574, 13, S::kPanes, B::kUsage, {1575}},
    {1575, 13, S::kPanes, B::kUsage},
    {1576, 13, S::kDialog, B::kUsage, {1574}},
    {1577, 13, S::kDialog, B::kUsage, {1575}},
    // Progress Update: the mode first; the first activity, deleted in the
    // update, gives the commands that need an update their change; Save last.
    {1387, 12, S::kPanes},
    {1580, 12, S::kDialog},
    {2089, 12, S::kDialog},
    {1388, 12, S::kPanes, B::kUpdatedActivity, {}, 0, true},
    {1389, 12, S::kPanes, B::kFirstActivity},
    {1390, 12, S::kPanes, B::kFirstActivity, {1579}},
    {2315, 12, S::kPanes, B::kNothing, {}, 0, true},
    {2316, 12, S::kPanes, B::kUpdatedActivity, {}, 0, true},
    {1578, 12, S::kDialog, B::kFirstActivity},
    {1642, 12, S::kDisabled, B::kFirstActivity, {}, 0, false, 0,
     "edits only an activity added in this update; the census adds none (its Add dialog is cancelled)"},
    {2088, 12, S::kPanes, B::kFirstActivity, {1579}},
    {1579, 12, S::kPanes, B::kFirstActivity},
    {1391, 12, S::kFile},
    // WBS
    {1131, 2, S::kPanes, B::kSecondLayout},
    {1135, 2, S::kPanes, B::kNothing, {}, 0, true},
    {1136, 2, S::kPanes, B::kNothing, {}, 0, true},
    {1144, 2, S::kDialog},
    {1158, 2, S::kClipboard},
    {1700, 2, S::kMenu},
    {1151, 2, S::kPanes, B::kNothing, {1152}},
    {1152, 2, S::kPanes},
    {1701, 2, S::kPanes, B::kNothing, {1151}, 1702},
    {2339, 2, S::kMenu},
    // Sort waits until the table is no longer grouped by the WBS: List first.
    {2391, 2, S::kDialog, B::kNothing, {2343}},
    {2340, 2, S::kPanes, B::kNothing, {}, 2341},
    {1153, 2, S::kPanes, B::kSelectRow},
    {1185, 2, S::kDialog},
    {1537, 2, S::kDialog},
    {1141, 2, S::kPanes, B::kNothing, {}, 0, false, -1},
    {1149, 2, S::kPanes, B::kNothing, {}, 0, false, -1},
    {2275, 2, S::kDialog},
    // Projects
    {1143, 3, S::kPanes, B::kSecondLayout},
    {1138, 3, S::kPanes, B::kNothing, {}, 0, true},
    {1137, 3, S::kPanes, B::kNothing, {}, 0, true},
    {1145, 3, S::kDialog},
    {1159, 3, S::kClipboard},
    {1750, 3, S::kMenu},
    {1161, 3, S::kNothing, B::kNothing, {1162}, 0, false, 0, kFlatProjects},
    {1162, 3, S::kNothing, B::kNothing, {}, 0, false, 0, kFlatProjects},
    {1751, 3, S::kNothing, B::kNothing, {1161}, 1752, false, 0, kFlatProjects},
    {2445, 3, S::kDialog},
    {2446, 3, S::kPanes, B::kNothing, {}, 0, true},
    {2393, 3, S::kMenu},
    {2392, 3, S::kDialog},
    {2394, 3, S::kPanes, B::kNothing, {}, 2397},
    {1163, 3, S::kPanes, B::kSelectRow},
    {1186, 3, S::kDialog},
    {1538, 3, S::kDialog},
    {1142, 3, S::kPanes, B::kNothing, {}, 0, false, -1},
    {1150, 3, S::kPanes, B::kNothing, {}, 0, false, -1},
    {2276, 3, S::kDialog},
    // Resources
    {1146, 4, S::kPanes, B::kSecondLayout},
    {1139, 4, S::kPanes, B::kNothing, {}, 0, true},
    {1147, 4, S::kDialog},
    {1160, 4, S::kClipboard},
    {1800, 4, S::kMenu},
    {1154, 4, S::kNothing, B::kNothing, {1155}, 0, false, 0, kFlatResources},
    {1155, 4, S::kNothing, B::kNothing, {}, 0, false, 0, kFlatResources},
    {1187, 4, S::kDialog},
    {1205, 4, S::kDialog},
    {1539, 4, S::kDialog},
    // Assignments
    {1275, 5, S::kPanes, B::kSecondLayout},
    {1274, 5, S::kPanes, B::kNothing, {}, 0, true},
    {1273, 5, S::kPanes, B::kNothing, {}, 0, true},
    {1276, 5, S::kDialog},
    {1281, 5, S::kDialog},
    {1850, 5, S::kMenu},
    {1277, 5, S::kNothing, B::kNothing, {1278}, 0, false, 0, kFlatAssignments},
    {1278, 5, S::kNothing, B::kNothing, {}, 0, false, 0, kFlatAssignments},
    {1851, 5, S::kNothing, B::kNothing, {1277}, 1852, false, 0, kFlatAssignments},
    {1279, 5, S::kPanes, B::kSelectRow},
    {1280, 5, S::kDialog},
    {1540, 5, S::kDialog},
    {1282, 5, S::kPanes, B::kNothing, {}, 0, false, -1},
    {1283, 5, S::kPanes, B::kNothing, {}, 0, false, -1},
    // OBS
    {1196, 6, S::kPanes, B::kNothing, {}, 0, true},
    {1900, 6, S::kMenu},
    {1197, 6, S::kNothing, B::kNothing, {1198}, 0, false, 0, kFlatOBS},
    {1198, 6, S::kNothing, B::kNothing, {}, 0, false, 0, kFlatOBS},
    {1199, 6, S::kDialog},
    {1541, 6, S::kDialog},
    // Roles
    {1203, 7, S::kPanes, B::kNothing, {}, 0, true},
    {1950, 7, S::kMenu},
    {1201, 7, S::kNothing, B::kNothing, {1202}, 0, false, 0, kFlatRoles},
    {1202, 7, S::kNothing, B::kNothing, {}, 0, false, 0, kFlatRoles},
    {1200, 7, S::kDialog},
    {1542, 7, S::kDialog},
    // Reports
    {2063, 8, S::kMenu},
    {2503, 8, S::kMenu},
    {2504, 8, S::kMenu},
    {2505, 8, S::kMenu},
    {2096, 8, S::kMenu},
    {2018, 8, S::kReport, B::kNothing, {2030}},
    {2030, 8, S::kReport},
    {2019, 8, S::kReport, B::kNothing, {}, 2020},
    {2064, 8, S::kReport, B::kNothing, {}, 2065},
    {2094, 8, S::kReport},
    {2462, 8, S::kReport, B::kNothing, {}, 2463},
    {2122, 8, S::kReport},
    {2095, 8, S::kDialog},
    {2097, 8, S::kDialog, B::kNothing, {2122}},
    {2086, 8, S::kDialog, B::kNothing, {2064}},
    {2085, 8, S::kMenu, B::kNothing, {2064}},
    {2507, 8, S::kReport, B::kNothing, {2064, 2509}},
    {2509, 8, S::kReport, B::kNothing, {2064, 2507}},
    {2511, 8, S::kReport, B::kNothing, {2064, 2507}},
    {2512, 8, S::kReport, B::kNothing, {2464}},
    {2280, 8, S::kDialog, B::kNothing, {2018}},
    {2283, 8, S::kDialog, B::kNothing, {2018}},
    // Linear Scheduling
    {2311, 9, S::kDisabled, B::kNothing, {}, 0, false, 0,
     "needs the linear-scheduling user fields, which the demo schedule lacks"},
    {2308, 9, S::kDisabled, B::kNothing, {}, 0, false, 0,
     "needs the linear-scheduling user fields, which the demo schedule lacks"},
    // Project Expenses
    {2322, 10, S::kPanes, B::kSecondLayout},
    {1164, 10, S::kDialog},
    // Printing, of the category shown: the File tab's Print opens its
    // backstage page; Print (Ctrl+P, the page's button) the toolkit's print
    // dialog (cancelled here); Print Preview the preview window; Page Setup
    // the print settings dialog.
    {32872, 1, S::kBackstage},
    {57607, 1, S::kDialog},
    {57609, 1, S::kWindow},
    {57606, 1, S::kDialog},
    // Exit last: it closes the window.
    {57665, 1, S::kCloses},
};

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
    // A copy of the demo: progress updates are saved beside the schedule.
    schedule_ = folder_.path() / "demo.xer";
    fs::copy_file(testing::DemoSchedule(), schedule_);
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
    uikit::SetModalDriver([](wxDialog& dialog) {
      Opened().push_back(Demangled(typeid(dialog).name()));
      return static_cast<int>(wxID_CANCEL);
    });
    loop_ = std::make_unique<wxGUIEventLoop>();
    activator_ = std::make_unique<wxEventLoopActivator>(loop_.get());
    frame_ = testing::ShowTestFrame();
    // An open copies the shipped files into the first home of the process
    // only.
    settings::CopyShippedDataFiles();
    SeedCustomReport();
    ASSERT_TRUE(frame_->OpenFile(platform::Utf8ToWide(schedule_.string())))
        << platform::WideToUtf8(frame_->GetLastMessage());
    Settle(200);
    canceller_ = g_timeout_add(50, CancelWhatWaits, nullptr);
  }
  void TearDown() override {
    if (canceller_ != 0) g_source_remove(canceller_);
    RestoreSettings();
    uikit::SetModalDriver(nullptr);
    uikit::SetMessageSink(nullptr);
    if (frame_ != nullptr) frame_->Destroy();
    frame_ = nullptr;
    if (environment.toolkit() && environment.toolkit()->IsReady()) Settle(50);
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

  bool Enabled(int id) const {
    const wxUpdateUIEvent state = testing::FrameCommandState(*frame_, id);
    return !state.GetSetEnabled() || state.GetEnabled();
  }
  // Runs the command through the command map as the ribbon sends it.
  void Run(int id, int value = 0) {
    wxCommandEvent command(wxEVT_MENU, id);
    command.SetInt(value);
    frame_->ProcessWindowEvent(command);
    Settle(30);
  }

  view::View* TopTable() const { return app::HostedView(frame_->GetPane(0)); }

  // The last row that is no band; the table is expanded first when an
  // earlier command left only bands on screen.
  void SelectLastRow() {
    view::View* table = TopTable();
    if (table == nullptr || table->GetVisibleRows() == nullptr) return;
    bool bands_only = true;
    for (size_t i = 0; i < table->GetVisibleRows()->GetRowCount(); ++i)
      bands_only = bands_only && table->GetVisibleRows()->GetRow(i)->IsGroupRow();
    if (bands_only) {
      table->ExpandAll();
      frame_->Refresh();
      Settle(30);
    }
    view::Row* chosen = nullptr;
    for (size_t i = 0; i < table->GetVisibleRows()->GetRowCount(); ++i) {
      view::Row* row = table->GetVisibleRows()->GetRow(i);
      row->selected = false;
      if (!row->IsGroupRow()) chosen = row;
    }
    if (chosen != nullptr) chosen->selected = true;
    frame_->Refresh();
    Settle(30);
  }

  // A second layout of the combo's kind: the current one written out and
  // read back under another name, with other pane sizes and without its
  // first column.
  int SecondLayoutPosition(int combo) {
    DocumentContext& context = *frame_->GetContext();
    const int kind = app::LayoutKindOfCombo(combo);
    view::Layout* current = context.GetCurrentLayout(kind);
    if (current == nullptr) return -1;
    const std::wstring path = platform::WideFromPath(folder_.path() / ("census-" + std::to_string(kind) + ".xml"));
    if (!context.SaveLayoutFile(current, path)) return -1;
    view::Layout* second = context.LoadLayoutFile(path);
    if (second == nullptr) return -1;
    second->SetName(L"Census");
    second->left_width = current->left_width / 2;
    second->top_height = current->top_height / 2;
    if (view::ColumnArray* columns = second->GetColumns(); columns != nullptr && columns->size() > 1)
      view::RemoveColumnFromList(*columns, 0);
    frame_->SelectCategory(frame_->GetCurrentCategory());
    const app::ComboList& list = frame_->GetRuntimeCombo(combo);
    for (size_t i = 0; i < list.items.size(); ++i)
      if (list.items[i].caption == L"Census") return static_cast<int>(i);
    return -1;
  }

  void OpenBottomRow() {
    if (frame_->GetOuterSplitter()->GetRowCount() < 2 || frame_->GetPane(2)->GetClientSize().y <= 0) Run(1404);
  }

  void ShowBottomView(int choice) {
    OpenBottomRow();
    const app::ComboList& list = frame_->GetRuntimeCombo(app::kBottomViewCombo);
    const int position = app::FindComboValue(list, choice);
    if (position >= 0) Run(app::kBottomViewCombo, position);
  }

  void Prepare(const CensusRow& row) {
    switch (row.before) {
      case Before::kNothing: break;
      case Before::kSelectRow: SelectLastRow(); break;
      case Before::kFirstActivity: SelectActivity(false); break;
      case Before::kUpdatedActivity: UpdateFirstActivity(); break;
      case Before::kBottomRow: OpenBottomRow(); break;
      case Before::kSecondLayout: break;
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
    Settle(30);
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
    Settle(30);
  }

  int ValueFor(const CensusRow& row, int id) {
    if (row.before == Before::kSecondLayout) return SecondLayoutPosition(id);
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

  Sight Look() {
    Sight sight;
    for (const wxWindow* window : wxTopLevelWindows) sight.windows += window->IsShown() ? 1 : 0;
    sight.backstage = frame_->IsBackstageShown() && frame_->GetBackstage() != nullptr
                          ? "page " + std::to_string(frame_->GetBackstage()->GetCurrentItem())
                          : "";
    sight.panes = PanesArrangement();
    sight.picture = PanesPicture();
    sight.report = ReportOnScreen();
    sight.clipboard = ClipboardText();
    sight.files = FilesBesideSchedule();
    return sight;
  }

  // Closes what a command left open, so the next one starts from the panes.
  void CloseLeftovers() {
    frame_->CloseFindDialog();
    for (wxWindow* window : wxTopLevelWindows)
      if (window != frame_ && window->IsShown() && !window->IsBeingDeleted()) window->Close(true);
    Settle(50);
    if (frame_->IsBackstageShown()) frame_->HideBackstage();
  }

  // Runs one row; the failures name the command.
  void Census(const CensusRow& row) {
    SCOPED_TRACE("command " + std::to_string(row.id));
    if (frame_->GetCurrentCategory() != row.category || frame_->IsBackstageShown()) {
      if (frame_->IsBackstageShown()) frame_->HideBackstage();
      frame_->SelectCategory(row.category);
      Settle(50);
    }
    Prepare(row);
    const int id = row.run != 0 ? row.run : row.id;
    if (row.seen == Seen::kDisabled) {
      EXPECT_FALSE(Enabled(id)) << row.why;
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
    if (wxTheClipboard->Open()) {
      wxTheClipboard->SetData(new wxTextDataObject("census"));
      wxTheClipboard->Close();
    }
    // What the frame saves as it closes is what it had at the start.
    if (row.seen == Seen::kCloses) RestoreSettings();
    const Sight before = Look();
    const bool checked = testing::FrameCommandState(*frame_, id).GetChecked();
    Opened().clear();
    if (row.seen == Seen::kCloses) {
      wxCommandEvent command(wxEVT_MENU, id);
      frame_->ProcessWindowEvent(command);
      EXPECT_EQ(frame_->GetLastRoutedCommand(), id);
      EXPECT_TRUE(wxTheApp->IsScheduledForDestruction(frame_));
      frame_ = nullptr;
      Settle(100);
      return;
    }
    Run(id, value);
    EXPECT_EQ(frame_->GetLastRoutedCommand(), id);
    Settle(50);
    const Sight after = Look();
    switch (row.seen) {
      case Seen::kDialog: EXPECT_FALSE(Opened().empty()); break;
      case Seen::kWindow: EXPECT_GT(after.windows, before.windows); break;
      case Seen::kPanes:
        EXPECT_TRUE(after.panes != before.panes || after.picture != before.picture) << after.panes;
        break;
      case Seen::kCheck: EXPECT_NE(testing::FrameCommandState(*frame_, id).GetChecked(), checked); break;
      case Seen::kReport: EXPECT_NE(after.report, before.report); break;
      case Seen::kBackstage: EXPECT_NE(after.backstage, before.backstage); break;
      case Seen::kClipboard: EXPECT_NE(after.clipboard, before.clipboard); break;
      case Seen::kFile: EXPECT_NE(after.files, before.files); break;
      case Seen::kNothing:
        EXPECT_TRUE(Opened().empty()) << row.why;
        EXPECT_EQ(after.panes, before.panes) << row.why;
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
  settings::AppSettings settings_;
  app::ProgressUpdateSwitches switches_;
  std::unique_ptr<wxGUIEventLoop> loop_;
  std::unique_ptr<wxEventLoopActivator> activator_;
  ::CMainFrame* frame_ = nullptr;
  guint canceller_ = 0;
};

TEST_F(CommandCensus, EveryCommandOfTheTableHasItsRow) {
  std::set<int> rows;
  for (const CensusRow& row : kCensus) {
    EXPECT_TRUE(rows.insert(row.id).second) << "two rows for " << row.id;
    const app::CommandEntry* entry = app::FindCommand(row.id);
    EXPECT_TRUE(entry != nullptr && entry->id == row.id) << row.id << " is no entry of the command table";
    if (row.run != 0 && entry != nullptr) {
      EXPECT_TRUE(row.run >= entry->id && row.run <= entry->last_id) << row.id;
    }
    if (row.seen == Seen::kDisabled || row.seen == Seen::kNothing) {
      EXPECT_NE(row.why, nullptr) << row.id;
    }
  }
  for (const app::CommandEntry& entry : app::CommandTable())
    EXPECT_EQ(rows.count(entry.id), 1U) << "command " << entry.id << " has no row in the census";
}

TEST_F(CommandCensus, EveryCommandIsEnabledAndShowsSomethingOrSaysWhyNot) {
  for (const CensusRow& row : kCensus) {
    Census(row);
    if (frame_ == nullptr) break;
  }
}

}  // namespace
}  // namespace primavera::dialogs
