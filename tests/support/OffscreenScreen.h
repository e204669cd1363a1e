#pragma once

// An offscreen screen of the size the environment names, for main-window
// tests that run on several screens: VORANT_TEST_SCREEN=WIDTHxHEIGHT in
// logical pixels (`fallback` when unset) and QT_SCALE_FACTOR for the device
// pixel ratio. Call ConfigureOffscreenScreen before the application exists.

#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>

inline QSize TestScreenSize(QSize fallback)
{
    const QStringList parts =
        QString::fromLocal8Bit(qgetenv("VORANT_TEST_SCREEN")).split(QLatin1Char('x'));
    if (parts.size() == 2)
        return {parts[0].toInt(), parts[1].toInt()};
    return fallback;
}

inline double TestScaleFactor()
{
    bool ok = false;
    const double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok && factor > 0 ? factor : 1.0;
}

// Points QT_QPA_PLATFORM at an offscreen configuration of that screen,
// kept in `config` (which must outlive the application). Under another
// platform (xcb: a real X server of that size) nothing is changed.
inline void ConfigureOffscreenScreen(QTemporaryFile& config, QSize fallback)
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("offscreen"))
        return;
    // The platform's screen is in device pixels.
    const QSize device = TestScreenSize(fallback) * TestScaleFactor();
    config.open();
    config.write(QStringLiteral(R"({"synchronousWindowSystemEvents": true,
        "windowFrameMargins": false,
        "screens": [{"name": "screen", "x": 0, "y": 0, "width": %1, "height": %2,
                     "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                     .arg(device.width())
                     .arg(device.height())
                     .toUtf8());
    config.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());
}
