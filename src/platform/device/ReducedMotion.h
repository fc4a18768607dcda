#pragma once
// Whether the system asks apps for less motion. A platform fills the source: the web build with
// the browser's `prefers-reduced-motion`. Without one, the desktop's GTK setting is read:
// `gtk-enable-animations` false (or 0) in `$XDG_CONFIG_HOME/gtk-3.0/settings.ini` (default
// `~/.config`) means less motion. GNOME keeps its own switch (enable-animations) in dconf, which a
// program cannot read without its library; its tweak tools write the GTK file too. Read at every
// call, so a change is seen at the next one. Main thread only.

#include <functional>
#include <string_view>

namespace rt::Device {

bool SystemReducedMotion();

// Replaces the source (an empty function restores the desktop file); for platforms and tests.
void SetReducedMotionSource(std::function<bool()> source);

// Whether a GTK settings.ini text turns animations off: a line `gtk-enable-animations = false` or
// `= 0` (spaces optional, case-insensitive value) in any section. Anything else reads as no.
bool GtkSettingsDisableAnimations(std::string_view ini);

}  // namespace rt::Device
