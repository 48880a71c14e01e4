// XER columns of the ROLES, ROLERATE, ROLELIMIT tables.

#include "import/xer/xer_parser.h"
#include "model/document.h"
#include "model/records/role_records.h"

namespace primavera::document {

namespace {

using namespace model;

constexpr XerColumn<RoleRecord> kRoleRecordColumns[] = {
    Id<&RoleRecord::role_id>("role_id"),
};

constexpr XerColumn<RoleRateRecord> kRoleRateRecordColumns[] = {
    Id<&RoleRateRecord::role_rate_id>("role_rate_id"),
    Id<&RoleRateRecord::role_id>("role_id"),
};

constexpr XerColumn<RoleLimitRecord> kRoleLimitRecordColumns[] = {
    Id<&RoleLimitRecord::rolelimit_id>("rolelimit_id"),
    Id<&RoleLimitRecord::role_id>("role_id"),
};

}  // namespace

void xer_parser::read_roles(const xer_file& file, xer_table& table, Document& document,
                              const XerReadContext& context) {
  ReadXerRows<RoleRecord>(file, table, kRoleRecordColumns, [&] { return document.CreateRole(); }, context);
}

void xer_parser::read_rolerate(const xer_file& file, xer_table& table, Document& document,
                              const XerReadContext& context) {
  ReadXerRows<RoleRateRecord>(file, table, kRoleRateRecordColumns, [&] { return document.CreateRoleRate(); }, context);
}

void xer_parser::read_rolelimit(const xer_file& file, xer_table& table, Document& document,
                              const XerReadContext& context) {
  ReadXerRows<RoleLimitRecord>(file, table, kRoleLimitRecordColumns, [&] { return document.CreateRoleLimit(); }, context);
}

}  // namespace primavera::document
