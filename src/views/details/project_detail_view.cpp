/*
 * Draws the selected project's header row and, depending on the current section, either its status
 * and manager or its schedule options. DecodeScheduleOptions turns the stored code words into ten
 * display texts, and DrawScheduleOptions places them beside their labels, matched by index. The
 * content height set at the end of one Draw sizes the section list at the start of the next, so
 * the order of the steps in Draw matters.
 */
#include "views/details/project_detail_view.h"

#include <algorithm>

#include "catalog/field_catalog.h"
#include "model/document.h"
#include "model/records.h"
#include "values/translator.h"

namespace primavera::view {

namespace {

constexpr int32_t kGeneralText = 51632, kScheduleOptionsText = 300345, kYesText = 1419, kNoText = 1046;

// Compares the whole text and its case: "y" or "Y " does not match "Y".
bool Is(const s_string& value, const wchar_t* text) { return value.to_text() == text; }

// A P6 XML export fills the element texts and leaves the XER columns empty;
// a record without its document is read as the columns say.
bool CameFromXml(const model::Project& project) { return project.document && project.document->IsXML(); }

}  // namespace

// The tests for one slot run in sequence without else, so their order sets the priority. With
// retained logic and progress override both "Y" in an XER record, v[0] first gets text 4163 and
// then 4164, which stays. The XER flags of the options record are guarded by xer, while most
// element texts are compared whatever the format.
ScheduleOptionTexts DecodeScheduleOptions(const model::Project& project) {
  ScheduleOptionTexts v;
  v.fill(L"N/A");
  const model::ScheduleOptionsRecord* options = project.schedule_options;
  // A project without an options record shows "N/A" in all ten places.
  if (!options) return v;
  const model::ScheduleOptionsRecord& o = *options;
  const bool xml = CameFromXml(project);
  const bool xer = !xml;
  const std::wstring yes = GetText(kYesText), no = GetText(kNoText);

  if ((xer && Is(o.sched_retained_logic, L"Y")) || Is(o.OutOfSequenceScheduleType, L"Retained Logic"))
    v[0] = GetText(4163);
  if ((xer && Is(o.sched_progress_override, L"Y")) || Is(o.OutOfSequenceScheduleType, L"Progress Override"))
    v[0] = GetText(4164);
  // Needs both flags to be "N"; if one is empty, the XER half decides nothing.
  if ((xer && Is(o.sched_retained_logic, L"N") && Is(o.sched_progress_override, L"N")) ||
      Is(o.OutOfSequenceScheduleType, L"Actual Start"))
    v[0] = GetText(1191);

  if ((xer && Is(o.sched_lag_early_start_flag, L"Y")) || Is(o.StartToStartLagCalculationType, L"1"))
    v[1] = GetText(50679);
  if ((xer && Is(o.sched_lag_early_start_flag, L"N")) || Is(o.StartToStartLagCalculationType, L"0"))
    v[1] = GetText(51330);

  // The type and the hour count belong to the project, not to the options record, and are read for
  // both formats. The count is appended to the caption after a space.
  if (Is(project.critical_path_type, L"CT_TotFloat") || Is(o.CriticalActivityPathType, L"Critical Float"))
    v[2] = GetText(300348) + L" " + project.critical_drtn_hr_cnt.to_text();
  if (Is(project.critical_path_type, L"CT_DrivPath") || Is(o.CriticalActivityPathType, L"Longest Float"))
    v[2] = GetText(57083);

  struct Choice {
    const wchar_t* xer;
    const wchar_t* xml;
    int32_t text;
  };
  static constexpr Choice kFloat[] = {{L"FT_FF", L"Finish Float = Late Finish - Early Finish", 2055},
                                      {L"FT_SS", L"Start Float = Late Start - Early Start", 2054},
                                      {L"FT_Min", L"Smallest of Start Float and Finish Float", 2056}};
  // There is no break, so a later match in the table would replace an earlier one; the same holds
  // for the lag calendars below.
  for (const Choice& c : kFloat)
    if ((xer && Is(o.sched_float_type, c.xer)) || Is(o.ComputeTotalFloatType, c.xml)) v[3] = GetText(c.text);
  static constexpr Choice kLag[] = {{L"rcal_Successor", L"Successor Activity Calendar", 4144},
                                    {L"rcal_24Hour", L"24 Hour Calendar", 4145},
                                    {L"rcal_Predecessor", L"Predecessor Activity", 4143},
                                    {L"rcal_ProjDefault", L"Project Default Calendar", 4146}};
  for (const Choice& c : kLag)
    if ((xer && Is(o.sched_calendar_on_relationship_lag, c.xer)) || Is(o.RelationshipLagCalendar, c.xml))
      v[4] = GetText(c.text);

  // Other projects: decided by the flag of the record's own format.
  const std::wstring outer = o.sched_outer_depend_type.to_text();
  // An XER record gets an answer here in every case: "SD_None" gives yes and anything else, even
  // an empty text, gives no. An XML record with neither "1" nor "0" keeps "N/A".
  if (xer) v[5] = outer == L"SD_None" ? yes : no;
  if (xml && Is(o.IgnoreOtherProjectRelationships, L"1")) v[5] = yes;
  if (xml && Is(o.IgnoreOtherProjectRelationships, L"0")) v[5] = no;

  // This slot never stays "N/A": whatever does not meet the condition reads as no. For XER the
  // open-ends flag counts only together with one of the two dependency codes, so "Y" beside an
  // empty code gives no.
  const bool open_ends = (xer && (outer == L"SD_Both" || outer == L"SD_None") && Is(o.sched_open_critical_flag, L"Y")) ||
                         Is(o.MakeOpenEndedActivitiesCritical, L"1");
  v[6] = open_ends ? yes : no;
  const bool expected = (xer && outer == L"SD_Both" && Is(o.sched_use_expect_end_flag, L"Y")) ||
                        (xer && outer == L"SD_None" &&
                         (Is(o.sched_use_expect_end_flag, L"Y") || Is(o.sched_use_expect_end_flag, L"N"))) ||
                        Is(o.UseExpectedFinishDates, L"1");
  v[7] = expected ? yes : no;

  // The kind of float path is decided only when multiple paths are switched on; otherwise v[8]
  // keeps "N/A", whatever the total-float flag says.
  const bool multiple_xer = xer && Is(o.enable_multiple_longest_path_calc, L"Y");
  const bool multiple_xml = Is(o.MultipleFloatPathsEnabled, L"1");
  if ((multiple_xer && Is(o.use_total_float_multiple_longest_paths, L"Y")) ||
      (multiple_xml && Is(o.MultipleFloatPathsUseTotalFloat, L"1")))
    v[8] = GetText(50690);
  if ((multiple_xer && Is(o.use_total_float_multiple_longest_paths, L"N")) ||
      (multiple_xml && Is(o.MultipleFloatPathsUseTotalFloat, L"0")))
    v[8] = GetText(50691);

  if (const std::wstring paths = o.max_multiple_longest_path.to_text(); !paths.empty()) v[9] = paths;
  // Runs second, so a filled element text replaces the XER count: 10 in the column and 5 in the
  // element show 5.
  if (const std::wstring paths = o.MaximumMultipleFloatPaths.to_text(); !paths.empty()) v[9] = paths;
  return v;
}

ProjectDetailView::ProjectDetailView(document::Document* document)
    : DetailView(document), content_height_(3 * 24 * Zoom()) {}

void ProjectDetailView::Draw(const FloatRect& client) {
  View* partner = GetPartner();
  if (!partner) return;
  const Row* selected = partner->GetSelectedRow();
  model::Project* project = selected && selected->IsProjectRow() ? selected->GetProject() : nullptr;
  const float z = Zoom();
  const std::wstring section = GetCurrentSection();
  const bool options = section == GetText(kScheduleOptionsText);
  FloatRect list = client;
  // content_height_ still holds the value of the previous draw here. At zoom 1 in a client 300
  // high, the first draw of the options after "General" takes max(300, 24 + 24) = 300, and the
  // next one max(300, 312 + 24) = 336.
  list.height = std::max(client.height, content_height_ + (options ? 24 * z : 0));
  DrawSectionList(list);

  const float e = FitLabelWidth(DetailPaneKind::kProject, {51025, 51024, 51945, 30575});
  DrawHeaderRow(client, e, 51025, AvailableText(project, &FieldCatalog::FindProjectField, 384), 51024,
                AvailableText(project, &FieldCatalog::FindProjectField, 386));
  // Sections other than the two handled here leave content_height_ as it was.
  if (section == GetText(kGeneralText)) {
    const Grid grid = GridOf(e);
    const std::wstring status = AvailableText(project, &FieldCatalog::FindProjectField, 387);
    const std::wstring manager = AvailableText(project, &FieldCatalog::FindProjectField, 391);
    DrawGridEntry(grid, 0, 24 * z, 51945, &status);
    DrawGridEntry(grid, 1, 24 * z, 30575, &manager);
    content_height_ = 24 * z;
  } else if (options) {
    // The last option row starts at 288 and is 24 high, which ends the content at 312. Adding a
    // row to kLabels means changing this number.
    content_height_ = 312 * z;
    DrawScheduleOptions(project);
  }
}

void ProjectDetailView::DrawScheduleOptions(model::Project* project) {
  const float z = Zoom(), left = GetListWidth() + 30 * z, wide = 400 * z, row = 24 * z;
  // The titles fill the gaps in kLabels: the first ends at 48, where the first label begins, and
  // the second takes 240 to 264, between the eighth and ninth labels.
  for (const auto& [title, y] : {std::pair{kGeneralText, 24.0F}, std::pair{65002, 240.0F}}) {
    DrawGroupTitle(GetText(title), {left, y * z, wide, row});
    DrawGreyLine({left, (y + 24) * z}, {GetListWidth() + 830 * z, (y + 24) * z});
  }
  // The order must be that of ScheduleOptionTexts, since values[i] is drawn beside label i; index
  // 8, for example, is the float path kind at y 264.
  static constexpr std::pair<int32_t, float> kLabels[] = {{4159, 48},   {4160, 72},   {4161, 96},    {3629, 120},
                                                          {4165, 144},  {3625, 168},  {104205, 192}, {104206, 216},
                                                          {300346, 264}, {300347, 288}};
  const ScheduleOptionTexts values = project ? DecodeScheduleOptions(*project) : ScheduleOptionTexts{};
  for (size_t i = 0; i < std::size(kLabels); ++i) {
    const auto [label, y] = kLabels[i];
    DrawLabel(GetText(label), {left, y * z, wide, row});
    // Without a project the value column stays blank, unlike a project without options, which
    // shows "N/A".
    if (project) DrawValue(values[i], {GetListWidth() + 440 * z, y * z, wide, row});
  }
}

}  // namespace primavera::view
