/*
 * Brings the program up in a fixed order: the XML library in the constructor, then the command
 * line, the font hinting, the image handlers, the frame with its recent files, and last the
 * schedule named on the command line.
 */
#include "app/primavera_app.h"

#include <wx/cmdline.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/image.h>

#include <cstdlib>
#include <filesystem>

#include "app/main_frame.h"
#include "platform/draw/wx/system_hinting.h"
#include "platform/xml_library.h"

namespace primavera::app {

// An empty variable counts as unset. With XDG_CONFIG_HOME unset and HOME=/home/u the answer is
// /home/u/.config/Plandeck/workspace.conf; with neither, the file goes under the temporary
// directory.
wxString WorkspaceFilePath() {
  std::filesystem::path base;
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && *config != '\0')
    base = config;
  else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
    base = std::filesystem::path(home) / ".config";
  else
    base = std::filesystem::temp_directory_path();
  return wxString((base / "Plandeck" / "workspace.conf").string());
}

}  // namespace primavera::app

// Before the toolkit starts threads or parses XML itself: libxml2's
// messages are the program's on every thread.
PrimaveraApp::PrimaveraApp() { platform::InitXmlLibrary(); }

void PrimaveraApp::OnInitCmdLine(wxCmdLineParser& parser) {
  wxApp::OnInitCmdLine(parser);
  parser.AddParam("schedule file (.xer, .xml or .xls)", wxCMD_LINE_VAL_STRING, wxCMD_LINE_PARAM_OPTIONAL);
}

bool PrimaveraApp::OnCmdLineParsed(wxCmdLineParser& parser) {
  if (parser.GetParamCount() > 0) file_ = parser.GetParam(0);
  return wxApp::OnCmdLineParsed(parser);
}

bool PrimaveraApp::OnInit() {
  // The base parses the command line through the two overrides above, so file_ is filled in from
  // here on.
  if (!wxApp::OnInit()) return false;
  // Before the first window is drawn: the display's font settings are read once.
  platform::draw::AdoptSystemHinting();
  wxInitAllImageHandlers();
  SetAppName("Plandeck");
  frame_ = new CMainFrame();
  {
    const wxString workspace = primavera::app::WorkspaceFilePath();
    wxFileConfig config(wxString(), wxString(), workspace, wxString(), wxCONFIG_USE_LOCAL_FILE);
    // The file history loads its entries from the config's current path.
    config.SetPath("/RecentFiles");
    frame_->GetFileHistory().Load(config);
  }
  frame_->Maximize();
  frame_->Show();
  if (!file_.empty()) {
    wxFileName name(file_);
    // A relative name is resolved against the working directory.
    name.MakeAbsolute();
    frame_->OpenFile(name.GetFullPath().ToStdWstring());
  }
  return true;
}

int PrimaveraApp::OnExit() { return wxApp::OnExit(); }
