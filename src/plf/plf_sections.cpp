/*
 * Reads the parts that layouts share, such as columns, grouping, sorting, bars and the date range,
 * from property nodes into view objects. Callers pass lookups that decide which fields a name can
 * mean, so the same readers serve different tables. Columns go from ReadColumnNodes through
 * ReadPlfColumn and FindColumnField to one of two callbacks, for known and unknown fields.
 * ReadGroupLevel and ReadDateRange change a setting only when its property is present, so the
 * target must already hold its defaults.
 */
#include "plf/plf_sections.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "model/document.h"
#include "plf/plf_text.h"
#include "viewmodel/gantt_bars.h"
#include "viewmodel/group_sort.h"
#include "viewmodel/layout.h"
#include "viewmodel/layout_settings.h"

namespace primavera::plf {

const FieldCatalog& CatalogOf(const document::Document* document) {
  // One shared fallback that lives until the program ends, so its reference stays good. A
  // reference to a document's own catalog is good only as long as that catalog.
  static const FieldCatalog kBuiltInFields;
  return document && document->field_catalog ? *document->field_catalog : kBuiltInFields;
}

// Any text but an exact "C" or "R" gives 0.
int32_t PlfAlignment(std::wstring_view text) {
  if (text == L"C") return 1;
  if (text == L"R") return 2;
  return 0;
}

// Properties the node lacks keep the defaults of PlfColumn. Without title_and_alignment the title
// is still read, but neither the flag that it was edited nor the alignment is.
PlfColumn ReadPlfColumn(const data_node& column, bool plus_as_blank, bool title_and_alignment) {
  PlfColumn read;
  if (auto width = Prop(column, L"width")) read.width = static_cast<float>(PlfReal(*width));
  if (auto title = Prop(column, L"column_title")) read.title = PlfTitleText(*title, plus_as_blank);
  if (title_and_alignment) {
    ReadYesFlag(column, L"title_edited", read.use_title);
    if (auto alignment = Prop(column, L"alignment")) read.alignment = PlfAlignment(*alignment);
  }
  return read;
}

const FieldDescriptor* FindColumnField(const data_node& column, const PlfColumn& read, const FieldLookup& by_name,
                                       const FieldLookup& by_title) {
  const FieldDescriptor* field = by_name(column.name());
  // The title is tried only when the node's name finds nothing, and it is compared in its decoded
  // form. A field found by name but unavailable does not lead here; the column then counts as
  // unknown.
  if (!field && by_title && HasProp(column, L"column_title")) field = by_title(read.title);
  return field && field->available ? field : nullptr;
}

// No column is dropped: one without a usable field goes to add_named under its node name, in its
// place in the file's order.
void ReadColumnNodes(const data_node& columns, const FieldLookup& by_name, const FieldLookup& by_title,
                     bool plus_as_blank, bool title_and_alignment, const ColumnAdder& add,
                     const NamedColumnAdder& add_named) {
  for (uint32_t i = 0; i < columns.child_count(); ++i) {
    const data_node& column = *columns.child_at(i);
    PlfColumn read = ReadPlfColumn(column, plus_as_blank, title_and_alignment);
    if (const FieldDescriptor* field = FindColumnField(column, read, by_name, by_title))
      add(field->field_id, read);
    else
      add_named(column.name(), read);
  }
}

void ReadMainColumns(const data_node& columns, view::Layout& layout, const FieldLookup& by_name,
                     const FieldLookup& by_title, bool plus_as_blank) {
  ReadColumnNodes(
      columns, by_name, by_title, plus_as_blank, true,
      [&](int32_t field_id, PlfColumn& c) {
        // Moving the title out is fine because ReadColumnNodes makes a new PlfColumn for each node
        // and does not use it after the callback.
        layout.AddColumn(field_id, c.width, std::move(c.title), c.use_title, c.alignment);
      },
      [&](std::wstring key, PlfColumn& c) {
        layout.AddNamedColumn(std::move(key), c.width, std::move(c.title), c.use_title, c.alignment);
      });
}

void ReadGroupLevel(const data_node& child, view::GroupBy& level, bool banding) {
  ReadYesFlag(child, L"include_all", level.include_all);
  if (banding) {
    // A letter that is not in the table leaves the level's unit as it was.
    if (auto unit = Prop(child, L"date_unit")) {
      static constexpr std::pair<std::wstring_view, int32_t> kUnits[] = {
          {L"D", 2}, {L"W", 3}, {L"M", 4}, {L"Q", 5}, {L"Y", 6}};
      for (const auto& [letter, code] : kUnits)
        if (*unit == letter) level.date_unit = code;
    }
    // Read after "date_unit" because an interval overrides it: with both present the unit ends as
    // 1.
    if (auto interval = Prop(child, L"double_interval")) {
      level.double_interval = PlfReal(*interval);
      level.date_unit = 1;
    }
    // Zero counts as not given. The value is read unsigned and capped, since 3000000000 would not
    // fit the signed field; it becomes 2147483647.
    if (auto max_level = Prop(child, L"max_level"); max_level && PlfUnsigned(*max_level) != 0)
      level.max_level = static_cast<int32_t>(std::min<uint32_t>(PlfUnsigned(*max_level), INT32_MAX));
    if (auto type = Prop(child, L"groupby_type")) level.groupby_type = *type == L"T";
  }
  if (auto shown = Prop(child, L"show_code_value")) {
    if (*shown == L"C") level.show_code_value = 0;
    else if (*shown == L"V") level.show_code_value = 1;
    else if (*shown == L"B") level.show_code_value = 2;
  }
  // The flag sits on a child node and not on the level itself; without that child it keeps its
  // value.
  if (const data_node* caption = child.find_child(L"Caption")) ReadYesFlag(*caption, L"use_title", level.use_title);
}

void ReadSortKeys(const data_node& sort_bys, view::GroupSortBy& group_sort, const FieldLookup& by_name,
                  bool need_sort_type) {
  for (uint32_t i = 0; i < sort_bys.child_count(); ++i) {
    const data_node& child = *sort_bys.child_at(i);
    const auto source = Prop(child, L"source_field");
    const auto sort_type = Prop(child, L"sort_type");
    // ReadSortKeys lets the caller choose whether a key without "sort_type" is skipped or sorts
    // ascending.
    if (!source || (need_sort_type && !sort_type)) continue;
    // Any sort type other than "ASC" gives 1. A key whose field is not found is skipped, and the
    // keys after it move up.
    if (const FieldDescriptor* field = by_name(*source))
      group_sort.AddSortBy(field->field_id, sort_type && *sort_type != L"ASC" ? 1 : 0);
  }
}

void ReadLevelFormats(const data_node& levels, view::GroupSortBy& group_sort) {
  for (uint32_t i = 0; i < levels.child_count(); ++i) {
    const data_node& child = *levels.child_at(i);
    const auto back = Prop(child, L"back_color");
    // A node without a background colour adds no level, so the next node's format takes its
    // position.
    if (!back) continue;
    view::GroupLevel* level = group_sort.AddLevel(PlfColour(*back));
    if (auto colour = Prop(child, L"color")) level->SetColour(PlfColour(*colour));
  }
}

namespace {

std::unique_ptr<view::GanttBarShape> ReadShape(const data_node& bar_node, std::wstring_view name) {
  const data_node* node = bar_node.find_child(name);
  if (!node) return nullptr;
  const auto shape = Prop(*node, L"shape");
  const auto colour = Prop(*node, L"color");
  // Shape and colour are both required; with either missing, the bar has no such part. A missing
  // border colour only falls back to black.
  if (!shape || !colour) return nullptr;
  const auto border = Prop(*node, L"border_color");
  return view::GanttBarShape::Create(PlfInteger(*shape), PlfColour(*colour), border ? PlfColour(*border) : ColourBlack(),
                                     1);
}

}  // namespace

// All three parts are assigned every time, so one the file does not give becomes null even if the
// bar had it before.
void ReadBarShapes(const data_node& bar_node, view::GanttBar& bar) {
  bar.middle_shape = ReadShape(bar_node, L"MidRect");
  bar.start_shape = ReadShape(bar_node, L"StartPoint");
  bar.end_shape = ReadShape(bar_node, L"EndPoint");
}

void ReadBarLabels(const data_node& bar_node, view::GanttBar& bar, const FieldLookup& by_name) {
  const data_node* labels = bar_node.find_child(L"Labels");
  if (!labels) return;
  for (uint32_t i = 0; i < labels->child_count(); ++i) {
    const data_node& label = *labels->child_at(i);
    const FieldDescriptor* field = by_name(label.name());
    const auto position = Prop(label, L"position");
    // A label needs both an available field and a position, and any position but "L" gives 1.
    // Labels are kept by field code, whereas columns use the field id.
    if (field && field->available && position) bar.AddLabel(field->field_code, *position == L"L" ? 0 : 1);
  }
}

// Adds the bar first and then sets its timescale from the same start and end fields, since that
// call needs the bar. The list owns the bar; the returned pointer lets the caller add shapes and
// labels.
view::GanttBar* AddPlfBar(view::GanttBarList& list, const data_node& bar_node, const std::wstring& name,
                          int32_t start_id, int32_t end_id) {
  int32_t row_position = 1;
  if (auto row = Prop(bar_node, L"row_position")) row_position = PlfInteger(*row);
  bool hide = false, summary = false, collapsed = false;
  ReadYesFlag(bar_node, L"hide", hide);
  ReadYesFlag(bar_node, L"summary", summary);
  ReadYesFlag(bar_node, L"show_collapsed", collapsed);
  // The file says whether a bar is hidden and the list wants whether it is shown, hence the
  // negation; a bar without "hide" is shown.
  view::GanttBar* bar = list.AddBar(name, start_id, end_id, !hide, summary, collapsed, row_position);
  bar->SetTimescaleFromFields(start_id, end_id, PlfPercentKind(bar_node));
  return bar;
}

int32_t PlfPercentKind(const data_node& bar_node) {
  const std::wstring kind = PropOr(bar_node, L"percent_source_field");
  if (kind == L"complete_pct") return 1;
  if (kind == L"perfm_complete_pct") return 2;
  return 0;
}

// A missing or different "source_field" counts as "bool_and" and gives 0.
int32_t PlfCombineMode(const data_node& node) { return PropOr(node, L"source_field") == L"bool_or" ? 1 : 0; }

void ReadDateRange(const data_node& range, view::DateRange& date_range) {
  if (auto scale_text = Prop(range, L"date_scale")) {
    int32_t scale = PlfInteger(*scale_text);
    // Scales above 9 are written as one letter, which does not read as a number, so they are told
    // apart by the text: "B" gives 11.
    if (scale == 0) {
      if (*scale_text == L"A") scale = 10;
      else if (*scale_text == L"B") scale = 11;
      else if (*scale_text == L"C") scale = 12;
    }
    // A scale that is still not valid becomes 4, so text from the file cannot put an unknown scale
    // into the range.
    date_range.date_scale = IsValidDateScale(scale) ? scale : 4;
  }
  if (auto unit = Prop(range, L"ordinal_unit")) {
    // Set first as the fallback: a unit that is present but not listed gives 1, while an absent
    // one leaves the range untouched.
    date_range.ordinal_unit = 1;
    if (*unit == L"Q") date_range.ordinal_unit = 2;
    else if (*unit == L"M") date_range.ordinal_unit = 3;
    else if (*unit == L"W") date_range.ordinal_unit = 4;
  }
  if (auto offset = Prop(range, L"date_offset_type")) {
    // One letter sets two settings: "M" gives type 1 with primary dates, "O" type 0 without them,
    // and any other text type 0 with them.
    date_range.timescale_type = *offset == L"M" ? 1 : 0;
    date_range.show_primary_dates = *offset != L"O";
  }
}

}  // namespace primavera::plf
