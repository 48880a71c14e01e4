#pragma once
// The application object: the command line, the screen hinting, the main
// frame, the recent-file list kept in the workspace file, and the exit.

#include <wx/app.h>

class CMainFrame;

class PrimaveraApp : public wxApp {
 public:
  PrimaveraApp();
  bool OnInit() override;
  int OnExit() override;
  void OnInitCmdLine(wxCmdLineParser& parser) override;
  bool OnCmdLineParsed(wxCmdLineParser& parser) override;

 private:
  wxString file_;
  CMainFrame* frame_ = nullptr;
};

namespace primavera::app {
// The workspace file: $XDG_CONFIG_HOME/Plandeck/workspace.conf.
wxString WorkspaceFilePath();
}  // namespace primavera::app
