#pragma once
#include <QGuiApplication>
#include <QScreen>
#include <QtMath>

// Layouts are given for 96 pixels per inch and scaled to the screen.
namespace Dpi {
inline double scale()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInch() / 96.0 : 1.0;
}
inline int px(int designPixels) { return qRound(designPixels * scale()); }
}  // namespace Dpi
