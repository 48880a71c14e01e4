#pragma once
// The print settings window: tabs for what to print, the margins, the header
// and the footer, a thin window over dialogs::PrintSettingsModel. OK writes
// the page setup of what the frame prints: its layout's, or the report's
// without the options tab; Cancel changes nothing.

class CMainFrame;

namespace primavera::dialogs {

// True when the settings were applied.
bool RunPrintSettingsDialog(CMainFrame& frame);

}  // namespace primavera::dialogs
