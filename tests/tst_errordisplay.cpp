// The error box every failing command ends in.
#include "app/Errors.h"
#include "testsupport/TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <QLabel>
#include <QTimer>
#include <QTranslator>

namespace {
// Holds what the box showed, copied while it was open, so the checks can run after its modal loop
// has ended and the box is gone.
struct Seen {
    QString title, text, labelText;
    QStringList buttons;  // sorted
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::TextFormat format = Qt::AutoText;
};

// Returns null when the active modal widget is missing or is not a QMessageBox. The label found by
// Qt's internal object name shows how the text is actually rendered; it is read apart from text()
// so the test can check that markup in a path is not interpreted.
QMessageBox *seenBox(Seen *seen)
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box)
        return nullptr;
    seen->title = box->windowTitle();
    seen->text = box->text();
    seen->icon = box->icon();
    if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
        seen->labelText = label->text();
        seen->format = label->textFormat();
    }
    for (QAbstractButton *b : box->buttons())
        seen->buttons << b->text();
    // Sorting makes the later comparison independent of the order in which the style lays the
    // buttons out.
    seen->buttons.sort();
    return box;
}

// Matches on the visible caption, so a button renamed by a translation is not found and null is
// returned.
QAbstractButton *buttonNamed(QMessageBox *box, const QString &text)
{
    for (QAbstractButton *b : box->buttons())
        if (b->text() == text)
            return b;
    return nullptr;
}
}  // namespace

class TestErrorDisplay : public QObject {
    Q_OBJECT
private slots:
    // A full stop is added only when the message does not already end in one, then the fixed tail
    // follows. For example, "Stream write error" becomes "Stream write error." plus the tail, and
    // an empty message gives just "." plus the tail. The "%1 %2" row checks that placeholders in
    // the message are left as they are.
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

    // The real box: caption, sign, its two buttons, the text as it is. Only
    // Abort itself ends the program; every other way out of the box is OK.
    void realBox_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("terminated");
        QTest::newRow("OK clicked") << "click OK" << false;
        QTest::newRow("Abort clicked") << "click Abort" << true;
        QTest::newRow("Escape") << "Escape" << false;
        QTest::newRow("window closed") << "close" << false;
        QTest::newRow("Enter") << "Enter" << false;
        QTest::newRow("Space on Abort") << "Space on Abort" << true;
        QTest::newRow("Enter on Abort") << "Enter on Abort" << true;
    }
    // The message holds a path with a tag, an entity and brackets, so the box text and its
    // plain-text rendering can both be checked against boxText unchanged.
    void realBox()
    {
        QFETCH(QString, answer);
        QFETCH(bool, terminated);
        // Markup and entities in a path are the path's own characters.
        const QString message = QStringLiteral("Unable to create file \"/tmp/<b>x</b> &lt; [*]\": No such file or directory");
        QApplication::setApplicationName(QStringLiteral("Korvel"));
        bool ended = false;
        ErrorDisplay::setTerminator([&] { ended = true; });
        Seen seen;
        // Fires about 50 ms later, inside the modal loop that guarded opens for the error. A
        // failed QVERIFY here only returns from this lambda, and its failure is still recorded.
        QTimer::singleShot(50, [&] {
            QMessageBox *box = seenBox(&seen);
            QVERIFY(box);
            QAbstractButton *ok = buttonNamed(box, QStringLiteral("OK"));
            QAbstractButton *abort = buttonNamed(box, QStringLiteral("Abort"));
            QVERIFY(ok && abort);
            if (answer == QLatin1String("click OK")) {
                ok->click();
            } else if (answer == QLatin1String("click Abort")) {
                abort->click();
            } else if (answer == QLatin1String("Escape")) {
                QTest::keyClick(box, Qt::Key_Escape);
            } else if (answer == QLatin1String("close")) {
                box->close();
            } else if (answer == QLatin1String("Enter")) {
                QTest::keyClick(box, Qt::Key_Return);
            } else if (answer == QLatin1String("Space on Abort")) {
                // Space and Return on a focused push button press that button, so both Abort rows
                // must end the program. A plain Return in the "Enter" row goes to the box's
                // default button instead, and the table expects that to count as OK.
                abort->setFocus();
                QTest::keyClick(abort, Qt::Key_Space);
            } else if (answer == QLatin1String("Enter on Abort")) {
                abort->setFocus();
                QTest::keyClick(abort, Qt::Key_Return);
            }
            // Should a way out not close the box, the test must not hang.
            QTimer::singleShot(500, box, [box] { box->done(0); });
        });
        bool after = false;
        guarded([&] {
            throw KorvelError(message);
            after = true;
        });
        QVERIFY(!after);
        QCOMPARE(ended, terminated);
        QCOMPARE(seen.title, QStringLiteral("Korvel"));
        QCOMPARE(seen.icon, QMessageBox::Critical);
        QCOMPARE(seen.buttons, (QStringList{QStringLiteral("Abort"), QStringLiteral("OK")}));
        QCOMPARE(seen.text, ErrorDisplay::boxText(message));
        QCOMPARE(seen.labelText, ErrorDisplay::boxText(message));
        QCOMPARE(seen.format, Qt::PlainText);
        ErrorDisplay::setTerminator([] {});
    }

    // The text tells the user to press OK or Abort: the toolkit's own
    // translation of its standard buttons must not rename them.
    void buttonsKeepTheirNamesUnderTheToolkitTranslation()
    {
        QTranslator russian;
        QVERIFY(russian.load(QStringLiteral("/usr/share/qt6/translations/qtbase_ru.qm")));
        QVERIFY(QCoreApplication::installTranslator(&russian));
        QVERIFY(QCoreApplication::translate("QPlatformTheme", "Abort") != QLatin1String("Abort"));
        Seen seen;
        QTimer::singleShot(50, [&] {
            QMessageBox *box = seenBox(&seen);
            QVERIFY(box);
            box->done(0);
        });
        // Blocks until the timer closes the box with done(0). The translator is removed before any
        // check runs, so a failed comparison cannot leave it installed for later tests.
        ErrorDisplay::show(QStringLiteral("boom"));
        QCoreApplication::removeTranslator(&russian);
        QCOMPARE(seen.buttons, (QStringList{QStringLiteral("Abort"), QStringLiteral("OK")}));
    }

    // Abort runs in a separate helper process, because ending the program for real would end this
    // test runner. It must exit normally with status 0 within 10 s, and its standard output must
    // be exactly "before\n".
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

// QTEST_MAIN creates a QApplication, which the message boxes need.
QTEST_MAIN(TestErrorDisplay)
#include "tst_errordisplay.moc"
