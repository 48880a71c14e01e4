// XER columns of the OBS, WBSSTEP and PHASE tables.

#include "import/xer/xer_parser.h"
#include "model/document.h"
#include "model/records/obs_records.h"

namespace primavera::document {

namespace {

using namespace model;

// The helper picked for a column decides how its cell is converted. An obs_name may hold letters
// outside ASCII and goes through Text; guid is plain ASCII and goes through RawText, which widens
// it byte for byte. parent_obs_id names another row of this same table, so the rows form a tree.
constexpr XerColumn<OBSRecord> kOBSColumns[] = {
    Id<&OBSRecord::obs_id>("obs_id"),
    Id<&OBSRecord::parent_obs_id>("parent_obs_id"),
    Integer<&OBSRecord::seq_num>("seq_num"),
    Text<&OBSRecord::obs_name>("obs_name"),
    RawText<&OBSRecord::guid>("guid"),
    HtmlText<&OBSRecord::obs_descr>("obs_descr"),
};

// proj_id and wbs_id tie a step to its project and WBS element. step_wt goes through Number rather
// than Integer because a weight can have a fraction, such as 2.5.
constexpr XerColumn<WBSStepRecord> kWBSStepColumns[] = {
    Id<&WBSStepRecord::wbs_step_id>("wbs_step_id"),
    Id<&WBSStepRecord::proj_id>("proj_id"),
    Id<&WBSStepRecord::wbs_id>("wbs_id"),
    Integer<&WBSStepRecord::seq_num>("seq_num"),
    Flag<&WBSStepRecord::complete_flag>("complete_flag"),
    RawText<&WBSStepRecord::step_name>("step_name"),
    Number<&WBSStepRecord::step_wt>("step_wt"),
};

constexpr XerColumn<PhaseRecord> kPhaseColumns[] = {
    Id<&PhaseRecord::phase_id>("phase_id"),
    Id<&PhaseRecord::seq_num>("seq_num"),
    Text<&PhaseRecord::phase_name>("phase_name"),
};

}  // namespace

void xer_parser::read_obs(const xer_file& file, xer_table& table, Document& document, const XerReadContext& context) {
  // The template argument must name the record type of the column table, since the entries of
  // kOBSColumns write to members of OBSRecord.
  ReadXerRows<OBSRecord>(file, table, kOBSColumns, document, context);
}

void xer_parser::read_wbsstep(const xer_file& file, xer_table& table, Document& document,
                              const XerReadContext& context) {
  ReadXerRows<WBSStepRecord>(file, table, kWBSStepColumns, document, context);
}

void xer_parser::read_phase(const xer_file& file, xer_table& table, Document& document,
                            const XerReadContext& context) {
  ReadXerRows<PhaseRecord>(file, table, kPhaseColumns, document, context);
}

}  // namespace primavera::document
