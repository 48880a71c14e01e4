/*
 * Edits a layout's sort keys as rows of field title and direction. The constructor turns the field
 * ids of the keys into titles through the document's field catalog, and Apply turns the titles
 * back into ids. Add and Delete work at the current row, while SetField and SetDirection take a
 * row number and ignore one out of range.
 */
#include "dialogs/model/sort_model.h"

#include <set>

#include "catalog/field_catalog.h"
#include "dialogs/model/model_texts.h"
#include "model/document.h"
#include "settings/document_context.h"
#include "viewmodel/group_sort.h"
#include "viewmodel/layout.h"

namespace primavera::dialogs {

namespace {

const FieldCatalog* CatalogOf(const DocumentContext* context) {
  const document::Document* document = context ? context->GetDocument() : nullptr;
  return document ? document->field_catalog.get() : nullptr;
}

}  // namespace

SortModel::SortModel(const DocumentContext* context, GroupingTable table) : context_(context), table_(table) {
  const FieldCatalog* catalog = CatalogOf(context);
  if (!catalog) return;
  switch (table) {
    case GroupingTable::kActivities: layout_ = context->GetCurrentActivityLayout(); break;
    case GroupingTable::kProjects: layout_ = context->GetCurrentProjectLayout(); break;
    case GroupingTable::kWBS: layout_ = context->GetCurrentWBSLayout(); break;
    case GroupingTable::kNone: break;
  }
  if (!layout_) return;
  // The set drops repeated titles, so each is offered once.
  std::set<std::wstring> titles;
  for (const FieldDescriptor* field : GroupingFields(*catalog, table)) titles.insert(field->title);
  titles_ = SortedIgnoringCase({titles.begin(), titles.end()});
  const view::GroupSortBy* grouping = layout_->GetGroupSortBy();
  if (!grouping) return;
  for (const auto& key : grouping->sort_bys) {
    const FieldDescriptor* field = table == GroupingTable::kActivities ? catalog->FindActivityField(key->field_id)
                                   : table == GroupingTable::kWBS      ? catalog->FindWBSField(key->field_id)
                                                                       : catalog->FindProjectField(key->field_id);
    // A key whose field the catalog lacks still gets a row, with an empty title, so the later rows
    // keep their places.
    rows_.push_back({field ? field->title : std::wstring(), key->type});
  }
  current_ = rows_.empty() ? -1 : static_cast<int>(rows_.size()) - 1;
}

void SortModel::SetField(int row, const std::wstring& title) {
  if (row >= 0 && row < static_cast<int>(rows_.size())) rows_[static_cast<size_t>(row)].field_title = title;
}

void SortModel::SetDirection(int row, int32_t direction) {
  if (row >= 0 && row < static_cast<int>(rows_.size())) rows_[static_cast<size_t>(row)].direction = direction;
}

void SortModel::Add() {
  // With no current row the new one goes to the end: three rows give 2 here and insertion at 3. An
  // empty list gives -1 and insertion at 0.
  if (current_ < 0) current_ = static_cast<int>(rows_.size()) - 1;
  const int at = current_ + 1;
  rows_.insert(rows_.begin() + at, SortRow{});
  current_ = at;
}

void SortModel::Delete() {
  if (current_ < 0) return;
  rows_.erase(rows_.begin() + current_);
  // Removing the last of three rows moves the current row from 2 to 1; removing the only row
  // leaves -1, which means none.
  if (current_ >= static_cast<int>(rows_.size())) current_ = static_cast<int>(rows_.size()) - 1;
}

void SortModel::Apply() {
  const FieldCatalog* catalog = CatalogOf(context_);
  view::GroupSortBy* grouping = layout_ ? layout_->GetGroupSortBy() : nullptr;
  // Checked before the keys are cleared, so a missing catalog or grouping leaves the layout's keys
  // untouched.
  if (!catalog || !grouping) return;
  grouping->ClearSortBys();
  for (const SortRow& row : rows_) {
    const FieldDescriptor* field = table_ == GroupingTable::kActivities ? catalog->FindActivityFieldByTitle(row.field_title)
                                   : table_ == GroupingTable::kWBS      ? catalog->FindWBSFieldByTitle(row.field_title)
                                                                        : catalog->FindProjectFieldByTitle(row.field_title);
    if (!field) continue;
    grouping->AddSortBy(field->field_id, row.direction == 1 ? 1 : 0);
  }
}

}  // namespace primavera::dialogs
