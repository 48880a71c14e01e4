// XER columns of the RSRC, RSRCRATE, RSRCROLE tables.

#include "import/xer/xer_parser.h"
#include "model/document.h"
#include "model/records/resource_records.h"

namespace primavera::document {

namespace {

using namespace model;

constexpr XerColumn<ResourceRecord> kResourceRecordColumns[] = {
    Id<&ResourceRecord::rsrc_id>("rsrc_id"),
    Id<&ResourceRecord::clndr_id>("clndr_id"),
};

constexpr XerColumn<ResourceRateRecord> kResourceRateRecordColumns[] = {
    Id<&ResourceRateRecord::rsrc_rate_id>("rsrc_rate_id"),
    Id<&ResourceRateRecord::rsrc_id>("rsrc_id"),
};

constexpr XerColumn<ResourceRoleRecord> kResourceRoleRecordColumns[] = {
    Id<&ResourceRoleRecord::rsrc_id>("rsrc_id"),
    Id<&ResourceRoleRecord::role_id>("role_id"),
};

}  // namespace

void xer_parser::read_rsrc(const xer_file& file, xer_table& table, Document& document,
                              const XerReadContext& context) {
  ReadXerRows<ResourceRecord>(file, table, kResourceRecordColumns, [&] { return document.CreateResource(); }, context);
}

void xer_parser::read_rsrcrate(const xer_file& file, xer_table& table, Document& document,
                              const XerReadContext& context) {
  ReadXerRows<ResourceRateRecord>(file, table, kResourceRateRecordColumns, [&] { return document.CreateResourceRate(); }, context);
}

void xer_parser::read_rsrcrole(const xer_file& file, xer_table& table, Document& document,
                              const XerReadContext& context) {
  ReadXerRows<ResourceRoleRecord>(file, table, kResourceRoleRecordColumns, [&] { return document.CreateResourceRole(); }, context);
}

}  // namespace primavera::document
