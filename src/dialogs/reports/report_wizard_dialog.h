#pragma once
// The custom report wizard's window over ReportWizardModel: a navigation
// pane of the pages on the left; the first page (name edit 2114, message
// 2224, the six layout buttons) and one page per table or chart section
// (available fields 2115 by group, chosen columns 2116, Add 2117, Remove
// 2118, Move up 2119, Move down 2120, filter summary 2121, Filters 1044,
// combo 2228 with its label 2229, message 2223); Back, Next, Finish and
// Cancel below. The windows only bind controls to the models; tests work
// them through the User* methods the controls' events call.
//
// Threads: UI thread only.

#include <wx/panel.h>

#include <array>
#include <optional>
#include <set>
#include <vector>

#include "dialogs/model/report_wizard_model.h"
#include "uikit/dialog_kit.h"

class CMainFrame;
class wxButton;
class wxChoice;
class wxListBox;
class wxSimplebook;
class wxStaticText;
class wxTextCtrl;
class wxToggleButton;
class wxTreeCtrl;

namespace primavera::dialogs {

// Numbered strings of the wizard's windows.
inline constexpr int32_t kStrReportName = 64700, kStrReportLayout = 64701, kStrNameAndLayout = 64702,
                         kStrReportNameRefused = 64703, kStrSectionNeedsColumn = 64704,
                         kStrAvailableFields = 64705, kStrLayoutCaptions[6] = {64706, 64707, 64708, 64709, 64710,
                                                                               64711},
                         kStrWizardBack = 64712, kStrWizardNext = 64713, kStrWizardFinish = 64714,
                         kMsgReportNotWritten = 64715, kStrChosenColumns = 60390, kStrFiltersButton = 289,
                         kStrAddColumns = 60391, kStrRemoveColumns = 60392, kStrMoveUp = 60393,
                         kStrMoveDown = 60394;

class ReportSectionPage final : public wxPanel {
 public:
  ReportSectionPage(wxWindow* parent, DocumentContext* context, ReportWizardModel::Page& page);

  ReportSectionModel& Model() const { return *page_.model; }
  // The model's lists into the controls.
  void Fill();
  // Next or Finish refused: the message shows.
  void ShowMessage();

  // What the controls' events do.
  void UserSelectAvailable(const std::vector<size_t>& available_rows);
  void UserSelectChosen(const std::vector<size_t>& chosen_rows);
  void UserAdd();
  void UserRemove();
  void UserMoveUp();
  void UserMoveDown();
  void UserSelectCombo(int position);
  void UserFilters();

  std::vector<size_t> SelectedAvailable() const;
  std::vector<size_t> SelectedChosen() const;

 private:
  void UpdateButtons();

  DocumentContext* context_;
  ReportWizardModel::Page& page_;
  wxTreeCtrl* available_ = nullptr;
  wxListBox* chosen_ = nullptr;
  wxButton* add_ = nullptr;
  wxButton* remove_ = nullptr;
  wxButton* up_ = nullptr;
  wxButton* down_ = nullptr;
  wxTextCtrl* summary_ = nullptr;
  wxButton* filters_ = nullptr;
  wxChoice* combo_ = nullptr;
  wxStaticText* message_ = nullptr;
  // The groups the user opened, kept open across refills.
  std::set<ColumnGroup> expanded_;
  // The group of each group node of the tree, in tree order.
  std::vector<ColumnGroup> groups_shown_;
  bool filling_ = false;
};

class ReportWizardDialog final : public uikit::KitDialog {
 public:
  // `edited` null: a new report.
  ReportWizardDialog(wxWindow* parent, DocumentContext* context, reports::Report* edited);

  ReportWizardModel& Model() { return model_; }
  // 0 the first page, then one per section page.
  size_t CurrentPage() const { return current_; }
  size_t PageCount() const { return 1 + sections_.size(); }
  ReportSectionPage* SectionPage(size_t index) const { return index < sections_.size() ? sections_[index] : nullptr; }
  // What Finish did; nothing before Finish or after Cancel.
  const std::optional<ReportWizardModel::Finished>& Result() const { return finished_; }

  void UserTypeName(const wxString& text);
  void UserChooseLayout(int32_t kind);
  void PressNext();
  void PressBack();

 protected:
  bool Accept() override;

 private:
  void RebuildSectionPages();
  void ShowPage(size_t page);

  DocumentContext* context_;
  ReportWizardModel model_;
  wxListBox* navigation_ = nullptr;
  wxSimplebook* book_ = nullptr;
  wxTextCtrl* name_ = nullptr;
  wxStaticText* name_message_ = nullptr;
  std::array<wxToggleButton*, 6> layouts_{};
  wxButton* back_ = nullptr;
  wxButton* next_ = nullptr;
  std::vector<ReportSectionPage*> sections_;
  size_t current_ = 0;
  bool filtering_ = false;
  std::optional<ReportWizardModel::Finished> finished_;
};

// Runs the wizard over the frame for a new report (null) or the given custom
// report. After Finish the frame shows the report in the Reports category
// and lists it in its Custom menu (and a message says so when the report
// files could not be written). True when Finish closed the wizard.
bool RunReportWizard(CMainFrame& frame, reports::Report* report);

}  // namespace primavera::dialogs
