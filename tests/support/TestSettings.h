#pragma once

// Where a test keeps its remembered settings (zoom, window places, modes).
// Under CTest every test has a folder of its own in XDG_CONFIG_HOME, so that
// tests running side by side, the same program on several screens among
// them, never read or overwrite each other's. A test started by hand, with
// no such folder, uses Qt's test folder (~/.qttest) instead of the user's
// own settings. Qt's test mode would override XDG_CONFIG_HOME, which is why
// it is only switched on without one.

#include <QStandardPaths>
#include <QtGlobal>

inline void KeepSettingsApart()
{
    if (qEnvironmentVariableIsEmpty("XDG_CONFIG_HOME"))
        QStandardPaths::setTestModeEnabled(true);
}
