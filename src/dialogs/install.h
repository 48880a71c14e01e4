#pragma once
// Hands the main frame, the panes and the kit what they open dialogs with:
// the Filters dialog runner, the runner of the column, group, sort, shift
// and legend dialogs, the Find dialog factory, the column auto-filter
// factory, the backstage pages, the Options sheet and the numbered strings
// of message boxes. Called once at start
// (the program, and tests and tools that show the frame).

namespace primavera::dialogs {

void InstallDialogs();

}  // namespace primavera::dialogs
