#pragma once
// Filter files: one list of the document context per file, its kind given
// by the root's "type" (0 activity, 1 WBS, 2 project filters, 3 and 7 the
// stacked-histogram filters by resource and by role). Reading adds to the
// lists of the document's context; a filter whose id a list already holds is
// left as it is there, so user files read before shipped ones win.

#include <string>

#include "settings/document_context.h"

namespace primavera::settings {

class xml_filter_parser {
 public:
  virtual ~xml_filter_parser() = default;

  // False when the file does not parse or is no filter file; nothing is
  // added then.
  bool read_filters(const std::wstring& path, document::Document& document) const;
  bool read_filters_utf8(const std::string& path, document::Document& document) const;
  bool read_filters_text(std::string_view bytes, document::Document& document) const;

  // Replace the file through a temporary file; false when it could not be
  // written (the file on disk is then as it was).
  bool write_filters(int32_t kind, const FilterList& filters, const std::wstring& path,
                     const document::Document& document, int* error = nullptr) const;
  bool write_stacked_filters(int32_t kind, const StackedFilterList& filters, const std::wstring& path,
                             const document::Document& document, int* error = nullptr) const;
  // The bytes the writers put in the file.
  std::optional<std::string> filters_text(int32_t kind, const FilterList& filters,
                                          const document::Document& document) const;
  std::optional<std::string> stacked_filters_text(int32_t kind, const StackedFilterList& filters,
                                                  const document::Document& document) const;
};

}  // namespace primavera::settings
