#pragma once
// Test support: a custom report definition as the report wizard writes it
// into the data folder, under a name of the test's.

#include <string>

namespace primavera::testing {

// Layout 5: a table of activities grouped by WBS on the left, a column chart
// of two durations on the right.
inline std::string TableAndChartReport(const std::string& name) {
  return R"(<?xml version="1.0" encoding="UTF-8"?>
<Report ver="4.0" name=")" + name + R"(" viewType="5">
 <Sections>
  <Section type="prim_table">
   <Rect><relativePosX>5</relativePosX><relativePosY>12</relativePosY><relativeWidth>40</relativeWidth><relativeHeight>70</relativeHeight></Rect>
   <PrimaveraTable type="activity">
    <Columns>
     <Column name="Activity ID" field="task_code" fieldType=""><width>0.2</width></Column>
     <Column name="Activity Name" field="task_name" fieldType=""><width>0.4</width></Column>
     <Column name="Start" field="start_date" fieldType=""><width>0.2</width></Column>
     <Column name="Finish" field="end_date" fieldType=""><width>0.2</width></Column>
    </Columns>
    <Hierarchy>1</Hierarchy>
    <ChartCategory></ChartCategory>
   </PrimaveraTable>
  </Section>
  <Section type="chart">
   <Rect><relativePosX>55</relativePosX><relativePosY>12</relativePosY><relativeWidth>40</relativeWidth><relativeHeight>70</relativeHeight></Rect>
   <PrimaveraTable type="activity">
    <Columns>
     <Column name="Original Duration" field="target_drtn_hr_cnt" fieldType=""><width>0.2</width></Column>
     <Column name="Remaining Duration" field="remain_drtn_hr_cnt" fieldType=""><width>0.2</width></Column>
    </Columns>
    <Hierarchy>0</Hierarchy>
    <ChartCategory>Column</ChartCategory>
   </PrimaveraTable>
  </Section>
 </Sections>
</Report>
)";
}

}  // namespace primavera::testing
