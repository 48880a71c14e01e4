/*
 * Copies the shift names once at construction, then looks the chosen name up in the document at
 * each Select, so the document must outlive the model.
 */
#include "dialogs/model/shifts_model.h"

#include "model/document.h"
#include "model/records.h"

namespace primavera::dialogs {

ShiftsModel::ShiftsModel(const document::Document* document) : document_(document) {
  if (!document_) return;
  for (const auto& shift : document_->shift_list) names_.push_back(shift->shift_name.text);
}

void ShiftsModel::Select(int entry) {
  // Cleared before the checks, so an entry out of range leaves no periods of the previous shift
  // behind.
  periods_.clear();
  if (!document_ || entry < 0 || entry >= static_cast<int>(names_.size())) return;
  // Two shifts of one name show the first one's periods.
  const model::ShiftRecord* shift = document_->FindShiftByName(names_[static_cast<size_t>(entry)]);
  if (!shift) return;
  for (size_t i = 0; i < shift->periods.size(); ++i) {
    const model::ShiftPeriodRecord& period = *shift->periods[i];
    periods_.push_back({std::to_wstring(i + 1), period.shift_start_hr_num.to_text(), period.period_hours.to_text()});
  }
}

}  // namespace primavera::dialogs
