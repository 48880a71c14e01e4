// XER columns of the UDFTYPE, UDFVALUE tables.

#include "import/xer/xer_parser.h"
#include "model/document.h"
#include "model/records/udf_records.h"

namespace primavera::document {

namespace {

using namespace model;

// Table and field names are P6's own ASCII names: widened byte for byte.
constexpr XerColumn<UDFTypeRecord> kUDFTypeRecordColumns[] = {
    Id<&UDFTypeRecord::udf_type_id>("udf_type_id"),
    RawText<&UDFTypeRecord::table_name>("table_name"),
    RawText<&UDFTypeRecord::udf_type_name>("udf_type_name"),
    Text<&UDFTypeRecord::udf_type_label>("udf_type_label"),
    Enum<&UDFTypeRecord::logical_data_type>("logical_data_type"),
    Flag<&UDFTypeRecord::super_flag>("super_flag"),
    RawText<&UDFTypeRecord::indicator_expression>("indicator_expression"),
    RawText<&UDFTypeRecord::summary_indicator_expression>("summary_indicator_expression"),
};

// A row has no id of its own: udf_type_id and fk_id together identify it. fk_id is the key of the
// object that carries the value, and the table it belongs to is table_name of the matching
// UDFTypeRecord. The value sits in one of udf_date, udf_text, udf_number or udf_code_id, according
// to that type's logical_data_type, so a value cannot be interpreted without its type.
constexpr XerColumn<UDFValueRecord> kUDFValueRecordColumns[] = {
    Id<&UDFValueRecord::udf_type_id>("udf_type_id"),
    Id<&UDFValueRecord::fk_id>("fk_id"),
    Id<&UDFValueRecord::proj_id>("proj_id"),
    Date<&UDFValueRecord::udf_date>("udf_date"),
    Text<&UDFValueRecord::udf_text>("udf_text"),
    Number<&UDFValueRecord::udf_number>("udf_number"),
    Id<&UDFValueRecord::udf_code_id>("udf_code_id"),
};

}  // namespace

void xer_parser::read_udftype(const xer_file& file, xer_table& table, Document& document,
                              const XerReadContext& context) {
  ReadXerRows<UDFTypeRecord>(file, table, kUDFTypeRecordColumns, document, context);
}

void xer_parser::read_udfvalue(const xer_file& file, xer_table& table, Document& document,
                               const XerReadContext& context) {
  // The columns store udf_type_id as a plain key, without using the type to choose among the value
  // cells.
  ReadXerRows<UDFValueRecord>(file, table, kUDFValueRecordColumns, document, context);
}

}  // namespace primavera::document
