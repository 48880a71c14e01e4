/*
 * Keeps process-wide lists of filter, layout and report file names and fills them by listing
 * folders under the program and data folders. The relist functions read a folder and put the names
 * in place of the old list, and readers see the result through GetFileNameLists.
 * CopyShippedFilters works from the lists and does not list the folders itself, so
 * RelistFilterFiles has to run before it, and RelistUserFilterFiles after it if the copied files
 * are to show up.
 */
#include "settings/file_name_lists.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

#include "platform/files.h"
#include "settings/data_folders.h"

namespace primavera::settings {

namespace {

FileNameLists& Lists() {
  static FileNameLists lists;
  return lists;
}

void Replace(std::vector<std::wstring>& list, std::vector<std::wstring>& names) {
  // A moved-from vector is only guaranteed to be valid, not empty, so the clear() is what lets
  // callers rely on `names` being empty.
  list = std::move(names);
  names.clear();
}

std::wstring ProgramFolderText() { return platform::WideFromPath(ProgramResourceFolder()); }

std::vector<std::wstring> ListData(std::wstring_view sub, std::wstring_view pattern = L"*.xml") {
  const std::wstring data = GetDataFolderPath();
  return data.empty() ? std::vector<std::wstring>() : ListFilesInFolder(data, sub, pattern);
}

std::vector<std::wstring> ListProgram(std::wstring_view sub, std::wstring_view pattern) {
  const std::wstring program = ProgramFolderText();
  return program.empty() ? std::vector<std::wstring>() : ListFilesInFolder(program, sub, pattern);
}

// The name without its last four characters (the extension and its dot).
std::wstring_view Stem(std::wstring_view file_name) {
  // The size check keeps the subtraction from wrapping around: "Late.xml" gives "Late", while
  // "abc" comes back whole.
  return file_name.size() >= 4 ? file_name.substr(0, file_name.size() - 4) : file_name;
}

}  // namespace

const FileNameLists& GetFileNameLists() { return Lists(); }

void SetUserFilterFileNames(std::vector<std::wstring>& names) { Replace(Lists().user_filters, names); }
void SetCustomLayoutFileNames(std::vector<std::wstring>& names) { Replace(Lists().custom_layouts, names); }
void SetDefaultLayoutFileNames(std::vector<std::wstring>& names) { Replace(Lists().default_layouts, names); }
void SetDefaultReportFileNames(std::vector<std::wstring>& names) { Replace(Lists().default_reports, names); }
void SetCustomReportFileNames(std::vector<std::wstring>& names) { Replace(Lists().custom_reports, names); }

namespace {

// Lists a folder of the data folder again into a list through its setter.
void Relist(void (*set)(std::vector<std::wstring>&), std::wstring_view sub) {
  // An unset data folder gives an empty listing, so the list is then emptied and does not keep its
  // old names.
  std::vector<std::wstring> names = ListData(sub);
  set(names);
}

}  // namespace

void RelistUserFilterFiles() { Relist(SetUserFilterFileNames, L"Filters/"); }

void RelistFilterFiles() {
  Lists().shipped_filters = ListProgram(L"Filters/", L"*.xml");
  RelistUserFilterFiles();
}

void RelistCustomLayouts() { Relist(SetCustomLayoutFileNames, L"Layouts/CUSTOM/"); }
void RelistDefaultLayouts() { Relist(SetDefaultLayoutFileNames, L"Layouts/DEFAULT/"); }
void RelistDefaultReports() { Relist(SetDefaultReportFileNames, L"Reports/DEFAULT/"); }
void RelistCustomReports() { Relist(SetCustomReportFileNames, L"Reports/CUSTOM/"); }

std::wstring EarlierVersionFolderPath() {
  const std::wstring data = GetDataFolderPath();
  if (data.empty()) return {};
  // With a trailing separator the first parent_path() only drops that separator: "/u/App/" gives
  // "/u/App", and the second call below then gives "/u".
  const std::filesystem::path folder = platform::PathFromWide(data).parent_path();
  return platform::WideFromPath(folder.parent_path() / "Kelmora" / "Orbiflow") + L"/";
}

void PrepareLayoutFolders() {
  FileNameLists& lists = Lists();
  lists.shipped_plf_layouts = ListProgram(L"Layouts/", L"*.plf");
  lists.shipped_xml_layouts = ListProgram(L"Layouts/", L"*.xml");
  const std::wstring earlier = EarlierVersionFolderPath();
  lists.earlier_custom_layouts =
      earlier.empty() ? std::vector<std::wstring>() : ListFilesInFolder(earlier, L"Layouts/VP_CUST/", L"*.plf");
  RelistCustomLayouts();
  RelistDefaultLayouts();
}

void CopyShippedFilters() {
  const std::wstring data = GetDataFolderPath();
  if (data.empty()) return;
  const std::vector<std::wstring> shipped = Lists().shipped_filters;
  const std::vector<std::wstring> present = Lists().user_filters;
  const std::filesystem::path from_folder = ProgramResourceFolder() / "Filters";
  for (const std::wstring& name : shipped) {
    const std::wstring_view stem = Stem(name);
    // The match is exact, letter case included, and ignores the extension, so a user file
    // "Late.xml" keeps the shipped "Late.xml" from being copied.
    if (std::any_of(present.begin(), present.end(), [&](const std::wstring& p) { return Stem(p) == stem; })) continue;
    const std::filesystem::path to = platform::PathFromWide(data + L"Filters/" + std::wstring(stem) + L".xml");
    std::error_code ec;
    // The list may be older than the folder, so the disk is asked as well; the error_code form
    // reports trouble without throwing.
    if (std::filesystem::exists(to, ec)) continue;
    if (const std::optional<std::string> bytes =
            platform::ReadWholeFile(from_folder / platform::PathFromWide(std::wstring(stem) + L".xml")))
      platform::WriteFileAtomically(to, *bytes);
  }
}

}  // namespace primavera::settings
