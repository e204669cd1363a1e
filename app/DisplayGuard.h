#pragma once

// Starting without a reachable display ends with one clear line on stderr and
// exit status 1 rather than the toolkit's abort and its advice on plugins.

inline constexpr char kNoDisplayMessage[] =
    "vorant: cannot open a display: set DISPLAY or WAYLAND_DISPLAY, "
    "or run with QT_QPA_PLATFORM=offscreen";

// True when the toolkit is left to find a display by itself (QT_QPA_PLATFORM
// unset or empty and no -platform argument) and neither DISPLAY nor
// WAYLAND_DISPLAY names one. Linux only; false elsewhere.
bool NoDisplayToOpen(bool platformArgument);

// From Guard until Release, the toolkit's failure to connect to the display
// named in the environment prints kNoDisplayMessage and ends the process with
// exit status 1 (the toolkit's own lines about it are dropped); every other
// message goes to the handler that was installed before. Guard is called
// before the application object is created, Release once it exists.
void GuardDisplayConnection();
void ReleaseDisplayGuard();
