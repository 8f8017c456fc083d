/*
 * Fills a scroll area with one section per disk found in a run's result. Setting a value first
 * swaps in an empty content widget and zeroes the count, then walks the elements in order. Disks
 * past the display limit are counted too, which gives the closing line its number.
 */
#include "app/DiskTablesView.h"

#include "app/DiskSection.h"
#include "platform/deskbase/Dictionary.h"
#include "platform/deskbase/JsonListText.h"

#include <QLabel>
#include <QVBoxLayout>

DiskTablesView::DiskTablesView(QWidget *parent)
    : QScrollArea(parent)
{
    setObjectName(QStringLiteral("diskTables"));
    setWidgetResizable(true);
    clear();
}

void DiskTablesView::clear()
{
    m_content = new QWidget;
    m_layout = new QVBoxLayout(m_content);
    // Stays the last item, keeping sections at the top; later widgets go in just before it, at
    // count() - 1.
    m_layout->addStretch(1);
    setWidget(m_content); // deletes the sections shown before
    m_diskCount = 0;
}

bool DiskTablesView::setValue(const pipeworks::RunValue &result)
{
    clear();
    static const QString kScript = QStringLiteral("partitionScript");
    const qsizetype count = result.isList() ? result.size() : 1;
    for (qsizetype i = 0; i < count; ++i) {
        // A dictionary kept as its text is asked for the key without being read; only those shown are.
        const deskbase::Dictionary *kept = result.isList() ? result.keptDictionaryAt(i) : nullptr;
        if (kept && !kept->contains(kScript))
            continue;
        // With 50 disks counted, the key alone suffices to count another, so its text stays
        // unread.
        if (kept && m_diskCount >= mostDisks) {
            ++m_diskCount;
            continue;
        }
        const QVariantMap dictionary
            = deskbase::ordinaryForm(result.isList() ? result.at(i) : result.toVariant()).toMap();
        if (!DiskSection::holdsScript(dictionary))
            continue;
        // The place counts skipped elements too: a first disk at index 3 gets place 4.
        if (++m_diskCount <= mostDisks)
            m_layout->insertWidget(m_layout->count() - 1, new DiskSection(dictionary, int(i + 1), m_content));
    }
    if (m_diskCount > mostDisks) {
        auto *more = new QLabel(m_content);
        more->setTextFormat(Qt::PlainText);
        more->setText(tr("Disks not shown here, in the tree and the JSON: %n.", nullptr, m_diskCount - mostDisks));
        m_layout->insertWidget(m_layout->count() - 1, more);
    }
    return m_diskCount > 0;
}
