/*
 * Loads a spreadsheet export into the document in two stages: the workbook is opened and its
 * sheets read into the record lists, then PostLoadXLS links those records and lets each work out
 * its derived values. A failure in the first stage leaves a text in load_error_ and skips the
 * second. The field catalogue's available flags connect the stages, as LinkRecords judges from
 * them which progress columns there are.
 */
#include "import/xls/document_xls.h"

#include "catalog/field_catalog.h"
#include "import/xls/xls_reader.h"
#include "import/xls/xls_workbook.h"
#include "model/records.h"
#include "platform/utf8.h"
#include "values/display_settings.h"

namespace primavera::document {

bool Document_xls::LoadFromPath(const std::wstring& path) { return LoadFromNarrowPath(platform::WideToUtf8(path)); }

bool Document_xls::LoadFromNarrowPath(const std::string& path) {
  load_error_.clear();
  // Flags left from an earlier load would make LinkRecords count columns this workbook lacks.
  field_catalog->ClearAvailableFlags();
  XlsWorkbook workbook;
  const XlsOpenResult opened = workbook.Open(path);
  open_result_ = opened;
  if (opened != XlsOpenResult::kOpen) {
    load_error_ = DescribeXlsOpenResult(opened);
    return false;
  }
  if (!ReadXlsWorkbook(*this, workbook)) {
    load_error_ = "The workbook could not be read into a schedule.";
    return false;
  }
  workbook.Close();
  PostLoadXLS();
  return true;
}

void Document_xls::PostLoadXLS() {
  // The records' own PostLoadXLS steps come last, when ids are mapped and activities have their
  // project.
  BuildIdMaps();
  LinkRecords();
  field_catalog->RebuildActivityIndex();
  for (const auto& activity : task_list) activity->PostLoadXLS();
  for (const auto& wbs : projwbs_list) wbs->PostLoadXLS();
  for (const auto& resource : rsrc_list) resource->PostLoadXLS();
  for (const auto& assignment : taskrsrc_list) assignment->PostLoadXLS();
}

void Document_xls::LinkRecords() {
  if (!project_list.empty()) {
    model::Project* project = project_list.front().get();
    for (const auto& activity : task_list) {
      project->AddActivity(activity.get());
      activity->project = project;
    }
  }
  if (!currtype_list.empty()) {
    const model::CurrencyRecord& currency = *currtype_list.front();
    display_state.money_texts =
        CurrencyTexts{currency.decimal_symbol.text, currency.digit_group_symbol.text, currency.curr_symbol.text};
    const s_string texts[] = {currency.curr_symbol, currency.decimal_symbol, currency.digit_group_symbol};
    // Fills slots 3 to 5 and again 6 to 8 with symbol, decimal symbol and group symbol; k = 4 puts
    // the decimal symbol in slot 7.
    for (int k = 0; k < 6; ++k) header_texts[3 + k] = texts[k % 3];
  }
  // Without these columns layouts cannot show progress.
  constexpr int32_t kProgressFields[] = {65, 134, 80, 79, 73, 85, 140};
  field_catalog->RebuildActivityIndex();
  auto available = [&](int32_t id) {
    const FieldDescriptor* field = field_catalog->FindActivityField(id);
    return field && field->available;
  };
  progress_data_missing_ = false;
  // One absent field is enough. If only 134 is absent, progress data counts as missing while
  // start_finish_ is still true.
  for (const int32_t id : kProgressFields)
    if (!available(id)) progress_data_missing_ = true;
  start_finish_ = available(85) && available(73);
}

}  // namespace primavera::document
