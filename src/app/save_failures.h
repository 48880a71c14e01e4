#pragma once
// What the user is told when files of the program's own (settings, layouts,
// filters, reports, the workspace) could not be saved: each file with the
// system's reason, in the interface language.

#include <string>

#include "platform/files.h"

class wxWindow;

namespace primavera::app {

// The system's reason for a failed write (ENOSPC, EROFS, ...) in the
// interface language; the system's own words for one the program has none
// for, and a plain "could not be written" for 0.
std::wstring WriteErrorReason(int error);

// "These files could not be saved:" and a line per file with its reason;
// `in_session` adds that the changes stay in force and the next save writes
// them again. Empty for no failures.
std::wstring NotSavedMessage(const platform::WriteFailures& failures, bool in_session);

// The message as a warning box over `parent`; nothing for no failures.
void ShowNotSaved(wxWindow* parent, const platform::WriteFailures& failures, bool in_session);

}  // namespace primavera::app
