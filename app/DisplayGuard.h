#pragma once

#include <QtGlobal>

#include <string>

// Starting without a reachable display, or with a platform the toolkit cannot
// load, ends with one clear line on stderr and exit status 1 rather than the
// toolkit's abort and its advice on plugins.

// The lines, without "vorant: ", as Russian sources of the context
// "CommandLine" (CommandLineText translates them).
inline constexpr char kNoDisplayMessage[] = QT_TRANSLATE_NOOP(
    "CommandLine", "не открыть экран: задайте DISPLAY или WAYLAND_DISPLAY либо запустите "
                   "с QT_QPA_PLATFORM=offscreen");
inline constexpr char kNoPlatformMessage[] = QT_TRANSLATE_NOOP(
    "CommandLine", "не запустить платформу экрана «%1» (см. -platform и QT_QPA_PLATFORM)");

// True when the toolkit is left to find a display by itself (QT_QPA_PLATFORM
// unset or empty and no -platform argument) and neither DISPLAY nor
// WAYLAND_DISPLAY names one. Linux only; false elsewhere.
bool NoDisplayToOpen(bool platformArgument);

// From Guard until Release, a fatal message of the toolkit (it cannot connect
// to the display, or load or start the platform) prints one line and ends the
// process with _exit(1): `noDisplay` when the connection to the display
// failed, else `noPlatform`; the toolkit's own qt.qpa lines are dropped.
// Every other message goes to the handler that was installed before. Guard is
// called before the application object is created, Release once it exists.
void GuardDisplayConnection(std::string noDisplay, std::string noPlatform);
void ReleaseDisplayGuard();
