// The document context's layout, filter and report files in the data folder
// and the shipped ones in the program folder.
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/files.h"
#include "platform/utf8.h"
#include "platform/xml_guard.h"
#include "settings/data_folders.h"
#include "settings/document_context.h"
#include "settings/file_name_lists.h"
#include "settings/filter_file.h"
#include "settings/layout_file.h"
#include "settings/report_file.h"
#include "settings/shipped_files.h"
#include "values/text_conversions.h"
#include "values/translator.h"
#include "viewmodel/linear_scheduling_layout.h"

using primavera::settings::GetDataFolderPath;
using primavera::view::Layout;

namespace {

// Each folder ends in a slash and is appended as plain text to GetDataFolderPath(), so that path
// has to bring its own trailing separator. File names are then appended the same way.
constexpr const wchar_t* kDefaultLayoutFolder = L"Layouts/DEFAULT/";
constexpr const wchar_t* kCustomLayoutFolder = L"Layouts/CUSTOM/";
constexpr const wchar_t* kFilterFolder = L"Filters/";
constexpr const wchar_t* kDefaultReportFolder = L"Reports/DEFAULT/";
constexpr const wchar_t* kCustomReportFolder = L"Reports/CUSTOM/";
constexpr const wchar_t* kOrgReportFolder = L"Reports/ORG/";

// Unlike the data folder path, the program folder gets its separating slash here, before
// "Filters/" is appended.
std::wstring ProgramFilterFolder() {
  return platform::WideFromPath(primavera::settings::ProgramResourceFolder()) + L"/" + kFilterFolder;
}

// A name from a file as a file name of "<name>.xml" in a folder of ours.
std::wstring XmlFileNameOf(const std::wstring& name) { return primavera::MakeUniqueFileName(name, L".xml"); }

}  // namespace

// Bars a path that did not load from later saves. MayWrite consults this list, so a damaged file
// the user may still want to repair is not replaced by what happens to be in memory. The path is
// listed once, but each failed read adds its own problem text. A missing file is listed as well,
// and nothing in these functions takes a path off again.
void DocumentContext::NoteUnreadable(const std::wstring& path) {
  if (std::find(unreadable_files_.begin(), unreadable_files_.end(), path) == unreadable_files_.end())
    unreadable_files_.push_back(path);
  std::error_code ec;
  const std::filesystem::path file = platform::PathFromWide(path);
  if (!std::filesystem::exists(file, ec)) {
    NoteFileProblem(path, L"missing");
    return;
  }
  // A file refused before parsing says why; the look is linear and only
  // taken for a file that did not read.
  const std::optional<std::string> bytes = platform::ReadWholeFile(file);
  // An empty refusal means the XML guard had no objection or the bytes could not be read at all;
  // both get the general reason below.
  const std::string refusal = bytes ? platform::XmlRefusal(*bytes) : std::string();
  NoteFileProblem(path, refusal.empty() ? std::wstring(L"not a file of this kind or damaged")
                                        : platform::Utf8ToWide(refusal));
}

void DocumentContext::NoteFileProblem(const std::wstring& path, const std::wstring& reason) {
  file_problems_.push_back(path + L": " + reason + L"; skipped");
}

// Compares the path text exactly, without normalizing it. Loaders and savers must therefore build
// a path from the same pieces in the same way, or the guard will not recognize a file that failed
// to load.
bool DocumentContext::MayWrite(const std::wstring& path) const {
  return std::find(unreadable_files_.begin(), unreadable_files_.end(), path) == unreadable_files_.end();
}

namespace {

// One write's result; a failure goes into the list with its reason, read
// after the write has set it.
bool Noted(bool written, const int& error, const std::wstring& path, platform::WriteFailures* failures) {
  if (!written) platform::NoteWriteFailure(failures, platform::PathFromWide(path), error);
  return written;
}

}  // namespace

// --- Layouts ---

Layout* DocumentContext::LoadLayoutFile(const std::wstring& path) {
  // With no document the load stops before the file is touched, so the path is not marked
  // unreadable and can still be written later.
  if (!document_) return nullptr;
  std::unique_ptr<Layout> layout = primavera::settings::xml_layout_parser().read_layout(path, *document_);
  if (!layout) {
    NoteUnreadable(path);
    return nullptr;
  }
  // The layout remembers where it came from, because SaveAllLayouts and SaveLayoutByName write to
  // this stored path.
  layout->SetFilePath(path);
  // The kind is copied out first: in a single call the compiler may move the pointer into the
  // parameter before it evaluates `layout->kind`, which would then read through null. AddLayout
  // answers null and frees the layout if the file gave a kind outside 0..6.
  const int kind = layout->kind;
  return AddLayout(kind, std::move(layout));
}

bool DocumentContext::SaveLayoutFile(Layout* layout, const std::wstring& path, platform::WriteFailures* failures) {
  // A path barred by MayWrite gives false without an entry in `failures`; its trouble was already
  // recorded in GetFileProblems when the load failed.
  if (!document_ || !layout || !MayWrite(path)) return false;
  int error = 0;
  return Noted(primavera::settings::xml_layout_parser().write_layout(layout, path, *document_, &error), error, path,
               failures);
}

void DocumentContext::SaveLayoutByName(const std::wstring& name, platform::WriteFailures* failures) {
  // Only the first layout of that name, in kind order, is written. An unknown name does nothing
  // and reports nothing.
  if (Layout* layout = FindLayoutByName(name)) SaveLayoutFile(layout, layout->GetFilePath(), failures);
}

void DocumentContext::LoadDefaultLayouts(const std::vector<std::wstring>& file_names) {
  const std::wstring folder = GetDataFolderPath() + kDefaultLayoutFolder;
  // List order matters: layouts are appended as they load and lookups by name take the first
  // match, so of two layouts of one kind with the same name the one from the earlier file is
  // found.
  for (const std::wstring& name : file_names) LoadLayoutFile(folder + name);
}

// The no-argument loaders list their folder again and load what the list
// then names.
void DocumentContext::LoadDefaultLayouts() {
  primavera::settings::RelistDefaultLayouts();
  LoadDefaultLayouts(primavera::settings::GetFileNameLists().default_layouts);
}

void DocumentContext::LoadCustomLayouts(const std::vector<std::wstring>& file_names) {
  const std::wstring folder = GetDataFolderPath() + kCustomLayoutFolder;
  for (const std::wstring& name : file_names) LoadLayoutFile(folder + name);
}

void DocumentContext::LoadCustomLayouts() {
  primavera::settings::RelistCustomLayouts();
  LoadCustomLayouts(primavera::settings::GetFileNameLists().custom_layouts);
}

void DocumentContext::SaveAllLayouts(platform::WriteFailures* failures) {
  for (const auto& list : layouts_) {
    for (const auto& layout : list) {
      // A layout without a file path has nowhere to go and is skipped silently. A failed write
      // does not stop the loop, so the remaining layouts are still saved.
      if (!layout->GetFilePath().empty()) SaveLayoutFile(layout.get(), layout->GetFilePath(), failures);
    }
  }
}

Layout* DocumentContext::CreateLinearSchedulingLayout(const std::wstring& name) {
  if (!document_) return nullptr;
  auto layout = primavera::view::LinearSchedulingLayout::Create(document_.get());
  layout->SetName(name);
  layout->kind = LinearSchedulingLayouts;
  // The path is set before the layout is filed, so that later saves know its file even if the
  // write below fails.
  layout->SetFilePath(GetDataFolderPath() + kDefaultLayoutFolder + XmlFileNameOf(name));
  layout->BuildLinearCodes();
  layout->ComputeLocationStep();
  Layout* added = AddLayout(LinearSchedulingLayouts, std::move(layout));
  // The kind is within range, so AddLayout does not refuse the layout and `added` can be used
  // directly. The result of the write is not passed on: the caller gets the layout either way, and
  // SaveAllLayouts will try its path again.
  SaveLayoutFile(added, added->GetFilePath());
  return added;
}

// --- Filters ---

void DocumentContext::LoadUserFilterFiles(const std::vector<std::wstring>& file_names) {
  if (!document_) return;
  const std::wstring folder = GetDataFolderPath() + kFilterFolder;
  for (const std::wstring& name : file_names) {
    // The parser gets the same folder + name text that SaveFilterFiles builds, so a filter file
    // that fails here is also the one the save leaves alone.
    if (!primavera::settings::xml_filter_parser().read_filters(folder + name, *document_)) NoteUnreadable(folder + name);
  }
}

void DocumentContext::LoadUserFilterFiles() {
  primavera::settings::RelistUserFilterFiles();
  LoadUserFilterFiles(primavera::settings::GetFileNameLists().user_filters);
}

void DocumentContext::LoadProgramFilterFiles(const std::vector<std::wstring>& file_names) {
  if (!document_) return;
  const std::wstring folder = ProgramFilterFolder();
  for (const std::wstring& name : file_names) {
    // A failure here bars only the path in the program folder. SaveFilterFiles writes to the data
    // folder, so the user's file of the same name stays writable.
    if (!primavera::settings::xml_filter_parser().read_filters(folder + name, *document_)) NoteUnreadable(folder + name);
  }
}

void DocumentContext::LoadProgramFilterFiles() {
  primavera::settings::RelistFilterFiles();
  LoadProgramFilterFiles(primavera::settings::GetFileNameLists().shipped_filters);
}

// Writes the five files independently: one that is barred or fails does not keep the others from
// being written. Barred files are skipped without an entry in `failures`.
void DocumentContext::SaveFilterFiles(platform::WriteFailures* failures) {
  if (!document_) return;
  const std::wstring folder = GetDataFolderPath() + kFilterFolder;
  const primavera::settings::xml_filter_parser parser;
  int error = 0;
  // The kind numbers passed below belong to the filter files and are not LayoutKind values: 3 goes
  // with the resource stacked filters and 7 lies outside the layout kinds altogether. They must
  // stay paired with their lists and file names.
  auto plain = [&](const wchar_t* name, int32_t kind, const primavera::settings::FilterList& list) {
    if (MayWrite(folder + name))
      Noted(parser.write_filters(kind, list, folder + name, *document_, &error), error, folder + name, failures);
  };
  auto stacked = [&](const wchar_t* name, int32_t kind, const primavera::settings::StackedFilterList& list) {
    if (MayWrite(folder + name))
      Noted(parser.write_stacked_filters(kind, list, folder + name, *document_, &error), error, folder + name,
            failures);
  };
  plain(L"ActivityFilters.xml", 0, activity_filters);
  plain(L"WBSFilters.xml", 1, wbs_filters);
  plain(L"ProjectFilters.xml", 2, project_filters);
  stacked(L"ResourceSHFilters.xml", 3, resource_stacked_);
  stacked(L"RoleSHFilters.xml", 7, role_stacked_);
}

namespace {

// The first text of the first value of the filter's first criterion; null
// when the root's first child is no criterion holding a value.
const std::wstring* FirstArgumentText(const primavera::view::FilterDefinition& filter) {
  const primavera::view::FilterGroup* root = filter.GetRoot();
  const primavera::view::FilterGroup* first = root ? root->GetChild(0) : nullptr;
  const primavera::view::FilterEntry* entry = first ? first->AsEntry() : nullptr;
  const primavera::view::FilterValue* value = entry ? entry->GetValue(0) : nullptr;
  return value ? &value->GetFirstText() : nullptr;
}

// Both ends are included: 0 and 12 give the thirteen texts "0" to "12". A `last` below `first`
// gives an empty list.
std::vector<std::wstring> NumberTexts(int first, int last) {
  std::vector<std::wstring> texts;
  for (int n = first; n <= last; ++n) texts.push_back(std::to_wstring(n));
  return texts;
}

}  // namespace

// Fills the choice lists of three built-in filters and splits the argument each one holds into a
// number and a unit for display. It reads activity_filters, so the filter files must be loaded
// first. Filters with other ids are left untouched.
void DocumentContext::PrepareActivityFilterParameters() {
  using primavera::GetText;
  for (const auto& filter : activity_filters) {
    const std::wstring& id = filter->IdText();
    const bool relative = id == L"-49" || id == L"-50";
    if (!relative && id != L"-46") continue;
    // Choices of numbers, then of units; then the current number and unit.
    filter->text_list_1 = relative ? NumberTexts(0, 12) : NumberTexts(1, 30);
    filter->text_list_2 = {GetText(1454), GetText(1456), GetText(1468)};
    const std::wstring* text = FirstArgumentText(*filter);
    // The choice lists are already set at this point, so a filter without a readable argument
    // still offers its choices; only its current number and unit stay as they were.
    if (!text) continue;
    if (relative) {
      // The first three characters are a two-letter base and a sign. "CD+5D" leaves "5D", which
      // splits into number "5" and unit D, shown as text 1454. A bare "CD" has no offset, so the
      // current number and unit are not changed. The sign is not kept in either field.
      if (text->size() <= 3) continue;
      const std::wstring rest = text->substr(3);
      const wchar_t unit = rest.back();
      filter->extra_text_1 = rest.substr(0, rest.size() - 1);
      if (unit == L'D') filter->extra_text_2 = GetText(1454);
      else if (unit == L'W') filter->extra_text_2 = GetText(1456);
      else if (unit == L'M') filter->extra_text_2 = GetText(1468);
    } else {
      // Here the text is just a number and a lower-case unit: "4w" gives "4" and text 1456. Any
      // last character other than w or m falls back to text 1454. The check for empty text must
      // come first, since back() on an empty string is undefined.
      if (text->empty()) continue;
      const wchar_t unit = text->back();
      filter->extra_text_1 = text->substr(0, text->size() - 1);
      filter->extra_text_2 = GetText(unit == L'w' ? 1456 : unit == L'm' ? 1468 : 1454);
    }
  }
}

// --- Reports ---

primavera::reports::Report* DocumentContext::LoadReportFile(const std::wstring& folder, const std::wstring& file_name,
                                                            bool accept_dcma14, primavera::settings::ReportList& list) {
  if (!document_) return nullptr;
  auto report = primavera::settings::xml_report_parser().read_report(folder + file_name, *document_, accept_dcma14);
  if (!report) {
    NoteUnreadable(folder + file_name);
    return nullptr;
  }
  list.push_back(std::move(report));
  // The pointer leads to the report itself, not to the list's slot, so it stays valid when the
  // list grows and ends when the report is removed.
  return list.back().get();
}

primavera::reports::Report* DocumentContext::LoadDefaultReportFile(const std::wstring& file_name) {
  // Only default reports are read with `accept_dcma14` set, in keeping with FindDCMA14Report,
  // which searches default_reports alone.
  return LoadReportFile(GetDataFolderPath() + kDefaultReportFolder, file_name, true, default_reports);
}

primavera::reports::Report* DocumentContext::LoadCustomReportFile(const std::wstring& file_name) {
  return LoadReportFile(GetDataFolderPath() + kCustomReportFolder, file_name, false, custom_reports);
}

void DocumentContext::LoadDefaultReports(const std::vector<std::wstring>& file_names) {
  for (const std::wstring& name : file_names) LoadDefaultReportFile(name);
}

void DocumentContext::LoadDefaultReports() {
  primavera::settings::RelistDefaultReports();
  LoadDefaultReports(primavera::settings::GetFileNameLists().default_reports);
}

const primavera::reports::DCMA14Report* DocumentContext::FindDCMA14Report() const {
  // The first report with the name settles the answer: if it is not of the DCMA 14 type the result
  // is null and later reports are not tried. The type check is what makes the static_cast valid.
  for (const auto& report : default_reports)
    if (report->GetName() == L"DCMA14")
      return report->IsDCMA14Report() ? static_cast<const primavera::reports::DCMA14Report*>(report.get()) : nullptr;
  return nullptr;
}

// std::as_const selects the const overload; without it this function would call itself forever.
// Casting const away is allowed because the list holds its reports as non-const objects.
primavera::reports::DCMA14Report* DocumentContext::FindDCMA14Report() {
  // The limits dialog writes the limits of the context's own report.
  return const_cast<primavera::reports::DCMA14Report*>(std::as_const(*this).FindDCMA14Report());
}

void DocumentContext::LoadCustomReports(const std::vector<std::wstring>& file_names) {
  for (const std::wstring& name : file_names) LoadCustomReportFile(name);
}

void DocumentContext::LoadCustomReports() {
  primavera::settings::RelistCustomReports();
  LoadCustomReports(primavera::settings::GetFileNameLists().custom_reports);
}

void DocumentContext::SaveReports(const std::wstring& folder, const primavera::settings::ReportList& list,
                                  platform::WriteFailures* failures) {
  if (!document_) return;
  for (const auto& report : list) {
    // The file is chosen by the report's present name, not by the file it was loaded from, so a
    // renamed report goes to a new file and this loop does not remove the old one.
    const std::wstring path = folder + XmlFileNameOf(report->GetName());
    int error = 0;
    if (MayWrite(path))
      Noted(primavera::settings::xml_report_parser().write_report(report.get(), path, *document_, &error), error, path,
            failures);
  }
}

void DocumentContext::SaveDefaultReports(platform::WriteFailures* failures) {
  SaveReports(GetDataFolderPath() + kDefaultReportFolder, default_reports, failures);
}

void DocumentContext::SaveCustomReports(platform::WriteFailures* failures) {
  SaveReports(GetDataFolderPath() + kCustomReportFolder, custom_reports, failures);
}

primavera::reports::Report* DocumentContext::FindCustomReport(const std::wstring& name) const {
  for (const auto& report : custom_reports)
    if (report->GetName() == name) return report.get();
  return nullptr;
}

primavera::reports::Report* DocumentContext::AddCustomReport(std::unique_ptr<primavera::reports::Report> report) {
  if (!report) return nullptr;
  custom_reports.push_back(std::move(report));
  return custom_reports.back().get();
}

bool DocumentContext::WriteCustomReportFiles(const primavera::reports::Report& report,
                                             platform::WriteFailures* failures) {
  if (!document_) return false;
  const std::wstring file = XmlFileNameOf(report.GetName());
  bool written = true;
  // The same report goes to both folders. MayWrite is asked for each path separately, so one
  // barred copy does not hold back the other.
  for (const wchar_t* folder : {kCustomReportFolder, kOrgReportFolder}) {
    const std::wstring path = GetDataFolderPath() + folder + file;
    int error = 0;
    // `written` stands last in the condition on purpose: the second file is attempted even when
    // the first failed, and the earlier failure still makes the result false. With `written`
    // first, a failure in CUSTOM would skip ORG.
    written = MayWrite(path) &&
              Noted(primavera::settings::xml_report_parser().write_report(&report, path, *document_, &error), error,
                    path, failures) &&
              written;
  }
  return written;
}

std::wstring DocumentContext::CustomReportFileName(const std::wstring& name) { return XmlFileNameOf(name); }

// Touches only the disk; the report in custom_reports, if there is one, stays. Because the path
// comes from the name, a caller renaming a report must pass the old name.
void DocumentContext::RemoveCustomReportFiles(const std::wstring& name) const {
  const std::wstring file = XmlFileNameOf(name);
  for (const wchar_t* folder : {kCustomReportFolder, kOrgReportFolder}) {
    std::error_code ec;
    // With an error code, remove reports file system errors there instead of throwing, so the
    // second folder is handled even if the first removal fails.
    std::filesystem::remove(platform::PathFromWide(GetDataFolderPath() + folder + file), ec);
  }
}

// --- Shipped files ---

namespace primavera::settings {

namespace {

// Cuts the last four characters without looking at them, so "A.xml" gives "A". It is meant for
// names listed with "*.xml"; anything shorter than four characters comes back whole.
std::wstring Stem(const std::wstring& file_name) {
  return file_name.size() >= 4 ? file_name.substr(0, file_name.size() - 4) : file_name;
}

bool HasStem(const std::vector<std::wstring>& names, const std::wstring& stem) {
  return std::any_of(names.begin(), names.end(), [&](const std::wstring& name) { return Stem(name) == stem; });
}

// The source is read completely before the target is touched, so an unreadable source leaves the
// target as it was. Neither failure is reported; a file still missing is simply tried again at the
// next CopyMissing.
void CopyFile(const std::filesystem::path& from, const std::filesystem::path& to, bool replace) {
  std::error_code ec;
  // Without `replace` an existing target wins, which keeps the user's changes to a shipped file.
  if (!replace && std::filesystem::exists(to, ec)) return;
  if (const std::optional<std::string> bytes = platform::ReadWholeFile(from)) platform::WriteFileAtomically(to, *bytes);
}

// Copies each shipped file of `sub` whose name the target folder lacks.
void CopyMissing(const std::filesystem::path& program, const std::wstring& sub, const std::wstring& target,
                 const std::wstring& org) {
  // `target` and `org` are appended as text and need their trailing slash, while `sub` is joined
  // as a path component and needs none.
  const std::wstring data = GetDataFolderPath();
  const std::vector<std::wstring> present = ListFilesInFolder(data, target, L"*.xml");
  const std::vector<std::wstring> org_present =
      org.empty() ? std::vector<std::wstring>() : ListFilesInFolder(data, org, L"*.xml");
  for (const std::wstring& name : ListFilesInFolder(platform::WideFromPath(program), sub, L"*.xml")) {
    const std::filesystem::path from = program / platform::PathFromWide(sub) / platform::PathFromWide(name);
    const std::wstring stem = Stem(name);
    // The two folders are judged separately: if DEFAULT has "A.xml" and ORG does not, only ORG
    // gets a copy. A shipped file the user deleted from the data folder comes back at the next
    // call.
    if (!HasStem(present, stem)) CopyFile(from, platform::PathFromWide(data + target + name), false);
    if (!org.empty() && !HasStem(org_present, stem)) CopyFile(from, platform::PathFromWide(data + org + name), false);
  }
}

}  // namespace

// Has to run before the default layouts and reports are loaded, since those loaders list the data
// folder and would otherwise miss files added here.
void CopyShippedDataFiles() {
  const std::filesystem::path program = ProgramResourceFolder();
  // An empty data folder path would turn every target into a relative path and scatter copies in
  // the current directory, so nothing is done without both folders.
  if (GetDataFolderPath().empty() || program.empty()) return;
  RelistFilterFiles();
  CopyShippedFilters();
  CopyMissing(program, L"Layouts", L"Layouts/DEFAULT/", L"Layouts/ORG/");
  CopyMissing(program, L"Reports", L"Reports/DEFAULT/", L"Reports/ORG/");
}

}  // namespace primavera::settings
