#include "import/xer/xer_columns.h"


namespace primavera::document::xer_detail {

bool IsHtmlPlaceholder(std::string_view cell) {
  return cell == "\xEF\xBB\xBF" || cell == "\xEF\xBB\x3F" || cell == "?<HTML><BODY></BODY></HTML>";
}

s_string DecodeText(std::string_view cell, int code_page) { return s_string(cell, code_page); }

}  // namespace primavera::document::xer_detail
