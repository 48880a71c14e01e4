#pragma once
// The resource shifts viewer: the document's shifts by name and, for the
// chosen one, its periods with their start times and lengths. Read-only.

#include <string>
#include <vector>

namespace primavera::document {
class Document;
}
namespace primavera::model {
class ShiftRecord;
}

namespace primavera::dialogs {

struct ShiftPeriodRow {
  // The period's number within the shift (from 1), its start ("hh:mm") and
  // its whole hours.
  std::wstring number;
  std::wstring start;
  std::wstring hours;
};

class ShiftsModel {
 public:
  // The period list's column headers.
  static constexpr int32_t kColumnStrings[] = {252, 254, 255};

  explicit ShiftsModel(const document::Document* document);

  // The shift names in the document's order.
  const std::vector<std::wstring>& Names() const { return names_; }
  // Chooses the first shift of the entry's name; -1 chooses none.
  void Select(int entry);
  const std::vector<ShiftPeriodRow>& Periods() const { return periods_; }

 private:
  const document::Document* document_;
  std::vector<std::wstring> names_;
  std::vector<ShiftPeriodRow> periods_;
};

}  // namespace primavera::dialogs
