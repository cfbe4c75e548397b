// Entry of every screen-test executable: the app's QML module and the test-only
// one (OstrelTesting), fonts and style,
// test-mode folders, then Qt Quick Test runs the tst_*.qml files of the folder.
#include <QGuiApplication>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

#include "support/test_support.h"

// A screen test that needs more before QML runs names a header declaring
// `bool prepareScreenTest()` in OSTREL_SCREEN_TEST_SETUP.
#ifdef OSTREL_SCREEN_TEST_SETUP
#include OSTREL_SCREEN_TEST_SETUP
#endif

Q_IMPORT_QML_PLUGIN(OstrelPlugin)
Q_IMPORT_QML_PLUGIN(OstrelTestingPlugin)

class Setup : public QObject
{
    Q_OBJECT
public slots:
    void applicationAvailable()
    {
        ostrel::testing::prepareTestProcess(*qGuiApp);
#ifdef OSTREL_SCREEN_TEST_SETUP
        if (!prepareScreenTest())
            qFatal("The screen test could not be set up");
#endif
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/"));
        ostrel::testing::services()->attachTo(*engine);
    }
};

QUICK_TEST_MAIN_WITH_SETUP(ostrel_screen_test, Setup)

#include "quick_test_main.moc"
