#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace ostrel {

// Which Qt Quick renderer draws the window. A software rasterizer behind
// OpenGL repaints the whole window every frame; Qt Quick's software renderer
// repaints only what changed, so without a GPU it is the cheaper one.
enum class Renderer {
    Software,    // Qt Quick's software renderer
    OpenGL,      // the OpenGL renderer
    Environment, // QT_QUICK_BACKEND is set: Qt Quick follows it
};

struct RendererChoice
{
    Renderer renderer;
    QString reason; // one line, for --verbose
};

// The values --renderer takes, in the order the help lists them.
QStringList rendererOptionValues();

// The renderer a --renderer value names, if any.
std::optional<Renderer> rendererFromOptionValue(const QString &value);

QString rendererName(Renderer renderer);

// "renderer: NAME (REASON)", the line --verbose and the benchmarks print.
QString describeRendererChoice(const RendererChoice &choice);

// True when an OpenGL renderer string (GL_RENDERER) names a software
// rasterizer rather than a GPU.
bool isSoftwareRasterizer(const QString &glRendererName);

// Returns the GL_RENDERER string of a context made for the purpose, or
// nothing when OpenGL cannot start.
using OpenGLProbe = std::function<std::optional<QString>()>;

// The renderer for this start. A valid --renderer value wins (an empty
// `optionValue` means the option was not given), then a non-empty
// QT_QUICK_BACKEND; only without either is `probe` called.
RendererChoice chooseRenderer(const QString &optionValue, const QString &backendVariable, const OpenGLProbe &probe);

} // namespace ostrel
