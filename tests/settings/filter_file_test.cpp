/*
 * Feeds small XML texts to the filter parser and checks which filters reach the context's lists
 * and how they are written back. The helpers nest: Criterion makes one field test, OneFilter wraps
 * it in a filter and a root of some kind, Read parses the result into a FileContext and Write
 * turns a list back into text. A FileContext keeps its lists between reads, so repeated reads show
 * how filters merge by id, while a new one starts empty.
 */
#include <gtest/gtest.h>

#include "settings/filter_encoding.h"
#include "settings/filter_file.h"
#include "settings_files_support.h"
#include "values/date_value.h"
#include "viewmodel/filters.h"

namespace {
using namespace primavera;
using settings::xml_filter_parser;
using primavera::testing::FileContext;
using primavera::testing::XmlText;

// The result tells whether the text was accepted, not whether a filter was added: dropped ids and
// unknown kinds give true as well.
bool Read(FileContext& files, const std::string& body) {
  return xml_filter_parser().read_filters_text(XmlText(body), *files.document);
}

// Kind 0 picks the activity filters, 1 the WBS filters and any other number the project filters. A
// failed write becomes an empty text, in which the searches of the tests find nothing.
std::string Write(FileContext& files, int32_t kind) {
  const settings::FilterList& list = kind == 0   ? files.context.activity_filters
                                     : kind == 1 ? files.context.wbs_filters
                                                 : files.context.project_filters;
  return xml_filter_parser().filters_text(kind, list, *files.document).value_or("");
}

// With no criteria the filter has no group inside. The ver attribute has to be there, since a root
// without it is refused.
std::string OneFilter(int kind, const std::string& id, const std::string& criteria = "") {
  return "<Filters type=\"" + std::to_string(kind) + "\" ver=\"4.0\"><Filter name=\"F\" id=\"" + id + "\">" +
         criteria + "</Filter></Filters>";
}

// The arguments go in as raw XML, so the caller must have escaped them already.
std::string Criterion(const std::string& field, int test, const std::string& args) {
  return "<FilterGroup op=\"0\"><FilterEntry field=\"" + field + "\" test=\"" + std::to_string(test) + "\">" + args +
         "</FilterEntry></FilterGroup>";
}

// Null when the filter has no root or the root no child. Callers use the result unchecked, so they
// read a filter made with Criterion first.
const view::FilterEntry* FirstEntry(const view::FilterDefinition& filter) {
  const view::FilterGroup* root = filter.GetRoot();
  return root && root->GetChild(0) ? root->GetChild(0)->AsEntry() : nullptr;
}

TEST(FilterFile, BuiltInIdsAreKeptByKind) {
  struct Case {
    int kind;
    const char* id;
    size_t kept;
  };
  // The same id can be kept for one kind and dropped for another: -108 stays only as a WBS filter.
  for (const Case& c : {Case{0, "-108", 0}, Case{1, "-108", 1}, Case{2, "-108", 0}, Case{0, "-100", 0},
                        Case{1, "-101", 0}, Case{1, "-107", 0}, Case{0, "-5", 1}}) {
    FileContext files;
    EXPECT_TRUE(Read(files, OneFilter(c.kind, c.id)));
    // All three lists are added up, so a filter put in the wrong list would be counted too.
    const size_t count = files.context.activity_filters.size() + files.context.wbs_filters.size() +
                         files.context.project_filters.size();
    EXPECT_EQ(count, c.kept) << c.kind << " " << c.id;
  }
}

TEST(FilterFile, TheKindComesFromTheRootAndKnownIdsAreLeftAlone) {
  FileContext files;
  ASSERT_TRUE(Read(files, OneFilter(1, "-9")));
  EXPECT_EQ(files.context.wbs_filters.size(), 1u);
  // The id -9 is already taken among the WBS filters, but ids need to be unique only within a
  // kind. The next read repeats it within the activity filters, and the first one, named F, stays.
  ASSERT_TRUE(Read(files, OneFilter(0, "-9")));
  ASSERT_TRUE(Read(files, R"(<Filters type="0" ver="4.0"><Filter name="Second" id="-9"/></Filters>)"));
  ASSERT_EQ(files.context.activity_filters.size(), 1u);
  EXPECT_EQ(files.context.activity_filters[0]->GetName(), L"F");
  EXPECT_TRUE(Read(files, OneFilter(5, "-10"))) << "another kind is read and changes nothing";
  EXPECT_EQ(files.context.activity_filters.size(), 1u);
  // In order: no version, no kind, another root element, a text that breaks off, and bytes that
  // are no XML.
  for (const char* bad : {"<Filters type=\"0\"/>", "<Filters ver=\"4.0\"/>", "<Layout type=\"0\" ver=\"4.0\"/>",
                          "<Filters type=\"0\" ver=\"4.0\"><Filter", "\x01\x02"}) {
    EXPECT_FALSE(Read(files, bad)) << bad;
  }
}

TEST(FilterFile, AnIdOfAnotherFormIsTheSameOnEveryRead) {
  std::wstring ids[2];
  // Two unrelated contexts must arrive at the same id, so it can depend only on the text 42 and
  // not on chance or on what was read before.
  for (std::wstring& id : ids) {
    FileContext files;
    ASSERT_TRUE(Read(files, OneFilter(0, "42")));
    // The second read makes the same id again, finds it known and adds nothing.
    ASSERT_TRUE(Read(files, OneFilter(0, "42")));
    ASSERT_EQ(files.context.activity_filters.size(), 1u);
    id = files.context.activity_filters[0]->GetId();
    // A made id must come back unchanged from its own file; otherwise it would change with every
    // save.
    FileContext again;
    ASSERT_TRUE(Read(again, Write(files, 0)));
    EXPECT_EQ(again.context.activity_filters[0]->GetId(), id);
  }
  EXPECT_EQ(ids[0], ids[1]);
  EXPECT_EQ(ids[0].size(), 36u);
  EXPECT_NE(settings::KeptFilterId(L"42"), settings::KeptFilterId(L"43"));
}

TEST(FilterFile, DateArgumentsKeepTheirTokensAndOffsets) {
  struct Case {
    const char* arg;
    const char* written;
  };
  // With an offset, JC becomes CD and DJ becomes DD while the offset stays as it was. Alone, JC
  // and SC are written in the long form, whereas CD is left short. A plain number gains six
  // decimals.
  for (const Case& c : {Case{"CD", "CD"}, Case{"CD+3D", "CD+3D"}, Case{"JC+3D", "CD+3D"}, Case{"DJ-2W", "DD-2W"},
                        Case{"JC", "CD - Current Date"}, Case{"SC", "CW - Current Week"},
                        Case{"CD - Current Date", "CD - Current Date"},
                        Case{"25570", "25570.000000"}}) {
    FileContext files;
    ASSERT_TRUE(Read(files, OneFilter(0, "-3", Criterion("start_date", 6, std::string("<arg1>") + c.arg + "</arg1>"))));
    const std::string text = Write(files, 0);
    EXPECT_NE(text.find(std::string("<arg1>") + c.written + "</arg1>"), std::string::npos) << c.arg << "\n" << text;
  }
  FileContext files;
  ASSERT_TRUE(Read(files, OneFilter(0, "-3", Criterion("start_date", 6, "<arg1>CD+3D</arg1>"))));
  const view::FilterValue* value = FirstEntry(*files.context.activity_filters[0])->GetValue(0);
  ASSERT_NE(value, nullptr);
  const s_date today(std::wstring_view(L"CD"), s_date::kXerForm);
  // The offset counts whole days of 86,400 seconds from the date that the bare token gives.
  EXPECT_EQ(value->GetFirstValue()->as_time(), today.as_time() + 3 * 86400);
}

TEST(FilterFile, AbsoluteDatesAreWrittenAsDayNumbers) {
  FileContext files;
  ASSERT_TRUE(Read(files, OneFilter(0, "-3", Criterion("start_date", 6, "<arg1>25570.000000</arg1>"))));
  const view::FilterValue* value = FirstEntry(*files.context.activity_filters[0])->GetValue(0);
  ASSERT_NE(value, nullptr);
  // Day 25570 is one day after day 25569, the zero of the time value, which gives 86,400 seconds.
  // Day 25569 itself would be time 0 and is read as a null date below.
  EXPECT_EQ(value->GetFirstValue()->as_time(), 86400);
  EXPECT_NE(Write(files, 0).find("<arg1>25570.000000</arg1>"), std::string::npos);

  FileContext early;
  ASSERT_TRUE(Read(early, OneFilter(0, "-3", Criterion("start_date", 6, "<arg1>25569</arg1>"))));
  const view::FilterValue* null_date = FirstEntry(*early.context.activity_filters[0])->GetValue(0);
  ASSERT_NE(null_date, nullptr);
  EXPECT_TRUE(null_date->GetFirstValue()->is_null);
}

TEST(FilterFile, ArgumentsRoundTripByValueType) {
  struct Case {
    const char* field;
    int test;
    const char* args;
    const char* written;
  };
  // Known fields are written in one fixed form, so the flag text Oui comes back as 1. The escaped
  // ampersand must be neither lost nor escaped twice.
  const Case cases[] = {
      {"target_drtn_hr_cnt", 10, "<arg1>QT_Day=2.000000</arg1><arg2>QT_Day=5.000000</arg2>",
       "<arg1>QT_Day=2.000000</arg1><arg2>QT_Day=5.000000</arg2>"},
      {"critical_flag", 3, "<arg1>Oui</arg1>", "<arg1>1</arg1>"},
      {"status_code", 3, "<arg1>TK_Active</arg1>", "<arg1>TK_Active</arg1>"},
      {"task_name", 0, "<arg1>Pour &amp; cure</arg1>", "<arg1>Pour &amp; cure</arg1>"},
      // Texts this program cannot make a value of stay as written.
      {"target_drtn_hr_cnt", 6, "<arg1>about a week</arg1>", "<arg1>about a week</arg1>"},
      {"no_such_field", 10, "<arg1>a</arg1><arg2>b</arg2>", "<arg1>a</arg1><arg2>b</arg2>"},
  };
  for (const Case& c : cases) {
    FileContext files;
    ASSERT_TRUE(Read(files, OneFilter(0, "-3", Criterion(c.field, c.test, c.args))));
    const std::string text = primavera::testing::Squeeze(Write(files, 0));
    EXPECT_NE(text.find(c.written), std::string::npos) << c.field << "\n" << text;
    // The field name has to survive as well, even for a field the program does not know.
    EXPECT_NE(text.find(std::string("field=\"") + c.field + "\""), std::string::npos);
  }
}

TEST(FilterFile, UserFieldNamesDesignateExtendedFields) {
  FileContext files;
  // The prefix without a number is no field name, and a number counts only if the document defines
  // that field.
  EXPECT_EQ(settings::FindFilterFieldByName(0, L"user_field_", *files.document), nullptr);
  EXPECT_EQ(settings::FindFilterFieldByName(0, L"user_field_7", *files.document), nullptr)
      << "the catalogue has no user field 7";
  EXPECT_NE(settings::FindFilterFieldByName(0, L"task_name", *files.document), nullptr);
}

TEST(FilterFile, StackedFiltersTakeTheColourAndPatternBeforeThem) {
  FileContext files;
  // The order inside each element matters. Red has its pattern and colour before the filter and
  // takes both; Black has its colour after it and stays black. The third element repeats id -1 and
  // is dropped, which leaves two.
  ASSERT_TRUE(Read(files, R"(<Filters type="3" ver="4.0">
      <StackedFilter filter_name="Red"><pattern>7</pattern><color>255</color><Filter name="Red" id="-1"/></StackedFilter>
      <StackedFilter filter_name="Black"><Filter name="Black" id="-2"/><color>255</color></StackedFilter>
      <StackedFilter filter_name="Again"><Filter name="Again" id="-1"/></StackedFilter></Filters>)"));
  const auto& stacked = files.context.GetResourceStackedFilters();
  ASSERT_EQ(stacked.size(), 2u);
  // The lowest byte of the number is red, so 255 is pure red.
  EXPECT_EQ(stacked[0]->colour, MakeColour(255, 0, 0));
  EXPECT_EQ(stacked[0]->pattern, 7);
  EXPECT_EQ(stacked[1]->colour, ColourBlack());
  const std::string text =
      xml_filter_parser().stacked_filters_text(3, stacked, *files.document).value_or("");
  // The writer has to put pattern and colour before the filter, as the reader would otherwise pass
  // over them.
  EXPECT_NE(primavera::testing::Squeeze(text).find("<pattern>7</pattern><color>255</color><Filter name=\"Red\" id=\"-1\"/>"),
            std::string::npos)
      << text;
}

}  // namespace
