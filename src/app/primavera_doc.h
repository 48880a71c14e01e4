#pragma once
// The one place a schedule file is opened: the File command, the recent-file
// list, the command line and files dropped on the window all end here.

#include <string>

class CMainFrame;

namespace primavera::document {
class Document;
}

class PrimaveraDoc {
 public:
  explicit PrimaveraDoc(CMainFrame* frame) : frame_(frame) {}
  PrimaveraDoc(const PrimaveraDoc&) = delete;
  PrimaveraDoc& operator=(const PrimaveraDoc&) = delete;
  ~PrimaveraDoc();

  // False when the file was refused or failed to load; the frame has shown
  // why and the open schedule is unchanged.
  bool OnOpenDocument(const std::wstring& path);
  // Waits for the open document's background computation.
  void OnCloseDocument();

  primavera::document::Document* GetCurrentDocument() const;

 private:
  void JoinWorker();
  CMainFrame* frame_;
};

#include "platform/files.h"

namespace primavera::app {
// Writes the user's data of the open schedule: the settings file, the
// layouts, filters and reports and the assigned-baselines file. Nothing
// without an open schedule. The answer is the files that could not be
// written, each with the system's reason; what they hold stays in memory.
platform::WriteFailures SaveUserData(CMainFrame* frame);
}  // namespace primavera::app
