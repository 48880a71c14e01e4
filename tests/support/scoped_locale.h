#pragma once
// Test support: the process's C locale set for a scope and put back after
// it, for results that must not depend on the locale the program runs in.

#include <clocale>
#include <string>

namespace primavera::testing {

// The C locale the program runs in, and a UTF-8 one whose wide-character
// tables know every letter.
inline constexpr const char* kTestLocales[] = {"C", "C.UTF-8"};

class ScopedLocale {
 public:
  explicit ScopedLocale(const char* name) : old_(std::setlocale(LC_ALL, nullptr)) {
    set_ = std::setlocale(LC_ALL, name) != nullptr;
  }
  ~ScopedLocale() { std::setlocale(LC_ALL, old_.c_str()); }
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;

  bool set() const { return set_; }

 private:
  std::string old_;
  bool set_ = false;
};

}  // namespace primavera::testing
