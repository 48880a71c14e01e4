/*
 * Picks the mark colour of a changed row by fixed precedence: added, then deleted, then edited
 * before saved values.
 */
#include "views/tables/assignment_updates.h"

namespace primavera::view {

std::optional<RgbaColour> ChangeRowColour(const AssignmentChange& change, bool added, bool highlight) {
  if (added) return ColourCream();
  const s_val* edited = change.GetEditedValue(kDeleteRowField);
  const s_val* saved = change.GetSavedValue(kDeleteRowField);
  // A recorded mark decides alone: a cleared edited mark hides a set saved one and gives no
  // colour.
  if (edited || saved) {
    if ((edited ? edited : saved)->as_bool()) return ColourPalePink();
    return std::nullopt;
  }
  if (!highlight) return std::nullopt;
  if (change.HasEditedValues()) return ColourIceBlue();
  if (change.HasSavedValues()) return ColourPaleGreen();
  return std::nullopt;
}

}  // namespace primavera::view
