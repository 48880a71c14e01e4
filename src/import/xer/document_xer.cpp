#include "import/xer/document_xer.h"

#include "import/xer/xer_field_registration.h"
#include "import/xer/xer_parser.h"
#include "model/records.h"
#include "platform/utf8.h"
#include "values/display_settings.h"

namespace primavera::document {

namespace {

// The money symbols of the value display come from the currency the header
// names; without one they keep what the previous document set.
void TakeCurrencySymbols(Document& document) {
  for (const auto& currency : document.currtype_list) {
    if (!currency->curr_short_name.equals(document.header_texts[2])) continue;
    std::wstring symbol = currency->curr_symbol.text;
    for (wchar_t& c : symbol)
      if (c == 0x80) c = 0x20AC;
    const CurrencyTexts symbols{currency->decimal_symbol.text, currency->digit_group_symbol.text, symbol};
    PriceDisplaySymbols() = symbols;
    CostDisplaySymbols() = symbols;
    const s_string texts[] = {s_string(symbol), currency->decimal_symbol, currency->digit_group_symbol};
    for (int k = 0; k < 6; ++k) document.header_texts[3 + k] = texts[k % 3];
    return;
  }
}

}  // namespace

bool Document_xer::LoadFromPath(const std::wstring& path) {
  title = s_string(XerDocumentTitle(path));
  return LoadFromNarrowPath(platform::WideToUtf8(path));
}

bool Document_xer::LoadFromNarrowPath(const std::string& path) {
  xer_parser parser;
  if (!parser.load(*this, std::filesystem::path(path))) return false;
  PostLoadXER();
  SortFinancialPeriods();
  if (HasLinearSchedulingUDFs()) linear_scheduling = true;
  return true;
}

void Document_xer::LoadFromBytes(std::string_view bytes) {
  xer_parser parser;
  parser.load_bytes(*this, bytes);
  PostLoadXER();
}

void Document_xer::PostLoadXER() {
  BuildIdMaps();
  LinkRecords();
}

// The links of the activity, WBS, resource, assignment, relationship and
// project records and of the activity and resource codes come with the
// derived values after loading; these are the steps that stand today, in
// the order of the whole link step.
void Document_xer::LinkRecords() {
  LinkOBSParents();
  // Calendars: the base calendar, never the calendar itself.
  for (const auto& calendar : calendar_list) {
    if (calendar->base_clndr_id.value == calendar->clndr_id.value) continue;
    calendar->base_calendar = FindCalendarById(calendar->base_clndr_id.value);
    if (calendar->base_calendar == calendar.get()) calendar->base_calendar = nullptr;
  }
  for (const auto& calendar : calendar_list) calendar->PrepareWorkingTime();
  RegisterUDFFields(*this);
  RegisterFinancialPeriodFields(*this);
  LinkProjectCodes(*this);
  TakeCurrencySymbols(*this);
  LinkActivitySteps();
  LinkRoles();
  LinkShifts();
  LinkActivityNotes();
  LinkWBSMemos();
  LinkWBSSteps();
  LinkExpenses();
  LinkActivityFeedback();
  LinkNotesToResources();
  LinkCostAccounts();
  LinkScheduleOptions();
}

}  // namespace primavera::document
