#pragma once
// The File tab's Reports page: the report files of the data folder's
// "Reports/CUSTOM/", imported from a report definition file under a name of
// the user's, exported, or deleted with their copy in "Reports/ORG/".
// Custom reports cannot be opened from here yet: Open stays disabled.
//
// Threads: UI thread only.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class DocumentContext;

namespace primavera::dialogs {

inline constexpr int32_t kMsgNotAReportFile = 435;
inline constexpr int32_t kStrReportsTitle = 538;
inline constexpr int32_t kMsgDeleteReport = 539;
inline constexpr std::wstring_view kCustomReportsFolder = L"Reports/CUSTOM/";
inline constexpr std::wstring_view kOrgReportsFolder = L"Reports/ORG/";

class ReportsPageModel {
 public:
  explicit ReportsPageModel(DocumentContext* context);

  // The report names (file names without ".xml"); empty without a document.
  const std::vector<std::wstring>& Rows() const { return rows_; }
  void Refresh();
  int selected() const { return selected_; }
  void Select(int row);
  bool CanExport() const { return selected_ >= 0; }
  bool CanDelete() const { return selected_ >= 0; }
  bool CanOpen() const { return false; }

  // 0 and the proposed name when the file is a report definition, else 435.
  int32_t CheckImport(const std::wstring& path, std::wstring& proposed) const;
  // Reads the definition for the open document under the name, writes it
  // into "Reports/CUSTOM/", makes its copy in "Reports/ORG/" when that is
  // missing, and lists and selects it.
  bool Import(const std::wstring& path, const std::wstring& name);
  // The selected report as held in memory, to `path`.
  bool Export(const std::wstring& path);
  // The selected report's file and its copy; a copy that is missing counts
  // as gone. True when the report went.
  bool Delete();

 private:
  DocumentContext* context_;
  std::vector<std::wstring> rows_;
  int selected_ = -1;
};

}  // namespace primavera::dialogs
