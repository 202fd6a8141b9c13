/*
 * Table-driven checks of PathRules::directoryPart and fileNamePart on plain strings, with no file
 * access. The rows treat backslash as a separator like '/'. They keep '/' as the directory of a
 * root file and of '/' itself, and give an empty directory for a bare name or an empty path.
 */
#include "app/PathRules.h"

#include <QTest>

class TestPathRules : public QObject {
    Q_OBJECT
private slots:
    void directoryPart_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("directory");
        QTest::newRow("absolute") << "/home/user/a.py" << "/home/user";
        QTest::newRow("root file") << "/a.py" << "/";
        QTest::newRow("relative") << "work/a.py" << "work";
        QTest::newRow("bare name") << "a.py" << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("backslash") << "/home/user/x\\y.py" << "/home/user/x";
        QTest::newRow("doubled separator") << "/home//a.py" << "/home//";
        // The trailing separator is dropped from the directory, and fileNamePart of such a path is
        // empty, as the "directory" row below expects.
        QTest::newRow("trailing separator") << "/home/user/" << "/home/user";
        QTest::newRow("only separator") << "/" << "/";
    }
    void directoryPart()
    {
        QFETCH(QString, path);
        QFETCH(QString, directory);
        QCOMPARE(PathRules::directoryPart(path), directory);
    }

    void fileNamePart_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::newRow("absolute") << "/home/user/a b.py" << "a b.py";
        QTest::newRow("backslash") << "/home/x\\y.py" << "y.py";
        QTest::newRow("bare") << "a.py" << "a.py";
        QTest::newRow("directory") << "/home/" << "";
    }
    void fileNamePart()
    {
        QFETCH(QString, path);
        QFETCH(QString, name);
        QCOMPARE(PathRules::fileNamePart(path), name);
    }
};

QTEST_GUILESS_MAIN(TestPathRules)
#include "tst_pathrules.moc"
