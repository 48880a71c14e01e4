/*
 * Copies the name and dates of each financial period out of the document as display text; a null
 * document gives no rows, not an error.
 */
#include "dialogs/model/financial_periods_model.h"

#include "model/document.h"
#include "model/records.h"

namespace primavera::dialogs {

std::vector<FinancialPeriodRow> FinancialPeriodRows(const document::Document* document) {
  std::vector<FinancialPeriodRow> rows;
  if (!document) return rows;
  for (const auto& period : document->findates_list)
    rows.push_back({period->fin_dates_name.to_text(), period->start_date.to_text(), period->end_date.to_text()});
  return rows;
}

}  // namespace primavera::dialogs
