#pragma once
// The modeless Find dialog over the main frame's current table: the field,
// the text (or the value of an enumerated field), whole field, match case
// and the direction. Find selects the next match and has the top-left pane
// scroll to it; nothing found shows message 247. Closing stores the options
// for the table in the process-wide find settings and destroys the window,
// which tells the frame. A thin window over FindModel.

#include "dialogs/model/find_model.h"
#include "uikit/dialog_kit.h"

class CMainFrame;
class wxCheckBox;
class wxChoice;
class wxRadioButton;
class wxTextCtrl;

namespace primavera::dialogs {

class FindDialog final : public uikit::KitDialog {
 public:
  enum : int {
    kFieldList = 1174,
    kTextEdit = 1265,
    kValueList = 1175,
    kWholeField = 1257,
    kMatchCase = 1105,
    kDown = 1263,
    kUp = 1262
  };

  FindDialog(CMainFrame& frame, FindSettings& settings);

  const FindModel& Model() const { return model_; }
  wxChoice* FieldList() const { return fields_; }
  wxTextCtrl* TextEdit() const { return text_; }
  wxChoice* ValueList() const { return values_; }
  // What choosing a field does.
  void ChooseField(int index);

 protected:
  bool Accept() override;
  void Cancelled() override;

 private:
  void ShowFromFrame();
  void ShowValueControls();
  void ReadControls();

  CMainFrame& frame_;
  FindModel model_;
  wxChoice* fields_ = nullptr;
  wxTextCtrl* text_ = nullptr;
  wxChoice* values_ = nullptr;
  wxCheckBox* whole_ = nullptr;
  wxCheckBox* case_ = nullptr;
  wxRadioButton* down_ = nullptr;
  wxRadioButton* up_ = nullptr;
};

// The process-wide find settings, kept while the program runs.
FindSettings& ProgramFindSettings();

}  // namespace primavera::dialogs
