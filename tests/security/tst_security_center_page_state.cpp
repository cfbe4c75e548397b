/*
 * Drives the security page's state object without a view and checks its values, list models, busy
 * flags and messages. Each test builds its own state and hands it the shared test services, then
 * calls an action and moves a manual clock to end the simulated waits. Results come back through
 * the state's getters and through the shared snack bar, whose queue the tests read in order. As
 * clock and bar outlive each state, they are reset around every test, and the process has to be
 * prepared before the first one runs.
 */
#include <QGuiApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <memory>

#include "style/app_theme.h"
#include "network/network_settings.h"
#include "platform/clipboard.h"
#include "security/security_center_page_state.h"
#include "support/test_support.h"
#include "ui/snack_bar.h"

using namespace ostrel::security;
using ostrel::SnackBar;

namespace {

using namespace std::chrono_literals;

// Longer than the longest simulated wait.
constexpr std::chrono::milliseconds kSettle{2600};

// The clock belongs to the same services each page state is given, so advancing it here ends that
// page's waits.
ostrel::AppClock *appClock()
{
    return ostrel::testing::services()->clock;
}

// The value of a role in one row of a model, looked up by the role's name as
// a view does.
QVariant roleValue(const QAbstractItemModel &model, int row, const QByteArray &role)
{
    // key() searches the role table by value, and -1 stands for a name that isn't in it. A
    // misspelt role therefore doesn't stop the test by itself; it shows up as a wrong value in the
    // comparison that follows.
    return model.data(model.index(row, 0), model.roleNames().key(role, -1));
}

// Maps each setting to its own getter, so one test body can serve every row of the switch table. A
// new setting needs a case here as well as a row there.
bool switchValue(const SecurityCenterPageState &state, SecurityCenterPageState::Setting setting)
{
    // There is no default branch, so a compiler that warns about unhandled enumerators can point
    // out a missing case.
    switch (setting) {
    case SecurityCenterPageState::LoginAlerts: return state.loginAlerts();
    case SecurityCenterPageState::RememberedDevices: return state.rememberedDevices();
    case SecurityCenterPageState::AppLock: return state.appLockEnabled();
    case SecurityCenterPageState::HideNotificationContent: return state.hideNotificationContent();
    case SecurityCenterPageState::ScreenshotProtection: return state.screenshotProtection();
    case SecurityCenterPageState::ClipboardProtection: return state.clipboardProtection();
    case SecurityCenterPageState::DataAccessLog: return state.dataAccessLog();
    case SecurityCenterPageState::SecureBackup: return state.secureBackup();
    }
    // Reached only when the value matches none of the enumerators above.
    return false;
}

// The messages in the order the messenger shows them: the current one, then
// each queued one as the current is dismissed.
QStringList drainMessages()
{
    // Reading is destructive: the bar is empty afterwards and the clock may have moved by one gap
    // for each queued message. Checks on pending() or on a wait still running have to come before
    // this call.
    SnackBar *bar = ostrel::testing::services()->snackBar;
    QStringList texts;
    // With A showing and B queued, the first pass records A and dismisses it. The second finds
    // nothing showing but one pending, advances by the gap so that B appears, records and
    // dismisses it, and the loop ends.
    while (bar->isShowing() || bar->pending() > 0) {
        if (!bar->isShowing())
            appClock()->advance(SnackBar::kGap);
        // If the gap didn't bring up the next message, pending() would stay above zero and the
        // loop would never end. Stopping here turns that into a short list, which the caller's
        // comparison reports.
        if (!bar->isShowing())
            break;
        texts.append(bar->text());
        bar->dismiss();
    }
    return texts;
}

} // namespace

// The state under test is a local of each function, so only the services carry over from one test
// to the next. Qt Test calls init and cleanup around each function, and around each row of a
// data-driven one.
class SecurityCenterPageStateTest : public QObject
{
    Q_OBJECT
private slots:
    // The simulated waits end only as the test moves the clock.
    void init()
    {
        // Starts from an empty bar, as the tests count pending messages and read the one showing.
        ostrel::testing::services()->snackBar->clear();
        appClock()->setManual(true);
    }
    // Also runs after a failed check has left the test early, so leftover messages and the manual
    // clock don't reach the next test.
    void cleanup()
    {
        ostrel::testing::services()->snackBar->clear();
        appClock()->setManual(false);
    }

    void defaults();
    void switches_data();
    void switches();
    void overlappingSavesShowEveryMessageInOrder();
    void flippingOneSwitchManyTimes();
    void selectorsSaveEvenTheSameChoice();
    void permissionsSaveUnderTheirName();
    void twoFactorMethodsMayAllBeOff();
    void endSessionDropsItById();
    void logoutFiltersTheListOfThatMoment();
    void exportAndDeletionRunSideBySide();
    void flowsEndInTheOrderOfTheirWaits();
    void closedScreenRunsNothingAfterTheWait();
    void reportSheetActions();
    void messagesAreFloatingOnPrimary_data();
    void messagesAreFloatingOnPrimary();
};

// Reads the starting values without moving the clock or calling an action. Other tests build on
// them: the access log starts off, the timeout is "5 min" and three sessions are listed.
void SecurityCenterPageStateTest::defaults()
{
    SecurityCenterPageState state;
    // Gives the state the clock, snack bar and clipboard that the tests control. Every test does
    // this before its first action.
    state.useServices(*ostrel::testing::services());
    QVERIFY(!state.isLoggingOut());
    QVERIFY(!state.isExporting());
    QVERIFY(!state.isDeletingAccount());
    QVERIFY(!state.isSaving());
    QVERIFY(state.loginAlerts());
    QVERIFY(!state.rememberedDevices());
    QVERIFY(state.appLockEnabled());
    QCOMPARE(state.lockMethod(), QStringLiteral("Fingerprint / Face"));
    QVERIFY(state.hideNotificationContent());
    QVERIFY(state.screenshotProtection());
    QVERIFY(state.clipboardProtection());
    QCOMPARE(state.sessionTimeout(), QStringLiteral("5 min"));
    QVERIFY(!state.dataAccessLog());
    QVERIFY(state.secureBackup());

    // The views read the lists through models, one row per entry in order.
    ToggleListModel *methods = state.twoFactorMethodModel();
    // The row count is checked before the rows are read, so a missing row fails as a wrong count
    // and not as an empty value.
    QCOMPARE(methods->rowCount(), 3);
    QCOMPARE(roleValue(*methods, 0, "name").toString(), QStringLiteral("SMS"));
    QCOMPARE(roleValue(*methods, 1, "name").toString(), QStringLiteral("Authenticator app"));
    QCOMPARE(roleValue(*methods, 2, "name").toString(), QStringLiteral("Backup codes"));
    for (int row = 0; row < 3; ++row)
        QVERIFY(roleValue(*methods, row, "isOn").toBool());

    ToggleListModel *permissions = state.permissionModel();
    const QStringList names{QStringLiteral("Location"), QStringLiteral("Camera"), QStringLiteral("Microphone"),
                            QStringLiteral("Storage")};
    // In the order of the names above; only the microphone starts without permission.
    const QList<bool> granted{true, true, false, true};
    QCOMPARE(permissions->rowCount(), 4);
    for (int row = 0; row < 4; ++row) {
        QCOMPARE(roleValue(*permissions, row, "name").toString(), names.at(row));
        QCOMPARE(roleValue(*permissions, row, "isOn").toBool(), granted.at(row));
    }
    QCOMPARE(roleValue(*permissions, 2, "detail").toString(),
             QStringLiteral("Only used for voice notes inside incident reports."));

    SessionListModel *sessions = state.sessionModel();
    QCOMPARE(sessions->rowCount(), 3);
    // Unpacks the whole session from one role. value() gives a default-constructed session if the
    // variant holds something else, so the field checks below would fail on it.
    const auto sessionAt = [sessions](int row) { return roleValue(*sessions, row, "session").value<DeviceSession>(); };
    QCOMPARE(sessionAt(0).name, QStringLiteral("Pixel 8 Pro"));
    QVERIFY(sessionAt(0).isCurrent);
    QCOMPARE(sessionAt(1).lastActive, QStringLiteral("1 hour ago"));
    QCOMPARE(sessionAt(2).location, QStringLiteral("New York, US"));
    QCOMPARE(state.activeSessionsSubtitle(), QStringLiteral("3 device(s) currently signed in."));
    // Three sessions less the current one leave two, while the subtitle above counts the current
    // device too.
    QCOMPARE(state.logoutOtherDevicesSubtitle(), QStringLiteral("Force sign-out from 2 other device(s)."));

    ContactListModel *contacts = state.emergencyContactModel();
    QCOMPARE(contacts->rowCount(), 2);
    QCOMPARE(roleValue(*contacts, 0, "name").toString(), QStringLiteral("Security Desk"));
    QCOMPARE(roleValue(*contacts, 1, "phone").toString(), QStringLiteral("+1 555-0101"));
}

// Each row flips one setting away from its default. The message column also tells the test which
// path to expect: a row with text goes through a simulated save, one without is stored with no
// wait and no message.
void SecurityCenterPageStateTest::switches_data()
{
    QTest::addColumn<SecurityCenterPageState::Setting>("setting");
    QTest::addColumn<QString>("message"); // empty: stores only
    QTest::newRow("login alerts") << SecurityCenterPageState::LoginAlerts << QString();
    QTest::newRow("remembered devices") << SecurityCenterPageState::RememberedDevices << "Remembered devices updated";
    QTest::newRow("app lock") << SecurityCenterPageState::AppLock << "App lock updated";
    QTest::newRow("notifications") << SecurityCenterPageState::HideNotificationContent << "Notification privacy updated";
    QTest::newRow("screenshots") << SecurityCenterPageState::ScreenshotProtection << "Screenshot protection updated";
    QTest::newRow("clipboard") << SecurityCenterPageState::ClipboardProtection << "Clipboard protection updated";
    QTest::newRow("access log") << SecurityCenterPageState::DataAccessLog << "Data access log updated";
    QTest::newRow("backup") << SecurityCenterPageState::SecureBackup << "Secure backup updated";
}

void SecurityCenterPageStateTest::switches()
{
    QFETCH(SecurityCenterPageState::Setting, setting);
    QFETCH(QString, message);
    SecurityCenterPageState state;
    state.useServices(*ostrel::testing::services());
    const bool before = switchValue(state, setting);
    // The spy is connected before the switch is set, so it would also record a flag that rises and
    // falls again between two checks.
    QSignalSpy saving(&state, &SecurityCenterPageState::isSavingChanged);

    state.setSwitch(setting, !before);
    QCOMPARE(switchValue(state, setting), !before); // stored at once
    // The row without a message must leave the flag alone throughout. The clock still moves past
    // every wait, to show that no late save or message follows.
    if (message.isEmpty()) {
        QVERIFY(!state.isSaving());
        appClock()->advance(kSettle);
        QCOMPARE(saving.count(), 0);
        QVERIFY(!ostrel::testing::services()->snackBar->isShowing());
        return;
    }
    QVERIFY(state.isSaving());
    // Stops one millisecond short of the delay, where the save must still be running and silent.
    // The next millisecond completes it, which fixes the end of the wait exactly.
    appClock()->advance(SecurityCenterPageState::kSaveDelay - 1ms);
    QVERIFY(state.isSaving());
    QVERIFY(!ostrel::testing::services()->snackBar->isShowing());
    appClock()->advance(1ms);
    QVERIFY(!state.isSaving());
    QCOMPARE(drainMessages(), QStringList{message});
}

// The first save starts at 0 and the second at 100 ms, so they end at the save delay and 100 ms
// after it. The checks sit at those two moments.
void SecurityCenterPageStateTest::overlappingSavesShowEveryMessageInOrder()
{
    SecurityCenterPageState state;
    state.useServices(*ostrel::testing::services());
    state.setSwitch(SecurityCenterPageState::ClipboardProtection, false);
    appClock()->advance(100ms);
    state.setSwitch(SecurityCenterPageState::ScreenshotProtection, false);
    // One flag: it drops when the first save finishes, with the second still running.
    appClock()->advance(SecurityCenterPageState::kSaveDelay - 100ms);
    QVERIFY(!state.isSaving());
    QCOMPARE(ostrel::testing::services()->snackBar->text(), QStringLiteral("Clipboard protection updated"));
    // The second save hasn't finished yet, so its message isn't queued either.
    QCOMPARE(ostrel::testing::services()->snackBar->pending(), 0);
    appClock()->advance(100ms);
    // The first message is still on show after another 100 ms, so the second one waits behind it
    // and doesn't replace it.
    QCOMPARE(ostrel::testing::services()->snackBar->pending(), 1);
    QCOMPARE(drainMessages(), (QStringList{QStringLiteral("Clipboard protection updated"),
                                           QStringLiteral("Screenshot protection updated")}));
}

// Repeated changes to one switch aren't merged: each flip starts its own save and ends in its own
// message, even with the same text.
void SecurityCenterPageStateTest::flippingOneSwitchManyTimes()
{
    SecurityCenterPageState state;
    state.useServices(*ostrel::testing::services());
    constexpr int kFlips = 7;
    for (int i = 0; i < kFlips; ++i)
        state.setSwitch(SecurityCenterPageState::DataAccessLog, !state.dataAccessLog());
    QVERIFY(state.dataAccessLog()); // off at start, seven flips later on
    appClock()->advance(SecurityCenterPageState::kSaveDelay);
    // The seven saves start at the same clock time and end in a single advance. One message shows
    // at once, and 7 - 1 = 6 wait.
    QCOMPARE(ostrel::testing::services()->snackBar->pending(), kFlips - 1);
    QVERIFY(!state.isSaving());
    QCOMPARE(drainMessages(), QStringList(kFlips, QStringLiteral("Data access log updated")));
}

// Choosing the value already set isn't a shortcut: "5 min" is the default, yet it still raises the
// flag and ends in a message.
void SecurityCenterPageStateTest::selectorsSaveEvenTheSameChoice()
{
    SecurityCenterPageState state;
    state.useServices(*ostrel::testing::services());
    state.chooseSessionTimeout(QStringLiteral("5 min"));
    QCOMPARE(state.sessionTimeout(), QStringLiteral("5 min"));
    QVERIFY(state.isSaving());
    appClock()->advance(SecurityCenterPageState::kSaveDelay);
    QVERIFY(!state.isSaving());
    QCOMPARE(drainMessages(), QStringList{QStringLiteral("Session timeout updated")});

    // Three saves start at the same moment. The lock method is chosen while the lock is off, and
    // turning the lock on again must not put the default method back.
    state.setSwitch(SecurityCenterPageState::AppLock, false);
    state.chooseLockMethod(QStringLiteral("PIN"));
    state.setSwitch(SecurityCenterPageState::AppLock, true);
    QCOMPARE(state.lockMethod(), QStringLiteral("PIN")); // kept while the lock was off
    appClock()->advance(SecurityCenterPageState::kSaveDelay);
    // One message shows and two wait. Saves with equal end times report in the order they were
    // started, which the list below relies on.
    QCOMPARE(ostrel::testing::services()->snackBar->pending(), 2);
    QCOMPARE(drainMessages(), (QStringList{QStringLiteral("App lock updated"), QStringLiteral("Lock method updated"),
                                           QStringLiteral("App lock updated")}));
}

void SecurityCenterPageStateTest::permissionsSaveUnderTheirName()
{
    SecurityCenterPageState state;
    state.useServices(*ostrel::testing::services());
    state.setPermission(QStringLiteral("Camera"), false);
    // The lookup gives an optional, so comparing with one that holds false tells a permission
    // turned off from a name that isn't there.
    QCOMPARE(state.permissions().value(QStringLiteral("Camera")), std::optional<bool>(false));
    QCOMPARE(state.permissions().keys().at(1), QStringLiteral("Camera")); // keeps its place
    QVERIFY(state.isSaving());
    appClock()->advance(SecurityCenterPageState::kSaveDelay);
    QVERIFY(!state.isSaving());
    QCOMPARE(drainMessages(), QStringList{QStringLiteral("Camera permission updated")});

    state.setPermission(QStringLiteral("Bluetooth"), true); // not offered: ignored
    // The count stays at four because an unknown name isn't added, and no save starts for it.
    QCOMPARE(state.permissions().size(), 4);
    QVERIFY(!state.isSaving());
}

// No method has to stay on, so turning off the last one is accepted like the others. These
// switches store their value with no simulated save and no message.
void SecurityCenterPageStateTest::twoFactorMethodsMayAllBeOff()
{
    SecurityCenterPageState state;
    state.useServices(*ostrel::testing::services());
    QSignalSpy changed(state.twoFactorMethodModel(), &QAbstractItemModel::dataChanged);
    for (const QString &method : state.twoFactorMethods().keys())
        state.setTwoFactorMethod(method, false);
    // One dataChanged for each method turned off, which is how a view learns to refresh that row.
    QCOMPARE(changed.count(), 3);
    for (const auto &[name, enabled] : state.twoFactorMethods().entries())
        QVERIFY2(!enabled, qPrintable(name));
    // Turning entries off neither removes nor reorders them.
    QCOMPARE(state.twoFactorMethods().keys().first(), QStringLiteral("SMS"));
    QVERIFY(!state.isSaving());
    // Moves past every wait, so a message that was only delayed would show up here.
    appClock()->advance(kSettle);
    QVERIFY(!ostrel::testing::services()->snackBar->isShowing());
}

// Ending one session takes effect at once, with no clock movement. The name passed beside the id
// is what the message shows.
void SecurityCenterPageStateTest::endSessionDropsItById()
{
    SecurityCenterPageState state;
    state.useServices(*ostrel::testing::services());
    state.endSession(QStringLiteral("2"), QStringLiteral("iPad Air"));
    // The total includes the current device: three less one leaves two, of which one is another
    // device.
    QCOMPARE(state.sessionCount(), 2);
    QCOMPARE(state.otherSessionCount(), 1);
    QCOMPARE(ostrel::testing::services()->snackBar->text(), QStringLiteral("Session ended for iPad Air"));
    state.endSession(QStringLiteral("3"), QStringLiteral("Web Login \u00B7 Edge"));
    // With no other session left, the subtitle changes to a sentence of its own and doesn't report
    // a count of zero.
    QCOMPARE(state.logoutOtherDevicesSubtitle(), QStringLiteral("No other active sessions."));
    QCOMPARE(state.activeSessionsSubtitle(), QStringLiteral("1 device(s) currently signed in."));
}

// The list is changed while the logout is waiting: the count goes from 3 to 2 at once when a
// session is ended by hand, then to 1 when the wait ends. The session ended by hand must not come
// back.
void SecurityCenterPageStateTest::logoutFiltersTheListOfThatMoment()
{
    SecurityCenterPageState state;
    state.useServices(*ostrel::testing::services());
    state.endOtherSessions();
    QVERIFY(state.isLoggingOut());
    QCOMPARE(state.sessionCount(), 3); // nothing leaves before the wait ends
    state.endSession(QStringLiteral("3"), QStringLiteral("Web Login \u00B7 Edge"));
    QCOMPARE(state.sessionCount(), 2);
    appClock()->advance(SecurityCenterPageState::kLogoutDelay - 1ms);
    QVERIFY(state.isLoggingOut());
    appClock()->advance(1ms);
    QVERIFY(!state.isLoggingOut());
    QCOMPARE(state.sessionCount(), 1);
    // The one left is the session marked as current in the defaults.
    QCOMPARE(state.sessions().at(0).name, QStringLiteral("Pixel 8 Pro"));
    // The single ending reports at once and the logout only after its wait, so the order follows
    // the time of each event, not the order of the calls.
    QCOMPARE(drainMessages(), (QStringList{QStringLiteral("Session ended for Web Login \u00B7 Edge"),
                                           QStringLiteral("All other sessions have been terminated")}));
}

// The two flows have separate flags, so starting one neither blocks nor resets the other.
void SecurityCenterPageStateTest::exportAndDeletionRunSideBySide()
{
    SecurityCenterPageState state;
    state.useServices(*ostrel::testing::services());
    state.startExport();
    state.startAccountDeletion();
    QVERIFY(state.isExporting());
    QVERIFY(state.isDeletingAccount());
    // This one advance must finish both flows, so the deletion's wait may not be longer than the
    // export's.
    appClock()->advance(SecurityCenterPageState::kExportDelay);
    QVERIFY(!state.isExporting() && !state.isDeletingAccount());
    QCOMPARE(ostrel::testing::services()->snackBar->pending(), 1);
    QCOMPARE(drainMessages(),
             (QStringList{QStringLiteral("Export started. You will receive a notification when ready."),
                          QStringLiteral("Account deletion requested. Check your email for confirmation.")}));
    QCOMPARE(state.sessionCount(), 3); // nothing else changes
}

// The export starts first but waits longer, so the logout finishes and reports before it. A queue
// filled in starting order would fail the last check.
void SecurityCenterPageStateTest::flowsEndInTheOrderOfTheirWaits()
{
    SecurityCenterPageState state;
    state.useServices(*ostrel::testing::services());
    state.startExport();
    state.endOtherSessions();
    // Until the clock moves, both run, whatever time the machine takes.
    QVERIFY(state.isLoggingOut());
    QVERIFY(state.isExporting());
    QCOMPARE(state.sessionCount(), 3);
    QCOMPARE(ostrel::testing::services()->snackBar->pending(), 0);
    appClock()->advance(SecurityCenterPageState::kLogoutDelay);
    QVERIFY(!state.isLoggingOut());
    QVERIFY(state.isExporting());
    QCOMPARE(state.sessionCount(), 1);
    // Moves only the rest of the export's wait, as the logout's part has already passed; together
    // the two steps make exactly the export delay. This needs the logout delay to be the shorter
    // one.
    appClock()->advance(SecurityCenterPageState::kExportDelay - SecurityCenterPageState::kLogoutDelay);
    QVERIFY(!state.isExporting());
    QCOMPARE(drainMessages(), (QStringList{QStringLiteral("All other sessions have been terminated"),
                                           QStringLiteral("Export started. You will receive a notification when ready.")}));
}

// Destroying the page has to cancel its waits. A callback left on the shared clock would run
// against a state that no longer exists, or show a message for a closed page.
void SecurityCenterPageStateTest::closedScreenRunsNothingAfterTheWait()
{
    // Held by pointer so that the state can be destroyed in the middle of the test, with four
    // waits still running.
    auto state = std::make_unique<SecurityCenterPageState>();
    state->useServices(*ostrel::testing::services());
    state->setSwitch(SecurityCenterPageState::ClipboardProtection, false);
    state->endOtherSessions();
    state->startExport();
    state->startAccountDeletion();
    state.reset();
    // Goes past all four waits, so any callback still registered would run now.
    appClock()->advance(kSettle);
    QVERIFY(!ostrel::testing::services()->snackBar->isShowing());
    // Checked as well as isShowing(), since a queued message that isn't on show yet would leave
    // that false.
    QCOMPARE(ostrel::testing::services()->snackBar->pending(), 0);
}

void SecurityCenterPageStateTest::reportSheetActions()
{
    auto *clipboard = ostrel::testing::services()->clipboard;
    // A known text put in first shows that opening the form leaves the clipboard alone, and that
    // the later change comes from the copy action.
    clipboard->setText(QStringLiteral("before"));
    SecurityCenterPageState state;
    state.useServices(*ostrel::testing::services());
    state.openReportForm();
    QCOMPARE(clipboard->text(), QStringLiteral("before"));
    state.copySecurityContact();
    QCOMPARE(clipboard->text(), QString::fromLatin1(ostrel::network::kSecurityContactAddress));
    // Neither action has a simulated wait, so both messages are there without moving the clock.
    QCOMPARE(drainMessages(), (QStringList{QStringLiteral("Opening report form..."),
                                           QStringLiteral("Email copied to clipboard")}));
}

// Each row carries the action to run, so messages with different triggers share one check of their
// look.
void SecurityCenterPageStateTest::messagesAreFloatingOnPrimary_data()
{
    QTest::addColumn<std::function<void(SecurityCenterPageState &)>>("action");
    QTest::addColumn<QString>("message");
    // The lambda is wrapped explicitly because Qt Test matches a value's type against its
    // column's, and a bare lambda has a type of its own.
    QTest::newRow("call") << std::function<void(SecurityCenterPageState &)>(
        [](SecurityCenterPageState &state) { state.callContact(QStringLiteral("Security Desk")); })
                          << "Calling Security Desk...";
    QTest::newRow("password changed") << std::function<void(SecurityCenterPageState &)>(
        [](SecurityCenterPageState &state) { state.announcePasswordChanged(); })
                                      << "Password changed successfully";
}

void SecurityCenterPageStateTest::messagesAreFloatingOnPrimary()
{
    QFETCH(std::function<void(SecurityCenterPageState &)>, action);
    QFETCH(QString, message);
    SecurityCenterPageState state;
    state.useServices(*ostrel::testing::services());
    action(state);
    SnackBar *bar = ostrel::testing::services()->snackBar;
    // The bar is read straight after the action, so the message has to appear without any clock
    // movement.
    QCOMPARE(bar->text(), message);
    QCOMPARE(bar->behavior(), SnackBar::Floating);
    QCOMPARE(bar->kind(), SnackBar::Success);
    // Compared with the scheme of the services' own theme and not with a fixed colour, so the
    // check follows whatever theme the test process uses.
    QCOMPARE(bar->background(), ostrel::testing::services()->theme->scheme().primary());
    QCOMPARE(bar->cornerRadius(), 10.0);
    QCOMPARE(bar->pending(), 0);
}

// Written out, and not generated by a Qt Test macro, so that the process can be prepared between
// creating the application and running the tests.
int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    // Has to come before qExec, because init() already uses the shared services for the first
    // test.
    ostrel::testing::prepareTestProcess(app);
    SecurityCenterPageStateTest test;
    // qExec returns zero when every test passes and a non-zero value otherwise, so the result
    // serves directly as the exit code.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_security_center_page_state.moc"
