/*
 * Turns a load's refusal code into the English line shown for it, adding the system's own reason
 * when an error number came with it.
 */
#include "import/xer/xer_load_result.h"

#include <system_error>

namespace primavera::document {

std::string_view XerRefusalText(XerRefusal refusal) {
  switch (refusal) {
    case XerRefusal::kNone: return "read";
    case XerRefusal::kCannotOpen: return "cannot open the file";
    case XerRefusal::kNotRegularFile: return "not a regular file";
    case XerRefusal::kTooLarge: return "the file is too large (4 GB or more)";
    case XerRefusal::kCannotRead: return "cannot read the file";
    case XerRefusal::kEmpty: return "the file is empty";
    case XerRefusal::kNoErmHeader: return "not an XER export: the first line is not an ERMHDR header";
  }
  // With no default case a compiler can warn about an enumerator without a text; this line answers
  // for values outside the list.
  return "refused";
}

std::string XerLoadResult::RefusalMessage() const {
  std::string message(XerRefusalText(refusal));
  if (error_number != 0) message += " (" + std::generic_category().message(error_number) + ")";
  return message;
}

}  // namespace primavera::document
