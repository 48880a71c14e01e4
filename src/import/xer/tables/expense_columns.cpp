// XER columns of the PROJCOST, COSTTYPE and ACCOUNT tables.

#include "import/xer/xer_parser.h"
#include "model/document.h"
#include "model/records/expense_records.h"

namespace primavera::document {

namespace {

using namespace model;

// pobs_id and contract_manager_import are in every export but not kept.
constexpr XerColumn<ExpenseRecord> kExpenseColumns[] = {
    Id<&ExpenseRecord::cost_item_id>("cost_item_id"),
    Id<&ExpenseRecord::acct_id>("acct_id"),
    Id<&ExpenseRecord::cost_type_id>("cost_type_id"),
    Id<&ExpenseRecord::proj_id>("proj_id"),
    Id<&ExpenseRecord::task_id>("task_id"),
    Text<&ExpenseRecord::cost_name>("cost_name"),
    Text<&ExpenseRecord::po_number>("po_number"),
    Text<&ExpenseRecord::vendor_name>("vendor_name"),
    Cost<&ExpenseRecord::act_cost>("act_cost"),
    Cost<&ExpenseRecord::cost_per_qty>("cost_per_qty"),
    Cost<&ExpenseRecord::remain_cost>("remain_cost"),
    Cost<&ExpenseRecord::target_cost>("target_cost"),
    Enum<&ExpenseRecord::cost_load_type>("cost_load_type"),
    Flag<&ExpenseRecord::auto_compute_act_flag>("auto_compute_act_flag"),
    Number<&ExpenseRecord::target_qty>("target_qty"),
    Text<&ExpenseRecord::qty_name>("qty_name"),
    HtmlText<&ExpenseRecord::cost_descr>("cost_descr"),
};

// seq_num is read through Id here, while the code and notebook tables read theirs through Integer.
// The reader has to fit the member, so do not copy an entry from another table just because the
// column name is the same.
constexpr XerColumn<ExpenseCategoryRecord> kExpenseCategoryColumns[] = {
    Id<&ExpenseCategoryRecord::cost_type_id>("cost_type_id"),
    Id<&ExpenseCategoryRecord::seq_num>("seq_num"),
    RawText<&ExpenseCategoryRecord::cost_type>("cost_type"),
};

// acct_seq_num also goes through Id. The two names use RawText and only the description uses
// HtmlText. parent_acct_id refers to another row of this table, so the accounts form a tree.
constexpr XerColumn<CostAccountRecord> kCostAccountColumns[] = {
    Id<&CostAccountRecord::acct_id>("acct_id"),
    Id<&CostAccountRecord::acct_seq_num>("acct_seq_num"),
    RawText<&CostAccountRecord::acct_short_name>("acct_short_name"),
    RawText<&CostAccountRecord::acct_name>("acct_name"),
    Id<&CostAccountRecord::parent_acct_id>("parent_acct_id"),
    HtmlText<&CostAccountRecord::acct_descr>("acct_descr"),
};

}  // namespace

// The columns that are not kept have no entry in the expense array at all, unlike review_type of
// the activities, which has an entry that does nothing.
void xer_parser::read_projcost(const xer_file& file, xer_table& table, Document& document,
                               const XerReadContext& context) {
  ReadXerRows<ExpenseRecord>(file, table, kExpenseColumns, document, context);
}

// COSTTYPE rows are the categories that an expense names by its cost_type_id.
void xer_parser::read_costtype(const xer_file& file, xer_table& table, Document& document,
                               const XerReadContext& context) {
  ReadXerRows<ExpenseCategoryRecord>(file, table, kExpenseCategoryColumns, document, context);
}

// ACCOUNT rows are named by acct_id, both from expenses and from resource assignments.
void xer_parser::read_account(const xer_file& file, xer_table& table, Document& document,
                              const XerReadContext& context) {
  ReadXerRows<CostAccountRecord>(file, table, kCostAccountColumns, document, context);
}

}  // namespace primavera::document
