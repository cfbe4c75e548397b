#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QtQml/qqmlextensionplugin.h>

#include "app/startup.h"

Q_IMPORT_QML_PLUGIN(OstrelPlugin)

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    ostrel::configureApplication(app);
    ostrel::awaitNetworkService();

    QQmlApplicationEngine engine;
    if (!ostrel::loadRoot(engine))
        return 1;
    return app.exec();
}
