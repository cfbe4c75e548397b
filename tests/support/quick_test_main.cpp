// Entry of every screen-test executable: the app's QML module, fonts and style,
// test-mode folders, then Qt Quick Test runs the tst_*.qml files of the folder.
#include <QGuiApplication>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

#include "support/test_support.h"

Q_IMPORT_QML_PLUGIN(OstrelPlugin)

class Setup : public QObject
{
    Q_OBJECT
public slots:
    void applicationAvailable()
    {
        ostrel::testing::prepareTestProcess(*qGuiApp);
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/"));
    }
};

QUICK_TEST_MAIN_WITH_SETUP(ostrel_screen_test, Setup)

#include "quick_test_main.moc"
