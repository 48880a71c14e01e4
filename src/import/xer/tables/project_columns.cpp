// XER columns of the PROJECT table.

#include "import/xer/xer_parser.h"
#include "model/document.h"
#include "model/records/project_record.h"

namespace primavera::document {

namespace {

using namespace model;

constexpr XerColumn<Project> kProjectColumns[] = {
    Id<&Project::proj_id>("proj_id"),
    Id<&Project::clndr_id>("clndr_id"),
};

}  // namespace

void xer_parser::read_project(const xer_file& file, xer_table& table, Document& document,
                              const XerReadContext& context) {
  ReadXerRows<Project>(file, table, kProjectColumns, [&] { return document.CreateProject(); }, context);
}

}  // namespace primavera::document
