#pragma once

#include <QVariantMap>
#include <QWidget>

class QBoxLayout;
class QTableWidget;

// One disk in DiskTablesView: a heading (the disk, its size, its sectors and alignment), the
// warnings of the disk and of its script, and the resolved table with the replaced partitions beside
// it (below it where the table would not fit whole beside them).
class DiskSection : public QWidget {
    Q_OBJECT
public:
    // `dictionary` is one element of the result, `place` its position there (from 1).
    DiskSection(const QVariantMap &dictionary, int place, QWidget *parent = nullptr);

    // Whether the element holds a resolved table (or a script's warnings) to show.
    static bool holdsScript(const QVariantMap &dictionary);

    QTableWidget *table() const { return m_table; }
    QTableWidget *replaced() const { return m_replaced; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *warningsOf(const QVariantMap &dictionary, const QVariantMap &script);
    QTableWidget *tableOf(const QVariantList &rows, qulonglong sectorSize);
    QWidget *replacesOf(const QVariantMap &script);

    QTableWidget *m_table = nullptr;
    QTableWidget *m_replaced = nullptr;
    QBoxLayout *m_row = nullptr;
    QWidget *m_replaces = nullptr;
};
