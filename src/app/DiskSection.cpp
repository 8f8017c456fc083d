/*
 * Shows one disk's dictionary and the partition script inside it: a heading, the warnings, then
 * the resolved table with what applying the script replaces. The constructor builds it all once
 * from the variant data, and the helpers above it turn missing or oddly shaped values into empty
 * texts, lists and maps, so a gap in the data leaves a blank. Afterwards only the layout changes:
 * resizeEvent measures the two parts kept in m_table and m_replaces and puts them side by side or
 * one above the other.
 */
#include "app/DiskSection.h"

#include "platform/deskbase/JsonListText.h"
#include "platform/deskbase/Value.h"
#include "platform/deskframe/ControlTextColor.h"
#include "platform/deskframe/PlainToolTip.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString kScript = QStringLiteral("partitionScript");

// A value that does not convert to a map gives an empty one, so callers look up keys without
// checking first.
QVariantMap mapOf(const QVariant &value)
{
    return deskbase::ordinaryForm(value).toMap();
}

QVariantList listOf(const QVariant &value)
{
    return deskbase::ordinaryForm(value).toList();
}

// Anything that isText refuses gives an empty string instead of a converted one.
QString textOf(const QVariant &value)
{
    return deskbase::isText(value) ? value.toString() : QString();
}

// An element that is no text stays in the list as an empty string, so the count is that of the
// source.
QStringList textsOf(const QVariant &value)
{
    QStringList texts;
    for (const QVariant &element : listOf(value))
        texts.append(textOf(element));
    return texts;
}

// Sizes in the user's locale, in units of 1024 as the scripts count them ("512.00 MB", "8,00 GB").
QString sizeText(const QVariant &bytes)
{
    // A missing value converts to 0 and is shown as a size of zero. 1610612736 bytes are 1.5 *
    // 1024^3, "1.50 GB" in an English locale.
    return QLocale().formattedDataSize(bytes.toLongLong(), 2, QLocale::DataSizeTraditionalFormat);
}

QString numberText(const QVariant &number)
{
    return QLocale().toString(number.toLongLong());
}

QLabel *plainLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(parent);
    // Set before the text, which comes from the data and must not be read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QTableWidgetItem *cell(const QString &text, const QString &toolTip = {})
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (!toolTip.isEmpty())
        item->setToolTip(deskframe::plainToolTip(toolTip));
    return item;
}

// A table as tall as its rows, so that the view around it scrolls instead of the table.
QTableWidget *readOnlyTable(const QStringList &headers, int rows, QWidget *parent)
{
    auto *table = new QTableWidget(rows, int(headers.size()), parent);
    table->setHorizontalHeaderLabels(headers);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->hide();
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setWordWrap(false);
    return table;
}

// Every column as wide as its texts; with `stretchLast` the last takes the room that is left and
// shortens what does not fit (its cells' tooltips hold all of it), without it the table is as wide
// as its columns.
void fitSize(QTableWidget *table, bool stretchLast)
{
    // Columns and rows are measured by their contents, so the cells must be filled in before this
    // is called.
    QHeaderView *header = table->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    if (stretchLast)
        header->setSectionResizeMode(table->columnCount() - 1, QHeaderView::Stretch);
    else
        table->setFixedWidth(header->length() + 2 * table->frameWidth());
    // Room for the scroll bar only while it shows (a window too narrow for the columns), so that no
    // empty strip stays below the last row.
    const int rowsHeight
        = table->horizontalHeader()->sizeHint().height() + table->verticalHeader()->length() + 2 * table->frameWidth();
    QScrollBar *bar = table->horizontalScrollBar();
    // Keeps a copy of rowsHeight, so rows added or made taller later are not counted. With a
    // header of 24, three rows of 30 and a frame of 1, the height is 24 + 90 + 2 = 116; a scroll
    // bar of 14 makes it 130 while the columns do not fit.
    const auto fitHeight = [table, bar, rowsHeight] {
        table->setFixedHeight(rowsHeight + (bar->maximum() > 0 ? bar->sizeHint().height() : 0));
    };
    fitHeight();
    QObject::connect(bar, &QScrollBar::rangeChanged, table, fitHeight);
}

} // namespace

bool DiskSection::holdsScript(const QVariantMap &dictionary)
{
    // Tests the value's kind instead of using mapOf, which gives the same empty map for a missing
    // script as for an empty one.
    return deskbase::isDictionary(deskbase::ordinaryForm(dictionary.value(kScript)));
}

DiskSection::DiskSection(const QVariantMap &dictionary, int place, QWidget *parent)
    : QWidget(parent)
{
    const QVariantMap script = mapOf(dictionary.value(kScript));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);

    const QString disk = textOf(dictionary.value(QStringLiteral("disk")));
    QString heading = disk.isEmpty() ? tr("Dictionary %1").arg(place) : disk;
    // Each part is added only when its key is present. A disk "/dev/sda" with a diskSize of
    // 500107862016, a logicalSectorSize of 512 and an alignment of 1048576 reads "/dev/sda ·
    // 465.76 GB · sectors of 512 bytes, boundaries aligned to 1.00 MB" in an English locale.
    if (dictionary.contains(QStringLiteral("diskSize")))
        heading += QStringLiteral(" \u00b7 ") + sizeText(dictionary.value(QStringLiteral("diskSize")));
    if (script.contains(QStringLiteral("logicalSectorSize")))
        heading += QStringLiteral(" \u00b7 ")
            + tr("sectors of %1 bytes, boundaries aligned to %2")
                  .arg(numberText(script.value(QStringLiteral("logicalSectorSize"))),
                      sizeText(script.value(QStringLiteral("alignment"))));
    QLabel *title = plainLabel(heading, this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title);
    layout->addWidget(warningsOf(dictionary, script));

    m_row = new QBoxLayout(QBoxLayout::LeftToRight);
    const QVariantList rows = listOf(script.value(QStringLiteral("table")));
    // Without rows m_table stays null, which resizeEvent checks before it measures.
    if (rows.isEmpty()) {
        m_row->addWidget(plainLabel(tr("No table is resolved for this disk."), this), 1);
    } else {
        m_table = tableOf(rows, script.value(QStringLiteral("logicalSectorSize")).toULongLong());
        m_table->setAccessibleName(tr("Partition table of %1").arg(disk.isEmpty() ? heading : disk));
        m_row->addWidget(m_table, 1, Qt::AlignTop);
    }
    m_replaces = replacesOf(script);
    m_row->addWidget(m_replaces, 0, Qt::AlignTop);
    layout->addLayout(m_row);
}

void DiskSection::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!m_table)
        return;
    // What is replaced stands beside the table while the table's columns and headers fit whole
    // there, and below it otherwise.
    const QHeaderView *header = m_table->horizontalHeader();
    const int last = m_table->columnCount() - 1;
    // The last column is stretched, so its present width says nothing about what it needs; the
    // width its header asks for is counted instead. Otherwise a table standing alone in a row
    // would seem to need the full width and never go back beside the other part. A length of 700
    // with a last column of 250, a header hint of 150 and a frame of 1 needs 700 - 250 + 150 + 2 =
    // 602.
    const int tableWidth
        = header->length() - header->sectionSize(last) + header->sectionSizeHint(last) + 2 * m_table->frameWidth();
    const QMargins margins = layout()->contentsMargins();
    const int beside
        = tableWidth + m_row->spacing() + m_replaces->sizeHint().width() + margins.left() + margins.right();
    m_row->setDirection(width() >= beside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

QWidget *DiskSection::warningsOf(const QVariantMap &dictionary, const QVariantMap &script)
{
    auto *box = new QWidget(this);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    QPalette palette = box->palette();
    palette.setColor(QPalette::WindowText, deskframe::warningColorFor(palette));
    // The dictionary's own warnings come first, then the script's.
    const QStringList warnings
        = textsOf(dictionary.value(QStringLiteral("warnings"))) + textsOf(script.value(QStringLiteral("warnings")));
    for (const QString &warning : warnings) {
        QLabel *label = plainLabel(warning, box);
        label->setPalette(palette);
        layout->addWidget(label);
    }
    // Hidden when empty, so that the layout leaves no gap for it between heading and table.
    box->setVisible(!warnings.isEmpty());
    return box;
}

QTableWidget *DiskSection::tableOf(const QVariantList &rows, qulonglong sectorSize)
{
    QTableWidget *table = readOnlyTable(
        { tr("No."), tr("Name"), tr("Type"), tr("Start"), tr("Size"), tr("End"), tr("Differs from the plan") },
        int(rows.size()), this);
    table->setObjectName(QStringLiteral("diskTable"));
    for (int i = 0; i < int(rows.size()); ++i) {
        const QVariantMap row = mapOf(rows.at(i));
        const QString reasons = textsOf(row.value(QStringLiteral("reasons"))).join(QStringLiteral("; "));
        // A row without a number has no place on the disk to show: its number, start, size and end
        // become dashes, and their tooltips give the reasons.
        const bool made = row.contains(QStringLiteral("number"));
        const QString none = QStringLiteral("\u2014");
        table->setItem(i, 0, cell(made ? numberText(row.value(QStringLiteral("number"))) : none, reasons));
        table->setItem(i, 1, cell(textOf(row.value(QStringLiteral("name"))), reasons));
        table->setItem(
            i, 2, cell(textOf(row.value(QStringLiteral("typeName"))), textOf(row.value(QStringLiteral("type")))));
        if (made) {
            const auto place = [this](const QVariantMap &entry, const char *bytes, const char *sector) {
                return tr("sector %1, byte %2")
                    .arg(numberText(entry.value(QLatin1String(sector))), numberText(entry.value(QLatin1String(bytes))));
            };
            table->setItem(
                i, 3, cell(sizeText(row.value(QStringLiteral("start"))), place(row, "start", "startSector")));
            // Nothing is calculated here; sectors, sector size and bytes are shown as the script
            // gives them. A size of 536870912 reads "512.00 MB", and with 1048576 sectors of 512
            // its tooltip is "1,048,576 sectors of 512 bytes, 536,870,912 bytes" in an English
            // locale.
            table->setItem(i, 4,
                cell(sizeText(row.value(QStringLiteral("size"))),
                    tr("%1 sectors of %2 bytes, %3 bytes")
                        .arg(numberText(row.value(QStringLiteral("sizeSectors"))), QLocale().toString(sectorSize),
                            numberText(row.value(QStringLiteral("size"))))));
            table->setItem(i, 5, cell(sizeText(row.value(QStringLiteral("end"))), place(row, "end", "endSector")));
        } else {
            for (int column = 3; column <= 5; ++column)
                table->setItem(i, column, cell(none, reasons));
        }
        table->setItem(i, 6, cell(reasons, reasons));
    }
    // Last, once every cell has its text, since the columns are sized by them.
    fitSize(table, true);
    return table;
}

QWidget *DiskSection::replacesOf(const QVariantMap &script)
{
    // Every path returns this box, so m_replaces is never null when resizeEvent measures it.
    // m_replaced is set only on the path that makes a table.
    auto *box = new QWidget(this);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    const QVariantList replaces = listOf(script.value(QStringLiteral("replaces")));
    // Looked at before the list of replaced partitions, so an unchanged disk shows no losses even
    // if the script names some.
    if (deskbase::boolValue(script.value(QStringLiteral("unchanged")))) {
        layout->addWidget(plainLabel(tr("The disk already holds this table: applying it changes nothing."), box));
        return box;
    }
    if (replaces.isEmpty()) {
        layout->addWidget(plainLabel(tr("Nothing on the disk is known to be replaced."), box));
        return box;
    }
    layout->addWidget(plainLabel(tr("Lost when the script is applied:"), box));
    m_replaced = readOnlyTable(
        { tr("Partition"), tr("File system"), tr("Label"), tr("Size"), tr("Mounted at") }, int(replaces.size()), box);
    m_replaced->setObjectName(QStringLiteral("replacedPartitions"));
    m_replaced->setAccessibleName(tr("Partitions lost when the script is applied"));
    for (int i = 0; i < int(replaces.size()); ++i) {
        const QVariantMap entry = mapOf(replaces.at(i));
        m_replaced->setItem(i, 0, cell(textOf(entry.value(QStringLiteral("path")))));
        m_replaced->setItem(i, 1, cell(textOf(entry.value(QStringLiteral("fileSystem")))));
        m_replaced->setItem(i, 2, cell(textOf(entry.value(QStringLiteral("label")))));
        m_replaced->setItem(i, 3, cell(sizeText(entry.value(QStringLiteral("size")))));
        m_replaced->setItem(i, 4, cell(textsOf(entry.value(QStringLiteral("mountPoints"))).join(QStringLiteral(", "))));
    }
    // The fixed width gives the box a size hint that holds all the columns, which resizeEvent
    // compares with the room beside the table.
    fitSize(m_replaced, false);
    layout->addWidget(m_replaced);
    return box;
}
