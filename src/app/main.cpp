// The program: the application object over the app library, with the
// dialogs installed before the main window is made.
#include "app/primavera_app.h"
#include "dialogs/install.h"

class PlandeckApp final : public PrimaveraApp {
 public:
  bool OnInit() override {
    primavera::dialogs::InstallDialogs();
    return PrimaveraApp::OnInit();
  }
};

wxIMPLEMENT_APP(PlandeckApp);
