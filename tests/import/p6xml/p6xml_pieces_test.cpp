// Exports read in pieces side by side give the document the one reading of
// the whole file gives, at every thread count; what the cutting scan does
// not read, and damage inside a piece, send the file back to the one pass,
// which reports it as before.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "catalog/field_catalog.h"
#include "import/p6xml/document_xml.h"
#include "import/p6xml/xml_split.h"
#include "model/records.h"
#include "platform/parallel.h"
#include "platform/utf8.h"
#include "support/english_texts.h"
#include "support/samples.h"
#include "support/stderr_capture.h"
#include "support/temp_folder.h"

namespace primavera::document {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// How a test reads: the thread cap and the piece size (0: the whole file in
// one pass, as at one thread by default), put back after.
class ReadingSettings {
 public:
  ReadingSettings(unsigned threads, size_t piece_bytes) {
    platform::SetThreadLimit(threads);
    SetXmlPieceBytes(piece_bytes);
  }
  ~ReadingSettings() {
    platform::SetThreadLimit(0);
    SetXmlPieceBytes(0);
  }
  ReadingSettings(const ReadingSettings&) = delete;
  ReadingSettings& operator=(const ReadingSettings&) = delete;
};

template <typename List>
void DumpList(std::ostringstream& out, const Document& d, const List& list, std::initializer_list<CatalogTable> tables) {
  std::vector<uint32_t> ids;
  for (const CatalogTable table : tables)
    for (const FieldDescriptor& field : d.field_catalog->Fields(table)) ids.push_back(static_cast<uint32_t>(field.field_id));
  for (const uint32_t id : ids) out << id << '\t';
  out << '\n';
  for (const auto& record : list) {
    for (const uint32_t id : ids) out << platform::WideToUtf8(record->GetFieldValue(id)->to_text()) << '\t';
    out << '\n';
  }
}

// Everything a view shows of the document: the count of every table, every
// catalogue field of the activities, WBS elements, projects, relationships,
// resources and assignments, and the baseline projects each project lists.
std::string DumpOf(const Document_xml& d) {
  std::ostringstream out;
  for (const std::string_view table : Document::TableNames()) out << table << ' ' << d.RecordCount(table) << '\n';
  DumpList(out, d, d.task_list, {CatalogTable::kActivity});
  DumpList(out, d, d.projwbs_list, {CatalogTable::kWBS});
  DumpList(out, d, d.project_list, {CatalogTable::kProject});
  DumpList(out, d, d.taskpred_list, {CatalogTable::kPredecessor, CatalogTable::kSuccessor});
  DumpList(out, d, d.rsrc_list, {CatalogTable::kResource});
  DumpList(out, d, d.taskrsrc_list, {CatalogTable::kAssignment});
  for (const auto& project : d.project_list) {
    out << project->proj_id.value << " as " << d.FindProjectIdByName(project->node_name.text.str()).value << ':';
    for (const std::wstring& name : d.GetBaselineProjectNames(project->proj_id.value))
      out << ' ' << platform::WideToUtf8(name);
    out << '\n';
  }
  for (size_t k = 0; k < d.task_list.size(); ++k)
    if (d.task_list[k]->load_index.value != static_cast<int32_t>(k) || d.task_list[k]->document != &d)
      out << "activity " << k << " is not the document's own\n";
  return out.str();
}

// The dump of a reading, and how many pieces it read (0: the one pass).
struct Reading {
  std::string dump;
  size_t pieces = 0;
};

Reading ReadingOf(const std::string& bytes, unsigned threads, size_t piece_bytes) {
  const ReadingSettings settings(threads, piece_bytes);
  Document_xml d(nullptr);
  if (!d.LoadFromBytes(bytes)) return {"refused: " + d.load_error(), d.pieces_read()};
  return {DumpOf(d), d.pieces_read()};
}

Reading ReadingOfFile(const fs::path& path, unsigned threads, size_t piece_bytes) {
  const ReadingSettings settings(threads, piece_bytes);
  Document_xml d(nullptr);
  if (!d.LoadFromPath(path.wstring())) return {"refused: " + d.load_error(), d.pieces_read()};
  return {DumpOf(d), d.pieces_read()};
}

std::string DumpOfBytes(const std::string& bytes, unsigned threads, size_t piece_bytes) {
  return ReadingOf(bytes, threads, piece_bytes).dump;
}

// Each at one thread, two and one per core: the piece sizes cut the demo's
// project into many pieces, into a few, and leave it whole among pieces of
// the objects around it.
TEST(P6XmlPieces, TheDemoReadsTheSameInPiecesAtEveryThreadCount) {
  testing::UseEnglishTexts();
  const fs::path demo = testing::DemoFolder() / "demo.xml";
  const Reading whole = ReadingOfFile(demo, 1, 0);
  ASSERT_EQ(whole.dump.find("refused"), std::string::npos) << whole.dump.substr(0, 200);
  EXPECT_EQ(whole.pieces, 0u);
  const std::string bytes = ReadBytes(demo);
  const auto split = SplitXmlExport(bytes, 64 << 10);
  ASSERT_TRUE(split);
  EXPECT_FALSE(split->project_start_tags.empty());
  for (const unsigned threads : {1u, 0u}) {
    const Reading pieces = ReadingOfFile(demo, threads, 16 << 10);
    EXPECT_GT(pieces.pieces, 100u);
    EXPECT_EQ(pieces.dump, whole.dump) << "threads " << threads;
  }
  const Reading few = ReadingOf(bytes, 2, 1 << 20);
  EXPECT_GT(few.pieces, 3u);
  EXPECT_EQ(few.dump, whole.dump);
}

// The demo with a second copy of its project, the copy's ids made new: a
// file cut at the default piece size.
TEST(P6XmlPieces, AScaledFileReadsTheSameInPieces) {
  testing::UseEnglishTexts();
  const std::string demo = ReadBytes(testing::DemoFolder() / "demo.xml");
  const size_t begin = demo.find("<Project>");
  const size_t end = demo.find("</Project>", begin);
  ASSERT_NE(end, std::string::npos);
  const std::string project = demo.substr(begin, end + 10 - begin);
  std::string copy;
  for (size_t at = 0;;) {
    const size_t id = project.find("ObjectId>", at);
    if (id == std::string::npos) {
      copy += project.substr(at);
      break;
    }
    copy += project.substr(at, id + 9 - at);
    at = id + 9;
    if (at < project.size() && project[at] >= '0' && project[at] <= '9') copy += '7';
  }
  const std::string scaled = demo.substr(0, end + 10) + "\n" + copy + demo.substr(end + 10);
  const Reading whole = ReadingOf(scaled, 1, 0);
  EXPECT_EQ(whole.dump.find("refused"), std::string::npos) << whole.dump.substr(0, 200);
  const Reading pieces = ReadingOf(scaled, 0, 4 << 20);
  EXPECT_GE(pieces.pieces, 3u);
  EXPECT_EQ(pieces.dump, whole.dump);
}

TEST(P6XmlPieces, EverySampleReadsTheSameInPieces) {
  PLANDECK_SKIP_WITHOUT_SHARED_SAMPLES();
  testing::UseEnglishTexts();
  size_t read = 0;
  for (const auto& entry : fs::directory_iterator(testing::SamplesFolder() / "p6xml")) {
    if (entry.path().extension() != ".xml") continue;
    const std::string whole = ReadingOfFile(entry.path(), 1, 0).dump;
    for (const size_t piece_bytes : {size_t{2} << 10, size_t{64} << 10})
      for (const unsigned threads : {1u, 0u})
        EXPECT_EQ(ReadingOfFile(entry.path(), threads, piece_bytes).dump, whole)
            << entry.path() << ", " << piece_bytes << " bytes, threads " << threads;
    ++read;
  }
  EXPECT_GT(read, 0u);
}

// A small export whose project is bigger than a piece.
std::string SmallExport(const std::string& inside_project = "", const std::string& prolog = "") {
  std::string text = prolog + "<APIBusinessObjects xmlns=\"urn:p6\">\n";
  for (int k = 1; k <= 3; ++k)
    text += "  <Calendar><ObjectId>" + std::to_string(k) + "</ObjectId><Name>C" + std::to_string(k) +
            "</Name><StandardWorkWeek/></Calendar>\n";
  text += "  <Project>\n    <ObjectId>1</ObjectId><Id>P</Id><Name>Plant</Name>\n";
  for (int k = 1; k <= 40; ++k) {
    text += "    <Activity><ObjectId>" + std::to_string(k) + "</ObjectId><ProjectObjectId>1</ProjectObjectId><Id>A" +
            std::to_string(k) + "</Id><Name>Step &amp; \"" + std::to_string(k) + "\"</Name></Activity>\n";
    if (k == 20) text += "    <DataDate>2021-03-01T08:00:00</DataDate>\n" + inside_project;
  }
  text += "    <Relationship><ObjectId>9</ObjectId><PredecessorActivityObjectId>1</PredecessorActivityObjectId>"
          "<SuccessorActivityObjectId>2</SuccessorActivityObjectId></Relationship>\n";
  text += "  </Project>\n  <BaselineProject><ObjectId>50</ObjectId><Id>BL</Id>"
          "<OriginalProjectObjectId>1</OriginalProjectObjectId></BaselineProject>\n";
  return text + "</APIBusinessObjects>\n";
}

TEST(P6XmlPieces, ProjectsBiggerThanAPieceAreOpenedInTheFrame) {
  const std::string text = SmallExport();
  const auto split = SplitXmlExport(text, 512);
  ASSERT_TRUE(split);
  ASSERT_EQ(split->project_start_tags.size(), 1u);
  EXPECT_EQ(split->project_start_tags[0], "<Project>");
  EXPECT_EQ(split->root_name, "APIBusinessObjects");
  EXPECT_EQ(split->root_start_tag, "<APIBusinessObjects xmlns=\"urn:p6\">");
  // The calendars under the root, the activities in several pieces, and the
  // baseline under the root again; the project's values stay in the frame.
  const XmlPiece& first = split->pieces.front();
  EXPECT_EQ(first.project, XmlPiece::kUnderRoot);
  EXPECT_EQ(text.substr(first.begin, 10), "<Calendar>");
  EXPECT_EQ(text.substr(split->pieces.back().begin, 17), "<BaselineProject>");
  EXPECT_GT(split->pieces.size(), 4u);
  const std::string frame = XmlFrameOf(text, *split);
  EXPECT_NE(frame.find("<DataDate>"), std::string::npos);
  EXPECT_NE(frame.find("<Name>Plant</Name>"), std::string::npos);
  EXPECT_EQ(frame.find("<Activity>"), std::string::npos);
  const std::string whole = DumpOfBytes(text, 1, 0);
  const Reading pieces = ReadingOf(text, 0, 512);
  EXPECT_EQ(pieces.pieces, split->pieces.size());
  EXPECT_EQ(pieces.dump, whole);
  EXPECT_EQ(DumpOfBytes(text, 1, 256), whole);
}

// What the scan does not read goes to the one pass, and reads as before.
TEST(P6XmlPieces, FilesTheScanDoesNotReadAreReadWhole) {
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"a comment", SmallExport("    <!-- <Activity> -->\n")},
      {"an instruction", SmallExport("    <?piece?>\n")},
      {"a document type", SmallExport("", "<!DOCTYPE APIBusinessObjects>\n")},
      {"another encoding", SmallExport("", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n")},
      {"a crowded element", SmallExport("    <Activity " + [] {
         std::string attributes;
         for (int k = 0; k < 1001; ++k) attributes += "a" + std::to_string(k) + "=\"\" ";
         return attributes;
       }() + "/>\n")},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(SplitXmlExport(c.text, 256)) << c.what;
    const Reading read = ReadingOf(c.text, 0, 256);
    EXPECT_EQ(read.pieces, 0u) << c.what;
    EXPECT_EQ(read.dump, DumpOfBytes(c.text, 1, 0)) << c.what;
  }
  const std::string declared = SmallExport("", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding='utf-8'?>\n");
  EXPECT_TRUE(SplitXmlExport(declared, 256));
  EXPECT_EQ(DumpOfBytes(declared, 0, 256), DumpOfBytes(declared, 1, 0));
}

// Activity names written as CDATA sections, which hold what would be tags,
// comments and a "]]>" split over two sections.
const struct {
  const char* name;
  const wchar_t* read;
} kCdataNames[] = {
    {"<![CDATA[a<b & c>d]]>", L"a<b & c>d"},
    {"<![CDATA[x]]]]><![CDATA[>y</Project></APIBusinessObjects>]]>", L"x]]>y</Project></APIBusinessObjects>"},
    {"<![CDATA[sp]]><![CDATA[<!-- lit -->]]>", L"sp<!-- lit -->"},
    {"<![CDATA[first]]> <![CDATA[second]]>", L"first"},
    {"lead<![CDATA[<Activity>]]>", L"lead"},
    {"<![CDATA[<Activity><ObjectId>7</ObjectId></Activity>]]>tail", L"<Activity><ObjectId>7</ObjectId></Activity>"},
    {"<![CDATA[]]>", L""},
    {"<![CDATA[line\r\nend]]>", L"line\r\nend"},
    {"<![CDATA[Caf\xC3\xA9 ]]]>", L"Caf\u00E9 ]"},
};

std::string CdataNamesExport() {
  std::string activities;
  int id = 100;
  for (const auto& name : kCdataNames) {
    const std::string n = std::to_string(++id);
    activities += "    <Activity><ObjectId>" + n + "</ObjectId><ProjectObjectId>1</ProjectObjectId><Id>C" + n +
                  "</Id><Name>" + name.name + "</Name></Activity>\n";
  }
  return SmallExport(activities);
}

// The names read exactly, in the one pass and in pieces side by side.
TEST(P6XmlPieces, CdataSectionsReadTheSameInPieces) {
  const std::string text = CdataNamesExport();
  for (const size_t piece_bytes : {size_t{0}, size_t{256}}) {
    const ReadingSettings settings(0, piece_bytes);
    Document_xml d(nullptr);
    ASSERT_TRUE(d.LoadFromBytes(text)) << d.load_error();
    EXPECT_EQ(d.pieces_read() > 0, piece_bytes > 0);
    size_t k = 0;
    for (const auto& activity : d.task_list) {
      if (activity->task_id.value <= 100) continue;
      ASSERT_LT(k, std::size(kCdataNames));
      EXPECT_EQ(activity->task_name.text.str(), kCdataNames[k].read) << kCdataNames[k].name << ", " << piece_bytes;
      ++k;
    }
    EXPECT_EQ(k, std::size(kCdataNames));
  }
  EXPECT_EQ(DumpOfBytes(text, 0, 256), DumpOfBytes(text, 1, 0));
}

// However the scan's stretches fall, inside a section or a tag, the file is
// cut where one stretch over all of it cuts it.
TEST(P6XmlPieces, StretchesThatBeginInsideASectionCutTheFileAlike) {
  const std::string text = CdataNamesExport();
  const auto bounds = [](const std::optional<XmlSplit>& split) {
    std::string said = split ? "" : "declined";
    if (split)
      for (const XmlPiece& piece : split->pieces)
        said += std::to_string(piece.begin) + "-" + std::to_string(piece.end) + " ";
    return said;
  };
  const std::string whole = bounds(SplitXmlExport(text, 256));
  ASSERT_NE(whole, "declined");
  for (const size_t stretch : {size_t{7}, size_t{16}, size_t{37}, size_t{100}, size_t{1000}})
    EXPECT_EQ(bounds(SplitXmlExport(text, 256, nullptr, stretch)), whole) << "stretches of " << stretch;
  // An unended section is no file the scan cuts.
  const std::string unended = text.substr(0, text.find("]]>"));
  EXPECT_FALSE(SplitXmlExport(unended + "</Name></Activity></Project></APIBusinessObjects>", 256));
}

// The attribute guard of the one pass and the cutting scan count alike: a
// section, a comment or an instruction holding a "<" and a thousand "="
// (a formula, crowded HTML) is read, and a crowded element refused, from a
// file or from memory, at one thread and in pieces side by side.
TEST(P6XmlPieces, OneFileGivesOneAnswerAtEveryThreadCount) {
  std::string equals;
  for (size_t k = 0; k <= 1000; ++k) equals += " x=" + std::to_string(k);
  std::string crowded;
  for (size_t k = 0; k <= 1000; ++k) crowded += " a" + std::to_string(k) + "=\"\"";
  const auto activity = [](const std::string& name) {
    return "    <Activity><ObjectId>77</ObjectId><ProjectObjectId>1</ProjectObjectId><Id>F</Id><Name>" + name +
           "</Name></Activity>\n";
  };
  const struct {
    const char* what;
    std::string text;
    bool read;
  } cases[] = {
      {"a section", SmallExport(activity("<![CDATA[a<b" + equals + ">]]>")), true},
      {"a comment", SmallExport(activity("n<!-- a<b" + equals + "> -->")), true},
      {"an instruction", SmallExport(activity("n<?p a<b" + equals + "> ?>")), true},
      {"a crowded element", SmallExport("    <Activity" + crowded + "/>\n"), false},
  };
  testing::TempFolder folder;
  for (const auto& c : cases) {
    const fs::path path = folder.path() / "export.xml";
    std::ofstream(path, std::ios::binary) << c.text;
    const std::string answer = ReadingOf(c.text, 1, 0).dump;
    EXPECT_EQ(answer.starts_with("refused: an element of the file has more than 1000 attributes"), !c.read)
        << c.what << ": " << answer.substr(0, 100);
    EXPECT_EQ(answer.starts_with("refused"), !c.read) << c.what << ": " << answer.substr(0, 100);
    for (const unsigned threads : {1u, 2u, 0u}) {
      EXPECT_EQ(ReadingOf(c.text, threads, 256).dump, answer) << c.what << ", threads " << threads;
      EXPECT_EQ(ReadingOfFile(path, threads, 256).dump, answer) << c.what << " on disk, threads " << threads;
    }
  }
  EXPECT_GT(ReadingOf(cases[0].text, 2, 256).pieces, 0u);
}

// The demo saved in another encoding, a Name holding bytes that encoding
// does not define: each file is refused for that byte, naming its line,
// from a file or from memory, at one thread and at five, and nothing of
// libxml2's reaches the standard error. windows-1252's five unassigned
// bytes are read as Windows reads them, as the C1 controls of their value.
TEST(P6XmlPieces, AByteTheDeclaredEncodingDoesNotDefineGivesOneReasonAtEveryThreadCount) {
  const std::string demo = ReadBytes(testing::DemoFolder() / "demo.xml");
  const std::string declared = "encoding=\"UTF-8\"";
  ASSERT_EQ(demo.find(declared), 20u);
  const size_t name = demo.find("<Name>", 100000) + 6;
  const int line = 1 + static_cast<int>(std::count(demo.begin(), demo.begin() + static_cast<long>(name), '\n'));
  const struct {
    const char* encoding;
    const char* bytes;
    bool read;
  } cases[] = {
      {"windows-1252", "\x81\x8D\x8F\x90\x9D", true}, {"windows-1253", "\xAA", false},
      {"ISO-8859-7", "\xAE", false},                  {"GB2312", "\xFF\xFF", false},
      {"Shift_JIS", "\x81\xFF", false},
  };
  testing::TempFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.encoding);
    std::string text = demo;
    text.insert(name, std::string("Ab") + c.bytes + "cd");
    text.replace(20, declared.size(), std::string("encoding=\"") + c.encoding + "\"");
    const fs::path path = folder.path() / "export.xml";
    std::ofstream(path, std::ios::binary) << text;
    const std::string refused = std::string("refused: the file holds a byte that its declared encoding \"") + c.encoding +
                                "\" does not define (line " + std::to_string(line) + ")";
    testing::StderrCapture errors;
    for (const unsigned threads : {1u, 5u}) {
      for (const Reading& reading : {ReadingOf(text, threads, 16 << 10), ReadingOfFile(path, threads, 16 << 10)}) {
        if (c.read)
          EXPECT_NE(reading.dump.find("\tAb\u0081\u008D\u008F\u0090\u009Dcd"), std::string::npos)
              << "threads " << threads << ": " << reading.dump.substr(0, 100);
        else
          EXPECT_EQ(reading.dump, refused) << "threads " << threads;
      }
    }
    EXPECT_EQ(errors.Text(), "");
  }
}

// An export saved as Windows writes the encoding its declaration names, an
// activity's Name holding its own characters: each reads as the web reads
// the name, from a file or from memory, at one thread and at five. A byte
// order mark of UTF-8 outweighs the declaration; a file whose last byte is
// a letter after the root is refused as its UTF-8 twin is.
TEST(P6XmlPieces, ADeclaredEncodingReadsAsWindowsWritesItAtEveryThreadCount) {
  testing::UseEnglishTexts();
  const auto declaring = [](const std::string& encoding) {
    return "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>\n";
  };
  const struct {
    const char* encoding;
    const char* bytes;
    const char* read;
    const char* mark = "";
  } cases[] = {
      {"Shift_JIS", "C:\\~\x87\x40\x81\x60", "C:\\~\u2460\uFF5E"},
      {"x-sjis", "\x93\xFA\xB1", "\u65E5\uFF71"},
      {"EUC-KR", "\x8C\x63", "\uB620"},
      {"ks_c_5601-1987", "\xB0\xA1", "\uAC00"},
      {"GB2312", "\x81\x40\x80", "\u4E02\u20AC"},
      {"GB_2312-80", "\xA3\xA0\x95\x32\x82\x36", "\u3000\U00020000"},
      {"windows-1258", "A\xEC", "A\u0301"},
      {"windows-1252", "Caf\xC3\xA9", "Caf\u00E9", "\xEF\xBB\xBF"},
  };
  testing::TempFolder folder;
  const fs::path path = folder.path() / "export.xml";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.encoding);
    const std::string text = SmallExport("    <Activity><ObjectId>77</ObjectId><ProjectObjectId>1</ProjectObjectId><Id>E</Id>"
                                         "<Name>Ab" + std::string(c.bytes) + "cd</Name></Activity>\n",
                                         c.mark + declaring(c.encoding));
    std::ofstream(path, std::ios::binary) << text;
    for (const unsigned threads : {1u, 5u})
      for (const Reading& reading : {ReadingOf(text, threads, 256), ReadingOfFile(path, threads, 256)})
        EXPECT_NE(reading.dump.find(std::string("\tAb") + c.read + "cd\t"), std::string::npos)
            << "threads " << threads << ": " << reading.dump.substr(0, 100);
  }
  // A letter a converter of glibc's would hold to compose it with a mark.
  const struct {
    const char* encoding;
    const char* letter;
    const char* utf8;
  } last[] = {{"windows-1258", "A", "A"}, {"windows-1255", "\xE0", "\u05D0"}};
  for (const auto& c : last) {
    SCOPED_TRACE(c.encoding);
    const std::string refused = ReadingOf(SmallExport("", declaring("UTF-8")) + c.utf8, 1, 0).dump;
    EXPECT_TRUE(refused.starts_with("refused: ")) << refused.substr(0, 100);
    const std::string text = SmallExport("", declaring(c.encoding)) + c.letter;
    std::ofstream(path, std::ios::binary) << text;
    for (const unsigned threads : {1u, 5u}) {
      EXPECT_EQ(ReadingOf(text, threads, 256).dump, refused) << "threads " << threads;
      EXPECT_EQ(ReadingOfFile(path, threads, 256).dump, refused) << "threads " << threads;
    }
  }
}

// Damage inside a piece refuses the file with the one pass's own reason; a
// piece libxml2 only complains about (an undeclared prefix) is read whole
// too, and the one pass reads the file as it always did.
TEST(P6XmlPieces, DamageInAPieceIsReportedAsTheOnePassReportsIt) {
  const std::string text = SmallExport();
  const size_t activity = text.find("<Activity><ObjectId>30<");
  const struct {
    const char* what;
    std::string text;
    bool cut;
    bool refused;
  } cases[] = {
      {"a mismatched end tag", std::string(text).replace(text.find("</Name>", activity), 7, "</Nme>"), true, true},
      {"a \"<\" in a value", std::string(text).insert(activity + 9, " x=\"<\""), true, true},
      {"bytes that are not UTF-8", std::string(text).insert(activity + 30, "\xFF"), true, true},
      {"an undeclared prefix",
       [&] {
         std::string prefixed = text;
         prefixed.replace(prefixed.find("</Activity>", activity), 11, "</q:Activity>");
         return prefixed.replace(activity, 10, "<q:Activity>");
       }(),
       true, false},
      {"a stray end tag", std::string(text).insert(activity, "</Project>"), false, true},
      {"truncated", text.substr(0, text.find("</Project>")), false, true},
      {"a second root", text + "<APIBusinessObjects/>", false, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SplitXmlExport(c.text, 256).has_value(), c.cut) << c.what;
    const std::string whole = DumpOfBytes(c.text, 1, 0);
    EXPECT_EQ(whole.substr(0, 8) == "refused:", c.refused) << c.what;
    const Reading read = ReadingOf(c.text, 0, 256);
    EXPECT_EQ(read.pieces, 0u) << c.what;
    EXPECT_EQ(read.dump, whole) << c.what;
    EXPECT_EQ(DumpOfBytes(c.text, 1, 256), whole) << c.what;
  }
}

}  // namespace
}  // namespace primavera::document
