#pragma once
// The project detail pane under the project table: the selected project's ID
// and name in a header row, its status and responsible manager under
// "General", and under "Schedule Options" the options P6 last scheduled it
// with, in P6's wording, decoded from the project's schedule-options record
// (XER code words or P6 XML element texts). "Codes" is filled by the pane
// window with the project's code table.

#include <array>
#include <string>

#include "views/details/detail_view.h"

namespace primavera::model {
class Project;
}

namespace primavera::view {

// The ten option texts in the order the pane shows them: progressed
// activities, start-to-start lag, critical activities, total float, lag
// calendar, other projects, open ends, expected finish, float paths and the
// number of paths. Each is "N/A" unless a stored text decides it; of the
// tests of one option the last that holds wins. The flags of one format are
// read only when the record came from that format, so a P6 XML export's
// empty XER columns decide nothing.
using ScheduleOptionTexts = std::array<std::wstring, 10>;
ScheduleOptionTexts DecodeScheduleOptions(const model::Project& project);

class ProjectDetailView : public DetailView {
 public:
  explicit ProjectDetailView(document::Document* document);

  ViewKind Kind() const override { return ViewKind::kProjectDetail; }
  // Set by the last drawn section: 24z after "General", 312z after
  // "Schedule Options"; 72z before the first draw.
  float GetContentHeight() override { return content_height_; }
  void Rebuild() override {}
  void Draw(const FloatRect& client) override;

 private:
  void DrawScheduleOptions(model::Project* project);
  float content_height_;
};

}  // namespace primavera::view
