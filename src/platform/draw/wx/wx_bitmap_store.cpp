/*
 * Loads bitmaps on demand: the first request for an id searches the folders in order, and later
 * ones are answered from the map.
 */
#include "platform/draw/wx/wx_bitmap_store.h"

#include <wx/image.h>
#include <wx/log.h>

#include <string>

namespace platform::draw {

WxBitmapStore::WxBitmapStore(std::vector<std::filesystem::path> folders) : folders_(std::move(folders)) {}

const wxBitmap* WxBitmapStore::Find(uint16_t id) {
  auto [it, added] = bitmaps_.try_emplace(id);
  if (added) {
    const std::string name = std::to_string(id) + ".png";
    for (const auto& folder : folders_) {
      const std::filesystem::path path = folder / name;
      std::error_code ec;
      if (!std::filesystem::is_regular_file(path, ec)) continue;
      wxLogNull quiet;  // a damaged file is a missing bitmap, not a message box
      wxImage image;
      // A file that fails to load does not end the search; the next folder is tried.
      if (image.LoadFile(wxString::FromUTF8(path.string()), wxBITMAP_TYPE_PNG) && image.IsOk()) {
        it->second = std::make_unique<wxBitmap>(image);
        break;
      }
    }
  }
  // The store keeps ownership, and the pointer survives growth of the map.
  return it->second.get();
}

}  // namespace platform::draw
