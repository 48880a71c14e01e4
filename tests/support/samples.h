#pragma once
// Test support: the folder of the shared sample exports (the environment's
// PLANDECK_SAMPLES, else the folder the build was configured with), and the
// repository's own small fixtures (PLANDECK_FIXTURES, else tests/fixtures).

#include <cstdlib>
#include <filesystem>

namespace primavera::testing {

inline std::filesystem::path SamplesFolder() {
  if (const char* env = std::getenv("PLANDECK_SAMPLES"); env && *env) return env;
  return PLANDECK_SAMPLES_DIR;
}

inline std::filesystem::path FixturesFolder() {
  if (const char* env = std::getenv("PLANDECK_FIXTURES"); env && *env) return env;
  return PLANDECK_FIXTURES_DIR;
}

}  // namespace primavera::testing
