/*
 * Keeps a list of report file names in step with the custom reports folder and with the reports
 * the document context holds in memory. Refresh rebuilds the rows from disk, and SelectedReport
 * gets from a row to its report by comparing file names. Import and Delete deal with the files
 * first and the context's list second, then relist, refresh and select a row. Import and Export
 * need an open document.
 */
#include "dialogs/model/reports_page_model.h"

#include <algorithm>
#include <cwctype>
#include <filesystem>
#include <system_error>

#include "dialogs/model/layouts_page_model.h"
#include "platform/files.h"
#include "settings/data_folders.h"
#include "settings/document_context.h"
#include "settings/file_name_lists.h"
#include "settings/report_file.h"

namespace primavera::dialogs {
namespace {

namespace fs = std::filesystem;

// Plain concatenation that adds no separator; both folder constants already end in "/", so a file
// name can follow directly.
std::wstring DataFolder(std::wstring_view sub) { return settings::GetDataFolderPath() + std::wstring(sub); }

void RelistReports() {
  settings::RelistDefaultReports();
  settings::RelistCustomReports();
}

// A report's file in a folder of the data folder, named by the one rule.
std::wstring ReportPath(std::wstring_view folder, const std::wstring& name) {
  return DataFolder(folder) + DocumentContext::CustomReportFileName(name);
}

}  // namespace

ReportsPageModel::ReportsPageModel(DocumentContext* context) : context_(context) {
  Refresh();
  Select(0);
}

void ReportsPageModel::Refresh() {
  rows_.clear();
  if (context_ == nullptr || context_->GetDocument() == nullptr) return;
  for (const std::wstring& file : settings::ListFilesInFolder(settings::GetDataFolderPath(), kCustomReportsFolder, L"*.xml"))
    rows_.push_back(file.substr(0, file.size() - 4));
  // The selection is kept by position, so it is dropped when the list has become too short for it.
  if (selected_ >= static_cast<int>(rows_.size())) selected_ = -1;
}

void ReportsPageModel::Select(int row) { selected_ = row >= 0 && row < static_cast<int>(rows_.size()) ? row : -1; }

int32_t ReportsPageModel::CheckImport(const std::wstring& path, std::wstring& proposed) const {
  // A path of under four characters is taken whole, because size() - 4 would wrap around on the
  // unsigned size. Lower-casing the ending lets "Plan.XML" pass.
  std::wstring ending = path.size() >= 4 ? path.substr(path.size() - 4) : path;
  for (wchar_t& c : ending) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  if (path.empty() || ending != L".xml" || !settings::xml_report_parser().is_report_file(path))
    return kMsgNotAReportFile;
  const size_t slash = path.find_last_of(L'/');
  const std::wstring file = slash == std::wstring::npos ? path : path.substr(slash + 1);
  proposed = file.substr(0, file.size() - 4);
  return 0;
}

bool ReportsPageModel::Import(const std::wstring& path, const std::wstring& name) {
  if (context_ == nullptr || context_->GetDocument() == nullptr || name.empty() || !IsSafeLayoutName(name))
    return false;
  const settings::xml_report_parser parser;
  auto report = parser.read_report(path, *context_->GetDocument(), false);
  if (!report) return false;
  report->SetName(name);
  const std::wstring target = ReportPath(kCustomReportsFolder, name);
  // Written before the context takes the report, so a failed write leaves the list in memory as it
  // was.
  if (!parser.write_report(report.get(), target, *context_->GetDocument())) return false;
  std::error_code ec;
  const fs::path org = platform::PathFromWide(ReportPath(kOrgReportsFolder, name));
  fs::create_directories(org.parent_path(), ec);
  if (!fs::exists(org, ec)) fs::copy_file(platform::PathFromWide(target), org, fs::copy_options::none, ec);
  // Taken before the move below, which leaves `report` empty.
  imported_ = report.get();
  context_->custom_reports.push_back(std::move(report));
  RelistReports();
  Refresh();
  // Rows hold file names, which can differ from the report's name, so the new row is looked up by
  // the name its file got.
  const std::wstring file = DocumentContext::CustomReportFileName(name);
  const auto it = std::find(rows_.begin(), rows_.end(), file.substr(0, file.size() - 4));
  Select(it == rows_.end() ? -1 : static_cast<int>(it - rows_.begin()));
  return true;
}

reports::Report* ReportsPageModel::SelectedReport() const {
  if (selected_ < 0 || context_ == nullptr || context_->GetDocument() == nullptr) return nullptr;
  // A row is a file: the report held is the first whose name gives that file.
  const std::wstring file = rows_[static_cast<size_t>(selected_)] + L".xml";
  for (const auto& report : context_->custom_reports)
    if (DocumentContext::CustomReportFileName(report->GetName()) == file) return report.get();
  return nullptr;
}

bool ReportsPageModel::Export(const std::wstring& path) {
  const reports::Report* report = SelectedReport();
  return report != nullptr && settings::xml_report_parser().write_report(report, path, *context_->GetDocument());
}

bool ReportsPageModel::Delete() {
  if (selected_ < 0 || context_ == nullptr) return false;
  // Kept aside because Refresh may reset selected_: with the last of five rows deleted, 4 no
  // longer fits the four left, yet row 3 must be selected.
  const int index = selected_;
  // The row names the listed file itself; the report held for it goes too.
  const std::wstring file = rows_[static_cast<size_t>(index)] + L".xml";
  const reports::Report* held = SelectedReport();
  deleted_name_ = held != nullptr ? held->GetName() : rows_[static_cast<size_t>(index)];
  std::error_code ec;
  if (!fs::remove(platform::PathFromWide(DataFolder(kCustomReportsFolder) + file), ec)) return false;
  const fs::path org = platform::PathFromWide(DataFolder(kOrgReportsFolder) + file);
  fs::remove(org, ec);
  // remove also answers false for a file that was not there, so its result cannot tell a missing
  // copy from one that could not be removed; this test can.
  if (fs::exists(org, ec)) return false;
  auto& list = context_->custom_reports;
  const auto it = std::find_if(list.begin(), list.end(), [&](const auto& report) { return report.get() == held; });
  if (it != list.end()) list.erase(it);
  RelistReports();
  Refresh();
  Select(std::max(index - 1, 0));
  return true;
}

}  // namespace primavera::dialogs
