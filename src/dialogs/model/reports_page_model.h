#pragma once
// The File tab's Reports page: the report files of the data folder's
// "Reports/CUSTOM/", imported from a report definition file under a name of
// the user's, exported, deleted with their copy in "Reports/ORG/", or
// opened in the Reports category.
//
// Threads: UI thread only.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class DocumentContext;

namespace primavera::reports {
class Report;
}

namespace primavera::dialogs {

inline constexpr int32_t kMsgNotAReportFile = 435;
inline constexpr int32_t kStrReportsTitle = 538;
inline constexpr int32_t kMsgDeleteReport = 539;
inline constexpr std::wstring_view kCustomReportsFolder = L"Reports/CUSTOM/";
inline constexpr std::wstring_view kOrgReportsFolder = L"Reports/ORG/";

class ReportsPageModel {
 public:
  explicit ReportsPageModel(DocumentContext* context);

  // The report files (file names without ".xml"); empty without a document.
  // A row is its report's name unless the name was too long for a file.
  const std::vector<std::wstring>& Rows() const { return rows_; }
  void Refresh();
  int selected() const { return selected_; }
  void Select(int row);
  bool CanExport() const { return selected_ >= 0; }
  bool CanDelete() const { return selected_ >= 0; }
  // A report file whose report is not held in memory (copied into the
  // folder by hand) can be neither opened nor exported.
  bool CanOpen() const { return SelectedReport() != nullptr; }
  // The custom report of the selected row's name, or null.
  reports::Report* SelectedReport() const;

  // 0 and the proposed name when the file is a report definition, else 435.
  int32_t CheckImport(const std::wstring& path, std::wstring& proposed) const;
  // Reads the definition for the open document under the name, writes it
  // into "Reports/CUSTOM/", makes its copy in "Reports/ORG/" when that is
  // missing, and lists and selects it.
  bool Import(const std::wstring& path, const std::wstring& name);
  // The report imported last, or null.
  reports::Report* ImportedReport() const { return imported_; }
  // The selected report as held in memory, to `path`.
  bool Export(const std::wstring& path);
  // The selected report's file and its copy; a copy that is missing counts
  // as gone. True when the report went.
  bool Delete();
  // The name of the report Delete took (the row's text when none was held).
  const std::wstring& DeletedName() const { return deleted_name_; }

 private:
  DocumentContext* context_;
  std::vector<std::wstring> rows_;
  int selected_ = -1;
  reports::Report* imported_ = nullptr;
  std::wstring deleted_name_;
};

}  // namespace primavera::dialogs
