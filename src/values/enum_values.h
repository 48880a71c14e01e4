#pragma once
// The P6 enumerated values: fields that P6 stores as code words ("TT_Task",
// "CS_MSO", "PR_FS", ...). Each class holds the code as a 32-bit integer and
// converts between three forms of it: the P6 code word that XER files carry
// and that our own files store as filter arguments, the English name that
// the constructors accept besides the word, and the display text in the
// user's language, read from the Translator when shown.
//
// All twenty classes are one template, `s_enum`, over a constant code table
// per class (enum_tables.cpp). A class publishes only the constructors and
// members it has: the 8-bit constructor (the XER reader), the wide one
// (spreadsheets, P6 XML, filter arguments), `to_code` and `get_sort_rank`.
//
// Parsing compares the whole text with the accepted words, exactly and
// case-sensitively; the first equal word gives the code. A text that matches
// nothing leaves the class's start code; nothing is ever reported. The 8-bit
// constructors read bytes as code page 1252 (the accented names hold only
// letters whose 1252 byte equals their code point, é is E9), so names in
// other scripts are recognised in wide form only. Construction neither
// allocates nor touches the Translator.
//
// Values order by code or by rank (ranks put the values in the alphabetical
// order of their English display texts); equal ranks, possible only for
// codes outside the table, fall back to the code, so every class's six
// comparisons form one total order consistent with `equals` (the codes are
// equal). Against a value of another class, or the shared null value, every
// comparison is false. Values hold no shared state: they may be read on any
// thread; `to_text` reads the Translator, which is filled once at start.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "values/s_val.h"

namespace primavera {

// One code of an enumerated class.
struct EnumCode {
  int32_t code = 0;
  // P6 code word; empty when the code has none. ASCII only.
  std::string_view word;
  // Id of the translated display text; 0 when there is none.
  int32_t text_id = 0;
  // Place in the sort order of the classes that order by rank.
  int32_t rank = 0;
  // Further texts the constructors accept, tested after the word, in order;
  // the first empty entry ends the list.
  std::array<std::wstring_view, 9> names{};
  // Untranslated text shown after the translated one, or alone without one.
  std::wstring_view fixed_text;
};

// The code table of one class.
struct EnumTable {
  // In the order their words are tested.
  std::span<const EnumCode> codes;
  // What a constructor leaves when it recognises nothing.
  int32_t start_code = 0;
  bool by_rank = false;
  // Rank of codes that have no row.
  int32_t missing_rank = 0;
};

// The row whose word or names equal `text` exactly, or nullptr. The 8-bit
// form compares bytes read as code page 1252.
const EnumCode* FindEnumWord(const EnumTable& table, std::string_view bytes);
const EnumCode* FindEnumWord(const EnumTable& table, std::wstring_view text);
// The row of `code`, or nullptr.
const EnumCode* FindEnumCode(const EnumTable& table, int32_t code);
// Display text of `code` in the current language; empty without a name.
std::wstring EnumDisplayText(const EnumTable& table, int32_t code);
// Rank of `code`: its row's rank, or the table's missing rank.
int32_t EnumRank(const EnumTable& table, int32_t code);

// The behaviour shared by the enumerated classes; `Derived` supplies the
// table as `Derived::kTable`.
template <typename Derived>
class s_enum : public s_value<Derived> {
 public:
  std::wstring to_text() const { return EnumDisplayText(Derived::kTable, code); }

  bool less(const s_val& o) const {
    const Derived* p = same_class<Derived>(o);
    return p && sort_key() < p->sort_key();
  }
  bool less_equal(const s_val& o) const {
    const Derived* p = same_class<Derived>(o);
    return p && sort_key() <= p->sort_key();
  }
  bool greater(const s_val& o) const {
    const Derived* p = same_class<Derived>(o);
    return p && sort_key() > p->sort_key();
  }
  bool greater_equal(const s_val& o) const {
    const Derived* p = same_class<Derived>(o);
    return p && sort_key() >= p->sort_key();
  }
  bool equals(const s_val& o) const {
    const Derived* p = same_class<Derived>(o);
    return p && code == p->code;
  }
  bool not_equals(const s_val& o) const {
    const Derived* p = same_class<Derived>(o);
    return p && code != p->code;
  }

  // Records may set any code; one without a row shows the empty text.
  int32_t code = Derived::kTable.start_code;

 protected:
  s_enum() = default;
  explicit s_enum(std::string_view bytes) { parse(bytes); }
  explicit s_enum(std::wstring_view text) { parse(text); }

  // Sets the code of the word equal to `text`; false, and the code
  // unchanged, when there is none.
  template <typename Text>
  bool parse(Text text) {
    const EnumCode* row = FindEnumWord(Derived::kTable, text);
    if (row) code = row->code;
    return row != nullptr;
  }

  // The code word; empty for a code without one.
  std::string to_code() const {
    const EnumCode* row = FindEnumCode(Derived::kTable, code);
    return row ? std::string(row->word) : std::string();
  }
  int32_t get_sort_rank() const { return EnumRank(Derived::kTable, code); }

 private:
  // Rank first, then code: injective, so equal keys mean equal codes.
  int64_t sort_key() const {
    if (!Derived::kTable.by_rank) return code;
    return (int64_t{EnumRank(Derived::kTable, code)} << 32) + (int64_t{code} - INT32_MIN);
  }
};

// --- Activities, relationships and expenses ---

// Status of an activity (`status_code`): 0 none, 1 completed, 2 in progress,
// 3 not started. The wide constructor accepts the status names of all nine
// user-interface languages, whatever the current language; the 8-bit one the
// names of the five Latin-script languages. The only enumerated value whose
// `as_int` is its code.
class s_activity_status final : public s_enum<s_activity_status> {
 public:
  s_activity_status() = default;
  explicit s_activity_status(std::string_view bytes) : s_enum(bytes) {}
  explicit s_activity_status(std::wstring_view text) : s_enum(text) {}
  int32_t as_int() const { return code; }
  using s_enum::to_code;
  static const EnumTable kTable;

  // The codes, as "TK_Complete", "TK_Active" and "TK_NotStart" read.
  static constexpr int32_t kCompleted = 1;
  static constexpr int32_t kInProgress = 2;
  static constexpr int32_t kNotStarted = 3;
};

// Activity type (`task_type`), ordered by rank; start code 0, "TT_Task".
class s_activity_type final : public s_enum<s_activity_type> {
 public:
  s_activity_type() = default;
  explicit s_activity_type(std::string_view bytes) : s_enum(bytes) {}
  explicit s_activity_type(std::wstring_view text) : s_enum(text) {}
  using s_enum::get_sort_rank;
  using s_enum::to_code;
  static const EnumTable kTable;
};

// Constraint type (`cstr_type`, `cstr_type2`), ordered by rank; the value
// without a constraint (0) sorts last.
class s_constraint_type final : public s_enum<s_constraint_type> {
 public:
  s_constraint_type() = default;
  explicit s_constraint_type(std::string_view bytes) : s_enum(bytes) {}
  explicit s_constraint_type(std::wstring_view text) : s_enum(text) {}
  using s_enum::get_sort_rank;
  using s_enum::to_code;
  static const EnumTable kTable;
};

// Relationship type (`pred_type`): 0 FF, 1 FS, 2 SF, 3 SS. Accepts the code
// word, the two-letter form and the English name; shows the two-letter form.
// An unrecognised text is finish-to-start.
class s_relationship_type final : public s_enum<s_relationship_type> {
 public:
  s_relationship_type() = default;
  explicit s_relationship_type(std::string_view bytes) : s_enum(bytes) {}
  explicit s_relationship_type(std::wstring_view text) : s_enum(text) {}
  static const EnumTable kTable;
};

// Duration type (`duration_type`), ordered by rank; start code 3.
class s_duration_type final : public s_enum<s_duration_type> {
 public:
  s_duration_type() = default;
  explicit s_duration_type(std::string_view bytes) : s_enum(bytes) {}
  explicit s_duration_type(std::wstring_view text) : s_enum(text) {}
  using s_enum::get_sort_rank;
  using s_enum::to_code;
  static const EnumTable kTable;
};

// Percent-complete type (`complete_pct_type`), ordered by rank; the value
// without a type (0) sorts first.
class s_percent_comlete_type final : public s_enum<s_percent_comlete_type> {
 public:
  s_percent_comlete_type() = default;
  explicit s_percent_comlete_type(std::string_view bytes) : s_enum(bytes) {}
  explicit s_percent_comlete_type(std::wstring_view text) : s_enum(text) {}
  using s_enum::get_sort_rank;
  using s_enum::to_code;
  static const EnumTable kTable;
};

// Leveling priority (`priority_type`): 0 top to 4 lowest; start code 2.
class s_leveling_priority final : public s_enum<s_leveling_priority> {
 public:
  s_leveling_priority() = default;
  explicit s_leveling_priority(std::string_view bytes) : s_enum(bytes) {}
  explicit s_leveling_priority(std::wstring_view text) : s_enum(text) {}
  using s_enum::to_code;
  static const EnumTable kTable;
};

// How the cost of an expense accrues (`cost_load_type`), ordered by rank;
// start code 2. Wide text is taken only by assignment to an existing value.
class s_accrual_type final : public s_enum<s_accrual_type> {
 public:
  s_accrual_type() = default;
  explicit s_accrual_type(std::string_view bytes) : s_enum(bytes) {}
  // Sets the code of a recognised word; otherwise keeps the code. `is_null`
  // is left as it is.
  s_accrual_type& operator=(std::wstring_view text) {
    parse(text);
    return *this;
  }
  using s_enum::get_sort_rank;
  static const EnumTable kTable;
};

// Earned-value technique (`ev_compute_type`); 8-bit text only, no display
// text.
class s_earned_value_compute_type final : public s_enum<s_earned_value_compute_type> {
 public:
  s_earned_value_compute_type() = default;
  explicit s_earned_value_compute_type(std::string_view bytes) : s_enum(bytes) {}
  static const EnumTable kTable;
};

// A bare code of an activity's review status, set by its record only: no
// text, no code word, no display text.
class s_review_status final : public s_enum<s_review_status> {
 public:
  // As the activity record creates it before it knows the status: null,
  // code 1.
  s_review_status() { is_null = true; }
  explicit s_review_status(int32_t status) { code = status; }
  static const EnumTable kTable;
};

// --- Projects, codes, calendars, user fields and resources ---

// Status of a project (`status_code` of projects); start code 5, which like
// code 3 has no word and no name.
class s_project_status final : public s_enum<s_project_status> {
 public:
  s_project_status() = default;
  explicit s_project_status(std::string_view bytes) : s_enum(bytes) {}
  explicit s_project_status(std::wstring_view text) : s_enum(text) {}
  using s_enum::to_code;
  static const EnumTable kTable;
};

// Kind of a project-hierarchy row (`node_type`): 1 WBS, 2 project, 3 EPS.
// Wide text only; an unrecognised text gives 0, which has no name.
class s_node_type final : public s_enum<s_node_type> {
 public:
  s_node_type() = default;
  explicit s_node_type(std::wstring_view text) : s_enum(text) {}
  using s_enum::to_code;
  static const EnumTable kTable;
};

// Scope of an activity-code type (`actv_code_type_scope`): 0 global, 1 EPS,
// 2 project.
class s_activity_code_type_scope final : public s_enum<s_activity_code_type_scope> {
 public:
  s_activity_code_type_scope() = default;
  explicit s_activity_code_type_scope(std::string_view bytes) : s_enum(bytes) {}
  explicit s_activity_code_type_scope(std::wstring_view text) : s_enum(text) {}
  static const EnumTable kTable;
};

// Calendar type (`clndr_type`): 0 global, 1 resource, 2 project.
class s_calendar_type final : public s_enum<s_calendar_type> {
 public:
  s_calendar_type() = default;
  explicit s_calendar_type(std::string_view bytes) : s_enum(bytes) {}
  explicit s_calendar_type(std::wstring_view text) : s_enum(text) {}
  static const EnumTable kTable;
};

// Data type of a user-defined field (`logical_data_type`); start code 2,
// text. The accepted English names differ from the display texts for four
// codes ("Finish Date" shows "End Date").
class s_logical_data_type final : public s_enum<s_logical_data_type> {
 public:
  s_logical_data_type() = default;
  explicit s_logical_data_type(std::string_view bytes) : s_enum(bytes) {}
  explicit s_logical_data_type(std::wstring_view text) : s_enum(text) {}
  static const EnumTable kTable;
};

// Colour of a user-defined indicator field: 1 green, 2 red, 3 yellow,
// 4 blue. Wide text only; accepts the code word and the colour names of all
// nine user-interface languages. Ordered by rank, no colour (0) last.
class s_custom_indicator final : public s_enum<s_custom_indicator> {
 public:
  s_custom_indicator() = default;
  explicit s_custom_indicator(std::wstring_view text) : s_enum(text) {}
  using s_enum::get_sort_rank;
  using s_enum::to_code;
  static const EnumTable kTable;
};

// Resource type (`rsrc_type`): 0 labor, 1 nonlabor, 2 material.
class s_resource_type final : public s_enum<s_resource_type> {
 public:
  s_resource_type() = default;
  explicit s_resource_type(std::string_view bytes) : s_enum(bytes) {}
  explicit s_resource_type(std::wstring_view text) : s_enum(text) {}
  static const EnumTable kTable;
};

// Rate type of an assignment (`rate_type`): 0 to 4 the five price-per-unit
// rates. Both constructors leave 5, no rate, for an unrecognised text, so
// the same word means the same rate whichever reader saw it.
class s_rate_type final : public s_enum<s_rate_type> {
 public:
  s_rate_type() = default;
  explicit s_rate_type(std::string_view bytes) : s_enum(bytes) {}
  explicit s_rate_type(std::wstring_view text) : s_enum(text) {}
  static const EnumTable kTable;
};

// Where an assignment's rate comes from (`cost_per_qty_source_type`):
// 0 override, 1 resource, 2 role; start code 3. The display texts are fixed
// English texts in every language.
class s_rate_source final : public s_enum<s_rate_source> {
 public:
  s_rate_source() = default;
  explicit s_rate_source(std::string_view bytes) : s_enum(bytes) {}
  explicit s_rate_source(std::wstring_view text) : s_enum(text) {}
  static const EnumTable kTable;
};

// Proficiency of a role (`skill_level`): 1 master to 5 inexperienced, from
// the digit alone or the full name. A text that names no level gives 0 and
// a null value: the role has no proficiency.
class s_proficiency_level final : public s_enum<s_proficiency_level> {
 public:
  s_proficiency_level() { is_null = true; }
  explicit s_proficiency_level(std::string_view bytes) { is_null = !parse(bytes); }
  explicit s_proficiency_level(std::wstring_view text) { is_null = !parse(text); }
  static const EnumTable kTable;
};

}  // namespace primavera
