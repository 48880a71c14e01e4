#pragma once
// Face names as the panes give them, mapped to the fonts installed here:
// "Calibri" becomes the metric-compatible "Carlito", or the interface
// language's own face where that language needs other glyphs; any other face
// is used as given and left to the font system's fallback.

#include <string_view>

namespace platform::draw {

std::wstring_view DeviceFaceName(std::wstring_view face);

// The face "Calibri" stands for from now on: the Noto CJK face of the
// Chinese, Japanese and Korean interfaces (numbers 6, 7 and 9 of the
// translator), "Carlito" for every other language. Called once at start, on
// the UI thread, before anything is drawn.
void SelectFacesForLanguage(int language_number);

}  // namespace platform::draw
