#include <QtTest>
#include <QQmlEngine>
#include <QQuickImageProvider>

#include "ui/shape_images.h"

using namespace ostrel;

namespace {

QColor at(const QImage &image, int x, int y)
{
    return QColor::fromRgba(qUnpremultiply(image.pixel(x, y)));
}

bool near(const QColor &a, const QColor &b, int tolerance)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
           && qAbs(a.blue() - b.blue()) <= tolerance && qAbs(a.alpha() - b.alpha()) <= tolerance;
}

QString describe(const QColor &c)
{
    return c.name(QColor::HexArgb);
}

} // namespace

// The small images that stand in for large circles and gradient bands: what
// they hold, and that the addresses QML asks for give back the same images.
class ShapeImagesTest : public QObject
{
    Q_OBJECT

private slots:
    void disc()
    {
        const QImage disc = renderDisc(QColor(16, 185, 129, 46));
        QCOMPARE(disc.size(), QSize(kDiscSide, kDiscSide));
        const int middle = kDiscSide / 2;
        QVERIFY(near(at(disc, middle, middle), QColor(16, 185, 129, 46), 2));
        // Round: the corners are clear, the edge midpoints are inside.
        for (const QPoint corner : {QPoint(0, 0), QPoint(kDiscSide - 1, 0), QPoint(0, kDiscSide - 1),
                                    QPoint(kDiscSide - 1, kDiscSide - 1)})
            QCOMPARE(qAlpha(disc.pixel(corner)), 0);
        QVERIFY(qAlpha(disc.pixel(1, middle)) > 20);
        QVERIFY(qAlpha(disc.pixel(middle, kDiscSide - 2)) > 20);
        // The 45° point just outside the circle is clear, just inside is full.
        const int outside = int(middle - middle / std::sqrt(2.0)) - 2;
        const int inside = int(middle - middle / std::sqrt(2.0)) + 2;
        QCOMPARE(qAlpha(disc.pixel(outside, outside)), 0);
        QCOMPARE(qAlpha(disc.pixel(inside, inside)), 46);
    }

    void diagonalWeight_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<qreal>("height");
        QTest::addColumn<qreal>("weight");
        QTest::newRow("square") << 100.0 << 100.0 << 0.5;
        QTest::newRow("wide band") << 1280.0 << 250.0 << 1280.0 * 1280 / (1280.0 * 1280 + 250.0 * 250);
        QTest::newRow("tall") << 10.0 << 30.0 << 0.1;
        QTest::newRow("empty") << 0.0 << 0.0 << 0.5;
    }

    void diagonalWeight()
    {
        QFETCH(qreal, width);
        QFETCH(qreal, height);
        QFETCH(qreal, weight);
        QVERIFY(qFuzzyCompare(ostrel::diagonalWeight(width, height) + 1, weight + 1));
    }

    // Each pixel holds the colour at position weight·u + (1 − weight)·v of
    // the gradient, u and v the pixel centre's place across and down.
    void gradient_data()
    {
        QTest::addColumn<qreal>("weight");
        QTest::addColumn<QList<QColor>>("colors");
        const QList<QColor> two{QColor(0, 0, 0), QColor(255, 255, 255)};
        const QList<QColor> three{QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255)};
        QTest::newRow("left to right") << 1.0 << two;
        QTest::newRow("top to bottom") << 0.0 << two;
        QTest::newRow("diagonal of a square") << 0.5 << two;
        QTest::newRow("diagonal of a wide band, three colours") << 0.96 << three;
        QTest::newRow("translucent") << 0.3 << QList<QColor>{QColor(0, 0, 255, 255), QColor(0, 0, 255, 0)};
    }

    void gradient()
    {
        QFETCH(qreal, weight);
        QFETCH(QList<QColor>, colors);
        const QImage image = renderGradient(colors, weight);
        QVERIFY(!image.isNull());
        const int side = image.width();
        QCOMPARE(image.height(), side);
        QVERIFY(side <= 64);
        for (int y = 0; y < side; y += 5) {
            for (int x = 0; x < side; x += 5) {
                const qreal t = weight * (x + 0.5) / side + (1 - weight) * (y + 0.5) / side;
                const qreal scaled = t * (colors.size() - 1);
                const int i = std::min(int(scaled), int(colors.size()) - 2);
                const qreal f = scaled - i;
                const QColor &a = colors.at(i);
                const QColor &b = colors.at(i + 1);
                const QColor expected(int(a.red() + (b.red() - a.red()) * f), int(a.green() + (b.green() - a.green()) * f),
                                      int(a.blue() + (b.blue() - a.blue()) * f), int(a.alpha() + (b.alpha() - a.alpha()) * f));
                const QColor actual = at(image, x, y);
                QVERIFY2(near(actual, expected, 10) || expected.alpha() < 20,
                         qPrintable(QStringLiteral("(%1, %2): %3, expected %4").arg(x).arg(y).arg(describe(actual), describe(expected))));
            }
        }
    }

    void gradientEdgeCases()
    {
        QCOMPARE(qAlpha(renderGradient({}, 0.5).pixel(3, 3)), 0);
        const QImage flat = renderGradient({QColor(10, 20, 30)}, 0.5);
        QCOMPARE(at(flat, 0, 0), QColor(10, 20, 30));
        QCOMPARE(at(flat, flat.width() - 1, flat.height() - 1), QColor(10, 20, 30));
        // A weight out of range or not a number is bounded, not undefined.
        QCOMPARE(renderGradient({Qt::black, Qt::white}, 7.0), renderGradient({Qt::black, Qt::white}, 1.0));
        QCOMPARE(renderGradient({Qt::black, Qt::white}, std::nan("")), renderGradient({Qt::black, Qt::white}, 1.0));
    }

    // What QML asks for by address comes back as the image drawn here, and a
    // malformed address gives an empty image rather than a crash.
    void addressesRoundTrip()
    {
        QQmlEngine engine;
        ShapeImages *images = ShapeImages::create(&engine, nullptr);
        const QUrl gradientUrl = images->gradient({QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue)}, 0.25);
        const QUrl discUrl = images->disc(QColor(1, 2, 3, 40));
        QCOMPARE(gradientUrl.scheme(), QStringLiteral("image"));
        auto *provider = static_cast<QQuickImageProvider *>(engine.imageProvider(gradientUrl.host()));
        QVERIFY(provider);
        QSize size;
        // The image's id as Qt Quick hands it to a provider.
        const auto request = [&](const QUrl &url) {
            return provider->requestImage(url.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority).mid(1), &size, {});
        };
        QCOMPARE(request(gradientUrl), renderGradient({Qt::red, Qt::green, Qt::blue}, 0.25));
        QCOMPARE(size, QSize(renderGradient({Qt::red}, 0).size()));
        QCOMPARE(request(discUrl), renderDisc(QColor(1, 2, 3, 40)));
        // Nearby weights share an image, so a resizing item does not make a new one each frame.
        QCOMPARE(images->gradient({QColor(Qt::red)}, 0.501), images->gradient({QColor(Qt::red)}, 0.499));
        for (const char *bad : {"", "disc", "gradient/x", "gradient/50/notacolour", "circle/ff000000", "gradient/50/ff000000/extra", "disc/#ff0000"})
            QVERIFY(provider->requestImage(QString::fromLatin1(bad), &size, {}).isNull()
                    || qAlpha(provider->requestImage(QString::fromLatin1(bad), &size, {}).pixel(0, 0)) == 0);
    }
};

QTEST_MAIN(ShapeImagesTest)
#include "tst_shape_images.moc"
