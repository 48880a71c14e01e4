#include "plf/shipped_layouts.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/utf8.h"
#include "plf/plf_file.h"
#include "settings/data_folders.h"
#include "settings/document_context.h"
#include "settings/file_name_lists.h"
#include "viewmodel/layout.h"

namespace primavera::plf {
namespace {

using Names = std::vector<std::wstring>;

// The name without its last four characters (the extension and its dot).
std::wstring Stem(const std::wstring& file_name) {
  return file_name.size() >= 4 ? file_name.substr(0, file_name.size() - 4) : file_name;
}

bool HasStem(const Names& names, const std::wstring& stem) {
  return std::any_of(names.begin(), names.end(), [&](const std::wstring& name) { return Stem(name) == stem; });
}

bool Holds(const Names& names, const std::wstring& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Writes the layout to both paths, the first becoming its own, and takes it
// out of the context's lists. True when the first was written; the second
// is not written without it, so no reset point is left of nothing.
bool WriteAndDrop(DocumentContext& context, view::Layout* layout, const std::wstring& path, const std::wstring& org) {
  layout->SetFilePath(path);
  const bool written = context.SaveLayoutFile(layout, path);
  if (written) context.SaveLayoutFile(layout, org);
  context.RemoveLayout(layout);
  return written;
}

bool FileExists(const std::wstring& path) {
  std::error_code error;
  return std::filesystem::exists(platform::PathFromWide(path), error);
}

// Why a layout file gave no layout, in the words of the problem list.
const wchar_t* ReasonOf(PlfRefusal refusal) {
  switch (refusal) {
    case PlfRefusal::kNone: break;
    case PlfRefusal::kUnreadable: return L"could not be read";
    case PlfRefusal::kTooLarge: return L"too large to be a P6 layout";
    case PlfRefusal::kEmpty: return L"empty";
    case PlfRefusal::kTooDeep: return L"nested too deeply to be read";
    case PlfRefusal::kCutShort: return L"ends inside an unclosed group; it may have been cut short";
    case PlfRefusal::kCutInEscape: return L"ends inside an escape; it may have been cut short";
    case PlfRefusal::kNotALayout: return L"not a P6 layout: it names no view type";
    case PlfRefusal::kUnknownViewType: return L"a layout of a P6 view that this program does not show";
    case PlfRefusal::kUtf16: return L"saved as UTF-16 text; a P6 layout file is 8-bit text";
  }
  return L"gives no layout";
}

// The layout of a P6 layout file; a refused file is named among the
// context's file problems with the reason.
view::Layout* Import(DocumentContext& context, const std::wstring& path) {
  PlfRefusal refusal = PlfRefusal::kNone;
  view::Layout* layout = context.ImportPlfLayout(path, &refusal);
  if (layout == nullptr) context.NoteFileProblem(path, ReasonOf(refusal));
  return layout;
}

Names ReadRecord(const std::filesystem::path& path) {
  Names names;
  const std::string text = platform::ReadWholeFile(path).value_or("");
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) names.push_back(::platform::Utf8ToWide(text.substr(start, end - start)));
    start = end + 1;
  }
  return names;
}

void WriteRecord(const std::filesystem::path& path, const Names& names) {
  std::string text;
  for (const std::wstring& name : names) text += ::platform::WideToUtf8(name) + "\n";
  platform::WriteFileAtomically(path, text);
}

}  // namespace

void ImportShippedLayouts(DocumentContext& context) {
  const std::wstring data = settings::GetDataFolderPath();
  if (context.GetDocument() == nullptr || data.empty()) return;
  // Copies: the files written below do not change what the pass compares with.
  const settings::FileNameLists lists = settings::GetFileNameLists();
  const std::wstring program = platform::WideFromPath(settings::ProgramResourceFolder());

  for (const std::wstring& file : lists.shipped_plf_layouts) {
    const std::wstring stem = Stem(file);
    if (HasStem(lists.default_layouts, stem)) continue;
    view::Layout* layout = Import(context, program + L"/Layouts/" + stem + L".plf");
    if (layout == nullptr) continue;
    WriteAndDrop(context, layout, data + L"Layouts/DEFAULT/" + stem + L".xml", data + L"Layouts/ORG/" + stem + L".xml");
  }

  const std::wstring earlier = settings::EarlierVersionFolderPath();
  if (earlier.empty() || lists.earlier_custom_layouts.empty()) return;
  const std::filesystem::path record = platform::PathFromWide(data + kEarlierLayoutsRecord);
  Names converted = ReadRecord(record);
  const size_t recorded = converted.size();
  // The names listed before the pass and those it has written: a later
  // layout of this pass must not land on an earlier one's file.
  Names taken = lists.default_layouts;
  taken.insert(taken.end(), lists.custom_layouts.begin(), lists.custom_layouts.end());
  const std::wstring custom = data + L"Layouts/CUSTOM/";
  const std::wstring org = data + L"Layouts/ORG/";
  for (const std::wstring& file : lists.earlier_custom_layouts) {
    const std::wstring stem = Stem(file);
    if (Holds(converted, file)) continue;
    view::Layout* layout = Import(context, earlier + L"Layouts/VP_CUST/" + stem + L".plf");
    if (layout == nullptr) continue;
    // A file the lists do not show (empty, or a reset point left behind) is
    // not overwritten either.
    std::wstring name = stem;
    while (Holds(taken, name + L".xml") || FileExists(custom + name + L".xml") || FileExists(org + name + L".xml"))
      name += L"1";
    taken.push_back(name + L".xml");
    layout->SetName(name);
    // Recorded only once written, so that a failed write is tried again.
    if (WriteAndDrop(context, layout, custom + name + L".xml", org + name + L".xml")) converted.push_back(file);
  }
  if (converted.size() != recorded) WriteRecord(record, converted);
}

}  // namespace primavera::plf
