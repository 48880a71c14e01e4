// The ribbon's run-time controls and the Format tab on a frame with a real
// export open (xvfb-run): what each control holds after the open and after
// a category switch, and what each Format command does through the command
// map. The toolkit and the private home folders are the ones the frame
// tests of this binary set up.

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/choice.h>
#include <wx/menu.h>
#include <wx/ribbon/art.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/frame_test_environment.h"
#include "app/main_frame.h"
#include "app/pane_factory.h"
#include "app/resource_strings.h"
#include "app/ribbon_lists.h"
#include "catalog/field_catalog.h"
#include "model/document.h"
#include "platform/config.h"
#include "platform/draw/wx/list_ellipsis.h"
#include "platform/utf8.h"
#include "settings/app_settings.h"
#include "settings/data_folders.h"
#include "settings/document_context.h"
#include "support/samples.h"
#include "support/temp_folder.h"
#include "support/wx_settle.h"
#include "texts/language_step.h"
#include "uikit/dialog_kit.h"
#include "values/translator.h"
#include "viewmodel/layout.h"
#include "viewmodel/layout_kinds.h"
#include "viewmodel/layout_settings.h"
#include "views/charts/gantt_view.h"
#include "views/tables/view.h"

namespace {

namespace fs = std::filesystem;
namespace app = primavera::app;

using primavera::testing::Settle;

std::vector<int> Ids(const app::MenuEntries& menu) {
  std::vector<int> ids;
  for (const app::MenuEntry& entry : menu) ids.push_back(entry.id);
  return ids;
}

// One element of the ribbon as the hand-kept list gives it: the tab (its
// category and caption), the panel's caption, the element's command and
// what it says, all as numbers, and its kind; the program's command table
// plays no part.
struct ExpectedElement {
  int tab = 0;
  int tab_caption = 0;
  int panel = 0;
  int command = 0;
  int caption = 0;
  std::string kind;
};

const std::set<std::string>& ElementKinds() {
  static const std::set<std::string> kinds{"button", "toggle", "dropdown", "split", "combo", "slider", "spin"};
  return kinds;
}

const fs::path& ExpectedRibbonFile() {
  static const fs::path file = fs::path(PLANDECK_TESTS_DIR) / "app" / "ribbon_expected.tsv";
  return file;
}

// The list's rows; a row that is not five numbers and a kind is a problem
// of its own.
std::vector<ExpectedElement> ReadExpectedRibbon(std::vector<std::string>& problems) {
  std::vector<ExpectedElement> elements;
  std::ifstream in(ExpectedRibbonFile());
  if (!in) problems.push_back("cannot read " + ExpectedRibbonFile().string());
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<int> fields;
    std::istringstream cells(line);
    std::string kind;
    bool numbers = true;
    for (std::string cell; std::getline(cells, cell, '\t');) {
      if (fields.size() == 5 && kind.empty()) {
        kind = cell;
        continue;
      }
      numbers = numbers && !cell.empty() && cell.find_first_not_of("0123456789") == std::string::npos;
      fields.push_back(numbers ? std::stoi(cell) : 0);
    }
    if (!numbers || fields.size() != 5 || ElementKinds().count(kind) == 0) {
      problems.push_back("line " + std::to_string(number) + " is not five numbers and a kind: " + line);
      continue;
    }
    elements.push_back({fields[0], fields[1], fields[2], fields[3], fields[4], kind});
  }
  return elements;
}

std::string Utf8(const wxString& text) { return text.utf8_string(); }
std::string Text(int id) { return id == 0 ? std::string() : ::platform::WideToUtf8(app::ResourceString(id)); }

std::string ElementKey(const std::string& panel, int command, const std::string& caption, const std::string& kind) {
  return "panel \"" + panel + "\" " + std::to_string(command) + " \"" + caption + "\" " + kind;
}

// What a button says: the ribbon shows its caption under it and as the tool
// tip of the button under the mouse, which is what can be read back. A
// disabled button shows no tool tip: it is enabled for the look.
std::string ButtonCaption(wxRibbonButtonBar& bar, int id) {
  bar.EnableButton(id, true);
  const wxRect rect = bar.GetItemRect(id);
  wxMouseEvent move(wxEVT_MOTION);
  move.SetPosition(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
  move.SetEventObject(&bar);
  bar.ProcessWindowEvent(move);
  return Utf8(bar.GetToolTipText());
}

// What a button does when the user clicks near its top left corner and then
// near its bottom right one (where a menu's arrow is), twice each: a toggle
// shows itself pressed after one of the clicks, a drop-down opens its menu
// wherever it is clicked, a split button runs its command from the first
// corner and opens its menu from the arrow's, a plain button only reports
// the clicks. The clicks stop at the bar: no command runs.
std::string ButtonKind(wxRibbonButtonBar& bar, int id) {
  bar.EnableButton(id, true);
  bool clicked = false, pressed = false, dropped = false;
  const auto note = [&](wxRibbonButtonBarEvent& event) {
    if (event.GetEventType() == wxEVT_RIBBONBUTTONBAR_DROPDOWN_CLICKED) dropped = true;
    if (event.GetEventType() == wxEVT_RIBBONBUTTONBAR_CLICKED) clicked = true;
    pressed = pressed || event.GetInt() != 0;
  };
  bar.Bind(wxEVT_RIBBONBUTTONBAR_CLICKED, note, id);
  bar.Bind(wxEVT_RIBBONBUTTONBAR_DROPDOWN_CLICKED, note, id);
  const wxRect rect = bar.GetItemRect(id);
  // What two clicks at `at` reported: 'c' clicked, 'd' dropped, or both.
  const auto answer = [&](wxPoint at) {
    clicked = dropped = false;
    for (int click = 0; click < 2; ++click) primavera::testing::ClickRibbonAt(bar, at);
    return std::string(clicked ? "c" : "") + (dropped ? "d" : "");
  };
  const std::string top = answer(rect.GetTopLeft() + wxPoint(3, 3));
  const std::string foot = answer(rect.GetBottomRight() - wxPoint(3, 3));
  bar.Unbind(wxEVT_RIBBONBUTTONBAR_CLICKED, note, id);
  bar.Unbind(wxEVT_RIBBONBUTTONBAR_DROPDOWN_CLICKED, note, id);
  if (top == "d" && foot == "d") return "dropdown";
  if (top == "c" && foot == "d") return "split";
  if (top == "c" && foot == "c") return pressed ? "toggle" : "button";
  return "a button that answered its clicks at the top left with \"" + top + "\" and at the bottom right with \"" +
         foot + "\"";
}

// Every element of a panel as the user meets it: the buttons of its
// button bars and the controls beside them, each by its id, what it says
// and its kind. A combo box says what the label in front of it says.
std::set<std::string> PanelElements(wxRibbonPanel& panel) {
  std::set<std::string> elements;
  const std::string caption = Utf8(panel.GetLabel());
  for (wxWindow* child : panel.GetChildren()) {
    if (auto* bar = dynamic_cast<wxRibbonButtonBar*>(child)) {
      for (size_t i = 0; i < bar->GetButtonCount(); ++i) {
        const int id = bar->GetItemId(bar->GetItem(i));
        const std::string says = ButtonCaption(*bar, id);
        elements.insert(ElementKey(caption, id, says, ButtonKind(*bar, id)));
      }
    } else if (dynamic_cast<wxSpinButton*>(child) != nullptr || dynamic_cast<wxStaticText*>(child) != nullptr) {
      // The arrows of a level edit, the label of a combo box: parts of the
      // element beside them.
    } else if (dynamic_cast<wxChoice*>(child) != nullptr) {
      auto* label = dynamic_cast<wxStaticText*>(child->GetPrevSibling());
      elements.insert(ElementKey(caption, child->GetId(), label != nullptr ? Utf8(label->GetLabel()) : "", "combo"));
    } else {
      const char* kind = dynamic_cast<wxSlider*>(child) != nullptr ? "slider"
                         : dynamic_cast<wxTextCtrl*>(child) != nullptr &&
                                 dynamic_cast<wxSpinButton*>(child->GetNextSibling()) != nullptr
                             ? "spin"
                             : "a control of no listed kind";
      elements.insert(ElementKey(caption, child->GetId(), Utf8(child->GetToolTipText()), kind));
    }
  }
  return elements;
}

class RibbonFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (wxTheApp == nullptr) GTEST_SKIP() << "no display (run under xvfb-run)";
    PLANDECK_SKIP_WITHOUT_SHARED_SAMPLES();
    frame = new CMainFrame();
    frame->SetQuietMessages(true);
    frame->SetSize(wxSize(1600, 1000));
    frame->Show();
    Settle();
    ASSERT_TRUE(Open()) << ::platform::WideToUtf8(frame->GetLastMessage());
    Settle();
    context = frame->GetContext();
  }
  void TearDown() override {
    if (frame != nullptr) frame->Destroy();
    if (wxTheApp != nullptr) Settle();
  }
  bool Open() {
    const fs::path sample = primavera::testing::SamplesFolder() / "xer" / "sample-8.2.xer";
    return frame->OpenFile(::platform::Utf8ToWide(sample.string()));
  }
  wxChoice* Combo(int id) const { return dynamic_cast<wxChoice*>(frame->FindWindow(id)); }
  wxUpdateUIEvent Update(int id) const {
    wxUpdateUIEvent update(id);
    frame->ProcessWindowEvent(update);
    return update;
  }
  bool Enabled(int id) const { return primavera::testing::FrameCommandEnabled(*frame, id); }
  // Runs the command through the command map; true when it reached its
  // handler. The Outline drop-down's own command, which does nothing, is
  // routed first so that an earlier run of `id` does not count.
  bool Run(int id, int value = 0) {
    if (id != app::kActivityOutlineButton) Run(app::kActivityOutlineButton);
    wxCommandEvent command(wxEVT_MENU, id);
    command.SetInt(value);
    frame->ProcessWindowEvent(command);
    return frame->GetLastRoutedCommand() == id;
  }

  CMainFrame* frame = nullptr;
  DocumentContext* context = nullptr;
};

TEST_F(RibbonFrameTest, LayoutAndTimescaleControlsShowTheCurrentLayouts) {
  for (int kind = 0; kind < DocumentContext::kLayoutKindCount; ++kind) {
    const int id = app::LayoutComboOfKind(kind);
    wxChoice* combo = Combo(id);
    ASSERT_NE(combo, nullptr) << id;
    const app::ComboList expected = app::BuildLayoutComboList(*context, kind);
    ASSERT_EQ(combo->GetCount(), expected.items.size()) << id;
    EXPECT_EQ(combo->GetSelection(), expected.selection) << id;
    // The picked item's value leads back to the current layout, whatever
    // its caption.
    if (expected.selection >= 0) {
      EXPECT_EQ(app::LayoutOfComboValue(*context, kind, frame->GetRuntimeComboValue(id, combo->GetSelection())),
                context->GetCurrentLayout(kind))
          << id;
    }
  }
  EXPECT_EQ(Combo(app::kActivityLayoutCombo)->GetStringSelection(), "Default Activities");
  EXPECT_EQ(Combo(app::kWBSLayoutCombo)->GetStringSelection(), "Default WBS");

  wxChoice* bottom = Combo(app::kBottomViewCombo);
  ASSERT_EQ(bottom->GetCount(), 4U);
  EXPECT_EQ(bottom->GetSelection(), 0);
  EXPECT_EQ(frame->GetRuntimeComboValue(app::kBottomViewCombo, 3), 8);

  const struct {
    int combo;
    int slider;
    int kind;
  } timescales[] = {{app::kActivityTimescaleCombo, app::kActivityTimescaleSlider, DocumentContext::ActivityLayouts},
                    {app::kWBSTimescaleCombo, app::kWBSTimescaleSlider, DocumentContext::WBSLayouts},
                    {app::kProjectTimescaleCombo, app::kProjectTimescaleSlider, DocumentContext::ProjectLayouts}};
  for (const auto& t : timescales) {
    primavera::view::Layout* layout = context->GetCurrentLayout(t.kind);
    ASSERT_NE(layout, nullptr) << t.combo;
    ASSERT_NE(layout->GetDateRange(), nullptr) << t.combo;
    const app::TimescaleList expected = app::BuildTimescaleList(layout->GetDateRange());
    EXPECT_EQ(Combo(t.combo)->GetCount(), expected.items.size()) << t.combo;
    EXPECT_EQ(Combo(t.combo)->GetSelection(), expected.selection) << t.combo;
    EXPECT_GE(expected.selection, 0) << t.combo;
    auto* slider = dynamic_cast<wxSlider*>(frame->FindWindow(t.slider));
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->GetMin(), app::kTimescaleSliderMin);
    EXPECT_EQ(slider->GetMax(), app::kTimescaleSliderMax);
    EXPECT_EQ(slider->GetValue(), app::TimescaleSliderPosition(*layout->GetDateRange())) << t.slider;
  }
  EXPECT_EQ(Combo(app::kAssignmentTimescaleCombo)->GetCount(), 7U);

  // A new timescale in the layout shows after the next fill.
  primavera::view::DateRange* range = context->GetCurrentActivityLayout()->GetDateRange();
  const primavera::view::DateRange saved = *range;
  range->timescale_type = 1;
  range->date_scale = 5;
  range->base_cell_width = 77.5F;
  frame->FillActivityTimescaleCombo();
  frame->SyncActivityTimescaleSlider();
  EXPECT_EQ(Combo(app::kActivityTimescaleCombo)->GetCount(), 3U);
  EXPECT_EQ(Combo(app::kActivityTimescaleCombo)->GetSelection(), 1);
  EXPECT_EQ(dynamic_cast<wxSlider*>(frame->FindWindow(app::kActivityTimescaleSlider))->GetValue(), 77);
  // A current name that names no layout empties the timescale combo and
  // leaves the slider where it was.
  context->current_layout_names[DocumentContext::ActivityLayouts] = L"no such layout";
  frame->FillActivityLayoutCombo();
  frame->FillActivityTimescaleCombo();
  frame->SyncActivityTimescaleSlider();
  EXPECT_EQ(Combo(app::kActivityLayoutCombo)->GetSelection(), wxNOT_FOUND);
  EXPECT_EQ(Combo(app::kActivityTimescaleCombo)->GetCount(), 0U);
  EXPECT_EQ(dynamic_cast<wxSlider*>(frame->FindWindow(app::kActivityTimescaleSlider))->GetValue(), 77);
  *range = saved;
}

// Choosing a layout from its combo puts the layout's timescale in the
// timescale combo, the scale its chart is drawn at.
TEST_F(RibbonFrameTest, ChoosingALayoutShowsItsTimescale) {
  using primavera::view::Layout;
  const struct {
    int kind;
    int layout_combo;
    int timescale_combo;
    std::unique_ptr<Layout> (*make)(primavera::document::Document*);
  } cases[] = {
      {DocumentContext::ActivityLayouts, app::kActivityLayoutCombo, app::kActivityTimescaleCombo,
       [](primavera::document::Document* d) -> std::unique_ptr<Layout> { return primavera::view::ActivityLayout::Create(d); }},
      {DocumentContext::WBSLayouts, app::kWBSLayoutCombo, app::kWBSTimescaleCombo,
       [](primavera::document::Document* d) -> std::unique_ptr<Layout> { return primavera::view::WBSLayout::Create(d); }},
      {DocumentContext::ProjectLayouts, app::kProjectLayoutCombo, app::kProjectTimescaleCombo,
       [](primavera::document::Document* d) -> std::unique_ptr<Layout> { return primavera::view::ProjectLayout::Create(d); }},
      {DocumentContext::AssignmentLayouts, app::kAssignmentLayoutCombo, app::kAssignmentTimescaleCombo,
       [](primavera::document::Document* d) -> std::unique_ptr<Layout> {
         return primavera::view::AssignmentLayout::Create(d);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    ASSERT_NE(context->GetCurrentLayout(c.kind)->GetDateRange()->date_scale, 3);
    std::unique_ptr<Layout> made = c.make(context->GetDocument());
    made->SetName(L"Quarterly");
    made->GetDateRange()->date_scale = 3;  // Quarter/Month
    ASSERT_NE(context->AddLayout(c.kind, std::move(made)), nullptr);
    frame->FillActivityLayoutCombo();
    frame->FillWBSLayoutCombo();
    frame->FillProjectLayoutCombo();
    frame->FillAssignmentLayoutCombo();
    const int position = Combo(c.layout_combo)->FindString("Quarterly");
    ASSERT_NE(position, wxNOT_FOUND);
    ASSERT_TRUE(Run(c.layout_combo, position));
    Settle();
    EXPECT_EQ(context->GetCurrentLayout(c.kind)->GetName(), L"Quarterly");
    EXPECT_EQ(Combo(c.timescale_combo)->GetStringSelection(), "Quarter/Month");
  }
}

TEST_F(RibbonFrameTest, OutlineAndGroupDropDownsFollowTheCategoryOnScreen) {
  const app::MenuEntries& activities = frame->GetRuntimeMenu(app::kActivityOutlineButton);
  ASSERT_GE(activities.size(), 4U);
  const std::vector<int> activity_ids = Ids(activities);
  EXPECT_EQ(activity_ids, Ids(app::BuildOutlineMenu(app::kActivityOutlineButton, frame->GetActivityTable())));
  EXPECT_EQ((std::vector<int>(activity_ids.begin(), activity_ids.begin() + 4)),
            (std::vector<int>{1121, 1122, 0, 1651}));
  // The shipped layout groups by WBS: the levels below the all-levels entry
  // are the WBS hierarchy's, one per visible depth.
  ASSERT_GT(activities.size(), 4U);
  const primavera::document::Document* document = context->GetDocument();
  const std::wstring wbs_title = document->field_catalog->FindField(153)->title;
  for (size_t i = 4; i < activities.size(); ++i) {
    EXPECT_TRUE(app::kActivityOutlineIds.Contains(activities[i].id)) << activities[i].id;
    EXPECT_EQ(activities[i].caption.substr(0, wbs_title.size()), wbs_title);
  }
  EXPECT_TRUE(Enabled(app::kActivityOutlineButton));
  // The drop-down's menu holds the same entries.
  wxMenu menu;
  EXPECT_TRUE(frame->AppendRuntimeMenu(app::kActivityOutlineButton, menu));
  ASSERT_EQ(menu.GetMenuItemCount(), activities.size());
  EXPECT_TRUE(menu.FindItemByPosition(2)->IsSeparator());
  EXPECT_EQ(menu.FindItemByPosition(0)->GetId(), 1121);

  frame->SelectCategory(app::kWBSCategory);
  Settle();
  // sample-8.2.xer has no project code types.
  EXPECT_EQ(Ids(frame->GetRuntimeMenu(app::kWBSGroupButton)), (std::vector<int>{2340, 2341, 2342, 2343}));
  EXPECT_TRUE(Enabled(app::kWBSGroupButton));
  const std::vector<int> wbs = Ids(frame->GetRuntimeMenu(app::kWBSOutlineButton));
  ASSERT_GE(wbs.size(), 4U);
  EXPECT_EQ((std::vector<int>(wbs.begin(), wbs.begin() + 4)), (std::vector<int>{1151, 1152, 0, 1701}));

  frame->SelectCategory(app::kProjectsCategory);
  Settle();
  const std::vector<int> projects = Ids(frame->GetRuntimeMenu(app::kProjectGroupButton));
  ASSERT_FALSE(projects.empty());
  EXPECT_EQ(projects.front(), 2394);
  EXPECT_EQ(projects.back(), 2398);
  EXPECT_EQ(Ids(frame->GetRuntimeMenu(app::kProjectOutlineButton)).front(), 1161);

  frame->SelectCategory(app::kResourcesCategory);
  EXPECT_EQ(Ids(frame->GetRuntimeMenu(app::kResourceOutlineButton)), (std::vector<int>{1154, 1155}));
  frame->SelectCategory(app::kOBSCategory);
  EXPECT_EQ(Ids(frame->GetRuntimeMenu(app::kOBSOutlineButton)), (std::vector<int>{1197, 1198}));
  frame->SelectCategory(app::kRolesCategory);
  EXPECT_EQ(Ids(frame->GetRuntimeMenu(app::kRoleOutlineButton)), (std::vector<int>{1201, 1202}));
  EXPECT_TRUE(Enabled(app::kRoleOutlineButton));
  frame->SelectCategory(app::kActivitiesCategory);
}

TEST_F(RibbonFrameTest, GanttPanelCommandsToggleTheChartAndTheSetting) {
  frame->SelectCategory(app::kFormatCategory);
  Settle();
  auto* gantt = dynamic_cast<primavera::view::GanttView*>(primavera::app::HostedView(frame->GetPane(1)));
  ASSERT_NE(gantt, nullptr);
  ASSERT_TRUE(gantt->GetRelationshipLines());
  wxUpdateUIEvent update = Update(1270);
  EXPECT_TRUE(update.GetEnabled());
  EXPECT_TRUE(update.GetChecked());
  EXPECT_TRUE(Run(1270));
  EXPECT_FALSE(gantt->GetRelationshipLines());
  EXPECT_FALSE(Update(1270).GetChecked());
  EXPECT_TRUE(Run(1270));
  EXPECT_TRUE(gantt->GetRelationshipLines());
  // Off stays with the view object; a new file brings a new one with lines on.
  EXPECT_TRUE(Run(1270));
  ASSERT_TRUE(Open());
  Settle();
  gantt = dynamic_cast<primavera::view::GanttView*>(primavera::app::HostedView(frame->GetPane(1)));
  ASSERT_NE(gantt, nullptr);
  EXPECT_TRUE(gantt->GetRelationshipLines());

  bool& hide = primavera::settings::GetAppSettings().HideBarLabels;
  const bool saved = hide;
  hide = false;
  // Hiding labels needs a visible bar that carries one.
  primavera::view::GanttBarList* bars = frame->GetCurrentLayout()->GetGanttBars();
  ASSERT_NE(bars, nullptr);
  ASSERT_GT(bars->GetBarCount(), 0U);
  primavera::view::GanttBar* bar = bars->GetBar(0);
  std::vector<std::unique_ptr<primavera::view::GanttBarLabel>> kept_labels = std::move(bar->labels);
  bar->labels.clear();
  const bool kept_visible = bar->visible;
  bool any_label = false;
  for (size_t i = 0; i < bars->GetBarCount(); ++i)
    any_label = any_label || (bars->GetBar(i)->visible && !bars->GetBar(i)->labels.empty());
  if (!any_label) {
    EXPECT_FALSE(Update(1433).GetEnabled());
  }
  bar->visible = true;
  bar->AddLabel(131, 1);
  EXPECT_TRUE(Update(1433).GetEnabled());
  EXPECT_FALSE(Update(1433).GetChecked());
  EXPECT_TRUE(Run(1433));
  EXPECT_TRUE(hide);
  EXPECT_TRUE(Update(1433).GetChecked());
  EXPECT_TRUE(Run(1433));
  EXPECT_FALSE(hide);
  hide = saved;
  bar->labels = std::move(kept_labels);
  bar->visible = kept_visible;

  // Without the chart beside the table both are disabled and do nothing.
  frame->GetTopSplitter()->HideColumn();
  EXPECT_FALSE(Enabled(1270));
  EXPECT_FALSE(Enabled(1433));
  EXPECT_FALSE(Run(1433));
  EXPECT_EQ(hide, saved);
  frame->GetTopSplitter()->ShowColumn();
}

TEST_F(RibbonFrameTest, TraceLogicAndUsageCommandsWaitForTheirViews) {
  frame->SelectCategory(app::kFormatCategory);
  Settle();
  primavera::settings::AppSettings& settings = primavera::settings::GetAppSettings();
  const primavera::settings::AppSettings saved = settings;

  // The panel shows the settings.
  auto* pred = dynamic_cast<wxTextCtrl*>(frame->FindWindow(app::kTraceLogicPredLevelEdit));
  auto* succ = dynamic_cast<wxTextCtrl*>(frame->FindWindow(app::kTraceLogicSuccLevelEdit));
  ASSERT_NE(pred, nullptr);
  ASSERT_NE(succ, nullptr);
  EXPECT_EQ(pred->GetValue(), wxString::Format("%u", settings.TraceLogicNumberOfPredecessorsLevel));
  EXPECT_EQ(succ->GetValue(), wxString::Format("%u", settings.TraceLogicNumberOfSuccessorsLevel));
  wxChoice* styles = Combo(app::kTraceLogicBoxStyleCombo);
  ASSERT_EQ(styles->GetCount(), 6U);
  EXPECT_EQ(styles->GetSelection(), settings.TraceLogicBoxStyle);

  // The level edits keep digits only, the caret at the end.
  pred->SetValue("12a3");
  EXPECT_EQ(pred->GetValue(), "123");
  EXPECT_EQ(pred->GetInsertionPoint(), 3);
  succ->SetValue("x4");
  EXPECT_EQ(succ->GetValue(), "4");

  // No trace-logic view is in the bottom-left pane: the panel is disabled and
  // its commands change nothing.
  for (int id : {1436, 1438, 1434, 1424, 1425}) {
    EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_FALSE(Run(id, 2)) << id;
  }
  EXPECT_EQ(settings.TraceLogicNumberOfPredecessorsLevel, saved.TraceLogicNumberOfPredecessorsLevel);
  EXPECT_EQ(settings.TraceLogicNumberOfSuccessorsLevel, saved.TraceLogicNumberOfSuccessorsLevel);
  EXPECT_EQ(settings.TraceLogicBoxStyle, saved.TraceLogicBoxStyle);
  EXPECT_EQ(settings.TraceLogicZoom, saved.TraceLogicZoom);

  // No usage list is in the pane either: By Resource and By Role do nothing.
  primavera::view::HistogramSettings* histogram = context->GetCurrentActivityLayout()->GetHistogramSettings();
  ASSERT_NE(histogram, nullptr);
  const int32_t option = histogram->rup_option;
  for (int id : {1574, 1575}) {
    EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_FALSE(Update(id).GetChecked()) << id;
    EXPECT_FALSE(Run(id)) << id;
  }
  EXPECT_EQ(histogram->rup_option, option);

  // Legend and the column choosers are not built; Bars and Options open
  // dialogs the frame alone does not have (the dialogs' tests run them).
  for (int id : {1431, 1440, 1576, 1577, 1625}) EXPECT_FALSE(Enabled(id)) << id;
  settings = saved;
}

TEST(RibbonFrameWithoutDocument, RunTimeControlsStayEmpty) {
  if (wxTheApp == nullptr) GTEST_SKIP() << "no display (run under xvfb-run)";
  auto* frame = new CMainFrame();
  frame->FillControlsAfterOpen();
  for (int category = 0; category <= app::kFormatCategory; ++category) frame->FillCategoryControls(category);
  for (int button : {1650, 1700, 1750, 1800, 1850, 1900, 1950, 2339, 2393, 2096}) {
    EXPECT_TRUE(frame->GetRuntimeMenu(button).empty()) << button;
    wxUpdateUIEvent update(button);
    frame->ProcessWindowEvent(update);
    if (button != 2096) {
      EXPECT_FALSE(update.GetEnabled()) << button;
    }
  }
  EXPECT_EQ(dynamic_cast<wxChoice*>(frame->FindWindow(app::kActivityLayoutCombo))->GetCount(), 0U);
  EXPECT_EQ(dynamic_cast<wxChoice*>(frame->FindWindow(app::kTraceLogicBoxStyleCombo))->GetCount(), 0U);
  frame->Destroy();
  Settle();
}

// The help button at the end of the tab row, clicked as the user clicks it,
// hands the help page to the desktop's browser; so does its command.
TEST(RibbonHelpButton, OpensTheHelpPageInTheBrowser) {
  if (wxTheApp == nullptr) GTEST_SKIP() << "no display (run under xvfb-run)";
  std::vector<std::wstring> opened;
  primavera::uikit::SetAddressOpener([&opened](const std::wstring& address) {
    opened.push_back(address);
    return true;
  });
  // In an event loop, where the ribbon paints: it places the button then.
  primavera::testing::SampleFrame sample_frame;
  ASSERT_TRUE(sample_frame.Open(primavera::testing::DemoSchedule()));
  CMainFrame* frame = sample_frame.frame();
  wxRibbonBar* ribbon = frame->GetRibbon();
  const int category = frame->GetCurrentCategory();
  // From the right end of the tab row leftwards, until a click lands on it.
  for (int x = ribbon->GetClientSize().x - 2; x > ribbon->GetClientSize().x - 80 && opened.empty(); x -= 2)
    for (int y = 4; y <= 20 && opened.empty(); y += 4) {
      primavera::testing::ClickRibbonAt(*ribbon, wxPoint(x, y));
      Settle();
    }
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened.front(), primavera::settings::HelpPageAddress());
  EXPECT_EQ(frame->GetCurrentCategory(), category);
  EXPECT_EQ(frame->GetLastRoutedCommand(), app::kHelpCommand);
  wxCommandEvent command(wxEVT_MENU, app::kHelpCommand);
  frame->ProcessWindowEvent(command);
  EXPECT_EQ(opened.size(), 2u);
  primavera::uikit::SetAddressOpener(nullptr);
  sample_frame.Close(true);
}

// A frame 1600 pixels wide in each interface language in turn, handed to
// `check` on screen; the later frames of this process start in English again.
void InEveryLanguage(const std::function<void(const wchar_t* code, CMainFrame& frame)>& check) {
  primavera::settings::ScopedAppSettings restore;
  primavera::testing::TempFolder config;
  ::platform::ConfigStore store(config.path() / "user.conf", config.path() / "machine.conf");
  ::platform::ScopedConfigStore scoped(store);
  for (const wchar_t* code : {L"ENU", L"DEU", L"FRA", L"ESP", L"RUS", L"CHS", L"JPN", L"ITA", L"KOR"}) {
    ASSERT_TRUE(store.Write(primavera::kProgramKey, L"Language", code));
    auto* frame = new CMainFrame();
    frame->SetSize(wxSize(1600, 1000));
    frame->Show();
    Settle();
    check(code, *frame);
    frame->Destroy();
    Settle();
  }
  primavera::SelectInterfaceLanguage(primavera::Translator::GetInstance(), L"ENU", 0);
  app::LoadResourceStrings(L"ENU");
}

// In every interface language each panel caption fits its panel: the
// ribbon cuts a caption wider than the room between the panel's borders
// (two pixels each side).
TEST(RibbonFrameWithoutDocument, PanelCaptionsFitTheirPanelsInEveryLanguage) {
  if (wxTheApp == nullptr) GTEST_SKIP() << "no display (run under xvfb-run)";
  InEveryLanguage([](const wchar_t* code, CMainFrame& frame) {
    wxRibbonBar* ribbon = frame.GetRibbon();
    const wxFont font = ribbon->GetArtProvider()->GetFont(wxRIBBON_ART_PANEL_LABEL_FONT);
    size_t panels = 0;
    for (size_t page = 0; page < ribbon->GetPageCount(); ++page) {
      const bool shown = ribbon->SetActivePage(page);
      Settle();
      for (wxWindow* child : ribbon->GetPage(page)->GetChildren()) {
        auto* panel = dynamic_cast<wxRibbonPanel*>(child);
        if (panel == nullptr) continue;
        ++panels;
        int width = 0, height = 0;
        panel->GetTextExtent(panel->GetLabel(), &width, &height, nullptr, nullptr, &font);
        const std::string where = ::platform::WideToUtf8(code) + " " + panel->GetLabel().utf8_string();
        EXPECT_LE(width + 4, panel->GetMinSize().x) << where;
        if (shown) {
          EXPECT_LE(width + 4, panel->GetSize().x) << where;
        }
      }
    }
    EXPECT_GT(panels, 20u) << ::platform::WideToUtf8(code);
  });
}

// In every interface language, on a frame 1600 pixels wide, every page
// holds its panels whole: a page wider than the ribbon cuts its last panel
// at the edge, mid-word and without "…", and hides it behind a scroll
// arrow. A list narrower than one of its texts ends that text with "…".
TEST(RibbonFrameWithoutDocument, EveryPageFitsA1600PixelFrameAndItsListsEndCutTextsWithEllipsis) {
  if (wxTheApp == nullptr) GTEST_SKIP() << "no display (run under xvfb-run)";
  InEveryLanguage([](const wchar_t* code, CMainFrame& frame) {
    wxRibbonBar* ribbon = frame.GetRibbon();
    for (size_t page = 0; page < ribbon->GetPageCount(); ++page) ribbon->ShowPage(page, true);
    ribbon->Realize();
    Settle();
    size_t pages = 0, lists = 0;
    for (size_t page = 0; page < ribbon->GetPageCount(); ++page) {
      ASSERT_TRUE(ribbon->SetActivePage(page));
      Settle();
      wxRibbonPage* shown = ribbon->GetPage(page);
      const int room = shown->GetClientSize().x;
      ASSERT_GT(room, 1500);
      ++pages;
      for (wxWindow* child : shown->GetChildren()) {
        auto* panel = dynamic_cast<wxRibbonPanel*>(child);
        if (panel == nullptr) continue;
        const std::string where = ::platform::WideToUtf8(code) + " " + shown->GetLabel().utf8_string() + " / " +
                                  panel->GetLabel().utf8_string();
        EXPECT_GE(panel->GetPosition().x, 0) << where;
        EXPECT_LE(panel->GetPosition().x + panel->GetSize().x, room) << where;
        for (wxWindow* control : panel->GetChildren())
          if (auto* list = dynamic_cast<wxChoice*>(control)) {
            EXPECT_TRUE(platform::draw::EndsTextsWithEllipsis(*list)) << where << " " << list->GetId();
            ++lists;
          }
      }
    }
    EXPECT_EQ(pages, 14u) << ::platform::WideToUtf8(code);
    EXPECT_GT(lists, 10u) << ::platform::WideToUtf8(code);
  });
}

// The ribbon the frame builds, walked tab by tab, panel by panel and
// element by element, against the hand-kept list: nothing missing, nothing
// extra, each element on its tab, in its panel, saying its caption.
TEST(RibbonFrameWithoutDocument, TabsPanelsAndElementsAreTheListedOnes) {
  if (wxTheApp == nullptr) GTEST_SKIP() << "no display (run under xvfb-run)";
  std::vector<std::string> problems;
  const std::vector<ExpectedElement> expected_elements = ReadExpectedRibbon(problems);
  ASSERT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
  struct Tab {
    int index;
    std::string caption;
    std::set<std::string> elements;
    bool found = false;
  };
  std::vector<Tab> expected;
  for (const ExpectedElement& e : expected_elements) {
    auto tab = std::find_if(expected.begin(), expected.end(), [&](const Tab& t) { return t.index == e.tab; });
    if (tab == expected.end()) tab = expected.insert(expected.end(), Tab{e.tab, Text(e.tab_caption), {}});
    tab->elements.insert(ElementKey(Text(e.panel), e.command, Text(e.caption), e.kind));
  }

  auto* frame = new CMainFrame();
  frame->SetSize(wxSize(1600, 1000));
  frame->Show();
  Settle();
  wxRibbonBar* ribbon = frame->GetRibbon();
  // Every tab on show, so each page lays out its panels when it is picked.
  for (size_t page = 0; page < ribbon->GetPageCount(); ++page) ribbon->ShowPage(page, true);
  ribbon->Realize();
  std::vector<std::string> missing, extra;
  for (size_t page = 0; page < ribbon->GetPageCount(); ++page) {
    ribbon->SetActivePage(page);
    Settle();
    wxRibbonPage* shown = ribbon->GetPage(page);
    std::set<std::string> elements;
    for (wxWindow* child : shown->GetChildren()) {
      if (auto* panel = dynamic_cast<wxRibbonPanel*>(child)) {
        const std::set<std::string> in_panel = PanelElements(*panel);
        elements.insert(in_panel.begin(), in_panel.end());
      } else {
        extra.push_back(Utf8(shown->GetLabel()) + ": a window outside the panels, id " + std::to_string(child->GetId()));
      }
    }
    // Two tabs share a caption (Progress Update): the page is the listed tab
    // of its caption that it matches, else the first one still unmatched.
    Tab* tab = nullptr;
    for (Tab& candidate : expected) {
      if (candidate.found || candidate.caption != Utf8(shown->GetLabel())) continue;
      if (tab == nullptr || candidate.elements == elements) tab = &candidate;
      if (candidate.elements == elements) break;
    }
    if (tab == nullptr) {
      extra.push_back("tab \"" + Utf8(shown->GetLabel()) + "\"");
      continue;
    }
    tab->found = true;
    const std::string where = "tab " + std::to_string(tab->index) + " \"" + tab->caption + "\": ";
    for (const std::string& element : tab->elements)
      if (elements.count(element) == 0) missing.push_back(where + element);
    for (const std::string& element : elements)
      if (tab->elements.count(element) == 0) extra.push_back(where + element);
  }
  for (const Tab& tab : expected)
    if (!tab.found) missing.push_back("tab " + std::to_string(tab.index) + " \"" + tab.caption + "\"");
  EXPECT_TRUE(missing.empty()) << "missing from the ribbon:\n" << ::testing::PrintToString(missing);
  EXPECT_TRUE(extra.empty()) << "in the ribbon but not listed:\n" << ::testing::PrintToString(extra);
  frame->Destroy();
  Settle();
}

// The list holds numbers only: what is written down beside an element
// elsewhere (its id name, its English caption, its handlers) has no place in
// it, each number names a text the language table has, and no element is
// listed twice on a tab.
TEST(ExpectedRibbonList, HoldsNumbersThatNameTexts) {
  std::vector<std::string> problems;
  const std::vector<ExpectedElement> elements = ReadExpectedRibbon(problems);
  EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
  EXPECT_GT(elements.size(), 100u);
  app::LoadResourceStrings(L"ENU");
  std::map<int, int> tab_captions;
  std::set<std::pair<int, int>> seen;
  for (const ExpectedElement& e : elements) {
    const std::string row = std::to_string(e.tab) + " " + std::to_string(e.command);
    EXPECT_TRUE(seen.insert({e.tab, e.command}).second) << "listed twice: " << row;
    EXPECT_TRUE(tab_captions.emplace(e.tab, e.tab_caption).first->second == e.tab_caption)
        << "a second caption for tab " << e.tab;
    for (int text : {e.tab_caption, e.panel, e.caption})
      if (text != 0) {
        EXPECT_FALSE(app::ResourceString(text).empty()) << row << ": no text " << text;
      }
    EXPECT_GT(e.command, 0) << row;
  }
  EXPECT_EQ(tab_captions.size(), 14u);
}

TEST_F(RibbonFrameTest, ContextCategoriesShowOnlyBesideTheirCategory) {
  constexpr int kAssignmentsProgress = 11, kActivitiesProgress = 12;
  struct Case {
    int selected;
    bool format, activities_progress, assignments_progress;
  };
  const Case cases[] = {
      {app::kActivitiesCategory, true, true, false},   {app::kWBSCategory, false, false, false},
      {app::kAssignmentsCategory, false, false, true}, {kAssignmentsProgress, false, false, true},
      {kActivitiesProgress, true, true, false},        {app::kFormatCategory, true, true, false},
      {app::kProjectsCategory, false, false, false},   {kAssignmentsProgress, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selected);
    frame->SelectCategory(c.selected);
    EXPECT_EQ(frame->IsCategoryShown(app::kFormatCategory), c.format);
    EXPECT_EQ(frame->IsCategoryShown(kActivitiesProgress), c.activities_progress);
    EXPECT_EQ(frame->IsCategoryShown(kAssignmentsProgress), c.assignments_progress);
    EXPECT_TRUE(frame->IsCategoryShown(c.selected));
  }
}

}  // namespace
