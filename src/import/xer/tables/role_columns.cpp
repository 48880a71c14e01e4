// XER columns of the ROLES, ROLERATE and ROLELIMIT tables.

#include "import/xer/xer_parser.h"
#include "model/document.h"
#include "model/records/role_records.h"

namespace primavera::document {

namespace {

using namespace model;

// parent_role_id names another row of this table, so roles form a tree. role_descr is formatted
// text and goes through HtmlText, unlike the two names.
constexpr XerColumn<RoleRecord> kRoleColumns[] = {
    Id<&RoleRecord::role_id>("role_id"),
    Id<&RoleRecord::parent_role_id>("parent_role_id"),
    Text<&RoleRecord::role_short_name>("role_short_name"),
    Text<&RoleRecord::role_name>("role_name"),
    Integer<&RoleRecord::seq_num>("seq_num"),
    Flag<&RoleRecord::def_cost_qty_link_flag>("def_cost_qty_link_flag"),
    RawText<&RoleRecord::cost_qty_type>("cost_qty_type"),
    HtmlText<&RoleRecord::role_descr>("role_descr"),
};

// A price per unit of time; an empty cell leaves the price unset (null,
// blank), so that a role without a price shows nothing rather than 0.
template <auto Member>
constexpr XerColumn<xer_detail::RecordOf<Member>> Price(std::string_view name) {
  // RecordOf works out the record type from the member pointer, so
  // Price<&RoleRateRecord::cost_per_qty> gives an XerColumn<RoleRateRecord> without naming the
  // record again. Member is a template argument, so the lambda captures nothing.
  return {name, [](auto& r, std::string_view cell, const XerReadContext&) {
            // Returning early leaves the member as the record was created, so the unset state
            // rests on the starting value of s_unit. A cell of "0" is not empty and is stored as a
            // price of zero.
            if (cell.empty()) return;
            s_unit& f = r.*Member;
            // Replaces the whole value, unit and flags included, and not just the number.
            f = s_unit(ParseDoubleNarrow(cell), PricePerHour);
          }};
}

// The five prices are independent: a row with "12.5" in cost_per_qty and an empty cost_per_qty2
// sets the first and leaves the second unset.
constexpr XerColumn<RoleRateRecord> kRoleRateColumns[] = {
    Id<&RoleRateRecord::role_rate_id>("role_rate_id"),
    Id<&RoleRateRecord::role_id>("role_id"),
    Price<&RoleRateRecord::cost_per_qty>("cost_per_qty"),
    Price<&RoleRateRecord::cost_per_qty2>("cost_per_qty2"),
    Price<&RoleRateRecord::cost_per_qty3>("cost_per_qty3"),
    Price<&RoleRateRecord::cost_per_qty4>("cost_per_qty4"),
    Price<&RoleRateRecord::cost_per_qty5>("cost_per_qty5"),
};

constexpr XerColumn<RoleLimitRecord> kRoleLimitColumns[] = {
    Id<&RoleLimitRecord::rolelimit_id>("rolelimit_id"),
    Id<&RoleLimitRecord::role_id>("role_id"),
    Date<&RoleLimitRecord::start_date>("start_date"),
    Quantity<&RoleLimitRecord::max_qty_per_hr, WorkPerTime>("max_qty_per_hr"),
};

}  // namespace

void xer_parser::read_roles(const xer_file& file, xer_table& table, Document& document,
                            const XerReadContext& context) {
  ReadXerRows<RoleRecord>(file, table, kRoleColumns, document, context);
}

void xer_parser::read_rolerate(const xer_file& file, xer_table& table, Document& document,
                               const XerReadContext& context) {
  ReadXerRows<RoleRateRecord>(file, table, kRoleRateColumns, document, context);
}

void xer_parser::read_rolelimit(const xer_file& file, xer_table& table, Document& document,
                                const XerReadContext& context) {
  ReadXerRows<RoleLimitRecord>(file, table, kRoleLimitColumns, document, context);
}

}  // namespace primavera::document
