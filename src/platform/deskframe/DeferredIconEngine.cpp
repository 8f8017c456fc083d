#include "platform/deskframe/DeferredIconEngine.h"

#include <QDataStream>
#include <QGuiApplication>
#include <QIODevice>

#include <array>
#include <cmath>

namespace deskframe {

namespace {

// The device-independent extents that QIcon::pixmap scales by `ratio` to `extent` device pixels
// (QSize rounds the product): one of the two whole numbers around extent / ratio.
std::optional<int> pointsFor(int extent, qreal ratio)
{
    const qreal points = extent / ratio;
    for (const qreal candidate : std::array{ std::floor(points), std::ceil(points) }) {
        const int whole = static_cast<int>(candidate);
        if (qRound(whole * ratio) == extent)
            return whole;
    }
    return std::nullopt;
}

} // namespace

DeferredIconEngine::DeferredIconEngine(Maker make)
    : m_make(std::move(make))
{
}

QIcon &DeferredIconEngine::icon() const
{
    if (!m_icon)
        m_icon = m_make();
    return *m_icon;
}

void DeferredIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state)
{
    // QIcon has placed the rectangle by this engine's actualSize of the size it was given. The made
    // icon places it again by its own actualSize, which need not give the same size for that size
    // again (15 × 9 of 15 × 15, then 14 × 9 of 15 × 9): it is given the size it was asked about,
    // from the rectangle's top left corner.
    QSize asked = rect.size();
    if (icon().actualSize(asked, mode, state) != rect.size() && rect.size() == m_lastAnswer
        && icon().actualSize(m_lastAsked, mode, state) == rect.size())
        asked = m_lastAsked;
    icon().paint(painter, QRect(rect.topLeft(), asked), Qt::AlignAbsolute | Qt::AlignLeft | Qt::AlignTop, mode, state);
}

QSize DeferredIconEngine::actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    // Above an application pixel ratio of 1 QIcon has scaled the size to device pixels, and scales
    // it again when asked: the answer is then the made icon's for that many points.
    m_lastAsked = size;
    m_lastAnswer = icon().actualSize(size, mode, state);
    return m_lastAnswer;
}

QPixmap DeferredIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    // At a ratio of 1 QIcon asks its engine for the very size asked of it.
    return icon().pixmap(size, 1.0, mode, state);
}

QPixmap DeferredIconEngine::scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale)
{
    // QIcon asks for device pixels, the made icon takes the device-independent size they came from.
    const std::optional<int> width = pointsFor(size.width(), scale);
    const std::optional<int> height = pointsFor(size.height(), scale);
    if (scale > 1.0 && width && height)
        return icon().pixmap(QSize(*width, *height), scale, mode, state);
    return pixmap(size, mode, state);
}

void DeferredIconEngine::addPixmap(const QPixmap &pixmap, QIcon::Mode mode, QIcon::State state)
{
    icon().addPixmap(pixmap, mode, state);
}

void DeferredIconEngine::addFile(const QString &fileName, const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    // QIcon::addFile adds a file's "@2x" sibling itself: the made icon did so already.
    if (!m_scaledFileAdded.isEmpty() && fileName == m_scaledFileAdded) {
        m_scaledFileAdded.clear();
        return;
    }
    icon().addFile(fileName, size, mode, state);
    const QString scaled = qt_findAtNxFile(fileName, qApp ? qApp->devicePixelRatio() : 1.0);
    m_scaledFileAdded = scaled != fileName ? scaled : QString();
}

QByteArray DeferredIconEngine::written(int version) const
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(version);
    stream << icon();
    return bytes;
}

QString DeferredIconEngine::key() const
{
    QDataStream stream(written(QDataStream::Qt_DefaultCompiledVersion));
    QString key;
    stream >> key;
    return key;
}

bool DeferredIconEngine::write(QDataStream &out) const
{
    const QByteArray bytes = written(out.version());
    QDataStream stream(bytes);
    stream.setVersion(out.version());
    QString key;
    stream >> key;
    const auto read = stream.device()->pos();
    return out.writeRawData(bytes.constData() + read, static_cast<int>(bytes.size() - read)) == bytes.size() - read;
}

QIconEngine *DeferredIconEngine::clone() const
{
    auto *copy = new DeferredIconEngine(m_make);
    copy->m_icon = m_icon;
    copy->m_scaledFileAdded = m_scaledFileAdded;
    return copy;
}

QList<QSize> DeferredIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state)
{
    return icon().availableSizes(mode, state);
}

QString DeferredIconEngine::iconName()
{
    return icon().name();
}

bool DeferredIconEngine::isNull()
{
    return icon().isNull();
}

} // namespace deskframe
