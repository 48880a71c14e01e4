#pragma once
// The pages of the File tab's backstage, each a thin window over its model
// (dialogs/model): information, recent files, the two baselines pages, the
// layouts page with its name and import dialogs, and the reports page. The
// frame makes them through MakeBackstagePage, which InstallDialogs hands it.
//
// The name dialogs run through uikit::RunModal, file dialogs through
// uikit::ChooseFile and questions through uikit::AskNumberedQuestion, so
// tests answer them all.

#include <wx/bitmap.h>
#include <wx/textctrl.h>

#include <memory>
#include <optional>

#include "dialogs/model/baselines_page_model.h"
#include "dialogs/model/info_page_model.h"
#include "dialogs/model/layouts_page_model.h"
#include "dialogs/model/print_settings_model.h"
#include "dialogs/model/reports_page_model.h"
#include "uikit/backstage_view.h"
#include "uikit/dialog_kit.h"

class CMainFrame;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxRadioButton;
class wxStaticText;

namespace primavera::uikit {
class KitGrid;
}

namespace primavera::dialogs {

// The page of a backstage item (CMainFrame's item numbers); null for an
// item without a page.
wxWindow* MakeBackstagePage(CMainFrame& frame, int item, wxWindow* parent);

class InfoPage final : public uikit::BackstagePage {
 public:
  enum : int { kPictureButton = 106 };
  InfoPage(wxWindow* parent, CMainFrame& frame);
  const InfoPageModel& Model() const { return model_; }
  // The snapshot of the main window; a click leaves the File tab.
  wxButton* PictureButton() const { return picture_; }

 private:
  InfoPageModel model_;
  wxButton* picture_ = nullptr;
};

class RecentPage final : public uikit::BackstagePage {
 public:
  RecentPage(wxWindow* parent, CMainFrame& frame);
};

// The print page: what the frame prints, previewed a page at a time, with
// Print (the print dialog) and the print settings of that layout or report.
class PrintPage final : public uikit::BackstagePage {
 public:
  PrintPage(wxWindow* parent, CMainFrame& frame);
  enum : int { kPrint = 1301, kSettings = 1302, kBack = 1303, kNext = 1304 };
  wxButton* Button(int id) const;
  wxStaticText* PageLine() const { return page_line_; }
  const PrintPageModel& Model() const { return model_; }
  // The page previewed, at 96 pixels an inch.
  const wxBitmap& DrawnPage() const { return drawn_; }
  // What the buttons do.
  void Print();
  void Settings();
  void Back();
  void Next();

 private:
  // Draws the page shown again; printing's messages are shown when `say`.
  void DrawPage(bool say);
  // The frame's print (57607) or print settings (57606), then the page again.
  void RunFrameCommand(int id, bool say);
  void PaintPreview(wxDC& dc);
  CMainFrame& frame_;
  PrintPageModel model_;
  wxWindow* preview_ = nullptr;
  wxStaticText* page_line_ = nullptr;
  wxBitmap drawn_;
};

class XerBaselinesPage final : public uikit::BackstagePage {
 public:
  XerBaselinesPage(wxWindow* parent, CMainFrame& frame);
  ~XerBaselinesPage() override;
  wxTextCtrl* Edit(int slot) const { return edits_[slot]; }
  wxButton* OpenButton(int slot) const { return open_[slot]; }
  wxButton* ClearButton(int slot) const { return clear_[slot]; }
  wxCheckBox* RememberBox() const { return remember_; }
  // What the buttons do.
  void OpenSlot(int slot);
  void ClearSlot(int slot);
  void Remember(bool keep);

 private:
  void ShowSlots();
  std::unique_ptr<BaselineServices> services_;
  XerBaselinesModel model_;
  wxTextCtrl* edits_[kSlotCount] = {};
  wxButton* open_[kSlotCount] = {};
  wxButton* clear_[kSlotCount] = {};
  wxCheckBox* remember_ = nullptr;
};

class XmlBaselinesPage final : public uikit::BackstagePage {
 public:
  XmlBaselinesPage(wxWindow* parent, CMainFrame& frame);
  ~XmlBaselinesPage() override;
  uikit::KitGrid* Projects() const { return projects_; }
  wxChoice* Choice(int slot) const { return choices_[slot]; }
  wxButton* AssignButton(int slot) const { return assign_[slot]; }
  wxButton* ClearButton(int slot) const { return clear_[slot]; }
  wxCheckBox* RememberBox() const { return remember_; }
  const XmlBaselinesModel& Model() const { return model_; }
  void SelectProject(int row);
  void Pick(int slot, int choice);
  void AssignSlot(int slot);
  void ClearSlot(int slot);
  void Remember(bool keep);

 private:
  void ShowSlots();
  std::unique_ptr<BaselineServices> services_;
  XmlBaselinesModel model_;
  uikit::KitGrid* projects_ = nullptr;
  wxChoice* choices_[kSlotCount] = {};
  wxButton* assign_[kSlotCount] = {};
  wxButton* clear_[kSlotCount] = {};
  wxCheckBox* remember_ = nullptr;
};

// The name edit: the characters the model does not keep are refused as
// they are typed; the edit has no context menu. Pasted text is checked by
// the name dialog's OK.
class NameEdit final : public wxTextCtrl {
 public:
  NameEdit(wxWindow* parent, int id, const wxString& text, const NameModel& model);
  // What a typed character does; true when the edit took it.
  bool TypeCharacter(wxChar c);

 private:
  const NameModel& model_;
};

class NameDialog : public uikit::KitDialog {
 public:
  NameDialog(wxWindow* parent, const wxString& caption, NameModel model, int edit_id = 1526, int hint_id = 1532);
  NameEdit* Edit() const { return edit_; }
  wxStaticText* Hint() const { return hint_; }
  const NameModel& Model() const { return model_; }

 protected:
  bool Accept() override;
  void Cancelled() override;

 private:
  NameModel model_;
  NameEdit* edit_ = nullptr;
  wxStaticText* hint_ = nullptr;
};

// The name under which a report definition file is imported: the proposed
// name is the file's; a name whose file is a default or custom report's, or
// that is longer than 60 characters, is refused.
class ReportNameDlg final : public NameDialog {
 public:
  ReportNameDlg(wxWindow* parent, const std::wstring& proposed);
};

class ImportLayoutDialog final : public uikit::KitDialog {
 public:
  ImportLayoutDialog(wxWindow* parent, DocumentContext* context);
  wxRadioButton* XmlRadio() const { return xml_; }
  wxRadioButton* PlfRadio() const { return plf_; }
  wxChoice* PlusChoice() const { return plus_; }
  const ImportLayoutModel& Model() const { return model_; }
  void ChooseKind(bool plf);

 private:
  ImportLayoutModel model_;
  wxRadioButton* xml_ = nullptr;
  wxRadioButton* plf_ = nullptr;
  wxChoice* plus_ = nullptr;
};

class LayoutsPage final : public uikit::BackstagePage {
 public:
  LayoutsPage(wxWindow* parent, CMainFrame& frame);
  ~LayoutsPage() override;
  uikit::KitGrid* DefaultList() const { return default_list_; }
  uikit::KitGrid* CustomList() const { return custom_list_; }
  wxButton* Button(int id) const;
  const LayoutsPageModel& Model() const { return *model_; }
  enum : int { kImport = 1515, kDelete = 1516, kCopy = 1517, kReset = 1518, kExport = 1519, kRename = 1525 };
  // What the buttons do.
  void Import();
  void Export();
  void Copy();
  void Rename();
  void Delete();
  void Reset();

 private:
  void ShowLists();
  void ShowButtons();
  std::optional<std::wstring> AskName(const std::wstring& proposed);
  std::unique_ptr<LayoutServices> services_;
  std::unique_ptr<LayoutsPageModel> model_;
  uikit::KitGrid* default_list_ = nullptr;
  uikit::KitGrid* custom_list_ = nullptr;
  bool filling_ = false;
};

class ReportsPage final : public uikit::BackstagePage {
 public:
  ReportsPage(wxWindow* parent, CMainFrame& frame);
  uikit::KitGrid* List() const { return list_; }
  wxButton* Button(int id) const;
  const ReportsPageModel& Model() const { return model_; }
  enum : int { kImport = 2239, kExport = 2240, kDelete = 2241, kOpen = 2245 };
  // Shows the selected report in the Reports category.
  void OpenReport();
  void Import();
  void Export();
  void Delete();

 private:
  void ShowList();
  CMainFrame& frame_;
  ReportsPageModel model_;
  uikit::KitGrid* list_ = nullptr;
  bool filling_ = false;
};

}  // namespace primavera::dialogs
