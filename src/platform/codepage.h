#pragma once
// 8-bit text of schedule files in a Windows code page, to and from wide text.
//
// Code page 0 widens byte for byte (ISO 8859-1). 1252 is real Windows-1252
// (0x80 is the euro sign, 0x96 an en dash); its five unassigned bytes map to
// the C1 controls of the same value, as Windows does. Every other code page
// goes through iconv ("CP<n>"; 65001 is UTF-8). Neither direction fails:
// bytes a code page cannot decode become U+FFFD, characters it cannot hold
// become "?", and an unknown code page falls back to byte-for-byte widening.

#include <string>
#include <string_view>

namespace platform {

std::wstring DecodeCodePage(std::string_view bytes, int code_page);
std::string EncodeCodePage(std::wstring_view text, int code_page);

// True when the code page can be used (0, 1252, or known to iconv).
bool IsCodePageSupported(int code_page);

}  // namespace platform
