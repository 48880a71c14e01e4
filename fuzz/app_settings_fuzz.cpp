// Any bytes as Settings.cfg: read over the defaults, written, and read again;
// the second reading must give the same text. Nothing may crash or hang.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "settings/app_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace primavera::settings;
  if (size > (1u << 20)) return 0;
  const ScopedAppSettings settings;
  ApplySettingsText(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::string text = FormatSettingsText();
  ApplySettingsText(text);
  if (FormatSettingsText() != text) std::abort();
  return 0;
}
