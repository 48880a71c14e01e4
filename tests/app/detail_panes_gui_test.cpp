// The detail panes of the frame as used (xvfb-run): in every category with a
// detail pane, a selected row shows its details, every section places the
// sub-panes it names with the frame's views in them, and each section is
// painted, host and sub-panes together, into a picture (saved in the folder
// PLANDECK_DETAIL_PNG_DIR names). The go-to buttons jump to the other
// activity of a relationship, also across a collapsed band and to an
// activity the filter hides.

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/evtloop.h>
#include <wx/image.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/main_frame.h"
#include "app/pane/detail_sub_panes.h"
#include "app/pane/primavera_view.h"
#include "app/pane_factory.h"
#include "frame_test_environment.h"
#include "model/document.h"
#include "model/records.h"
#include "platform/draw/wx/wx_surface.h"
#include "platform/utf8.h"
#include "settings/document_context.h"
#include "values/translator.h"
#include "viewmodel/filter_value.h"
#include "viewmodel/filters.h"
#include "viewmodel/layout.h"
#include "views/details/activity_sub_tables.h"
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
  Settle(50);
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
    Settle(100);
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
      Settle(20);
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
  Settle(100);
  auto* table = static_cast<view::ActivityTableView*>(HostedView(frame.GetPane(0)));
  ASSERT_TRUE(table && table->IsActivityTableView());
  // An activity far down the list whose first predecessor lies elsewhere.
  primavera::model::ActivityRecord* from = nullptr;
  for (auto it = table->GetDocument()->task_list.rbegin(); it != table->GetDocument()->task_list.rend(); ++it)
    if (!(*it)->predecessors.empty() && (*it)->predecessors[0]->predecessor && (*it)->wbs &&
        (*it)->predecessors[0]->predecessor->wbs != (*it)->wbs) {
      from = it->get();
      break;
    }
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
      view::Layout* layout = table->GetLayout();
      definition = view::FilterDefinition::Create(L"Not the target");
      auto root = view::FilterGroup::Create(view::kCombineAll);
      auto entry = view::FilterEntry::WithKey(131, view::kFilterNotEqual);
      entry->AddValue(view::FilterValue::Create(primavera::s_string(target->task_code.to_text())));
      root->AddChild(std::move(entry));
      definition->SetRoot(std::move(root));
      layout->SetFilters(view::FilterSelection::Create(view::kCombineAll));
      layout->GetFilters()->AddFilter(definition.get());
      table->DropRowTree();
      table->Rebuild();
      ASSERT_EQ(table->GetVisibleRows()->FindRowOf(target), nullptr);
    }
    r.host->OnGoToPredecessor();
    Settle(20);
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

}  // namespace
