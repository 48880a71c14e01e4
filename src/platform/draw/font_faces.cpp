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

}  // namespace

std::wstring_view DeviceFaceName(std::wstring_view face) {
  if (EqualsIgnoringCase(face, L"Calibri")) return L"Carlito";
  return face;
}

}  // namespace platform::draw
