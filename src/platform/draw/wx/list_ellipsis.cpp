/*
 * Asks GTK how a drop-down list's text cells shorten long texts, by visiting the cell renderers of
 * the widget behind the wxChoice.
 */
#include "platform/draw/wx/list_ellipsis.h"

#include <gtk/gtk.h>
#include <wx/choice.h>

namespace platform::draw {

namespace {

// Calls `each` with every text cell the list draws its texts with.
template <class Each>
void ForEachTextCell(const wxChoice& list, Each each) {
  GtkWidget* widget = list.GetHandle();
  if (widget == nullptr || !GTK_IS_CELL_LAYOUT(widget)) return;
  GList* cells = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(widget));
  for (GList* cell = cells; cell != nullptr; cell = cell->next)
    if (GTK_IS_CELL_RENDERER_TEXT(cell->data)) each(G_OBJECT(cell->data));
  // Frees only the list nodes; the renderers still belong to the widget.
  g_list_free(cells);
}

}  // namespace

bool EndsTextsWithEllipsis(const wxChoice& list) {
  // `found` makes a list without text cells, or without a usable widget, answer false although
  // `all` is still true.
  bool found = false, all = true;
  ForEachTextCell(list, [&](GObject* cell) {
    PangoEllipsizeMode mode = PANGO_ELLIPSIZE_NONE;
    g_object_get(cell, "ellipsize", &mode, nullptr);
    found = true;
    all = all && mode == PANGO_ELLIPSIZE_END;
  });
  return found && all;
}

}  // namespace platform::draw
