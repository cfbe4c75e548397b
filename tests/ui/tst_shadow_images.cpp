/*
 * Samples single pixels of the image from renderShadowPatch and checks their alpha and colour
 * against the radius, blur and tint asked for. The tests take the centre from shadowPatchBorder,
 * so the two functions must agree on one geometry: a border on each side of a single middle pixel.
 */
#include <QtTest>

#include "ui/shadow_images.h"

using namespace ostrel;

// The shadow patch: opaque in the middle, clear at its outer edge, symmetric,
// and tinted with the colour asked for.
class ShadowImagesTest : public QObject
{
    Q_OBJECT

private slots:
    void patchShape_data()
    {
        QTest::addColumn<int>("radius");
        QTest::addColumn<int>("blur");
        QTest::newRow("card") << 16 << 10;
        QTest::newRow("sharp corners") << 0 << 6;
        QTest::newRow("no blur") << 12 << 0;
        // The same out-of-range pair goes to both functions, so the size checks hold only if they
        // bound it alike.
        QTest::newRow("absurd input is bounded") << 100000 << -5;
    }

    void patchShape()
    {
        QFETCH(int, radius);
        QFETCH(int, blur);
        const QImage patch = renderShadowPatch(radius, blur, QColor(0, 0, 0));
        const int border = shadowPatchBorder(radius, blur);
        // A border of 20 gives 41 pixels, 0 to 40, with the middle at index 20.
        QCOMPARE(patch.width(), 2 * border + 1);
        QCOMPARE(patch.height(), patch.width());
        QVERIFY(patch.width() < 2000);

        const int middle = border;
        QCOMPARE(qAlpha(patch.pixel(middle, middle)), 255);
        // The stretched middle row and column are flat.
        QCOMPARE(qAlpha(patch.pixel(middle, border - 1)), qAlpha(patch.pixel(middle, border + 1)));
        QCOMPARE(qAlpha(patch.pixel(0, middle)), qAlpha(patch.pixel(patch.width() - 1, middle)));
        QCOMPARE(qAlpha(patch.pixel(middle, 0)), qAlpha(patch.pixel(middle, patch.height() - 1)));
        // The outermost corner pixel lies outside the shape and its blur.
        QVERIFY2(qAlpha(patch.pixel(0, 0)) < 8, qPrintable(QString::number(qAlpha(patch.pixel(0, 0)))));
    }

    void blurFadesOutward()
    {
        const QImage patch = renderShadowPatch(16, 12, QColor(0, 0, 0));
        const int middle = shadowPatchBorder(16, 12);
        // One above the highest alpha, so the first pixel passes; from there equal steps are
        // allowed but no rise.
        int previous = 256;
        for (int x = middle; x >= 0; --x) {
            const int alpha = qAlpha(patch.pixel(x, middle));
            QVERIFY2(alpha <= previous, qPrintable(QStringLiteral("x=%1").arg(x)));
            previous = alpha;
        }
        QVERIFY(qAlpha(patch.pixel(1, middle)) < 40);
        QVERIFY(qAlpha(patch.pixel(12, middle)) > 60);
    }

    void tintedWithColour()
    {
        const QImage patch = renderShadowPatch(8, 4, QColor(16, 185, 129, 128));
        const int middle = shadowPatchBorder(8, 4);
        // The pixel is taken as premultiplied: green 185 at alpha 128 is held as about 93, and
        // that rounding is why green gets a tolerance.
        const QColor centre = QColor::fromRgba(qUnpremultiply(patch.pixel(middle, middle)));
        QCOMPARE(centre.alpha(), 128);
        QVERIFY(qAbs(centre.green() - 185) <= 2);
    }
};

QTEST_GUILESS_MAIN(ShadowImagesTest)
#include "tst_shadow_images.moc"
