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
// A parser serves one load, on the thread that calls it.

#include <string>
#include <string_view>

#include <libxml/tree.h>
#include <libxml/xmlreader.h>

namespace primavera::model {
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

// The options of every P6 XML reader: nothing from the network, no DTD, no
// entity substitution, and libxml2's limits on text size and nesting depth
// (no XML_PARSE_HUGE).
inline constexpr int kP6XmlReaderOptions = XML_PARSE_NONET | XML_PARSE_COMPACT;

// Initialises libxml2 once per process and cleans it up at exit; every
// reader calls it before its first use of the library.
void InitP6XmlLibrary();

// A reader of an export on disk or in memory, with libxml2's messages sent
// to `errors` (the first error is kept) instead of the standard error.
// nullptr when the file cannot be opened.
xmlTextReaderPtr OpenXmlFileReader(const std::string& utf8_path, std::string& errors);
xmlTextReaderPtr OpenXmlBytesReader(std::string_view bytes, std::string& errors);

class xml_parser {
 public:
  explicit xml_parser(Document_xml& document) : document_(document) {}
  xml_parser(const xml_parser&) = delete;
  xml_parser& operator=(const xml_parser&) = delete;
  virtual ~xml_parser() = default;

  // Reads the whole export into the document. False, with a short reason,
  // when it does not parse, ends early or its root is not
  // "APIBusinessObjects"; what was read so far is then still in the
  // document (the document drops it).
  bool load_file(const std::string& utf8_path, std::string& reason);
  bool load_memory(std::string_view bytes, std::string& reason);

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

 private:
  bool Walk(xmlTextReaderPtr reader, const std::string& errors, std::string& reason);
  // The children of one Project element, up to its end tag: 1 at the end
  // tag, otherwise what the reader answered.
  int ReadProject(xmlTextReaderPtr reader, model::Project& project);
  void ReadTopLevel(const xmlNode* element);

  Document_xml& document_;
};

}  // namespace primavera::document
