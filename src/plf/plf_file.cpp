/*
 * Turns the bytes of a layout file into a layout of the document, or gives the reason for refusing
 * them. The path version reads the file within the size limit and hands its bytes to the text
 * version, which excludes UTF-16, strips what precedes the root group and checks the brackets
 * before parsing. The root's view_type then picks the importer from a table of member functions.
 * Refusals return null and record the reason if the caller passed a place for it.
 */
#include "plf/plf_file.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "import/xer/property_text.h"
#include "platform/files.h"
#include "plf/plf_text.h"
#include "settings/document_context.h"
#include "values/text_conversions.h"
#include "viewmodel/layout.h"

namespace primavera::plf {

namespace {

using Builder = view::Layout* (DocumentContext::*)(const data_node&);
// Ties a view_type text to the importer that ImportPlfLayoutText calls for it; a new kind of view
// needs a row in the table.
struct ViewType {
  std::wstring_view name;
  Builder builder;
};
constexpr ViewType kViewTypes[] = {
    {L"VP_ACT", &DocumentContext::ImportPlfActivityLayout},
    {L"VP_WBS", &DocumentContext::ImportPlfWBSLayout},
    {L"VP_PROJ", &DocumentContext::ImportPlfProjectLayout},
    {L"VP_RES", &DocumentContext::ImportPlfResourceLayout},
    {L"VP_ASSGN", &DocumentContext::ImportPlfAssignmentLayout},
    {L"VP_PROJECTCOST", &DocumentContext::ImportPlfProjectCostLayout},
};

bool IsHexDigit(wchar_t c) { return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F'); }

}  // namespace

PlfRefusal CheckPlfText(std::wstring_view text) {
  // Each element opens two groups (its own and its property list's) before
  // its children's, so the reader's element depth is half the group depth.
  constexpr int kMaxGroupDepth = 2 * document::data_node::kMaxDepth;
  int depth = 0;
  for (const wchar_t c : text) {
    if (c == L'(') {
      // A ")" with no open group is ignored, so it cannot offset a later "(": "())(" ends at depth
      // 1 and is refused as cut short.
      if (++depth > kMaxGroupDepth) return PlfRefusal::kTooDeep;
    } else if (c == L')' && depth > 0) {
      --depth;
    }
  }
  if (depth > 0) return PlfRefusal::kCutShort;
  size_t end = text.find_last_not_of(L" \r\n\t\x7F");
  if (end != std::wstring_view::npos) {
    // A backslash escape needs two hexadecimal digits after it.
    const std::wstring_view tail = text.substr(0, end + 1);
    // A text ending in "\4" leaves two characters from the backslash on and is refused, as is a
    // lone backslash; "\41" leaves three and passes.
    const size_t slash = tail.rfind(L'\\');
    if (slash != std::wstring_view::npos && tail.size() - slash <= 2 &&
        std::all_of(tail.begin() + static_cast<std::ptrdiff_t>(slash) + 1, tail.end(), IsHexDigit))
      return PlfRefusal::kCutInEscape;
  }
  return PlfRefusal::kNone;
}

// Without a byte-order mark the first two bytes decide: exactly one of them must be NUL, as in a
// "(" written in either byte order.
bool SavedAsUtf16(std::string_view bytes) {
  return bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF") ||
         (bytes.size() >= 2 && (bytes[0] == '\0') != (bytes[1] == '\0'));
}

}  // namespace primavera::plf

using primavera::document::data_node;
using primavera::document::data_parser;

using primavera::plf::PlfRefusal;

namespace {

primavera::view::Layout* Refuse(PlfRefusal* refusal, PlfRefusal why) {
  if (refusal) *refusal = why;
  return nullptr;
}

}  // namespace

primavera::view::Layout* DocumentContext::ImportPlfLayout(const std::wstring& path, PlfRefusal* refusal) {
  if (refusal) *refusal = PlfRefusal::kNone;
  std::error_code error;
  const std::filesystem::path file = platform::PathFromWide(path);
  // The overloads with an error code report failures without throwing, so a missing file or a
  // directory ends as a refusal.
  if (!std::filesystem::is_regular_file(file, error)) return Refuse(refusal, PlfRefusal::kUnreadable);
  const auto size = std::filesystem::file_size(file, error);
  if (error) return Refuse(refusal, PlfRefusal::kUnreadable);
  if (size > primavera::plf::kMaxPlfFileBytes) return Refuse(refusal, PlfRefusal::kTooLarge);
  std::ifstream in(file, std::ios::binary);
  if (!in) return Refuse(refusal, PlfRefusal::kUnreadable);
  std::string bytes(static_cast<size_t>(size), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Fewer bytes may arrive than the size promised; the NUL filling left over is cut off before
  // parsing.
  bytes.resize(static_cast<size_t>(in.gcount()));
  return ImportPlfLayoutText(bytes, refusal);
}

primavera::view::Layout* DocumentContext::ImportPlfLayoutText(std::string_view bytes, PlfRefusal* refusal) {
  if (refusal) *refusal = PlfRefusal::kNone;
  // Repeated here because this function can also be called directly.
  if (bytes.size() > primavera::plf::kMaxPlfFileBytes) return Refuse(refusal, PlfRefusal::kTooLarge);
  // Every other byte a NUL: no 8-bit text of a layout, whatever else it
  // looks like.
  if (primavera::plf::SavedAsUtf16(bytes)) return Refuse(refusal, PlfRefusal::kUtf16);
  // P6 and text editors may put a UTF-8 byte-order mark or a line break
  // before the first group; the root must start at its "(".
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  // For text of blanks alone the search gives npos, which the minimum turns into the full length,
  // leaving the empty text refused below.
  bytes.remove_prefix(std::min(bytes.size(), bytes.find_first_not_of(" \t\r\n")));
  if (bytes.empty()) return Refuse(refusal, PlfRefusal::kEmpty);
  data_parser parser(primavera::WidenBytes(bytes));
  if (const PlfRefusal why = primavera::plf::CheckPlfText(parser.text()); why != PlfRefusal::kNone)
    return Refuse(refusal, why);
  data_node root(parser);
  root.parse();
  if (root.depth_cut()) return Refuse(refusal, PlfRefusal::kTooDeep);
  const auto view_type = primavera::plf::Prop(root, L"view_type");
  if (!view_type) return Refuse(refusal, PlfRefusal::kNotALayout);
  for (const auto& type : primavera::plf::kViewTypes)
    if (*view_type == type.name) {
      if (primavera::view::Layout* layout = (this->*type.builder)(root)) return layout;
      return Refuse(refusal, PlfRefusal::kNotALayout);
    }
  return Refuse(refusal, PlfRefusal::kUnknownViewType);
}
