// The network card, the header indicator and the quality bar, drawn from
// readings handed to them and from what the service publishes.
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include "style/app_theme.h"
#include "style/contrast.h"
#include "style/theme.h"
#include "loopback_http_server.h"
#include "network/network_service.h"
#include "network_fakes.h"
#include "support/accessibility_check.h"
#include "support/test_support.h"

// The module is linked statically, so this reference is what makes its types available to the
// `import Ostrel` line that create() puts in front of each snippet.
Q_IMPORT_QML_PLUGIN(OstrelPlugin)

using namespace ostrel;
using namespace ostrel::network;
using platform::ConnectionKind;

namespace {

// The upload figure is not a parameter: it is derived from mbps. Nothing stops a disconnected
// reading from carrying figures, and cardDisconnected() and indicatorTooltip() use that to check
// that the views leave them out.
QVariant reading(bool connected, std::optional<double> mbps, std::optional<int> latency = std::nullopt)
{
    return QVariant::fromValue(NetworkStatus(connected, connected ? "WiFi" : "No Connection", mbps,
                                             uploadSpeedFrom(mbps), latency, QDateTime::currentDateTime()));
}

// The header indicator's icon reads on its disc (3:1 for icons).
bool iconReadsOnDisc(QQuickItem *indicator)
{
    // Both colours are read from the live items, so the ratio is checked for whatever colours the
    // status just set has picked. That is why indicatorTooltip() calls this once per state.
    const QColor icon = indicator->findChild<QObject *>("indicatorIcon")->property("color").value<QColor>();
    const QColor disc = indicator->findChild<QObject *>("indicatorDisc")->property("color").value<QColor>();
    return ostrel::contrast::contrastRatio(icon.rgba(), disc.rgba()) >= ostrel::contrast::kLargeTextAndIcons;
}

// The three figures on the card each hold a child named "value", so the search has to start at one
// indicator. Started at the card, it could not tell them apart.
QString valueText(QQuickItem *indicator)
{
    return indicator->findChild<QObject *>("value")->property("text").toString();
}

} // namespace

// The slots share one window, one engine and one set of services, all prepared in initTestCase().
// Most slots push a reading into a view by hand; only viewsFollowTheService() starts the service.
// It stands last, and its opening check for "No Connection" relies on no earlier slot having
// called initialize().
class NetworkViewsTest : public QObject
{
    Q_OBJECT

    testing::LoopbackHttpServer m_server;
    // These two are raw pointers because initTestCase() hands ownership to the service's
    // NetworkPlatform. They are kept only to steer the fakes, must not be deleted here, and are
    // valid no longer than the objects the service owns.
    testing::FakeConnectivityMonitor *m_monitor = new testing::FakeConnectivityMonitor;
    testing::FakeHostResolver *m_resolver = new testing::FakeHostResolver;
    QQmlEngine *m_engine = nullptr;
    // The window is never shown. QQuickItem::isVisible() follows the item and its parent items
    // rather than the window, so the visibility checks still mean something.
    QQuickWindow m_window;

    // The caller owns the result and has to delete it, which the slots do through unique_ptr. A
    // view left alive would stay in the shared window and be seen by the accessibility check of a
    // later slot.
    QQuickItem *create(const QByteArray &qml, const QVariantMap &properties = {})
    {
        QQmlComponent component(m_engine);
        component.setData("import Ostrel\n" + qml, QUrl());
        // Initial properties are set before creation completes, so a view given its status this
        // way never passes through a default one. The cast gives null both when creation fails and
        // when the root is not a visual item; both end in the warning below.
        auto *item = qobject_cast<QQuickItem *>(component.createWithInitialProperties(properties));
        if (!item) {
            qWarning() << component.errors();
            return nullptr;
        }
        // This sets the visual parent only, which puts the view into the window's item tree but
        // does not transfer ownership.
        item->setParentItem(m_window.contentItem());
        item->setWidth(480);
        return item;
    }

    // The search covers all descendants and matches both object name and type, so a wrong name or
    // type gives null. The default type suits checks such as isVisible(); plain properties are
    // read by name through property().
    template<typename T = QQuickItem>
    static T *child(QObject *parent, const char *name)
    {
        return parent->findChild<T *>(QString::fromLatin1(name));
    }

private slots:
    void initTestCase()
    {
        testing::prepareTestProcess(*qGuiApp);
        // Fixed body sizes, together with the fake clock passed below, let viewsFollowTheService()
        // expect exact figures instead of ranges.
        m_server.route("/a", {200, QByteArray(12'000, 'a')});
        m_server.route("/b", {200, QByteArray(8'000, 'b')});
        NetworkPlatform platform{std::unique_ptr<platform::ConnectivityMonitor>(m_monitor),
                                 std::unique_ptr<platform::HostResolver>(m_resolver),
                                 std::make_unique<platform::NetworkHttpClient>(), testing::SteppingClock{}};
        // NetworkPlatform holds unique_ptrs and can only be moved. The service is put in place
        // before attachTo() connects the services to the engine, and so before any view can ask
        // for it.
        testing::services().setNetwork(std::make_unique<NetworkService>(
            std::move(platform), NetworkEndpoints{"probe.localhost", {m_server.url("/a"), m_server.url("/b")}, std::chrono::seconds(2)}));
        m_engine = new QQmlEngine(this);
        m_engine->addImportPath("qrc:/");
        testing::services()->attachTo(*m_engine);
        m_window.resize(600, 400);
    }

    // Disconnected: crossed-out icon in error, "No Connection", the refresh
    // button, and no divider, figures or bar, whatever figures remain.
    void cardDisconnected()
    {
        std::unique_ptr<QQuickItem> card(create("NetworkStatusWidget {}"));
        QVERIFY(card);
        card->setProperty("status", reading(false, 40.0, 12));
        QCOMPARE(child(card.get(), "connectionIcon")->property("name").toString(), "wifi_off");
        QCOMPARE(child(card.get(), "connectionIcon")->property("color").value<QColor>(),
                 ostrel::testing::services()->theme->scheme().error());
        QCOMPARE(child(card.get(), "connectionTypeText")->property("text").toString(), "No Connection");
        QVERIFY(child(card.get(), "refreshButton")->isVisible());
        QVERIFY(child(card.get(), "refreshButton")->isEnabled());
        QVERIFY(!child(card.get(), "figures")->isVisible());
        QVERIFY(!child(card.get(), "divider")->isVisible());
        QVERIFY(card->implicitHeight() > 0);
    }

    // Connected before any measurement: "--" figures, "Measuring..." and a moving bar.
    void cardConnectedUnmeasured()
    {
        std::unique_ptr<QQuickItem> card(create("NetworkStatusWidget {}"));
        QVERIFY(card);
        card->setProperty("status", reading(true, std::nullopt));
        QCOMPARE(child(card.get(), "connectionIcon")->property("name").toString(), "wifi");
        QCOMPARE(child(card.get(), "connectionTypeText")->property("text").toString(), "WiFi");
        QVERIFY(child(card.get(), "figures")->isVisible());
        QVERIFY(child(card.get(), "divider")->isVisible());
        for (const char *name : {"downloadIndicator", "uploadIndicator", "latencyIndicator"})
            QCOMPARE(valueText(child(card.get(), name)), "--");
        QCOMPARE(child(card.get(), "qualityLabel")->property("text").toString(), "Measuring...");
        auto *bar = child(card.get(), "qualityProgress");
        QVERIFY(bar->property("indeterminate").toBool());
        // The loop keeps the last visible child of the bar, since each visible piece overwrites
        // the one before. Null means that nothing is drawn.
        QQuickItem *runner = nullptr;
        for (QQuickItem *piece : bar->childItems())
            runner = piece->isVisible() ? piece : runner;
        QVERIFY(runner);
        const qreal start = runner->x();
        // The animation advances only while events are processed, which the QTRY form does between
        // its attempts. A plain QVERIFY would compare the position with itself.
        QTRY_VERIFY(runner->x() != start);
    }

    void qualityBar_data()
    {
        // The fill is the speed over 100 Mbps, capped at 1: 25 gives 0.25 and 150 gives 1.0. Label
        // and colour change at different speeds, so 25 and 60 are both "Fast" but differ in role.
        QTest::addColumn<double>("mbps");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("role");
        QTest::addColumn<double>("fill");
        QTest::newRow("25") << 25.0 << "Fast" << "secondary" << 0.25;
        QTest::newRow("10") << 10.0 << "Good" << "tertiary" << 0.1;
        QTest::newRow("0.5") << 0.5 << "Slow" << "error" << 0.005;
        QTest::newRow("60") << 60.0 << "Fast" << "primary" << 0.6;
        QTest::newRow("150") << 150.0 << "Very Fast" << "primary" << 1.0;
    }

    void qualityBar()
    {
        QFETCH(double, mbps);
        // Only the columns used in calculations are fetched; QTEST looks up "label" and "fill" by
        // itself. The role stays a name in the table and is turned into a colour here, from the
        // scheme in force when the row runs.
        QFETCH(QString, role);
        std::unique_ptr<QQuickItem> bar(create("SpeedQualityBar {}", {{"status", reading(true, mbps)}}));
        QVERIFY(bar);
        QTEST(child(bar.get(), "qualityLabel")->property("text").toString(), "label");
        const ColorScheme scheme = ostrel::testing::services()->theme->scheme();
        const QHash<QString, QColor> roles{{"primary", scheme.primary()}, {"secondary", scheme.secondary()},
                                           {"tertiary", scheme.tertiary()}, {"error", scheme.error()}};
        const QColor expected = roles.value(role);
        QCOMPARE(child(bar.get(), "qualityLabel")->property("color").value<QColor>(), expected);
        auto *progress = child(bar.get(), "qualityProgress");
        QVERIFY(!progress->property("indeterminate").toBool());
        QTEST(progress->property("value").toDouble(), "fill");
        QCOMPARE(progress->property("barColor").value<QColor>(), expected);
    }

    void indicatorTooltip()
    {
        std::unique_ptr<QQuickItem> indicator(create("NetworkIndicator {}"));
        QVERIFY(indicator);
        indicator->setProperty("status", reading(true, 40.0));
        QCOMPARE(indicator->property("tooltipText").toString(), "WiFi\n40.0 Mbps");
        QCOMPARE(child(indicator.get(), "indicatorDisc")->property("color").value<QColor>(),
                 QColor::fromRgba(ostrel::Theme::kEmerald800));
        QVERIFY(iconReadsOnDisc(indicator.get()));
        // The same 40 Mbps as before, now disconnected: the tooltip has to drop the speed line and
        // not merely change the first one.
        indicator->setProperty("status", reading(false, 40.0));
        QCOMPARE(indicator->property("tooltipText").toString(), "No network connection");
        QCOMPARE(child(indicator.get(), "indicatorIcon")->property("name").toString(), "wifi_off");
        QCOMPARE(child(indicator.get(), "indicatorDisc")->property("color").value<QColor>(),
                 QColor::fromRgba(ostrel::Theme::kRed700));
        QVERIFY(iconReadsOnDisc(indicator.get()));
    }

    // A screen reader reads every text and figure of the card and the header
    // indicator, and none of their icons.
    void viewsAreReadable_data()
    {
        // The column is a QVariant because that is what reading() returns and setProperty() takes,
        // so the row passes through unconverted.
        QTest::addColumn<QVariant>("status");
        QTest::newRow("disconnected") << reading(false, std::nullopt);
        QTest::newRow("measuring") << reading(true, std::nullopt);
        QTest::newRow("measured") << reading(true, 40.0, 12);
    }

    void viewsAreReadable()
    {
        QFETCH(QVariant, status);
        std::unique_ptr<QQuickItem> card(create("NetworkStatusWidget {}"));
        std::unique_ptr<QQuickItem> indicator(create("NetworkIndicator {}"));
        QVERIFY(card && indicator);
        card->setProperty("status", status);
        indicator->setProperty("status", status);
        // A hidden or collapsed card might have nothing to report, so an empty problem list counts
        // only once the card is known to be shown with some height.
        QVERIFY(card->isVisible() && card->implicitHeight() > 0);
        const QStringList problems = testing::accessibilityProblems(&m_window);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // Placed views follow the service: the spinner while it measures, then the figures.
    void viewsFollowTheService()
    {
        std::unique_ptr<QQuickItem> card(create("NetworkStatusWidget {}"));
        std::unique_ptr<QQuickItem> indicator(create("NetworkIndicator {}"));
        QVERIFY(card && indicator);
        QCOMPARE(child(card.get(), "connectionTypeText")->property("text").toString(), "No Connection");

        m_monitor->reading.kinds = {ConnectionKind::Wifi};
        // Holding the resolver keeps the measurement unfinished, so the spinner and the disabled
        // button can be observed. It has to be set before initialize(), or the measurement might
        // be over before the first check.
        m_resolver->held = true;
        ostrel::testing::services()->network->initialize();
        QTRY_COMPARE(child(card.get(), "connectionTypeText")->property("text").toString(), "WiFi");
        QTRY_VERIFY(child(card.get(), "refreshSpinner")->isVisible());
        QVERIFY(!child(card.get(), "refreshButton")->isEnabled());

        m_resolver->release();
        // Only this first figure is waited for. The checks after it run once, so they also require
        // latency, spinner, button and tooltip to have changed by the time the download text has.
        QTRY_COMPARE(valueText(child(card.get(), "downloadIndicator")), "1.3 Mbps");
        QCOMPARE(valueText(child(card.get(), "latencyIndicator")), "250 ms");
        QVERIFY(!child(card.get(), "refreshSpinner")->isVisible());
        QVERIFY(child(card.get(), "refreshButton")->isEnabled());
        QCOMPARE(indicator->property("tooltipText").toString(), "WiFi\n1.3 Mbps");
    }
};

// This macro builds the application object before the test object, which matters because the
// QQuickWindow member cannot be constructed without one.
QTEST_MAIN(NetworkViewsTest)
#include "tst_network_views.moc"
