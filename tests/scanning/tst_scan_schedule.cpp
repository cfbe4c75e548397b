/*
 * Checks the scan schedule in three parts: the calculation of the next noon run, the JSON form of
 * the stored state, and the state file on disk. Schedule rows pass a schedule name, a last run and
 * a current time to nextRun and runMissedAtStart, so no result depends on the real clock. State
 * rows decode bytes and send usable results through the encoder and back. The file test points the
 * support directory at a temporary folder first, because reading and writing find their path
 * through that process-wide setting.
 */
#include <QTemporaryDir>
#include <QTimeZone>
#include <QtTest>

#include "platform/app_folders.h"
#include "scanning/scan_schedule.h"

using ostrel::scanning::ScheduleState;

namespace {

// Berlin changes to summer time on 2026-03-29 and back on 2026-10-25.
QDateTime berlin(const char *text)
{
    // The text has no offset, so it is parsed as machine local time; only its date and clock time
    // are then reused in the Berlin zone. The rows therefore mean the same moments on a machine
    // set to another zone.
    QDateTime time = QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate);
    return QDateTime(time.date(), time.time(), QTimeZone("Europe/Berlin"));
}

} // namespace

class ScanScheduleTest : public QObject
{
    Q_OBJECT

private slots:
    void schedules_data()
    {
        QTest::addColumn<QString>("schedule");
        QTest::addColumn<QDateTime>("lastRun");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDateTime>("next"); // invalid: no next run
        QTest::addColumn<bool>("missed");

        // An invalid QDateTime plays two roles in the rows: as lastRun it means no run so far, as
        // next it means nothing is scheduled.
        const QDateTime none;
        QTest::newRow("never") << "Never" << berlin("2026-01-01T12:00") << berlin("2026-06-01T12:00") << none << false;
        // A name that is not a known schedule behaves like Never: no next run and nothing missed,
        // even with a last run five months back.
        QTest::newRow("unknown schedule") << "Hourly" << berlin("2026-01-01T12:00") << berlin("2026-06-01T12:00")
                                          << none << false;
        QTest::newRow("daily, never ran, before noon")
            << "Daily" << none << berlin("2026-05-04T09:00") << berlin("2026-05-04T12:00") << false;
        // The next run lies strictly after now. At exactly 12:00 on 4 May, the answer is noon on 5
        // May.
        QTest::newRow("daily, never ran, at noon")
            << "Daily" << none << berlin("2026-05-04T12:00") << berlin("2026-05-05T12:00") << false;
        QTest::newRow("daily, ran today")
            << "Daily" << berlin("2026-05-04T12:00") << berlin("2026-05-04T18:00") << berlin("2026-05-05T12:00")
            << false;
        QTest::newRow("daily, ran yesterday, before noon")
            << "Daily" << berlin("2026-05-03T12:00") << berlin("2026-05-04T11:59") << berlin("2026-05-04T12:00")
            << false;
        // The run due at noon on 2 May has passed, so it counts as missed. The next regular run is
        // still today's noon, independent of the catch-up run.
        QTest::newRow("daily, missed while off")
            << "Daily" << berlin("2026-05-01T12:00") << berlin("2026-05-04T08:00") << berlin("2026-05-04T12:00")
            << true;
        // A catch-up run at 08:00 counts as the run of 4 May, so that day's noon is skipped and
        // the next run is on 5 May.
        QTest::newRow("daily, missed run done at start is not run again")
            << "Daily" << berlin("2026-05-04T08:00") << berlin("2026-05-04T08:05") << berlin("2026-05-05T12:00")
            << false;
        // From noon to noon is only 23 hours here. Adding 24 hours to the instant would give
        // 13:00, so the day has to be added to the calendar date.
        QTest::newRow("daily, across the change to summer time")
            << "Daily" << berlin("2026-03-28T12:00") << berlin("2026-03-28T20:00") << berlin("2026-03-29T12:00")
            << false;
        // The run falls due at exactly the current moment, which already counts as missed, while
        // the next run must be later and moves to 26 October.
        QTest::newRow("daily, on the change back")
            << "Daily" << berlin("2026-10-24T12:00") << berlin("2026-10-25T12:00") << berlin("2026-10-26T12:00")
            << true;
        QTest::newRow("daily, clock set back before the last run")
            << "Daily" << berlin("2026-05-04T12:00") << berlin("2026-05-04T11:00") << berlin("2026-05-05T12:00")
            << false;
        // A last run in the future must not hold the schedule back: the next run is noon on 5 May,
        // counted from now, and not 11 May, the day after the recorded run.
        QTest::newRow("daily, clock set back by days")
            << "Daily" << berlin("2026-05-10T12:00") << berlin("2026-05-04T13:00") << berlin("2026-05-05T12:00")
            << false;
        QTest::newRow("weekly, within the week")
            << "Weekly" << berlin("2026-05-04T12:00") << berlin("2026-05-10T23:00") << berlin("2026-05-11T12:00")
            << false;
        // The run was due on 11 May. After a miss the next one is the coming noon, 20 May, and not
        // the next step of the old weekly rhythm, 25 May.
        QTest::newRow("weekly, missed")
            << "Weekly" << berlin("2026-05-04T12:00") << berlin("2026-05-20T09:00") << berlin("2026-05-20T12:00")
            << true;
        // February has no 31st, so the day is clamped to the month's last, the 28th here and the
        // 29th in the leap year row.
        QTest::newRow("monthly, from the 31st to February's end")
            << "Monthly" << berlin("2026-01-31T12:00") << berlin("2026-02-15T12:00") << berlin("2026-02-28T12:00")
            << false;
        QTest::newRow("monthly, leap year")
            << "Monthly" << berlin("2028-01-31T12:00") << berlin("2028-02-15T12:00") << berlin("2028-02-29T12:00")
            << false;
        QTest::newRow("monthly, across the year end")
            << "Monthly" << berlin("2026-12-15T12:00") << berlin("2026-12-31T23:59") << berlin("2027-01-15T12:00")
            << false;
        // One month after 31 March is clamped to 30 April. At 07:00 on 1 May that run is a day
        // late, and the coming noon is next.
        QTest::newRow("monthly, missed by a day")
            << "Monthly" << berlin("2026-03-31T12:00") << berlin("2026-05-01T07:00") << berlin("2026-05-01T12:00")
            << true;
        // 23:30 UTC on 30 April is 01:30 on 1 May in Berlin. The month is counted from the Berlin
        // date and gives 1 June; the UTC date would give 30 May.
        QTest::newRow("monthly, last run in another time zone")
            << "Monthly" << QDateTime(QDate(2026, 4, 30), QTime(23, 30), QTimeZone::utc())
            << berlin("2026-05-20T12:00") << berlin("2026-06-01T12:00") << false;
    }
    void schedules()
    {
        QFETCH(QString, schedule);
        QFETCH(QDateTime, lastRun);
        QFETCH(QDateTime, now);
        QFETCH(QDateTime, next);
        QFETCH(bool, missed);
        const std::optional<QDateTime> computed = ostrel::scanning::nextRun(schedule, lastRun, now);
        QCOMPARE(computed.has_value(), next.isValid());
        if (computed) {
            QCOMPARE(*computed, next);
            QVERIFY(*computed > now);
            // QDateTime equality compares instants only, so the offset is checked separately to
            // show that the result is expressed in Berlin time.
            QCOMPARE(computed->offsetFromUtc(), next.offsetFromUtc());
        }
        QCOMPARE(ostrel::scanning::runMissedAtStart(schedule, lastRun, now), missed);
        if (missed) {
            // The missed run done at the start is the last run: a second start does not run it again.
            QVERIFY(!ostrel::scanning::runMissedAtStart(schedule, now, now.addSecs(60)));
        }
    }

    void stateCodec_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("usable");
        QTest::addColumn<QDateTime>("lastRun");

        QTest::newRow("last run") << QByteArray("{\"lastRun\":\"2026-12-18T11:00:00.250Z\"}") << true
                                  << QDateTime(QDate(2026, 12, 18), QTime(11, 0, 0, 250), QTimeZone::utc());
        QTest::newRow("with an offset") << QByteArray("{\"lastRun\":\"2026-12-18T12:00:00+01:00\"}") << true
                                        << QDateTime(QDate(2026, 12, 18), QTime(11, 0), QTimeZone::utc());
        // An object without lastRun is a valid state whose time is invalid. The rows below it
        // differ: they give no state at all.
        QTest::newRow("no run yet") << QByteArray("{}") << true << QDateTime();
        QTest::newRow("not a time") << QByteArray("{\"lastRun\":\"yesterday\"}") << false << QDateTime();
        QTest::newRow("not a text") << QByteArray("{\"lastRun\":12}") << false << QDateTime();
        QTest::newRow("not an object") << QByteArray("[]") << false << QDateTime();
        QTest::newRow("cut") << QByteArray("{\"lastRun\":\"2026-12") << false << QDateTime();
    }
    void stateCodec()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, usable);
        QFETCH(QDateTime, lastRun);
        const std::optional<ScheduleState> state = ostrel::scanning::decodeScheduleState(content);
        QCOMPARE(state.has_value(), usable);
        if (state) {
            QCOMPARE(state->lastRun, lastRun);
            // The comparison is between optionals, so a failed second decode fails the test as
            // well as a changed value does.
            QCOMPARE(ostrel::scanning::decodeScheduleState(ostrel::scanning::encodeScheduleState(*state)), state);
        }
    }

    void stateFile()
    {
        QTemporaryDir root;
        ostrel::platform::overrideSupportDirectory(root.path());
        // Runs on every way out, including the early return of a failed check. Being declared
        // after root, it resets the override before the temporary folder is deleted.
        const auto restore = qScopeGuard([] { ostrel::platform::overrideSupportDirectory({}); });
        QString problem;
        // A missing file is the normal first start: the default state and no problem text.
        QCOMPARE(ostrel::scanning::readScheduleState(&problem), ScheduleState{});
        QCOMPARE(problem, QString());

        const ScheduleState state{berlin("2026-05-04T12:00")};
        QCOMPARE(ostrel::scanning::writeScheduleState(state), QString());
        const ScheduleState read = ostrel::scanning::readScheduleState(&problem);
        QCOMPARE(read.lastRun, state.lastRun);
        QCOMPARE(problem, QString());

        const QString path = QDir(ostrel::platform::dataDirectoryPath()).filePath("schedule.json");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Cut-off JSON also yields the default state, but the problem text must name the file,
        // which sets it apart from a missing one.
        file.write("{\"lastRun\":");
        file.close();
        QCOMPARE(ostrel::scanning::readScheduleState(&problem), ScheduleState{});
        QVERIFY(problem.contains(path));

        // Nothing is left beside the file by a write.
        QCOMPARE(ostrel::scanning::writeScheduleState(state), QString());
        // Hidden files are listed too, so that a leftover temporary file with a leading dot would
        // show.
        QCOMPARE(QDir(ostrel::platform::dataDirectoryPath()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"schedule.json"});
    }
};

QTEST_GUILESS_MAIN(ScanScheduleTest)
#include "tst_scan_schedule.moc"
