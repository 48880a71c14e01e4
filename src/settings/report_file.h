#pragma once
// Report definition files: root "Report" with the sections, their tables,
// the page setup and, for the DCMA 14 report, the pass limits under
// "CiteriaLimits" (spelled so in every file).

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "reports/report_definition.h"

namespace primavera::settings {

class xml_report_parser {
 public:
  virtual ~xml_report_parser() = default;

  bool is_report_file(const std::wstring& path) const;
  bool is_report_file_utf8(const std::string& path) const;

  // A new report, or null when the file does not parse, has another root or
  // lacks "ver" or "viewType". A report named "DCMA14" becomes the DCMA 14
  // report only when accept_dcma14 is set.
  std::unique_ptr<reports::Report> read_report(const std::wstring& path, document::Document& document,
                                               bool accept_dcma14) const;
  std::unique_ptr<reports::Report> read_report_utf8(const std::string& path, document::Document& document,
                                                    bool accept_dcma14) const;
  std::unique_ptr<reports::Report> read_report_text(std::string_view bytes, document::Document& document,
                                                    bool accept_dcma14) const;

  bool write_report(const reports::Report* report, const std::wstring& path, const document::Document& document,
                    int* error = nullptr) const;
  std::optional<std::string> report_text(const reports::Report& report, const document::Document& document) const;

  static int32_t section_kind_from_text(std::wstring_view text);
  static std::wstring section_kind_text(int32_t kind);
  static int32_t object_kind_from_text(std::wstring_view text);
  static std::wstring object_kind_text(int32_t kind);
  static int32_t chart_category_from_text(std::wstring_view text);
  static std::wstring chart_category_text(int32_t category);
  // -1 for a text that names no criterion.
  static int32_t criterion_from_text(std::wstring_view text);
  static std::wstring criterion_text(int32_t criterion);
};

}  // namespace primavera::settings
