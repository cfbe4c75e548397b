/*
 * Strokes a path into an image, blurs the stroke's alpha and writes it back tinted. render() picks
 * the patch to work on, copies its coverage into m_alpha, lets gaussianBlurAlpha() blur that plane
 * with m_scratch as second buffer, and refills the image from the result. draw() only places the
 * finished image at m_origin, so image and origin must come from the same render.
 */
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
    // The ideal width is rounded down to an odd one, and the passes are shared between it and the
    // next odd width. Sigma 2 gives 4.12, so lower 3 and upper 5; wider is 1.5, rounded to 2
    // passes at the lower width: 3, 3, 5.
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

// One box blur of radius r along each row, from `in` into `out`, with zeros
// beyond the edges.
void boxBlurRows(const quint8 *in, quint8 *out, int width, int height, int radius)
{
    // sum slides along the row, gaining one pixel and losing one per step, so the cost does not
    // grow with the radius. The two buffers must differ: a pixel is still read as it leaves the
    // window, after its place in the output was written.
    const int window = 2 * radius + 1;
    for (int y = 0; y < height; ++y) {
        const quint8 *src = in + size_t(y) * size_t(width);
        quint8 *dst = out + size_t(y) * size_t(width);
        int sum = 0;
        for (int x = 0; x < radius && x < width; ++x)
            sum += src[x];
        for (int x = 0; x < width; ++x) {
            if (x + radius < width)
                sum += src[x + radius];
            if (x - radius - 1 >= 0)
                sum -= src[x - radius - 1];
            // The divisor stays the full window at the edges too, which is what makes outside
            // pixels count as 0; adding half a window rounds to nearest.
            dst[x] = quint8((sum + window / 2) / window);
        }
    }
}

// The same along each column, walking the rows in memory order with one
// running sum per column.
void boxBlurColumns(const quint8 *in, quint8 *out, int width, int height, int radius, std::vector<int> &sums)
{
    const int window = 2 * radius + 1;
    // Clears what the previous pass left in the shared vector.
    sums.assign(size_t(width), 0);
    const auto row = [&](int y) { return in + size_t(y) * size_t(width); };
    for (int y = 0; y < radius && y < height; ++y) {
        const quint8 *src = row(y);
        for (int x = 0; x < width; ++x)
            sums[size_t(x)] += src[x];
    }
    for (int y = 0; y < height; ++y) {
        if (y + radius < height) {
            const quint8 *enter = row(y + radius);
            for (int x = 0; x < width; ++x)
                sums[size_t(x)] += enter[x];
        }
        if (y - radius - 1 >= 0) {
            const quint8 *leave = row(y - radius - 1);
            for (int x = 0; x < width; ++x)
                sums[size_t(x)] -= leave[x];
        }
        quint8 *dst = out + size_t(y) * size_t(width);
        for (int x = 0; x < width; ++x)
            dst[x] = quint8((sums[size_t(x)] + window / 2) / window);
    }
}

} // namespace

void gaussianBlurAlpha(std::vector<quint8> &plane, int width, int height, double sigma,
                       std::vector<quint8> &scratch)
{
    if (sigma <= 0.0 || width <= 0 || height <= 0)
        return;
    scratch.resize(plane.size());
    thread_local std::vector<int> sums;
    // Rows go from plane to scratch and columns back again, so each pass ends with its result in
    // plane. A width of 1 has radius 0 and would change nothing.
    for (const int boxWidth : boxWidths(sigma)) {
        const int radius = (boxWidth - 1) / 2;
        if (radius <= 0)
            continue;
        boxBlurRows(plane.data(), scratch.data(), width, height, radius);
        boxBlurColumns(scratch.data(), plane.data(), width, height, radius, sums);
    }
}

void GlowLayer::render(const QPainterPath &path, const QPen &pen, const QColor &color, double sigma,
                       const QRectF &canvas, qreal devicePixelRatio)
{
    // Only the stroke's neighbourhood can glow: blur that part of the canvas alone.
    const double margin = std::ceil(kSigmaReach * sigma + pen.widthF() / 2.0);
    const QRectF reach = path.controlPointRect().adjusted(-margin, -margin, margin, margin);
    // The canvas is widened as well, because a stroke just outside it can still glow into it.
    QRectF area = reach.intersected(canvas.adjusted(-margin, -margin, margin, margin));
    area = QRectF(QPointF(std::floor(area.left()), std::floor(area.top())),
                  QPointF(std::ceil(area.right()), std::ceil(area.bottom())));
    const QSize pixels(int(std::ceil(area.width() * devicePixelRatio)),
                       int(std::ceil(area.height() * devicePixelRatio)));
    m_origin = area.topLeft();
    // Set before the empty case returns: a path out of reach counts as rendered, with a null image
    // that draw() skips.
    m_valid = true;
    if (pixels.isEmpty()) {
        m_image = QImage();
        return;
    }
    if (m_image.size() != pixels)
        m_image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    // Set even when the image is reused, as the same pixel size can come with another ratio. It
    // lets the painter below work in logical pixels.
    m_image.setDevicePixelRatio(devicePixelRatio);
    m_image.fill(Qt::transparent);
    {
        // The block ends the painter before the pixels are read.
        QPainter mask(&m_image);
        mask.setRenderHint(QPainter::Antialiasing);
        mask.translate(-m_origin);
        QPen shape = pen;
        // Opaque black keeps the pen colour's own alpha out of the coverage.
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
    // The plane is in device pixels, so sigma is scaled too: 4 at ratio 2 blurs with 8.
    gaussianBlurAlpha(m_alpha, width, height, sigma * devicePixelRatio, m_scratch);

    const QRgb tint = color.rgb();
    const int tintAlpha = color.alpha();
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(m_image.scanLine(y));
        const quint8 *in = m_alpha.data() + size_t(y) * size_t(width);
        for (int x = 0; x < width; ++x) {
            // Adding 127 rounds to nearest: coverage 200 with tint alpha 130 gives 102, not 101.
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
