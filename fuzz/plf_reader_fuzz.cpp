// Any bytes as a P6 layout file, imported into a fresh document context.
// Nothing may crash, hang or recurse without bound, whatever the nesting.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "settings/document_context.h"

namespace {

class FuzzDocument : public primavera::document::Document {
 public:
  explicit FuzzDocument(DocumentContext* context) : Document(context) {}
  bool LoadFromNarrowPath(const std::string&) override { return false; }
  bool LoadFromPath(const std::wstring&) override { return false; }
  void LinkRecords() override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DocumentContext context;
  context.SetDocument(std::make_unique<FuzzDocument>(&context));
  context.plus_means_blank = size % 2 == 1;
  context.ImportPlfLayoutText(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
