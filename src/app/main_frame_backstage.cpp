// The File tab's backstage over the panes, its items and the services its
// pages call after they changed baselines, layouts or settings.

#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/ribbon/bar.h>
#include <wx/sizer.h>

#include "app/frame_utilities.h"
#include "app/main_frame.h"
#include "app/pane_factory.h"
#include "app/resource_strings.h"
#include "settings/document_context.h"
#include "uikit/backstage_view.h"
#include "viewmodel/layout.h"
#include "views/tables/view.h"

namespace {

CMainFrame::BackstagePageFactory& PageFactory() {
  static CMainFrame::BackstagePageFactory factory;
  return factory;
}

CMainFrame::OptionsSheetRunner& OptionsRunner() {
  static CMainFrame::OptionsSheetRunner runner;
  return runner;
}

// The backstage item of a File-tab command.
int ItemOfCommand(int id) {
  switch (id) {
    case 32867: return CMainFrame::kBackstageBaselines;
    case 32871: return CMainFrame::kBackstageLayouts;
    case 32872: return CMainFrame::kBackstagePrint;
    case 32873: return CMainFrame::kBackstageReports;
    default: return CMainFrame::kBackstageInfo;
  }
}

// The window as it is on the screen, read back from the display.
wxBitmap SnapshotOf(wxWindow& window) {
  const wxRect rect = window.GetScreenRect();
  if (!window.IsShownOnScreen() || rect.width <= 0 || rect.height <= 0) return wxBitmap();
  wxBitmap bitmap(rect.width, rect.height, 24);
  wxMemoryDC memory(bitmap);
  wxScreenDC screen;
  memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
  memory.SelectObject(wxNullBitmap);
  return bitmap;
}

}  // namespace

void CMainFrame::SetBackstagePageFactory(BackstagePageFactory factory) { PageFactory() = std::move(factory); }

void CMainFrame::SetOptionsSheetRunner(OptionsSheetRunner runner) { OptionsRunner() = std::move(runner); }

bool CMainFrame::IsBackstageShown() const { return backstage_ != nullptr && backstage_->IsShown(); }

void CMainFrame::ShowBackstage(int item) {
  // Opening, not changing its page: what it covers is taken before it goes.
  if (!IsBackstageShown()) {
    if (recorded_category_ != primavera::app::kFileCategory) category_before_backstage_ = recorded_category_;
    backstage_snapshot_ = SnapshotOf(*outer_);
  }
  if (backstage_ == nullptr) {
    wxWindow* client = outer_->GetParent();
    backstage_ = new primavera::uikit::BackstageView(client);
    const auto page = [this](int index) {
      return [this, index](wxWindow* parent) -> wxWindow* {
        return PageFactory() ? PageFactory()(*this, index, parent) : nullptr;
      };
    };
    const auto caption = [](int32_t id) { return wxString(primavera::app::ResourceString(id)).Trim(); };
    backstage_->AddCommand(caption(57601), [this] { RepostAsMenuEvent(57601); });
    backstage_->AddPage(caption(64440), page(kBackstageInfo));
    backstage_->AddPage(caption(32874), page(kBackstageRecent));
    backstage_->AddCommand(caption(32856), [this] { RepostAsMenuEvent(32856); });
    backstage_->AddPage(caption(32872), page(kBackstagePrint));
    backstage_->AddPage(caption(32867), page(kBackstageBaselines));
    backstage_->AddPage(caption(32871), page(kBackstageLayouts));
    backstage_->AddPage(caption(32873), page(kBackstageReports));
    client->GetSizer()->Add(backstage_, 1, wxEXPAND);
  }
  EnableBackstageItems();
  if (!backstage_->IsItemEnabled(item)) item = kBackstageInfo;
  outer_->Hide();
  backstage_->Show();
  backstage_->ChooseItem(item);
  outer_->GetParent()->Layout();
}

void CMainFrame::HideBackstage() {
  if (backstage_ == nullptr || !backstage_->IsShown()) return;
  // The page goes with the backstage: it keeps nothing of its own.
  backstage_->DropPage();
  backstage_->Hide();
  outer_->Show();
  outer_->GetParent()->Layout();
}

void CMainFrame::CloseBackstage() {
  if (!IsBackstageShown()) return;
  const int category = category_before_backstage_ > primavera::app::kFileCategory ? category_before_backstage_
                                                                                  : primavera::app::kActivitiesCategory;
  // Later: the page asking is destroyed on the way.
  CallAfter([this, category] { SelectCategory(category); });
}

wxBitmap CMainFrame::TakeBackstageSnapshot() {
  wxBitmap taken = backstage_snapshot_;
  backstage_snapshot_ = wxBitmap();
  return taken;
}

void CMainFrame::EnableBackstageItems() {
  if (backstage_ == nullptr) return;
  const primavera::document::Document* document = HasOpenDocument() ? context_->GetDocument() : nullptr;
  const bool xer_or_xml = document != nullptr && (document->IsXER() || document->IsXML());
  backstage_->SetItemEnabled(kBackstagePrint, document != nullptr);
  backstage_->SetItemEnabled(kBackstageBaselines, xer_or_xml);
  backstage_->SetItemEnabled(kBackstageLayouts, xer_or_xml);
  backstage_->SetItemEnabled(kBackstageReports, document != nullptr && !document->IsXLS());
}

void CMainFrame::UpdateBackstage(int category) {
  if (category != primavera::app::kFileCategory) {
    HideBackstage();
    return;
  }
  // Already shown: the page on screen stays (it may be the one asking).
  if (IsBackstageShown()) {
    EnableBackstageItems();
    return;
  }
  ShowBackstage(kBackstageInfo);
}

void CMainFrame::OnBackstageItem(wxCommandEvent& event) {
  const int item = ItemOfCommand(event.GetId());
  if (!IsBackstageShown() && recorded_category_ != primavera::app::kFileCategory)
    category_before_backstage_ = recorded_category_;
  if (CategoryOfPage(static_cast<int>(ribbon_->GetActivePage())) != primavera::app::kFileCategory) {
    ribbon_->SetActivePage(static_cast<size_t>(PageOfCategory(primavera::app::kFileCategory)));
    recorded_category_ = primavera::app::kFileCategory;
  }
  ShowBackstage(item);
}

void CMainFrame::OnToolsOptions(wxCommandEvent& /*event*/) {
  if (OptionsRunner()) OptionsRunner()(*this, 0);
}

void CMainFrame::OnUpdateNeedsXerOrXml(wxUpdateUIEvent& event) {
  const primavera::document::Document* document = HasOpenDocument() ? context_->GetDocument() : nullptr;
  event.Enable(document != nullptr && (document->IsXER() || document->IsXML()));
}

void CMainFrame::OnUpdateNeedsXer(wxUpdateUIEvent& event) {
  event.Enable(HasOpenDocument() && context_->GetDocument()->IsXER());
}

void CMainFrame::OnUpdateBackstageReports(wxUpdateUIEvent& event) {
  event.Enable(HasOpenDocument() && !context_->GetDocument()->IsXLS());
}

void CMainFrame::AfterBaselineSlotChange(int slot) {
  if (!HasOpenDocument()) return;
  UpdateTableRowHeights();
  if (primavera::view::View* chart = GetCurrentGanttView()) chart->Rebuild();
  if (slot == 0) {
    RecountReportsAfterBaselineChange();
    for (wxWindow* pane : panes_)
      if (primavera::view::View* shown = primavera::app::HostedView(pane)) shown->Rebuild();
  }
  Refresh();
}

void CMainFrame::AfterLayoutImported(primavera::view::Layout& layout) {
  for (int kind = 0; kind < DocumentContext::kLayoutKindCount; ++kind) FillLayoutCombo(kind);
  // A layout read again under the current name (a reset) is shown at once,
  // under the backstage too, where the category before it stays arranged.
  if (context_ && context_->GetCurrentLayout(layout.kind) == &layout) RebuildCurrentCategory();
}

void CMainFrame::BeforeLayoutRemoved(primavera::view::Layout& /*layout*/, bool /*was_current*/) {
  // Every view and its rows let go of the layout before it is freed: a
  // default layout keeps its name, so the current name still finds it here.
  DetachViews();
  DestroyViews();
}

// The layout lists are filled again with the views.
void CMainFrame::AfterLayoutRemoved(int /*kind*/) { RebuildCurrentCategory(); }

void CMainFrame::AfterOptions(int code_page) {
  if (HasOpenDocument()) {
    context_->GetDocument()->code_page = code_page;
    // Every view is made again with the new settings: texts, row heights,
    // grid lines and timescale cells.
    RebuildCurrentCategory();
    // Units, durations and dates of the reports follow the new settings.
    RefreshReportViews();
  }
  Refresh();
  Update();
}
