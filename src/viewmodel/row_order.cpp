#include "viewmodel/row_order.h"

#include "model/records.h"
#include "viewmodel/row.h"

namespace primavera::view {

namespace {

bool IsShared(const s_val* value) { return value == s_val::get_null_value(); }

// Left first when `left_less` in ascending order; the reverse descending.
int Ordered(bool left_less, bool left_greater, bool ascending) {
  if (left_less) return ascending ? kLeftFirst : kRightFirst;
  if (left_greater) return ascending ? kRightFirst : kLeftFirst;
  return kTie;
}

// The document order of two records by an ordered value; false for equal ones.
bool ByRecordOrder(const s_val& left, const s_val& right, bool descending) {
  return descending ? left.greater(right) : left.less(right);
}

template <typename Sort>
void ForEachRowOfTree(Row& root, Sort sort) {
  std::vector<Row*> pending{&root};
  while (!pending.empty()) {
    Row* row = pending.back();
    pending.pop_back();
    sort(*row);
    for (auto& child : row->children) pending.push_back(child.get());
  }
}

}  // namespace

int CompareBySortKey(Row& left, Row& right, const SortBy& key) {
  const bool ascending = key.type == 0;
  if (left.IsActivityRow() && right.IsGroupRow()) return kLeftFirst;
  if (left.IsGroupRow() && right.IsActivityRow()) return kRightFirst;
  if (left.IsResourceRow() && right.IsResourceRow()) {
    const model::ResourceRecord* a = left.GetResource();
    const model::ResourceRecord* b = right.GetResource();
    if (!a || !b) return kTie;
    return Ordered(a->rsrc_id.less(b->rsrc_id), a->rsrc_id.greater(b->rsrc_id), ascending);
  }
  const s_val* a = left.GetValue(key.field_id);
  const s_val* b = right.GetValue(key.field_id);
  // Rows without a value go last ascending, first descending.
  if (IsShared(a) != IsShared(b)) return Ordered(!IsShared(a), IsShared(a), ascending);
  if (IsShared(a)) return kTie;
  return Ordered(a->less(*b), a->greater(*b), ascending);
}

int CompareWBSSequence(Row& left, Row& right) {
  if (!left.IsWBSRow() || !right.IsWBSRow()) return kTie;
  const model::WBSRecord* a = left.GetWBS();
  const model::WBSRecord* b = right.GetWBS();
  if (!a || !b) return kTie;
  const bool left_less =
      a->seq_num.equals(b->seq_num) ? a->load_index.less(b->load_index) : a->seq_num.less(b->seq_num);
  return left_less ? kLeftFirst : kRightFirst;
}

bool PrecedesBySortBys(Row& left, Row& right, const GroupSortBy& record) {
  const auto& keys = record.sort_bys;
  if (keys.empty()) return CompareWBSSequence(left, right) == kLeftFirst;
  for (const auto& key : keys) {
    const int outcome = CompareBySortKey(left, right, *key);
    if (outcome != kTie) return outcome == kLeftFirst;
  }
  const bool descending = keys.back()->IsDescending();
  if (left.IsActivityRow() && right.IsActivityRow() && left.GetActivity() && right.GetActivity())
    return ByRecordOrder(left.GetActivity()->load_index, right.GetActivity()->load_index, descending);
  if (left.IsWBSRow() && right.IsWBSRow() && left.GetWBS() && right.GetWBS())
    return ByRecordOrder(left.GetWBS()->load_index, right.GetWBS()->load_index, descending);
  if (left.IsProjectRow() && right.IsProjectRow() && left.GetProject() && right.GetProject())
    return ByRecordOrder(left.GetProject()->load_index, right.GetProject()->load_index, descending);
  if (left.IsExpenseRow() && right.IsExpenseRow() && left.GetExpense() && right.GetExpense())
    return ByRecordOrder(left.GetExpense()->cost_item_id, right.GetExpense()->cost_item_id, descending);
  return false;
}

bool PrecedesBySortKeys(Row& left, Row& right, const std::vector<std::unique_ptr<SortBy>>& keys) {
  if (keys.empty()) return false;
  for (const auto& key : keys) {
    const int outcome = CompareBySortKey(left, right, *key);
    if (outcome != kTie) return outcome == kLeftFirst;
  }
  const bool descending = keys.back()->IsDescending();
  if (left.IsRelationshipRow() && right.IsRelationshipRow()) {
    const model::ActivityRecord* a = left.GetActivity();
    const model::ActivityRecord* b = right.GetActivity();
    return a && b && ByRecordOrder(a->load_index, b->load_index, descending);
  }
  if (left.IsAssignmentRow() && right.IsAssignmentRow() && left.GetAssignment() && right.GetAssignment())
    return ByRecordOrder(left.GetAssignment()->taskrsrc_id, right.GetAssignment()->taskrsrc_id, descending);
  if (left.IsActivityCodeRow() && right.IsActivityCodeRow() && left.GetActivityCode() && right.GetActivityCode())
    return ByRecordOrder(left.GetActivityCode()->actv_code_id, right.GetActivityCode()->actv_code_id, descending);
  if (left.IsActivityStepRow() && right.IsActivityStepRow() && left.GetActivityStep() && right.GetActivityStep())
    return ByRecordOrder(left.GetActivityStep()->proc_id, right.GetActivityStep()->proc_id, descending);
  if (left.IsExpenseRow() && right.IsExpenseRow() && left.GetExpense() && right.GetExpense())
    return ByRecordOrder(left.GetExpense()->cost_item_id, right.GetExpense()->cost_item_id, descending);
  return false;
}

void SortResourceRows(Row& row) {
  auto precedes = [](const std::unique_ptr<Row>& a, const std::unique_ptr<Row>& b) {
    if (!a->IsResourceRow() || !b->IsResourceRow()) return false;
    const model::ResourceRecord* x = a->GetResource();
    const model::ResourceRecord* y = b->GetResource();
    if (!x || !y) return false;
    if (x->rsrc_seq_num.less(y->rsrc_seq_num)) return true;
    return x->rsrc_seq_num.equals(y->rsrc_seq_num) && x->load_index.less(y->load_index);
  };
  ForEachRowOfTree(row, [&](Row& each) {
    if (each.IsRootRow() || each.IsResourceRow()) StableMergeSort(each.children, precedes);
  });
}

void SortRowTree(Row& root, const GroupSortBy& record) {
  ForEachRowOfTree(root, [&](Row& each) {
    StableMergeSort(each.children, [&](const std::unique_ptr<Row>& a, const std::unique_ptr<Row>& b) {
      return PrecedesBySortBys(*a, *b, record);
    });
  });
}

}  // namespace primavera::view
