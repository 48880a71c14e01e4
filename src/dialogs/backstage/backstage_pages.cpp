/*
 * Builds the pages of the backstage and the small dialogs they open, as wxWidgets controls around
 * page models. MakeBackstagePage picks the page for an item; the page's constructor creates the
 * controls, binds the handlers, fills them and ends with Finish. A user's action then goes from a
 * control's event to a page method, which changes the model and shows the model's state again, so
 * the models and not the controls decide what is on view. Effects on the main window go through
 * the frame or through the two service classes here. Pages, handlers and services hold the frame
 * by reference, so it must outlive them.
 */
#include "dialogs/backstage/backstage_pages.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/cursor.h>
#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/hyperlink.h>
#include <wx/image.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <tuple>

#include "app/main_frame.h"
#include "app/primavera_doc.h"
#include "app/print/print_out.h"
#include "dialogs/backstage/backstage_strings.h"
#include "settings/document_context.h"
#include "uikit/kit_grid.h"
#include "views/print/print_job.h"

namespace primavera::dialogs {
namespace {

wxString Text(int32_t id) { return wxString(uikit::NumberedString(id)); }
// A file dialog's filter, its caption in the interface language.
wxString Filter(int32_t caption, std::wstring_view wildcard) {
  return wxString(FileFilterOf(uikit::NumberedString, caption, wildcard));
}

// The snapshot scaled into the button's size on the page's background, with
// a shadow on its right and lower edges that fades from the background's
// brightness to half of it.
wxBitmap PictureOf(const wxBitmap& snapshot, const wxSize& size, const wxWindow& page) {
  const SnapshotPicture fit = snapshot.IsOk() ? FitSnapshot(size.x, size.y, snapshot.GetWidth(), snapshot.GetHeight())
                                              : SnapshotPicture{size.x, size.y};
  // At least one pixel each way, since a bitmap without width or height is not valid and could not
  // be drawn on.
  wxBitmap picture(std::max(1, fit.width), std::max(1, fit.height), 24);
  wxMemoryDC dc(picture);
  const wxColour background = page.GetBackgroundColour();
  dc.SetBackground(wxBrush(background));
  dc.Clear();
  // Without a usable snapshot the picture stays a plain area in the page's background colour.
  if (snapshot.IsOk() && fit.inner_width > 0 && fit.inner_height > 0) {
    constexpr int kDepth = 5;
    dc.SetPen(*wxTRANSPARENT_PEN);
    // Goes from the outermost rectangle inwards: step 5 is drawn at 90 percent of the background's
    // lightness, step 1 at 50. In the other order the lighter rectangles would cover the darker
    // ones.
    for (int step = kDepth; step >= 1; --step) {
      const int percent = 100 - 50 * (kDepth - step + 1) / kDepth;
      dc.SetBrush(wxBrush(background.ChangeLightness(percent)));
      dc.DrawRectangle(fit.inner_x + step, fit.inner_y + step, fit.inner_width, fit.inner_height);
    }
    // Drawn last, so that it covers the shadow rectangles except for the strips that stick out on
    // the right and below.
    const wxImage scaled = snapshot.ConvertToImage().Scale(fit.inner_width, fit.inner_height, wxIMAGE_QUALITY_HIGH);
    dc.DrawBitmap(wxBitmap(scaled), fit.inner_x, fit.inner_y);
  }
  // The bitmap has to leave the device context before it is handed out; wxWidgets does not allow a
  // bitmap to be used elsewhere while it is selected into one.
  dc.SelectObject(wxNullBitmap);
  return picture;
}

// What the frame does around a slot change.
class FrameBaselineServices final : public BaselineServices {
 public:
  explicit FrameBaselineServices(CMainFrame& frame) : frame_(frame) {}
  // Slots 0 to 2 have a case each and any other number counts as the tertiary slot, so callers
  // must keep to 0..3.
  void DropSummaries(int slot) override {
    switch (slot) {
      case 0: frame_.DropProjectBaselineSummaries(); break;
      case 1: frame_.DropPrimaryBaselineSummaries(); break;
      case 2: frame_.DropSecondaryBaselineSummaries(); break;
      default: frame_.DropTertiaryBaselineSummaries(); break;
    }
  }
  void SlotChanged(int slot) override { frame_.AfterBaselineSlotChange(slot); }

 private:
  CMainFrame& frame_;
};

// The frame refreshes its lists and panes around the layout changes.
class FrameLayoutServices final : public LayoutServices {
 public:
  FrameLayoutServices(DocumentContext& context, CMainFrame& frame) : LayoutServices(context), frame_(frame) {}

 protected:
  void Imported(view::Layout& layout) override { frame_.AfterLayoutImported(layout); }
  void AboutToRemove(view::Layout& layout, bool was_current) override {
    frame_.BeforeLayoutRemoved(layout, was_current);
  }
  void Removed(int kind) override { frame_.AfterLayoutRemoved(kind); }

 private:
  CMainFrame& frame_;
};

// A one-column list without a header whose cells are never edited.
uikit::KitGrid* MakeList(wxWindow* parent, int id, int width) {
  // The parent window owns the grid, as with all child windows in wxWidgets, so the pages keep
  // plain pointers and do not delete it.
  auto* grid = new uikit::KitGrid(parent, id, wxSize(width, 260));
  grid->SetColumns({{L"", width - 24, 0}}, false);
  return grid;
}

wxButton* MakeButton(wxWindow* parent, int id, int32_t caption) { return new wxButton(parent, id, Text(caption)); }

}  // namespace

// Creates the page for a backstage item, or returns nullptr when the item has no page or its page
// cannot be shown in the present state. The caller must test the result.
wxWindow* MakeBackstagePage(CMainFrame& frame, int item, wxWindow* parent) {
  DocumentContext* context = frame.GetContext();
  // Either pointer may be null when no schedule is open, and the cases below differ in whether
  // they accept that.
  const document::Document* document = context ? context->GetDocument() : nullptr;
  switch (item) {
    case CMainFrame::kBackstageInfo: return new InfoPage(parent, frame);
    case CMainFrame::kBackstageRecent: return new RecentPage(parent, frame);
    case CMainFrame::kBackstagePrint:
      if (!frame.HasOpenDocument()) return nullptr;
      return new PrintPage(parent, frame);
    case CMainFrame::kBackstageBaselines:
      // Without a document the XER page is made, and its model is then given whatever context the
      // frame has, null included.
      if (document && document->IsXML()) return new XmlBaselinesPage(parent, frame);
      return new XerBaselinesPage(parent, frame);
    case CMainFrame::kBackstageLayouts:
      // LayoutsPage dereferences the context while it is being constructed, so the test has to
      // come before.
      if (!context) return nullptr;
      return new LayoutsPage(parent, frame);
    case CMainFrame::kBackstageReports: return new ReportsPage(parent, frame);
    default: return nullptr;
  }
}

// --- Information ---

InfoPage::InfoPage(wxWindow* parent, CMainFrame& frame) : BackstagePage(parent, Text(kStrInfoHeading)) {
  const DocumentContext* context = frame.GetContext();
  const std::wstring path = frame.GetOpenPath();
  model_ = MakeInfoPage(context ? context->GetDocument() : nullptr, wxFileName(path).GetFullName().ToStdWstring(),
                        path, uikit::NumberedString(kStrNoSchedule), uikit::NumberedString(kStrInfoVersion));
  auto* title = new wxStaticText(this, wxID_ANY, wxString(model_.title), wxDefaultPosition, wxDefaultSize,
                                 wxST_ELLIPSIZE_END);
  wxFont bold = title->GetFont();
  bold.SetWeight(wxFONTWEIGHT_BOLD);
  bold.SetPointSize(bold.GetPointSize() + 2);
  title->SetFont(bold);
  Body()->Add(title, 0, wxEXPAND);
  Body()->Add(new wxStaticText(this, wxID_ANY, wxString(model_.path), wxDefaultPosition, wxDefaultSize,
                               wxST_ELLIPSIZE_MIDDLE),
              0, wxEXPAND | wxBOTTOM, 16);
  auto* grid = new wxFlexGridSizer(2, wxSize(16, 6));
  // The values are pointers into model_, which is filled above; the labels copy the texts in the
  // loop that follows.
  const std::pair<int32_t, const std::wstring*> rows[] = {{kStrFileVersion, &model_.file_version},
                                                          {kStrExportDate, &model_.export_date},
                                                          {kStrExportLogin, &model_.login},
                                                          {kStrExportUser, &model_.user_name},
                                                          {kStrCurrency, &model_.currency}};
  for (const auto& [label, value] : rows) {
    grid->Add(new wxStaticText(this, wxID_ANY, Text(label)));
    grid->Add(new wxStaticText(this, wxID_ANY, wxString(*value)));
  }
  Body()->Add(grid, 0, wxBOTTOM, 24);
  Body()->Add(new wxStaticText(this, wxID_ANY, wxString(model_.version_line)), 0, wxBOTTOM, 12);
  const std::tuple<int, int32_t, int32_t, const std::wstring*> links[] = {
      {kHelpLinkId, kStrHelpLink, kStrHelpLinkTip, &model_.help_address},
      {kHomeLinkId, kStrHomeLink, kStrHomeLinkTip, &model_.home_address}};
  for (const auto& [id, caption, tip, address] : links) {
    // Taking out wxHL_CONTEXTMENU removes the link's right-click menu.
    auto* link = new wxGenericHyperlinkCtrl(this, id, Text(caption), wxString(*address), wxDefaultPosition,
                                            wxDefaultSize, wxHL_DEFAULT_STYLE & ~wxHL_CONTEXTMENU);
    const auto colour = [](LinkColours c) { return wxColour(c.red, c.green, c.blue); };
    link->SetNormalColour(colour(kLinkColour));
    // The same colour as for an unvisited link, so a link looks no different once it has been
    // followed.
    link->SetVisitedColour(colour(kLinkColour));
    link->SetHoverColour(colour(kLinkHoverColour));
    link->SetToolTip(Text(tip));
    // The desktop's browser through the kit, so tests see the address.
    link->Bind(wxEVT_HYPERLINK, [](wxHyperlinkEvent& event) { uikit::OpenAddress(event.GetURL().ToStdWstring()); });
    Body()->Add(link, 0, wxBOTTOM, 6);
  }
  Body()->AddSpacer(18);
  // FromDIP scales the size for the display's resolution. The same value goes to PictureOf and to
  // the button, so that the picture is made to fit the button.
  const wxSize size = FromDIP(wxSize(360, 240));
  picture_ = new wxBitmapButton(this, kPictureButton, PictureOf(frame.TakeBackstageSnapshot(), size, *this),
                                wxDefaultPosition, size, wxBORDER_NONE | wxBU_EXACTFIT);
  picture_->SetCursor(wxCursor(wxCURSOR_HAND));
  picture_->Bind(wxEVT_BUTTON, [&frame](wxCommandEvent&) { frame.CloseBackstage(); });
  Body()->Add(picture_, 0, wxALIGN_LEFT);
  Finish();
}

// --- Print ---

PrintPage::PrintPage(wxWindow* parent, CMainFrame& frame) : BackstagePage(parent, Text(kStrPrint)), frame_(frame) {
  auto* commands = new wxBoxSizer(wxHORIZONTAL);
  commands->Add(MakeButton(this, kPrint, kStrPrint), 0, wxRIGHT, 8);
  commands->Add(MakeButton(this, kSettings, kStrPrintSettings), 0, wxRIGHT, 24);
  commands->Add(MakeButton(this, kBack, kStrPageBack), 0, wxRIGHT | wxALIGN_CENTER_VERTICAL, 8);
  page_line_ = new wxStaticText(this, wxID_ANY, wxString());
  commands->Add(page_line_, 0, wxRIGHT | wxALIGN_CENTER_VERTICAL, 8);
  commands->Add(MakeButton(this, kNext, kStrPageNext), 0, wxALIGN_CENTER_VERTICAL);
  Body()->Add(commands, 0, wxBOTTOM, 12);
  preview_ = new wxWindow(this, wxID_ANY, wxDefaultPosition, wxSize(560, 400));
  // wxAutoBufferedPaintDC needs this style: it tells wxWidgets that the paint handler draws the
  // whole area, background included, and that nothing is to be erased beforehand.
  preview_->SetBackgroundStyle(wxBG_STYLE_PAINT);
  preview_->Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(preview_);
    PaintPreview(dc);
  });
  preview_->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    // The page is scaled and centred to the window, so a change of size makes the whole preview
    // out of date and not just the part newly uncovered.
    preview_->Refresh();
    event.Skip();
  });
  Body()->Add(preview_, 1, wxEXPAND);
  // Command events travel from a button up to its parent, so one handler on the page serves all
  // four buttons. Clicks with other ids are passed on.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
    switch (event.GetId()) {
      case kPrint: Print(); break;
      case kSettings: Settings(); break;
      case kBack: Back(); break;
      case kNext: Next(); break;
      default: event.Skip(); break;
    }
  });
  // Has to follow the creation of the buttons, the page line and the preview, since DrawPage uses
  // them all without testing for null.
  DrawPage(true);
  Finish();
}

// Gives nullptr when no button has the id. The callers use the result untested, so they may only
// ask for buttons that the constructor has made.
wxButton* PrintPage::Button(int id) const { return dynamic_cast<wxButton*>(FindWindow(id)); }

// Fetches the current page from the frame and brings the label, the buttons and the preview in
// line with it. The flag is handed through to the frame: the first drawing and the settings
// command pass true, printing and paging pass false.
void PrintPage::DrawPage(bool say) {
  // A page beyond the printout's new end draws as its last page.
  const app::PreviewPage drawn = frame_.DrawPrintPreviewPage(model_.Page(), say);
  // The new count must reach the model before the label and the two paging buttons are set from
  // it, or they would still describe the printout as it was before.
  model_.SetPageCount(drawn.max_page);
  drawn_ = drawn.bitmap;
  page_line_->SetLabel(wxString(view::FormatNumbers(uikit::NumberedString(kStrPageOfPages),
                                                    {model_.Page(), model_.PageCount()})));
  Button(kBack)->Enable(model_.CanGoBack());
  Button(kNext)->Enable(model_.CanGoNext());
  // Needs both a page setup to change and a frame that has its command dialogs.
  Button(kSettings)->Enable(frame_.GetPrintPageSetup() != nullptr && frame_.HasCommandDialogs());
  // The label may have changed its width, as from page 9 to page 10, and the controls beside it
  // have to move.
  Layout();
  preview_->Refresh();
}

void PrintPage::PaintPreview(wxDC& dc) {
  dc.SetBackground(wxBrush(wxColour(230, 230, 230)));
  dc.Clear();
  const wxSize room = preview_->GetClientSize();
  // The 24 pixels are the margin, 12 on each side. A room no larger than that would give a scale
  // of zero or less, so only the grey background is drawn.
  if (!drawn_.IsOk() || room.x <= 24 || room.y <= 24) return;
  // The whole page, shrunk to the room and centred.
  const double s = std::min({static_cast<double>(room.x - 24) / drawn_.GetWidth(),
                             static_cast<double>(room.y - 24) / drawn_.GetHeight(), 1.0});
  // A drawing of 1000 by 1600 in a room of 524 by 424 has the ratios 0.5 and 0.25; the smaller one
  // gives 250 by 400, placed at 137, 12. The 1.0 among the ratios keeps a small drawing from being
  // enlarged, and the lower bound of one pixel keeps a very narrow one from vanishing.
  const int w = std::max(1, static_cast<int>(drawn_.GetWidth() * s));
  const int h = std::max(1, static_cast<int>(drawn_.GetHeight() * s));
  const wxPoint at((room.x - w) / 2, (room.y - h) / 2);
  dc.SetPen(*wxGREY_PEN);
  dc.SetBrush(*wxWHITE_BRUSH);
  // One pixel larger on each side than the bitmap, so that the grey outline stays visible around
  // it.
  dc.DrawRectangle(at.x - 1, at.y - 1, w + 2, h + 2);
  dc.DrawBitmap(wxBitmap(drawn_.ConvertToImage().Scale(w, h, wxIMAGE_QUALITY_HIGH)), at);
}

// Sends the frame a menu command and draws the page anew. ProcessWindowEvent returns only after
// the command's handler has run, so DrawPage already sees what the command changed.
void PrintPage::RunFrameCommand(int id, bool say) {
  wxCommandEvent command(wxEVT_MENU, id);
  command.SetEventObject(this);
  frame_.ProcessWindowEvent(command);
  DrawPage(say);
}

// The paper may be another now.
void PrintPage::Print() { RunFrameCommand(57607, false); }

void PrintPage::Settings() { RunFrameCommand(57606, true); }

void PrintPage::Back() {
  // The model moves first, because DrawPage takes the page number from it. Next works the same
  // way.
  model_.Back();
  DrawPage(false);
}

void PrintPage::Next() {
  model_.Next();
  DrawPage(false);
}

// --- Recent files ---

RecentPage::RecentPage(wxWindow* parent, CMainFrame& frame) : BackstagePage(parent, Text(kStrRecentFiles)) {
  wxFileHistory& history = frame.GetFileHistory();
  // wxFileHistory keeps the file used last at index 0, so the buttons run from the newest file to
  // the oldest.
  for (size_t i = 0; i < history.GetCount(); ++i) {
    const wxString path = history.GetHistoryFile(i);
    auto* button = new wxButton(this, wxID_ANY, wxFileName(path).GetFullName() + "   " + path, wxDefaultPosition,
                                wxDefaultSize, wxBU_LEFT | wxBORDER_NONE);
    button->Bind(wxEVT_BUTTON, [&frame, path](wxCommandEvent&) {
      // Opening waits until the click has been fully handled, so the button may be destroyed in
      // the course of it. The deferred call belongs to the frame and not to this page, and each
      // lambda holds its own copy of the path.
      frame.CallAfter([&frame, path] { frame.OpenFile(path.ToStdWstring()); });
    });
    Body()->Add(button, 0, wxEXPAND | wxBOTTOM, 2);
  }
  Finish();
}

// --- XER baselines ---

XerBaselinesPage::XerBaselinesPage(wxWindow* parent, CMainFrame& frame)
    : BackstagePage(parent, Text(kStrBaselinesTitle)),
      services_(std::make_unique<FrameBaselineServices>(frame)),
      model_(frame.GetContext(), *services_) {
  // The three tables are indexed by slot, like kStrSlotNames and the control arrays, so a change
  // of the slot order has to be made in all of them. The model was built from the services object,
  // so services_ must be declared before model_ in the class.
  constexpr int kEdits[kSlotCount] = {1301, 1303, 1305, 1103};
  constexpr int kOpen[kSlotCount] = {1044, 1045, 1046, 1047};
  constexpr int kClear[kSlotCount] = {1308, 1309, 1310, 1311};
  auto* grid = new wxFlexGridSizer(4, wxSize(8, 8));
  grid->AddGrowableCol(1);
  for (int slot = 0; slot < kSlotCount; ++slot) {
    edits_[slot] = new wxTextCtrl(this, kEdits[slot], wxString(), wxDefaultPosition, wxSize(520, -1), wxTE_READONLY);
    // Windows draws a read-only text field in grey; white makes the path look like ordinary text.
    edits_[slot]->SetBackgroundColour(*wxWHITE);
    open_[slot] = MakeButton(this, kOpen[slot], kStrOpenFile);
    clear_[slot] = MakeButton(this, kClear[slot], kStrClear);
    // The slot is captured by value, as the loop variable is gone by the time the button is
    // pressed.
    open_[slot]->Bind(wxEVT_BUTTON, [this, slot](wxCommandEvent&) { OpenSlot(slot); });
    clear_[slot]->Bind(wxEVT_BUTTON, [this, slot](wxCommandEvent&) { ClearSlot(slot); });
    grid->Add(new wxStaticText(this, wxID_ANY, Text(kStrSlotNames[slot])), wxSizerFlags().CentreVertical());
    grid->Add(edits_[slot], wxSizerFlags().Expand());
    grid->Add(open_[slot]);
    grid->Add(clear_[slot]);
  }
  Body()->Add(grid, 0, wxEXPAND | wxBOTTOM, 16);
  remember_ = new wxCheckBox(this, 2320, Text(kStrKeepBaselines));
  remember_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) { Remember(event.IsChecked()); });
  Body()->Add(remember_);
  // Writes to the controls of each slot and to the check box, so it can only run once all of them
  // exist.
  ShowSlots();
  Finish();
}

XerBaselinesPage::~XerBaselinesPage() = default;

void XerBaselinesPage::ShowSlots() {
  for (int slot = 0; slot < kSlotCount; ++slot) {
    // ChangeValue sends no text event, unlike SetValue, so showing the path does not look like an
    // edit.
    edits_[slot]->ChangeValue(wxString(model_.SlotPath(slot)));
    clear_[slot]->Enable(model_.CanClear(slot));
  }
  // Setting a check box from code sends no event, so this does not lead back into Remember.
  remember_->SetValue(model_.Remember());
}

// Asks for a file, gives it to the model for this slot and shows the outcome. A cancelled file
// dialog changes nothing.
void XerBaselinesPage::OpenSlot(int slot) {
  const auto path = uikit::ChooseFile(this, Text(kStrBaselineFilter), false);
  if (!path) return;
  wxBusyCursor busy;
  const int32_t message = model_.Open(slot, *path);
  // Runs for a failed opening too and before the message, so that the page already agrees with the
  // model while the message is on the screen.
  ShowSlots();
  if (message != 0) uikit::ShowNumberedMessage(this, message);
}

void XerBaselinesPage::ClearSlot(int slot) {
  model_.Clear(slot);
  ShowSlots();
}

void XerBaselinesPage::Remember(bool keep) {
  model_.SetRemember(keep);
  // Changes nothing after a click, but keeps the check box and the model alike when the method is
  // called in another way.
  remember_->SetValue(keep);
}

// --- P6 XML baselines ---

XmlBaselinesPage::XmlBaselinesPage(wxWindow* parent, CMainFrame& frame)
    : BackstagePage(parent, Text(kStrBaselinesTitle)),
      services_(std::make_unique<FrameBaselineServices>(frame)),
      model_(frame.GetContext(), *services_) {
  // Indexed by slot like the tables of the XER page. Here too the model is built from the services
  // object, so the order of the two members in the class matters.
  constexpr int kChoices[kSlotCount] = {1544, 1546, 1547, 1548};
  constexpr int kAssign[kSlotCount] = {1555, 1557, 1559, 1561};
  constexpr int kClear[kSlotCount] = {1554, 1556, 1558, 1560};
  auto* columns = new wxBoxSizer(wxHORIZONTAL);
  auto* left = new wxBoxSizer(wxVERTICAL);
  left->Add(new wxStaticText(this, wxID_ANY, Text(kStrProjects)), 0, wxBOTTOM, 4);
  projects_ = MakeList(this, 111, 280);
  std::vector<uikit::KitRow> rows;
  for (const std::wstring& name : model_.Projects()) rows.push_back({0, true, {{name}}, 0, false});
  projects_->Fill(std::move(rows));
  projects_->Bind(uikit::EVT_KIT_SELECTION, [this](wxCommandEvent& event) {
    // A negative row names no project, so the slots keep showing the project chosen before.
    if (event.GetInt() >= 0) SelectProject(event.GetInt());
  });
  left->Add(projects_, 1, wxEXPAND);
  columns->Add(left, 0, wxEXPAND | wxRIGHT, 16);
  auto* grid = new wxFlexGridSizer(4, wxSize(8, 8));
  grid->AddGrowableCol(1);
  for (int slot = 0; slot < kSlotCount; ++slot) {
    choices_[slot] = new wxChoice(this, kChoices[slot], wxDefaultPosition, wxSize(280, -1));
    assign_[slot] = MakeButton(this, kAssign[slot], kStrAssign);
    clear_[slot] = MakeButton(this, kClear[slot], kStrClear);
    choices_[slot]->Bind(wxEVT_CHOICE, [this, slot](wxCommandEvent& event) { Pick(slot, event.GetSelection()); });
    assign_[slot]->Bind(wxEVT_BUTTON, [this, slot](wxCommandEvent&) { AssignSlot(slot); });
    clear_[slot]->Bind(wxEVT_BUTTON, [this, slot](wxCommandEvent&) { ClearSlot(slot); });
    grid->Add(new wxStaticText(this, wxID_ANY, Text(kStrSlotNames[slot])), wxSizerFlags().CentreVertical());
    grid->Add(choices_[slot], wxSizerFlags().Expand());
    grid->Add(assign_[slot]);
    grid->Add(clear_[slot]);
  }
  auto* right = new wxBoxSizer(wxVERTICAL);
  right->Add(grid, 0, wxEXPAND | wxBOTTOM, 16);
  remember_ = new wxCheckBox(this, 2319, Text(kStrKeepBaselines));
  remember_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) { Remember(event.IsChecked()); });
  right->Add(remember_);
  columns->Add(right, 1, wxEXPAND);
  Body()->Add(columns, 1, wxEXPAND);
  if (!model_.Projects().empty()) projects_->SelectKitRow(0);
  // Called whether or not there was a project to select, so the slots and the check box are also
  // set up for a document without projects.
  ShowSlots();
  Finish();
}

XmlBaselinesPage::~XmlBaselinesPage() = default;

void XmlBaselinesPage::ShowSlots() {
  for (int slot = 0; slot < kSlotCount; ++slot) {
    // The lists are emptied and filled from the model each time. Clear also drops the selection,
    // so it has to be set again after the names are in.
    choices_[slot]->Clear();
    for (const std::wstring& name : model_.Choices()) choices_[slot]->Append(wxString(name));
    choices_[slot]->SetSelection(model_.Choice(slot));
    assign_[slot]->Enable(model_.CanAssign(slot));
    clear_[slot]->Enable(model_.CanClear(slot));
  }
  remember_->SetValue(model_.Remember());
}

void XmlBaselinesPage::SelectProject(int row) {
  model_.SelectProject(row);
  ShowSlots();
}

void XmlBaselinesPage::Pick(int slot, int choice) {
  // Picking only records the choice; the baseline is assigned by AssignSlot. The selection is then
  // read back from the model and not taken from the event, so the control shows what the model
  // holds.
  model_.Pick(slot, choice);
  choices_[slot]->SetSelection(model_.Choice(slot));
  assign_[slot]->Enable(model_.CanAssign(slot));
}

void XmlBaselinesPage::AssignSlot(int slot) {
  int32_t message = 0;
  {
    // The inner block ends the busy cursor before a message is shown, so the user does not face
    // the message with a waiting cursor.
    wxBusyCursor busy;
    message = model_.Assign(slot);
  }
  // Only this slot's buttons are brought up to date. ClearSlot, by contrast, fills the lists of
  // all four slots again.
  assign_[slot]->Enable(model_.CanAssign(slot));
  clear_[slot]->Enable(model_.CanClear(slot));
  if (message != 0) uikit::ShowNumberedMessage(this, message);
}

void XmlBaselinesPage::ClearSlot(int slot) {
  model_.Clear(slot);
  ShowSlots();
}

void XmlBaselinesPage::Remember(bool keep) {
  model_.SetRemember(keep);
  remember_->SetValue(keep);
}

// --- The name and import dialogs ---

NameEdit::NameEdit(wxWindow* parent, int id, const wxString& text, const NameModel& model)
    : wxTextCtrl(parent, id, text), model_(model) {
  // The event arrives before the character is in the text: Skip lets it through, and leaving Skip
  // out swallows it. Control characters such as Backspace, and 0x7f for Delete, pass without
  // asking the model, as do keys without a character, for which the code is 0.
  Bind(wxEVT_CHAR, [this](wxKeyEvent& event) {
    const wchar_t c = static_cast<wchar_t>(event.GetUnicodeKey());
    if (c < L' ' || c == 0x7f || model_.KeepsCharacter(c)) event.Skip();
  });
  // A handler that does nothing and does not skip stops the event, so the text field's own context
  // menu stays closed.
  Bind(wxEVT_CONTEXT_MENU, [](wxContextMenuEvent&) {});
}

// Puts a character in from code under the same test that typed ones go through. A refused
// character returns false and leaves the text as it was.
bool NameEdit::TypeCharacter(wxChar c) {
  if (!model_.KeepsCharacter(static_cast<wchar_t>(c))) return false;
  WriteText(wxString(c));
  return true;
}

NameDialog::NameDialog(wxWindow* parent, const wxString& caption, NameModel model, int edit_id, int hint_id)
    : KitDialog(parent, caption, wxDEFAULT_DIALOG_STYLE), model_(std::move(model)) {
  auto* body = new wxBoxSizer(wxVERTICAL);
  // Takes the member and not the parameter, which was moved from in the initialiser list.
  edit_ = new NameEdit(this, edit_id, wxString(model_.name), model_);
  edit_->SetMinSize(wxSize(360, -1));
  hint_ = new wxStaticText(this, hint_id, Text(kStrNameRefused));
  hint_->SetForegroundColour(wxColour(192, 0, 0));
  // Hidden until a name is refused, so the first layout leaves no room for it.
  hint_->Hide();
  body->Add(edit_, 0, wxEXPAND | wxALL, 8);
  body->Add(hint_, 0, wxLEFT | wxRIGHT | wxBOTTOM, 8);
  LayOutWith(body);
  edit_->SetFocus();
  // With the whole text selected, typing replaces the proposed name at once.
  edit_->SelectAll();
}

bool NameDialog::Accept() {
  // The typed text has to be in the model before its Accept is called, since that judges the
  // model's name and not the control's.
  model_.name = edit_->GetValue().ToStdWstring();
  if (model_.Accept()) return true;
  hint_->Show();
  // The hint now takes up room that the dialog did not have before; without a new fit it could be
  // cut off.
  FitToShownControls();
  edit_->SetFocus();
  edit_->SelectAll();
  return false;
}

void NameDialog::Cancelled() { model_.Cancel(); }

ReportNameDlg::ReportNameDlg(wxWindow* parent, const std::wstring& proposed)
    : NameDialog(parent, Text(kStrReportNameCaption), NameModel::ForReport(proposed), 2246, 2245) {}

ImportLayoutDialog::ImportLayoutDialog(wxWindow* parent, DocumentContext* context)
    : KitDialog(parent, Text(kStrImportLayoutCaption), wxDEFAULT_DIALOG_STYLE), model_(context) {
  auto* body = new wxBoxSizer(wxVERTICAL);
  xml_ = new wxRadioButton(this, 2306, Text(kStrXmlLayoutChoice), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  plf_ = new wxRadioButton(this, 2305, Text(kStrPlfLayoutChoice));
  plus_ = new wxChoice(this, 2303);
  plus_->Append(Text(kStrKeepPlusSigns));
  plus_->Append(Text(kStrPlusAsBlank));
  plus_->SetSelection(model_.plus_choice);
  xml_->SetValue(true);
  xml_->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { ChooseKind(false); });
  plf_->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { ChooseKind(true); });
  plus_->Bind(wxEVT_CHOICE, [this](wxCommandEvent& event) { model_.ChoosePlus(event.GetSelection()); });
  body->Add(xml_, 0, wxALL, 8);
  body->Add(plf_, 0, wxLEFT | wxRIGHT, 8);
  auto* plus_row = new wxBoxSizer(wxHORIZONTAL);
  plus_row->Add(new wxStaticText(this, wxID_ANY, Text(kStrPlusSigns)), wxSizerFlags().CentreVertical().Border(wxRIGHT));
  plus_row->Add(plus_, 1);
  body->Add(plus_row, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
  LayOutWith(body);
  // Brings the model and the plus-sign choice in line with the XML button preset above, for which
  // no event has run.
  ChooseKind(false);
}

void ImportLayoutDialog::ChooseKind(bool plf) {
  // The model has to know the kind before it is asked below whether the plus-sign choice applies.
  // Both radio buttons are set as well, so a call from code leaves the dialog as a click would.
  model_.plf = plf;
  xml_->SetValue(!plf);
  plf_->SetValue(plf);
  plus_->Enable(model_.PlusChoiceEnabled());
}

// --- Layouts ---

LayoutsPage::LayoutsPage(wxWindow* parent, CMainFrame& frame)
    : BackstagePage(parent, Text(kStrLayoutsTitle)),
      services_(std::make_unique<FrameLayoutServices>(*frame.GetContext(), frame)),
      model_(std::make_unique<LayoutsPageModel>(*services_)) {
  auto* lists = new wxBoxSizer(wxHORIZONTAL);
  // Builds a caption with a list below it and hands the list back through the reference, which
  // sets default_list_ and custom_list_. Both must be set before the handlers are bound to them
  // and before ShowLists.
  const auto column = [&](int32_t caption, uikit::KitGrid*& grid, int id) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY, Text(caption)), 0, wxBOTTOM, 4);
    grid = MakeList(this, id, 300);
    sizer->Add(grid, 1, wxEXPAND);
    lists->Add(sizer, 1, wxEXPAND | wxRIGHT, 16);
  };
  column(kStrDefaultLayouts, default_list_, 111);
  column(kStrCustomLayouts, custom_list_, 112);
  auto* buttons = new wxBoxSizer(wxVERTICAL);
  const std::pair<int, int32_t> kButtons[] = {{kImport, kStrImport}, {kExport, kStrExport}, {kCopy, kStrCopy},
                                              {kRename, kStrRename}, {kDelete, kStrDelete}, {kReset, kStrReset}};
  for (const auto& [id, caption] : kButtons) {
    wxButton* button = MakeButton(this, id, caption);
    buttons->Add(button, 0, wxEXPAND | wxBOTTOM, 6);
  }
  lists->Add(buttons, 0);
  Body()->Add(lists, 1, wxEXPAND);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
    switch (event.GetId()) {
      case kImport: Import(); break;
      case kExport: Export(); break;
      case kCopy: Copy(); break;
      case kRename: Rename(); break;
      case kDelete: Delete(); break;
      case kReset: Reset(); break;
      default: event.Skip(); break;
    }
  });
  // One selection at a time: choosing in one list clears the other.
  default_list_->Bind(uikit::EVT_KIT_SELECTION, [this](wxCommandEvent& event) {
    // Selections reported while ShowLists fills the lists are not the user's. Acting on them would
    // change the model and call ShowLists from within itself.
    if (filling_ || event.GetInt() < 0) return;
    model_->SelectDefault(event.GetInt());
    ShowLists();
  });
  custom_list_->Bind(uikit::EVT_KIT_SELECTION, [this](wxCommandEvent& event) {
    if (filling_ || event.GetInt() < 0) return;
    model_->SelectCustom(event.GetInt());
    ShowLists();
  });
  ShowLists();
  Finish();
}

LayoutsPage::~LayoutsPage() = default;

wxButton* LayoutsPage::Button(int id) const { return dynamic_cast<wxButton*>(FindWindow(id)); }

// Fills both lists from the model and then sets the buttons. Both are filled even when one was
// clicked, because a choice in one also changes the selected row of the other.
void LayoutsPage::ShowLists() {
  filling_ = true;
  const auto fill = [](uikit::KitGrid* grid, const std::vector<LayoutRow>& model_rows, int selected) {
    std::vector<uikit::KitRow> rows;
    for (const LayoutRow& row : model_rows) {
      uikit::KitRow kit{row.kind_row ? 0 : 1, true, {{row.text}}, 0, false};
      if (row.kind_row) kit.cells[0].text_colour = 0x0080FF;
      rows.push_back(std::move(kit));
    }
    grid->Fill(std::move(rows));
    grid->SelectKitRow(selected);
  };
  fill(default_list_, model_->DefaultRows(), model_->selected_default());
  fill(custom_list_, model_->CustomRows(), model_->selected_custom());
  // Lowered only after the second list is done, as either of the two may report a selection while
  // it is being filled.
  filling_ = false;
  ShowButtons();
}

// Only these two buttons follow the selection. Export, Copy and Reset stay enabled, and their
// methods return at once when the model gives no name for a selected layout.
void LayoutsPage::ShowButtons() {
  Button(kDelete)->Enable(model_->CanDelete());
  Button(kRename)->Enable(model_->CanRename());
}

// Returns nothing both for a cancelled dialog and for a model without a result, so the callers
// need a single test.
std::optional<std::wstring> LayoutsPage::AskName(const std::wstring& proposed) {
  NameDialog dialog(this, Text(kStrLayoutNameCaption), NameModel::ForLayout(proposed));
  if (uikit::RunModal(dialog) != wxID_OK) return std::nullopt;
  return dialog.Model().Result();
}

void LayoutsPage::Import() {
  wxString filter;
  {
    // The inner block closes this dialog before the file dialog opens; the filter text is all that
    // is carried over.
    ImportLayoutDialog choice(this, &services_->context());
    if (uikit::RunModal(choice) != wxID_OK) return;
    filter = wxString(choice.Model().FileFilter(uikit::NumberedString));
  }
  const auto path = uikit::ChooseFile(this, filter, false);
  if (!path) return;
  std::wstring proposed;
  // The reason, when there is one, fills the message's "%s"; 435 has none.
  if (const int32_t refusal = model_->CheckImport(*path, proposed); refusal != 0) {
    uikit::ShowNumberedMessage(this, refusal, model_->ImportRefusalText(uikit::NumberedString));
    return;
  }
  // Asked only after the file has passed the check, so nobody has to name a file that is then
  // refused. The name proposed is the one CheckImport filled in.
  const auto name = AskName(proposed);
  if (!name) return;
  // A file that passed the check can still fail here. The message appears only when the model has
  // a reason to give, while the lists are shown again in either case.
  if (!model_->Import(*path, *name) && model_->ImportRefusal() != 0)
    uikit::ShowNumberedMessage(this, kMsgLayoutNotImported, model_->ImportRefusalText(uikit::NumberedString));
  ShowLists();
}

void LayoutsPage::Export() {
  const std::wstring name = model_->SelectedLayoutName();
  if (name.empty()) return;
  // The layout's name is proposed as the file name, so a layout "Weekly" suggests Weekly.xml.
  const auto path = uikit::ChooseFile(this, Filter(kStrXmlFilesFilter, L"*.xml"), true, wxString(name + L".xml"));
  if (path) model_->Export(*path);
}

void LayoutsPage::Copy() {
  const std::wstring name = model_->SelectedLayoutName();
  if (name.empty()) return;
  const auto copy = AskName(name);
  if (!copy) return;
  model_->Copy(*copy);
  ShowLists();
}

void LayoutsPage::Rename() {
  // Tested here as well as on the button, so the method does not depend on the button's state
  // being up to date.
  if (!model_->CanRename()) return;
  const auto name = AskName(model_->SelectedLayoutName());
  if (!name) return;
  model_->Rename(*name);
  ShowLists();
}

void LayoutsPage::Delete() {
  if (!model_->CanDelete()) return;
  // Comes after the test above, so the user is not asked about a layout that cannot be deleted.
  if (!uikit::AskNumberedQuestion(this, kMsgDeleteLayout)) return;
  model_->Delete();
  ShowLists();
}

void LayoutsPage::Reset() {
  if (model_->SelectedLayoutName().empty()) return;
  model_->Reset();
  ShowLists();
}

// --- Reports ---

ReportsPage::ReportsPage(wxWindow* parent, CMainFrame& frame)
    : BackstagePage(parent, Text(kStrReportsTitle)), frame_(frame), model_(frame.GetContext()) {
  auto* columns = new wxBoxSizer(wxHORIZONTAL);
  list_ = MakeList(this, 112, 320);
  columns->Add(list_, 0, wxEXPAND | wxRIGHT, 16);
  auto* buttons = new wxBoxSizer(wxVERTICAL);
  const std::pair<int, int32_t> kButtons[] = {
      {kOpen, kStrOpenReport}, {kImport, kStrImport}, {kExport, kStrExport}, {kDelete, kStrDelete}};
  for (const auto& [id, caption] : kButtons) buttons->Add(MakeButton(this, id, caption), 0, wxEXPAND | wxBOTTOM, 6);
  columns->Add(buttons, 0);
  Body()->Add(columns, 1, wxEXPAND);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
    switch (event.GetId()) {
      case kOpen: OpenReport(); break;
      case kImport: Import(); break;
      case kExport: Export(); break;
      case kDelete: Delete(); break;
      default: event.Skip(); break;
    }
  });
  list_->Bind(uikit::EVT_KIT_SELECTION, [this](wxCommandEvent& event) {
    // ShowList replaces the rows under this flag and sets the buttons itself. Outside it even a
    // negative row goes on to the model, unlike on the layouts page, so the buttons also follow
    // when the selection is lost.
    if (filling_) return;
    model_.Select(event.GetInt());
    Button(kOpen)->Enable(model_.CanOpen());
    Button(kExport)->Enable(model_.CanExport());
    Button(kDelete)->Enable(model_.CanDelete());
  });
  ShowList();
  Finish();
}

wxButton* ReportsPage::Button(int id) const { return dynamic_cast<wxButton*>(FindWindow(id)); }

void ReportsPage::ShowList() {
  filling_ = true;
  std::vector<uikit::KitRow> rows;
  for (const std::wstring& name : model_.Rows()) rows.push_back({0, true, {{name}}, 0, false});
  list_->Fill(std::move(rows));
  list_->SelectKitRow(model_.selected());
  filling_ = false;
  // Needed here because the selection handler ignored the row set above, so the buttons would
  // otherwise keep the state they had before the list was filled.
  Button(kOpen)->Enable(model_.CanOpen());
  Button(kExport)->Enable(model_.CanExport());
  Button(kDelete)->Enable(model_.CanDelete());
}

void ReportsPage::Import() {
  const auto path = uikit::ChooseFile(this, Filter(kStrReportsFilter, L"*.xml"), false);
  if (!path) return;
  std::wstring proposed;
  // A refused file ends the import before a name is asked for, and the model's Import is not
  // reached.
  if (const int32_t refusal = model_.CheckImport(*path, proposed); refusal != 0) {
    uikit::ShowNumberedMessage(this, refusal);
    return;
  }
  ReportNameDlg dialog(this, proposed);
  if (uikit::RunModal(dialog) != wxID_OK) return;
  const auto name = dialog.Model().Result();
  if (!name) return;
  // The view is created only for a report the model has taken in. The menu and the list are
  // rebuilt either way, so they agree with the model after a failed import too.
  if (model_.Import(*path, *name)) frame_.CreateCustomReportView(model_.ImportedReport());
  frame_.RebuildCustomReportMenu();
  ShowList();
}

void ReportsPage::OpenReport() {
  // Also guards the next line, which uses the selected report without testing the pointer.
  if (!model_.CanOpen()) return;
  frame_.OpenCustomReport(model_.SelectedReport()->GetName());
}

void ReportsPage::Export() {
  if (!model_.CanExport()) return;
  // The selected row is an index into Rows, so CanExport has to be asked first: a negative row
  // would turn into a huge index in the cast. The name is copied because it is still needed after
  // the file dialog.
  const std::wstring name = model_.Rows()[static_cast<size_t>(model_.selected())];
  const auto path = uikit::ChooseFile(this, Filter(kStrXmlFilesFilter, L"*.xml"), true, wxString(name + L".xml"));
  if (path) model_.Export(*path);
}

void ReportsPage::Delete() {
  if (!model_.CanDelete()) return;
  if (!uikit::AskNumberedQuestion(this, kMsgDeleteReport)) return;
  // Once the model has deleted the report, the selection no longer leads to it, so the name that
  // finds its view comes from DeletedName. When the deletion fails the view is kept.
  if (model_.Delete()) frame_.DeleteCustomReportView(model_.DeletedName());
  frame_.RebuildCustomReportMenu();
  ShowList();
}

}  // namespace primavera::dialogs
