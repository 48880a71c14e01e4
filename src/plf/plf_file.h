#pragma once
// Reading a P6 layout file (.plf) and handing its tree to the builder of its
// view type. The builders are DocumentContext members (document_context.h)
// defined in this layer.

#include <cstddef>
#include <string>
#include <string_view>

namespace primavera::plf {

// Bytes above this are refused unread: a layout file holds a few thousand
// properties at most.
inline constexpr size_t kMaxPlfFileBytes = size_t{8} << 20;

// Why a text is not read, or an empty text when it may be. Checked before
// the tree is built: more nesting than the property-text reader takes, or a
// text that ends inside an open group or backslash escape (a file cut short).
std::wstring CheckPlfText(std::wstring_view text);

}  // namespace primavera::plf
