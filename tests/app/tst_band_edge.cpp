/*
 * Checks the lower edge of a band that ends in a wave and is partly covered by a panel with
 * rounded top corners. At each x the edge is whichever of the two lies higher, which is the
 * smaller y. The edge is first compared with values worked out by hand, then the wave with the
 * path that is painted, and last the cap path with the edge it has to stop at.
 */
#include <QTest>

#include "app/wave_painter.h"

using namespace ostrel;

namespace {

// The introduction header at 360 × 600: band 210 high, wave 60, panel from 180.
BandEdge smallWindow()
{
    // The wave takes up the lowest 60 of the band, so it is measured from 210 - 60 = 150. The last
    // value is the corner radius: the panel's top is 180 in the middle and 180 + 30 = 210 at the
    // sides.
    return {360, 210, 60, 180, 30};
}

} // namespace

// Lets a BandEdge be a test data column; the macro has to stand outside any namespace.
Q_DECLARE_METATYPE(ostrel::BandEdge)

class TestBandEdge : public QObject
{
    Q_OBJECT

private slots:
    void edge_data()
    {
        QTest::addColumn<qreal>("x");
        QTest::addColumn<qreal>("wave");
        QTest::addColumn<qreal>("panel");
        QTest::addColumn<qreal>("edge");

        // Wave: 150 + 60 × (0.6, the curve's low point 0.371..., 0.5, 0.629..., 0.4).
        QTest::newRow("left side: the wave, above the panel's corner") << 0.0 << 186.0 << 210.0 << 186.0;
        // With t = x / 180 the left half follows 0.6 - 0.8t + 0.7t². It is least at t = 4/7, x
        // about 102.9, giving y about 172.3, above the panel's 180.
        QTest::newRow("wave's highest point") << 360.0 * 2 / 7 << 150 + 60 * (0.6 - 0.16 / 0.7) << 180.0
                                              << 150 + 60 * (0.6 - 0.16 / 0.7);
        QTest::newRow("middle: the panel, above the wave") << 180.0 << 180.0 << 180.0 << 180.0;
        // With s = (x - 180) / 180 the right half follows 0.5 + 0.6s - 0.7s². It is greatest at s
        // = 3/7, giving y about 187.7, below the panel, so the panel is the edge.
        QTest::newRow("wave's lowest point: the panel") << 180 + 180 * 3 / 7.0 << 150 + 60 * (0.5 + 0.09 / 0.7)
                                                        << 180.0 << 180.0;
        QTest::newRow("right side: the wave") << 360.0 << 174.0 << 210.0 << 174.0;
        // The corner's circle has its centre at (30, 210), so at x = 15 the panel is at 210 -
        // √(900 - 225), about 184.0. The wave, with t = 1/12, is at about 182.3 and just wins.
        QTest::newRow("in the left corner") << 15.0 << 150 + 60 * (0.6 - 0.8 / 12 + 0.7 / 144)
                                            << 180 + 30 - std::sqrt(900.0 - 225.0)
                                            << 150 + 60 * (0.6 - 0.8 / 12 + 0.7 / 144);
    }

    void edge()
    {
        QFETCH(qreal, x);
        QFETCH(qreal, wave);
        QFETCH(qreal, panel);
        QFETCH(qreal, edge);
        QVERIFY2(qAbs(waveTopAt(smallWindow(), x) - wave) < 1e-9, qPrintable(QString::number(waveTopAt(smallWindow(), x))));
        QVERIFY2(qAbs(panelTopAt(smallWindow(), x) - panel) < 1e-9, qPrintable(QString::number(panelTopAt(smallWindow(), x))));
        QVERIFY2(qAbs(bandEdgeAt(smallWindow(), x) - edge) < 1e-9, qPrintable(QString::number(bandEdgeAt(smallWindow(), x))));
    }

    // The wave's edge is the curve that WavePainter fills below.
    void waveTopFollowsTheWavePath()
    {
        const BandEdge band = smallWindow();
        const QPainterPath wave = wavePath(QSizeF(band.width, band.waveHeight))
                                      .translated(0, band.bandHeight - band.waveHeight);
        for (qreal x = 1; x < band.width; x += 7) {
            const qreal y = waveTopAt(band, x);
            QVERIFY2(wave.contains(QPointF(x, y + 0.05)), qPrintable(QString::number(x)));
            QVERIFY2(!wave.contains(QPointF(x, y - 0.05)), qPrintable(QString::number(x)));
        }
    }

    void capCoversTheBandAboveTheEdgeOnly_data()
    {
        QTest::addColumn<BandEdge>("band");
        QTest::newRow("360 x 600") << smallWindow();
        // The wave's left end is at 192 + 36 = 228, below the panel's top at 216.
        QTest::newRow("1280 x 720") << BandEdge{1280, 252, 60, 216, 30};
        // Short windows: the panel starts below the wave's left end.
        QTest::newRow("360 x 400") << BandEdge{360, 140, 60, 120, 30};
    }

    void capCoversTheBandAboveTheEdgeOnly()
    {
        QFETCH(BandEdge, band);
        const qreal top = bandEdgeTop(band);
        for (qreal x = 0.5; x < band.width; x += 3)
            QVERIFY(bandEdgeAt(band, x) >= top);
        const QPainterPath cap = bandCapPath(band, top);
        for (qreal x = 0.5; x < band.width; x += 3) {
            const qreal edge = bandEdgeAt(band, x);
            // Where the edge is this close to the top, the cap is too thin to test a point 0.1
            // above the edge.
            if (edge - top > 0.2)
                QVERIFY2(cap.contains(QPointF(x, edge - 0.1)), qPrintable(QString::number(x)));
            QVERIFY2(!cap.contains(QPointF(x, edge + 0.1)), qPrintable(QString::number(x)));
        }
        QCOMPARE(cap.boundingRect().top(), top);
    }
};

QTEST_APPLESS_MAIN(TestBandEdge)
#include "tst_band_edge.moc"
