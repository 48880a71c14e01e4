#pragma once
// What is written to the standard error while one of these lives, taken at
// the descriptor: a library writes there past any stream of the program's.
// Not for tests that run side by side in one process.

#include <unistd.h>

#include <cstdio>
#include <string>

namespace primavera::testing {

class StderrCapture {
 public:
  StderrCapture() : file_(std::tmpfile()) {
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    if (file_ && saved_ >= 0) ::dup2(::fileno(file_), STDERR_FILENO);
  }
  ~StderrCapture() {
    Restore();
    if (file_) std::fclose(file_);
  }
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;

  // Ends the capture; what was written.
  std::string Text() {
    Restore();
    std::string text;
    if (!file_) return "(no capture file)";
    std::rewind(file_);
    char buffer[512];
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, file_)) > 0;) text.append(buffer, got);
    return text;
  }

 private:
  void Restore() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    saved_ = -1;
  }

  std::FILE* file_;
  int saved_ = -1;
};

}  // namespace primavera::testing
