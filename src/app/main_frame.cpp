#include "app/main_frame.h"

#include <wx/bitmap.h>
#include <wx/choice.h>
#include <wx/dcscreen.h>
#include <wx/dnd.h>
#include <wx/fileconf.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/mstream.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/ribbon/art.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>

#include <algorithm>
#include <map>
#include <utility>

#include "app/progress_update.h"
#include "app/category_commands.h"
#include "app/frame_utilities.h"
#include "app/pane/primavera_view.h"
#include "app/pane_factory.h"
#include "app/primavera_app.h"
#include "app/primavera_doc.h"
#include "app/resource_strings.h"
#include "app/save_failures.h"
#include "platform/config.h"
#include "platform/draw/font_faces.h"
#include "platform/files.h"
#include "platform/utf8.h"
#include "settings/app_settings.h"
#include "settings/data_folders.h"
#include "reports/report_engine.h"
#include "settings/document_context.h"
#include "uikit/dialog_kit.h"
#include "views/charts/gantt_view.h"
#include "views/details/detail_view.h"
#include "texts/language_step.h"
#include "viewmodel/layout.h"
#include "viewmodel/layout_settings.h"
#include "views/tables/activity_table_view.h"
#include "views/tables/assignment_table_view.h"
#include "views/tables/cell_cursor.h"
#include "views/tables/obs_table_view.h"
#include "views/tables/project_cost_table_view.h"
#include "views/tables/project_table_view.h"
#include "views/tables/resource_table_view.h"
#include "views/tables/view.h"
#include "views/tables/wbs_table_view.h"

using namespace primavera;
using primavera::app::CommandEntry;
using primavera::app::ElementKind;

namespace {

constexpr int kTablePaneWidth = 600;
constexpr int kBusyPollMs = 100;

wxString Caption(int32_t id) { return wxString(app::ResourceString(id)); }

// The element's icon at the size the ribbon shows it; a missing file gives a
// blank of that size, so a broken install still lays out.
wxImage LoadRibbonImage(const char* name, int size) {
  if (name != nullptr) {
    const auto file = settings::ProgramResourceFolder() / "ribbon" / (std::string(name) + ".png");
    wxImage image;
    if (wxFileExists(file.string()) && image.LoadFile(file.string(), wxBITMAP_TYPE_PNG)) {
      if (image.GetWidth() != size) image.Rescale(size, size, wxIMAGE_QUALITY_HIGH);
      return image;
    }
  }
  wxImage blank(size, size);
  blank.InitAlpha();
  std::fill_n(blank.GetAlpha(), size * size, static_cast<unsigned char>(0));
  return blank;
}

// A disabled element shows its icon light grey and faint, so that a command
// that cannot run now is told apart at a glance.
wxImage DisabledRibbonImage(const wxImage& icon) {
  wxImage image = icon.ConvertToDisabled(255);
  if (!image.HasAlpha()) image.InitAlpha();
  unsigned char* alpha = image.GetAlpha();
  for (int i = 0, n = image.GetWidth() * image.GetHeight(); i < n; ++i)
    alpha[i] = static_cast<unsigned char>(alpha[i] / 2);
  return image;
}

struct RibbonIcon {
  wxImage normal, disabled;
};

// Each icon is decoded and scaled once: every frame shows the same ones.
const RibbonIcon& RibbonIconAt(const char* name, int size) {
  static std::map<std::pair<std::string, int>, RibbonIcon> icons;
  auto [at, added] = icons.try_emplace({name != nullptr ? name : "", size});
  if (added) {
    at->second.normal = LoadRibbonImage(name, size);
    at->second.disabled = DisabledRibbonImage(at->second.normal);
  }
  return at->second;
}

// Captions stay dark on the light hover colour; disabled captions are grey.
void SetRibbonColours(wxRibbonArtProvider& art) {
  art.SetColourScheme(wxColour(246, 247, 249), wxColour(0, 88, 152), wxColour(0, 88, 152));
  const wxColour caption(40, 40, 40);
  art.SetColour(wxRIBBON_ART_PANEL_LABEL_COLOUR, caption);
  art.SetColour(wxRIBBON_ART_PANEL_HOVER_LABEL_COLOUR, caption);
  art.SetColour(wxRIBBON_ART_PANEL_LABEL_BACKGROUND_COLOUR, wxColour(232, 236, 241));
  art.SetColour(wxRIBBON_ART_PANEL_LABEL_BACKGROUND_GRADIENT_COLOUR, wxColour(224, 229, 235));
  art.SetColour(wxRIBBON_ART_PANEL_HOVER_LABEL_BACKGROUND_COLOUR, wxColour(214, 228, 243));
  art.SetColour(wxRIBBON_ART_PANEL_HOVER_LABEL_BACKGROUND_GRADIENT_COLOUR, wxColour(204, 221, 239));
  art.SetColour(wxRIBBON_ART_BUTTON_BAR_LABEL_COLOUR, caption);
  art.SetColour(wxRIBBON_ART_BUTTON_BAR_LABEL_DISABLED_COLOUR, wxColour(165, 165, 165));
}

// The art draws the check mark of toggle buttons only. A drop-down whose
// command shows one (the Group buttons) is drawn pressed while it does, as a
// toggle is; a split button shows its two parts as usual under the pointer.
class CheckedDropDownArt final : public wxRibbonDefaultArtProvider {
 public:
  void DrawButtonBarButton(wxDC& dc, wxWindow* window, const wxRect& rect, wxRibbonButtonKind kind, long state,
                           const wxString& label, const wxBitmap& large, const wxBitmap& small) override {
    if ((kind & wxRIBBON_BUTTON_DROPDOWN) != 0 && (state & wxRIBBON_BUTTONBAR_BUTTON_TOGGLED) != 0) {
      if ((state & (wxRIBBON_BUTTONBAR_BUTTON_HOVER_MASK | wxRIBBON_BUTTONBAR_BUTTON_ACTIVE_MASK)) == 0)
        kind = wxRIBBON_BUTTON_DROPDOWN;
      state |= wxRIBBON_BUTTONBAR_BUTTON_ACTIVE_MASK;
    }
    wxRibbonDefaultArtProvider::DrawButtonBarButton(dc, window, rect, kind, state, label, large, small);
  }
  wxRibbonArtProvider* Clone() const override {
    auto* copy = new CheckedDropDownArt;
    CloneTo(copy);
    return copy;
  }
};

// A panel is as wide as its controls, and the ribbon cuts a caption that is
// wider; captions of some languages are, so such a panel gets room for its
// caption beside the art's border (two pixels each side) and a margin.
void FitPanelToCaption(wxRibbonPanel& panel, const wxFont& caption_font) {
  int caption = 0, height = 0;
  panel.GetTextExtent(panel.GetLabel(), &caption, &height, nullptr, nullptr, &caption_font);
  wxSizer* controls = panel.GetSizer();
  panel.SetSizer(nullptr, false);
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(controls, 0, wxALIGN_CENTER_HORIZONTAL);
  column->Add(caption + panel.FromDIP(8), 0);
  panel.SetSizer(column);
}

// wxGTK asks the theme for a control's default font and colours each time a
// device context is made on it, and the ribbon makes one for every size it
// tries while it lays out: most of the time of building the ribbon and of
// switching its pages went there. The answer is the same until the theme
// changes, so each ribbon window keeps it till then.
template <class Window>
class ThemeAttributesKept : public Window {
 public:
  template <class... Args>
  explicit ThemeAttributesKept(Args&&... args) : Window(std::forward<Args>(args)...) {
    this->Bind(wxEVT_SYS_COLOUR_CHANGED, [this](wxSysColourChangedEvent& event) {
      kept_ = false;
      event.Skip();
    });
  }
  wxVisualAttributes GetDefaultAttributes() const override {
    if (!kept_) {
      attributes_ = Window::GetDefaultAttributes();
      kept_ = true;
    }
    return attributes_;
  }

 private:
  mutable wxVisualAttributes attributes_;
  mutable bool kept_ = false;
};

// A ribbon control keeps its hovered or pressed look until the pointer
// leaves it, but a dialog or menu that its click opened takes the pointer's
// events away, so it never hears of the leaving: a button looked pressed (a
// toggle, on) until the pointer crossed the ribbon again. Each control is
// told where the pointer is now: a leave where it is not, a move where it is.
void TellRibbonWhereThePointerIs(wxWindow& window, const wxPoint& pointer) {
  for (wxWindow* child : window.GetChildren()) TellRibbonWhereThePointerIs(*child, pointer);
  const bool bar = dynamic_cast<wxRibbonButtonBar*>(&window) != nullptr;
  if (!bar && dynamic_cast<wxRibbonPanel*>(&window) == nullptr && dynamic_cast<wxRibbonBar*>(&window) == nullptr) return;
  if (!window.IsShownOnScreen()) return;
  const bool over = window.GetScreenRect().Contains(pointer);
  if (over && !bar) return;
  wxMouseEvent event(over ? wxEVT_MOTION : wxEVT_LEAVE_WINDOW);
  event.SetEventObject(&window);
  event.SetPosition(window.ScreenToClient(pointer));
  window.GetEventHandler()->ProcessEvent(event);
}

class ScheduleDropTarget : public wxFileDropTarget {
 public:
  explicit ScheduleDropTarget(CMainFrame* frame) : frame_(frame) {}
  bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& files) override {
    if (files.empty()) return false;
    // Opened after the drop ends, so a message box never sits inside it.
    const std::wstring path = files[0].ToStdWstring();
    frame_->CallAfter([frame = frame_, path] { frame->OpenFile(path); });
    return true;
  }

 private:
  CMainFrame* frame_;
};

}  // namespace

CMainFrame::CMainFrame()
    : wxFrame(nullptr, wxID_ANY, "Plandeck", wxDefaultPosition, wxSize(1280, 860)),
      doc_(std::make_unique<PrimaveraDoc>(this)),
      busy_timer_(this),
      file_history_(app::kRecentFileCount, app::kRecentFileBase) {
  SetMinSize(wxSize(800, 500));
  SetUpRibbonAndFolders();
  BuildRibbon();
  CreateClient();
  BindFrameUtilityEvents();
  BindCommands();
  BindRuntimeControls();
  SetUpReportsCategory();
  SetDropTarget(new ScheduleDropTarget(this));
  Bind(wxEVT_CHAR_HOOK, &CMainFrame::OnCharHook, this);
  Bind(wxEVT_CLOSE_WINDOW, &CMainFrame::OnClose, this);
  Bind(wxEVT_TIMER, &CMainFrame::OnBusyTimer, this, busy_timer_.GetId());
}

CMainFrame::~CMainFrame() {
  // The dialog is a child: it goes with the frame.
  ForgetFindDialog();
  busy_timer_.Stop();
  if (waiting_category_ >= 0) wxEndBusyCursor();
  doc_->OnCloseDocument();
  // Panes first let go of the views, which go before the context and its
  // document.
  DetachViews();
  DestroyViews();
  DeleteFixedReportViews();
  report_engine_.reset();
  context_.reset();
}

bool CMainFrame::HasOpenDocument() const { return context_ != nullptr && context_->GetDocument() != nullptr; }

bool CMainFrame::AwaitsBackgroundWork() const {
  return (HasOpenDocument() && context_->GetDocument()->IsBusy()) || busy_timer_.IsRunning() ||
         (usage_wait_ && usage_wait_->IsRunning());
}

void CMainFrame::SetUpRibbonAndFolders() {
  settings::SetDpiScale(static_cast<float>(wxScreenDC().GetPPI().x) / 96.0F);
  settings::SetDataFolderPath(platform::PathFromWide(settings::GetUserDataFolder()));
  settings::SetProgramFolderPath(platform::PathFromWide(settings::GetProgramFolder()));
  settings::LoadAppSettings();
  // An unknown language code gives English, for both tables.
  platform::draw::SelectFacesForLanguage(LoadInterfaceLanguage());
  app::LoadResourceStrings(platform::ReadRegistryString(kProgramKey, L"Language", L"ENU"));
  SetTitle(Caption(app::kStrMainButton));
}

void CMainFrame::BuildRibbon() {
  ribbon_ = new ThemeAttributesKept<wxRibbonBar>(
      this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
      wxRIBBON_BAR_FLOW_HORIZONTAL | wxRIBBON_BAR_SHOW_PAGE_LABELS | wxRIBBON_BAR_SHOW_PANEL_EXT_BUTTONS |
          wxRIBBON_BAR_SHOW_HELP_BUTTON);
  ribbon_->SetArtProvider(new CheckedDropDownArt);
  SetRibbonColours(*ribbon_->GetArtProvider());
  for (const app::CategoryEntry& category : app::CategoryTable()) {
    auto* page = new ThemeAttributesKept<wxRibbonPage>(ribbon_, wxID_ANY, Caption(category.caption));
    page_categories_.push_back(category.index);
    // Panels in the order of their first element on the page.
    std::map<int, wxRibbonPanel*> panels;
    std::map<int, wxRibbonButtonBar*> bars;
    std::map<int, wxBoxSizer*> columns;
    for (const CommandEntry* element : app::PageElements(category.index)) {
      const CommandEntry& entry = *element;
      wxRibbonPanel*& panel = panels[entry.panel];
      if (panel == nullptr) {
        panel = new ThemeAttributesKept<wxRibbonPanel>(page, wxID_ANY, Caption(entry.panel), wxNullBitmap,
                                                       wxDefaultPosition, wxDefaultSize, wxRIBBON_PANEL_NO_AUTO_MINIMISE);
        panel->SetSizer(new wxBoxSizer(wxHORIZONTAL));
      }
      const wxString caption = entry.caption != 0 ? Caption(entry.caption) : wxString();
      switch (entry.kind) {
        case ElementKind::kButton:
        case ElementKind::kToggle:
        case ElementKind::kDropDown:
        case ElementKind::kSplit: {
          wxRibbonButtonBar*& bar = bars[entry.panel];
          if (bar == nullptr) {
            bar = new ThemeAttributesKept<wxRibbonButtonBar>(panel);
            panel->GetSizer()->Add(bar, 0, wxALIGN_TOP);
          }
          const auto kind = entry.kind == ElementKind::kToggle     ? wxRIBBON_BUTTON_TOGGLE
                            : entry.kind == ElementKind::kDropDown ? wxRIBBON_BUTTON_DROPDOWN
                            : entry.kind == ElementKind::kSplit    ? wxRIBBON_BUTTON_HYBRID
                                                                   : wxRIBBON_BUTTON_NORMAL;
          const RibbonIcon &large = RibbonIconAt(entry.icon, 32), &small = RibbonIconAt(entry.icon, 16);
          bar->AddButton(entry.id, caption, wxBitmap(large.normal), wxBitmap(small.normal), wxBitmap(large.disabled),
                         wxBitmap(small.disabled), kind, caption);
          break;
        }
        case ElementKind::kCombo: {
          // A list with a caption says it in front of itself, greyed with it.
          wxStaticText* label = nullptr;
          if (!caption.empty()) {
            label = new wxStaticText(panel, wxID_ANY, caption);
            panel->GetSizer()->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
          }
          // A list, not a combo box: a text wider than it ends in "…"
          // instead of being cut at its edge.
          auto* combo = new wxChoice(panel, entry.id, wxDefaultPosition, wxSize(180, -1));
          if (label != nullptr) {
            combo->SetToolTip(caption);
            label->Bind(wxEVT_UPDATE_UI, [combo](wxUpdateUIEvent& event) { event.Enable(combo->IsEnabled()); });
          }
          // A list and the slider after it share a column, the slider
          // under the list, so that a page has room for all its panels.
          auto* column = new wxBoxSizer(wxVERTICAL);
          column->Add(combo, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 4);
          panel->GetSizer()->Add(column, 0, wxALIGN_CENTER_VERTICAL);
          columns[entry.panel] = column;
          break;
        }
        case ElementKind::kSlider: {
          auto* slider = new wxSlider(panel, entry.id, 20, app::kTimescaleSliderMin, app::kTimescaleSliderMax,
                                      wxDefaultPosition, wxSize(110, -1));
          slider->SetToolTip(caption);
          const auto column = columns.find(entry.panel);
          if (column != columns.end())
            column->second->Add(slider, 0, wxEXPAND | wxALL, 4);
          else
            panel->GetSizer()->Add(slider, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
          break;
        }
        case ElementKind::kSpin:
          CreateLevelEdit(panel, entry.id, caption);
          break;
        case ElementKind::kNone:
          break;
      }
    }
  }
  const wxFont caption_font = ribbon_->GetArtProvider()->GetFont(wxRIBBON_ART_PANEL_LABEL_FONT);
  for (size_t page = 0; page < ribbon_->GetPageCount(); ++page)
    for (wxWindow* child : ribbon_->GetPage(page)->GetChildren())
      if (auto* panel = dynamic_cast<wxRibbonPanel*>(child)) FitPanelToCaption(*panel, caption_font);
  // Laid out once, with the pages a frame without a schedule shows: the
  // Reports tab waits for one.
  ShowContextPages(app::kActivitiesCategory);
  ribbon_->ShowPage(static_cast<size_t>(PageOfCategory(app::kReportsCategory)), false);
  ribbon_->Realize();
  ribbon_->SetActivePage(static_cast<size_t>(PageOfCategory(app::kActivitiesCategory)));
  ribbon_->Bind(wxEVT_RIBBONBUTTONBAR_CLICKED, &CMainFrame::OnRibbonButton, this);
  ribbon_->Bind(wxEVT_RIBBONBUTTONBAR_DROPDOWN_CLICKED, &CMainFrame::OnRibbonDropDown, this);
  ribbon_->Bind(wxEVT_RIBBONBAR_PAGE_CHANGED, &CMainFrame::OnRibbonCategoryChanged, this);
  // The help button at the end of the tab row.
  ribbon_->Bind(wxEVT_RIBBONBAR_HELP_CLICK, [this](wxRibbonBarEvent&) { RepostAsMenuEvent(app::kHelpCommand); });
}

void CMainFrame::CreateClient() {
  auto* client = new wxPanel(this);
  outer_ = new CPrimSplitterWnd(client, wxID_ANY, CPrimSplitterWnd::Split::kRows);
  top_ = new CPrimSplitterWnd(outer_, wxID_ANY, CPrimSplitterWnd::Split::kColumns);
  bottom_ = new CPrimSplitterWnd(outer_, wxID_ANY, CPrimSplitterWnd::Split::kColumns);
  panes_[0] = app::CreatePane(top_);
  panes_[1] = app::CreatePane(top_);
  panes_[2] = app::CreatePane(bottom_);
  panes_[3] = app::CreatePane(bottom_);
  top_->SetPanes(panes_[0], panes_[1], kTablePaneWidth);
  bottom_->SetPanes(panes_[2], panes_[3], kTablePaneWidth);
  // The bottom row starts closed: the top row takes the whole height.
  outer_->SetPanes(top_, bottom_, 0, 0);

  auto* client_sizer = new wxBoxSizer(wxVERTICAL);
  client_sizer->Add(outer_, 1, wxEXPAND);
  client->SetSizer(client_sizer);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(ribbon_, 0, wxEXPAND);
  sizer->Add(client, 1, wxEXPAND);
  SetSizer(sizer);
}

void CMainFrame::BindCommands() {
  for (const CommandEntry& entry : app::CommandTable()) {
    Bind(wxEVT_MENU, &CMainFrame::OnCommand, this, entry.id, entry.last_id);
    Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateCommand, this, entry.id, entry.last_id);
  }
  Bind(wxEVT_MENU, &CMainFrame::OnRecentFile, this, app::kRecentFileBase,
       app::kRecentFileBase + app::kRecentFileCount - 1);
}

void CMainFrame::OnCommand(wxCommandEvent& event) {
  const CommandEntry* entry = app::FindCommand(event.GetId());
  if (entry == nullptr || entry->command == nullptr) {
    event.Skip();
    return;
  }
  // A command its update handler disables does not run, whatever sent it.
  if (entry->update != nullptr) {
    wxUpdateUIEvent state(event.GetId());
    (this->*entry->update)(state);
    if (state.GetSetEnabled() && !state.GetEnabled()) return;
  }
  last_routed_ = event.GetId();
  (this->*entry->command)(event);
  // The command may have run a dialog over the ribbon.
  if (ribbon_ != nullptr) TellRibbonWhereThePointerIs(*ribbon_, wxGetMousePosition());
}

void CMainFrame::OnUpdateCommand(wxUpdateUIEvent& event) {
  const CommandEntry* entry = app::FindCommand(event.GetId());
  if (entry == nullptr) {
    event.Skip();
    return;
  }
  if (entry->update != nullptr)
    (this->*entry->update)(event);
  else
    event.Enable(entry->command != nullptr);
}

void CMainFrame::RepostAsMenuEvent(int id) {
  auto* menu_event = new wxCommandEvent(wxEVT_MENU, id);
  menu_event->SetEventObject(this);
  wxQueueEvent(this, menu_event);
}

void CMainFrame::OnRibbonButton(wxRibbonButtonBarEvent& event) { RepostAsMenuEvent(event.GetId()); }

void CMainFrame::OnRibbonDropDown(wxRibbonButtonBarEvent& event) {
  wxMenu menu;
  if (event.GetId() == app::kRecentCommand)
    file_history_.AddFilesToMenu(&menu);
  else
    AppendRuntimeMenu(event.GetId(), menu);
  if (menu.GetMenuItemCount() > 0) event.PopupMenu(&menu);
  TellRibbonWhereThePointerIs(*ribbon_, wxGetMousePosition());
}

void CMainFrame::OnRecentFile(wxCommandEvent& event) {
  const size_t index = static_cast<size_t>(event.GetId() - app::kRecentFileBase);
  if (index >= file_history_.GetCount()) return;
  const std::wstring path = file_history_.GetHistoryFile(index).ToStdWstring();
  if (!OpenFile(path) && !wxFileExists(path)) file_history_.RemoveFileFromHistory(index);
}

int CMainFrame::CategoryOfPage(int page) const {
  return page >= 0 && static_cast<size_t>(page) < page_categories_.size() ? page_categories_[page] : -1;
}

int CMainFrame::PageOfCategory(int category) const {
  const auto found = std::find(page_categories_.begin(), page_categories_.end(), category);
  return found == page_categories_.end() ? -1 : static_cast<int>(found - page_categories_.begin());
}

void CMainFrame::ShowContextForCategory(int index) {
  if (ShowContextPages(index)) ribbon_->Realize();
}

bool CMainFrame::ShowContextPages(int index) {
  if (index < app::kActivitiesCategory || index > 10) return false;
  const bool activities = index == app::kActivitiesCategory, assignments = index == app::kAssignmentsCategory;
  bool changed = false;
  for (const auto& [category, shown] : {std::pair{app::kFormatCategory, activities}, std::pair{12, activities},
                                        std::pair{11, assignments}}) {
    const int page = PageOfCategory(category);
    if (page < 0 || ribbon_->IsPageShown(static_cast<size_t>(page)) == shown) continue;
    ribbon_->ShowPage(static_cast<size_t>(page), shown);
    changed = true;
  }
  return changed;
}

bool CMainFrame::IsCategoryShown(int index) const {
  const int page = PageOfCategory(index);
  return page >= 0 && ribbon_->IsPageShown(static_cast<size_t>(page));
}

void CMainFrame::OnRibbonCategoryChanged(wxRibbonBarEvent& /*event*/) {
  const int index = CategoryOfPage(ribbon_->GetActivePage());
  ShowContextForCategory(index);
  SwitchCategory(index);
  ribbon_->Refresh();
  recorded_category_ = index;
}

void CMainFrame::SelectCategory(int index) {
  const int page = PageOfCategory(index);
  if (page < 0) return;
  if (!IsCategoryShown(index)) ShowContextForCategory(index == 11 ? app::kAssignmentsCategory : app::kActivitiesCategory);
  ShowContextForCategory(index);
  ribbon_->SetActivePage(static_cast<size_t>(page));
  SwitchCategory(index);
  recorded_category_ = index;
}

void CMainFrame::SwitchCategory(int index) {
  // A switch away from a category still waiting for the computation ends
  // the wait.
  if (waiting_category_ >= 0) {
    busy_timer_.Stop();
    wxEndBusyCursor();
    waiting_category_ = -1;
  }
  UpdateBackstage(index);
  CloseFindDialog();
  // The File tab keeps the report under it: that is what it prints.
  if (index != app::kReportsCategory && index != app::kFileCategory) HideReportViews();
  HideDetailSubPanes();
  // The focused cell and the picked rows of the table on screen go.
  if (view::View* shown = app::HostedView(panes_[0]))
    if (view::CellCursor* cursor = shown->GetCellCursor()) {
      cursor->SetPosition(-1, -1);
      cursor->ClearSelected();
    }
  if (!ArrangeCategory(index)) return;
  FillCategoryControls(index);
  ActivateCategoryView(index);
  Refresh();
}

bool CMainFrame::ArrangeCategory(int index) {
  switch (index) {
    case app::kActivitiesCategory:
    case 12:
    case app::kFormatCategory:
      ArrangeActivityPanes();
      break;
    case app::kAssignmentsCategory:
    case 11:
      // The assignment panes read the spreads: poll until the background
      // computation is done, keeping the window alive meanwhile.
      if (HasOpenDocument() && context_->GetDocument()->IsBusy()) {
        waiting_category_ = index;
        wxBeginBusyCursor();
        busy_timer_.Start(kBusyPollMs);
        return false;
      }
      ArrangeAssignmentPanes();
      break;
    case app::kWBSCategory:
      ArrangeWBSPanes();
      break;
    case app::kProjectsCategory:
      ArrangeProjectPanes();
      break;
    case app::kResourcesCategory:
      ArrangeResourcePanes();
      break;
    case app::kOBSCategory:
      ArrangeOBSPanes();
      break;
    case app::kRolesCategory:
      ArrangeRolePanes();
      break;
    case app::kProjectExpensesCategory:
      ArrangeProjectExpensePanes();
      break;
    case app::kLinearCategory:
      ArrangeLinearSchedulingPanes();
      break;
    case app::kReportsCategory:
      ShowCurrentReport();
      break;
    default:
      return true;
  }
  arranged_category_ = index;
  return true;
}

void CMainFrame::OnBusyTimer(wxTimerEvent& /*event*/) {
  if (HasOpenDocument() && context_->GetDocument()->IsBusy()) return;
  busy_timer_.Stop();
  wxEndBusyCursor();
  const int index = waiting_category_;
  waiting_category_ = -1;
  if (index >= 0 && CategoryOfPage(ribbon_->GetActivePage()) == index) SwitchCategory(index);
}

void CMainFrame::ActivateCategoryView(int index) {
  if (index < 1 || index > 13) return;
  if (index == app::kReportsCategory) {
    FocusShownReport();
    return;
  }
  if (panes_[0] != nullptr && IsShown()) panes_[0]->SetFocus();
}

void CMainFrame::ArrangeActivityPanes() {
  if (context_ == nullptr) return;
  if (outer_->GetRowCount() == 1) outer_->ShowRow();
  if (HasOpenDocument() && context_->GetDocument()->IsXLS() && (bottom_view_choice == 2 || bottom_view_choice == 8))
    bottom_view_choice = 0;
  ArrangeTablePanes(activity_table_.get(), activity_gantt_.get(), DocumentContext::ActivityLayouts);
  if (bottom_view_choice == app::kBottomDetails && activity_detail_ != nullptr) {
    // The layout opens the details on its own tab.
    view::Layout* layout = context_->GetCurrentActivityLayout();
    const view::PaneSettings* panes = layout != nullptr ? layout->GetPaneSettings() : nullptr;
    if (panes != nullptr && !panes->active_tab.empty())
      static_cast<view::DetailView&>(*activity_detail_).OpenStoredSection(panes->active_tab);
    ShowDetailsBelow(activity_detail_.get());
  }
  // Mode 8 closes the chart column; mode 9 keeps it beside the table at the
  // layout's width, which the arrangement has set.
  if (top_pane_mode == 8 && top_->GetColumnCount() == 2) top_->HideColumn();
  // The details and the trace logic take the whole bottom row; the usage
  // charts stand beside their lists.
  if (bottom_->GetColumnCount() == 2 && (bottom_view_choice == 0 || bottom_view_choice == 1)) bottom_->HideColumn();
  if (bottom_view_choice == 1) ArrangeTraceLogicPane();
  if (app::IsChartBottomChoice(bottom_view_choice)) ArrangeUsagePanes();
}

void CMainFrame::ArrangeWBSPanes() {
  if (context_ == nullptr) return;
  if (bottom_->GetColumnCount() == 2) bottom_->HideColumn();
  ArrangeTablePanes(wbs_table_.get(), wbs_gantt_.get(), DocumentContext::WBSLayouts);
  ShowDetailsBelow(wbs_detail_.get());
}

void CMainFrame::ArrangeProjectPanes() {
  if (context_ == nullptr) return;
  if (bottom_->GetColumnCount() == 2) bottom_->HideColumn();
  ArrangeTablePanes(project_table_.get(), project_gantt_.get(), DocumentContext::ProjectLayouts);
  ShowDetailsBelow(project_detail_.get());
}

void CMainFrame::ShowDetailsBelow(view::View* detail) {
  if (detail == nullptr) return;
  if (auto* pane = dynamic_cast<app::PrimaveraView*>(panes_[2])) pane->SetScrollPosition(wxVERTICAL, 0);
  app::HostView(panes_[2], detail);
  FollowWithDetails(detail);
}

void CMainFrame::ArrangeTablePanes(view::View* table, view::View* chart, int layout_kind) {
  if (outer_->GetRowCount() == 1) outer_->ShowRow();
  view::Layout* layout = context_->GetCurrentLayout(layout_kind);
  if (table != nullptr) table->SetLayout(layout);
  app::HostView(panes_[0], table);
  if (chart != nullptr) {
    if (top_->GetColumnCount() == 1) top_->ShowColumn();
    app::SetRowPartner(panes_[0], panes_[1]);
    app::SetRowPartner(panes_[1], panes_[0]);
    chart->SetLayout(layout);
    chart->Rebuild();
    app::HostView(panes_[1], chart);
  } else {
    app::HostView(panes_[1], nullptr);
    if (top_->GetColumnCount() == 2) top_->HideColumn();
  }
  app::HostView(panes_[2], nullptr);
  app::HostView(panes_[3], nullptr);
  // The usage charts below scroll with the chart only while they are there.
  for (wxWindow* pane : {panes_[1], panes_[3]})
    if (auto* window = dynamic_cast<app::PrimaveraView*>(pane)) window->SetHorizontalPartner(nullptr);
  SyncPaneSizes(panes_[0], false);
  // The timescale box and slider show the layout's timescale as arranged:
  // after Customize Timescale too.
  ShowLayoutTimescale(layout_kind);
  Refresh();
}

void CMainFrame::DetachViews() {
  for (wxWindow* pane : panes_)
    if (pane != nullptr) app::HostView(pane, nullptr);
}

void CMainFrame::CreateViews() {
  if (!HasOpenDocument()) return;
  document::Document* document = context_->GetDocument();
  activity_table_ = std::make_unique<view::ActivityTableView>(document);
  wbs_table_ = std::make_unique<view::WBSTableView>(document);
  project_table_ = std::make_unique<view::ProjectTableView>(document);
  resource_table_ = std::make_unique<view::ResourceTableView>(document);
  assignment_table_ = std::make_unique<view::AssignmentTableView>(document);
  obs_table_ = std::make_unique<view::OBSTableView>(document);
  project_cost_table_ = std::make_unique<view::ProjectCostTableView>(document);
  // Each chart draws the rows of the table beside it.
  const auto chart_beside = [document](view::View* table) {
    auto chart = std::make_unique<view::GanttView>(document);
    chart->SetPartner(table);
    return chart;
  };
  activity_gantt_ = chart_beside(activity_table_.get());
  wbs_gantt_ = chart_beside(wbs_table_.get());
  project_gantt_ = chart_beside(project_table_.get());
  // Each chart opens on this file's own dates, a little before its data
  // date, where the work is; the pane takes the place when it hosts it.
  const std::pair<view::View*, int> charts[] = {{activity_gantt_.get(), DocumentContext::ActivityLayouts},
                                                {wbs_gantt_.get(), DocumentContext::WBSLayouts},
                                                {project_gantt_.get(), DocumentContext::ProjectLayouts}};
  for (const auto& [chart, kind] : charts) {
    auto* gantt = static_cast<view::GanttView*>(chart);
    gantt->SetLayout(context_->GetCurrentLayout(kind));
    gantt->Rebuild();
    const s_date data_date = gantt->GetDataDate();
    if (data_date.is_null || data_date.seconds == 0) continue;
    gantt->GetCanvas().SetOffsets(app::GotoScrollPosition(static_cast<int32_t>(gantt->DateToX(data_date))), 0);
  }
  CreateCategoryViews();
  CreateChartViews();
  AttachProgressUpdate();
  ReapplyTableRowHeights();
}

void CMainFrame::DestroyViews() {
  DestroyChartViews();
  DestroyCategoryViews();
  // Charts first: they point at the tables whose rows they draw.
  for (auto* view : {&project_gantt_, &wbs_gantt_, &activity_gantt_, &project_cost_table_, &obs_table_,
                     &assignment_table_, &resource_table_, &project_table_, &wbs_table_, &activity_table_})
    view->reset();
}

void CMainFrame::RebuildCurrentCategory() {
  DetachViews();
  DestroyViews();
  CreateViews();
  const int category = CategoryOfPage(ribbon_->GetActivePage());
  SwitchCategory(category);
  // The File tab arranges no panes: the category shown before it is
  // arranged again under the backstage, to print and to go back to.
  if (category == app::kFileCategory) ArrangeCategory(arranged_category_);
  FillControlsAfterOpen();
}

void CMainFrame::ReplaceSession(std::unique_ptr<DocumentContext> context) {
  // No pane may hold a view of the document about to be freed.
  DetachViews();
  DestroyViews();
  ForgetReportContent();
  report_engine_.reset();
  progress_update_.reset();
  context_ = std::move(context);
  context_->SetFilterDeletedHandler([this](int layout_kind) { RebuildRowsAfterFilterDeleted(layout_kind); });
  table_row_heights_decided_ = OpenedWithBaselines();
  // Money texts and number reading are the open schedule's from here on.
  if (const auto* document = context_->GetDocument()) document->ApplyDisplayState();
  BindReportViewsAfterOpen();
  // The bottom row opens as each layout says: an activity layout by its
  // pane settings; the other kinds have no detail panes below them yet, so
  // theirs start closed until the user opens them.
  for (int kind = 0; kind < DocumentContext::kLayoutKindCount; ++kind)
    for (const auto& layout : context_->GetLayouts(kind)) {
      const view::PaneSettings* panes = layout->GetPaneSettings();
      layout->show_bottom_pane = panes != nullptr && panes->show_bottom;
    }
  // A file opened from the File tab is shown at once, as closing the
  // backstage would: the File tab arranges no panes.
  if (CategoryOfPage(ribbon_->GetActivePage()) <= app::kFileCategory) {
    ShowContextForCategory(app::kActivitiesCategory);
    ribbon_->SetActivePage(static_cast<size_t>(PageOfCategory(app::kActivitiesCategory)));
    recorded_category_ = app::kActivitiesCategory;
  }
  // Due before the category is rebuilt: a report on screen (a file dropped
  // over it) is filled from the new schedule's engine.
  ScheduleReportEngine();
  RebuildCurrentCategory();
}

bool CMainFrame::OpenFile(const std::wstring& path) { return doc_->OnOpenDocument(path); }

void CMainFrame::ShowFileTitle(const std::wstring& path) {
  open_path_ = path;
  SetTitle(wxString(app::FrameTitle(app::ResourceString(app::kStrMainButton), path)));
}

void CMainFrame::ShowOpenFailure(const std::wstring& text) {
  last_message_ = text;
  if (!quiet_messages_) uikit::MessageBox(wxString(text), GetTitle(), wxOK | wxICON_WARNING, this);
}

void CMainFrame::ShowSaveFailures(const platform::WriteFailures& failures, bool in_session) {
  if (!failures.empty()) ShowOpenFailure(app::NotSavedMessage(failures, in_session));
}

void CMainFrame::SaveWorkspace(platform::WriteFailures& failures) {
  const wxString workspace = app::WorkspaceFilePath();
  wxFileConfig config(wxString(), wxString(), workspace, wxString(), wxCONFIG_USE_LOCAL_FILE);
  // Written here, so that a failure is told with its reason in the
  // interface language rather than by the toolkit's own English box.
  config.DisableAutoSave();
  config.SetPath("/RecentFiles");
  file_history_.Save(config);
  wxMemoryOutputStream text;
  config.Save(text, wxConvUTF8);
  const std::string bytes(static_cast<const char*>(text.GetOutputStreamBuffer()->GetBufferStart()),
                          static_cast<size_t>(text.GetLength()));
  const std::filesystem::path path = platform::PathFromWide(workspace.ToStdWstring());
  int error = 0;
  if (!platform::WriteFileAtomically(path, bytes, &error)) platform::NoteWriteFailure(&failures, path, error);
}

void CMainFrame::OnCharHook(wxKeyEvent& event) {
  // Key-down only (the hook sees no key-up); the keys go through the command
  // map like a click, so a disabled command stays disabled. Ctrl+F finds
  // only over the tables Find searches (not over assignments, OBS or roles);
  // Ctrl+P prints.
  constexpr std::pair<int, int> kKeys[] = {{'F', 1264}, {'P', 57607}};
  for (const auto& [key, id] : kKeys) {
    if (event.GetModifiers() != wxMOD_CONTROL || event.GetKeyCode() != key) continue;
    if (id == 1264 && !FindSearchesCurrentTable()) continue;
    const CommandEntry* command = app::FindCommand(id);
    wxUpdateUIEvent state(id);
    if (command != nullptr && command->update != nullptr) (this->*command->update)(state);
    if (!state.GetSetEnabled() || state.GetEnabled()) {
      RepostAsMenuEvent(id);
      return;
    }
  }
  event.Skip();
}

bool CMainFrame::FindSearchesCurrentTable() const {
  const view::View* table = GetCurrentTableView();
  return table != nullptr && (table->IsActivityTableView() || table->IsWBSTableView() || table->IsProjectTableView() ||
                              table->IsResourceTableView() || table->IsProjectCostTableView());
}

void CMainFrame::OnClose(wxCloseEvent& event) {
  // Updates that could not be saved keep the program open with them.
  if (!OfferToSaveProgressUpdates() && event.CanVeto()) {
    event.Veto();
    return;
  }
  platform::WriteFailures failures = app::SaveUserData(this);
  SaveWorkspace(failures);
  // The program ends: what could not be saved is told, not kept.
  ShowSaveFailures(failures, false);
  doc_->OnCloseDocument();
  Destroy();
}

// --- Command handlers ---

void CMainFrame::OnFileOpen(wxCommandEvent& /*event*/) {
  wxFileDialog dialog(this, wxFileSelectorPromptStr, wxString(), wxString(), Caption(app::kStrFileFilter),
                      wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  if (dialog.ShowModal() == wxID_OK) OpenFile(dialog.GetPath().ToStdWstring());
}

void CMainFrame::OnFileRecent(wxCommandEvent& /*event*/) {
  wxMenu menu;
  file_history_.AddFilesToMenu(&menu);
  if (menu.GetMenuItemCount() > 0) PopupMenu(&menu);
}

void CMainFrame::OnAppExit(wxCommandEvent& /*event*/) { Close(); }

void CMainFrame::OnHelpCommand(wxCommandEvent& /*event*/) { uikit::OpenAddress(settings::HelpPageAddress()); }

void CMainFrame::OnNoAction(wxCommandEvent& /*event*/) {}

void CMainFrame::OnUpdateAlwaysEnabled(wxUpdateUIEvent& event) { event.Enable(true); }

void CMainFrame::OnUpdateNeedsDocument(wxUpdateUIEvent& event) { event.Enable(HasOpenDocument()); }

