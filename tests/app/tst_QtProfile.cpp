/*
 * Checks integer settings and the recent-file list against a real settings file in a temporary
 * folder. One object writes, goes out of scope, and a second one reads the values back. The tests
 * share the folder, so keys stored by one are still present in those that follow.
 */
#include "app/QtProfile.h"
#include "app/RecentFileList.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The profile lives in a config folder of the test's own.
class TestQtProfile : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void RoundTripThroughTheFile();
    void AbsentOrUnreadableValuesGiveTheDefault();
    void RecentFilesKeepTheNewestFour();
    void ReadOnlyProfileReadsButNeverWrites();

private:
    QTemporaryDir config;
};

void TestQtProfile::initTestCase()
{
    QVERIFY(config.isValid());
    // Before the first QSettings, which fixes the folder for the process.
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
}

void TestQtProfile::RoundTripThroughTheFile()
{
    {
        QtProfile profile;
        profile.WriteProfileInt("Settings", "ShowObjId", 1);
        profile.WriteProfileInt("Settings", "ViewTypes", 0);
        QVERIFY(profile.Flush());
    }
    const QString path = config.filePath(QStringLiteral("VorlinOptions/Vorlin++.conf"));
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    const QByteArray text = file.readAll();
    // The raw text is checked too, which proves that Flush brought the section and key to disk.
    QVERIFY(text.contains("[Settings]"));
    QVERIFY(text.contains("ShowObjId=1"));

    QtProfile again;
    QCOMPARE(again.GetProfileInt("Settings", "ShowObjId", 0), 1);
    QCOMPARE(again.GetProfileInt("Settings", "ViewTypes", 1), 0);
}

void TestQtProfile::AbsentOrUnreadableValuesGiveTheDefault()
{
    QSettings raw(QStringLiteral("VorlinOptions"), QStringLiteral("Vorlin++"));
    // Stored through QSettings directly, since WriteProfileInt is used with integers and this case
    // needs text that converts to no number.
    raw.setValue(QStringLiteral("Settings/Garbled"), QStringLiteral("yes"));
    raw.sync();
    QtProfile profile;
    QCOMPARE(profile.GetProfileInt("Settings", "NeverWritten", 7), 7);
    QCOMPARE(profile.GetProfileInt("Settings", "Garbled", 5), 5);
    // ShowObjId exists under Settings from the round trip, so getting -1 here shows that the
    // section takes part in the lookup.
    QCOMPARE(profile.GetProfileInt("Other", "ShowObjId", -1), -1);
}

void TestQtProfile::RecentFilesKeepTheNewestFour()
{
    {
        CRecentFileList list;
        for (const char *name :
             {"/d/1.qelb", "/d/2.qelb", "/d/3.qelb", "/d/4.qelb", "/d/5.qelb", "/d/3.qelb"})
            list.Add(QString::fromLatin1(name));
        // After the fifth Add the list is 5, 4, 3, 2, with 1 pushed out. Adding 3 again moves it
        // to the front without a duplicate, giving 3, 5, 4, 2.
        QCOMPARE(list.Files(), QStringList({"/d/3.qelb", "/d/5.qelb", "/d/4.qelb", "/d/2.qelb"}));
        list.Remove(QStringLiteral("/d/5.qelb"));
    }
    CRecentFileList reread;
    QCOMPARE(reread.Files(), QStringList({"/d/3.qelb", "/d/4.qelb", "/d/2.qelb"}));
}

void TestQtProfile::ReadOnlyProfileReadsButNeverWrites()
{
    {
        QtProfile profile;
        profile.WriteProfileInt("Settings", "ShowPageNum", 1);
        QVERIFY(profile.Flush());
    }
    const QString path = config.filePath(QStringLiteral("VorlinOptions/Vorlin++.conf"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    {
        QtProfile profile(QtProfile::Access::ReadOnly);
        QCOMPARE(profile.GetProfileInt("Settings", "ShowPageNum", 0), 1);
        profile.WriteProfileInt("Settings", "ShowPageNum", 0);
        profile.WriteProfileInt("Settings", "NewKey", 5);
        QCOMPARE(profile.GetProfileInt("Settings", "ShowPageNum", 0), 1);
        // Flush succeeds although both writes were dropped; the byte comparison below also catches
        // NewKey.
        QVERIFY(profile.Flush());
    }
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
}

QTEST_GUILESS_MAIN(TestQtProfile)
#include "tst_QtProfile.moc"
