#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

// A QR code's modules: `size` rows of `size` modules, true for dark.
struct QrMatrix
{
    int size = 0;
    QList<bool> modules;

    bool isEmpty() const { return size == 0; }
    bool dark(int row, int column) const { return modules.at(qsizetype(row) * size + column); }
};

// The QR code of `bytes` (byte mode, error correction level M), or an empty
// matrix when they do not fit in the largest code.
QrMatrix encodeQr(const QByteArray &bytes);

// Blank modules around a code that scanners need to find it.
inline constexpr int kQrQuietModules = 4;

// The code drawn dark on white, `moduleSize` pixels per module, with its quiet
// zone; a null image for an empty matrix.
QImage qrImage(const QrMatrix &matrix, int moduleSize);

// Draws the QR code of `text` (its UTF-8 bytes), as large as fits, in
// whole pixels per module, dark on white with its quiet zone. Scanners read
// dark on light, so the colours stay the same in both themes.
class QrCodeItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    // False while `text` is empty or too long for a code.
    Q_PROPERTY(bool valid READ isValid NOTIFY textChanged)

public:
    explicit QrCodeItem(QQuickItem *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    bool isValid() const { return !m_matrix.isEmpty(); }

    void paint(QPainter *painter) override;

signals:
    void textChanged();

private:
    QString m_text;
    QrMatrix m_matrix;
};

} // namespace ostrel
