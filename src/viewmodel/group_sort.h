#pragma once
// The grouping and sorting setting of one table layout: grouping levels
// (outermost first), sort keys (most significant first) and the formats of
// the band depths. Owned by its layout or report; the arrays are read
// directly. The document is not owned and is only handed to the levels for
// their field look-ups.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/draw/drawing_records.h"

namespace primavera::document {
class Document;
}

namespace primavera::view {

// One grouping level.
struct GroupBy {
  int32_t field_id = 0;
  bool include_all = true;
  // Tree levels below this depth get no bands of their own (WBS grouping).
  int32_t max_level = 20;
  // 0 one band per value, 1 bands of width double_interval, 2..6 calendar units.
  int32_t date_unit = 0;
  double double_interval = 0.0;
  bool use_title = false;
  // 0 the code, 1 the name, 2 both.
  int32_t show_code_value = 1;
  // True for a tree level ("T"), false for a plain one ("R").
  bool groupby_type = false;
  document::Document* document = nullptr;
};

// One sort key: type 0 ascending, any other value descending.
struct SortBy {
  int32_t field_id = 0;
  int32_t type = 0;

  bool IsDescending() const { return type != 0; }
};

// The format of the bands of one depth.
struct GroupLevel {
  RgbaColour back_colour;
  RgbaColour colour = ColourBlack();

  void SetColour(RgbaColour text_colour) { colour = text_colour; }
};

// The five band fills of the default levels, repeated four times.
inline constexpr RgbaColour kDefaultLevelBackColours[] = {
    MakeColour(242, 190, 144), MakeColour(248, 225, 135), MakeColour(150, 229, 184),
    MakeColour(153, 203, 237), MakeColour(205, 172, 218)};
inline constexpr int kDefaultLevelRepeats = 4;
// Not pure black: red 8.
inline constexpr RgbaColour kDefaultLevelTextColour = MakeColour(8, 0, 0);

class GroupSortBy {
 public:
  // Empty levels and keys and the twenty default level formats.
  static std::unique_ptr<GroupSortBy> Create(document::Document* document);
  explicit GroupSortBy(document::Document* document) : document_(document) {}

  GroupBy* AddGroupBy(int32_t field_id);
  void ClearGroupBys() { group_bys.clear(); }
  SortBy* AddSortBy(const int32_t& field_id, const int32_t& type);
  void ClearSortBys() { sort_bys.clear(); }
  // Text colour opaque black.
  GroupLevel* AddLevel(RgbaColour back_colour);
  void ClearLevels() { levels.clear(); }
  void AddDefaultLevels();

  document::Document* GetDocument() const { return document_; }

  std::vector<std::unique_ptr<GroupBy>> group_bys;
  std::vector<std::unique_ptr<SortBy>> sort_bys;
  // Entry n formats the bands of grouping depth n; deeper bands get none.
  std::vector<std::unique_ptr<GroupLevel>> levels;

 private:
  document::Document* document_;
};

}  // namespace primavera::view
