#include "platform/draw/wx/message_wrap.h"

#include <gtk/gtk.h>

namespace platform::draw {
namespace {

void WrapLabel(GtkWidget* widget, gpointer /*unused*/) {
  if (GTK_IS_LABEL(widget)) {
    gtk_label_set_line_wrap(GTK_LABEL(widget), TRUE);
    gtk_label_set_line_wrap_mode(GTK_LABEL(widget), PANGO_WRAP_WORD_CHAR);
  } else if (GTK_IS_CONTAINER(widget)) {
    gtk_container_foreach(GTK_CONTAINER(widget), WrapLabel, nullptr);
  }
}

// At the box's realization, before its size is taken.
gboolean OnRealize(GSignalInvocationHint* /*hint*/, guint count, const GValue* values, gpointer /*unused*/) {
  if (count == 0) return TRUE;
  GObject* object = static_cast<GObject*>(g_value_get_object(&values[0]));
  if (GTK_IS_MESSAGE_DIALOG(object))
    WrapLabel(gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(object)), nullptr);
  return TRUE;  // stays for the next box
}

}  // namespace

void WrapLongWordsOfMessageBoxes() {
  static const bool installed = [] {
    const guint realize = g_signal_lookup("realize", GTK_TYPE_WIDGET);
    return realize != 0 && g_signal_add_emission_hook(realize, 0, OnRealize, nullptr, nullptr) != 0;
  }();
  (void)installed;
}

}  // namespace platform::draw
