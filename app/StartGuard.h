#pragma once

#include <QtGlobal>

#include <QString>

class ZoomController;

// What a start does with a settings file it must not open and with a scale
// factor the window cannot use: each is left alone with one line on stderr,
// and the window starts as it would without it.

// The lines, without "vorant: ", as Russian sources of the context
// "CommandLine" (CommandLineText translates them).
inline constexpr char kSettingsInTheWayMessage[] = QT_TRANSLATE_NOOP(
    "CommandLine", "«%1» — не обычный файл: настройки не читаются и не сохраняются, окно "
                   "открыто с настройками по умолчанию");
inline constexpr char kBadScaleMessage[] = QT_TRANSLATE_NOOP(
    "CommandLine", "%1=«%2» — не положительное число: масштаб оставлен 1");
inline constexpr char kScaleTooLargeMessage[] = QT_TRANSLATE_NOOP(
    "CommandLine", "%1=«%2»: окно не помещается на экран, масштаб оставлен 1");

namespace StartGuard {

// Before the application object exists, with the command line's language
// settled.
//
// The files QSettings("vorant", "vorant") reads in the user's scope (the
// program's own and the organisation's, under XDG_CONFIG_HOME or
// ~/.config) are looked at without opening them (a FIFO would block the
// start in open(), a device would be read without end). When one exists
// and is not a regular file (symbolic links followed), it is named on
// stderr and the user's scope of the settings is moved to an empty folder
// of its own for this run: the window starts with the defaults, and what
// it remembers during the run goes there and not over that file.
void GuardSettingsFiles();

// QT_SCALE_FACTOR and QT_SCREEN_SCALE_FACTORS ("F", "F;F" or
// "NAME=F;NAME=F"), which the toolkit reads when the application object is
// created: a value that is not a positive finite number (0 shows no
// window, -1 an immense one) is named on stderr and the variable removed.
// `arguments` (argv as given) are kept for RestartAtScaleOne.
void GuardScaleFactors(int argc, char** argv);

// Once the main window has its start zoom: when it overhangs its screen
// even so and a scale factor from the environment is in force, the
// factor cannot be taken back in this process (the toolkit fixed it when
// the application object was created). Then the variable is named on
// stderr, removed, and the program started again in the same process
// (exec, the same arguments) at scale 1. Returns only when there is
// nothing to do or the restart failed.
void RestartAtScaleOneIfTooLarge(const ZoomController& zoom);

} // namespace StartGuard
