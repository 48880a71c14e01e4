// Whole loads of P6 XML exports held in memory or written to a file: the
// link step, the file test, the title and the refusals.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "import/p6xml/cdata_as_text.h"
#include "import/p6xml/document_xml.h"
#include "import/p6xml/xml_parser.h"
#include "model/records.h"
#include "support/english_texts.h"
#include "support/hostile_texts.h"
#include "support/temp_folder.h"

namespace primavera::document {
namespace {

const std::string kExport = R"(<?xml version="1.0" encoding="UTF-8"?>
<APIBusinessObjects xmlns="http://xmlns.oracle.com/Primavera/P6/V18.1/API/BusinessObjects">
  <ProjectList><Project ObjectId="1"><Id>ref</Id></Project></ProjectList>
  <Calendar><ObjectId>5</ObjectId><Name>Std</Name><StandardWorkWeek/></Calendar>
  <Relationship><ObjectId>77</ObjectId><PredecessorActivityObjectId>1</PredecessorActivityObjectId>
    <SuccessorActivityObjectId>2</SuccessorActivityObjectId></Relationship>
  <UnknownThing><Activity><ObjectId>900</ObjectId></Activity></UnknownThing>
  <Project ObjectId="8"><Activity><ObjectId>800</ObjectId></Activity></Project>
  <Project>
    <ObjectId>1</ObjectId><Id>P1</Id><Name>Plant</Name><WBSObjectId>100</WBSObjectId>
    <ActivityDefaultCalendarObjectId>5</ActivityDefaultCalendarObjectId>
    <DataDate>2021-03-01T08:00:00</DataDate>
    <WBS><ObjectId>101</ObjectId><ProjectObjectId>1</ProjectObjectId><ParentObjectId>100</ParentObjectId>
      <Code>A</Code><Name>Area A</Name></WBS>
    <WBS><ObjectId>102</ObjectId><ProjectObjectId>1</ProjectObjectId><ParentObjectId>999</ParentObjectId>
      <Code>B</Code></WBS>
    <Activity><ObjectId>1</ObjectId><ProjectObjectId>1</ProjectObjectId><WBSObjectId>101</WBSObjectId>
      <Id>A1</Id><CalendarObjectId>5</CalendarObjectId><Status>Not Started</Status>
      <RemainingEarlyStartDate>2021-03-01T08:00:00</RemainingEarlyStartDate>
      <RemainingEarlyFinishDate>2021-03-02T17:00:00</RemainingEarlyFinishDate>
      <RemainingLateStartDate>2021-03-02T08:00:00</RemainingLateStartDate>
      <RemainingLateFinishDate>2021-03-03T17:00:00</RemainingLateFinishDate>
      <Feedback>a note</Feedback></Activity>
    <Activity><ObjectId>2</ObjectId><ProjectObjectId>1</ProjectObjectId><WBSObjectId>555</WBSObjectId>
      <Id>A2</Id></Activity>
    <Activity><ObjectId>1</ObjectId><ProjectObjectId>1</ProjectObjectId><Id>again</Id></Activity>
    <Relationship><ObjectId>10</ObjectId><PredecessorActivityObjectId>1</PredecessorActivityObjectId>
      <SuccessorActivityObjectId>2</SuccessorActivityObjectId><Type>Finish to Start</Type></Relationship>
    <Relationship><ObjectId>10</ObjectId><PredecessorActivityObjectId>2</PredecessorActivityObjectId>
      <SuccessorActivityObjectId>1</SuccessorActivityObjectId></Relationship>
    <Relationship><ObjectId>11</ObjectId><PredecessorActivityObjectId>1</PredecessorActivityObjectId>
      <SuccessorActivityObjectId>999</SuccessorActivityObjectId></Relationship>
    <ActivityStep><ObjectId>3</ObjectId><ActivityObjectId>1</ActivityObjectId><ProjectObjectId>1</ProjectObjectId>
      <Weight>1</Weight></ActivityStep>
    <WBSMilestone><ObjectId>4</ObjectId><ProjectObjectId>1</ProjectObjectId><Name>M</Name></WBSMilestone>
    <ScheduleOptions><ProjectObjectId>1</ProjectObjectId><LevelAllResources>0</LevelAllResources></ScheduleOptions>
    <ActivityExpense><ObjectId>6</ObjectId><ActivityObjectId>1</ActivityObjectId><ActualCost>30</ActualCost>
      <RemainingCost>10</RemainingCost></ActivityExpense>
  </Project>
</APIBusinessObjects>
)";

bool IsEmpty(const Document& d) {
  return d.task_list.empty() && d.projwbs_list.empty() && d.project_list.empty() && d.calendar_list.empty() &&
         d.taskpred_list.empty() && d.taskproc_list.empty() && d.schedoptions_list.empty();
}

TEST(DocumentXml, LoadsAndLinksTheProjectsObjects) {
  testing::UseEnglishTexts();
  Document_xml d(nullptr);
  ASSERT_TRUE(d.LoadFromBytes(kExport)) << d.load_error();
  EXPECT_TRUE(d.load_error().empty());
  EXPECT_TRUE(d.IsXML());
  // Only the attribute-less Project is read; top-level relationships and
  // unknown elements are skipped whole.
  ASSERT_EQ(d.project_list.size(), 1u);
  ASSERT_EQ(d.task_list.size(), 3u);
  model::Project& project = *d.project_list[0];
  ASSERT_NE(project.root_wbs, nullptr);
  EXPECT_EQ(project.root_wbs->wbs_id.value, 100u);
  EXPECT_EQ(project.root_wbs->wbs_name.text.str(), L"Plant");
  EXPECT_EQ(project.root_wbs->wbs_short_name.text.str(), L"P1");
  EXPECT_EQ(project.default_calendar, d.calendar_list[0].get());
  // A WBS element whose parent is missing hangs under the project's node.
  EXPECT_EQ(d.FindWBSById(102)->parent, project.root_wbs);
  EXPECT_EQ(d.FindWBSById(102)->parent_wbs_id.value, 100u);
  EXPECT_EQ(d.FindWBSById(101)->parent, project.root_wbs);
  // An activity whose WBS element is missing goes under the node too.
  model::ActivityRecord& a1 = *d.task_list[0];
  model::ActivityRecord& a2 = *d.task_list[1];
  EXPECT_EQ(a1.wbs, d.FindWBSById(101));
  EXPECT_EQ(a2.wbs, project.root_wbs);
  EXPECT_EQ(a2.wbs_id.value, 100u);
  // The first activity of an id wins; a repeated relationship id and a
  // relationship to a missing activity are dropped.
  EXPECT_EQ(d.FindActivityById(1), &a1);
  ASSERT_EQ(d.taskpred_list.size(), 1u);
  EXPECT_EQ(d.taskpred_list[0]->predecessor, &a1);
  EXPECT_EQ(d.taskpred_list[0]->successor, &a2);
  ASSERT_EQ(a1.successors.size(), 1u);
  EXPECT_EQ(a2.GetFieldValue(160)->to_text(), L"A1");
  // Details, milestones and options reach their owners.
  ASSERT_EQ(a1.steps.size(), 1u);
  ASSERT_EQ(d.wbsstep_list.size(), 1u);
  EXPECT_EQ(d.wbsstep_list[0]->wbs, project.root_wbs);
  EXPECT_EQ(project.schedule_options, d.schedoptions_list[0].get());
  ASSERT_EQ(a1.expenses.size(), 1u);
  EXPECT_DOUBLE_EQ(d.projcost_list[0]->expense_complete.value, 75);
  ASSERT_NE(a1.feedback, nullptr);
  // The early and late dates shown are the remaining ones; the total float
  // runs from the early to the late finish on the activity calendar.
  EXPECT_EQ(a1.early_start_date.seconds, s_date(2021, 3, 1, 8, 0).seconds);
  EXPECT_EQ(a1.late_end_date.seconds, s_date(2021, 3, 3, 17, 0).seconds);
  EXPECT_DOUBLE_EQ(a1.total_float_hr_cnt.value, 8);
  EXPECT_EQ(a1.calendar, d.calendar_list[0].get());
}

TEST(DocumentXml, RefusedFilesOpenNothing) {
  std::string deep = "<APIBusinessObjects><Activity><ObjectId>1</ObjectId>";
  for (int k = 0; k < 2000; ++k) deep += "<x>";
  deep += "</Activity></APIBusinessObjects>";
  std::string huge = "<APIBusinessObjects><Activity><Name>";
  huge += std::string(11 * 1024 * 1024, 'a');
  huge += "</Name></Activity></APIBusinessObjects>";
  // Entities that would grow a few bytes into gigabytes.
  std::string laughs = "<?xml version=\"1.0\"?><!DOCTYPE APIBusinessObjects [<!ENTITY a0 \"ha\">";
  for (int k = 1; k < 10; ++k) {
    laughs += "<!ENTITY a" + std::to_string(k) + " \"";
    for (int n = 0; n < 10; ++n) laughs += "&a" + std::to_string(k - 1) + ";";
    laughs += "\">";
  }
  laughs += "]><APIBusinessObjects><Activity><ObjectId>1</ObjectId><Name>&a9;</Name></Activity></APIBusinessObjects>";
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"entity expansion", laughs},
      {"empty", ""},
      {"not XML", "ERMHDR\t8.2\t2020-01-01"},
      {"wrong root", "<Schedule><Project><ObjectId>1</ObjectId></Project></Schedule>"},
      {"truncated", kExport.substr(0, kExport.find("<ActivityStep>"))},
      {"truncated inside a value", kExport.substr(0, kExport.find("<Id>A2") + 5)},
      {"garbage after the root", kExport + "<more/>"},
      {"deep nesting", deep},
      {"a text beyond the parser's limit", huge},
      {"undeclared entity", "<APIBusinessObjects><Activity><Name>&boom;</Name></Activity></APIBusinessObjects>"},
  };
  for (const auto& c : cases) {
    Document_xml d(nullptr);
    EXPECT_FALSE(d.LoadFromBytes(c.text)) << c.what;
    EXPECT_FALSE(d.load_error().empty()) << c.what;
    EXPECT_TRUE(IsEmpty(d)) << c.what;
  }
}

// An activity lists its predecessors and successors by relationship id, as
// an XER file holds them, whatever order the P6 XML file wrote them in.
TEST(DocumentXml, RelationshipListsFollowTheRelationshipIds) {
  std::string text = "<APIBusinessObjects><Project><ObjectId>1</ObjectId>";
  for (const char* id : {"1", "2", "3", "4"})
    text += std::string("<Activity><ObjectId>") + id + "</ObjectId><Id>A" + id + "</Id><ProjectObjectId>1</ProjectObjectId></Activity>";
  const auto relationship = [](const char* id, const char* from, const char* to) {
    return std::string("<Relationship><ObjectId>") + id + "</ObjectId><PredecessorActivityObjectId>" + from +
           "</PredecessorActivityObjectId><SuccessorActivityObjectId>" + to + "</SuccessorActivityObjectId></Relationship>";
  };
  text += relationship("30", "1", "4") + relationship("10", "1", "3") + relationship("20", "1", "2") +
          relationship("25", "2", "4") + relationship("5", "3", "4");
  text += "</Project></APIBusinessObjects>";
  Document_xml d(nullptr);
  ASSERT_TRUE(d.LoadFromBytes(text)) << d.load_error();
  const auto activity = [&](const wchar_t* code) -> model::ActivityRecord& {
    for (const auto& a : d.task_list)
      if (a->task_code.text.view() == code) return *a;
    throw std::runtime_error("no activity");
  };
  EXPECT_EQ(activity(L"A1").GetFieldValue(165)->to_text(), L"A3, A2, A4");
  EXPECT_EQ(activity(L"A4").GetFieldValue(160)->to_text(), L"A3, A2, A1");
}

TEST(DocumentXml, MissingIdsAndReferencesLeaveRecordsUnattached) {
  Document_xml d(nullptr);
  ASSERT_TRUE(d.LoadFromBytes(
      "<APIBusinessObjects><Project><ObjectId>1</ObjectId><Name>No node</Name>"
      "<Activity><ObjectId>3</ObjectId><CalendarObjectId>42</CalendarObjectId></Activity>"
      "<Activity><Name>no id</Name><ProjectObjectId>1</ProjectObjectId></Activity>"
      "<WBS><ObjectId>4</ObjectId><ParentObjectId>7</ParentObjectId><ProjectObjectId>1</ProjectObjectId></WBS>"
      "<WBS><Name>no id</Name></WBS>"
      "<ActivityStep><ActivityObjectId>99</ActivityObjectId></ActivityStep>"
      "</Project><Project><Name>no id</Name></Project>"
      "<Activity><ObjectId>5</ObjectId></Activity><APIBusinessObjects/></APIBusinessObjects>"))
      << d.load_error();
  // Objects found by id are skipped without one.
  ASSERT_EQ(d.task_list.size(), 2u);
  ASSERT_EQ(d.projwbs_list.size(), 1u);
  ASSERT_EQ(d.project_list.size(), 1u);
  // A project without its node's id has no root element to fall back to.
  EXPECT_EQ(d.project_list[0]->root_wbs, nullptr);
  EXPECT_EQ(d.task_list[0]->project, nullptr);
  EXPECT_EQ(d.task_list[0]->wbs, nullptr);
  EXPECT_EQ(d.task_list[0]->calendar, nullptr);
  EXPECT_EQ(d.projwbs_list[0]->parent, nullptr);
  EXPECT_EQ(d.projwbs_list[0]->project, d.project_list[0].get());
  EXPECT_EQ(d.taskproc_list[0]->activity, nullptr);
}

TEST(DocumentXml, FileTestAndTitle) {
  testing::TempFolder folder;
  const auto write = [&](const char* name, const std::string& text) {
    std::ofstream(folder.path() / name, std::ios::binary) << text;
    return (folder.path() / name).wstring();
  };
  EXPECT_TRUE(IsP6XmlFile(write("Site.A.xml", kExport)));
  EXPECT_TRUE(IsP6XmlFile(write("empty-root.xml", "<APIBusinessObjects/>")));
  // P6 itself writes projects without their node's id: they are exports too.
  EXPECT_TRUE(IsP6XmlFile(write("no-node.xml", "<APIBusinessObjects><Project><Id>x</Id></Project></APIBusinessObjects>")));
  EXPECT_FALSE(IsP6XmlFile(write("other.xml", "<?xml version=\"1.0\"?><Layout/>")));
  EXPECT_FALSE(IsP6XmlFile(write("empty.xml", "")));
  EXPECT_FALSE(IsP6XmlFile(write("text.xml", "just text")));
  EXPECT_FALSE(IsP6XmlFile((folder.path() / "missing.xml").wstring()));

  std::string reason;
  const auto document = OpenP6XmlDocument((folder.path() / "Site.A.xml").wstring(), nullptr, reason);
  ASSERT_NE(document, nullptr) << reason;
  EXPECT_EQ(document->GetFileTitle().text.str(), L"Site.A");
  EXPECT_EQ(document->GetSourcePath(), (folder.path() / "Site.A.xml").string());
  EXPECT_EQ(document->FindProjectIdByName(L"Plant").value, 1u);
  EXPECT_EQ(document->FindProjectIdByName(L"Other").value, 0u);

  EXPECT_EQ(OpenP6XmlDocument(write("bad.xml", "<APIBusinessObjects><Project>"), nullptr, reason), nullptr);
  EXPECT_FALSE(reason.empty());
  EXPECT_EQ(OpenP6XmlDocument((folder.path() / "missing.xml").wstring(), nullptr, reason), nullptr);
  EXPECT_FALSE(reason.empty());

  Document_xml windows(nullptr);
  windows.LoadFromPath(L"C:\\plans\\Site.B.xml");
  EXPECT_EQ(windows.GetFileTitle().text.str(), L"Site.B");
  EXPECT_FALSE(windows.load_error().empty());
}

// Files refused with the reason a user can act on, from a path and from
// bytes alike: an empty file says so (not libxml2's "Extra content"), and
// an element with very many attributes is refused before libxml2's check of
// them, which takes seconds to minutes.
TEST(DocumentXml, EmptyAndCrowdedFilesSayWhy) {
  testing::TempFolder folder;
  const std::string crowded_path = std::string(PLANDECK_FIXTURES_DIR) + "/p6xml/crowded_element.xml";
  std::ifstream in(crowded_path, std::ios::binary);
  const std::string crowded((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(crowded.empty());
  // The same project with a few attributes loads.
  const std::string few = "<APIBusinessObjects><Project a=\"1\" b=\"2\"><ObjectId>1</ObjectId></Project></APIBusinessObjects>";
  const struct {
    const char* name;
    std::string text;
    const char* reason;
  } cases[] = {
      {"empty.xml", "", "the file is empty"},
      {"crowded.xml", crowded, "an element of the file has more than 1000 attributes"},
      {"few.xml", few, ""},
  };
  for (const auto& c : cases) {
    const auto path = folder.path() / c.name;
    std::ofstream(path, std::ios::binary) << c.text;
    Document_xml from_path(nullptr);
    EXPECT_EQ(from_path.LoadFromPath(path.wstring()), *c.reason == 0) << c.name;
    EXPECT_EQ(from_path.load_error(), c.reason) << c.name;
    Document_xml from_bytes(nullptr);
    EXPECT_EQ(from_bytes.LoadFromBytes(c.text), *c.reason == 0) << c.name;
    EXPECT_EQ(from_bytes.load_error(), c.reason) << c.name;
  }
}

// A file whose root is the export's but whose bytes cannot be read says
// what is wrong with them, in the file test and in the load, not that it is
// no export, nor libxml2's own words about its options.
TEST(DocumentXml, UnreadableExportsSayWhatIsWrong) {
  using primavera::testing::AsUtf16;
  testing::TempFolder folder;
  const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<APIBusinessObjects><Project><Name>";
  const std::string tail = "</Name></Project></APIBusinessObjects>\n";
  std::string deep = head;
  for (int k = 0; k < 300; ++k) deep += "<N>";
  for (int k = 0; k < 300; ++k) deep += "</N>";
  deep += tail;
  const std::string export_text = "<APIBusinessObjects><Project><ObjectId>1</ObjectId></Project></APIBusinessObjects>";
  const auto declared = [&](const char* encoding) {
    return "<?xml version=\"1.0\" encoding=\"" + std::string(encoding) + "\"?>\n" + export_text;
  };
  // Little-endian UTF-32, after a byte order mark when asked.
  const auto utf32 = [](const std::string& ascii, bool mark) {
    std::string wide = mark ? std::string("\xFF\xFE\0\0", 4) : std::string();
    for (const char c : ascii) wide += std::string(1, c) + std::string(3, '\0');
    return wide;
  };
  const struct {
    const char* name;
    std::string text;
    const char* said;
  } cases[] = {
      {"invalid.xml", head + "\xC3\x28\xFF" + tail, "not valid UTF-8"},
      {"nul.xml", head + std::string(1, '\0') + tail, "NUL"},
      {"unknown.xml", "<?xml version=\"1.0\" encoding=\"X-NO-SUCH-CODE\"?>\n" + export_text, "does not know"},
      {"deep.xml", deep, "nest deeper than 256"},
      {"long_text.xml", head + std::string(10'000'001, 'x') + tail,
       "a text of the file is longer than 10,000,000 bytes, the most this program reads (line 2)"},
      {"utf16.xml", AsUtf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n" + export_text, true, true), "UTF-16"},
      {"crowded16.xml",
       AsUtf16(primavera::testing::CrowdedElementXml("UTF-16", "APIBusinessObjects", 20000), true, true), "UTF-16"},
      // Files shorter than the head the guard looks at before libxml2 decodes
      // them in the encoding they declare.
      {"declared_utf16.xml", declared("UTF-16"), "declares the encoding \"UTF-16\", which files of this kind never use"},
      {"declared_utf16le.xml", declared("UTF-16LE"), "declares the encoding \"UTF-16LE\""},
      {"declared_ucs2.xml", declared("UCS-2"), "declares the encoding \"UCS-2\""},
      {"declared_utf32.xml", declared("UTF-32"), "declares the encoding \"UTF-32\""},
      {"declared_ucs4.xml", declared("UCS-4"), "declares the encoding \"UCS-4\""},
      {"utf32.xml", utf32(declared("UTF-32"), true), "saved as UTF-32 text, an encoding files of this kind never use"},
      {"utf32_unmarked.xml", utf32(declared("UTF-32"), false), "saved as UTF-32 text"},
  };
  for (const auto& c : cases) {
    const auto path = folder.path() / c.name;
    std::ofstream(path, std::ios::binary) << c.text;
    std::string reason;
    const P6XmlFileTest test = TestP6XmlFile(path.wstring(), reason);
    EXPECT_NE(test, P6XmlFileTest::kOtherRoot) << c.name;
    if (test == P6XmlFileTest::kUnreadable) {
      EXPECT_NE(reason.find(c.said), std::string::npos) << c.name << ": " << reason;
    }
    Document_xml document(nullptr);
    EXPECT_FALSE(document.LoadFromPath(path.wstring())) << c.name;
    EXPECT_NE(document.load_error().find(c.said), std::string::npos) << c.name << ": " << document.load_error();
    EXPECT_EQ(document.load_error().find("XML_PARSE"), std::string::npos) << c.name;
    Document_xml from_bytes(nullptr);
    EXPECT_FALSE(from_bytes.LoadFromBytes(c.text)) << c.name;
  }
  // Another root is still no export.
  std::ofstream(folder.path() / "other.xml", std::ios::binary) << "<Layout/>";
  std::string reason;
  EXPECT_EQ(TestP6XmlFile((folder.path() / "other.xml").wstring(), reason), P6XmlFileTest::kOtherRoot);
}

// A character reference libxml2 refuses is refused for what is wrong with
// it: libxml2 calls "&#;" a reference to the character 0, and names its own
// routines for the others. References that name a character XML does not
// allow keep their reason, and inside a CDATA section none is a reference.
TEST(DocumentXml, CharacterReferencesAreRefusedForTheirFault) {
  testing::TempFolder folder;
  const auto in_name = [](const std::string& text) {
    return "<APIBusinessObjects>\n<Project><ObjectId>1</ObjectId>\n<Name>" + text +
           "</Name></Project></APIBusinessObjects>\n";
  };
  const std::string no_number = "the file holds a character reference with no number (line 3)";
  const std::string invalid = "the file holds a character reference with an invalid number (line 3)";
  const std::string too_large = "the file holds a character reference with a number too large for a character (line 3)";
  const std::string not_allowed = "the file holds a character that XML does not allow (line 3)";
  const std::string too_long = std::string(kLongReferenceReason) + " (line 3)";
  const std::string doctype = "<!DOCTYPE APIBusinessObjects>";
  const auto declared = [](const char* encoding) {
    return "<?xml version=\"1.0\" encoding=\"" + std::string(encoding) + "\"?>";
  };
  const struct {
    std::string text;
    std::string reason;
    std::wstring read = L"";
  } cases[] = {
      {in_name("&#;"), no_number},
      {in_name("&#x;"), no_number},
      {in_name("a&#;b&#0;"), no_number},
      {in_name("&#-65;"), invalid},
      {in_name("&#x-1;"), invalid},
      {in_name("&#12a;"), invalid},
      {in_name("&#65"), invalid},
      {in_name("&#x110000;"), too_large},
      {in_name("&#99999999999;"), too_large},
      {in_name("&#0;"), not_allowed},
      {in_name("&#xFFFE;"), not_allowed},
      {in_name("&#xD800;"), not_allowed},
      {in_name("&#0;&#;"), not_allowed},
      {in_name("\x01"), not_allowed},
      {"<APIBusinessObjects\n\nId=\"&#;\"/>", no_number},
      // After a document type and in 8-bit encodings as anywhere.
      {doctype + in_name("&#;"), no_number},
      {declared("windows-1252") + in_name("&#;"), no_number},
      {declared("ISO-8859-15") + in_name("&#x;"), no_number},
      {declared("KOI8-R") + in_name("&#x110000;"), too_large},
      // More digits than libxml2 reads in time.
      {in_name("&#x" + std::string(kMaxReferenceDigits + 1, '0') + "41;"), too_long},
      {doctype + in_name("&#" + std::string(100000, '0') + "65;"), too_long},
      {"<APIBusinessObjects\n\nId=\"&#" + std::string(100000, '1') + "\"/>", too_long},
      {in_name("&#x" + std::string(kMaxReferenceDigits - 2, '0') + "26;"), "", L"&"},
      {in_name("<![CDATA[&#;]]>&#65;"), "", L"&#;"},
  };
  for (const auto& c : cases) {
    const auto path = folder.path() / "references.xml";
    std::ofstream(path, std::ios::binary) << c.text;
    // A file this small the file test mostly parses whole, and its reason
    // is the one the window shows.
    std::string why;
    if (TestP6XmlFile(path.wstring(), why) == P6XmlFileTest::kUnreadable) EXPECT_EQ(why, c.reason) << c.text;
    Document_xml from_path(nullptr);
    EXPECT_EQ(from_path.LoadFromPath(path.wstring()), c.reason.empty()) << c.text;
    EXPECT_EQ(from_path.load_error(), c.reason) << c.text;
    Document_xml from_bytes(nullptr);
    EXPECT_EQ(from_bytes.LoadFromBytes(c.text), c.reason.empty()) << c.text;
    EXPECT_EQ(from_bytes.load_error(), c.reason) << c.text;
    if (c.reason.empty()) {
      ASSERT_EQ(from_path.project_list.size(), 1u);
      EXPECT_EQ(from_path.project_list.front()->node_name.text.str(), c.read);
    }
  }
}

// Numbers that are no finite double ("nan", "inf", past the range) are no
// number of the file: no percent or index shows NaN or infinity.
TEST(DocumentXml, NumbersThatAreNotFiniteAreNoNumbers) {
  for (const char* number : {"nan", "-nan", "inf", "-infinity", "1e309", "NaN"}) {
    const std::string text = std::string(R"(<APIBusinessObjects><Project><ObjectId>1</ObjectId><Id>P</Id>
      <Activity><ObjectId>1</ObjectId><ProjectObjectId>1</ProjectObjectId><Id>A</Id><Status>In Progress</Status>
        <PercentCompleteType>Physical</PercentCompleteType>
        <PhysicalPercentComplete>)") + number + R"(</PhysicalPercentComplete>
        <PlannedDuration>)" + number + R"(</PlannedDuration><RemainingDuration>)" + number + R"(</RemainingDuration>
        <ActualLaborUnits>)" + number + R"(</ActualLaborUnits><RemainingLaborUnits>)" + number + R"(</RemainingLaborUnits>
        <ActualLaborCost>)" + number + R"(</ActualLaborCost></Activity></Project></APIBusinessObjects>)";
    Document_xml document(nullptr);
    ASSERT_TRUE(document.LoadFromBytes(text)) << number << ": " << document.load_error();
    ASSERT_EQ(document.task_list.size(), 1u);
    const auto& activity = *document.task_list.front();
    for (const double value : {activity.phys_complete_pct.value, activity.complete_pct.value,
                               activity.drtn_complete_pct.value, activity.effort_complete_pct.value,
                               activity.cpi.value, activity.act_work_qty.value, activity.target_drtn_hr_cnt.value})
      EXPECT_TRUE(std::isfinite(value)) << number;
    for (const auto& shown : {activity.phys_complete_pct.to_text(), activity.complete_pct.to_text(), activity.cpi.to_text()}) {
      EXPECT_EQ(shown.find(L"nan"), std::wstring::npos) << number;
      EXPECT_EQ(shown.find(L"inf"), std::wstring::npos) << number;
    }
  }
}

}  // namespace
}  // namespace primavera::document
