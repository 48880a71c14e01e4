/*
 * Builds the rows of a picker from the records of a document and turns the picked row into a
 * result text. The request's kind decides the columns, the records listed and the way the result
 * is put together. The constructor and SetSearch both go through Refill, which rebuilds all rows,
 * so a row index is good only until the next search. Hierarchical kinds use TreeRows, which keeps
 * the ancestors of each match; the others test record by record.
 */
#include "dialogs/model/value_picker_model.h"

#include <functional>
#include <unordered_set>
#include <utility>

#include "model/document.h"
#include "model/records.h"
#include "values/translator.h"

namespace primavera::dialogs {

namespace {

constexpr int32_t kSelectText = 1066;
constexpr int32_t kWBSCodeField = 433;

// One node of a tree in display order, with the index of its parent.
struct Node {
  // Index into the node list, or -1 for a top node. A parent always has a lower index than its
  // children.
  int parent;
  int level;
  std::vector<std::wstring> cells;
  // The text the search is tested against, which need not be the first cell.
  std::wstring compared;
};

// Walks trees from their tops, children in list order, each record once,
// without recursion; then keeps the nodes that match or hold a match.
template <typename Record>
std::vector<PickerRow> TreeRows(const std::vector<Record*>& tops,
                                const std::function<const std::vector<Record*>&(Record*)>& children,
                                const std::function<Node(Record*)>& make, const std::wstring& search) {
  std::vector<Node> nodes;
  std::unordered_set<const Record*> seen;
  struct Pending {
    Record* record;
    int parent;
    int level;
  };
  std::vector<Pending> stack;
  // Pushed in reverse because the stack hands back the last entry first; the first top is then
  // visited first. The children below are pushed the same way.
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) stack.push_back({*it, -1, 0});
  while (!stack.empty()) {
    const Pending next = stack.back();
    stack.pop_back();
    // Skips null records and those already visited, so a loop among the children cannot keep the
    // walk going.
    if (!next.record || !seen.insert(next.record).second) continue;
    // The parent and level that `make` fills in are placeholders, set properly here.
    Node node = make(next.record);
    node.parent = next.parent;
    node.level = next.level;
    nodes.push_back(std::move(node));
    const int index = static_cast<int>(nodes.size()) - 1;
    const auto& kids = children(next.record);
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back({*it, index, next.level + 1});
  }
  std::vector<bool> shown(nodes.size(), false);
  // Going backwards, every child is settled before its parent, so one pass carries a match up to
  // the top. With A at 0, B under A at 1 and C under B at 2, a match on C marks B, then A. A match
  // does not bring in the nodes below it.
  for (size_t i = nodes.size(); i-- > 0;) {
    if (BeginsWithSearch(nodes[i].compared, search)) shown[i] = true;
    if (shown[i] && nodes[i].parent >= 0) shown[static_cast<size_t>(nodes[i].parent)] = true;
  }
  std::vector<PickerRow> rows;
  for (size_t i = 0; i < nodes.size(); ++i)
    if (shown[i]) rows.push_back({nodes[i].level, std::move(nodes[i].cells)});
  return rows;
}

}  // namespace

std::wstring LowerForSearch(std::wstring_view text) {
  std::wstring lowered(text);
  // Each of these capitals lies 32 below its small letter: 65 becomes 97, and 0xC0 becomes 0xE0.
  // 0xD7 is the multiplication sign, which has no case.
  for (wchar_t& c : lowered)
    if ((c >= L'A' && c <= L'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) c = static_cast<wchar_t>(c + 32);
  return lowered;
}

// The search must already be lowered; only the text is lowered here. An empty search matches
// everything, and a text shorter than the search never matches.
bool BeginsWithSearch(std::wstring_view text, const std::wstring& lowered_search) {
  return LowerForSearch(text.substr(0, lowered_search.size())) == lowered_search;
}

ValuePickerModel::ValuePickerModel(const document::Document* document, PickerRequest request, std::wstring current)
    : document_(document), request_(std::move(request)), result_(std::move(current)) {
  // Each entry is a header text number and a width. The columns must agree in number and order
  // with the cells Refill makes for the same kind.
  switch (request_.kind) {
    case PickerKind::kActivityCode:
      columns_ = {{50835, 300}, {50832, 200}};
      break;
    case PickerKind::kPrimaryResource:
      columns_ = {{51235, 190}, {51234, 190}, {51239, 130}};
      break;
    case PickerKind::kWBS:
      columns_ = {{50158, 300}, {30358, 200}};
      break;
    case PickerKind::kRole:
      columns_ = {{1470, 130}, {51570, 130}};
      break;
    case PickerKind::kResourceCode:
      columns_ = {{51610, 130}, {50832, 130}};
      break;
    case PickerKind::kShift:
      columns_ = {{51680, 200}};
      break;
    case PickerKind::kNone:
      break;
  }
  Refill();
}

bool ValuePickerModel::IsTree() const {
  return request_.kind == PickerKind::kActivityCode || request_.kind == PickerKind::kPrimaryResource ||
         request_.kind == PickerKind::kWBS;
}

std::wstring ValuePickerModel::Title() const {
  std::wstring what;
  switch (request_.kind) {
    case PickerKind::kRole:
      // Field 800 asks for the role's label and 801 for its name; any other field gets a third
      // text. Pick makes its choice by the same field code.
      what = GetText(request_.field_code == 800 ? 1470 : request_.field_code == 801 ? 51570 : 51608);
      break;
    case PickerKind::kActivityCode:
    case PickerKind::kResourceCode:
      what = request_.code_type;
      break;
    default:
      what = columns_.empty() ? std::wstring() : GetText(columns_.front().header_text);
      break;
  }
  return GetText(kSelectText) + L" " + what;
}

void ValuePickerModel::SetSearch(std::wstring text) {
  search_ = std::move(text);
  Refill();
}

// Clears the rows first, so a null document gives an empty list.
void ValuePickerModel::Refill() {
  rows_.clear();
  if (!document_) return;
  const std::wstring search = LowerForSearch(search_);
  switch (request_.kind) {
    case PickerKind::kActivityCode: {
      std::vector<model::ActivityCodeRecord*> tops;
      // Only top values are tested for the code type; those below come in through their parents.
      for (const auto& value : document_->actvcode_list)
        if (!value->parent && value->code_type && value->code_type->actv_code_type.to_text() == request_.code_type)
          tops.push_back(value.get());
      // The explicit reference return type matters: a plain lambda would return a copy of the
      // list, and the reference passed on by std::function would dangle.
      rows_ = TreeRows<model::ActivityCodeRecord>(
          tops, [](model::ActivityCodeRecord* value) -> const auto& { return value->children; },
          [](model::ActivityCodeRecord* value) {
            // The first cell is the short name, but the search tests the full name.
            return Node{0, 0, {value->short_name.to_text(), value->actv_code_name.to_text()},
                        value->actv_code_name.to_text()};
          },
          search);
      break;
    }
    case PickerKind::kPrimaryResource: {
      std::vector<model::ResourceRecord*> tops;
      for (const auto& resource : document_->rsrc_list)
        if (!resource->parent) tops.push_back(resource.get());
      rows_ = TreeRows<model::ResourceRecord>(
          tops, [](model::ResourceRecord* resource) -> const auto& { return resource->children; },
          [](model::ResourceRecord* resource) {
            return Node{0,
                        0,
                        {resource->rsrc_short_name.to_text(), resource->rsrc_name.to_text(),
                         resource->rsrc_type.to_text()},
                        resource->rsrc_name.to_text()};
          },
          search);
      break;
    }
    case PickerKind::kWBS: {
      std::vector<model::WBSRecord*> tops;
      // Each project with a root element adds one tree; its root stands at level 0.
      for (const auto& project : document_->project_list)
        if (project->root_wbs) tops.push_back(project->root_wbs);
      rows_ = TreeRows<model::WBSRecord>(
          tops, [](model::WBSRecord* wbs) -> const auto& { return wbs->children; },
          [](model::WBSRecord* wbs) {
            return Node{0, 0, {wbs->GetFieldValue(kWBSCodeField)->to_text(), wbs->wbs_name.to_text()},
                        wbs->wbs_name.to_text()};
          },
          search);
      break;
    }
    case PickerKind::kRole: {
      // Depth first from the top roles; a role that does not match drops
      // its subtree, and a role with child roles always matches.
      std::unordered_set<const model::RoleRecord*> seen;
      std::vector<model::RoleRecord*> stack;
      for (auto it = document_->roles_list.rbegin(); it != document_->roles_list.rend(); ++it)
        if (!(*it)->parent) stack.push_back(it->get());
      while (!stack.empty()) {
        model::RoleRecord* role = stack.back();
        stack.pop_back();
        if (!role || !seen.insert(role).second) continue;
        const std::wstring name = role->role_name.to_text();
        // Only roles without children can be dropped, so no child is lost with its parent.
        if (role->children.empty() && !BeginsWithSearch(name, search)) continue;
        // Labelled by the parent's ID and its own, however deep it lies.
        std::wstring label = role->role_short_name.to_text();
        // Only the direct parent is named: C under B under A is labelled "B.C".
        if (role->parent) label = role->parent->role_short_name.to_text() + L"." + label;
        rows_.push_back({0, {std::move(label), name}});
        for (auto it = role->children.rbegin(); it != role->children.rend(); ++it) stack.push_back(*it);
      }
      break;
    }
    case PickerKind::kResourceCode:
      for (const auto& value : document_->rcatval_list) {
        // Values without a code type are left out, which also keeps the comparison from reading
        // through a null pointer.
        if (!value->code_type || value->code_type->rsrc_catg_type.to_text() != request_.code_type) continue;
        if (!BeginsWithSearch(value->rsrc_catg_name.to_text(), search)) continue;
        rows_.push_back({0, {value->rsrc_catg_short_name.to_text(), value->rsrc_catg_name.to_text()}});
      }
      break;
    case PickerKind::kShift:
      for (const auto& shift : document_->shift_list)
        if (BeginsWithSearch(shift->shift_name.to_text(), search)) rows_.push_back({0, {shift->shift_name.to_text()}});
      break;
    case PickerKind::kNone:
      break;
  }
}

// A row outside the current list keeps the earlier result.
void ValuePickerModel::Pick(int row) {
  if (row < 0 || static_cast<size_t>(row) >= rows_.size()) return;
  const std::vector<std::wstring>& cells = rows_[static_cast<size_t>(row)].cells;
  if (cells.empty()) return;
  switch (request_.kind) {
    case PickerKind::kPrimaryResource:
      // Joins short name and name with a dot, so cells "R1" and "Crane" give "R1.Crane".
      result_ = cells[0] + L"." + (cells.size() > 1 ? cells[1] : std::wstring());
      break;
    case PickerKind::kRole:
      result_ = request_.field_code == 800 || cells.size() < 2 ? cells[0] : cells[1];
      break;
    default:
      result_ = cells[0];
      break;
  }
}

}  // namespace primavera::dialogs
