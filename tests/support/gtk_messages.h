#pragma once
// Test support: the warnings and criticals GTK and the libraries under it
// log while one of these lives, kept from the terminal for the test to read
// (a "Gtk-CRITICAL" that a control's layout logs says nothing to a test
// otherwise). GTK logs through GLib's structured log, whose writer a process
// sets once: the first of these sets it, and it hands every message on to
// GLib's own writer while none lives. Threads: the UI thread's; one at a time.

#include <glib.h>

#include <string>
#include <vector>

namespace primavera::testing {

class GtkMessages {
 public:
  GtkMessages() {
    static const bool installed = [] {
      g_log_set_writer_func(&Write, nullptr, nullptr);
      return true;
    }();
    (void)installed;
    Current() = this;
  }
  ~GtkMessages() { Current() = nullptr; }
  GtkMessages(const GtkMessages&) = delete;
  GtkMessages& operator=(const GtkMessages&) = delete;

  // Each as "domain: message".
  const std::vector<std::string>& Texts() const { return texts_; }

 private:
  static GtkMessages*& Current() {
    static GtkMessages* current = nullptr;
    return current;
  }

  static GLogWriterOutput Write(GLogLevelFlags level, const GLogField* fields, gsize count, gpointer data) {
    GtkMessages* catcher = Current();
    if (catcher == nullptr || (level & (G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_ERROR)) == 0)
      return g_log_writer_default(level, fields, count, data);
    std::string domain, message;
    for (gsize i = 0; i < count; ++i) {
      const std::string key = fields[i].key;
      const char* value = static_cast<const char*>(fields[i].value);
      if (value == nullptr || fields[i].length > 0) continue;
      if (key == "GLIB_DOMAIN") domain = value;
      if (key == "MESSAGE") message = value;
    }
    catcher->texts_.push_back(domain + ": " + message);
    return G_LOG_WRITER_HANDLED;
  }

  std::vector<std::string> texts_;
};

}  // namespace primavera::testing
