// The detail panes of the frame as used (xvfb-run): in every category with a
// detail pane, a selected row shows its details, every section places the
// sub-panes it names with the frame's views in them, and each section is
// painted, host and sub-panes together, into a picture (saved in the folder
// PLANDECK_DETAIL_PNG_DIR names). The go-to buttons jump to the other
// activity of a relationship, also across a collapsed band and to an
// activity the filter hides.

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/evtloop.h>
#include <wx/image.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/activity_commands.h"
#include "app/main_frame.h"
#include "app/pane/detail_sub_panes.h"
#include "app/pane/primavera_view.h"
#include "app/pane_factory.h"
#include "app/resource_strings.h"
#include "app/ribbon_lists.h"
#include "frame_test_environment.h"
#include "hidden_activity.h"
#include "model/document.h"
#include "model/records.h"
#include "platform/config.h"
#include "platform/draw/wx/wx_surface.h"
#include "platform/utf8.h"
#include "settings/app_settings.h"
#include "settings/document_context.h"
#include "support/temp_folder.h"
#include "texts/language_step.h"
#include "values/translator.h"
#include "viewmodel/filter_value.h"
#include "viewmodel/filters.h"
#include "viewmodel/layout.h"
#include "viewmodel/layout_kinds.h"
#include "viewmodel/layout_settings.h"
#include "views/charts/usage_lists.h"
#include "views/details/activity_sub_tables.h"
#include "views/details/detail_sub_table_view.h"
#include "views/details/detail_view.h"
#include "views/tables/activity_table_view.h"
#include "views/tables/layout_table_view.h"
#include "views/tables/view.h"

namespace {

namespace fs = std::filesystem;
using namespace primavera::app;
using primavera::testing::Settle;
namespace view = primavera::view;

const primavera::testing::FrameTestEnvironment& environment = primavera::testing::RegisterFrameTestEnvironment();

// A shown frame with a schedule open, closed when the test ends.
class OpenFrame {
 public:
  ::testing::AssertionResult Open(const fs::path& file) { return frame_.Open(file); }
  ~OpenFrame() { frame_.Close(true); }
  ::CMainFrame* frame() const { return frame_.frame(); }

 private:
  primavera::testing::SampleFrame frame_;
};

PrimaveraView* Pane(::CMainFrame& frame, int index) { return dynamic_cast<PrimaveraView*>(frame.GetPane(index)); }

// How much a row has to show in the detail panes, to pick a rich one.
int Richness(view::Row& row) {
  if (primavera::model::ActivityRecord* a = row.IsActivityRow() ? row.GetActivity() : nullptr)
    return static_cast<int>(!a->predecessors.empty() + !a->successors.empty() + !a->assignments.empty() +
                            !a->notebooks.empty() + !a->steps.empty() + !a->code_assignments.empty() +
                            !a->expenses.empty() + (a->feedback != nullptr) + (a->note != nullptr));
  if (primavera::model::WBSRecord* w = row.IsWBSRow() ? row.GetWBS() : nullptr) return !w->memos.empty();
  if (primavera::model::Project* p = row.IsProjectRow() ? row.GetProject() : nullptr)
    return !p->code_assignments.empty();
  if (primavera::model::ResourceRecord* r = row.IsResourceRow() ? row.GetResource() : nullptr)
    return !r->rsrc_notes.to_text().empty();
  return row.IsAssignmentRow() ? 1 : 0;
}

// Selects the richest row of the table (expanding it all first).
view::Row* SelectRichRow(view::View& table) {
  table.ExpandAll();
  table.Rebuild();
  view::RowList& rows = *table.GetVisibleRows();
  view::Row* best = nullptr;
  int best_score = -1;
  for (size_t i = 0; i < rows.GetRowCount(); ++i) {
    view::Row* row = rows.GetRow(i);
    row->selected = false;
    if (const int score = Richness(*row); score > best_score) {
      best = row;
      best_score = score;
    }
  }
  if (best) best->selected = true;
  return best;
}

// The host's View, then every shown sub-pane's View where it stands, into
// one picture; the go-to buttons as outlined boxes.
wxImage PaintHost(PrimaveraView& host) {
  const wxSize size = host.GetClientSize();
  wxBitmap bitmap(size.x, size.y, 24);
  {
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    auto paint = [&dc](PrimaveraView& pane, wxPoint at) {
      view::View* shown = pane.GetView();
      if (!shown) return;
      const wxSize client = pane.GetClientSize();
      dc.SetDeviceOrigin(at.x, at.y);
      dc.SetClippingRegion(0, 0, client.x, client.y);
      dc.SetBrush(*wxWHITE_BRUSH);
      dc.SetPen(*wxTRANSPARENT_PEN);
      dc.DrawRectangle(0, 0, client.x, client.y);
      {
        platform::draw::WxSurface surface(dc, nullptr);
        view::ViewCanvas& canvas = shown->GetCanvas();
        canvas.SetOffsets(pane.GetScrollPos(wxHORIZONTAL), pane.GetScrollPos(wxVERTICAL));
        const view::ViewCanvas::Pass pass(canvas, surface);
        shown->Draw({0, 0, static_cast<float>(client.x), static_cast<float>(client.y)});
      }
      dc.DestroyClippingRegion();
      dc.SetDeviceOrigin(0, 0);
    };
    paint(host, {0, 0});
    for (wxWindow* child : host.GetChildren()) {
      if (!child->IsShown()) continue;
      if (auto* sub = dynamic_cast<PrimaveraView*>(child)) {
        paint(*sub, child->GetPosition());
        dc.SetPen(wxPen(wxColour(160, 160, 160)));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(child->GetRect());
      } else {
        dc.SetPen(wxPen(wxColour(80, 80, 80)));
        dc.SetBrush(wxBrush(wxColour(225, 225, 225)));
        dc.DrawRectangle(child->GetRect());
        dc.DrawLabel(child->GetLabel(), child->GetRect(), wxALIGN_CENTRE);
      }
    }
  }
  return bitmap.ConvertToImage();
}

std::string FileSafe(std::wstring text) {
  std::string out;
  for (wchar_t c : text) out += std::isalnum(static_cast<unsigned char>(c)) && c < 128 ? static_cast<char>(c) : '_';
  while (!out.empty() && out.back() == '_') out.pop_back();
  return out;
}

// A layout may keep the bottom row closed; the pictures need it open.
void OpenBottomRow(::CMainFrame& frame) {
  CPrimSplitterWnd* outer = frame.GetOuterSplitter();
  if (frame.GetPane(2)->GetClientSize().y >= 300) return;
  if (outer->GetRowCount() == 1) outer->ShowRow();
  outer->SetFirstSize(outer->GetClientSize().y - 360);
  Settle();
}

struct DetailCategory {
  int category;
  const char* name;
  view::ViewKind table, detail;
};

constexpr DetailCategory kCategories[] = {
    {kActivitiesCategory, "activity", view::ViewKind::kActivityTable, view::ViewKind::kActivityDetail},
    {kWBSCategory, "wbs", view::ViewKind::kWBSTable, view::ViewKind::kWBSDetail},
    {kProjectsCategory, "project", view::ViewKind::kProjectTable, view::ViewKind::kProjectDetail},
    {kResourcesCategory, "resource", view::ViewKind::kResourceTable, view::ViewKind::kResourceDetail},
    {kAssignmentsCategory, "assignment", view::ViewKind::kAssignmentTable, view::ViewKind::kAssignmentDetail},
};

void PaintEverySection(const fs::path& file, const std::string& tag) {
  OpenFrame open;
  ASSERT_TRUE(open.Open(file));
  ::CMainFrame& frame = *open.frame();
  const char* folder = std::getenv("PLANDECK_DETAIL_PNG_DIR");
  for (const DetailCategory& c : kCategories) {
    frame.SelectCategory(c.category);
    Settle();
    view::View* table = HostedView(frame.GetPane(0));
    ASSERT_NE(table, nullptr) << c.name;
    EXPECT_EQ(table->Kind(), c.table);
    auto* detail = dynamic_cast<view::DetailView*>(HostedView(frame.GetPane(2)));
    ASSERT_NE(detail, nullptr) << c.name << ": no detail pane below the table";
    EXPECT_EQ(detail->Kind(), c.detail);
    EXPECT_EQ(detail->GetPartner(), table);
    ASSERT_NE(SelectRichRow(*table), nullptr) << c.name;
    PrimaveraView& host = *Pane(frame, 2);
    OpenBottomRow(frame);
    ASSERT_GT(host.GetClientSize().y, 0) << c.name << ": the bottom row is closed";
    ASSERT_GT(host.GetClientSize().x, 0) << c.name;
    for (const std::wstring& caption : detail->GetSectionCaptions()) {
      detail->SetCurrentSection(caption);
      host.ArrangeDetailSubViews();
      Settle();
      const SubPanePlan plan = PlanDetailSubPanes(detail->Kind(), caption);
      for (const SubPaneUse& use : plan.uses) {
        wxWindow* sub = frame.GetDetailSubPane(use.pane);
        ASSERT_NE(sub, nullptr);
        EXPECT_TRUE(sub->IsShown()) << c.name << " " << platform::WideToUtf8(caption);
        EXPECT_EQ(HostedView(sub), frame.GetDetailSubView(use.view));
        EXPECT_GT(sub->GetSize().x, 100);
      }
      for (int pane = 0; pane < 4; ++pane) {
        const bool used = std::any_of(plan.uses.begin(), plan.uses.end(),
                                      [&](const SubPaneUse& use) { return use.pane == pane; });
        if (!used) {
          EXPECT_FALSE(frame.GetDetailSubPane(pane)->IsShown()) << c.name << " " << pane;
        }
      }
      EXPECT_EQ(frame.GetGoToButton(false)->IsShown(), plan.go_to_buttons);
      const wxImage image = PaintHost(host);
      ASSERT_TRUE(image.IsOk());
      // The section list is grey and the current caption blue.
      EXPECT_EQ(image.GetRed(200, image.GetHeight() - 5), 240);
      if (folder)
        image.SaveFile(wxString((fs::path(folder) / (tag + "-" + c.name + "-" + FileSafe(caption) + ".png")).native()),
                       wxBITMAP_TYPE_PNG);
    }
    detail->SetCurrentSection(detail->GetSectionCaptions().front());
  }
}

class DetailPanesOnScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    if (environment.toolkit() == nullptr || !environment.toolkit()->IsReady())
      GTEST_SKIP() << "no display (run under xvfb-run)";
  }
};

TEST_F(DetailPanesOnScreen, EverySectionOfTheDemo) { PaintEverySection(primavera::testing::DemoSchedule(), "demo"); }

TEST_F(DetailPanesOnScreen, EverySectionOfTheSample) {
  PLANDECK_SKIP_WITHOUT_SHARED_SAMPLES();
  PaintEverySection(primavera::testing::SamplesFolder() / "xer" / "sample-8.2.xer", "sample-8.2");
}

// The shipped activity layout keeps its tab as "General"; in every language
// the activity details open on that section, and again after another
// section was chosen and the category left and entered. A layout tab saved
// as a translated caption opens that section.
TEST_F(DetailPanesOnScreen, TheLayoutsTabOpensInEveryLanguage) {
  for (const wchar_t* language : {L"ENU", L"DEU", L"FRA", L"JPN"}) {
    SCOPED_TRACE(platform::WideToUtf8(language));
    primavera::settings::ScopedAppSettings restore;
    primavera::testing::TempFolder config;
    platform::ConfigStore store(config.path() / "user.conf", config.path() / "machine.conf");
    platform::ScopedConfigStore scoped(store);
    ASSERT_TRUE(store.Write(primavera::kProgramKey, L"Language", language));
    {
      OpenFrame open;
      ASSERT_TRUE(open.Open(primavera::testing::DemoSchedule()));
      ::CMainFrame& frame = *open.frame();
      frame.SelectCategory(kActivitiesCategory);
      Settle();
      auto* detail = dynamic_cast<view::DetailView*>(HostedView(frame.GetPane(2)));
      ASSERT_NE(detail, nullptr);
      const std::wstring general = primavera::GetText(51632), status = primavera::GetText(51945);
      ASSERT_NE(general, L"");
      EXPECT_EQ(detail->GetCurrentSection(), general);
      auto enter_again = [&] {
        frame.SelectCategory(kWBSCategory);
        Settle();
        frame.SelectCategory(kActivitiesCategory);
        Settle();
      };
      detail->SetCurrentSection(status);
      enter_again();
      EXPECT_EQ(detail->GetCurrentSection(), general);
      view::PaneSettings* panes = frame.GetContext()->GetCurrentActivityLayout()->GetPaneSettings();
      ASSERT_NE(panes, nullptr);
      EXPECT_EQ(panes->active_tab, L"General");
      panes->SetActiveTab(status);
      enter_again();
      EXPECT_EQ(detail->GetCurrentSection(), status);
      panes->SetActiveTab(L"General");
    }
  }
  // The later frames of this process start in English again.
  primavera::SelectInterfaceLanguage(primavera::Translator::GetInstance(), L"ENU", 0);
  LoadResourceStrings(L"ENU");
}

// The Relationships section of the demo's activity with predecessors, the
// predecessor table's first row selected.
struct Relationships {
  view::ActivityTableView* table = nullptr;
  view::RelationshipTableView* predecessors = nullptr;
  PrimaveraView* host = nullptr;
  primavera::model::ActivityRecord* target = nullptr;
};

Relationships OpenRelationships(::CMainFrame& frame, primavera::model::ActivityRecord* from) {
  Relationships r;
  r.table = static_cast<view::ActivityTableView*>(HostedView(frame.GetPane(0)));
  r.host = Pane(frame, 2);
  view::Row* row = r.table->RevealActivity(from);
  if (!row) return r;
  auto* detail = static_cast<view::DetailView*>(HostedView(frame.GetPane(2)));
  detail->SetCurrentSection(primavera::GetText(83079));
  r.host->ArrangeDetailSubViews();
  r.predecessors = static_cast<view::RelationshipTableView*>(HostedView(frame.GetDetailSubPane(0)));
  return r;
}

TEST_F(DetailPanesOnScreen, GoToButtonsJumpToTheOtherActivity) {
  OpenFrame open;
  ASSERT_TRUE(open.Open(primavera::testing::DemoSchedule()));
  ::CMainFrame& frame = *open.frame();
  frame.SelectCategory(kActivitiesCategory);
  Settle();
  auto* table = static_cast<view::ActivityTableView*>(HostedView(frame.GetPane(0)));
  ASSERT_TRUE(table && table->IsActivityTableView());
  // An activity far down the list whose first predecessor lies elsewhere.
  primavera::model::ActivityRecord* from =
      primavera::testing::ActivityWithPredecessorElsewhere(*table->GetDocument(), true);
  ASSERT_NE(from, nullptr);
  primavera::model::ActivityRecord* target = from->predecessors[0]->predecessor;

  struct Case {
    const char* name;
    bool collapse;
    bool filter_out;
  };
  for (const Case c : {Case{"plain", false, false}, Case{"collapsed band", true, false},
                       Case{"hidden by the filter", false, true}}) {
    SCOPED_TRACE(c.name);
    Relationships r = OpenRelationships(frame, from);
    ASSERT_NE(r.predecessors, nullptr);
    ASSERT_TRUE(r.predecessors->IsRelationshipTableView());
    wxWindow* button = frame.GetGoToButton(false);
    ASSERT_TRUE(button->IsShown());
    EXPECT_FALSE(button->IsEnabled()) << "no relationship selected yet";
    r.predecessors->GetVisibleRows()->GetRow(0)->selected = true;
    r.host->UpdateGoToButtons();
    EXPECT_TRUE(button->IsEnabled());
    if (c.collapse) {
      table->CollapseAll();
      table->Rebuild();
      ASSERT_EQ(table->GetVisibleRows()->FindRowOf(target), nullptr);
    }
    std::unique_ptr<view::FilterDefinition> definition;
    if (c.filter_out) {
      definition = primavera::testing::FilterOut(*table->GetLayout(), *target);
      table->DropRowTree();
      table->Rebuild();
      ASSERT_EQ(table->GetVisibleRows()->FindRowOf(target), nullptr);
    }
    r.host->OnGoToPredecessor();
    Settle();
    view::Row* selected = table->GetSelectedRow();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->GetActivity(), target);
    // The row is in view in the table's pane.
    PrimaveraView& top = *Pane(frame, 0);
    const float y = selected->GetTableRect().y - static_cast<float>(top.GetScrollPos(wxVERTICAL));
    EXPECT_GE(y, 0);
    EXPECT_LE(y, static_cast<float>(top.GetClientSize().y));
    if (c.filter_out) {
      table->GetLayout()->SetFilters(nullptr);
      target->shown_despite_filters = false;
      table->DropRowTree();
      table->Rebuild();
    }
  }
  // Without a selected activity the buttons stay disabled.
  Relationships r = OpenRelationships(frame, from);
  for (size_t i = 0; i < table->GetVisibleRows()->GetRowCount(); ++i)
    table->GetVisibleRows()->GetRow(i)->selected = false;
  r.host->UpdateGoToButtons();
  EXPECT_FALSE(frame.GetGoToButton(false)->IsEnabled());
  EXPECT_FALSE(frame.GetGoToButton(true)->IsEnabled());
}

// Counts, while it is installed, the paints of panes and every window
// moved, resized, shown or hidden, and the timers that ran.
class ScreenActivity : public wxEventFilter {
 public:
  ScreenActivity() { wxEvtHandler::AddFilter(this); }
  ~ScreenActivity() override { wxEvtHandler::RemoveFilter(this); }
  ScreenActivity(const ScreenActivity&) = delete;
  ScreenActivity& operator=(const ScreenActivity&) = delete;
  int FilterEvent(wxEvent& event) override {
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_PAINT && dynamic_cast<PrimaveraView*>(event.GetEventObject()) != nullptr) ++paints;
    if (type == wxEVT_SIZE || type == wxEVT_MOVE || type == wxEVT_SHOW) ++changes;
    if (type == wxEVT_TIMER) ++timers;
    return Event_Skip;
  }
  int paints = 0, changes = 0, timers = 0;
};

// True once a stretch of the event loop passes with nothing painted and no
// timer run; false when every stretch of many paints something. A stretch
// is timed, since what it looks for is: longer than the 100 ms the frame's
// polling timers take, so one that keeps running shows; it ends with a
// frame drawn by every window, so one that keeps painting shows too.
bool ComesToRest() {
  for (int stretch = 0; stretch < 30; ++stretch) {
    if (!Settle()) return false;
    ScreenActivity activity;
    primavera::testing::RunEventsFor(std::chrono::milliseconds(150));
    if (!Settle()) return false;
    if (activity.paints == 0 && activity.timers == 0) return true;
  }
  return false;
}

TEST_F(DetailPanesOnScreen, ArrangedDetailsComeToRestAndAnIdleWindowPaintsNothing) {
  OpenFrame open;
  ASSERT_TRUE(open.Open(primavera::testing::DemoSchedule()));
  ::CMainFrame& frame = *open.frame();
  PrimaveraView& host = *Pane(frame, 2);
  const struct {
    int category;
    int details_command;
    int section;  // a section with sub-panes, or 0
  } steps[] = {{kResourcesCategory, 1139, 51634}, {kAssignmentsCategory, 1274, 0}, {kActivitiesCategory, 1404, 83079}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.category);
    frame.SelectCategory(step.category);
    primavera::testing::SettleUntil(
        [&] {
          view::View* shown = HostedView(frame.GetPane(0));
          return shown != nullptr && shown == frame.TableViewOfCategory(step.category);
        },
        "the category's table");
    view::View* table = HostedView(frame.GetPane(0));
    ASSERT_NE(table, nullptr);
    ASSERT_NE(SelectRichRow(*table), nullptr);
    frame.GetPane(0)->Refresh();
    // Details on.
    if (frame.GetPane(2)->GetClientSize().y <= 0) {
      ASSERT_TRUE(primavera::testing::RunFrameCommand(frame, step.details_command));
    }
    Settle();
    ASSERT_GT(frame.GetPane(2)->GetClientSize().y, 0);
    auto* detail = dynamic_cast<view::DetailView*>(HostedView(frame.GetPane(2)));
    ASSERT_NE(detail, nullptr);
    if (step.section != 0) detail->SetCurrentSection(primavera::GetText(step.section));
    host.ArrangeDetailSubViews();
    EXPECT_TRUE(ComesToRest()) << "details on";
    // Arranged again with nothing changed: no window moves, shows or hides.
    {
      ScreenActivity again;
      host.ArrangeDetailSubViews();
      Settle();
      EXPECT_EQ(again.changes, 0);
    }
    EXPECT_TRUE(ComesToRest()) << "arranged again";
    // Details off.
    ASSERT_TRUE(primavera::testing::RunFrameCommand(frame, step.details_command));
    Settle();
    EXPECT_EQ(frame.GetPane(2)->GetClientSize().y, 0);
    EXPECT_TRUE(ComesToRest()) << "details off";
  }
}

// The pointer a pane shows after the mouse moved (with or without the left
// button) or pressed at a point of its client area.
wxStockCursor PointerAfter(PrimaveraView& pane, wxEventType type, primavera::FloatPoint content, bool left_down) {
  wxMouseEvent event(type);
  event.SetPosition(wxPoint(static_cast<int>(content.x) - pane.GetScrollPos(wxHORIZONTAL),
                            static_cast<int>(content.y) - pane.GetScrollPos(wxVERTICAL)));
  event.SetLeftDown(left_down);
  event.SetEventObject(&pane);
  pane.ProcessWindowEvent(event);
  return pane.GetShownPointer();
}

primavera::FloatPoint Middle(const primavera::FloatRect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

// Over a grip the resize arrow, a header dragged the move cross, back to
// the arrow on release and elsewhere.
void ExpectPointers(PrimaveraView& pane, const primavera::FloatRect& grip, const primavera::FloatRect& header,
                    const primavera::FloatRect& body) {
  EXPECT_EQ(PointerAfter(pane, wxEVT_MOTION, Middle(body), false), wxCURSOR_ARROW);
  EXPECT_EQ(PointerAfter(pane, wxEVT_MOTION, Middle(grip), false), wxCURSOR_SIZEWE);
  EXPECT_EQ(PointerAfter(pane, wxEVT_MOTION, Middle(body), false), wxCURSOR_ARROW);
  EXPECT_EQ(PointerAfter(pane, wxEVT_LEFT_DOWN, Middle(header), true), wxCURSOR_SIZING);
  EXPECT_EQ(PointerAfter(pane, wxEVT_MOTION, Middle(header), true), wxCURSOR_SIZING);
  EXPECT_EQ(PointerAfter(pane, wxEVT_LEFT_UP, Middle(header), false), wxCURSOR_ARROW);
}

TEST_F(DetailPanesOnScreen, GripsAndHeadersOfSubTablesAndUsageListsShowTheirPointers) {
  OpenFrame open;
  ASSERT_TRUE(open.Open(primavera::testing::DemoSchedule()));
  ::CMainFrame& frame = *open.frame();
  frame.SelectCategory(kActivitiesCategory);
  Settle();
  view::View* table = HostedView(frame.GetPane(0));
  ASSERT_NE(SelectRichRow(*table), nullptr);
  // Opened as the user opens it, so that the layout keeps it open.
  if (frame.GetPane(2)->GetClientSize().y <= 0) {
    ASSERT_TRUE(primavera::testing::RunFrameCommand(frame, 1404));
  }
  Settle();
  auto* detail = dynamic_cast<view::DetailView*>(HostedView(frame.GetPane(2)));
  ASSERT_NE(detail, nullptr);
  detail->SetCurrentSection(primavera::GetText(50745));  // Resources
  Pane(frame, 2)->ArrangeDetailSubViews();
  Settle();
  auto* sub = dynamic_cast<PrimaveraView*>(frame.GetDetailSubPane(kSubPaneA));
  ASSERT_NE(sub, nullptr);
  sub->Refresh();
  sub->Update();
  auto* resources = dynamic_cast<view::DetailSubTableView*>(sub->GetView());
  ASSERT_NE(resources, nullptr);
  ASSERT_GE(resources->GetGrips().size(), 2U);
  ASSERT_GE(resources->GetHeaderCells().size(), 2U);
  {
    SCOPED_TRACE("sub-table");
    const primavera::FloatRect& cell = resources->GetHeaderCells()[1];
    ExpectPointers(*sub, resources->GetGrips()[0], cell,
                   {cell.x, cell.y + cell.height + 200, cell.width, resources->GetRowHeight()});
  }

  // The list's columns, where the layout has none yet.
  view::ColumnList& listed = *frame.GetContext()->GetCurrentActivityLayout()->GetTaskRsrcFilterView()->by_resource;
  if (listed.columns.empty()) listed.AddDefaultResourceColumns();
  ASSERT_TRUE(primavera::testing::RunFrameCommand(
      frame, 1405, FindComboValue(frame.GetRuntimeCombo(1405), kBottomUsageProfile)));
  Settle();
  PrimaveraView& list_pane = *Pane(frame, 2);
  auto* list = dynamic_cast<view::UsageProfileListView*>(list_pane.GetView());
  ASSERT_NE(list, nullptr);
  list_pane.Refresh();
  list_pane.Update();
  ASSERT_GE(list->GetGrips().size(), 1U);
  ASSERT_GE(list->GetHeaderCells().size(), 2U);
  {
    SCOPED_TRACE("usage list");
    const primavera::FloatRect& cell = list->GetHeaderCells()[1];
    ExpectPointers(list_pane, list->GetGrips()[0], cell,
                   {cell.x, static_cast<float>(list_pane.GetClientSize().y - 10), cell.width, 5});
  }
}

// The size the toolkit laid the window out at, which is what the screen
// shows; a window it did not lay out again keeps its old one.
wxSize AllocatedSize(wxWindow* window) {
  GtkWidget* widget = window->GetHandle();
  return {gtk_widget_get_allocated_width(widget), gtk_widget_get_allocated_height(widget)};
}

// Picks a layout in the activity layout combo as a user would.
bool ChooseActivityLayout(::CMainFrame& frame, const view::Layout& layout) {
  frame.FillActivityLayoutCombo();
  const ComboList& list = frame.GetRuntimeCombo(kActivityLayoutCombo);
  for (size_t i = 0; i < list.items.size(); ++i)
    if (list.items[i].caption == layout.GetName())
      return primavera::testing::RunFrameCommand(frame, kActivityLayoutCombo, static_cast<int>(i));
  return false;
}

TEST_F(DetailPanesOnScreen, ALayoutOpensItsDetailTabAndOneWithoutTheRowClosesItWhole) {
  OpenFrame open;
  ASSERT_TRUE(open.Open(primavera::testing::DemoSchedule()));
  ::CMainFrame& frame = *open.frame();
  frame.SelectCategory(kActivitiesCategory);
  Settle();
  DocumentContext& context = *frame.GetContext();
  view::Layout* original = context.GetCurrentActivityLayout();
  ASSERT_NE(original, nullptr);
  ASSERT_FALSE(original->GetPaneSettings()->show_bottom);
  view::Layout* relationships =
      context.AddLayout(DocumentContext::ActivityLayouts, view::ActivityLayout::Create(context.GetDocument()));
  relationships->SetName(L"Relationships Below");
  relationships->GetPaneSettings()->bottom_window = kBottomDetails;
  relationships->GetPaneSettings()->show_bottom = true;
  relationships->GetPaneSettings()->active_tab = primavera::GetText(83079);
  relationships->show_bottom_pane = true;
  ASSERT_NE(SelectRichRow(*frame.GetActivityTable()), nullptr);

  ASSERT_TRUE(ChooseActivityLayout(frame, *relationships));
  Settle();
  auto* detail = dynamic_cast<view::DetailView*>(HostedView(frame.GetPane(2)));
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->GetCurrentSection(), primavera::GetText(83079));
  EXPECT_GT(frame.GetPane(2)->GetClientSize().y, 0);
  EXPECT_TRUE(frame.GetDetailSubPane(kSubPaneA)->IsShown());
  EXPECT_TRUE(frame.GetGoToButton(false)->IsShown());

  // Back to the layout without the bottom row: the table's row takes the
  // whole height, nothing is left over it, and the window comes to rest.
  ASSERT_TRUE(ChooseActivityLayout(frame, *original));
  Settle();
  CPrimSplitterWnd* outer = frame.GetOuterSplitter();
  EXPECT_EQ(outer->GetSecondSize(), 0);
  EXPECT_FALSE(frame.GetBottomSplitter()->IsShown());
  EXPECT_GE(frame.GetPane(0)->GetSize().y, outer->GetClientSize().y - outer->GetSashSize());
  EXPECT_EQ(AllocatedSize(frame.GetPane(0)), frame.GetPane(0)->GetSize());
  EXPECT_TRUE(ComesToRest());
}

TEST_F(DetailPanesOnScreen, TheWBSDetailsTakeTheWholeBottomRow) {
  OpenFrame open;
  ASSERT_TRUE(open.Open(primavera::testing::DemoSchedule()));
  ::CMainFrame& frame = *open.frame();
  // From the usage profile below the activities, whose list is as wide as
  // the table.
  frame.SelectCategory(kActivitiesCategory);
  Settle();
  if (frame.GetPane(2)->GetClientSize().y <= 0) {
    ASSERT_TRUE(primavera::testing::RunFrameCommand(frame, 1404));
  }
  ASSERT_TRUE(primavera::testing::RunFrameCommand(frame, 1405,
                                                  FindComboValue(frame.GetRuntimeCombo(1405), kBottomUsageProfile)));
  Settle();
  frame.SelectCategory(kWBSCategory);
  Settle();
  if (frame.GetPane(2)->GetClientSize().y <= 0) {
    ASSERT_TRUE(primavera::testing::RunFrameCommand(frame, 1136));
  }
  Settle();
  auto* detail = dynamic_cast<view::DetailView*>(HostedView(frame.GetPane(2)));
  ASSERT_TRUE(detail != nullptr && detail->IsWBSDetailView());
  CPrimSplitterWnd* bottom = frame.GetBottomSplitter();
  EXPECT_EQ(bottom->GetColumnCount(), 1);
  EXPECT_EQ(frame.GetPane(2)->GetSize().x, bottom->GetClientSize().x);
  EXPECT_GT(frame.GetPane(2)->GetSize().x, frame.GetPane(0)->GetSize().x);
  EXPECT_EQ(AllocatedSize(frame.GetPane(2)), frame.GetPane(2)->GetSize());
  EXPECT_TRUE(ComesToRest());
}

}  // namespace
