/*
 * Turns text into a QR matrix once per change and draws it at paint time. setText() encodes the
 * UTF-8 bytes, and paint() picks a module size for the item and centres the image from qrImage().
 * Empty input or a failed encoding gives an empty matrix, painted as plain white.
 */
#include "ui/qr_code.h"

#include <QPainter>
#include <qrencode.h>

namespace ostrel {

QrMatrix encodeQr(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return {};
    // Version 0 lets the library choose the smallest symbol that fits.
    QRcode *code = QRcode_encodeData(int(bytes.size()), reinterpret_cast<const unsigned char *>(bytes.constData()), 0,
                                     QR_ECLEVEL_M);
    if (!code)
        return {};
    QrMatrix matrix;
    matrix.size = code->width;
    matrix.modules.resize(qsizetype(code->width) * code->width);
    for (qsizetype i = 0; i < matrix.modules.size(); ++i)
        matrix.modules[i] = (code->data[i] & 1) != 0; // the lowest bit marks a dark module
    // The library allocated the code; the modules are copied by now.
    QRcode_free(code);
    return matrix;
}

QImage qrImage(const QrMatrix &matrix, int moduleSize)
{
    if (matrix.isEmpty() || moduleSize < 1)
        return {};
    const int side = (matrix.size + 2 * kQrQuietModules) * moduleSize;
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (int row = 0; row < matrix.size; ++row) {
        for (int column = 0; column < matrix.size; ++column) {
            if (matrix.dark(row, column))
                painter.fillRect((column + kQrQuietModules) * moduleSize, (row + kQrQuietModules) * moduleSize,
                                 moduleSize, moduleSize, Qt::black);
        }
    }
    return image;
}

QrCodeItem::QrCodeItem(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(false);
}

void QrCodeItem::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    m_matrix = encodeQr(text.toUtf8());
    emit textChanged();
    update();
}

void QrCodeItem::paint(QPainter *painter)
{
    const int side = int(std::min(width(), height()));
    painter->fillRect(QRectF(0, 0, width(), height()), Qt::white);
    if (m_matrix.isEmpty())
        return;
    const int modules = m_matrix.size + 2 * kQrQuietModules;
    // Whole pixels keep the modules equal and sharp: 100 pixels for 29 modules gives 3 each, an
    // 87-pixel image with 6.5 left on either side.
    const int moduleSize = std::max(1, side / modules);
    const QImage image = qrImage(m_matrix, moduleSize);
    painter->drawImage(QPointF((width() - image.width()) / 2.0, (height() - image.height()) / 2.0), image);
}

} // namespace ostrel
