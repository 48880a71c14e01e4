#include "platform/draw/font_faces.h"

#include <cwctype>

namespace platform::draw {

namespace {

bool EqualsIgnoringCase(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::towlower(static_cast<wint_t>(a[i])) != std::towlower(static_cast<wint_t>(b[i]))) return false;
  }
  return true;
}

// Views only string literals, so the characters behind it last for the whole run.
std::wstring_view calibri_face = L"Carlito";

}  // namespace

// An unmapped face comes back as a view of the caller's own characters and lives no longer than
// they do.
std::wstring_view DeviceFaceName(std::wstring_view face) {
  if (EqualsIgnoringCase(face, L"Calibri")) return calibri_face;
  return face;
}

void SelectFacesForLanguage(int language_number) {
  switch (language_number) {
    case 6: calibri_face = L"Noto Sans CJK SC"; break;
    case 7: calibri_face = L"Noto Sans CJK JP"; break;
    case 9: calibri_face = L"Noto Sans CJK KR"; break;
    default: calibri_face = L"Carlito"; break;
  }
}

}  // namespace platform::draw
