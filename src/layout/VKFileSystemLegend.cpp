#include "layout/VKFileSystemLegend.h"

#include "layout/PaneColors.h"
#include "model/FileSystemCode.h"
#include "platform/deskframe/FlowLayout.h"
#include "platform/deskframe/Label.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace {

constexpr int kSwatchSize = 12;

// A small square as the pane draws the file system: its band colour, or free space's hatching.
QPixmap swatchFor(int32_t code, const QWidget &on)
{
    const qreal ratio = on.devicePixelRatioF();
    QPixmap pixmap(QSize(kSwatchSize, kSwatchSize) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    const PaneColors &colors = PaneColors::forPalette(on.palette());
    const QRect square(0, 0, kSwatchSize, kSwatchSize);
    QPainter painter(&pixmap);
    if (const std::optional<QColor> band = PaneColors::bandColor(code)) {
        painter.fillRect(square, *band);
    } else {
        painter.fillRect(square, colors.freeSpace);
        PaneColors::drawHatch(painter, square, colors.hatch);
        painter.setPen(colors.hatch);
        painter.drawRect(square.adjusted(0, 0, -1, -1));
    }
    return pixmap;
}

} // namespace

VKFileSystemLegend::VKFileSystemLegend(QWidget *container)
    : m_container(container)
{
}

void VKFileSystemLegend::showFileSystemsOf(const PartitionList &plan, const VKPartitionViewParent &texts)
{
    if (!m_container)
        return;
    // Asked on every step of a drag, which changes no file system: only the codes are compared.
    std::vector<int32_t> codes;
    for (const FileSystemCode::Entry &entry : FileSystemCode::table())
        if (std::any_of(plan.begin(), plan.end(),
                [&entry](const PartitionRecordRef &record) { return record && record->fileSystem() == entry.code; }))
            codes.push_back(entry.code);
    Source source{ codes, &texts, m_container->palette().cacheKey() };
    if (m_shown == source)
        return;
    m_shown = std::move(source);
    m_codes = std::move(codes);
    rebuild(texts);
}

void VKFileSystemLegend::rebuild(const VKPartitionViewParent &texts)
{
    auto *entries = dynamic_cast<deskframe::FlowLayout *>(m_container->layout());
    if (!entries) {
        delete m_container->layout();
        entries = new deskframe::FlowLayout(m_container);
    }
    while (QLayoutItem *item = entries->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const int32_t code : m_codes) {
        // One widget an entry, so that a line never parts a swatch from its name.
        auto *entry = new QWidget(m_container);
        auto *line = new QHBoxLayout(entry);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(5);
        const QString fileSystem = texts.localizedString(FileSystemCode::keyForCode(code).value_or(QString()));
        auto *swatch = new QLabel(entry);
        swatch->setTextFormat(Qt::PlainText);
        swatch->setPixmap(swatchFor(code, *m_container));
        swatch->setFixedSize(kSwatchSize, kSwatchSize);
        // A screen reader names the colour by what it stands for.
        swatch->setAccessibleName(fileSystem);
        auto *name = new deskframe::Label(entry);
        name->setStringValue(fileSystem);
        line->addWidget(swatch);
        line->addWidget(name);
        entries->addWidget(entry);
        // At once, not at the layout's next turn: a picture taken right after the edit shows it.
        entry->show();
    }
    m_container->setHidden(m_codes.empty());
}
