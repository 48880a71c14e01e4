// The few values a spreadsheet load derives: the sheets carry the rest, and
// what they lack stays as read.

#include "catalog/field_catalog.h"
#include "model/document.h"
#include "model/records.h"

namespace primavera::model {

namespace {

// Takes a lookup result directly: an id the catalogue does not know gives null and counts as not
// available.
bool Available(const FieldDescriptor* field) { return field && field->available; }

}  // namespace

void ActivityRecord::PostLoadXLS() {
  if (!document || !document->field_catalog) return;
  const FieldCatalog& catalog = *document->field_catalog;
  constexpr int32_t kFinish = 73, kStart = 85, kStatus = 134;
  constexpr int32_t kStartMilestone = 3, kFinishMilestone = 4;
  const bool finish = Available(catalog.FindActivityField(kFinish));
  // Both date columns must be available, so that an empty date means an empty cell and not an
  // absent column.
  if (finish && Available(catalog.FindActivityField(kStart))) {
    // A row with one date becomes a milestone: the missing date takes the other's value but is
    // marked blank. Only a finish gives code 4, only a start code 3; rows with both dates or
    // neither stay as read.
    if (start_date.is_null && !end_date.is_null) {
      start_date = end_date;
      start_date.is_blank = true;
      task_type.code = kFinishMilestone;
      task_type.is_null = false;
    } else if (!start_date.is_null && end_date.is_null) {
      end_date = start_date;
      end_date.is_blank = true;
      task_type.code = kStartMilestone;
      task_type.is_null = false;
    }
  }
  if (finish && Available(catalog.FindActivityField(kStatus))) {
    // Runs after the dates are filled in, so a row with only a start uses the finish copied from
    // it.
    if (status_code.code == 1) act_progress_date = end_date;
    if (status_code.code == 2) act_progress_date = restart_date;
  }
}

void ResourceRecord::PostLoadXLS() {
  // Set before the early returns, so the current rate is known even without a catalogue.
  current_rate = GetCurrentRate();
  if (!document || !document->field_catalog) return;
  const FieldCatalog& catalog = *document->field_catalog;
  constexpr int32_t kMaterial = 2;
  constexpr int32_t kQuantityPerTime = 3, kPricePerUnit = 5;
  if (!Available(catalog.FindResourceField(601)) || !Available(catalog.FindResourceField(583))) return;
  if (rsrc_type.code != kMaterial) return;
  def_qty_per_hr.display_kind = kQuantityPerTime;
  // The resource's own quantity is already marked by now; only the price and limit kinds need a
  // rate.
  if (!current_rate) return;
  if (Available(catalog.FindResourceField(586))) current_rate->max_qty_per_hr.display_kind = kQuantityPerTime;
  s_unit* prices[] = {&current_rate->cost_per_qty, &current_rate->cost_per_qty2, &current_rate->cost_per_qty3,
                      &current_rate->cost_per_qty4, &current_rate->cost_per_qty5};
  // Fields 591 to 595 follow the order of the array, so k = 2 checks 593 and marks cost_per_qty3.
  // Other rates of the resource keep their kinds.
  for (int32_t k = 0; k < 5; ++k)
    if (Available(catalog.FindResourceField(591 + k))) prices[k]->display_kind = kPricePerUnit;
}

void AssignmentRecord::PostLoadXLS() {
  FieldCatalog* catalog = document ? document->field_catalog.get() : nullptr;
  if (catalog && resource && Available(catalog->FindAssignmentField(671)) &&
      Available(catalog->FindAssignmentField(729))) {
    // Appends to the text already there: on an empty one, short name R1 and name Crane give
    // R1.Crane.
    resource_id_name.text += std::wstring_view(resource->rsrc_short_name.text);
    resource_id_name.text += L".";
    resource_id_name.text += std::wstring_view(resource->rsrc_name.text);
    resource_id_name.is_null = false;
    // The catalogue belongs to the document, so one assignment with a resource switches field 670
    // on for all of them.
    if (FieldDescriptor* field = catalog->Editable(catalog->FindAssignmentField(670))) field->available = true;
  }
  if (catalog && curve && Available(catalog->FindAssignmentField(673))) curve_text = curve->curv_name;
  const Project* project = activity ? activity->project : nullptr;
  // Built from the seconds alone, so the marks of the project's date are not carried over. Without
  // an activity, a project or a recalculation date, data_date stays as it was.
  if (project && !project->last_recalc_date.is_null) data_date = s_date(project->last_recalc_date.seconds);
}

}  // namespace primavera::model
