#pragma once
// Test support of the table views: loaded schedules, layouts of a few
// columns, and painting a table on the recording surface.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "import/xer/document_xer.h"
#include "platform/draw/recording_surface.h"
#include "settings/app_settings.h"
#include "viewmodel/layout_kinds.h"
#include "views/tables/layout_table_view.h"

namespace primavera::view::testing {

// The activity fields the tests show.
inline constexpr int32_t kTaskCode = 131;
inline constexpr int32_t kStart = 85;
inline constexpr int32_t kFinish = 73;
inline constexpr int32_t kOriginalDuration = 90;
inline constexpr int32_t kTotalCost = 23;
inline constexpr int32_t kStatus = 134;
inline constexpr int32_t kWBS = 153;

std::unique_ptr<document::Document_xer> LoadXer(const std::filesystem::path& path);
int32_t ActivityField(document::Document& document, const wchar_t* name);

// A surface whose texts all measure `width` pixels.
class FixedWidthSurface : public platform::draw::RecordingSurface {
 public:
  explicit FixedWidthSurface(int width) : width_(width) {}
  platform::draw::DeviceSize MeasureText(std::wstring_view text, const platform::draw::FontSpec& font) override;

 private:
  int width_;
};

// Binds the surface for one paint of the client rectangle at the offsets.
void Paint(View& view, platform::draw::Surface& surface, float width, float height, int32_t ox = 0,
           int32_t oy = 0);

// The texts drawn, in order.
std::vector<std::wstring> DrawnTexts(const platform::draw::RecordingSurface& surface);
// The first text primitive of that text, or null.
const platform::draw::RecordedPrimitive* FindText(const platform::draw::RecordingSurface& surface,
                                                  const std::wstring& text);

// Pins settings and zoom for a test and restores them.
struct ScopedTableSettings {
  ScopedTableSettings();
  ~ScopedTableSettings();
  settings::ScopedAppSettings app;
  float zoom;
};

}  // namespace primavera::view::testing
