// Any bytes as a layout file, a filter file and a report definition, each
// read into a fresh document context and written back; the written text
// must read again. Nothing may crash, hang or recurse without bound.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "settings/document_context.h"
#include "settings/filter_file.h"
#include "settings/layout_file.h"
#include "settings/report_file.h"
#include "viewmodel/layout.h"

namespace {

// A document without a schedule: both loads report failure and there is nothing to link. It exists
// only to give the parsers a document to work against.
class FuzzDocument : public primavera::document::Document {
 public:
  explicit FuzzDocument(DocumentContext* context) : Document(context) {}
  bool LoadFromNarrowPath(const std::string&) override { return false; }
  bool LoadFromPath(const std::wstring&) override { return false; }
  void LinkRecords() override {}
};

// The context owns the document; the plain pointer is taken before the move and gives access to
// the concrete type. It is valid as long as this struct lives.
struct Context {
  Context() {
    auto made = std::make_unique<FuzzDocument>(&context);
    document = made.get();
    context.SetDocument(std::move(made));
  }
  DocumentContext context;
  FuzzDocument* document = nullptr;
};

}  // namespace

// Each of the three blocks gives the same bytes to one parser and starts with its own Context, so
// nothing read by one parser can influence the next. Input a parser refuses simply ends its block.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace primavera::settings;
  // Inputs above 1 MiB (1,048,576 bytes) are skipped to bound the time of a run.
  if (size > (1u << 20)) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  {
    Context files;
    if (auto layout = xml_layout_parser().read_layout_text(bytes, *files.document)) {
      const auto text = xml_layout_parser().layout_text(*layout, *files.document);
      Context again;
      // The abort makes the fuzzer record the input as a failure. The check is that the written
      // text can be read, not that it yields an equal layout.
      if (!text || !xml_layout_parser().read_layout_text(*text, *again.document)) std::abort();
    }
  }
  {
    Context files;
    if (xml_filter_parser().read_filters_text(bytes, *files.document)) {
      const auto text = xml_filter_parser().filters_text(0, files.context.activity_filters, *files.document);
      const auto stacked =
          xml_filter_parser().stacked_filters_text(3, files.context.GetResourceStackedFilters(), *files.document);
      // Only the plain filters are read back; for the stacked ones it is enough that a text was
      // produced.
      Context again;
      if (!text || !stacked || !xml_filter_parser().read_filters_text(*text, *again.document)) std::abort();
    }
  }
  {
    Context files;
    if (auto report = xml_report_parser().read_report_text(bytes, *files.document, true)) {
      const auto text = xml_report_parser().report_text(*report, *files.document);
      Context again;
      if (!text || !xml_report_parser().read_report_text(*text, *again.document, true)) std::abort();
    }
  }
  return 0;
}
