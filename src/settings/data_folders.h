#pragma once
// The per-user data folder, the program folder, the screen scale and the
// writable-folder test beside a schedule file.
//
// The data folder is $XDG_DATA_HOME/Plandeck (default ~/.local/share/Plandeck)
// with the sub-folders "Filters", "Layouts/{CUSTOM,DEFAULT,ORG}",
// "Reports/{CUSTOM,DEFAULT,ORG}" and "Baselines/{xer,xml}". A folder of an
// earlier version ("Orbiflow" beside it) is moved into place once when the
// data folder does not exist yet; it is never deleted.
//
// Paths are std::filesystem paths joined with "/"; `GetDataFolderPath` ends
// with a "/" so callers may append a relative name to its text.
//
// Threads: UI thread only. Tests point the data folder elsewhere with
// ScopedDataFolder.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace primavera::settings {

// The data folder's path as set by the main frame (or a test), with a
// trailing "/"; empty before it is set.
std::wstring GetDataFolderPath();
void SetDataFolderPath(const std::filesystem::path& folder);

// Finds or creates the per-user data folder under `base` (the user's data
// home when empty) and its sub-folders, moving an earlier version's folder
// into place when only that exists. Returns the folder with a trailing "/".
std::wstring GetUserDataFolder(const std::filesystem::path& base = {});

// The user's data home: $XDG_DATA_HOME, else $HOME/.local/share, else the
// system's temporary folder.
std::filesystem::path UserDataHome();

// The folder of the running program file; the folder of its resources is
// `ProgramResourceFolder`.
std::wstring GetProgramFolder();
std::wstring GetProgramFolderPath();
void SetProgramFolderPath(const std::filesystem::path& folder);
// The shipped resources: <program folder>/../share/plandeck when installed,
// else the source tree's resources/ folder the build was made from.
std::filesystem::path ProgramResourceFolder();

// The program's help page and its home page, as the build names them
// (PLANDECK_HELP_URL, PLANDECK_HOME_URL). A build that names no help page
// has the one shipped among the resources (help/plandeck-help.html, as a
// file:// address); one that names no home page has the help page.
std::wstring HelpPageAddress();
std::wstring HomePageAddress();
// The file:// address of an absolute path, every byte outside the unreserved
// ones and "/" percent-encoded.
std::wstring FileAddressOf(const std::filesystem::path& path);

// Horizontal screen DPI / 96; 1.0 until the window layer sets it.
float GetDpiScale();
void SetDpiScale(float scale);

// Names (without folder) of the non-empty regular files of
// folder/sub_path whose names match `pattern` ("*" any run, "?" one
// character), sorted by name so every run lists them alike.
std::vector<std::wstring> ListFilesInFolder(std::wstring_view folder, std::wstring_view sub_path,
                                            std::wstring_view pattern);

// The folder named after a schedule file, beside it (/plans/Tower.xer gives
// /plans/Tower/): created when missing; true when a file can be created and
// deleted in it.
bool IsFolderWritable(const std::wstring& file_path);
// That folder's path, with a trailing "/".
std::wstring ScheduleSideFolder(const std::wstring& file_path);

// Points the data folder (and the program folder) at other paths for the
// guard's lifetime.
class ScopedDataFolder {
 public:
  explicit ScopedDataFolder(const std::filesystem::path& folder);
  ~ScopedDataFolder();
  ScopedDataFolder(const ScopedDataFolder&) = delete;
  ScopedDataFolder& operator=(const ScopedDataFolder&) = delete;

 private:
  std::wstring previous_;
};

}  // namespace primavera::settings
