#pragma once
// The numbered strings of the interface language, as the dialog models see
// them: the window hands its models the kit's string source, tests a table
// of their own. A model without one shows empty texts.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace primavera::dialogs {

using NumberedText = std::function<std::wstring(int32_t id)>;

inline std::wstring TextOf(const NumberedText& texts, int32_t id) { return texts ? texts(id) : std::wstring(); }

// One filter of a file dialog: the caption of `id` in the interface language
// and the wildcard, which no language changes ("*.plf", "*.bmp").
inline std::wstring FileFilterOf(const NumberedText& texts, int32_t id, std::wstring_view wildcard) {
  return TextOf(texts, id) + L"|" + std::wstring(wildcard);
}

// The integer of the leading decimal digits of `text` (0 when there are
// none), then held to [low, high].
int32_t LeadingNumberClamped(const std::wstring& text, int32_t low, int32_t high);

}  // namespace primavera::dialogs
