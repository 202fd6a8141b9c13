#pragma once
// The windows as the program entry creates them, with the program's own
// directory moved into a temporary folder so the tests own the settings
// files. Include it in exactly one test program source.
#include "app/AppState.h"
#include "app/Entry.h"
#include "ui/dialogs/AboutDialog.h"
#include "ui/dialogs/InstallerDialog.h"
#include "ui/dialogs/InterpreterDialog.h"
#include "ui/dialogs/KeywordListDialog.h"
#include "ui/main/TForm1.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

// Resources must be initialised from outside any namespace.
inline void initKorvelResources() { Q_INIT_RESOURCE(korvel); }

namespace DialogTest {
inline QTemporaryDir *programDir = nullptr;

inline void startProgram()
{
    initKorvelResources();
    QApplication::setApplicationName(QStringLiteral("Korvel"));
    createWindows();
    programDir = new QTemporaryDir;
    ExePath = programDir->filePath(QStringLiteral("Korvel"));
    ProgramDir = programDir->path() + QLatin1Char('/');
}

inline void endProgram()
{
    destroyWindows();
    delete programDir;
    programDir = nullptr;
}

inline QString inProgramDir(const QString &name) { return ProgramDir + name; }

// Shows a dialog as the main window's command would, runs `drive` once the
// dialog is up, and returns when the dialog has closed (or after `drive`
// when it stays open, in which case it is closed here).
template <typename Drive>
void runModal(QDialog *dialog, Drive drive)
{
    bool driven = false;
    QTimer::singleShot(0, dialog, [&] {
        QTRY_VERIFY(dialog->isVisible());
        QCoreApplication::processEvents();
        drive();
        driven = true;
        if (dialog->isVisible())
            dialog->close();
    });
    dialog->exec();
    QVERIFY(driven);
}
}  // namespace DialogTest
