/*
 * Keeps three things in step for the layouts page: the layouts in the document context, their
 * files in the default and custom folders, and the reset points in a third folder. Import, Copy,
 * Rename and Reset go through LayoutServices::ImportLayout, which loads a file, gives the layout
 * its new path and name, writes it there and looks it up again once the context has adapted. The
 * page then rebuilds both row lists with Refresh before it selects a row, because selections are
 * row numbers. NameModel checks a name while the dialog is open, and the page repeats part of that
 * check.
 */
#include "dialogs/model/layouts_page_model.h"

#include <algorithm>
#include <cwctype>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "dialogs/model/report_wizard_model.h"
#include "platform/files.h"
#include "plf/plf_file.h"
#include "settings/data_folders.h"
#include "settings/document_context.h"
#include "settings/file_name_lists.h"
#include "settings/layout_file.h"
#include "values/translator.h"
#include "viewmodel/gantt_bars.h"
#include "viewmodel/layout.h"
#include "viewmodel/linear_scheduling_layout.h"

namespace primavera::dialogs {
namespace {

namespace fs = std::filesystem;

constexpr size_t kMaxNameLength = 60;
// The kind titles, by kind; the first five also name tables and are reserved.
constexpr int32_t kKindTitles[DocumentContext::kLayoutKindCount] = {50798, 40224, 57389, 40218, 1096, 300337, 50565};
constexpr int kReservedKinds = 5;

std::wstring LowerEnding(const std::wstring& path) {
  std::wstring ending = path.size() >= 4 ? path.substr(path.size() - 4) : path;
  for (wchar_t& c : ending) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  return ending;
}

std::wstring FileNameOf(const std::wstring& path) {
  const size_t slash = path.find_last_of(L'/');
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// The file name of a path, without its last four characters.
std::wstring ProposedName(const std::wstring& path) {
  std::wstring file = FileNameOf(path);
  return file.size() >= 4 ? file.substr(0, file.size() - 4) : std::wstring();
}

// The XML reader refuses UTF-16 text; the file's first bytes tell it.
bool SavedAsUtf16(const std::wstring& path) {
  std::ifstream in(platform::PathFromWide(path), std::ios::binary);
  char head[2] = {};
  in.read(head, sizeof head);
  // The count of bytes actually read is passed on, so a missing or one-byte file gives a shorter
  // view and not zeros that were never in the file.
  return plf::SavedAsUtf16(std::string_view(head, static_cast<size_t>(in.gcount())));
}

bool Exists(const std::wstring& path) {
  std::error_code ec;
  return fs::is_regular_file(platform::PathFromWide(path), ec);
}

bool RemoveFile(const std::wstring& path) {
  std::error_code ec;
  // False for a file that was not there as well as for one that could not be removed.
  return fs::remove(platform::PathFromWide(path), ec);
}

// Never over an existing file.
bool CopyIfMissing(const std::wstring& from, const std::wstring& to) {
  std::error_code ec;
  // copy_file makes no folders, so the parent comes first. Its own error is not looked at: if the
  // folder is still missing, the copy fails and reports it.
  fs::create_directories(platform::PathFromWide(to).parent_path(), ec);
  return fs::copy_file(platform::PathFromWide(from), platform::PathFromWide(to), fs::copy_options::none, ec);
}

std::wstring DataFolder(std::wstring_view sub) { return settings::GetDataFolderPath() + std::wstring(sub); }

void RelistLayoutFolders() {
  settings::RelistDefaultLayouts();
  settings::RelistCustomLayouts();
}

// The layout a listed file stands for: the first of that name in the lists
// in the order activity, WBS, project, resource, assignment, project
// expenses, linear scheduling; a linear-scheduling layout counts only when
// it is made for the document's first project.
view::Layout* ListedLayout(const DocumentContext& context, const std::wstring& name) {
  constexpr int kOrder[] = {0, 1, 2, 3, 4, 6, 5};
  for (int kind : kOrder) {
    const auto& list = context.GetLayouts(kind);
    const size_t at = settings::FindLayoutInListByName(list, name);
    if (at == list.size()) continue;
    view::Layout* layout = list[at].get();
    // The cast rests on this list holding linear-scheduling layouts only. As this kind is tried
    // last, a layout made for another project ends the search with null, and Rows leaves its file
    // out.
    if (kind == DocumentContext::LinearSchedulingLayouts &&
        !static_cast<view::LinearSchedulingLayout*>(layout)->IsForFirstProject())
      continue;
    return layout;
  }
  return nullptr;
}

std::vector<std::wstring> WithXml(std::vector<std::wstring> names) {
  for (auto& name : names) name += L".xml";
  return names;
}

}  // namespace

bool IsRefusedNameCharacter(wchar_t c) { return kRefusedNameCharacters.find(c) != std::wstring_view::npos; }

// Import, Copy and Rename run this again because the name becomes part of a path under the data
// folders. Two points in a row are refused anywhere, as in "a..b". An empty name passes, so those
// callers test for it themselves.
bool IsSafeLayoutName(std::wstring_view name) {
  return std::none_of(name.begin(), name.end(), IsRefusedNameCharacter) && name.find(L"..") == std::wstring_view::npos;
}

// --- Name dialog ---

NameModel::NameModel(std::wstring proposed, std::vector<std::wstring> taken_files,
                     std::vector<std::wstring> reserved_files)
    : name(std::move(proposed)), taken_(std::move(taken_files)), reserved_(std::move(reserved_files)) {}

NameModel NameModel::ForLayout(std::wstring proposed) {
  const auto& lists = settings::GetFileNameLists();
  std::vector<std::wstring> taken = lists.default_layouts;
  taken.insert(taken.end(), lists.custom_layouts.begin(), lists.custom_layouts.end());
  std::vector<std::wstring> reserved;
  for (int kind = 0; kind < kReservedKinds; ++kind) reserved.push_back(GetText(kKindTitles[kind]));
  // The reserved titles get the ".xml" ending because Accept compares whole file names. The match
  // is exact, letter case included.
  return NameModel(std::move(proposed), std::move(taken), WithXml(std::move(reserved)));
}

NameModel NameModel::ForReport(std::wstring proposed) {
  const auto& lists = settings::GetFileNameLists();
  std::vector<std::wstring> taken = lists.default_reports;
  taken.insert(taken.end(), lists.custom_reports.begin(), lists.custom_reports.end());
  NameModel model(std::move(proposed), std::move(taken), {});
  model.report_ = true;
  return model;
}

bool NameModel::KeepsCharacter(wchar_t c) const {
  return report_ ? IsReportNameCharacter(c) : !IsRefusedNameCharacter(c);
}

bool NameModel::Accept() {
  // A report is kept under the file its name gives (long names are cut).
  const std::wstring candidate = report_ ? DocumentContext::CustomReportFileName(name) : name + L".xml";
  const auto in = [&](const std::vector<std::wstring>& list) {
    return std::find(list.begin(), list.end(), candidate) != list.end();
  };
  // The whole name is checked here: pasted text never passed the typing filter.
  const bool kept = std::all_of(name.begin(), name.end(), [this](wchar_t c) { return KeepsCharacter(c); });
  // The length counts the name without its ending, so 60 characters pass and 61 do not.
  const bool refused =
      in(taken_) || in(reserved_) || name.size() > kMaxNameLength || !IsSafeLayoutName(name) || !kept;
  hint_shown_ = refused;
  accepted_ = !refused;
  return accepted_;
}

std::optional<std::wstring> NameModel::Result() const {
  // An empty name that got through Accept still gives no result. The name is handed out as it
  // stands now, so Accept has to run after the last change to it.
  if (!accepted_ || name.empty()) return std::nullopt;
  return name;
}

// --- Import choice ---

ImportLayoutModel::ImportLayoutModel(DocumentContext* context) : context_(context) {
  if (context_ && context_->plus_means_blank) plus_choice = 1;
}

void ImportLayoutModel::ChoosePlus(int choice) {
  plus_choice = choice == 1 ? 1 : 0;
  // Only a PLF import writes the choice back, so `plf` has to be set before this is called.
  if (plf && context_) context_->plus_means_blank = plus_choice == 1;
}

std::wstring ImportLayoutModel::FileFilter(const NumberedText& texts) const {
  return plf ? FileFilterOf(texts, kStrPlfLayoutsFilter, L"*.plf")
             : FileFilterOf(texts, kStrXmlLayoutsFilter, L"*.xml");
}

// --- Services ---

std::wstring DefaultLayoutNameOfKind(int kind) {
  // In the order of the kind numbers. RemoveLayoutByFilePath makes the entry the current name of
  // its kind when it removes the current layout.
  static const wchar_t* const kNames[DocumentContext::kLayoutKindCount] = {
      L"Default Activities", L"Default WBS", L"All Projects", L"Default Resources",
      L"Default Resource Assignments", L"Default Linear Scheduling Layout", L"Default Project Expenses"};
  return kind >= 0 && kind < DocumentContext::kLayoutKindCount ? kNames[kind] : std::wstring();
}

namespace {

int32_t MessageOfRefusal(plf::PlfRefusal refusal) {
  switch (refusal) {
    case plf::PlfRefusal::kNone: return 0;
    case plf::PlfRefusal::kUnreadable: return kMsgLayoutUnreadable;
    case plf::PlfRefusal::kTooLarge: return kMsgLayoutTooLarge;
    case plf::PlfRefusal::kEmpty: return kMsgLayoutEmpty;
    case plf::PlfRefusal::kTooDeep: return kMsgLayoutTooDeep;
    case plf::PlfRefusal::kCutShort: return kMsgLayoutCutShort;
    case plf::PlfRefusal::kCutInEscape: return kMsgLayoutCutInEscape;
    case plf::PlfRefusal::kNotALayout: return kMsgLayoutNoViewType;
    case plf::PlfRefusal::kUnknownViewType: return kMsgLayoutUnknownView;
    case plf::PlfRefusal::kUtf16: return kMsgLayoutUtf16;
  }
  return kMsgLayoutUnreadable;
}

int32_t MessageOfXmlRefusal(settings::XmlReadFailure failure) {
  using settings::XmlReadFailure;
  switch (failure) {
    case XmlReadFailure::kNone: return 0;
    case XmlReadFailure::kEmpty: return kMsgLayoutEmpty;
    case XmlReadFailure::kDeclaredEncoding: return kMsgLayoutDeclaredEncoding;
    case XmlReadFailure::kUndefinedByte: return kMsgLayoutUndefinedByte;
    case XmlReadFailure::kNotWellFormed: return kMsgLayoutNotWellFormed;
    case XmlReadFailure::kOtherRoot: return kMsgLayoutOtherXml;
    case XmlReadFailure::kUnreadable:
    case XmlReadFailure::kSavedEncoding:
    case XmlReadFailure::kRefusedMarkup: return kMsgLayoutUnreadable;
  }
  return kMsgLayoutUnreadable;
}

}  // namespace

view::Layout* LayoutServices::ImportLayout(const std::wstring& source, const std::wstring& folder,
                                           const std::wstring& file_name, bool adopt_bars, int32_t* refusal) {
  if (refusal) *refusal = 0;
  const std::wstring ending = LowerEnding(source);
  // Four characters are the least, because the ending is cut off the name further down: "Plan.xml"
  // becomes "Plan". Stopping here leaves `refusal` at 0.
  if (context_.GetDocument() == nullptr || file_name.size() < 4) return nullptr;
  view::Layout* layout = nullptr;
  // Preset so that an XML file that does not load, or an ending that is neither of the two, is
  // reported as unreadable. Only the PLF import is given the chance to replace it.
  plf::PlfRefusal why = plf::PlfRefusal::kUnreadable;
  if (ending == L".plf") layout = context_.ImportPlfLayout(source, &why);
  if (ending == L".xml") layout = context_.LoadLayoutFile(source);
  if (layout == nullptr) {
    if (refusal) *refusal = MessageOfRefusal(why);
    return nullptr;
  }
  // The layout was loaded from the source. From here on it belongs to the target path, which
  // write_layout writes to and the lookup at the end searches for.
  layout->SetFilePath(folder + file_name);
  layout->SetName(file_name.substr(0, file_name.size() - 4));
  // Copy asks for this: the layout's present bars become its default bars. The old defaults are
  // cleared first, so that the copies replace them and are not added to them.
  if (adopt_bars) {
    view::GanttBarList* defaults = layout->GetDefaultGanttBars();
    view::GanttBarList* bars = layout->GetGanttBars();
    if (defaults && bars) {
      defaults->Clear();
      for (const auto& bar : bars->Bars()) defaults->AddBarCopy(*bar);
    }
  }
  if (!settings::xml_layout_parser().write_layout(layout, layout->GetFilePath(), *context_.GetDocument())) {
    // Without its file the layout would exist in the context only, so it is taken out again.
    context_.RemoveLayout(layout);
    return nullptr;
  }
  // Makes the reset point that Reset goes back to. One that exists is kept, so importing again
  // under the same name, as Reset does, does not change it.
  CopyIfMissing(layout->GetFilePath(), DataFolder(kOrgLayoutsFolder) + layout->GetName() + L".xml");
  RelistLayoutFolders();
  const std::wstring name = layout->GetName();
  // Taken before the adaptation, after which `layout` may no longer be valid. The layout is then
  // found again by its path.
  const int kind = layout->kind;
  context_.AdaptLayoutsToDocument();
  // The adaptation may have dropped a layout the document cannot use.
  const auto& list = context_.GetLayouts(kind);
  const size_t at = settings::FindLayoutInListByFilePath(list, folder + file_name);
  if (at == list.size()) return nullptr;
  Imported(*list[at]);
  return list[at].get();
}

void LayoutServices::RemoveLayoutByFilePath(const std::wstring& path) {
  view::Layout* layout = context_.FindLayoutByFilePath(path);
  if (layout == nullptr) return;
  const int kind = layout->kind;
  const bool was_current = context_.GetCurrentLayout(kind) == layout;
  // The current name moves to the default before AboutToRemove, which still gets the live layout.
  // Removed runs once the layout is out of the context and so gets only the kind saved above.
  if (was_current) context_.current_layout_names[static_cast<size_t>(kind)] = DefaultLayoutNameOfKind(kind);
  AboutToRemove(*layout, was_current);
  context_.RemoveLayout(layout);
  RelistLayoutFolders();
  Removed(kind);
}

// --- The page ---

LayoutsPageModel::LayoutsPageModel(LayoutServices& services) : services_(services) {
  // The rows have to exist before one can be selected. Row 0 is the title of the first kind, so
  // row 1 is that kind's first layout if it has one.
  Refresh();
  SelectDefault(1);
}

std::vector<LayoutRow> LayoutsPageModel::Rows(std::wstring_view folder) const {
  std::vector<std::vector<std::wstring>> by_kind(DocumentContext::kLayoutKindCount);
  const DocumentContext& context = services_.context();
  for (const std::wstring& file : settings::ListFilesInFolder(settings::GetDataFolderPath(), folder, L"*.xml")) {
    const std::wstring name = file.substr(0, file.size() - 4);
    // The kind comes from the layout in the context and not from the file, so a file without such
    // a layout gets no row.
    if (view::Layout* layout = ListedLayout(context, name))
      by_kind[static_cast<size_t>(std::clamp(layout->kind, 0, DocumentContext::kLayoutKindCount - 1))].push_back(name);
  }
  std::vector<LayoutRow> rows;
  for (int kind = 0; kind < DocumentContext::kLayoutKindCount; ++kind) {
    // A title is added even for a kind without layouts, and row numbers count the titles too.
    rows.push_back({GetText(kKindTitles[kind]), kind, true});
    for (auto& name : by_kind[static_cast<size_t>(kind)]) rows.push_back({std::move(name), kind, false});
  }
  return rows;
}

void LayoutsPageModel::Refresh() {
  default_rows_ = Rows(kDefaultLayoutsFolder);
  custom_rows_ = Rows(kCustomLayoutsFolder);
  // A selection beyond the end of the new list is dropped. One still in range keeps its number,
  // though another layout may now stand there, so a caller that has changed the files selects
  // again.
  if (selected_default_ >= static_cast<int>(default_rows_.size())) selected_default_ = -1;
  if (selected_custom_ >= static_cast<int>(custom_rows_.size())) selected_custom_ = -1;
}

void LayoutsPageModel::SelectDefault(int row) {
  // At most one of the two lists has a selection. A row out of range clears this list's own
  // selection and leaves the other alone.
  selected_default_ = row >= 0 && row < static_cast<int>(default_rows_.size()) ? row : -1;
  if (selected_default_ >= 0) selected_custom_ = -1;
}

void LayoutsPageModel::SelectCustom(int row) {
  selected_custom_ = row >= 0 && row < static_cast<int>(custom_rows_.size()) ? row : -1;
  if (selected_custom_ >= 0) selected_default_ = -1;
}

bool LayoutsPageModel::CanDelete() const { return !NameAt(custom_rows_, selected_custom_).empty(); }

std::wstring LayoutsPageModel::NameAt(const std::vector<LayoutRow>& rows, int row) {
  // Titles give an empty name just as rows out of range do, which is how CanDelete, Copy and
  // Rename turn them down.
  if (row < 0 || row >= static_cast<int>(rows.size()) || rows[static_cast<size_t>(row)].kind_row) return {};
  return rows[static_cast<size_t>(row)].text;
}

void LayoutsPageModel::SelectByName(const std::wstring& name, bool last) {
  for (size_t i = 0; i < custom_rows_.size(); ++i) {
    // Titles are passed over, since a layout may bear the same text. Without a match the selection
    // stays as it was.
    if (custom_rows_[i].kind_row || custom_rows_[i].text != name) continue;
    SelectCustom(static_cast<int>(i));
    if (!last) return;
  }
}

int32_t LayoutsPageModel::CheckImport(const std::wstring& path, std::wstring& proposed) {
  import_refusal_ = 0;
  if (path.empty()) return kMsgNotALayoutFile;
  const std::wstring ending = LowerEnding(path);
  int32_t refusal = 0;
  if (ending != L".plf" && ending != L".xml") {
    refusal = kMsgLayoutWrongExtension;
  } else if (ending == L".xml") {
    // Only XML files are opened at this point. A PLF file passes on its ending alone, and its
    // contents are judged when ImportLayout loads it.
    const settings::XmlReadFailure why = settings::xml_layout_parser().check_layout_file(path);
    if (why != settings::XmlReadFailure::kNone)
      refusal = SavedAsUtf16(path) ? kMsgLayoutUtf16 : MessageOfXmlRefusal(why);
  }
  // The caller gets the general message, while the exact reason and the file name are kept for
  // ImportRefusalText.
  if (refusal != 0) {
    import_refusal_ = refusal;
    import_file_ = FileNameOf(path);
    return kMsgLayoutNotImported;
  }
  proposed = ProposedName(path);
  return 0;
}

bool LayoutsPageModel::Import(const std::wstring& path, const std::wstring& name) {
  import_refusal_ = 0;
  import_file_ = FileNameOf(path);
  // Leaves import_refusal_ at 0, so ImportRefusalText is empty for a name turned down here.
  if (!IsSafeLayoutName(name) || name.empty()) return false;
  view::Layout* layout = services_.ImportLayout(path, DataFolder(kCustomLayoutsFolder), name + L".xml",
                                                /*adopt_bars=*/false, &import_refusal_);
  if (layout != nullptr) import_refusal_ = 0;
  Refresh();
  SelectByName(name, false);
  return layout != nullptr;
}

std::wstring LayoutsPageModel::ImportRefusalText(const NumberedText& texts) const {
  if (import_refusal_ == 0) return {};
  std::wstring text = TextOf(texts, import_refusal_);
  if (const size_t at = text.find(L"%s"); at != std::wstring::npos) text.replace(at, 2, import_file_);
  return text;
}

std::wstring LayoutsPageModel::SelectedLayoutName() const {
  if (selected_default_ >= 0) return NameAt(default_rows_, selected_default_);
  return NameAt(custom_rows_, selected_custom_);
}

bool LayoutsPageModel::Export(const std::wstring& path) {
  const std::wstring name = SelectedLayoutName();
  DocumentContext& context = services_.context();
  view::Layout* layout = name.empty() ? nullptr : context.FindLayoutByName(name);
  if (layout == nullptr || context.GetDocument() == nullptr) return false;
  return settings::xml_layout_parser().write_layout(layout, path, *context.GetDocument());
}

bool LayoutsPageModel::Copy(const std::wstring& name) {
  const std::wstring source_name = SelectedLayoutName();
  if (source_name.empty() || name.empty() || !IsSafeLayoutName(name)) return false;
  const std::wstring_view folder = selected_default_ >= 0 ? kDefaultLayoutsFolder : kCustomLayoutsFolder;
  const std::wstring source = DataFolder(folder) + source_name + L".xml";
  // The copy starts from the layout as it is now, not as it was last saved.
  services_.context().SaveLayoutByName(source_name);
  view::Layout* layout = services_.ImportLayout(source, DataFolder(kCustomLayoutsFolder), name + L".xml", true);
  Refresh();
  SelectByName(name, true);
  return layout != nullptr;
}

bool LayoutsPageModel::Rename(const std::wstring& name) {
  const std::wstring old_name = NameAt(custom_rows_, selected_custom_);
  if (old_name.empty() || name.empty() || !IsSafeLayoutName(name)) return false;
  const std::wstring current = DataFolder(kCustomLayoutsFolder) + old_name + L".xml";
  const std::wstring reset_point = DataFolder(kOrgLayoutsFolder) + old_name + L".xml";
  // The layout is stored under its new name first; nothing of the old one
  // goes before that worked.
  if (services_.ImportLayout(current, DataFolder(kCustomLayoutsFolder), name + L".xml", false) == nullptr) {
    Refresh();
    return false;
  }
  services_.RemoveLayoutByFilePath(current);
  RemoveFile(current);
  // By now ImportLayout has seen to a reset point under the new name, so the old one can go with
  // its file.
  RemoveFile(reset_point);
  RelistLayoutFolders();
  Refresh();
  SelectByName(name, true);
  return true;
}

bool LayoutsPageModel::Delete() {
  const std::wstring name = NameAt(custom_rows_, selected_custom_);
  if (name.empty()) return false;
  const int index = selected_custom_;
  const std::wstring current = DataFolder(kCustomLayoutsFolder) + name + L".xml";
  // The file goes first: if it cannot be removed, the layout in the context and its reset point
  // stay as they are.
  const bool deleted = RemoveFile(current);
  if (deleted) {
    services_.RemoveLayoutByFilePath(current);
    RemoveFile(DataFolder(kOrgLayoutsFolder) + name + L".xml");
  }
  RelistLayoutFolders();
  Refresh();
  // Selects the row above. A layout never stands on row 0, which is a title, so the number is not
  // negative. If the row above is a title, CanDelete is false.
  SelectCustom(index - 1);
  return deleted;
}

bool LayoutsPageModel::Reset() {
  const bool custom = selected_custom_ >= 0;
  const int index = custom ? selected_custom_ : selected_default_;
  const std::wstring name = SelectedLayoutName();
  if (name.empty()) return false;
  DocumentContext& context = services_.context();
  // Linear-scheduling layouts are looked for by name before any file is. Their codes are cleared
  // and built anew in memory, and the reset point is not used.
  for (const auto& layout : context.GetLayouts(DocumentContext::LinearSchedulingLayouts)) {
    if (layout->GetName() != name) continue;
    if (auto* codes = layout->GetLinearCodes()) {
      view::ClearLinearCodeList(*codes);
      layout->BuildLinearCodes();
    }
    return true;
  }
  const std::wstring_view folder = custom ? kCustomLayoutsFolder : kDefaultLayoutsFolder;
  const std::wstring current = DataFolder(folder) + name + L".xml";
  const std::wstring reset_point = DataFolder(kOrgLayoutsFolder) + name + L".xml";
  if (Exists(reset_point)) {
    // The reset point is copied beside the file and checked before the
    // user's file is replaced, so a damaged reset point loses nothing.
    const std::wstring staged = current + L".reset";
    std::error_code ec;
    // A staged file left from an earlier run would make CopyIfMissing fail, as it does not replace
    // files.
    fs::remove(platform::PathFromWide(staged), ec);
    if (!CopyIfMissing(reset_point, staged) || !settings::xml_layout_parser().is_layout_file(staged)) {
      fs::remove(platform::PathFromWide(staged), ec);
      return false;
    }
    // The staged file lies in the same folder, so the rename can replace the user's file without
    // copying its contents again.
    fs::rename(platform::PathFromWide(staged), platform::PathFromWide(current), ec);
    if (ec) {
      fs::remove(platform::PathFromWide(staged), ec);
      return false;
    }
  } else {
    // With no reset point yet, the file as last saved becomes one, and the reset then only reads
    // that file again.
    CopyIfMissing(current, reset_point);
  }
  // The layout in memory goes first, since ImportLayout loads another one from the restored file
  // and both would have the same path.
  services_.RemoveLayoutByFilePath(current);
  services_.ImportLayout(current, DataFolder(folder), name + L".xml", false);
  Refresh();
  if (custom)
    SelectCustom(index);
  else
    SelectDefault(index);
  return true;
}

}  // namespace primavera::dialogs
