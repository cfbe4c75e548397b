#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include "ui/exposure.h"
#include "ui/pixel_slide.h"

using ostrel::PixelSlide;

class PixelSlideTest : public QObject
{
    Q_OBJECT

private:
    // A slide set up as QML would: length, item, then completed.
    static void complete(PixelSlide &slide, QQuickItem *item, double length = 200)
    {
        slide.setLength(length);
        slide.setItem(item);
        slide.componentComplete();
    }

private slots:
    void exposureFollowsWindowAndClip()
    {
        QQuickWindow window;
        window.resize(200, 200);
        auto *viewport = new QQuickItem(window.contentItem());
        viewport->setSize(QSizeF(200, 100));
        viewport->setClip(true);
        auto *item = new QQuickItem(viewport);
        item->setSize(QSizeF(50, 20));
        QVERIFY(ostrel::isExposedInWindow(item));
        item->setY(120);
        QVERIFY(!ostrel::isExposedInWindow(item));
        item->setY(90);
        QVERIFY(ostrel::isExposedInWindow(item));
        item->setVisible(false);
        QVERIFY(!ostrel::isExposedInWindow(item));
        item->setVisible(true);
        item->setX(300);
        viewport->setClip(false);
        QVERIFY(!ostrel::isExposedInWindow(item));
    }

    // On screen, a change of at least a pixel slides: the width passes through
    // values between, each a whole pixel change, and lands on the new share.
    void slidesOnScreenInWholePixels()
    {
        QQuickWindow window;
        window.resize(300, 100);
        auto *track = new QQuickItem(window.contentItem());
        track->setSize(QSizeF(200, 8));
        PixelSlide slide;
        complete(slide, track);
        QCOMPARE(slide.value(), 0);

        QSignalSpy values(&slide, &PixelSlide::valueChanged);
        QElapsedTimer clock;
        clock.start();
        slide.setTo(0.5);
        QVERIFY(slide.isRunning());
        QCOMPARE(slide.value(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(!slide.isRunning(), 2000);
        QVERIFY(clock.elapsed() >= slide.duration());
        QCOMPARE(slide.value(), 100);
        QVERIFY2(values.count() > 2, "passed through widths between");
        QVERIFY2(values.count() <= 100, "one change per pixel at most");
    }

    // A step smaller than a pixel, or a bar out of sight, costs no slide.
    void jumpsWhenNothingVisibleMoves()
    {
        QQuickWindow window;
        window.resize(300, 100);
        auto *track = new QQuickItem(window.contentItem());
        track->setSize(QSizeF(200, 8));
        PixelSlide slide;
        complete(slide, track);
        slide.setTo(0.5);
        QTRY_VERIFY(!slide.isRunning());

        QSignalSpy values(&slide, &PixelSlide::valueChanged);
        slide.setTo(0.501);
        QVERIFY(!slide.isRunning());
        QCOMPARE(values.count(), 0);

        track->setY(500);
        slide.setTo(0.8);
        QVERIFY(!slide.isRunning());
        QCOMPARE(slide.value(), 160);
        QCOMPARE(values.count(), 1);
    }

    // A resize follows at once, as a bar sized by a share does.
    void lengthIsFollowedAtOnce()
    {
        PixelSlide slide;
        slide.setTo(0.25);
        complete(slide, nullptr, 200);
        QCOMPARE(slide.value(), 50);
        slide.setLength(400);
        QCOMPARE(slide.value(), 100);
        QVERIFY(!slide.isRunning());
    }
};

QTEST_MAIN(PixelSlideTest)
#include "tst_pixel_slide.moc"
