#pragma once
// The bitmap resources by id: "<id>.png" in the first of the given folders
// that holds it (the language's folder first, then the common one). Each
// bitmap is read once and kept; an id without a file is remembered as missing.
// UI thread only; the toolkit must be running.

#include <wx/bitmap.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

namespace platform::draw {

class WxBitmapStore {
 public:
  explicit WxBitmapStore(std::vector<std::filesystem::path> folders);

  // The bitmap, or null when no folder has a readable PNG of that id.
  const wxBitmap* Find(uint16_t id);

 private:
  std::vector<std::filesystem::path> folders_;
  std::unordered_map<uint16_t, std::unique_ptr<wxBitmap>> bitmaps_;
};

}  // namespace platform::draw
