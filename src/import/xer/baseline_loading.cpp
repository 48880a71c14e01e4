#include "import/xer/baseline_loading.h"

#include "platform/files.h"

#include "import/xer/document_xer.h"
#include "import/xer/xer_file.h"

namespace primavera::document {

std::unique_ptr<BaselineDocument> LoadBaselineDocument(const std::wstring& path) {
  auto holder = std::make_unique<BaselineDocument>();
  if (!IsXerFile(platform::PathFromWide(path))) return holder;
  auto document = std::make_unique<Document_xer>(nullptr);
  if (!document->LoadFromPath(path)) return holder;
  holder->document = std::move(document);
  holder->path = path;
  return holder;
}

bool AssignXerBaselineFile(BaselineSlots& slots, Document& current, int slot, const std::wstring& path) {
  if (slot < 0 || slot >= kBaselineSlotCount) return false;
  if (slots.HoldsPath(slot, path)) return true;
  // The file is read before the slot lets go of what it holds: a file that
  // is no usable XER export leaves the slot and its values as they were.
  std::unique_ptr<BaselineDocument> loaded = LoadBaselineDocument(path);
  if (!loaded->document) return false;
  slots.Assign(current, slot, std::move(loaded));
  return !slots.IsEmpty(slot);
}

}  // namespace primavera::document
