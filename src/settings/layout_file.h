#pragma once
// Layout files: one layout of one of the seven kinds per file, root
// "Layout" with its name, kind and version, the column lists, the view
// settings, the Gantt bars and the layout's filters. The reader builds a new
// layout for the open document (fields are looked up in its catalogue,
// filters in its context); the writer writes what the layout holds for
// every document, never what was adapted to the open one (bars added for it
// are not written, bars hidden for it are written as they were read).

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/draw/drawing_records.h"
#include "settings/xml_support.h"

namespace primavera::document {
class Document;
}
namespace primavera::view {
class Layout;
struct PageSetup;
}  // namespace primavera::view

namespace primavera::settings {

class xml_layout_parser {
 public:
  virtual ~xml_layout_parser() = default;

  bool is_layout_file(const std::wstring& path) const;
  bool is_layout_file_utf8(const std::string& path) const;
  // Why the file is no layout file: why it gave no tree, or kOtherRoot for
  // XML whose root is not "Layout"; kNone for a layout file.
  XmlReadFailure check_layout_file(const std::wstring& path) const;

  // A new layout of the file's kind, or null when the file does not parse,
  // has another root, lacks "name", "type" or "ver" or has a kind outside
  // 0..6. The layout's file path is left to the caller.
  std::unique_ptr<view::Layout> read_layout(const std::wstring& path, document::Document& document) const;
  std::unique_ptr<view::Layout> read_layout_utf8(const std::string& path, document::Document& document) const;
  std::unique_ptr<view::Layout> read_layout_text(std::string_view bytes, document::Document& document) const;

  // Replaces the file through a temporary file; false (and the file as it
  // was) when the layout is null or the file could not be written.
  bool write_layout(view::Layout* layout, const std::wstring& path, const document::Document& document,
                    int* error = nullptr) const;
  std::optional<std::string> layout_text(view::Layout& layout, const document::Document& document) const;
};

// The page-setup elements a layout file holds under "PageSetup"/"Gantt" and
// a report file directly under "PageSetup".
void ReadPageSetupChild(const xmlNode* element, view::PageSetup& setup);
void WritePageMargins(XmlWriter& writer, const view::PageSetup& setup);
void WritePageHeaderAndFooter(XmlWriter& writer, const view::PageSetup& setup);

}  // namespace primavera::settings
