/*
 * Fills the grouping and sorting record of a table. Create is the way to get the default band
 * formats, since the constructor alone leaves all three lists empty. The add methods append in
 * order and return pointers that last until the entry is removed.
 */
#include "viewmodel/group_sort.h"

namespace primavera::view {

std::unique_ptr<GroupSortBy> GroupSortBy::Create(document::Document* document) {
  auto record = std::make_unique<GroupSortBy>(document);
  record->AddDefaultLevels();
  return record;
}

GroupBy* GroupSortBy::AddGroupBy(int32_t field_id) {
  auto level = std::make_unique<GroupBy>();
  level->field_id = field_id;
  level->document = document_;
  group_bys.push_back(std::move(level));
  return group_bys.back().get();
}

SortBy* GroupSortBy::AddSortBy(const int32_t& field_id, const int32_t& type) {
  sort_bys.push_back(std::make_unique<SortBy>(SortBy{field_id, type}));
  return sort_bys.back().get();
}

GroupLevel* GroupSortBy::AddLevel(RgbaColour back_colour) {
  levels.push_back(std::make_unique<GroupLevel>(GroupLevel{back_colour, ColourBlack()}));
  return levels.back().get();
}

void GroupSortBy::AddDefaultLevels() {
  // Appends without clearing, cycling the fills so that depths 0, 5, 10 and 15 look alike.
  for (int repeat = 0; repeat < kDefaultLevelRepeats; ++repeat)
    for (const RgbaColour back : kDefaultLevelBackColours) AddLevel(back)->SetColour(kDefaultLevelTextColour);
}

}  // namespace primavera::view
