/*
 * Compares rows for display and sorts the children of rows in place. A comparison goes key by key:
 * the kinds of the two rows may settle it, otherwise their values do, and the first key that is
 * not a tie decides; after the last key a load index or id breaks the tie. SortRowTree walks the
 * tree and hands each child list to one ChildrenSort, which gathers what the comparison needs into
 * buffers, sorts row indices and then moves the rows. Its comparison lambda restates the rules of
 * PrecedesBySortBys, so the two have to change together.
 */
#include "viewmodel/row_order.h"

#include "model/records.h"
#include "viewmodel/row.h"

namespace primavera::view {

namespace {

// Compares addresses, not contents: only the one shared null object counts as a missing value. A
// null held in an object of its own goes on to the ordinary comparison.
bool IsShared(const s_val* value) { return value == s_val::get_null_value(); }

// Left first when `left_less` in ascending order; the reverse descending.
int Ordered(bool left_less, bool left_greater, bool ascending) {
  if (left_less) return ascending ? kLeftFirst : kRightFirst;
  if (left_greater) return ascending ? kRightFirst : kLeftFirst;
  // Values that are neither less nor greater tie, which gives the next key its turn.
  return kTie;
}

// The document order of two records by an ordered value; false for equal ones.
bool ByRecordOrder(const s_val& left, const s_val& right, bool descending) {
  return descending ? left.greater(right) : left.less(right);
}

// Keeps its own stack, so a deep tree costs heap memory and not call depth. The callback runs
// before the row's children are pushed and may reorder them: the stack holds Row pointers, which
// stay valid while the owning unique_ptrs move about.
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

// One key's outcome for two values of it.
int CompareSortValues(const s_val* a, const s_val* b, bool ascending) {
  // Rows without a value go last ascending, first descending.
  if (IsShared(a) != IsShared(b)) return Ordered(!IsShared(a), IsShared(a), ascending);
  if (IsShared(a)) return kTie;
  return Ordered(a->less(*b), a->greater(*b), ascending);
}

// The rows' own rules before their values: activities before bands, and
// resources by id.
int CompareByRowKind(Row& left, Row& right, bool ascending) {
  // Activity against band ignores `ascending`, so activities stay ahead of bands in a descending
  // sort too.
  if (left.IsActivityRow() && right.IsGroupRow()) return kLeftFirst;
  if (left.IsGroupRow() && right.IsActivityRow()) return kRightFirst;
  // Two resource rows are settled here whatever field the key names; a missing record makes them
  // tie.
  if (left.IsResourceRow() && right.IsResourceRow()) {
    const model::ResourceRecord* a = left.GetResource();
    const model::ResourceRecord* b = right.GetResource();
    if (!a || !b) return kTie;
    return Ordered(a->rsrc_id.less(b->rsrc_id), a->rsrc_id.greater(b->rsrc_id), ascending);
  }
  // Means that the kinds do not decide. It must stay negative, because CompareBySortKey takes any
  // result from 0 up, kTie included, as final.
  return -1;
}

}  // namespace

int CompareBySortKey(Row& left, Row& right, const SortBy& key) {
  // Any type other than 0 compares as descending.
  const bool ascending = key.type == 0;
  if (const int by_kind = CompareByRowKind(left, right, ascending); by_kind >= 0) return by_kind;
  return CompareSortValues(left.GetValue(key.field_id), right.GetValue(key.field_id), ascending);
}

// Orders by seq_num, then by load_index where those are equal: (5, load 2) goes before (5, load
// 7). With both records present the answer is never kTie; a full match gives kRightFirst, which
// PrecedesBySortBys turns into false, so a stable merge leaves the pair as it was.
int CompareWBSSequence(Row& left, Row& right) {
  if (!left.IsWBSRow() || !right.IsWBSRow()) return kTie;
  const model::WBSRecord* a = left.GetWBS();
  const model::WBSRecord* b = right.GetWBS();
  if (!a || !b) return kTie;
  const bool left_less =
      a->seq_num.equals(b->seq_num) ? a->load_index.less(b->load_index) : a->seq_num.less(b->seq_num);
  return left_less ? kLeftFirst : kRightFirst;
}

namespace {

// The last resort of the main tables: the document order of the records.
bool PrecedesByRecordOrder(Row& left, Row& right, bool descending) {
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

}  // namespace

bool PrecedesBySortBys(Row& left, Row& right, const GroupSortBy& record) {
  const auto& keys = record.sort_bys;
  if (keys.empty()) return CompareWBSSequence(left, right) == kLeftFirst;
  for (const auto& key : keys) {
    const int outcome = CompareBySortKey(left, right, *key);
    if (outcome != kTie) return outcome == kLeftFirst;
  }
  // The tie-break takes its direction from the last key: if that is descending, load index 9 goes
  // before 4.
  return PrecedesByRecordOrder(left, right, keys.back()->IsDescending());
}

bool PrecedesBySortKeys(Row& left, Row& right, const std::vector<std::unique_ptr<SortBy>>& keys) {
  if (keys.empty()) return false;
  for (const auto& key : keys) {
    const int outcome = CompareBySortKey(left, right, *key);
    if (outcome != kTie) return outcome == kLeftFirst;
  }
  const bool descending = keys.back()->IsDescending();
  // A relationship row is placed by the load index of the activity it returns; if either activity
  // is missing, the pair keeps its order.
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
  // The merge asks whether the right item precedes the left one, so false leaves a pair as it
  // stands. That is how rows of other kinds, or without a record, keep their place.
  auto precedes = [](const std::unique_ptr<Row>& a, const std::unique_ptr<Row>& b) {
    if (!a->IsResourceRow() || !b->IsResourceRow()) return false;
    const model::ResourceRecord* x = a->GetResource();
    const model::ResourceRecord* y = b->GetResource();
    if (!x || !y) return false;
    if (x->rsrc_seq_num.less(y->rsrc_seq_num)) return true;
    return x->rsrc_seq_num.equals(y->rsrc_seq_num) && x->load_index.less(y->load_index);
  };
  // The walk visits the whole tree, but only child lists under a root or resource row are sorted.
  ForEachRowOfTree(row, [&](Row& each) {
    if (each.IsRootRow() || each.IsResourceRow()) StableMergeSort(each.children, precedes);
  });
}

namespace {

// What the sort of one level reads of a row, fetched once per row: its kind
// as far as the order cares, the id or load index that breaks ties, and the
// key values.
enum class SortKind : uint8_t { kOther, kActivity, kGroup, kResource, kWBS, kProject, kExpense };

struct SortFacts {
  SortKind kind = SortKind::kOther;
  // Absent for rows whose record is missing.
  bool has_order = false;
  int64_t order = 0;
};

// The first matching kind wins. `order` is a load index for activity, WBS and project rows but an
// id for resource and expense rows, so it can be compared only between rows of one kind.
SortFacts FactsOf(const Row& row) {
  SortFacts facts;
  if (row.IsActivityRow()) {
    facts.kind = SortKind::kActivity;
    if (const model::ActivityRecord* a = row.GetActivity()) facts = {facts.kind, true, a->load_index.value};
  } else if (row.IsGroupRow()) {
    facts.kind = SortKind::kGroup;
  } else if (row.IsResourceRow()) {
    facts.kind = SortKind::kResource;
    if (const model::ResourceRecord* r = row.GetResource()) facts = {facts.kind, true, r->rsrc_id.value};
  } else if (row.IsWBSRow()) {
    facts.kind = SortKind::kWBS;
    if (const model::WBSRecord* w = row.GetWBS()) facts = {facts.kind, true, w->load_index.value};
  } else if (row.IsProjectRow()) {
    facts.kind = SortKind::kProject;
    if (const model::Project* p = row.GetProject()) facts = {facts.kind, true, p->load_index.value};
  } else if (row.IsExpenseRow()) {
    facts.kind = SortKind::kExpense;
    if (const model::ExpenseRecord* e = row.GetExpense()) facts = {facts.kind, true, e->cost_item_id.value};
  }
  return facts;
}

// A date key read out once: dates order by (null, seconds), and a row
// without the field (the shared null) goes last ascending.
struct DateKey {
  bool absent = false;
  bool is_null = false;
  int64_t seconds = 0;
};

int CompareDateKeys(const DateKey& a, const DateKey& b, bool ascending) {
  if (a.absent != b.absent) return Ordered(!a.absent, a.absent, ascending);
  if (a.absent) return kTie;
  // A null date ranks after a real one ascending: with a null and b at 100 seconds, `less` is
  // false and `greater` true, giving kRightFirst, or kLeftFirst when descending. The seconds count
  // only when both null flags agree.
  const bool less = a.is_null != b.is_null ? !a.is_null : a.seconds < b.seconds;
  const bool greater = a.is_null != b.is_null ? a.is_null : a.seconds > b.seconds;
  return Ordered(less, greater, ascending);
}

}  // namespace

// `values` and `dates` are laid out row by row: with 3 keys, key 1 of row 2 sits at 2 * 3 + 1 = 7.
// `date_key` has one flag per key, while `facts` and `order` have one entry per row.
struct ChildrenSort::Buffers {
  std::vector<const s_val*> values;
  std::vector<DateKey> dates;
  std::vector<uint8_t> date_key;
  std::vector<SortFacts> facts;
  std::vector<uint32_t> order;
  std::vector<std::unique_ptr<Row>> sorted;
};

// Keeps a reference to the record, which therefore has to outlive this object; the keys are read
// afresh at each Sort.
ChildrenSort::ChildrenSort(const GroupSortBy& record, bool activity_pairs_only)
    : record_(record), activity_pairs_only_(activity_pairs_only), buffers_(std::make_unique<Buffers>()) {}

// Defined here because destroying the unique_ptr needs the complete Buffers type, which the header
// only declares.
ChildrenSort::~ChildrenSort() = default;

void ChildrenSort::Sort(std::vector<std::unique_ptr<Row>>& children) {
  const auto& keys = record_.sort_bys;
  const size_t key_count = keys.size();
  const size_t n = children.size();
  // Returning on an empty key list is also what allows keys.back() further down.
  if (n < 2 || key_count == 0) return;
  // Plain references, not a structured binding: the comparison lambda
  // captures them.
  Buffers& buffers = *buffers_;
  auto& values = buffers.values;
  auto& dates = buffers.dates;
  auto& date_key = buffers.date_key;
  auto& facts = buffers.facts;
  auto& order = buffers.order;
  auto& sorted = buffers.sorted;
  // The order of PrecedesBySortBys, with everything it reads of a row
  // fetched once rather than once per comparison.
  values.resize(n * key_count);
  facts.resize(n);
  // The values and the activities' load order are asked for first and read
  // after: a freshly loaded schedule's records are out of the cache, and
  // asking ahead lets their reads overlap instead of waiting one by one.
  for (size_t i = 0; i < n; ++i) {
    for (size_t k = 0; k < key_count; ++k) {
      // These pointers are used until the merge is done, so the values have to stay where they are
      // through the later GetValue calls.
      const s_val* v = children[i]->GetValue(keys[k]->field_id);
      values[i * key_count + k] = v;
      __builtin_prefetch(v);
    }
    if (children[i]->IsActivityRow())
      if (const model::ActivityRecord* a = children[i]->GetActivity()) __builtin_prefetch(&a->load_index);
  }
  for (size_t i = 0; i < n; ++i) facts[i] = FactsOf(*children[i]);
  // Keys whose values are all dates are compared from a copy of their
  // numbers, next to each other in memory.
  date_key.assign(key_count, 1);
  for (size_t i = 0; i < n; ++i)
    for (size_t k = 0; k < key_count; ++k) {
      const s_val* v = values[i * key_count + k];
      // One present value that is not a date sends the whole key back to CompareSortValues.
      // Missing values do not count against it.
      if (!IsShared(v) && !v->is_date()) date_key[k] = 0;
    }
  dates.resize(n * key_count);
  for (size_t i = 0; i < n; ++i)
    for (size_t k = 0; k < key_count; ++k) {
      if (!date_key[k]) continue;
      const s_val* v = values[i * key_count + k];
      dates[i * key_count + k] = {IsShared(v), v->is_null, v->as_time()};
    }
  order.resize(n);
  // Starting from 0, 1, 2, ... lets the stable merge keep the present order of rows that tie.
  for (size_t i = 0; i < n; ++i) order[i] = static_cast<uint32_t>(i);
  const bool last_descending = keys.back()->IsDescending();
  const bool activity_pairs_only = activity_pairs_only_;
  StableMergeSort(order, [&](uint32_t a, uint32_t b) {
    const SortFacts& left = facts[a];
    const SortFacts& right = facts[b];
    if (activity_pairs_only && (left.kind != SortKind::kActivity || right.kind != SortKind::kActivity)) return false;
    for (size_t k = 0; k < key_count; ++k) {
      const bool ascending = keys[k]->type == 0;
      int outcome;
      if (left.kind == SortKind::kActivity && right.kind == SortKind::kGroup) {
        outcome = kLeftFirst;
      } else if (left.kind == SortKind::kGroup && right.kind == SortKind::kActivity) {
        outcome = kRightFirst;
      } else if (left.kind == SortKind::kResource && right.kind == SortKind::kResource) {
        outcome = !left.has_order || !right.has_order
                      ? kTie
                      : Ordered(left.order < right.order, left.order > right.order, ascending);
      } else if (date_key[k]) {
        outcome = CompareDateKeys(dates[a * key_count + k], dates[b * key_count + k], ascending);
      } else {
        outcome = CompareSortValues(values[a * key_count + k], values[b * key_count + k], ascending);
      }
      if (outcome != kTie) return outcome == kLeftFirst;
    }
    // Resource rows are left out because their ids have already tied under every key; bands and
    // other kinds carry no order.
    if (left.kind != right.kind || !left.has_order || !right.has_order || left.kind == SortKind::kResource ||
        left.kind == SortKind::kGroup || left.kind == SortKind::kOther)
      return false;
    return last_descending ? left.order > right.order : left.order < right.order;
  });
  sorted.clear();
  sorted.reserve(n);
  // Each index occurs once, so each child moves once: order {2, 0, 1} puts the third child first.
  // After the swap `sorted` holds the emptied pointers, which the next call clears.
  for (const uint32_t i : order) sorted.push_back(std::move(children[i]));
  children.swap(sorted);
}

void SortRowTree(Row& root, const GroupSortBy& record) {
  // One instance serves the whole walk, so buffers grown for a wide child list are reused for
  // later ones.
  ChildrenSort sort(record, false);
  ForEachRowOfTree(root, [&](Row& each) {
    auto& children = each.children;
    if (children.size() < 2) return;
    // ChildrenSort::Sort does nothing without keys, so the WBS sequence order has to come through
    // PrecedesBySortBys here.
    if (record.sort_bys.empty()) {
      StableMergeSort(children, [&](const std::unique_ptr<Row>& a, const std::unique_ptr<Row>& b) {
        return PrecedesBySortBys(*a, *b, record);
      });
      return;
    }
    sort.Sort(children);
  });
}

}  // namespace primavera::view
