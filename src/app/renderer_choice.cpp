/*
 * Picks a renderer from the option value, then the environment variable, then the probed OpenGL
 * name, and pairs it with a printable reason. The spelling of each name lives in rendererName
 * alone, and listing, parsing and describing all go through it.
 */
#include "app/renderer_choice.h"

namespace ostrel {

namespace {

// Substrings of GL_RENDERER that name a rasterizer running on the CPU: Mesa's
// llvmpipe, softpipe and swrast, Google's SwiftShader and Windows' GDI Generic.
constexpr const char *kSoftwareRasterizers[] = {
    "llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader", "gdi generic",
};

} // namespace

QStringList rendererOptionValues()
{
    return {rendererName(Renderer::Software), rendererName(Renderer::OpenGL)};
}

std::optional<Renderer> rendererFromOptionValue(const QString &value)
{
    // Environment is left out, so its name is not accepted as an option value. A renderer added
    // here belongs in rendererOptionValues too, or the help will not list it.
    for (const Renderer renderer : {Renderer::Software, Renderer::OpenGL}) {
        if (value == rendererName(renderer))
            return renderer;
    }
    return std::nullopt;
}

QString rendererName(Renderer renderer)
{
    switch (renderer) {
    case Renderer::Software:
        return QStringLiteral("software");
    case Renderer::OpenGL:
        return QStringLiteral("opengl");
    case Renderer::Environment:
        break;
    }
    return QStringLiteral("QT_QUICK_BACKEND");
}

QString describeRendererChoice(const RendererChoice &choice)
{
    return QStringLiteral("renderer: %1 (%2)").arg(rendererName(choice.renderer), choice.reason);
}

bool isSoftwareRasterizer(const QString &glRendererName)
{
    for (const char *name : kSoftwareRasterizers) {
        // A part of the name is enough, in either case: "llvmpipe (LLVM, 256 bits)" matches
        // llvmpipe. A name that matches nothing counts as a GPU.
        if (glRendererName.contains(QLatin1String(name), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

RendererChoice chooseRenderer(const QString &optionValue, const QString &backendVariable, const OpenGLProbe &probe)
{
    // An unknown value is not an error here but falls through as if none were given;
    // parseCommandLine refuses it earlier.
    if (const auto chosen = rendererFromOptionValue(optionValue))
        return {*chosen, QStringLiteral("chosen with --renderer %1").arg(optionValue)};
    if (!backendVariable.isEmpty())
        return {Renderer::Environment, QStringLiteral("QT_QUICK_BACKEND=%1 decides").arg(backendVariable)};
    // Called last because it has to start OpenGL; the function must not be empty, or the call
    // throws.
    const std::optional<QString> glRenderer = probe();
    if (!glRenderer)
        return {Renderer::Software, QStringLiteral("OpenGL cannot start")};
    if (isSoftwareRasterizer(*glRenderer))
        return {Renderer::Software, QStringLiteral("OpenGL is a software rasterizer (%1)").arg(*glRenderer)};
    return {Renderer::OpenGL, QStringLiteral("OpenGL runs on a GPU (%1)").arg(*glRenderer)};
}

} // namespace ostrel
