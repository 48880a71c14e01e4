#pragma once
// Test support: the warnings and criticals GTK and the libraries under it
// log while one of these lives, kept from the terminal for the test to read
// (a "Gtk-CRITICAL" that a control's layout logs says nothing to a test
// otherwise). Threads: the UI thread's; one at a time.

#include <glib.h>

#include <string>
#include <vector>

namespace primavera::testing {

class GtkMessages {
 public:
  GtkMessages() {
    for (const char* domain : kDomains)
      handlers_.push_back(
          g_log_set_handler(domain, static_cast<GLogLevelFlags>(G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL), &Keep, this));
  }
  ~GtkMessages() {
    for (size_t i = 0; i < handlers_.size(); ++i) g_log_remove_handler(kDomains[i], handlers_[i]);
  }
  GtkMessages(const GtkMessages&) = delete;
  GtkMessages& operator=(const GtkMessages&) = delete;

  // Each as "domain: message".
  const std::vector<std::string>& Texts() const { return texts_; }

 private:
  static constexpr const char* kDomains[] = {"Gtk", "Gdk", "GLib-GObject", "GLib"};

  static void Keep(const gchar* domain, GLogLevelFlags, const gchar* message, gpointer self) {
    static_cast<GtkMessages*>(self)->texts_.push_back(std::string(domain ? domain : "") + ": " +
                                                      (message ? message : ""));
  }

  std::vector<guint> handlers_;
  std::vector<std::string> texts_;
};

}  // namespace primavera::testing
