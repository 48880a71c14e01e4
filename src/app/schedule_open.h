#pragma once
// The part of opening a schedule that needs no window: the kind by the
// file's extension, the kind's file test, and the load into a context of its
// own. Nothing the caller holds is touched, so a refused or failed file
// leaves the open schedule exactly as it was; the caller replaces its
// context only with a successful load.

#include <memory>
#include <string>

class DocumentContext;

namespace primavera::app {

enum class ScheduleKind { kNone, kXer, kXls, kXml };

// By the last four characters of the path, lower-cased (".XER" is an XER
// file, ".xlsx" none); a path of four characters or fewer is taken whole.
ScheduleKind ScheduleKindOfPath(const std::wstring& path);

struct ScheduleLoad {
  std::unique_ptr<DocumentContext> context;  // null when refused or failed
  ScheduleKind kind = ScheduleKind::kNone;
  std::wstring reason;  // why not, for the message box
  // Assigned baselines were there but not all could be read; the schedule
  // opened without them.
  bool baselines_failed = false;
  // The file ends inside a table or without its end marker: the caller asks
  // before it replaces the open schedule with what could be read.
  bool cut_short = false;
  bool ok() const { return context != nullptr; }
};

// Tests the file for its kind, then loads it into a new document held by a
// new context, with the workspace of the data folder read beside it
// (filters, layouts, assigned baselines, reports).
ScheduleLoad LoadScheduleSession(const std::wstring& path);

// The message box text of a refused or failed file: string 213 with the path,
// then the reason.
std::wstring OpenFailureMessage(const std::wstring& path, const std::wstring& reason);
// The question for a file that may be cut short, with its path.
std::wstring CutShortQuestion(const std::wstring& path);

}  // namespace primavera::app
