#include "app/startup.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QEventLoop>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLocale>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTextStream>
#include <QTimer>
#include <QTranslator>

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

// GL_RENDERER of a context made for the purpose on a hidden surface; nothing
// when the platform has no OpenGL or the context does not start.
std::optional<QString> probeOpenGLRenderer()
{
    QOpenGLContext context;
    if (!context.create())
        return std::nullopt;
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface))
        return std::nullopt;
    const auto *name = reinterpret_cast<const char *>(context.functions()->glGetString(GL_RENDERER));
    QString result = name ? QString::fromLatin1(name) : QString();
    context.doneCurrent();
    return result;
}

// Whether the machine has a device node that a GPU driver renders through:
// a DRM render node, or the proprietary NVIDIA driver's control device.
// Without one, OpenGL can only be a software rasterizer.
bool gpuDevicePresent()
{
#ifdef Q_OS_LINUX
    return !QDir(QStringLiteral("/dev/dri")).entryList({QStringLiteral("renderD*")}, QDir::System).isEmpty()
           || QFileInfo::exists(QStringLiteral("/dev/nvidiactl"));
#else
    return true;
#endif
}

} // namespace

bool installTranslation(QCoreApplication &app, const QLocale &uiLocale)
{
    // English, the source language, is the fallback: its translation holds
    // only the English plural forms.
    auto *translator = new QTranslator(&app);
    if (!translator->load(uiLocale, QStringLiteral("ostrel"), QStringLiteral("_"), QStringLiteral(":/Ostrel/i18n"))
        && !translator->load(QStringLiteral("ostrel_en"), QStringLiteral(":/Ostrel/i18n"))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

void setApplicationIdentity()
{
    QCoreApplication::setApplicationName(QStringLiteral("Ostrel Security"));
    QCoreApplication::setOrganizationName(QStringLiteral("Kovard Technology"));
    QCoreApplication::setApplicationVersion(QStringLiteral(OSTREL_VERSION));
}

QString applicationId()
{
    return QStringLiteral(OSTREL_APP_ID);
}

void configureApplication(QGuiApplication &app)
{
    setApplicationIdentity();
    app.setApplicationDisplayName(QStringLiteral("Ostrel Security"));
    // Ties the windows to the installed desktop entry (its icon and name).
    QGuiApplication::setDesktopFileName(applicationId());
    // Texts follow the user's language where a translation exists; figures and
    // dates keep one fixed format whatever the language.
    installTranslation(app, QLocale::system());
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

RendererChoice applyRendererChoice(const QString &optionValue)
{
    const RendererChoice choice =
        chooseRenderer(optionValue, qEnvironmentVariable("QT_QUICK_BACKEND"), gpuDevicePresent(), probeOpenGLRenderer);
    if (choice.renderer == Renderer::Software) {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    } else if (choice.renderer == Renderer::OpenGL) {
        // "rhi" is Qt Quick's default backend; naming it outranks QT_QUICK_BACKEND.
        QQuickWindow::setSceneGraphBackend(QStringLiteral("rhi"));
        QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    }
    return choice;
}

bool awaitNetworkService(network::NetworkService &service, std::chrono::milliseconds limit, bool verbose)
{
    QElapsedTimer waited;
    waited.start();
    if (!service.isInitializeFinished()) {
        QEventLoop loop;
        QObject::connect(&service, &network::NetworkService::initializeFinished, &loop, &QEventLoop::quit);
        QTimer::singleShot(limit, &loop, &QEventLoop::quit);
        service.initialize();
        if (!service.isInitializeFinished())
            loop.exec();
    }
    const bool finished = service.isInitializeFinished();
    if (verbose) {
        QTextStream out(stdout);
        if (finished)
            out << "network: first reading in " << waited.elapsed() << " ms" << Qt::endl;
        else
            out << "network: no first reading after " << waited.elapsed()
                << " ms; the window shows and the reading is published when it ends" << Qt::endl;
    }
    return finished;
}

bool loadRoot(QQmlApplicationEngine &engine)
{
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.load(QUrl(QStringLiteral("qrc:/Ostrel/app/OstrelSecurityApp.qml")));
    return !engine.rootObjects().isEmpty();
}

} // namespace ostrel
