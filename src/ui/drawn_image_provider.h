#pragma once

#include <QQuickImageProvider>

#include <functional>
#include <utility>

namespace ostrel {

// An image provider whose images a function draws from their id: for small
// images drawn once and shared by every item that shows them (Qt Quick keeps
// them in its pixmap cache by address). The function returns a null image
// for an id it does not understand.
class DrawnImageProvider : public QQuickImageProvider
{
public:
    using Draw = std::function<QImage(const QString &id)>;

    explicit DrawnImageProvider(Draw draw)
        : QQuickImageProvider(QQuickImageProvider::Image), m_draw(std::move(draw))
    {
    }

    QImage requestImage(const QString &id, QSize *size, const QSize &) override
    {
        QImage image = m_draw(id);
        if (size)
            *size = image.size();
        return image;
    }

private:
    Draw m_draw;
};

} // namespace ostrel
