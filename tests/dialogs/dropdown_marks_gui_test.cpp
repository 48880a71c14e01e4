// The drop-downs whose entries carry a mark, as the user meets them: each
// popup opened from its button on the ribbon and read as GTK shows it, an
// entry picked in it, and the popup opened again to see which entry carries
// the mark. The Group menus of the WBS and Projects tabs mark the grouping
// in use, their buttons are drawn pressed while the table is grouped, and
// the Projects Group button itself opens the grouping dialog; the Custom
// menu of the Reports tab marks the report on screen. A button looks
// unpressed once its popup has closed. The demo runs with one project code
// type added, so the Group menus hold one, and with two custom reports in
// the data folder.

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/ribbon/art.h>
#include <wx/ribbon/bar.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/panel.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/frame_test_environment.h"
#include "app/main_frame.h"
#include "app/resource_strings.h"
#include "catalog/field_catalog.h"
#include "dialogs/grouping/grouping_dialogs.h"
#include "dialogs/install.h"
#include "model/document.h"
#include "platform/files.h"
#include "platform/utf8.h"
#include "settings/data_folders.h"
#include "settings/document_context.h"
#include "support/custom_report_definition.h"
#include "support/samples.h"
#include "support/temp_folder.h"
#include "support/widget_shot.h"
#include "uikit/dialog_kit.h"
#include "uikit/kit_grid.h"
#include "viewmodel/layout.h"

namespace primavera::dialogs {
namespace {

namespace fs = std::filesystem;
using testing::Settle;

const testing::FrameTestEnvironment& marks_environment = testing::RegisterFrameTestEnvironment();

// The demo with the project code type "Region", its project coded "North".
fs::path DemoWithRegion(const fs::path& folder) {
  std::ifstream in(testing::DemoSchedule(), std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  text.insert(text.rfind("%E"),
              "%T\tPCATTYPE\r\n%F\tproj_catg_type_id\tseq_num\tproj_catg_short_len\tproj_catg_type\r\n"
              "%R\t901\t1\t10\tRegion\r\n"
              "%T\tPCATVAL\r\n%F\tproj_catg_id\tproj_catg_type_id\tseq_num\tproj_catg_short_name\t"
              "parent_proj_catg_id\tproj_catg_name\r\n%R\t9501\t901\t1\tN\t\tNorth\r\n"
              "%T\tPROJPCAT\r\n%F\tproj_id\tproj_catg_type_id\tproj_catg_id\r\n%R\t7101\t901\t9501\r\n");
  const fs::path file = folder / "demo-region.xer";
  std::ofstream(file, std::ios::binary) << text;
  return file;
}

const char* const kReportNames[] = {"Marked first", "Marked second"};

fs::path CustomReportFile(const std::string& name) {
  return platform::PathFromWide(settings::GetDataFolderPath() + L"Reports/CUSTOM/" + platform::Utf8ToWide(name) +
                                L".xml");
}

// One line of a popup as GTK shows it.
struct PopupLine {
  std::string label;
  bool can_carry_mark = false;
  bool marked = false;
};

// What a popup showed, and the line to pick in it (none: closed unpicked).
struct PopupVisit {
  std::string pick;
  bool shown = false;
  bool picked = false;
  std::vector<PopupLine> lines;
};

GtkMenu* ShownPopup() {
  GtkMenu* shown = nullptr;
  GList* windows = gtk_window_list_toplevels();
  for (GList* item = windows; item != nullptr && shown == nullptr; item = item->next) {
    GtkWidget* window = GTK_WIDGET(item->data);
    GtkWidget* child = GTK_IS_BIN(window) ? gtk_bin_get_child(GTK_BIN(window)) : nullptr;
    if (child != nullptr && GTK_IS_MENU(child) && gtk_widget_get_mapped(child)) shown = GTK_MENU(child);
  }
  g_list_free(windows);
  return shown;
}

// Runs inside the popup's own loop until the popup is on screen: reads
// every line, then picks the one asked for as a click does, or closes it.
gboolean VisitShownPopup(gpointer data) {
  auto& visit = *static_cast<PopupVisit*>(data);
  GtkMenu* menu = ShownPopup();
  if (menu == nullptr) return G_SOURCE_CONTINUE;
  visit.shown = true;
  GtkWidget* pick = nullptr;
  GList* children = gtk_container_get_children(GTK_CONTAINER(menu));
  for (GList* item = children; item != nullptr; item = item->next) {
    GtkWidget* widget = GTK_WIDGET(item->data);
    if (!GTK_IS_MENU_ITEM(widget) || GTK_IS_SEPARATOR_MENU_ITEM(widget)) continue;
    const char* label = gtk_menu_item_get_label(GTK_MENU_ITEM(widget));
    PopupLine line{label != nullptr ? label : ""};
    line.can_carry_mark = GTK_IS_CHECK_MENU_ITEM(widget);
    line.marked = line.can_carry_mark && gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(widget));
    if (line.label == visit.pick) pick = widget;
    visit.lines.push_back(line);
  }
  g_list_free(children);
  if (pick != nullptr) {
    visit.picked = true;
    gtk_menu_shell_activate_item(GTK_MENU_SHELL(menu), pick, TRUE);
  } else {
    gtk_menu_shell_deactivate(GTK_MENU_SHELL(menu));
  }
  return G_SOURCE_REMOVE;
}

class DropDownMarks : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!marks_environment.toolkit() || !marks_environment.toolkit()->IsReady()) GTEST_SKIP() << "no display";
    InstallDialogs();
    // A toolkit assertion (checking an entry that cannot carry a mark) fails
    // the test instead of waiting for a click on its alert.
    kept_assert_handler_ = wxSetAssertHandler([](const wxString& file, int line, const wxString& func,
                                                 const wxString& cond, const wxString& message) {
      ADD_FAILURE_AT(file.utf8_string().c_str(), line)
          << func.utf8_string() << ": " << cond.utf8_string() << " " << message.utf8_string();
    });
    loop_ = std::make_unique<wxGUIEventLoop>();
    activator_ = std::make_unique<wxEventLoopActivator>(loop_.get());
    frame_ = testing::ShowTestFrame();
    // The first frame of the process settles the data folder; an open reads
    // the custom reports from it.
    ASSERT_FALSE(settings::GetDataFolderPath().empty()) << "no data folder";
    for (const char* name : kReportNames) {
      fs::create_directories(CustomReportFile(name).parent_path());
      std::ofstream(CustomReportFile(name)) << testing::TableAndChartReport(name);
    }
    ASSERT_TRUE(frame_->OpenFile(platform::Utf8ToWide(DemoWithRegion(folder_.path()).string())));
    Settle();
    ASSERT_EQ(frame_->GetContext()->GetDocument()->pcattype_list.size(), 1u);
  }
  void TearDown() override {
    uikit::SetModalDriver(nullptr);
    if (frame_ != nullptr) frame_->Destroy();
    if (marks_environment.toolkit() && marks_environment.toolkit()->IsReady()) Settle();
    activator_.reset();
    loop_.reset();
    for (const char* name : kReportNames) fs::remove(CustomReportFile(name));
    wxSetAssertHandler(kept_assert_handler_);
  }

  void ShowTab(int category) { ASSERT_TRUE(testing::ClickRibbonTab(*frame_, category)) << category; }
  wxRibbonButtonBar& Bar(int button) {
    wxRibbonButtonBar* bar = testing::RibbonBarHolding(*frame_->GetRibbon(), button);
    EXPECT_NE(bar, nullptr) << button;
    return *bar;
  }
  // The button's popup, opened by a click near its bottom right corner,
  // where a split button's arrow is; `pick` is clicked in it.
  PopupVisit OpenPopup(int button, const std::string& pick = {}) {
    PopupVisit visit{pick};
    wxRibbonButtonBar& bar = Bar(button);
    const wxRect rect = bar.GetItemRect(button);
    const guint source = g_timeout_add(5, VisitShownPopup, &visit);
    testing::ClickRibbonAt(bar, rect.GetBottomRight() - wxPoint(3, 3));
    if (!visit.shown) g_source_remove(source);
    Settle();
    EXPECT_TRUE(visit.shown) << "button " << button << " opened no popup";
    EXPECT_TRUE(pick.empty() || visit.picked) << "no line \"" << pick << "\" in the popup of " << button;
    return visit;
  }
  // The lines that carry the mark; every line can carry one.
  std::vector<std::string> Marked(int button) {
    std::vector<std::string> marked;
    for (const PopupLine& line : OpenPopup(button).lines) {
      EXPECT_TRUE(line.can_carry_mark) << "\"" << line.label << "\" of " << button;
      if (line.marked) marked.push_back(line.label);
    }
    return marked;
  }
  // The button drawn pressed, as a toggle is while on: most of it in the
  // colour the ribbon's art fills such a toggle with, the pointer elsewhere.
  bool DrawnPressed(int button) {
    wxRibbonButtonBar& bar = Bar(button);
    wxMouseEvent leave(wxEVT_LEAVE_WINDOW);
    leave.SetEventObject(&bar);
    bar.ProcessWindowEvent(leave);
    Settle();
    const std::vector<uint32_t> pixels = testing::WidgetPixels(bar);
    const uint32_t pressed = PressedToggleColour(bar);
    const wxRect rect = bar.GetItemRect(button);
    const int width = bar.GetClientSize().x;
    size_t in_colour = 0;
    for (int y = rect.y; y <= rect.GetBottom(); ++y)
      for (int x = rect.x; x <= rect.GetRight(); ++x)
        in_colour += pixels[static_cast<size_t>(y * width + x)] == pressed ? 1 : 0;
    return in_colour * 3 > static_cast<size_t>(rect.width * rect.height);
  }
  // The colour most of a toggle without caption or picture is drawn in
  // while it is on, by the bar's art.
  static uint32_t PressedToggleColour(wxRibbonButtonBar& bar) {
    const wxSize size(40, 30);
    wxBitmap picture(size, 24), dot(1, 1, 24);
    {
      wxMemoryDC dc(picture);
      bar.GetArtProvider()->DrawButtonBarButton(
          dc, &bar, wxRect(size), wxRIBBON_BUTTON_TOGGLE,
          wxRIBBON_BUTTONBAR_BUTTON_TOGGLED | wxRIBBON_BUTTONBAR_BUTTON_SMALL, wxString(), dot, dot);
    }
    const wxImage image = picture.ConvertToImage();
    std::map<uint32_t, int> counts;
    for (int y = 0; y < size.y; ++y)
      for (int x = 0; x < size.x; ++x)
        ++counts[(uint32_t{image.GetRed(x, y)} << 16) | (uint32_t{image.GetGreen(x, y)} << 8) | image.GetBlue(x, y)];
    return std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
             return a.second < b.second;
           })->first;
  }
  // A click near the top left corner of the Projects Group button, away from
  // its arrow; `drive` gets the grouping dialog it opens.
  void ClickProjectGroupButton(const std::function<void(GroupAndSortDialog&)>& drive) {
    bool driven = false;
    uikit::SetModalDriver([&](wxDialog& dialog) {
      auto* group = dynamic_cast<GroupAndSortDialog*>(&dialog);
      EXPECT_NE(group, nullptr) << "another dialog opened";
      if (group != nullptr) drive(*group);
      driven = true;
      return dialog.GetReturnCode();
    });
    // A menu that opens instead is closed again.
    PopupVisit menu;
    const guint source = g_timeout_add(5, VisitShownPopup, &menu);
    wxRibbonButtonBar& bar = Bar(app::kProjectGroupButton);
    const wxRect rect = bar.GetItemRect(app::kProjectGroupButton);
    testing::ClickRibbonAt(bar, rect.GetTopLeft() + wxPoint(3, 3));
    testing::SettleUntil([&] { return driven || menu.shown; }, "the grouping dialog");
    if (!menu.shown) g_source_remove(source);
    EXPECT_FALSE(menu.shown) << "the button opened its menu";
    uikit::SetModalDriver(nullptr);
    Settle();
  }
  std::string Title(int32_t field) const {
    return platform::WideToUtf8(frame_->GetContext()->GetDocument()->field_catalog->FindField(field)->title);
  }

  testing::TempFolder folder_;
  wxAssertHandler_t kept_assert_handler_ = nullptr;
  std::unique_ptr<wxGUIEventLoop> loop_;
  std::unique_ptr<wxEventLoopActivator> activator_;
  ::CMainFrame* frame_ = nullptr;
};

using Lines = std::vector<std::string>;

TEST_F(DropDownMarks, TheWBSPopupMarksTheGroupingPickedInIt) {
  ShowTab(app::kWBSCategory);
  // The shipped WBS layout groups by the WBS itself.
  EXPECT_EQ(Marked(app::kWBSGroupButton), Lines{"Default"});
  EXPECT_TRUE(DrawnPressed(app::kWBSGroupButton));
  const struct {
    const char* pick;
    bool grouped;
  } picks[] = {{"WBS Path", true}, {"Responsible Manager", true}, {"Region", true}, {"List", false}, {"Default", true}};
  for (const auto& p : picks) {
    SCOPED_TRACE(p.pick);
    OpenPopup(app::kWBSGroupButton, p.pick);
    EXPECT_EQ(Marked(app::kWBSGroupButton), Lines{p.pick});
    EXPECT_EQ(DrawnPressed(app::kWBSGroupButton), p.grouped);
  }
  // Filled again when the tab comes back, the popup marks the layout's grouping.
  OpenPopup(app::kWBSGroupButton, "Region");
  ShowTab(app::kProjectsCategory);
  ShowTab(app::kWBSCategory);
  EXPECT_EQ(Marked(app::kWBSGroupButton), Lines{"Region"});
}

TEST_F(DropDownMarks, TheProjectsPopupMarksTheGroupingPickedInItOrInTheDialog) {
  ShowTab(app::kProjectsCategory);
  const struct {
    std::string pick;
    bool grouped;
  } picks[] = {{"Status", true}, {Title(391), true}, {Title(385), true}, {"Region", true}, {"List", false}};
  for (const auto& p : picks) {
    SCOPED_TRACE(p.pick);
    OpenPopup(app::kProjectGroupButton, p.pick);
    EXPECT_EQ(Marked(app::kProjectGroupButton), Lines{p.pick});
    EXPECT_EQ(DrawnPressed(app::kProjectGroupButton), p.grouped);
  }

  view::GroupSortBy& grouping = *frame_->GetContext()->GetCurrentProjectLayout()->GetGroupSortBy();
  const auto two_levels = [&](GroupAndSortDialog& dialog) {
    dialog.Grid()->UserEditCell(0, 0, platform::Utf8ToWide(Title(387)));
    dialog.Grid()->UserEditCell(1, 0, platform::Utf8ToWide(Title(391)));
    EXPECT_EQ(dialog.Model().Levels().size(), 2u);
    dialog.PressOk();
  };
  // Customize... in the popup opens the dialog: two levels are no entry of
  // the menu, so Customize... carries the mark.
  uikit::SetModalDriver([&](wxDialog& dialog) {
    two_levels(dynamic_cast<GroupAndSortDialog&>(dialog));
    return dialog.GetReturnCode();
  });
  OpenPopup(app::kProjectGroupButton, "Customize...");
  uikit::SetModalDriver(nullptr);
  ASSERT_EQ(grouping.group_bys.size(), 2u);
  EXPECT_EQ(Marked(app::kProjectGroupButton), Lines{"Customize..."});
  EXPECT_TRUE(DrawnPressed(app::kProjectGroupButton));

  // The button itself opens the dialog too. Every level taken away: List.
  ClickProjectGroupButton([](GroupAndSortDialog& dialog) {
    while (!dialog.Model().Levels().empty()) dialog.Grid()->UserEditCell(0, 0, L"<None>");
    dialog.PressOk();
  });
  EXPECT_TRUE(grouping.group_bys.empty());
  EXPECT_EQ(Marked(app::kProjectGroupButton), Lines{"List"});
  EXPECT_FALSE(DrawnPressed(app::kProjectGroupButton));
  // Cancel changes nothing.
  ClickProjectGroupButton([&](GroupAndSortDialog& dialog) {
    dialog.Grid()->UserEditCell(0, 0, platform::Utf8ToWide(Title(387)));
    dialog.PressCancel();
  });
  EXPECT_TRUE(grouping.group_bys.empty());
  EXPECT_EQ(Marked(app::kProjectGroupButton), Lines{"List"});
  // A grouping set in the dialog is the dialog's, even of one level.
  ClickProjectGroupButton([&](GroupAndSortDialog& dialog) {
    dialog.Grid()->UserEditCell(0, 0, platform::Utf8ToWide(Title(387)));
    dialog.PressOk();
  });
  ASSERT_EQ(grouping.group_bys.size(), 1u);
  EXPECT_EQ(Marked(app::kProjectGroupButton), Lines{"Customize..."});
  EXPECT_TRUE(DrawnPressed(app::kProjectGroupButton));
  ClickProjectGroupButton(two_levels);
  EXPECT_EQ(Marked(app::kProjectGroupButton), Lines{"Customize..."});
}

TEST_F(DropDownMarks, TheCustomPopupMarksTheReportOnScreen) {
  ShowTab(app::kReportsCategory);
  EXPECT_EQ(Marked(app::kCustomReportsButton), Lines{});
  for (const char* name : kReportNames) {
    SCOPED_TRACE(name);
    OpenPopup(app::kCustomReportsButton, name);
    ASSERT_NE(frame_->GetShownCustomReportView(), nullptr);
    EXPECT_EQ(Marked(app::kCustomReportsButton), Lines{name});
  }
  // A fixed report picked from its own menu: no custom report is marked.
  OpenPopup(2063, platform::WideToUtf8(app::ResourceString(2018)));
  EXPECT_EQ(frame_->GetShownCustomReportView(), nullptr);
  EXPECT_EQ(Marked(app::kCustomReportsButton), Lines{});
}

// A popup takes the pointer's events away, so its button never hears that
// the pointer left it while the popup was up: closed again, the button and
// its panel look as they do with the pointer elsewhere, not pressed.
TEST_F(DropDownMarks, AButtonLooksUnpressedOnceItsPopupCloses) {
  // The Reports drop-down: its entries are fixed reports, none from the
  // data folder.
  constexpr int kReports = 2063;
  ShowTab(app::kReportsCategory);
  const wxRect panes = frame_->GetPane(0)->GetScreenRect();
  const wxPoint away(panes.x + panes.width / 2, panes.y + panes.height / 2);
  wxUIActionSimulator user;
  user.MouseMove(away);
  ASSERT_TRUE(testing::SettleUntil([&] { return wxGetMousePosition() == away; }, "the pointer over the panes"));
  wxRibbonButtonBar& bar = Bar(kReports);
  auto* panel = dynamic_cast<wxRibbonPanel*>(bar.GetParent());
  ASSERT_NE(panel, nullptr);
  wxMouseEvent enter(wxEVT_ENTER_WINDOW);
  enter.SetPosition(bar.GetItemRect(kReports).GetBottomRight() - wxPoint(3, 3));
  enter.SetEventObject(&bar);
  bar.ProcessWindowEvent(enter);
  // Closed without a pick: no command runs after it.
  OpenPopup(kReports);
  EXPECT_EQ(bar.GetHoveredItem(), nullptr) << "the button looks pressed";
  EXPECT_EQ(bar.GetActiveItem(), nullptr);
  EXPECT_FALSE(panel->IsHovered()) << "the panel looks hovered";
}

}  // namespace
}  // namespace primavera::dialogs
