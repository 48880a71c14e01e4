#include "platform/draw/wx/message_wrap.h"

#include <gtk/gtk.h>

namespace platform::draw {
namespace {

void WrapLabel(GtkWidget* widget, gpointer /*unused*/) {
  if (GTK_IS_LABEL(widget)) {
    gtk_label_set_line_wrap(GTK_LABEL(widget), TRUE);
    gtk_label_set_line_wrap_mode(GTK_LABEL(widget), PANGO_WRAP_WORD_CHAR);
    // A path broken with a hyphen would read as a name holding one.
    const PangoAttrList* given = gtk_label_get_attributes(GTK_LABEL(widget));
    PangoAttrList* attributes = given ? pango_attr_list_copy(const_cast<PangoAttrList*>(given)) : pango_attr_list_new();
    pango_attr_list_insert(attributes, pango_attr_insert_hyphens_new(FALSE));
    gtk_label_set_attributes(GTK_LABEL(widget), attributes);
    pango_attr_list_unref(attributes);
  } else if (GTK_IS_CONTAINER(widget)) {
    gtk_container_foreach(GTK_CONTAINER(widget), WrapLabel, nullptr);
  }
}

using RealizeFunction = void (*)(GtkWidget*);
RealizeFunction toolkit_realize = nullptr;

// Before the box is realized, which is where its size is first taken: a
// change after it would leave the box at the size the words gave it.
void RealizeWrapping(GtkWidget* widget) {
  if (GTK_IS_MESSAGE_DIALOG(widget)) WrapLabel(gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(widget)), nullptr);
  toolkit_realize(widget);
}

}  // namespace

void WrapLongWordsOfMessageBoxes() {
  if (toolkit_realize != nullptr) return;
  // The class stays for the process; every message box is of it.
  auto* boxes = GTK_WIDGET_CLASS(g_type_class_ref(GTK_TYPE_MESSAGE_DIALOG));
  toolkit_realize = boxes->realize;
  boxes->realize = RealizeWrapping;
}

}  // namespace platform::draw
