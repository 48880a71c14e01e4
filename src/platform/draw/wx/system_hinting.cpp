/*
 * Gathers what the X resources, the settings manager, the toolkit and fontconfig each say about
 * hinting, has PlanScreenHinting decide, and writes the outcome to the toolkit's settings and the
 * connection's resources. AdoptSystemHinting reads all four sources before it writes, because the
 * places written are among those read. Either half of the plan may be empty, and that target then
 * keeps what it had.
 */
#include "platform/draw/wx/system_hinting.h"

#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <fontconfig/fontconfig.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/draw/screen_hinting.h"

namespace platform::draw {

namespace {

// Whether the screen's settings manager, if there is one, names hinting.
bool SettingsManagerNamesHinting(GdkDisplay* display, Display* x, int screen) {
  // Each screen has a manager selection of its own: screen 0 gives "_XSETTINGS_S0".
  const std::string selection = "_XSETTINGS_S" + std::to_string(screen);
  const Window owner = XGetSelectionOwner(x, XInternAtom(x, selection.c_str(), False));
  if (owner == None) return false;
  const Atom property = XInternAtom(x, "_XSETTINGS_SETTINGS", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* data = nullptr;
  // The manager may go away meanwhile.
  gdk_x11_display_error_trap_push(display);
  // The length counts 32-bit units, so 1 << 20 asks for up to 4 MiB in one read.
  const int status =
      XGetWindowProperty(x, owner, property, 0, 1 << 20, False, property, &type, &format, &count, &left, &data);
  gdk_x11_display_error_trap_pop_ignored(display);
  if (status != Success || data == nullptr) return false;
  constexpr std::array<std::string_view, 2> kNames{"Xft/Hinting", "Xft/HintStyle"};
  // Only at format 8 does count equal the bytes in data, as the span needs. The span views data
  // without owning it, so the search must end before XFree.
  const bool names = format == 8 && SettingsDataNames(std::span<const uint8_t>(data, count), kNames);
  XFree(data);
  return names;
}

std::optional<HintStyle> SystemHintStyle() {
  // The pattern names no family, so the answer is for text in general, after the current
  // configuration's rules and then fontconfig's defaults.
  FcPattern* pattern = FcPatternCreate();
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcBool hinting = FcTrue;
  int style = 0;
  const bool hasHinting = FcPatternGetBool(pattern, FC_HINTING, 0, &hinting) == FcResultMatch;
  const bool hasStyle = FcPatternGetInteger(pattern, FC_HINT_STYLE, 0, &style) == FcResultMatch;
  FcPatternDestroy(pattern);
  return FontconfigHintStyle(hasHinting ? std::optional<bool>(hinting != FcFalse) : std::nullopt,
                             hasStyle ? std::optional<int>(style) : std::nullopt);
}

}  // namespace

void AdoptSystemHinting() {
  GdkDisplay* display = gdk_display_get_default();
  if (display == nullptr || !GDK_IS_X11_DISPLAY(display)) return;
  Display* x = gdk_x11_display_get_xdisplay(display);
  GdkScreen* screen = gdk_display_get_default_screen(display);
  GtkSettings* settings = gtk_settings_get_for_screen(screen);

  HintSources sources;
  // Asked before the writes below, since XGetDefault would find those entries too and report them
  // as the display's own.
  sources.resourcesNameIt = XGetDefault(x, "Xft", "hinting") != nullptr || XGetDefault(x, "Xft", "hintstyle") != nullptr;
  sources.settingsNameIt = SettingsManagerNamesHinting(display, x, gdk_x11_screen_get_screen_number(screen));
  gint hinting = -1;
  gchar* style = nullptr;
  g_object_get(settings, "gtk-xft-hinting", &hinting, "gtk-xft-hintstyle", &style, nullptr);
  sources.toolkit = ToolkitHintStyle(hinting, style != nullptr ? style : "");
  g_free(style);
  sources.fontconfig = SystemHintStyle();

  const HintPlan plan = PlanScreenHinting(sources);
  if (plan.toolkit) {
    const std::string name(HintStyleName(*plan.toolkit));
    g_object_set(settings, "gtk-xft-hinting", *plan.toolkit == HintStyle::kNone ? 0 : 1, "gtk-xft-hintstyle",
                 name.c_str(), nullptr);
  }
  if (plan.resources) {
    const std::string name(HintStyleName(*plan.resources));
    // The database XGetDefault made above, or a new one.
    XrmDatabase resources = XrmGetDatabase(x);
    // Given a null database, this call creates one and stores it in the pointer; XrmSetDatabase
    // then has to attach it to the connection.
    XrmPutStringResource(&resources, "Xft.hinting", *plan.resources == HintStyle::kNone ? "false" : "true");
    XrmPutStringResource(&resources, "Xft.hintstyle", name.c_str());
    XrmSetDatabase(x, resources);
  }
}

}  // namespace platform::draw
