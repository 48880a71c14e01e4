/*
 * Keeps a record's field values in two maps, edited and saved, each holding at most one clone per
 * field, and answers lookups from one map or from both with the edited value first. Setting an
 * edited value also refreshes the user and date stamp from the settings; a saved value is stored
 * without one.
 */
#include "progress/store/change_records.h"

#include "settings/app_settings.h"
#include "values/date_value.h"
#include "values/numeric_values.h"
#include "values/string_value.h"

namespace primavera::progress {

namespace {

void Store(std::map<uint32_t, value_ptr>& map, uint32_t field, const s_val& value) {
  map[field] = value_ptr(value.clone());
}

const s_val* Lookup(const std::map<uint32_t, value_ptr>& map, uint32_t field) {
  const auto it = map.find(field);
  return it == map.end() ? s_val::get_null_value() : it->second.get();
}

}  // namespace

std::wstring UpdateStampText(const s_date& when) { return when.format(4); }

void ChangeRecord::SetValue(uint32_t field, const s_val& value) {
  Store(edited_, field, value);
  const settings::AppSettings& settings = settings::GetAppSettings();
  if (settings.ProgressUpdateInsertUser) {
    Store(edited_, kUserNameField, s_string(settings.ProgressUpdateUsername));
    Store(edited_, kUpdateDateField, s_string(UpdateStampText(s_date::make_now())));
  } else {
    // Only the edited stamp goes; one read back from a workbook stays in the saved map, where
    // FindUpdatedValue still finds it.
    edited_.erase(kUserNameField);
    edited_.erase(kUpdateDateField);
  }
}

const s_val* ChangeRecord::GetEditedValue(uint32_t field) const { return Lookup(edited_, field); }
const s_val* ChangeRecord::GetSavedValue(uint32_t field) const { return Lookup(saved_, field); }

void ChangeRecord::SetSavedValue(uint32_t field, const s_val& value) { Store(saved_, field, value); }

const s_val* ChangeRecord::FindUpdatedValue(uint32_t field) const {
  if (const auto it = edited_.find(field); it != edited_.end()) return it->second.get();
  if (const auto it = saved_.find(field); it != saved_.end()) return it->second.get();
  return nullptr;
}

bool ChangeRecord::IsDeleted() const {
  // An edited false wins over a saved true, so a deletion already in the workbook can be undone.
  const s_val* mark = FindUpdatedValue(kDeleteRowField);
  return mark != nullptr && mark->as_bool();
}

}  // namespace primavera::progress
