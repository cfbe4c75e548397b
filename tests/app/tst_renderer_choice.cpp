/*
 * Pins the order in which chooseRenderer() decides: a valid option wins over the backend variable,
 * and the variable wins over the renderer name that the probe reports. Each row of choice_data()
 * drives choice() once with a probe that counts its runs, so the test checks the cost of a
 * decision as well as its result. A second pair of methods pins the accepted option spellings and
 * holds the parser and the list of values to each other.
 */
#include <QGuiApplication>
#include <QTest>

#include "app/renderer_choice.h"

using ostrel::Renderer;

// Lets a Renderer travel in a QVariant, which addColumn<Renderer>() and QFETCH need.
Q_DECLARE_METATYPE(ostrel::Renderer)

namespace {

// Stands in the probe's place: "" means OpenGL cannot start.
constexpr const char kNoOpenGL[] = "";

} // namespace

class TestRendererChoice : public QObject
{
    Q_OBJECT

private slots:
    void choice_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("backendVariable");
        QTest::addColumn<QString>("glRenderer");
        QTest::addColumn<Renderer>("expected");
        // Whether the probe has to run: exactly once if true, not at all if false.
        QTest::addColumn<bool>("probed");
        // A piece of the reason, so that the rest of its wording can change without breaking a
        // row.
        QTest::addColumn<QString>("reasonPart");

        const QString llvmpipe = "llvmpipe (LLVM 15.0.6, 256 bits)";
        // Names LLVM just as the llvmpipe string does, so a check that looked for "LLVM" alone
        // would take this GPU for a software rasterizer.
        const QString gpu = "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)";
        QTest::newRow("llvmpipe") << "" << "" << llvmpipe << Renderer::Software << true << "software rasterizer";
        QTest::newRow("softpipe") << "" << "" << "softpipe" << Renderer::Software << true << "softpipe";
        QTest::newRow("swrast") << "" << "" << "Mesa DRI swrast" << Renderer::Software << true << "swrast";
        QTest::newRow("SwiftShader") << "" << "" << "Google SwiftShader" << Renderer::Software << true << "SwiftShader";
        QTest::newRow("Windows GDI") << "" << "" << "GDI Generic" << Renderer::Software << true << "GDI";
        QTest::newRow("GPU") << "" << "" << gpu << Renderer::OpenGL << true << "GPU";
        QTest::newRow("Intel GPU") << "" << "" << "Mesa Intel(R) UHD Graphics 620 (KBL GT2)" << Renderer::OpenGL << true << "GPU";
        QTest::newRow("no OpenGL") << "" << "" << kNoOpenGL << Renderer::Software << true << "cannot start";
        // With the variable set the result is Environment whatever its value and whatever the GPU,
        // and the probe stays unused.
        QTest::newRow("QT_QUICK_BACKEND on a GPU") << "" << "software" << gpu << Renderer::Environment << false << "QT_QUICK_BACKEND=software";
        QTest::newRow("QT_QUICK_BACKEND without OpenGL") << "" << "rhi" << kNoOpenGL << Renderer::Environment << false << "QT_QUICK_BACKEND=rhi";
        QTest::newRow("option software on a GPU") << "software" << "" << gpu << Renderer::Software << false << "--renderer software";
        // An explicit option is obeyed even where the probe's name would have led to Software.
        QTest::newRow("option opengl on llvmpipe") << "opengl" << "" << llvmpipe << Renderer::OpenGL << false << "--renderer opengl";
        QTest::newRow("option over QT_QUICK_BACKEND") << "opengl" << "software" << llvmpipe << Renderer::OpenGL << false << "--renderer opengl";
        QTest::newRow("option software over QT_QUICK_BACKEND") << "software" << "rhi" << gpu << Renderer::Software << false << "--renderer";
        // An unknown value is passed over, not treated as an error: "vulkan" falls through to the
        // probe, which names a GPU, hence OpenGL.
        QTest::newRow("bad option value is no choice") << "vulkan" << "" << gpu << Renderer::OpenGL << true << "GPU";
    }
    void choice()
    {
        QFETCH(QString, option);
        QFETCH(QString, backendVariable);
        QFETCH(QString, glRenderer);
        QFETCH(Renderer, expected);
        QFETCH(bool, probed);
        QFETCH(QString, reasonPart);

        int probes = 0;
        const auto probe = [&]() -> std::optional<QString> {
            ++probes;
            if (glRenderer == QLatin1String(kNoOpenGL))
                return std::nullopt;
            return glRenderer;
        };
        const ostrel::RendererChoice choice = ostrel::chooseRenderer(option, backendVariable, probe);
        QCOMPARE(choice.renderer, expected);
        // Catches a probe that runs needlessly as well as one that runs twice.
        QCOMPARE(probes, probed ? 1 : 0);
        QVERIFY2(choice.reason.contains(reasonPart), qPrintable(choice.reason));
    }

    void optionValues_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("valid");

        QTest::newRow("software") << "software" << true;
        QTest::newRow("opengl") << "opengl" << true;
        // The match is case-sensitive: "opengl" is valid, "OpenGL" is not.
        QTest::newRow("capitals") << "OpenGL" << false;
        QTest::newRow("vulkan") << "vulkan" << false;
        QTest::newRow("empty") << "" << false;
    }
    void optionValues()
    {
        QFETCH(QString, value);
        QFETCH(bool, valid);
        QCOMPARE(ostrel::rendererFromOptionValue(value).has_value(), valid);
        // The listed values and the parser have to agree, so a value added to one but not the
        // other fails here once it has a row.
        QCOMPARE(ostrel::rendererOptionValues().contains(value), valid);
    }
};

QTEST_MAIN(TestRendererChoice)
#include "tst_renderer_choice.moc"
