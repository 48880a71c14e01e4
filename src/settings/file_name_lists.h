#pragma once
// The lists of file names the data-folder loaders read: which filter,
// layout and report files there are, shipped and the user's, as the last
// listing of their folders found them. Each entry is a bare file name with
// its extension, non-empty files only, in listing order (by name). The
// lists are process-wide and empty at start; the relist functions list the
// folders again and replace a list through its setter.
//
// Threads: UI thread only.

#include <string>
#include <vector>

namespace primavera::settings {

struct FileNameLists {
  std::vector<std::wstring> shipped_filters;          // program folder "Filters/"
  std::vector<std::wstring> user_filters;             // data folder "Filters/"
  std::vector<std::wstring> shipped_plf_layouts;      // program folder "Layouts/", "*.plf"
  std::vector<std::wstring> shipped_xml_layouts;      // program folder "Layouts/", "*.xml"
  std::vector<std::wstring> earlier_custom_layouts;   // the earlier version's "Layouts/VP_CUST/", "*.plf"
  std::vector<std::wstring> custom_layouts;           // data folder "Layouts/CUSTOM/"
  std::vector<std::wstring> default_layouts;          // data folder "Layouts/DEFAULT/"
  std::vector<std::wstring> default_reports;          // data folder "Reports/DEFAULT/"
  std::vector<std::wstring> custom_reports;           // data folder "Reports/CUSTOM/"
};

const FileNameLists& GetFileNameLists();

// Replace a list by `names`, which is left empty.
void SetUserFilterFileNames(std::vector<std::wstring>& names);
void SetCustomLayoutFileNames(std::vector<std::wstring>& names);
void SetDefaultLayoutFileNames(std::vector<std::wstring>& names);
void SetDefaultReportFileNames(std::vector<std::wstring>& names);
void SetCustomReportFileNames(std::vector<std::wstring>& names);

// The shipped filter files, then the user's.
void RelistFilterFiles();
void RelistUserFilterFiles();
// The shipped P6 and XML layouts, the earlier version's custom layouts, the
// custom and the default layouts, in this order. Nothing is written.
void PrepareLayoutFolders();
void RelistCustomLayouts();
void RelistDefaultLayouts();
void RelistDefaultReports();
void RelistCustomReports();

// Copies every shipped filter file whose name (without its extension) no
// user filter file has into the data folder's "Filters/", never over a file;
// by the two filter lists as they were when it began.
void CopyShippedFilters();

// The earlier version's data folder ("Kelmora/Orbiflow" beside the data
// folder), with a trailing "/"; empty while the data folder is not set.
std::wstring EarlierVersionFolderPath();

}  // namespace primavera::settings
