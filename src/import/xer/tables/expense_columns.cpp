// XER columns of the PROJCOST, COSTTYPE, ACCOUNT tables.

#include "import/xer/xer_parser.h"
#include "model/document.h"
#include "model/records/expense_records.h"

namespace primavera::document {

namespace {

using namespace model;

constexpr XerColumn<ExpenseRecord> kExpenseRecordColumns[] = {
    Id<&ExpenseRecord::cost_item_id>("cost_item_id"),
    Id<&ExpenseRecord::task_id>("task_id"),
};

constexpr XerColumn<ExpenseCategoryRecord> kExpenseCategoryRecordColumns[] = {
    Id<&ExpenseCategoryRecord::cost_type_id>("cost_type_id"),
};

constexpr XerColumn<CostAccountRecord> kCostAccountRecordColumns[] = {
    Id<&CostAccountRecord::acct_id>("acct_id"),
};

}  // namespace

void xer_parser::read_projcost(const xer_file& file, xer_table& table, Document& document,
                              const XerReadContext& context) {
  ReadXerRows<ExpenseRecord>(file, table, kExpenseRecordColumns, [&] { return document.CreateExpense(); }, context);
}

void xer_parser::read_costtype(const xer_file& file, xer_table& table, Document& document,
                              const XerReadContext& context) {
  ReadXerRows<ExpenseCategoryRecord>(file, table, kExpenseCategoryRecordColumns, [&] { return document.CreateExpenseCategory(); }, context);
}

void xer_parser::read_account(const xer_file& file, xer_table& table, Document& document,
                              const XerReadContext& context) {
  ReadXerRows<CostAccountRecord>(file, table, kCostAccountRecordColumns, [&] { return document.CreateCostAccount(); }, context);
}

}  // namespace primavera::document
