/*
 * Draws soft shadows as small nine-patch images and hands QML their addresses.
 * ShadowImages::source packs radius, blur and colour into an image address; drawShadow, registered
 * with the provider, splits that id again and has renderShadowPatch draw it. shadowPatchBorder
 * fixes the layout for both sides, so QML must call border() with the same radius and blur it gave
 * source().
 */
#include "shadow_images.h"

#include "drawn_image_provider.h"

#include <QPainter>
#include <QPainterPath>
#include <QQmlEngine>

#include <algorithm>
#include <cmath>
#include <vector>

namespace ostrel {

namespace {

const QString providerId = QStringLiteral("ostrelshadow");
// Guards the image size against absurd requests from a binding gone wrong.
constexpr int maxPatchInput = 256;
// Three box passes approximate a Gaussian blur closely enough for a shadow.
constexpr int blurPasses = 3;

// One horizontal or vertical box-blur pass over the alpha channel.
void boxBlurAlpha(std::vector<float> &alpha, int width, int height, int radius, bool horizontal)
{
    if (radius <= 0)
        return;
    const int lines = horizontal ? height : width;
    const int length = horizontal ? width : height;
    const float scale = 1.0f / float(2 * radius + 1);
    // The pass writes back into alpha, so it reads from a copy of the line; otherwise values
    // already blurred would feed into their neighbours.
    std::vector<float> line(length);
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> float & {
            return horizontal ? alpha[size_t(l) * width + i] : alpha[size_t(i) * width + l];
        };
        for (int i = 0; i < length; ++i)
            line[i] = at(i);
        // Running sum of the window around i. Each step drops line[i - radius] and adds line[i +
        // radius + 1], so the cost does not grow with the radius. Samples beyond the ends count as
        // transparent but the divisor stays the same, which makes the alpha fade towards the
        // image's edge.
        float sum = 0;
        for (int i = -radius; i <= radius; ++i)
            sum += (i >= 0 && i < length) ? line[i] : 0.0f;
        for (int i = 0; i < length; ++i) {
            at(i) = sum * scale;
            const int out = i - radius;
            const int in = i + radius + 1;
            if (out >= 0)
                sum -= line[out];
            if (in < length)
                sum += line[in];
        }
    }
}

// id: "<radius>/<blur>/<#aarrggbb>"
QImage drawShadow(const QString &id)
{
    const QStringList parts = id.split(QLatin1Char('/'));
    // An id with another number of parts gives a null image; a radius or blur that is not a number
    // becomes 0.
    if (parts.size() != 3)
        return {};
    const QColor color = QColor::fromString(parts[2]);
    return renderShadowPatch(parts[0].toInt(), parts[1].toInt(), color.isValid() ? color : QColor(Qt::black));
}

} // namespace

int shadowPatchBorder(int cornerRadius, int blur)
{
    cornerRadius = std::clamp(cornerRadius, 0, maxPatchInput);
    blur = std::clamp(blur, 0, maxPatchInput);
    // Outside the shape the shadow fades over `blur`; inside, the blur reaches
    // as far again, and the rounded corner adds its radius.
    return 2 * blur + cornerRadius + 1;
}

QImage renderShadowPatch(int cornerRadius, int blur, QColor color)
{
    cornerRadius = std::clamp(cornerRadius, 0, maxPatchInput);
    blur = std::clamp(blur, 0, maxPatchInput);
    const int border = shadowPatchBorder(cornerRadius, blur);
    // One flat pixel between the borders is enough to stretch: radius 10 and blur 12 give a border
    // of 35 and a side of 71.
    const int side = 2 * border + 1;

    QImage shape(side, side, QImage::Format_ARGB32_Premultiplied);
    shape.fill(Qt::transparent);
    {
        QPainter painter(&shape);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        // The inset leaves `blur` transparent pixels on each side for the shadow to fade into.
        path.addRoundedRect(QRectF(blur, blur, side - 2 * blur, side - 2 * blur), cornerRadius, cornerRadius);
        painter.fillPath(path, Qt::black);
    }

    std::vector<float> alpha(size_t(side) * side);
    for (int y = 0; y < side; ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(shape.constScanLine(y));
        for (int x = 0; x < side; ++x)
            alpha[size_t(y) * side + x] = float(qAlpha(row[x])) / 255.0f;
    }
    // The blur spreads about `blur` pixels: three passes of a box a third as wide.
    const int boxRadius = std::max(0, blur / 3);
    // Blur 12 gives a box radius of 4, so three passes reach 12 pixels. A blur below 3 gives 0 and
    // the edge stays unblurred.
    for (int pass = 0; pass < blurPasses; ++pass) {
        boxBlurAlpha(alpha, side, side, boxRadius, true);
        boxBlurAlpha(alpha, side, side, boxRadius, false);
    }

    QImage patch(side, side, QImage::Format_ARGB32_Premultiplied);
    const float colorAlpha = float(color.alphaF());
    for (int y = 0; y < side; ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(patch.scanLine(y));
        for (int x = 0; x < side; ++x) {
            const float a = std::clamp(alpha[size_t(y) * side + x] * colorAlpha, 0.0f, 1.0f);
            // The patch's format holds premultiplied colours, so the channels are scaled by the
            // final alpha.
            row[x] = qPremultiply(qRgba(color.red(), color.green(), color.blue(), int(std::lround(a * 255.0f))));
        }
    }
    return patch;
}

ShadowImages *ShadowImages::create(QQmlEngine *engine, QJSEngine *)
{
    // The engine owns the provider, and a second registration under the same id would replace the
    // first.
    if (!engine->imageProvider(providerId))
        engine->addImageProvider(providerId, new DrawnImageProvider(drawShadow));
    return new ShadowImages(engine);
}

// Clamps as renderShadowPatch does, so requests beyond the limit share one address.
QUrl ShadowImages::source(int cornerRadius, int blur, const QColor &color) const
{
    return QUrl(QStringLiteral("image://%1/%2/%3/%4")
                    .arg(providerId)
                    .arg(std::clamp(cornerRadius, 0, maxPatchInput))
                    .arg(std::clamp(blur, 0, maxPatchInput))
                    .arg(color.name(QColor::HexArgb)));
}

int ShadowImages::border(int cornerRadius, int blur) const
{
    return shadowPatchBorder(cornerRadius, blur);
}

} // namespace ostrel
