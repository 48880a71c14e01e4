/*
 * Tests table rows against trees of filter criteria, and copies and tears down those trees. A
 * definition's root group walks its descendants with an explicit stack and stops as soon as an
 * outcome is settled. An entry picks the tested value by the kind of row and the family of its
 * field, then compares durations and units in hours and leaves other values to their own
 * comparison methods. Rows are only read, but evaluations on one thread share a stack, so each
 * must leave it at the height it found. The remaining functions classify filter ids and translate
 * the names of built-in filters.
 */
#include "viewmodel/filters.h"

#include "model/calendar_record.h"
#include "model/document.h"
#include "model/records.h"
#include "values/number_text.h"
#include "values/translator.h"
#include "viewmodel/ancestor_walk.h"
#include "viewmodel/document_lookups.h"
#include "viewmodel/row.h"
#include "viewmodel/tree_teardown.h"

namespace primavera::view {

namespace {

// Keys 1 to 6 name families of fields, where the field id tells which field is meant. The three
// larger keys are built-in field codes that need special treatment during matching.
constexpr int32_t kUnknownFieldKey = 1;
constexpr int32_t kUserFieldKey = 2;
constexpr int32_t kPeriodFieldKey = 3;
constexpr int32_t kActivityCodeKey = 4;
constexpr int32_t kProjectCodeKey = 5;
constexpr int32_t kResourceCodeKey = 6;
constexpr int32_t kPrimaryResourceKey = 148;
constexpr int32_t kWBSKey = 153;
constexpr int32_t kPrimaryRoleKey = 597;

// The id of a code field is its base plus the code type id, so field 2'000'015 is the activity
// code type 15.
constexpr int32_t kActivityCodeBase = 2'000'000;
constexpr int32_t kProjectCodeBase = 3'000'000;
constexpr int32_t kResourceCodeBase = 4'000'000;

// Absence is recognised by the address of this one object, so values must be passed on by pointer
// or reference; a copy would no longer count as absent.
const s_val* SharedNull() { return s_val::get_null_value(); }

// The code text of a row that has no code assignment of the type.
const s_string& EmptyText() {
  // Static because callers keep a pointer to it. It is a different object from the shared null, so
  // a row without a code is tested as having an empty text and not as having no value.
  static const s_string empty;
  return empty;
}

uint32_t TypeIdOf(int32_t field_id, int32_t base) { return static_cast<uint32_t>(field_id - base); }

// Never returns nullptr, even for rows that are not activities, so the caller does not go on to a
// second lookup. The result points into the document's record or to the shared empty text.
const s_val* ActivityCodeText(Row& row, int32_t field_id) {
  const model::ActivityRecord* activity = row.IsActivityRow() ? row.GetActivity() : nullptr;
  if (!activity || !activity->document) return &EmptyText();
  const auto* assignment =
      activity->document->FindActivityCodeAssignment(activity->task_id.value, TypeIdOf(field_id, kActivityCodeBase));
  if (assignment && assignment->code_value) return &assignment->code_value->short_name;
  return &EmptyText();
}

// An activity row is tested on the codes of the project it belongs to, a project row on its own;
// other rows count as having an empty code.
const s_val* ProjectCodeText(Row& row, int32_t field_id) {
  const model::Project* project = nullptr;
  if (row.IsActivityRow()) {
    if (const model::ActivityRecord* activity = row.GetActivity()) project = activity->project;
  } else if (row.IsProjectRow()) {
    project = row.GetProject();
  }
  if (!project || !project->document) return &EmptyText();
  const auto* assignment =
      project->document->FindProjectCodeAssignment(project->proj_id.value, TypeIdOf(field_id, kProjectCodeBase));
  if (assignment && assignment->code_value) return &assignment->code_value->proj_catg_short_name;
  return &EmptyText();
}

const s_val* ResourceCodeText(Row& row, int32_t field_id) {
  const model::ResourceRecord* resource = row.GetResource();
  if (!resource || !resource->document) return &EmptyText();
  const auto* assignment = resource->document->FindResourceCodeAssignment(resource->rsrc_id.value,
                                                                          TypeIdOf(field_id, kResourceCodeBase));
  if (assignment && assignment->code_value) return &assignment->code_value->rsrc_catg_short_name;
  return &EmptyText();
}

bool IsTextEmpty(const s_val& value) {
  const s_string* text = same_class<s_string>(value);
  return text ? text->text.empty() : value.to_text().empty();
}

// Hours in one unit: with 8 hours in a calendar day, an argument of 5 days becomes 40. Without a
// calendar, or for hours, the factor is 1 and the number is compared as it stands.
double HourFactor(const model::CalendarRecord* calendar, int32_t unit) {
  if (!calendar) return 1.0;
  switch (unit) {
    case kFilterUnitDays: return calendar->day_hr_cnt.as_double();
    case kFilterUnitWeeks: return calendar->week_hr_cnt.as_double();
    case kFilterUnitMonths: return calendar->month_hr_cnt.as_double();
    case kFilterUnitYears: return calendar->year_hr_cnt.as_double();
    default: return 1.0;
  }
}

// Durations and units, converted to hours with the row's calendar.
bool MatchesQuantity(Row& row, const s_val& v, const FilterValue* argument, int32_t test, bool is_duration) {
  const model::ActivityRecord* activity = row.GetActivity();
  const model::ResourceRecord* resource = row.GetResource();
  // A missing argument fails here, whereas for other kinds of value it lets the row pass.
  if ((!activity && !resource) || !argument) return false;
  const model::CalendarRecord* calendar = nullptr;
  // A duration on a row with an activity uses that activity's calendar, even when it has none.
  // Units go on to the resource's calendar in that case.
  if (is_duration)
    calendar = activity ? activity->calendar : resource->calendar;
  else
    calendar = activity && activity->calendar ? activity->calendar : (resource ? resource->calendar : nullptr);

  const s_val& lo = *argument->GetFirstValue();
  const s_val& hi = *argument->GetSecondValue();
  const bool hi_absent = !argument->HasSecondValue();
  const double x = v.as_double();
  const double a = lo.as_double() * HourFactor(calendar, argument->GetFirstUnit());
  const double b = hi.as_double() * HourFactor(calendar, argument->GetSecondUnit());
  const bool v_absent = &v == SharedNull();
  // Durations match only values that are null alike; units ignore the flag.
  const bool same_null = !is_duration || lo.is_null == v.is_null;
  switch (test) {
    case kFilterEquals: return same_null && x == a;
    // For durations a null and a non-null value differ even when their numbers are equal. For
    // units only the shared null passes without a comparison.
    case kFilterNotEqual: return is_duration ? (!same_null || !(x == a)) : (v_absent || !(x == a));
    case kFilterGreater: return same_null && x > a;
    case kFilterGreaterOrEqual: return same_null && x >= a;
    case kFilterLess: return same_null && x < a;
    case kFilterLessOrEqual: return same_null && x <= a;
    // Both bounds belong to the range: with 8 and 16 hours, 8 and 16 match. Without an upper
    // bound, everything from 8 up matches.
    case kFilterWithinRange: return hi_absent ? x >= a : (a <= x && x <= b);
    case kFilterNotWithinRange:
      if (v_absent) return true;
      return hi_absent ? x < a : (x < a || x > b);
    // The text tests and Is under end here, so they fail for every duration or units value.
    default: return false;
  }
}

// For these keys the equality tests and Is under compare with the argument's first text instead of
// its parsed value. The other tests use the parsed value whatever the key.
bool UsesArgumentText(int32_t key) {
  return key == kActivityCodeKey || key == kProjectCodeKey || key == kPrimaryResourceKey || key == kWBSKey;
}

}  // namespace

std::wstring FilterTestCaption(int32_t test) {
  if (test < 0 || test >= kFilterTestCount) return {};
  return GetText(kFilterTestTextIds[test]);
}

// --- FilterGroup ---

FilterGroup::FilterGroup(const FilterGroup& other) : combine_mode(other.combine_mode), parent_(other.parent_) {
  // Each pair is a source group and its still childless copy. The raw pointers stay valid while
  // the child vectors grow, because the nodes live on the heap and only their owners move.
  std::vector<std::pair<const FilterGroup*, FilterGroup*>> pending{{&other, this}};
  while (!pending.empty()) {
    const auto [source, target] = pending.back();
    pending.pop_back();
    for (const auto& child : source->children_) {
      std::unique_ptr<FilterGroup> copy = child->CopyNode();
      FilterGroup* made = copy.get();
      target->AddChild(std::move(copy));
      // An entry is complete once copied. A group comes out of CopyNode empty, so it is queued to
      // have its children copied in turn.
      if (!child->IsEntry()) pending.emplace_back(child.get(), made);
    }
  }
}

FilterGroup::~FilterGroup() {
  DestroyWithoutRecursion(std::move(children_), [](FilterGroup& node) -> auto& { return node.children_; });
}

// Copies the mode only. Calling the copy constructor here would copy the children too, and the
// loop there would then add them a second time.
std::unique_ptr<FilterGroup> FilterGroup::CopyNode() const { return std::make_unique<FilterGroup>(combine_mode); }

void FilterGroup::AddChild(std::unique_ptr<FilterGroup> node) {
  // Dropping null here keeps every child pointer valid, which the copying and matching loops rely
  // on when they dereference children unchecked.
  if (!node) return;
  node->parent_ = this;
  children_.push_back(std::move(node));
}

// Walks depth first; a frame holds a group and the index of its next child. In an all group whose
// entries give true, false, true, the second answer settles the group as false and the third entry
// is not asked.
bool FilterGroup::Matches(Row& row) const {
  struct Frame {
    const FilterGroup* group;
    size_t next;
  };
  // One stack per thread, reused from row to row; `base` keeps a nested
  // evaluation apart from the one that called it.
  thread_local std::vector<Frame> stack;
  const size_t base = stack.size();
  stack.push_back({this, 0});
  bool result = false;
  while (stack.size() > base) {
    Frame& frame = stack.back();
    // An empty group arrives here at once, which makes it true for all and false for any.
    if (frame.next == frame.group->children_.size()) {
      // Nothing decided early: all matched, or none of any did.
      result = !frame.group->IsAnyOf();
      stack.pop_back();
    } else {
      // The index moves on before anything is pushed, because a push can reallocate the stack and
      // leave the frame reference dangling.
      const FilterGroup* child = frame.group->children_[frame.next++].get();
      if (!child->IsEntry()) {
        stack.push_back({child, 0});
        continue;
      }
      // The frame must not be used after this call either, since a nested evaluation may grow the
      // same stack.
      result = child->Matches(row);
    }
    // A result that decides its group decides it at once, and so on upwards.
    while (stack.size() > base && stack.back().group->IsAnyOf() == result) stack.pop_back();
  }
  return result;
}

// --- FilterEntry ---

int32_t FilterKeyOfFieldId(int32_t field_id) {
  // The ranges are tested from the top down: 5'000'000 gives the period key, 3'000'012 the project
  // code key, 2'999'999 the activity code key and 999'999 the unknown key, with which an entry
  // matches no row.
  if (field_id >= 5'000'000) return kPeriodFieldKey;
  if (field_id >= kProjectCodeBase) return field_id >= kResourceCodeBase ? kUserFieldKey : kProjectCodeKey;
  if (field_id >= kActivityCodeBase) return kActivityCodeKey;
  if (field_id >= 1'000'000) return kUserFieldKey;
  return kUnknownFieldKey;
}

FilterEntry::FilterEntry(int32_t key, int32_t test, int32_t field_id)
    : FilterGroup(kCombineAll), key_(key), test_(test), field_id_(field_id) {}

std::unique_ptr<FilterEntry> FilterEntry::WithKey(int32_t key, int32_t test) {
  // The constructor is private, so make_unique cannot reach it.
  return std::unique_ptr<FilterEntry>(new FilterEntry(key, test, 0));
}

std::unique_ptr<FilterEntry> FilterEntry::WithFieldId(int32_t field_id, int32_t test) {
  return std::unique_ptr<FilterEntry>(new FilterEntry(FilterKeyOfFieldId(field_id), test, field_id));
}

FilterEntry::FilterEntry(const FilterEntry& other)
    : FilterGroup(other.combine_mode),
      field_known(other.field_known),
      first_argument_text(other.first_argument_text),
      second_argument_text(other.second_argument_text),
      field_name_text(other.field_name_text),
      key_(other.key_),
      test_(other.test_),
      field_id_(other.field_id_) {
  // Every argument is copied into a new object, so changing one in the copy leaves the source
  // entry alone. The parent stays null until AddChild sets it.
  for (const auto& value : other.values_) values_.push_back(std::make_unique<FilterValue>(*value));
}

FilterEntry::~FilterEntry() = default;

std::unique_ptr<FilterGroup> FilterEntry::CopyNode() const { return std::make_unique<FilterEntry>(*this); }

void FilterEntry::ReplaceFirstValue(std::unique_ptr<FilterValue> value) {
  // A null value leaves the present argument in place.
  if (values_.empty() || !value) return;
  values_.front() = std::move(value);
}

bool FilterEntry::Matches(Row& row) const {
  // A criterion the program cannot evaluate fails instead of passing rows:
  // an unknown test code, or a field the catalogue did not know.
  if (test_ < 0 || test_ >= kFilterTestCount) return false;
  if (!field_known || key_ == kUnknownFieldKey) return false;
  // Only the first value takes part in the test; a range keeps both its bounds inside that one
  // value.
  const FilterValue* argument = values_.empty() ? nullptr : values_.front().get();

  // Is under on the primary resource or role: the named record is the row's
  // own or one of its ancestors.
  if (test_ == kFilterIsUnder && (key_ == kPrimaryResourceKey || key_ == kPrimaryRoleKey)) {
    // The record's short name is the part before the first dot, so "R1.Crane" names R1. An
    // argument without a dot matches nothing.
    std::wstring_view text = argument ? std::wstring_view(argument->GetFirstText()) : std::wstring_view();
    const size_t dot = text.find(L'.');
    if (argument && dot == std::wstring_view::npos) return false;
    text = text.substr(0, dot);
    if (key_ == kPrimaryResourceKey) {
      const model::ActivityRecord* activity = row.IsActivityRow() ? row.GetActivity() : nullptr;
      if (!activity || !activity->document) return false;
      const model::ResourceRecord* named = FindResourceByShortName(activity->document, text);
      if (!named) return false;
      // The walk starts at the row's own resource, so naming that one matches too. Records are
      // compared by address, which works because both come from the same document.
      return AnyOfSelfAndAncestors(
          static_cast<const model::ResourceRecord*>(activity->primary_resource),
          [](const model::ResourceRecord* r) -> const model::ResourceRecord* { return r->parent; },
          [named](const model::ResourceRecord* r) { return r == named; });
    }
    const model::ResourceRecord* resource = row.IsResourceRow() ? row.GetResource() : nullptr;
    if (!resource || !resource->document) return false;
    const model::RoleRecord* named = resource->document->FindRoleByShortName(text);
    if (!named) return false;
    return AnyOfSelfAndAncestors(
        static_cast<const model::RoleRecord*>(resource->primary_role),
        [](const model::RoleRecord* r) -> const model::RoleRecord* { return r->parent; },
        [named](const model::RoleRecord* r) { return r == named; });
  }

  // The tested value. A role row is tested on its own value of the field:
  // for the Role ID that is the role's short name, as the role table shows it.
  const s_val* v = nullptr;
  if (row.IsResourceRow()) {
    v = key_ == kResourceCodeKey ? ResourceCodeText(row, field_id_) : nullptr;
  } else if (row.IsRoleRow()) {
    v = row.GetValue(key_);
  } else if (key_ == kActivityCodeKey) {
    v = ActivityCodeText(row, field_id_);
  } else if (key_ == kProjectCodeKey) {
    v = ProjectCodeText(row, field_id_);
  }
  // The user and period keys only name a family, so the row is asked by field id; built-in fields
  // have field id 0 and are asked by key. Role rows have already been asked, and a null answer
  // there fails the criterion.
  if (!v && !row.IsRoleRow())
    v = row.GetValue(key_ == kUserFieldKey || key_ == kPeriodFieldKey ? field_id_ : key_);
  if (!v) return false;

  // Quantities must leave before the check for a missing argument, which would let them pass.
  if (v->is_duration()) return MatchesQuantity(row, *v, argument, test_, true);
  if (v->is_unit()) return MatchesQuantity(row, *v, argument, test_, false);

  if (!argument) return true;
  const s_val& lo = *argument->GetFirstValue();
  const s_val& hi = *argument->GetSecondValue();
  const bool hi_absent = !argument->HasSecondValue();
  const bool v_absent = v == SharedNull();
  // This has to stay a reference, because the equality test below recognises a missing argument by
  // its address.
  const s_val& c = UsesArgumentText(key_) ? argument->GetFirstTextValue() : lo;
  switch (test_) {
    case kFilterContains: return v->contains_text(lo);
    case kFilterDoesNotContain: return !v->contains_text(lo);
    case kFilterEndsWith: return v->ends_with_text(lo);
    case kFilterEquals:
      // An argument that is the shared null matches rows whose text is empty. Other texts are
      // compared without regard to case.
      if (v->is_string()) return &c == SharedNull() ? IsTextEmpty(*v) : v->equals_ignore_case(c);
      return v->equals(c);
    case kFilterNotEqual:
      if (v_absent) return true;
      if (v->is_string()) return !v->equals_ignore_case(c);
      return v->not_equals(c);
    case kFilterStartsWith: return v->starts_with_text(lo);
    case kFilterGreater: return v->greater(lo);
    case kFilterGreaterOrEqual: return v->greater_equal(lo);
    case kFilterLess: return v->less(lo);
    case kFilterLessOrEqual: return v->less_equal(lo);
    // The range includes its bounds: 10 to 20 accepts both 10 and 20, and without an upper bound
    // everything from 10 up.
    case kFilterWithinRange: return lo.less_equal(*v) && (hi_absent || v->less_equal(hi));
    case kFilterNotWithinRange:
      if (v_absent) return true;
      // The exact opposite for a present value: 10 and 20 fail, 9 and 21 pass. Without an upper
      // bound only values below 10 pass.
      return hi_absent ? v->less(lo) : (v->less(lo) || hi.less(*v));
    // Hierarchy is tested as a text prefix: the argument "A.1" covers "A.1" itself and "A.1.2".
    case kFilterIsUnder: return v->starts_with_text(c);
    default: return false;
  }
}

// --- FilterDefinition ---

FilterDefinition::FilterDefinition(const FilterDefinition& other)
    : text_list_1(other.text_list_1),
      text_list_2(other.text_list_2),
      extra_text_1(other.extra_text_1),
      extra_text_2(other.extra_text_2),
      p6_filter_number(other.p6_filter_number),
      usable(other.usable),
      name_(other.name_),
      root_(other.root_ ? std::make_unique<FilterGroup>(*other.root_) : nullptr),
      id_(other.id_),
      id_kind_(other.id_kind_) {}

FilterDefinition::~FilterDefinition() = default;

void FilterDefinition::SetId(const std::wstring& text) {
  // The length is checked first, so a text of 36 characters is never read as a number, even if it
  // begins with digits.
  if (text.size() == 36) {
    id_kind_ = 3;
    id_ = text;
    return;
  }
  const int32_t number = ParseLong(text);
  // "-1000" gives kind 2, while "-999" and "-1" give kind 0. "57" gives kind 3 and leaves the
  // earlier id text standing.
  if (number < -999) {
    id_kind_ = 2;
    id_ = text;
  } else if (number < 0) {
    id_kind_ = 0;
    id_ = text;
  } else {
    id_kind_ = 3;
  }
}

// --- FilterSelection ---

void FilterSelection::RemoveFilter(const FilterDefinition* definition) { std::erase(filters, definition); }

// A definition without a root therefore fails a selection that needs all filters, and in one that
// needs any it leaves the answer to the others.
bool FilterSelection::DefinitionMatches(const FilterDefinition* definition, Row& row) {
  const FilterGroup* root = definition ? definition->GetRoot() : nullptr;
  return root && root->Matches(row);
}

bool FilterSelection::Matches(Row& row) const {
  return MatchesWith([&row](const FilterDefinition* definition) { return DefinitionMatches(definition, row); });
}

std::wstring ShownFilterName(const FilterDefinition& filter) {
  std::wstring name = filter.GetName();
  // A filter of another kind keeps its name even when it happens to equal a predefined one.
  if (filter.GetIdKind() != 0) return name;
  // The predefined filter names of the interface texts, and the field and
  // activity type words that name the Critical, Level of Effort and Longest
  // Path filters.
  static constexpr int32_t kNameIds[] = {3134,   3135,   3136,   3139,   3140,   3141,  3142,  3143, 3146,
                                         3147,   3150,   300115, 300116, 300117, 300118, 40223, 51497, 57083};
  // The English texts are loaded on the first call that gets this far and then kept, whatever the
  // interface language is.
  static const Translator::TextTable english = [] {
    Translator::TextTable table;
    LoadEnglishTexts(table);
    return table;
  }();
  for (int32_t id : kNameIds) {
    const auto found = english.find(id);
    // The name must equal the English text exactly, including case.
    if (found == english.end() || found->second != name) continue;
    std::wstring shown = GetText(id);
    // Without a text in the interface language the stored name is shown, so a non-empty name never
    // turns blank.
    return shown.empty() ? name : shown;
  }
  return name;
}

bool IsFilterIdKept(const std::wstring& id, int32_t list_kind) {
  // Ids are compared as text. "-108" is kept only in the WBS list, and an id not named here, such
  // as "-109", is kept in every list.
  if (id == L"-100" || id == L"-101" || id == L"-107") return false;
  if (id == L"-108") return list_kind == 1;
  return true;
}

}  // namespace primavera::view
