/*
 * Checks the signals and contents of two list models when their data changes. Session lists are
 * replaced as a whole through setSessions(): the table expects row removals when records merely
 * disappear, and a single reset when they are reordered, added or replaced. Other tests cover
 * copying between session models and switching one toggle in place. The spies are attached once a
 * model is filled, so they count just the change under test.
 */
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include "security/security_list_models.h"
#include "support/test_support.h"

using namespace ostrel::security;

namespace {

// The result follows the order of the given rows, so {2, 1, 0} reverses three records. Each row
// must exist in the source list.
QList<DeviceSession> pick(const QList<DeviceSession> &from, const QList<int> &rows)
{
    QList<DeviceSession> result;
    for (int row : rows)
        result.append(from.at(row));
    return result;
}

} // namespace

class SecurityListModelsTest : public QObject
{
    Q_OBJECT
private slots:
    void sessionChanges_data();
    void sessionChanges();
    void copyFromTakesTheRecords();
    void toggleChangesOneRow();
};

void SecurityListModelsTest::sessionChanges_data()
{
    const QList<DeviceSession> samples = sampleSessions();
    const DeviceSession stranger{QStringLiteral("9"), QStringLiteral("Laptop"), QStringLiteral("Oslo, NO"),
                                 QStringLiteral("Today"), false};
    QTest::addColumn<QList<DeviceSession>>("next");
    QTest::addColumn<int>("removals"); // rowsRemoved signals; -1: a reset
    QTest::newRow("same") << samples << 0;
    QTest::newRow("middle goes") << pick(samples, {0, 2}) << 1;
    QTest::newRow("first goes") << pick(samples, {1, 2}) << 1;
    // One signal covers a run of neighbouring rows: rows 1 and 2 leave together here, while rows 0
    // and 2 in the next case are two runs and need two signals.
    QTest::newRow("last two go") << pick(samples, {0}) << 1;
    QTest::newRow("first and last go") << pick(samples, {1}) << 2;
    QTest::newRow("all go") << QList<DeviceSession>{} << 1;
    QTest::newRow("reordered") << pick(samples, {2, 1, 0}) << -1;
    QTest::newRow("one added") << (samples + QList<DeviceSession>{stranger}) << -1;
    // The list shrinks from three to two, yet it holds a new record, so removals alone cannot
    // produce it.
    QTest::newRow("one replaced") << QList<DeviceSession>{samples.at(0), stranger} << -1;
}

void SecurityListModelsTest::sessionChanges()
{
    QFETCH(QList<DeviceSession>, next);
    QFETCH(int, removals);
    SessionListModel model;
    model.setSessions(sampleSessions());
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy counted(&model, &SessionListModel::countChanged);
    // Announced while the old rows are all still there.
    int rowsWhenAnnounced = -1;
    // The lambda runs in the middle of setSessions(), so it sees the row count of that moment. The
    // -1 remains if the signal is not sent.
    connect(&model, &SessionListModel::countAboutToChange, this,
            [&] { rowsWhenAnnounced = model.rowCount(); });

    model.setSessions(next);

    QCOMPARE(model.sessions(), next);
    QCOMPARE(model.rowCount(), int(next.size()));
    QCOMPARE(removed.count(), removals < 0 ? 0 : removals);
    QCOMPARE(reset.count(), removals < 0 ? 1 : 0);
    // The model starts with the three sample sessions. The reordered case resets it but keeps
    // three rows, so neither count signal may come.
    const bool countChanges = next.size() != 3;
    QCOMPARE(counted.count(), countChanges ? 1 : 0);
    QCOMPARE(rowsWhenAnnounced, countChanges ? 3 : -1);
    for (int row = 0; row < model.rowCount(); ++row) {
        const QVariant value = model.data(model.index(row), SessionListModel::SessionRole);
        QCOMPARE(value.value<DeviceSession>(), next.at(row));
    }
}

void SecurityListModelsTest::copyFromTakesTheRecords()
{
    SessionListModel live;
    live.setSessions(sampleSessions());
    SessionListModel copy;
    copy.copyFrom(&live);
    QCOMPARE(copy.sessions(), sampleSessions());
    live.setSessions(pick(sampleSessions(), {0}));
    QCOMPARE(copy.rowCount(), 3); // a copy, not a view of the other list
    copy.copyFrom(nullptr);
    QCOMPARE(copy.rowCount(), 0);
}

void SecurityListModelsTest::toggleChangesOneRow()
{
    ToggleListModel model(defaultPermissions(), defaultPermissionReasons());
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

    QVERIFY(model.set(QStringLiteral("Camera"), false));
    QCOMPARE(changed.count(), 1);
    // Camera is the second default permission, hence row 1. The first and last changed index both
    // name it, so no other row is reported.
    QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 1);
    QCOMPARE(changed.at(0).at(1).toModelIndex().row(), 1);
    QCOMPARE(model.data(model.index(1), ToggleListModel::IsOnRole).toBool(), false);
    QCOMPARE(model.data(model.index(1), ToggleListModel::NameRole).toString(), QStringLiteral("Camera"));
    QCOMPARE(model.values().keys(), defaultPermissions().keys()); // keeps its place

    QVERIFY(!model.set(QStringLiteral("Bluetooth"), true)); // not offered
    QCOMPARE(model.rowCount(), 4);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(reset.count(), 0);
}

int main(int argc, char *argv[])
{
    // A hand-written main leaves room to call prepareTestProcess() between creating the
    // application and running the tests. The result of qExec() is the exit code, which is not zero
    // when a test fails.
    QGuiApplication app(argc, argv);
    ostrel::testing::prepareTestProcess(app);
    SecurityListModelsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_security_list_models.moc"
