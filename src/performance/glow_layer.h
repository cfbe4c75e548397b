#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPen>
#include <QRectF>
#include <vector>

class QPainter;

namespace ostrel::performance {

// A soft glow under a stroked path: the stroke's coverage blurred with a
// Gaussian of the given sigma (three box blurs, which cost the same for any
// sigma) and tinted with one colour. The result is kept until invalidate(), so
// a repaint that does not change the path (a resize of something else, a theme
// change) does not blur again; the buffers are reused between blurs of the
// same size.
class GlowLayer
{
public:
    void invalidate() { m_valid = false; }
    bool isValid() const { return m_valid; }

    // Renders the glow of `path` stroked with `pen` (its colour is ignored) in
    // `color`, for a canvas covering `canvas` in logical pixels at the given
    // device pixel ratio. The glow may spread a margin of three sigmas past the
    // canvas.
    void render(const QPainterPath &path, const QPen &pen, const QColor &color, double sigma,
                const QRectF &canvas, qreal devicePixelRatio);
    // Draws the last rendered glow in place.
    void draw(QPainter *painter) const;

    // The image drawn and its top-left corner in logical pixels (tests and benchmarks).
    const QImage &image() const { return m_image; }
    QPointF origin() const { return m_origin; }

private:
    QImage m_image;
    QPointF m_origin;
    std::vector<quint8> m_alpha;
    std::vector<quint8> m_scratch;
    bool m_valid = false;
};

// Blurs an 8-bit coverage plane in place with three box blurs that together
// approximate a Gaussian of `sigma` pixels; values outside the plane count as 0.
void gaussianBlurAlpha(std::vector<quint8> &plane, int width, int height, double sigma,
                       std::vector<quint8> &scratch);

} // namespace ostrel::performance
