#pragma once

#include "platform/pipeworks/RunValue.h"

#include <QScrollArea>

class QVBoxLayout;

// A run's result as a person reviews it before applying anything: for every dictionary that holds
// Partition Script's resolved table, its disk's warnings first, then the table (number, name, type,
// start, size, end and why each differs from the plan) with what applying it replaces beside it.
// Numbers are in the user's locale with units; every text is plain text. The first disks are
// shown, and a last line says how many more the tree holds.
class DiskTablesView : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int mostDisks = 50;

    explicit DiskTablesView(QWidget *parent = nullptr);

    // Shows the disks of the result; false (and nothing shown) when no dictionary holds a table.
    bool setValue(const pipeworks::RunValue &result);
    void clear();
    int diskCount() const { return m_diskCount; }

private:
    QWidget *m_content = nullptr;
    QVBoxLayout *m_layout = nullptr;
    int m_diskCount = 0;
};
