#pragma once
// Test support: the schedules tests load. The demo schedule of the
// repository (samples/) is always there; the shared real exports live outside
// the repository (the environment's PLANDECK_SAMPLES, else the folder the
// build was configured with) and may be missing, as in a fresh clone: tests
// that need them start with PLANDECK_SKIP_WITHOUT_SHARED_SAMPLES().
// Small fixtures made for one behaviour are in tests/fixtures (PLANDECK_FIXTURES).

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace primavera::testing {

inline std::filesystem::path SamplesFolder() {
  if (const char* env = std::getenv("PLANDECK_SAMPLES"); env && *env) return env;
  return PLANDECK_SAMPLES_DIR;
}

inline std::filesystem::path FixturesFolder() {
  if (const char* env = std::getenv("PLANDECK_FIXTURES"); env && *env) return env;
  return PLANDECK_FIXTURES_DIR;
}

inline bool SharedSamplesPresent() {
  std::error_code error;
  return std::filesystem::is_directory(SamplesFolder() / "xer", error);
}

inline std::string MissingSamplesReason() {
  return "the shared sample exports are not there (" + (SamplesFolder() / "xer").string() +
         "); set PLANDECK_SAMPLES or configure with PLANDECK_SAMPLES_DIR to run this test";
}

// The repository's own demo schedule and its baseline.
inline std::filesystem::path DemoFolder() { return PLANDECK_DEMO_DIR; }
inline std::filesystem::path DemoSchedule() { return DemoFolder() / "demo.xer"; }
inline std::filesystem::path DemoBaseline() { return DemoFolder() / "demo-baseline.xer"; }
inline std::filesystem::path DemoFacts() { return DemoFolder() / "demo-facts.tsv"; }
// The small road project of the linear schedule, with its three user fields.
inline std::filesystem::path DemoLinearSchedule() { return DemoFolder() / "demo-linear.xer"; }
// The demo schedule priced in pounds (its base currency first, the sign in
// code page 1252), with the dollar as a second currency.
inline std::filesystem::path DemoPoundsSchedule() { return DemoFolder() / "demo-pounds.xer"; }

// Every XER file a whole-folder test reads: the demo files, then the shared
// exports (by name) when they are there.
inline std::vector<std::filesystem::path> XerSampleFiles() {
  std::vector<std::filesystem::path> files{DemoSchedule(), DemoBaseline()};
  if (!SharedSamplesPresent()) return files;
  std::vector<std::filesystem::path> shared;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(SamplesFolder() / "xer", error))
    if (entry.path().extension() == ".xer") shared.push_back(entry.path());
  std::sort(shared.begin(), shared.end());
  files.insert(files.end(), shared.begin(), shared.end());
  return files;
}

}  // namespace primavera::testing

// Skips the calling test, with the reason, when the shared exports are not
// there. Use it in the test body or in SetUp.
#define PLANDECK_SKIP_WITHOUT_SHARED_SAMPLES()                                             \
  do {                                                                                   \
    if (!::primavera::testing::SharedSamplesPresent())                                   \
      GTEST_SKIP() << ::primavera::testing::MissingSamplesReason();                      \
  } while (false)
