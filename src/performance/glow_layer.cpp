#include "performance/glow_layer.h"

#include <QPainter>
#include <array>
#include <cmath>

namespace ostrel::performance {

namespace {

constexpr int kBoxPasses = 3;
// How far a Gaussian reaches before it is invisible at 8 bits.
constexpr double kSigmaReach = 3.0;

// Widths of the box blurs whose succession approximates a Gaussian of sigma
// (each width odd).
std::array<int, kBoxPasses> boxWidths(double sigma)
{
    const double ideal = std::sqrt(12.0 * sigma * sigma / kBoxPasses + 1.0);
    int lower = int(std::floor(ideal));
    if (lower % 2 == 0)
        --lower;
    const int upper = lower + 2;
    const double wider = (12.0 * sigma * sigma - kBoxPasses * lower * lower - 4.0 * kBoxPasses * lower
                          - 3.0 * kBoxPasses)
                         / (-4.0 * lower - 4.0);
    const int lowerCount = int(std::lround(wider));
    std::array<int, kBoxPasses> widths{};
    for (int i = 0; i < kBoxPasses; ++i)
        widths[i] = i < lowerCount ? lower : upper;
    return widths;
}

// One box blur of radius r along rows (step 1) or columns (step = width), from
// `in` into `out`, with zeros beyond the edges.
void boxBlur(const quint8 *in, quint8 *out, int lines, int length, int lineStride, int step, int radius)
{
    const int window = 2 * radius + 1;
    for (int line = 0; line < lines; ++line) {
        const quint8 *src = in + line * lineStride;
        quint8 *dst = out + line * lineStride;
        int sum = 0;
        for (int i = 0; i < radius && i < length; ++i)
            sum += src[i * step];
        for (int i = 0; i < length; ++i) {
            const int enter = i + radius;
            const int leave = i - radius - 1;
            if (enter < length)
                sum += src[enter * step];
            if (leave >= 0)
                sum -= src[leave * step];
            dst[i * step] = quint8((sum + window / 2) / window);
        }
    }
}

} // namespace

void gaussianBlurAlpha(std::vector<quint8> &plane, int width, int height, double sigma,
                       std::vector<quint8> &scratch)
{
    if (sigma <= 0.0 || width <= 0 || height <= 0)
        return;
    scratch.resize(plane.size());
    for (const int boxWidth : boxWidths(sigma)) {
        const int radius = (boxWidth - 1) / 2;
        if (radius <= 0)
            continue;
        boxBlur(plane.data(), scratch.data(), height, width, width, 1, radius);
        boxBlur(scratch.data(), plane.data(), width, height, 1, width, radius);
    }
}

void GlowLayer::render(const QPainterPath &path, const QPen &pen, const QColor &color, double sigma,
                       const QRectF &canvas, qreal devicePixelRatio)
{
    const double margin = std::ceil(kSigmaReach * sigma);
    const QRectF area = canvas.adjusted(-margin, -margin, margin, margin);
    const QSize pixels(int(std::ceil(area.width() * devicePixelRatio)),
                       int(std::ceil(area.height() * devicePixelRatio)));
    m_origin = area.topLeft();
    m_valid = true;
    if (pixels.isEmpty()) {
        m_image = QImage();
        return;
    }
    if (m_image.size() != pixels)
        m_image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    m_image.setDevicePixelRatio(devicePixelRatio);
    m_image.fill(Qt::transparent);
    {
        QPainter mask(&m_image);
        mask.setRenderHint(QPainter::Antialiasing);
        mask.translate(-m_origin);
        QPen shape = pen;
        shape.setColor(Qt::black);
        mask.strokePath(path, shape);
    }

    const int width = pixels.width();
    const int height = pixels.height();
    m_alpha.resize(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(m_image.constScanLine(y));
        quint8 *out = m_alpha.data() + size_t(y) * size_t(width);
        for (int x = 0; x < width; ++x)
            out[x] = quint8(qAlpha(line[x]));
    }
    gaussianBlurAlpha(m_alpha, width, height, sigma * devicePixelRatio, m_scratch);

    const QRgb tint = color.rgb();
    const int tintAlpha = color.alpha();
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(m_image.scanLine(y));
        const quint8 *in = m_alpha.data() + size_t(y) * size_t(width);
        for (int x = 0; x < width; ++x) {
            const int alpha = (in[x] * tintAlpha + 127) / 255;
            line[x] = qPremultiply(qRgba(qRed(tint), qGreen(tint), qBlue(tint), alpha));
        }
    }
}

void GlowLayer::draw(QPainter *painter) const
{
    if (!m_valid || m_image.isNull())
        return;
    painter->drawImage(m_origin, m_image);
}

} // namespace ostrel::performance
