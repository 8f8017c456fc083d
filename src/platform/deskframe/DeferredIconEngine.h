#pragma once

#include <QIcon>
#include <QIconEngine>

#include <functional>
#include <optional>

namespace deskframe {

// An icon that is made only when it is first drawn or asked about, and answers as that icon from
// then on. A style's icon for a button that a window keeps hidden until it is needed (a bar's
// extension button) then costs nothing while the window starts.
class DeferredIconEngine : public QIconEngine {
public:
    using Maker = std::function<QIcon()>;
    explicit DeferredIconEngine(Maker make);

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
    void addPixmap(const QPixmap &pixmap, QIcon::Mode mode, QIcon::State state) override;
    void addFile(const QString &fileName, const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QString key() const override;
    QIconEngine *clone() const override;
    bool write(QDataStream &out) const override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QString iconName() override;
    bool isNull() override;

private:
    QIcon &icon() const;
    // The made icon as QIcon writes it in that stream version: its engine's key, then what its
    // engine writes.
    QByteArray written(int version) const;

    Maker m_make;
    mutable std::optional<QIcon> m_icon;
    // The last size actualSize was asked about and its answer: QIcon::paint asks just before it paints.
    QSize m_lastAsked;
    QSize m_lastAnswer;
    // The file QIcon itself added beside the last one added: QIcon then offers it here too.
    QString m_scaledFileAdded;
};

} // namespace deskframe
