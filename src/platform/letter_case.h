#pragma once
// Letter case of interface texts (field titles, test captions, list
// entries), as the user reads them in any of the interface languages: the
// small letter of every capital of every script that has case, by the
// Unicode tables GLib carries, so the result is the same whatever locale the
// process runs in. Schedule values and P6 names are compared by their own
// rules (ASCII letters only) and do not come here.

#include <string>
#include <string_view>

namespace platform {

// The small letter of `c`, or `c` when it is no capital.
wchar_t FoldLetterCase(wchar_t c);

// The text with every letter folded.
std::wstring FoldedLetterCase(std::wstring_view text);

// Before in the order of folded code points: the order of a list sorted
// without regard to case. Equal folded texts are not less either way.
bool LessIgnoringLetterCase(std::wstring_view a, std::wstring_view b);

}  // namespace platform
