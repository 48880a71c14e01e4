// XER columns of the UDFTYPE, UDFVALUE tables.

#include "import/xer/xer_parser.h"
#include "model/document.h"
#include "model/records/udf_records.h"

namespace primavera::document {

namespace {

using namespace model;

constexpr XerColumn<UDFTypeRecord> kUDFTypeRecordColumns[] = {
    Id<&UDFTypeRecord::udf_type_id>("udf_type_id"),
};

constexpr XerColumn<UDFValueRecord> kUDFValueRecordColumns[] = {
    Id<&UDFValueRecord::udf_type_id>("udf_type_id"),
    Id<&UDFValueRecord::fk_id>("fk_id"),
    Id<&UDFValueRecord::proj_id>("proj_id"),
};

}  // namespace

void xer_parser::read_udftype(const xer_file& file, xer_table& table, Document& document,
                              const XerReadContext& context) {
  ReadXerRows<UDFTypeRecord>(file, table, kUDFTypeRecordColumns, [&] { return document.CreateUDFType(); }, context);
}

void xer_parser::read_udfvalue(const xer_file& file, xer_table& table, Document& document,
                              const XerReadContext& context) {
  ReadXerRows<UDFValueRecord>(file, table, kUDFValueRecordColumns, [&] { return document.CreateUDFValue(); }, context);
}

}  // namespace primavera::document
