#pragma once
// Test support: a window drawn by the toolkit into an image of its own and
// written as a PNG, so what lies on the screen around or over it does not
// matter. GTK only.

#include <gtk/gtk.h>
#include <wx/window.h>

#include <filesystem>

#include "support/wx_settle.h"

namespace primavera::testing {

inline void WriteWidgetPng(wxWindow& window, const std::filesystem::path& file) {
  window.Show();
  Settle(200);
  GtkWidget* widget = window.GetHandle();
  const int width = gtk_widget_get_allocated_width(widget);
  const int height = gtk_widget_get_allocated_height(widget);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cairo = cairo_create(surface);
  gtk_widget_draw(widget, cairo);
  cairo_destroy(cairo);
  cairo_surface_write_to_png(surface, file.c_str());
  cairo_surface_destroy(surface);
}

}  // namespace primavera::testing
