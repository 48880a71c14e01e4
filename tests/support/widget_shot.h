#pragma once
// Test support: a window drawn by the toolkit into an image of its own and
// written as a PNG, so what lies on the screen around or over it does not
// matter. GTK only.

#include <gtk/gtk.h>
#include <wx/window.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "support/wx_settle.h"

namespace primavera::testing {

// The window's pixels (0x00RRGGBB, row by row), also written to `file`
// unless it is empty.
inline std::vector<uint32_t> WidgetPixels(wxWindow& window, const std::filesystem::path& file = {}) {
  window.Show();
  Settle();
  GtkWidget* widget = window.GetHandle();
  const int width = gtk_widget_get_allocated_width(widget);
  const int height = gtk_widget_get_allocated_height(widget);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cairo = cairo_create(surface);
  gtk_widget_draw(widget, cairo);
  cairo_destroy(cairo);
  cairo_surface_flush(surface);
  std::vector<uint32_t> pixels;
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    for (int x = 0; x < width; ++x) pixels.push_back(row[x] & 0xFFFFFF);
  }
  if (!file.empty()) cairo_surface_write_to_png(surface, file.c_str());
  cairo_surface_destroy(surface);
  return pixels;
}

inline void WriteWidgetPng(wxWindow& window, const std::filesystem::path& file) { WidgetPixels(window, file); }

}  // namespace primavera::testing
