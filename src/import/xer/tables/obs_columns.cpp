// XER columns of the OBS, WBSSTEP, PHASE tables.

#include "import/xer/xer_parser.h"
#include "model/document.h"
#include "model/records/obs_records.h"

namespace primavera::document {

namespace {

using namespace model;

constexpr XerColumn<OBSRecord> kOBSRecordColumns[] = {
    Id<&OBSRecord::obs_id>("obs_id"),
};

constexpr XerColumn<WBSStepRecord> kWBSStepRecordColumns[] = {
    Id<&WBSStepRecord::wbs_step_id>("wbs_step_id"),
    Id<&WBSStepRecord::wbs_id>("wbs_id"),
};

constexpr XerColumn<PhaseRecord> kPhaseRecordColumns[] = {
    Id<&PhaseRecord::phase_id>("phase_id"),
};

}  // namespace

void xer_parser::read_obs(const xer_file& file, xer_table& table, Document& document,
                              const XerReadContext& context) {
  ReadXerRows<OBSRecord>(file, table, kOBSRecordColumns, [&] { return document.CreateOBS(); }, context);
}

void xer_parser::read_wbsstep(const xer_file& file, xer_table& table, Document& document,
                              const XerReadContext& context) {
  ReadXerRows<WBSStepRecord>(file, table, kWBSStepRecordColumns, [&] { return document.CreateWBSStep(); }, context);
}

void xer_parser::read_phase(const xer_file& file, xer_table& table, Document& document,
                              const XerReadContext& context) {
  ReadXerRows<PhaseRecord>(file, table, kPhaseRecordColumns, [&] { return document.CreatePhase(); }, context);
}

}  // namespace primavera::document
