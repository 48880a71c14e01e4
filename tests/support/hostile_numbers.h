#pragma once
// Test and bench support: schedules whose numbers sit at the edge of a
// double, where a ratio is finite but 100 times it, or a sum beside it, is
// not.

#include <string>
#include <vector>

namespace primavera::testing {

// One activity's numbers, as the file spells them, and those of its one
// step: its weight and percent complete are `physical` as well.
struct EdgeActivity {
  std::string percent_type;  // XER: CP_Phys, CP_Drtn or CP_Units
  std::string physical;      // phys_complete_pct (XER, a percent) or PhysicalPercentComplete (P6 XML, a fraction)
  std::string planned_hours;
  std::string remaining_hours;
};

// The edge inputs: physical percents of +/-1e308 and remaining durations of
// -1e308 beside an ordinary planned duration, each in its own activity.
inline std::vector<EdgeActivity> EdgeActivities() {
  return {
      {"CP_Phys", "1e308", "8", "0"},
      {"CP_Phys", "-1e308", "8", "0"},
      {"CP_Phys", "1.7976931348623157e308", "8", "0"},
      {"CP_Drtn", "0", "8", "-1e308"},
      {"CP_Drtn", "0", "1e-300", "-1e308"},
  };
}

// An XER of one project whose in-progress activities hold `activities`, in
// a WBS element that takes its performance percent from the activity's own.
inline std::string XerEdgeNumbers(const std::vector<EdgeActivity>& activities) {
  std::string text = "ERMHDR\t20.12\t2024-01-05\tProject\tu\tUser\tdb\tPM\tUSD\n";
  text += "%T\tPROJECT\n%F\tproj_id\tproj_short_name\tclndr_id\n%R\t1\tEDGE\t1\n";
  text += "%T\tCALENDAR\n%F\tclndr_id\tdefault_flag\tclndr_name\tclndr_type\n%R\t1\tY\tStandard\tCA_Base\n";
  text += "%T\tPROJWBS\n%F\twbs_id\tproj_id\twbs_short_name\twbs_name\tparent_wbs_id\tproj_node_flag\tev_compute_type\n";
  text += "%R\t1\t1\tEDGE\tEdge\t\tY\tEC_Cmp_pct\n";
  text += "%T\tTASK\n%F\ttask_id\tproj_id\twbs_id\tclndr_id\tstatus_code\ttask_code\ttask_name\ttask_type\t"
          "complete_pct_type\tphys_complete_pct\ttarget_drtn_hr_cnt\tremain_drtn_hr_cnt\n";
  for (size_t k = 0; k < activities.size(); ++k) {
    const EdgeActivity& a = activities[k];
    const std::string id = std::to_string(k + 1);
    text += "%R\t" + id + "\t1\t1\t1\tTK_Active\tE" + id + "\tEdge " + id + "\tTT_Task\t" + a.percent_type + "\t" +
            a.physical + "\t" + a.planned_hours + "\t" + a.remaining_hours + "\n";
  }
  text += "%T\tTASKPROC\n%F\tproc_id\ttask_id\tproj_id\tproc_name\tproc_wt\tcomplete_pct\n";
  for (size_t k = 0; k < activities.size(); ++k) {
    const std::string id = std::to_string(k + 1);
    text += "%R\t" + id + "\t" + id + "\t1\tStep " + id + "\t" + activities[k].physical + "\t" +
            activities[k].physical + "\n";
  }
  return text + "%E\n";
}

// The same activities in a P6 XML export, the physical percent written as
// P6 XML writes it (a fraction); the remaining durations as they stand.
inline std::string P6XmlEdgeNumbers(const std::vector<EdgeActivity>& activities) {
  std::string text =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<APIBusinessObjects><Project><ObjectId>1</ObjectId><Id>EDGE</Id>"
      "<WBS><ObjectId>1</ObjectId><ProjectObjectId>1</ProjectObjectId><Code>W</Code>"
      "<EarnedValueComputeType>Activity Percent Complete</EarnedValueComputeType></WBS>";
  for (size_t k = 0; k < activities.size(); ++k) {
    const EdgeActivity& a = activities[k];
    const std::string id = std::to_string(k + 1);
    const std::string type = a.percent_type == "CP_Phys" ? "Physical" : a.percent_type == "CP_Drtn" ? "Duration" : "Units";
    text += "<Activity><ObjectId>" + id + "</ObjectId><ProjectObjectId>1</ProjectObjectId><WBSObjectId>1</WBSObjectId>"
            "<Id>E" + id + "</Id><Name>Edge " + id + "</Name><Status>In Progress</Status><Type>Task Dependent</Type>"
            "<PercentCompleteType>" + type + "</PercentCompleteType><PhysicalPercentComplete>" + a.physical +
            "</PhysicalPercentComplete><PlannedDuration>" + a.planned_hours + "</PlannedDuration><RemainingDuration>" +
            a.remaining_hours + "</RemainingDuration></Activity>";
    text += "<ActivityStep><ObjectId>" + id + "</ObjectId><ActivityObjectId>" + id +
            "</ActivityObjectId><ProjectObjectId>1</ProjectObjectId><Name>Step " + id + "</Name><Weight>" + a.physical +
            "</Weight><PercentComplete>" + a.physical + "</PercentComplete></ActivityStep>";
  }
  return text + "</Project></APIBusinessObjects>\n";
}

}  // namespace primavera::testing
