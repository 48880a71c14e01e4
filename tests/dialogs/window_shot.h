#pragma once
// Test support: a window drawn by the toolkit into an image of its own, so
// what lies on the screen around or over it does not matter, written as a
// PNG into PLANDECK_SHOT_DIR (nothing without it).

#include <gtk/gtk.h>
#include <wx/window.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/wx_settle.h"

namespace primavera::testing {

inline void WriteWindowShot(wxWindow& window, const std::string& file_name) {
  const char* folder = std::getenv("PLANDECK_SHOT_DIR");
  if (folder == nullptr || *folder == '\0') return;
  window.Show();
  Settle(200);
  GtkWidget* widget = window.GetHandle();
  const int width = gtk_widget_get_allocated_width(widget);
  const int height = gtk_widget_get_allocated_height(widget);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cairo = cairo_create(surface);
  gtk_widget_draw(widget, cairo);
  cairo_destroy(cairo);
  cairo_surface_write_to_png(surface, (std::filesystem::path(folder) / file_name).c_str());
  cairo_surface_destroy(surface);
}

}  // namespace primavera::testing
