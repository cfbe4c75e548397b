#include "shape_images.h"

#include "drawn_image_provider.h"

#include <QLinearGradient>
#include <QPainter>
#include <QQmlEngine>

#include <algorithm>
#include <cmath>

namespace ostrel {

namespace {

const QString providerId = QStringLiteral("ostrelshape");
// The gradient's side: a linear gradient needs few pixels to scale exactly.
constexpr int gradientSide = 32;
// More stops than any design asks for are dropped.
constexpr int maxGradientColors = 8;
// Weights are kept to a hundredth, so a resized item reuses its images.
constexpr int weightSteps = 100;

// Colours travel as aarrggbb without the '#', which would start the address's fragment.
QString colorId(const QColor &color)
{
    return (color.isValid() ? color : QColor(Qt::transparent)).name(QColor::HexArgb).mid(1);
}

QColor colorFromId(const QString &id)
{
    return id.size() == 8 ? QColor::fromString(QLatin1Char('#') + id) : QColor();
}

int weightStep(qreal weight)
{
    return std::isfinite(weight) ? int(std::lround(std::clamp(weight, 0.0, 1.0) * weightSteps)) : weightSteps;
}

// ids: "disc/<aarrggbb>" and "gradient/<weight in hundredths>/<aarrggbb>,<aarrggbb>..."
QImage drawShape(const QString &id)
{
    const QStringList parts = id.split(QLatin1Char('/'));
    if (parts.size() == 2 && parts[0] == QLatin1String("disc")) {
        const QColor color = colorFromId(parts[1]);
        return renderDisc(color.isValid() ? color : QColor(Qt::black));
    }
    if (parts.size() == 3 && parts[0] == QLatin1String("gradient")) {
        QList<QColor> colors;
        for (const QString &name : parts[2].split(QLatin1Char(','))) {
            const QColor color = colorFromId(name);
            if (color.isValid())
                colors.append(color);
        }
        return renderGradient(colors, parts[1].toInt() / qreal(weightSteps));
    }
    return {};
}

} // namespace

QImage renderDisc(QColor color)
{
    QImage disc(kDiscSide, kDiscSide, QImage::Format_ARGB32_Premultiplied);
    disc.fill(Qt::transparent);
    QPainter painter(&disc);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(QRectF(0, 0, kDiscSide, kDiscSide));
    return disc;
}

qreal diagonalWeight(qreal width, qreal height)
{
    // Position along the diagonal (w, h): (x·w + y·h) / (w² + h²)
    //   = w²/(w² + h²) · x/w + h²/(w² + h²) · y/h.
    const qreal w2 = width * width;
    const qreal h2 = height * height;
    return w2 + h2 > 0 ? w2 / (w2 + h2) : 0.5;
}

QImage renderGradient(const QList<QColor> &colors, qreal weight)
{
    QImage image(gradientSide, gradientSide, QImage::Format_ARGB32_Premultiplied);
    if (colors.isEmpty()) {
        image.fill(Qt::transparent);
        return image;
    }
    const int count = int(std::min<qsizetype>(colors.size(), maxGradientColors));
    const qreal a = weightStep(weight) / qreal(weightSteps);
    // Pixel centres sit at (i + 0.5) / side; the gradient runs from 0 to 1
    // across the whole square, so its end points lie on the square's edges:
    // position t = a·u + (1 − a)·v is reached by a gradient vector along
    // (a, 1 − a) whose length makes t = 1 at u = v = 1.
    const qreal side = gradientSide;
    const qreal norm = a * a + (1 - a) * (1 - a);
    QLinearGradient gradient(QPointF(0, 0), QPointF(side * a / norm, side * (1 - a) / norm));
    if (count == 1) {
        gradient.setColorAt(0, colors.first());
        gradient.setColorAt(1, colors.first());
    } else {
        for (int i = 0; i < count; ++i)
            gradient.setColorAt(qreal(i) / (count - 1), colors.at(i));
    }
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.fillRect(image.rect(), gradient);
    return image;
}

ShapeImages *ShapeImages::create(QQmlEngine *engine, QJSEngine *)
{
    if (!engine->imageProvider(providerId))
        engine->addImageProvider(providerId, new DrawnImageProvider(drawShape));
    return new ShapeImages(engine);
}

QUrl ShapeImages::disc(const QColor &color) const
{
    return QUrl(QStringLiteral("image://%1/disc/%2").arg(providerId, colorId(color)));
}

QUrl ShapeImages::gradient(const QVariantList &colors, qreal weight) const
{
    QStringList names;
    for (const QVariant &value : colors.mid(0, maxGradientColors))
        names.append(colorId(value.value<QColor>()));
    return QUrl(QStringLiteral("image://%1/gradient/%2/%3").arg(providerId).arg(weightStep(weight)).arg(names.join(QLatin1Char(','))));
}

} // namespace ostrel
