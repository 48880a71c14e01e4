/*
 * Derives the legend and the location axis of a linear schedule from user-defined activity fields.
 * The constructor takes the first project's id and the current zoom, then scans the position
 * fields to set the axis step. The legend is not filled there; BuildLinearCodes has to be called
 * for it. Both the legend and the extent read their fields through one visitor, which visits
 * nothing if the label is unknown. The step is a stored result, so changed positions count only
 * after ComputeLocationStep runs again.
 */
#include "viewmodel/linear_scheduling_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/document.h"
#include "model/records.h"

namespace primavera::view {

namespace {

constexpr int32_t kUserFieldBase = 1'000'000;

// The activities' values of the user field with that label, in activity
// order; nothing when the document or the field is missing.
template <typename Visit>
void ForEachUserFieldValue(const document::Document* document, std::wstring_view label, Visit visit) {
  if (!document) return;
  const model::UDFTypeRecord* type = document->FindUDFTypeByLabel(label);
  if (!type) return;
  // User fields are addressed by their type id above the base: type id 42 is read as field
  // 1000042.
  const auto field_id = static_cast<uint32_t>(kUserFieldBase) + type->udf_type_id.value;
  for (const auto& activity : document->task_list) visit(*activity, *activity->GetFieldValue(field_id));
}

const model::Project* FirstProject(const document::Document* document) {
  if (!document || document->project_list.empty()) return nullptr;
  return document->project_list.front().get();
}

}  // namespace

std::optional<int32_t> LinearLocationOf(const s_val& value) {
  constexpr double kMaxLocation = 1e8;
  if (value.is_null) return std::nullopt;
  // Whole-number fields answer only as_int.
  const double number = value.kind() == kKindOf<s_int> ? value.as_int() : value.as_double();
  // Must come before the cast, because converting a NaN or an out-of-range double to int32_t is
  // undefined. The cast then cuts toward zero, so 12.9 gives 12 and -12.9 gives -12.
  if (!std::isfinite(number) || std::fabs(number) > kMaxLocation) return std::nullopt;
  return static_cast<int32_t>(number);
}

// Returns a reference to one static value, so an assignment through it affects layouts made later,
// while existing ones keep their widths.
float& ZoomFactor() {
  static float zoom = 1.0f;
  return zoom;
}

// The step comes out near a tenth of the range. For 1234 the divisor is 100, so q is 12, x is 2.4,
// r is 2 and the step is 2 * 50 = 100. A range from 0 to 29 rounds down to a step of 0.
int32_t LocationStepOfRange(int64_t range) {
  int64_t divisor = 10'000, multiplier = 5'000;
  if (range < 1'000) {
    divisor = 10;
    multiplier = 5;
  } else if (range < 10'000) {
    divisor = 100;
    multiplier = 50;
  } else if (range < 100'000) {
    divisor = 1'000;
    multiplier = 500;
  }
  const int64_t q = range / divisor;
  const float x = static_cast<float>(q) / 5.0f;
  const int64_t r = std::llround(x);
  const int64_t step = r * multiplier;
  return static_cast<int32_t>(std::clamp<int64_t>(step, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

LinearSchedulingLayout::LinearSchedulingLayout(document::Document* document) : Layout(document) {
  kind = 5;
  // Set first, so that a document without projects leaves the id null.
  project_id_.is_null = true;
  if (const model::Project* project = FirstProject(document)) project_id_ = project->proj_id;
  date_range_.date_scale = 2;
  const float zoom = ZoomFactor();
  // At zoom 2 the stored width is 25. A zoom of zero or less falls back to 50 instead of dividing
  // by it.
  date_range_.cell_width = zoom > 0 ? 50.0f / zoom : 50.0f;
  ComputeLocationStep();
}

LinearSchedulingLayout::~LinearSchedulingLayout() = default;

void LinearSchedulingLayout::BuildLinearCodes() {
  ForEachUserFieldValue(GetDocument(), kLinearShapeCodeLabel,
                        [this](const model::ActivityRecord& activity, const s_val& value) {
                          std::wstring name = value.to_text();
                          // The first activity with a given code decides the entry and its type;
                          // later ones with the same name are skipped, which also makes repeated
                          // calls harmless to existing entries.
                          if (name.empty() || FindLinearCodeByName(codes_, name)) return;
                          auto code = std::make_unique<LinearCode>();
                          code->name = std::move(name);
                          const int32_t type = activity.task_type.code;
                          code->type = type == 3 || type == 4 ? 3 : 0;
                          codes_.push_back(std::move(code));
                        });
}

int32_t LinearSchedulingLayout::GetMinStartPosition() const {
  bool first = true;
  int32_t minimum = 0;
  ForEachUserFieldValue(GetDocument(), kLinearStartPositionLabel,
                        [&](const model::ActivityRecord&, const s_val& value) {
                          const std::optional<int32_t> position = LinearLocationOf(value);
                          if (!position) return;
                          // The flag lets the first position replace the initial 0; without it,
                          // positions 200 and 500 would give 0 instead of 200.
                          if (first || *position < minimum) minimum = *position;
                          first = false;
                        });
  return minimum;
}

int32_t LinearSchedulingLayout::GetMaxEndPosition() const {
  // Starts at 0 with no such flag, so end positions that are all negative give 0.
  int32_t maximum = 0;
  ForEachUserFieldValue(GetDocument(), kLinearEndPositionLabel,
                        [&](const model::ActivityRecord&, const s_val& value) {
                          if (const std::optional<int32_t> position = LinearLocationOf(value))
                            maximum = std::max(maximum, *position);
                        });
  return maximum;
}

void LinearSchedulingLayout::ComputeLocationStep() {
  // In 64 bits: the extremes of two 32-bit positions add up past 32 bits.
  const int64_t range = int64_t{GetMaxEndPosition()} + std::llabs(int64_t{GetMinStartPosition()});
  location_scale_.segment_value = LocationStepOfRange(range);
}

bool LinearSchedulingLayout::IsForFirstProject() const {
  const model::Project* project = FirstProject(GetDocument());
  return project && project->proj_id.equals(project_id_);
}

// The array keeps ownership. The pointer survives growth of the array, since the codes are held by
// unique_ptr, but not ClearLinearCodeList.
LinearCode* FindLinearCodeByName(const LinearCodeArray& codes, std::wstring_view name) {
  for (const auto& code : codes)
    if (code->name == name) return code.get();
  return nullptr;
}

void ClearLinearCodeList(LinearCodeArray& codes) { codes.clear(); }

}  // namespace primavera::view
