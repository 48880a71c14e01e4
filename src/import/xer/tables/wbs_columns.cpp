// XER columns of the PROJWBS table.

#include "import/xer/xer_parser.h"
#include "model/document.h"
#include "model/records/wbs_record.h"

namespace primavera::document {

namespace {

using namespace model;

constexpr XerColumn<WBSRecord> kWBSRecordColumns[] = {
    Id<&WBSRecord::wbs_id>("wbs_id"),
    Id<&WBSRecord::proj_id>("proj_id"),
    Id<&WBSRecord::parent_wbs_id>("parent_wbs_id"),
    Id<&WBSRecord::obs_id>("obs_id"),
};

}  // namespace

void xer_parser::read_projwbs(const xer_file& file, xer_table& table, Document& document,
                              const XerReadContext& context) {
  ReadXerRows<WBSRecord>(file, table, kWBSRecordColumns, [&] { return document.CreateWBS(); }, context);
}

}  // namespace primavera::document
