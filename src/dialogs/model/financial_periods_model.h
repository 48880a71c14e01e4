#pragma once
// The financial periods dialog's rows: each financial period of the document
// in stored order, its name, start and finish as the date settings in force
// show them. It only reads the document.

#include <string>
#include <vector>

namespace primavera::document {
class Document;
}

namespace primavera::dialogs {

struct FinancialPeriodRow {
  std::wstring name;
  std::wstring start;
  std::wstring finish;
};

std::vector<FinancialPeriodRow> FinancialPeriodRows(const document::Document* document);

}  // namespace primavera::dialogs
