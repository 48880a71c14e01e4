#pragma once
// Reading a P6 layout file (.plf) and handing its tree to the builder of its
// view type. The builders are DocumentContext members (document_context.h)
// defined in this layer.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace primavera::plf {

// Bytes above this are refused unread: a layout file holds a few thousand
// properties at most.
inline constexpr size_t kMaxPlfFileBytes = size_t{8} << 20;

// Why a layout file gives no layout. The caller words it for the user, in
// the user's language, with the file's name.
enum class PlfRefusal : uint8_t {
  kNone,
  // Missing, a folder, or it could not be opened.
  kUnreadable,
  kTooLarge,
  // Nothing but blanks.
  kEmpty,
  kTooDeep,
  // Ends inside an open group or a backslash escape: cut short.
  kCutShort,
  kCutInEscape,
  // No "view_type" at its root: plain text, or property text of no layout.
  kNotALayout,
  // A "view_type" that is none of the six layouts read.
  kUnknownViewType,
  // Saved as UTF-16 text; a layout file is 8-bit text.
  kUtf16,
};

// Checked before the tree is built: more nesting than the property-text
// reader takes, or a text that ends inside an open group or backslash
// escape (a file cut short). kNone when the text may be read.
PlfRefusal CheckPlfText(std::wstring_view text);

// True when the bytes, from a file's start, are UTF-16 text as a text
// editor saves it: a byte order mark, or one NUL in the first two bytes.
// 8-bit text has neither.
bool SavedAsUtf16(std::string_view bytes);

}  // namespace primavera::plf
