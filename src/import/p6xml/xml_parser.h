#pragma once
// The P6 XML reader: a streaming pass over the file that expands one
// business object at a time (a top-level object, or one child of a
// Project) and hands it to its element reader, so that memory grows with the
// records, not with a tree of the file.
//
// Each element reader takes one element and makes one record through the
// document's factory, filled from the element's value elements by its
// element table; names a reader does not know are skipped. A reader given
// the project whose element encloses the object uses it as the owner. Links
// are made after the whole file is read (Document_xml::PostLoadXML).
//
// A parser serves one load, on the thread that calls it. The pieces of a
// split file each have a parser and a document of their own, read side by
// side; a piece inside a Project only reads the Project the frame made.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <libxml/tree.h>
#include <libxml/xmlreader.h>

namespace primavera {
class s_unsigned_long;
}

namespace primavera::model {
class ActivityCodeAssignmentRecord;
class ActivityCodeRecord;
class ActivityCodeTypeRecord;
class AssignmentPeriodActualRecord;
class AssignmentRecord;
class CostAccountRecord;
class CurrencyRecord;
class ExpenseCategoryRecord;
class FinancialPeriodRecord;
class NotebookTopicRecord;
class OBSRecord;
class ProjectCodeAssignmentRecord;
class ProjectCodeRecord;
class ProjectCodeTypeRecord;
class ResourceCodeAssignmentRecord;
class ResourceCodeRecord;
class ResourceCodeTypeRecord;
class ResourceRateRecord;
class ResourceRecord;
class ResourceRoleRecord;
class RoleLimitRecord;
class RoleRateRecord;
class RoleRecord;
class ShiftRecord;
class UDFTypeRecord;
class UDFValueRecord;
class UnitOfMeasureRecord;
class ActivityPeriodActualRecord;
class ActivityRecord;
class ActivityStepRecord;
class CalendarRecord;
class ExpenseRecord;
class Project;
class ProjectBase;
class RelationshipRecord;
class ScheduleOptionsRecord;
class TaskMemoRecord;
class WBSMemoRecord;
class WBSRecord;
class WBSStepRecord;
}  // namespace primavera::model

namespace primavera::document {

class Document_xml;
struct XmlPieceStop;
struct XmlSplit;

// The options of every P6 XML reader: nothing from the network, no DTD, no
// entity substitution, and libxml2's limits on text size and nesting depth
// (no XML_PARSE_HUGE).
inline constexpr int kP6XmlReaderOptions = XML_PARSE_NONET | XML_PARSE_COMPACT;

// What opening a file found out: an empty file, and (once reading has
// failed) why the guard refused its bytes: an encoding it cannot look
// through, or an element with too many attributes for libxml2 to check in
// reasonable time (platform/xml_guard.h); or that memory ran out while
// libxml2 read, which its holder throws as std::bad_alloc once the reader
// is freed.
struct XmlFileFacts {
  bool empty = false;
  std::string refusal;
  bool out_of_memory = false;
};

// The reason an empty file is refused with.
inline constexpr const char* kEmptyFileReason = "the file is empty";

// The reason a file is refused with when a character reference in it has
// more digits than libxml2 reads in reasonable time (cdata_as_text.h).
inline constexpr std::string_view kLongReferenceReason =
    "the file holds a character reference of more than 32 digits";

// A reader of an export on disk or in memory, its CDATA sections given to
// libxml2 as text (cdata_as_text.h), with libxml2's messages sent to
// `errors` (the first error is kept, in the user's words) instead of the
// standard error.
// nullptr when the file cannot be opened or is no regular file. The bytes
// pass the guard before libxml2 parses them: a refused encoding or a crowded
// element ends the reading with an error (and sets `facts->refusal`); bytes
// in memory with either get no reader.
xmlTextReaderPtr OpenXmlFileReader(const std::string& utf8_path, std::string& errors,
                                   XmlFileFacts* facts = nullptr);
xmlTextReaderPtr OpenXmlBytesReader(std::string_view bytes, std::string& errors, XmlFileFacts* facts = nullptr);

// What a baseline reading looks for: the BaselineProject element taken from
// project `proj_id` whose Id is `name` (the first such in the file).
struct BaselineRequest {
  uint32_t proj_id = 0;
  std::wstring name;
  bool found = false;
};

class xml_parser {
 public:
  explicit xml_parser(Document_xml& document) : document_(document) {}
  // A parser that reads, instead of the file's projects, the one baseline
  // project `request` names as the document's project (the objects outside
  // the projects as usual); `request` must outlive the load.
  xml_parser(Document_xml& document, BaselineRequest& request) : document_(document), request_(&request) {}
  // Baseline parsers that read their own baseline projects from the same
  // pass over the file as this one (which must be a baseline parser too):
  // each gets the objects outside the projects in its own document. They
  // must outlive the load; they never read a file themselves.
  void AddFollower(xml_parser& follower) { followers_.push_back(&follower); }
  xml_parser(const xml_parser&) = delete;
  xml_parser& operator=(const xml_parser&) = delete;
  virtual ~xml_parser() = default;

  // Reads the whole export into the document. False, with a short reason,
  // when it does not parse, ends early or its root is not
  // "APIBusinessObjects"; what was read so far is then still in the
  // document (the document drops it).
  bool load_file(const std::string& utf8_path, std::string& reason);
  bool load_memory(std::string_view bytes, std::string& reason);

  // The reading of an export in pieces (xml_split.h). The frame reads as a
  // whole export and notes, at each piece's marker, where the piece's
  // records go in `stops`. Piece `k` of `split` reads into this parser's own
  // document, the Project the frame made for it given for a piece inside
  // one. Both answer false on anything the whole file's reading might report
  // (an error of libxml2, a crowded element): the file is then read whole.
  bool load_frame(std::string_view frame, std::vector<XmlPieceStop>& stops);
  bool load_piece(std::string_view bytes, const XmlSplit& split, size_t k, model::Project* project);

  // Readers of the objects of this road.
  model::Project* read_project_start();
  void read_project_child(model::Project& project, const xmlNode* child);
  void read_project_end(model::Project& project);
  model::ScheduleOptionsRecord* read_schedule_options(const xmlNode* element);
  model::WBSRecord* read_wbs(const xmlNode* element, model::ProjectBase* project);
  model::WBSStepRecord* read_wbs_milestone(const xmlNode* element);
  model::WBSMemoRecord* read_project_note(const xmlNode* element);
  model::ActivityRecord* read_activity(const xmlNode* element, model::ProjectBase* project);
  model::RelationshipRecord* read_relationship(const xmlNode* element, model::ProjectBase* project);
  model::ActivityStepRecord* read_activity_step(const xmlNode* element);
  model::TaskMemoRecord* read_activity_note(const xmlNode* element);
  model::ExpenseRecord* read_activity_expense(const xmlNode* element, model::ProjectBase* project);
  model::ActivityPeriodActualRecord* read_activity_period_actual(const xmlNode* element);
  model::CalendarRecord* read_calendar(const xmlNode* element, model::ProjectBase* project);

  // Resources, assignments, roles, shifts and curves.
  model::ResourceRecord* read_resource(const xmlNode* element);
  model::ResourceRateRecord* read_resource_rate(const xmlNode* element);
  model::AssignmentRecord* read_resource_assignment(const xmlNode* element, model::ProjectBase* project);
  model::AssignmentPeriodActualRecord* read_assignment_period_actual(const xmlNode* element);
  model::RoleRecord* read_role(const xmlNode* element);
  model::ResourceRoleRecord* read_resource_role(const xmlNode* element);
  model::RoleRateRecord* read_role_rate(const xmlNode* element);
  model::RoleLimitRecord* read_role_limit(const xmlNode* element);
  // With its periods.
  model::ShiftRecord* read_shift(const xmlNode* element);
  // One curve record per Values child.
  void read_resource_curve(const xmlNode* element);

  // Codes and user-defined fields. The nested ones (Code, UDF) are read
  // after their owner's value elements, so they take its ids wherever they
  // stand in it.
  model::ActivityCodeTypeRecord* read_activity_code_type(const xmlNode* element);
  model::ActivityCodeRecord* read_activity_code(const xmlNode* element);
  model::ProjectCodeTypeRecord* read_project_code_type(const xmlNode* element);
  model::ProjectCodeRecord* read_project_code(const xmlNode* element);
  model::ResourceCodeTypeRecord* read_resource_code_type(const xmlNode* element);
  model::ResourceCodeRecord* read_resource_code(const xmlNode* element);
  model::ActivityCodeAssignmentRecord* read_activity_code_assignment(const xmlNode* element,
                                                                     const model::ActivityRecord& activity);
  model::ProjectCodeAssignmentRecord* read_project_code_assignment(const xmlNode* element,
                                                                   const model::Project& project);
  model::ResourceCodeAssignmentRecord* read_resource_code_assignment(const xmlNode* element,
                                                                     const model::ResourceRecord& resource);
  model::UDFTypeRecord* read_udf_type(const xmlNode* element);
  model::UDFValueRecord* read_udf_value(const xmlNode* element);

  // Reference objects.
  model::OBSRecord* read_obs(const xmlNode* element);
  model::CurrencyRecord* read_currency(const xmlNode* element);
  model::NotebookTopicRecord* read_notebook_topic(const xmlNode* element);
  model::ExpenseCategoryRecord* read_expense_category(const xmlNode* element);
  model::CostAccountRecord* read_cost_account(const xmlNode* element);
  model::UnitOfMeasureRecord* read_unit_of_measure(const xmlNode* element);
  model::FinancialPeriodRecord* read_financial_period(const xmlNode* element);

 private:
  // Walks the reader's file and frees the reader; `unopened` is the reason
  // when there is none.
  bool Run(xmlTextReaderPtr reader, const std::string& errors, const char* unopened, std::string& reason);
  bool Walk(xmlTextReaderPtr reader, const std::string& errors, std::string& reason);
  // The children of the root, up to its end tag: 1 at the end tag,
  // otherwise what the reader answered.
  int ReadRootChildren(xmlTextReaderPtr reader);
  // A piece's marker in the frame, inside `project` or under the root.
  void NoteStop(model::Project* project);
  // The children of one Project element, up to its end tag: 1 at the end
  // tag, otherwise what the reader answered.
  int ReadProject(xmlTextReaderPtr reader, model::Project& project);
  // The child elements of the element the reader stands on, up to its end
  // tag, each expanded and handed to `read` when `wants` its name; 1 at the
  // end tag, otherwise what the reader answered.
  template <typename Wants, typename Read>
  int ReadChildren(xmlTextReaderPtr reader, int depth, Wants wants, Read read);
  // A BaselineProject of the main load: only its name is noted, under the
  // project it was taken from.
  int NoteBaselineProject(xmlTextReaderPtr reader);
  // A BaselineProject of a baseline reading: read as the project by each
  // parser of the pass still looking whose request it is, dropped again by
  // the others.
  int ReadRequestedBaseline(xmlTextReaderPtr reader);
  // This parser and its followers; true when each has found its project.
  std::vector<xml_parser*> PassParsers();
  bool AllRequestsFound();
  void ReadTopLevel(const xmlNode* element);
  // Gives a value its owner, whose table (P6 XML's subject area word) keys
  // the value's type together with its id.
  void OwnUDFValue(model::UDFValueRecord* value, const s_unsigned_long& owner_id, const s_unsigned_long& proj_id,
                   std::wstring_view owner_table);

  Document_xml& document_;
  BaselineRequest* request_ = nullptr;
  std::vector<xml_parser*> followers_;
  // While the frame of a split file is read.
  std::vector<XmlPieceStop>* stops_ = nullptr;
  // The Project whose children are being read.
  model::Project* project_ = nullptr;
};

}  // namespace primavera::document
