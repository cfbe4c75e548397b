#include "app/startup.h"

#include <QEventLoop>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QTextStream>

#include "network/network_service.h"
#include "ui/keyboard_support.h"

namespace ostrel {

namespace {

constexpr const char *kFontFiles[] = {
    ":/Ostrel/fonts/Roboto-Regular.ttf",
    ":/Ostrel/fonts/Roboto-Medium.ttf",
    ":/Ostrel/fonts/Roboto-Bold.ttf",
    ":/Ostrel/fonts/MaterialIcons-Regular.ttf",
    ":/Ostrel/fonts/material-icons-outlined.woff2",
};

} // namespace

void configureApplication(QGuiApplication &app)
{
    app.setApplicationName(QStringLiteral("Ostrel Security"));
    app.setApplicationDisplayName(QStringLiteral("Ostrel Security"));
    app.setOrganizationName(QStringLiteral("Kovard Technology"));
    app.setApplicationVersion(QStringLiteral(OSTREL_VERSION));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QQuickStyle::setStyle(QStringLiteral("Material"));

    for (const char *file : kFontFiles) {
        if (QFontDatabase::addApplicationFont(QString::fromLatin1(file)) < 0)
            QTextStream(stdout) << "Could not load font: " << file << Qt::endl;
    }
    QFont font(QStringLiteral("Roboto"));
    font.setPointSizeF(app.font().pointSizeF());
    app.setFont(font);
    KeyboardSupport::install(&app);
}

void awaitNetworkService()
{
    auto *service = network::NetworkService::instance();
    if (service->isInitializeFinished())
        return;
    QEventLoop loop;
    QObject::connect(service, &network::NetworkService::initializeFinished, &loop, &QEventLoop::quit);
    service->initialize();
    if (!service->isInitializeFinished())
        loop.exec();
}

bool loadRoot(QQmlApplicationEngine &engine)
{
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.load(QUrl(QStringLiteral("qrc:/Ostrel/app/OstrelSecurityApp.qml")));
    return !engine.rootObjects().isEmpty();
}

} // namespace ostrel
