// The error box every failing command ends in.
#include "app/Errors.h"
#include "testsupport/TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <QTimer>

class TestErrorDisplay : public QObject {
    Q_OBJECT
private slots:
    void boxText_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("text");
        const QString tail = QStringLiteral("\n\nPress OK to ignore and risk data corruption.\nPress Abort to kill the program.");
        QTest::newRow("full stop added") << "Stream write error" << "Stream write error." + tail;
        QTest::newRow("full stop kept") << "Done." << "Done." + tail;
        QTest::newRow("placeholders in message") << "Unable to open file \"%1 %2\": x" << "Unable to open file \"%1 %2\": x." + tail;
        QTest::newRow("empty") << "" << "." + tail;
    }
    void boxText()
    {
        QFETCH(QString, message);
        QFETCH(QString, text);
        QCOMPARE(ErrorDisplay::boxText(message), text);
    }

    // The real box: caption, sign and buttons; OK goes on, Abort ends the program.
    void realBox_data()
    {
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<bool>("terminated");
        QTest::newRow("ok") << QMessageBox::Ok << false;
        QTest::newRow("abort") << QMessageBox::Abort << true;
    }
    void realBox()
    {
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(bool, terminated);
        QApplication::setApplicationName(QStringLiteral("Korvel"));
        bool ended = false;
        ErrorDisplay::setTerminator([&] { ended = true; });
        QString seenTitle, seenText;
        QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
        QTimer::singleShot(50, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            seenTitle = box->windowTitle();
            seenText = box->text();
            seenIcon = box->icon();
            QCOMPARE(box->standardButtons(), QMessageBox::Ok | QMessageBox::Abort);
            box->button(answer)->click();
        });
        bool after = false;
        guarded([&] {
            throw KorvelError(QStringLiteral("Unable to create file \"\": No such file or directory"));
            after = true;
        });
        QVERIFY(!after);
        QCOMPARE(seenTitle, QStringLiteral("Korvel"));
        QCOMPARE(seenIcon, QMessageBox::Critical);
        QCOMPARE(seenText, ErrorDisplay::boxText(QStringLiteral("Unable to create file \"\": No such file or directory")));
        QCOMPARE(ended, terminated);
    }

    void abortEndsTheProgramAtOnceWithStatusZero()
    {
        QProcess probe;
        probe.start(TestSupport::helperPath(QStringLiteral("abort_probe")), {});
        QVERIFY(probe.waitForFinished(10000));
        QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
        QCOMPARE(probe.exitCode(), 0);
        QCOMPARE(probe.readAllStandardOutput(), QByteArray("before\n"));
    }
};

QTEST_MAIN(TestErrorDisplay)
#include "tst_errordisplay.moc"
