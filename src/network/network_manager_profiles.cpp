/*
 * Answers requests about saved Wi-Fi profiles by passing them to the NetworkManager client and
 * translating the replies, and runs each connection attempt as an object of its own. Changing a
 * flag or showing a password chains two calls, the first of which reads the profile the second one
 * needs. An attempt finds a device, activates a saved profile or creates a new one, then watches
 * the activation until it has a result or the time limit passes. It counts its unanswered calls,
 * so the outcome is announced at once while the clean-up waits for the last answer.
 */
#include "network/network_manager_profiles.h"

#include <QTimer>

namespace ostrel::network {

namespace {

using platform::BusAnswer;
using platform::NetworkManagerClient;

// One connection attempt (see ConnectAttempt). It ends when it has an
// outcome and every call it made has answered, and deletes itself then.
class NetworkManagerConnect : public ConnectAttempt
{
public:
    NetworkManagerConnect(NetworkManagerClient client, std::chrono::milliseconds limit, QObject *parent)
        : ConnectAttempt(parent), m_client(std::move(client)), m_limit(limit)
    {
    }

    // `settings` decides the route: with them a new profile is created and `profilePath` is not
    // used, without them the profile at `profilePath` is activated. To be called once per attempt.
    void start(const QString &profilePath, const std::optional<platform::ProfileSettings> &settings,
               const QByteArray &ssidBytes)
    {
        // A context apart from `this`, so that finish() can drop the time limit and the watch
        // while the calls, which have `this` as context, still deliver their answers.
        m_watching = new QObject(this);
        QTimer::singleShot(m_limit, m_watching, [this] { finish(ConnectResult::TimedOut); });
        // The count goes up before a call and down first thing in its answer, ahead of any return;
        // a path that missed either would make settle() run too early or not at all.
        ++m_calls;
        m_client.wifiDevices(this, [this, profilePath, settings, ssidBytes](
                                       const BusAnswer<QList<platform::WifiDeviceFacts>> &answer) {
            --m_calls;
            // The time limit passed while this call was under way. The outcome is already
            // announced, so the answer just lets settle() finish.
            if (m_over)
                return settle();
            if (answer.error)
                return finish(ConnectResult::Refused);
            if (answer.value.isEmpty())
                return finish(ConnectResult::NoAdapter);
            m_device = answer.value.constFirst();
            if (settings)
                findAccessPoint(*settings, ssidBytes);
            else
                activate(profilePath);
        });
    }

private:
    void activate(const QString &profilePath)
    {
        ++m_calls;
        m_client.activateProfile(this, profilePath, m_device.path, QString(), [this](const BusAnswer<QString> &answer) {
            --m_calls;
            // Stored before m_over is tested: an activation that began after the time limit can be
            // stopped by settle() only if its path is known.
            if (!answer.error)
                m_active = answer.value;
            if (m_over)
                return settle(); // too late: the attempt that went on is stopped
            if (answer.error)
                return finish(ConnectResult::Refused);
            watch();
        });
    }

    void findAccessPoint(const platform::ProfileSettings &settings, const QByteArray &ssidBytes)
    {
        ++m_calls;
        m_client.readAccessPoints(this, m_device.accessPoints,
                                  [this, settings, ssidBytes](const BusAnswer<QList<platform::AccessPointFacts>> &read) {
                                      --m_calls;
                                      if (m_over)
                                          return settle();
                                      QString accessPoint;
                                      // The read's error is not looked at: without a match the
                                      // path stays empty and the attempt goes on without naming an
                                      // access point. When several share the name, the first one
                                      // listed is taken.
                                      for (const platform::AccessPointFacts &facts : read.value) {
                                          // Compared as raw bytes, because an SSID need not be
                                          // valid text and different ones could look alike once
                                          // decoded.
                                          if (facts.ssid == ssidBytes) {
                                              accessPoint = facts.path;
                                              break;
                                          }
                                      }
                                      addAndActivate(settings, accessPoint);
                                  });
    }

    void addAndActivate(const platform::ProfileSettings &settings, const QString &accessPoint)
    {
        ++m_calls;
        m_client.addAndActivateProfile(this, settings, m_device.path, accessPoint,
                                       [this](const BusAnswer<QStringList> &answer) {
                                           --m_calls;
                                           if (!answer.error) {
                                               // The answer holds the new profile's path, then the
                                               // active connection's. value() gives an empty string
                                               // for a missing entry, which settle() takes as
                                               // nothing to undo.
                                               m_created = answer.value.value(0);
                                               m_active = answer.value.value(1);
                                           }
                                           if (m_over)
                                               return settle();
                                           if (answer.error)
                                               return finish(ConnectResult::Refused);
                                           watch();
                                       });
    }

    void watch()
    {
        // m_watching is still set here: it is cleared only together with setting m_over, which
        // both callers have just tested. Pending reports are passed over and the watch goes on.
        m_client.watchActivation(m_watching, m_device.path, m_active, [this](const platform::ActivationFacts &facts) {
            const ConnectResult result = connectResultOf(facts);
            if (result != ConnectResult::Pending)
                finish(result);
        });
    }

    // The first outcome wins; a later one, such as the time limit after a refusal, changes
    // nothing. With calls still unanswered, the settle() at the end returns at once and the last
    // answer calls it again.
    void finish(ConnectResult result)
    {
        if (m_over)
            return;
        m_over = true;
        m_result = result;
        m_watching->deleteLater(); // possibly inside one of its callbacks
        m_watching = nullptr;
        emit finished(result);
        settle();
    }

    // Once the outcome is known and no call is outstanding: undoes what a
    // failed attempt left (the profile it created; the activation still
    // going after the time limit), then ends.
    void settle()
    {
        // The undo calls below are not counted in m_calls, so m_settled is what keeps them from
        // being made twice.
        if (m_calls > 0 || m_settled)
            return;
        m_settled = true;
        // The error is ignored: the attempt deletes itself even when the undo was refused.
        const auto end = [this](const std::optional<platform::BusError> &) { deleteLater(); };
        // One undo at most. A created profile is deleted after any failure, a timeout included; a
        // saved profile is kept, and only its activation is stopped after a timeout. A saved
        // profile that was refused leaves nothing to undo.
        if (m_result != ConnectResult::Connected && !m_created.isEmpty())
            m_client.deleteProfile(this, m_created, end);
        else if (m_result == ConnectResult::TimedOut && !m_active.isEmpty())
            m_client.deactivate(this, m_active, end);
        else
            deleteLater();
    }

    NetworkManagerClient m_client;
    std::chrono::milliseconds m_limit;
    QObject *m_watching = nullptr; // the context of the time limit and the watch
    platform::WifiDeviceFacts m_device;
    QString m_created; // the profile this attempt saved
    QString m_active;  // the active connection it started
    // Calls made and not yet answered; the activation watch is not among them.
    int m_calls = 0;
    // The outcome is known, though calls may still be unanswered.
    bool m_over = false;
    // The clean-up has begun, which happens once.
    bool m_settled = false;
    ConnectResult m_result = ConnectResult::Pending;
};

} // namespace

NetworkManagerProfiles::NetworkManagerProfiles(platform::NetworkManagerClient client, QObject *parent)
    : QObject(parent), m_client(std::move(client))
{
}

void NetworkManagerProfiles::list(QObject *context,
                                  std::function<void(const BusAnswer<QList<SavedWiFiNetwork>> &)> done) const
{
    m_client.savedProfiles(context, [done](const BusAnswer<QList<platform::ProfileFacts>> &answer) {
        if (answer.error) {
            done({{}, answer.error});
            return;
        }
        QList<SavedWiFiNetwork> entries;
        for (const platform::ProfileFacts &profile : answer.value) {
            // Gives nothing for a profile that is no entry for the list, which is skipped without
            // making the whole answer an error.
            if (const auto entry = savedNetworkFromProfile(profile))
                entries.append(*entry);
        }
        done({entries, std::nullopt});
    });
}

void NetworkManagerProfiles::watch(QObject *context,
                                   std::function<void(const QString &, const std::optional<SavedWiFiNetwork> &)> changed,
                                   std::function<void(const QString &)> removed) const
{
    // The callbacks hold a copy of the client rather than `this`, so their life hangs on `context`
    // alone.
    const NetworkManagerClient client = m_client;
    const auto read = [client, context, changed](const QString &path) {
        client.readProfile(context, path, [path, changed](const BusAnswer<platform::ProfileSettings> &answer) {
            // A profile deleted before it could be read is announced as removed.
            if (!answer.error)
                changed(path, savedNetworkFromProfile({path, answer.value}));
        });
    };
    // An added and an updated profile are handled alike: the notice brings only a path, so `read`
    // fetches the settings in both cases.
    m_client.watchProfiles(context, read, std::move(removed), read);
}

void NetworkManagerProfiles::forget(QObject *context, const QString &path, ErrorDone done) const
{
    m_client.deleteProfile(context, path, std::move(done));
}

void NetworkManagerProfiles::add(QObject *context, const platform::ProfileSettings &settings, ErrorDone done) const
{
    // The new profile's path is dropped; the caller learns only whether saving failed.
    m_client.addProfile(context, settings, [done](const BusAnswer<QString> &answer) { done(answer.error); });
}

void NetworkManagerProfiles::setAutoConnect(QObject *context, const QString &path, bool autoConnect,
                                            ErrorDone done) const
{
    const NetworkManagerClient client = m_client;
    // The update is given the complete settings, so they are read first and sent back with the one
    // flag changed. If the read fails, nothing is written.
    m_client.readProfile(context, path, [client, context, path, autoConnect, done](
                                            const BusAnswer<platform::ProfileSettings> &answer) {
        if (answer.error) {
            done(answer.error);
            return;
        }
        client.updateProfile(context, path, withAutoConnect(answer.value, autoConnect), done);
    });
}

void NetworkManagerProfiles::readPassword(QObject *context, const QString &path,
                                          std::function<void(const std::optional<QString> &)> done) const
{
    const NetworkManagerClient client = m_client;
    const QString setting = QString::fromLatin1(kWirelessSecuritySetting);
    // Two steps, because the profile's settings come without secrets: the first call gets the
    // security settings that passwordFromSecrets() needs, the second asks for the secrets of that
    // one section.
    m_client.readProfile(context, path, [client, context, path, setting, done](
                                            const BusAnswer<platform::ProfileSettings> &profile) {
        if (profile.error) {
            done(std::nullopt);
            return;
        }
        // An empty map when the profile has no such section; the secrets are asked for all the
        // same.
        const QVariantMap security = profile.value.value(setting);
        client.profileSecrets(context, path, setting, kSecretsTimeLimit,
                              [security, done](const BusAnswer<platform::ProfileSettings> &secrets) {
                                  // A refusal, a timeout and a missing password all reach the
                                  // caller as nothing.
                                  done(secrets.error ? std::nullopt : passwordFromSecrets(secrets.value, security));
                              });
    });
}

ConnectAttempt *NetworkManagerProfiles::connectProfile(const QString &path)
{
    // The attempt takes the limit as it is now, so a later setConnectTimeLimit() does not affect
    // it. As a child of this object it also ends, without its clean-up, when this object is
    // destroyed.
    auto *attempt = new NetworkManagerConnect(m_client, m_connectLimit, this);
    attempt->start(path, std::nullopt, {});
    return attempt;
}

ConnectAttempt *NetworkManagerProfiles::connectNew(const platform::ProfileSettings &settings, const QByteArray &ssidBytes)
{
    auto *attempt = new NetworkManagerConnect(m_client, m_connectLimit, this);
    // The attempt is under way before the caller can connect to finished(), which works because
    // the client's answers come later and not inside this call.
    attempt->start(QString(), settings, ssidBytes);
    return attempt;
}

} // namespace ostrel::network
