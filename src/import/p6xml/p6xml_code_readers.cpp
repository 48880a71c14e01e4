// The element readers of code types, code values and code assignments,
// user-defined field types and values, and the reference objects: OBS
// elements, currencies, notebook topics, expense categories, cost accounts,
// units of measure and financial periods.

#include <cmath>
#include <cstdint>

#include "import/p6xml/document_xml.h"
#include "import/p6xml/p6xml_elements.h"
#include "import/p6xml/xml_parser.h"
#include "model/records.h"

namespace primavera::document {

namespace {

using namespace p6xml;
using namespace model;

// ---- Codes ----

constexpr XmlElement<ActivityCodeTypeRecord> kActivityCodeTypeElements[] = {
    Flag<&ActivityCodeTypeRecord::super_flag>("IsSecureCode"),
    IntegerOrNull<&ActivityCodeTypeRecord::actv_short_len>("Length"),
    Text<&ActivityCodeTypeRecord::actv_code_type>("Name"),
    Id<&ActivityCodeTypeRecord::actv_code_type_id>("ObjectId"),
    Id<&ActivityCodeTypeRecord::proj_id>("ProjectObjectId"),
    Enum<&ActivityCodeTypeRecord::actv_code_type_scope>("Scope"),
    IntegerOrNull<&ActivityCodeTypeRecord::seq_num>("SequenceNumber"),
};
// MakeElementMap runs at compile time, and its throw on a repeated name cannot be compiled there,
// so listing an element twice stops the build. The order of the rows above is free, since the map
// sorts its own copy.
constexpr auto kActivityCodeTypeMap = MakeElementMap(kActivityCodeTypeElements);

// The colour is the same for every value, whatever the file holds.
void IgnoreColor(ActivityCodeRecord&, const ElementText&) {}

// Both CodeTypeObjectId and ParentObjectId are kept as bare ids with no lookup, so a value may
// stand before its type or its parent in the file. An empty ParentObjectId stores 0 and not null,
// so code that looks for top values has to test for 0 as well. Color has an entry whose store
// writes nothing, so the field keeps what the record was created with.
constexpr XmlElement<ActivityCodeRecord> kActivityCodeElements[] = {
    Id<&ActivityCodeRecord::actv_code_type_id>("CodeTypeObjectId"),
    Text<&ActivityCodeRecord::short_name>("CodeValue"),
    Custom<ActivityCodeRecord>("Color", IgnoreColor),
    Text<&ActivityCodeRecord::actv_code_name>("Description"),
    Id<&ActivityCodeRecord::actv_code_id>("ObjectId"),
    Id<&ActivityCodeRecord::parent_actv_code_id>("ParentObjectId"),
    IntegerOrNull<&ActivityCodeRecord::seq_num>("SequenceNumber"),
};
constexpr auto kActivityCodeMap = MakeElementMap(kActivityCodeElements);

// Empty elements do not all end the same way here: an empty Length or SequenceNumber gives 0
// marked null and blank, while an empty MaxCodeValueWeight or Weight gives a plain 0 that counts
// as a real number.
constexpr XmlElement<ProjectCodeTypeRecord> kProjectCodeTypeElements[] = {
    Flag<&ProjectCodeTypeRecord::super_flag>("IsSecureCode"),
    IntegerOrNull<&ProjectCodeTypeRecord::proj_catg_short_len>("Length"),
    Number<&ProjectCodeTypeRecord::max_proj_catg_wt>("MaxCodeValueWeight"),
    Text<&ProjectCodeTypeRecord::proj_catg_type>("Name"),
    Id<&ProjectCodeTypeRecord::proj_catg_type_id>("ObjectId"),
    IntegerOrNull<&ProjectCodeTypeRecord::seq_num>("SequenceNumber"),
    Number<&ProjectCodeTypeRecord::proj_catg_type_wt>("Weight"),
};
constexpr auto kProjectCodeTypeMap = MakeElementMap(kProjectCodeTypeElements);

// Weight is a Number, so an empty one is a real 0, whereas an empty SequenceNumber is null.
// Changing one kind for the other changes what later code sees for a value without a weight.
constexpr XmlElement<ProjectCodeRecord> kProjectCodeElements[] = {
    Id<&ProjectCodeRecord::proj_catg_type_id>("CodeTypeObjectId"),
    Text<&ProjectCodeRecord::proj_catg_short_name>("CodeValue"),
    Text<&ProjectCodeRecord::proj_catg_name>("Description"),
    Id<&ProjectCodeRecord::proj_catg_id>("ObjectId"),
    Id<&ProjectCodeRecord::parent_proj_catg_id>("ParentObjectId"),
    IntegerOrNull<&ProjectCodeRecord::seq_num>("SequenceNumber"),
    Number<&ProjectCodeRecord::proj_catg_wt>("Weight"),
};
constexpr auto kProjectCodeMap = MakeElementMap(kProjectCodeElements);

// Unlike project code types, these carry no weights; a Weight element met here would find no entry
// and be passed over.
constexpr XmlElement<ResourceCodeTypeRecord> kResourceCodeTypeElements[] = {
    Flag<&ResourceCodeTypeRecord::super_flag>("IsSecureCode"),
    IntegerOrNull<&ResourceCodeTypeRecord::rsrc_catg_short_len>("Length"),
    Text<&ResourceCodeTypeRecord::rsrc_catg_type>("Name"),
    Id<&ResourceCodeTypeRecord::rsrc_catg_type_id>("ObjectId"),
    IntegerOrNull<&ResourceCodeTypeRecord::seq_num>("SequenceNumber"),
};
constexpr auto kResourceCodeTypeMap = MakeElementMap(kResourceCodeTypeElements);

// The type and the parent are again ids only. Nothing checks here that they exist, so a dangling
// id is stored as it was read.
constexpr XmlElement<ResourceCodeRecord> kResourceCodeElements[] = {
    Id<&ResourceCodeRecord::rsrc_catg_type_id>("CodeTypeObjectId"),
    Text<&ResourceCodeRecord::rsrc_catg_short_name>("CodeValue"),
    Text<&ResourceCodeRecord::rsrc_catg_name>("Description"),
    Id<&ResourceCodeRecord::rsrc_catg_id>("ObjectId"),
    Id<&ResourceCodeRecord::parent_rsrc_catg_id>("ParentObjectId"),
    IntegerOrNull<&ResourceCodeRecord::seq_num>("SequenceNumber"),
};
constexpr auto kResourceCodeMap = MakeElementMap(kResourceCodeElements);

// Only the type and value ids come from the element. The activity and project ids are absent from
// this table because read_activity_code_assignment takes them from the activity that holds the
// element.
constexpr XmlElement<ActivityCodeAssignmentRecord> kActivityCodeAssignmentElements[] = {
    Id<&ActivityCodeAssignmentRecord::actv_code_type_id>("TypeObjectId"),
    Id<&ActivityCodeAssignmentRecord::actv_code_id>("ValueObjectId"),
};
constexpr auto kActivityCodeAssignmentMap = MakeElementMap(kActivityCodeAssignmentElements);

// The project id is not listed, as the element is nested in its project;
// read_project_code_assignment fills it in.
constexpr XmlElement<ProjectCodeAssignmentRecord> kProjectCodeAssignmentElements[] = {
    Id<&ProjectCodeAssignmentRecord::proj_catg_type_id>("TypeObjectId"),
    Id<&ProjectCodeAssignmentRecord::proj_catg_id>("ValueObjectId"),
};
constexpr auto kProjectCodeAssignmentMap = MakeElementMap(kProjectCodeAssignmentElements);

constexpr XmlElement<ResourceCodeAssignmentRecord> kResourceCodeAssignmentElements[] = {
    Id<&ResourceCodeAssignmentRecord::rsrc_catg_type_id>("TypeObjectId"),
    Id<&ResourceCodeAssignmentRecord::rsrc_catg_id>("ValueObjectId"),
};
constexpr auto kResourceCodeAssignmentMap = MakeElementMap(kResourceCodeAssignmentElements);

// ---- User-defined fields ----

constexpr XmlElement<UDFTypeRecord> kUDFTypeElements[] = {
    Enum<&UDFTypeRecord::logical_data_type>("DataType"),
    Flag<&UDFTypeRecord::super_flag>("IsSecureCode"),
    Id<&UDFTypeRecord::udf_type_id>("ObjectId"),
    Text<&UDFTypeRecord::table_name>("SubjectArea"),
    Text<&UDFTypeRecord::udf_type_label>("Title"),
};
// SubjectArea goes into table_name exactly as the file spells it, with no translation to another
// table name. DataType passes through an Enum entry, which sets just the code and the null flag of
// the field.
constexpr auto kUDFTypeMap = MakeElementMap(kUDFTypeElements);

// Truncation goes toward zero, so 7.9 becomes 7 and -7.9 becomes -7; floor would give -8 for the
// second. The result is still an s_double because integer, cost and double values share
// udf_number.
void StoreIntegerValue(UDFValueRecord& r, const ElementText& t) { r.udf_number = s_double(std::trunc(ReadNumber(t.bytes))); }

// An empty date is the time 0, as P6 writes a date it does not have.
void StoreDateValue(UDFValueRecord& r, const ElementText& t) {
  // No value comes back for a text that is not a date, and none for an empty element either, so
  // the next line needs has_content to tell the two apart.
  const std::optional<int64_t> seconds = ReadDateTime(t.bytes);
  // Three outcomes: a readable date is stored; a text such as "abc" gives the null date s_date();
  // an element without content gives time 0. The ordinary Date kind would leave the field
  // untouched in the last case, which is why these values have their own store function.
  r.udf_date = seconds ? s_date(*seconds) : t.has_content ? s_date() : s_date(int64_t{0});
}

// Several elements write the same field: CostValue, DoubleValue and IntegerValue set udf_number,
// the two dates set udf_date, and IndicatorValue and TextValue set udf_text. FillRecord visits
// children in document order, so if one value holds two of a group, the later one wins. The kinds
// differ on empty content: an empty CostValue is null and blank, an empty DoubleValue is a real 0.
// The owner is not among the entries; OwnUDFValue sets it.
constexpr XmlElement<UDFValueRecord> kUDFValueElements[] = {
    Id<&UDFValueRecord::udf_code_id>("CodeObjectId"),
    NumberOrNull<&UDFValueRecord::udf_number>("CostValue"),
    Number<&UDFValueRecord::udf_number>("DoubleValue"),
    Custom<UDFValueRecord>("FinishDateValue", StoreDateValue),
    Text<&UDFValueRecord::udf_text>("IndicatorValue"),
    Custom<UDFValueRecord>("IntegerValue", StoreIntegerValue),
    Custom<UDFValueRecord>("StartDateValue", StoreDateValue),
    Text<&UDFValueRecord::udf_text>("TextValue"),
    Id<&UDFValueRecord::udf_type_id>("TypeObjectId"),
};
constexpr auto kUDFValueMap = MakeElementMap(kUDFValueElements);

// ---- Reference objects ----

constexpr XmlElement<OBSRecord> kOBSElements[] = {
    OneLineText<&OBSRecord::obs_descr>("Description"),
    Text<&OBSRecord::guid>("GUID"),
    Text<&OBSRecord::obs_name>("Name"),
    Id<&OBSRecord::obs_id>("ObjectId"),
    Id<&OBSRecord::parent_obs_id>("ParentObjectId"),
    IntegerOrNull<&OBSRecord::seq_num>("SequenceNumber"),
};
constexpr auto kOBSMap = MakeElementMap(kOBSElements);

// An empty ExchangeRate is stored as a real 0 and not as null, so a division by base_exch_rate has
// to allow for it. Empty symbols become null strings, and an empty DecimalPlaces becomes null.
constexpr XmlElement<CurrencyRecord> kCurrencyElements[] = {
    IntegerOrNull<&CurrencyRecord::decimal_digit_cnt>("DecimalPlaces"),
    Text<&CurrencyRecord::decimal_symbol>("DecimalSymbol"),
    Text<&CurrencyRecord::digit_group_symbol>("DigitGroupingSymbol"),
    Number<&CurrencyRecord::base_exch_rate>("ExchangeRate"),
    Text<&CurrencyRecord::curr_short_name>("Id"),
    Text<&CurrencyRecord::curr_type>("Name"),
    Text<&CurrencyRecord::neg_curr_fmt_type>("NegativeSymbol"),
    Id<&CurrencyRecord::curr_id>("ObjectId"),
    Text<&CurrencyRecord::pos_curr_fmt_type>("PositiveSymbol"),
    Text<&CurrencyRecord::curr_symbol>("Symbol"),
};
constexpr auto kCurrencyMap = MakeElementMap(kCurrencyElements);

// The whole field is rebuilt from the number, cut to 32 bits, so an empty element is not marked
// null from its empty text as IntegerOrNull would do.
void StoreTopicSequence(NotebookTopicRecord& r, const ElementText& t) {
  r.seq_num = s_int(static_cast<int32_t>(ReadInteger(t.bytes)));
}

constexpr XmlElement<NotebookTopicRecord> kNotebookTopicElements[] = {
    Flag<&NotebookTopicRecord::task_flag>("AvailableForActivity"),
    Flag<&NotebookTopicRecord::eps_flag>("AvailableForEPS"),
    Flag<&NotebookTopicRecord::proj_flag>("AvailableForProject"),
    Flag<&NotebookTopicRecord::wbs_flag>("AvailableForWBS"),
    Text<&NotebookTopicRecord::memo_type>("Name"),
    Id<&NotebookTopicRecord::memo_type_id>("ObjectId"),
    Custom<NotebookTopicRecord>("SequenceNumber", StoreTopicSequence),
};
constexpr auto kNotebookTopicMap = MakeElementMap(kNotebookTopicElements);

// SequenceNumber uses the Id kind, so an empty one gives 0 that is not null, unlike the sequence
// numbers read with IntegerOrNull.
constexpr XmlElement<ExpenseCategoryRecord> kExpenseCategoryElements[] = {
    Text<&ExpenseCategoryRecord::cost_type>("Name"),
    Id<&ExpenseCategoryRecord::cost_type_id>("ObjectId"),
    Id<&ExpenseCategoryRecord::seq_num>("SequenceNumber"),
};
constexpr auto kExpenseCategoryMap = MakeElementMap(kExpenseCategoryElements);

// Description keeps its line breaks when the HTML is turned into text, while the OBS description
// is put on one line. As with expense categories, SequenceNumber is read as an Id: 0 when empty,
// never null.
constexpr XmlElement<CostAccountRecord> kCostAccountElements[] = {
    PlainText<&CostAccountRecord::acct_descr>("Description"),
    Text<&CostAccountRecord::acct_short_name>("Id"),
    Text<&CostAccountRecord::acct_name>("Name"),
    Id<&CostAccountRecord::acct_id>("ObjectId"),
    Id<&CostAccountRecord::parent_acct_id>("ParentObjectId"),
    Id<&CostAccountRecord::acct_seq_num>("SequenceNumber"),
};
constexpr auto kCostAccountMap = MakeElementMap(kCostAccountElements);

constexpr XmlElement<UnitOfMeasureRecord> kUnitOfMeasureElements[] = {
    Text<&UnitOfMeasureRecord::unit_abbrev>("Abbreviation"),
    Text<&UnitOfMeasureRecord::unit_name>("Name"),
    Id<&UnitOfMeasureRecord::unit_id>("ObjectId"),
    IntegerOrNull<&UnitOfMeasureRecord::seq_num>("SequenceNumber"),
};
constexpr auto kUnitOfMeasureMap = MakeElementMap(kUnitOfMeasureElements);

// The id is stored in the form StoredPeriodId gives, not as the Id kind would read it. Whatever is
// compared with fin_dates_id has to be in that same form.
void StoreFinancialPeriodId(FinancialPeriodRecord& r, const ElementText& t) {
  r.fin_dates_id = s_unsigned_long(StoredPeriodId(t.bytes));
}

constexpr XmlElement<FinancialPeriodRecord> kFinancialPeriodElements[] = {
    Date<&FinancialPeriodRecord::end_date>("EndDate"),
    Text<&FinancialPeriodRecord::fin_dates_name>("Name"),
    Custom<FinancialPeriodRecord>("ObjectId", StoreFinancialPeriodId),
    Date<&FinancialPeriodRecord::start_date>("StartDate"),
};
constexpr auto kFinancialPeriodMap = MakeElementMap(kFinancialPeriodElements);


}  // namespace

model::ActivityCodeTypeRecord* xml_parser::read_activity_code_type(const xmlNode* element) {
  // The factory makes the record in the document this parser fills, and the document owns it;
  // callers only borrow the pointer. Elements missing from the file leave their fields as the
  // factory set them, and FillRecord ignores the false that Store returns for an unlisted name, so
  // unknown elements do no harm to the reading. The readers below work the same way.
  return FillRecord(document_.CreateActivityCodeType(), element, kActivityCodeTypeMap);
}
model::ActivityCodeRecord* xml_parser::read_activity_code(const xmlNode* element) {
  return FillRecord(document_.CreateActivityCode(), element, kActivityCodeMap);
}
model::ProjectCodeTypeRecord* xml_parser::read_project_code_type(const xmlNode* element) {
  return FillRecord(document_.CreateProjectCodeType(), element, kProjectCodeTypeMap);
}
model::ProjectCodeRecord* xml_parser::read_project_code(const xmlNode* element) {
  return FillRecord(document_.CreateProjectCode(), element, kProjectCodeMap);
}
model::ResourceCodeTypeRecord* xml_parser::read_resource_code_type(const xmlNode* element) {
  return FillRecord(document_.CreateResourceCodeType(), element, kResourceCodeTypeMap);
}
model::ResourceCodeRecord* xml_parser::read_resource_code(const xmlNode* element) {
  return FillRecord(document_.CreateResourceCode(), element, kResourceCodeMap);
}

// The activity must already have its own ids when this is called, because they are copied at this
// moment and a later change to the activity does not reach the assignment.
model::ActivityCodeAssignmentRecord* xml_parser::read_activity_code_assignment(const xmlNode* element,
                                                                               const model::ActivityRecord& activity) {
  model::ActivityCodeAssignmentRecord* assignment =
      FillRecord(document_.CreateActivityCodeAssignment(), element, kActivityCodeAssignmentMap);
  assignment->task_id = activity.task_id;
  assignment->proj_id = activity.proj_id;
  return assignment;
}

model::ProjectCodeAssignmentRecord* xml_parser::read_project_code_assignment(const xmlNode* element,
                                                                             const model::Project& project) {
  model::ProjectCodeAssignmentRecord* assignment =
      FillRecord(document_.CreateProjectCodeAssignment(), element, kProjectCodeAssignmentMap);
  // This is the project's id as known so far. Assignments that are also listed in
  // pending_project_codes get proj_id again in JoinPieces, once the pieces of a large file are put
  // together.
  assignment->proj_id = project.proj_id;
  return assignment;
}

model::ResourceCodeAssignmentRecord* xml_parser::read_resource_code_assignment(
    const xmlNode* element, const model::ResourceRecord& resource) {
  model::ResourceCodeAssignmentRecord* assignment =
      FillRecord(document_.CreateResourceCodeAssignment(), element, kResourceCodeAssignmentMap);
  // Taken from the enclosing resource, whose ObjectId therefore has to be read before its code
  // assignments.
  assignment->rsrc_id = resource.rsrc_id;
  return assignment;
}

model::UDFTypeRecord* xml_parser::read_udf_type(const xmlNode* element) {
  return FillRecord(document_.CreateUDFType(), element, kUDFTypeMap);
}

// The value returned here has no owner yet: fk_id and proj_id stay as created until OwnUDFValue is
// called with it.
model::UDFValueRecord* xml_parser::read_udf_value(const xmlNode* element) {
  return FillRecord(document_.CreateUDFValue(), element, kUDFValueMap);
}

// Ties a value to the object it was found in. The value must not be null, and a second call for
// the same value replaces the owner, the project and the table of the first.
void xml_parser::OwnUDFValue(model::UDFValueRecord* value, const s_unsigned_long& owner_id,
                             const s_unsigned_long& proj_id, std::wstring_view owner_table) {
  value->fk_id = owner_id;
  value->proj_id = proj_id;
  // The key is the record's address. That still holds after a reading in pieces, because JoinList
  // moves the owning pointers and not the records, so JoinPieces can merge these entries
  // unchanged. Copying records into new ones would break the link.
  document_.udf_owner_tables[value] = owner_table;
}

model::OBSRecord* xml_parser::read_obs(const xmlNode* element) { return FillRecord(document_.CreateOBS(), element, kOBSMap); }
model::CurrencyRecord* xml_parser::read_currency(const xmlNode* element) {
  return FillRecord(document_.CreateCurrency(), element, kCurrencyMap);
}
model::NotebookTopicRecord* xml_parser::read_notebook_topic(const xmlNode* element) {
  return FillRecord(document_.CreateNotebookTopic(), element, kNotebookTopicMap);
}
model::ExpenseCategoryRecord* xml_parser::read_expense_category(const xmlNode* element) {
  return FillRecord(document_.CreateExpenseCategory(), element, kExpenseCategoryMap);
}
model::CostAccountRecord* xml_parser::read_cost_account(const xmlNode* element) {
  return FillRecord(document_.CreateCostAccount(), element, kCostAccountMap);
}
model::UnitOfMeasureRecord* xml_parser::read_unit_of_measure(const xmlNode* element) {
  return FillRecord(document_.CreateUnitOfMeasure(), element, kUnitOfMeasureMap);
}
// The period's id goes through StoreFinancialPeriodId, while its dates follow the plain Date kind:
// an empty StartDate or EndDate keeps the created value, and unlike a user-defined date it does
// not become time 0.
model::FinancialPeriodRecord* xml_parser::read_financial_period(const xmlNode* element) {
  return FillRecord(document_.CreateFinancialPeriod(), element, kFinancialPeriodMap);
}

}  // namespace primavera::document
