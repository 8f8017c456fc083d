#pragma once

#include "platform/pipeworks/RunValue.h"

#include <QAbstractItemModel>
#include <QVariant>

#include <memory>
#include <vector>

// A run's result as a tree for a QTreeView: one row a member or an element, with its name and its
// value as plain text (a text of several lines has a row per line below it). Every list named
// "warnings" anywhere in the value is gathered first, under a "Warnings" row, each warning with the
// place it was found, so that what the actions warn about is seen before the data. A list or
// dictionary is one in whatever form the run holds it (a list of texts, JSON text kept as it was
// read). Rows are made when the view first asks for them, the top rows of a list too, and a place is
// written out only for a warning found there, so a result of many dictionaries costs what is shown. It
// holds the value; it never changes it.
class JsonTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    // Warnings gathered at most; a last row says how many more there were.
    static constexpr int mostWarnings = 1000;

    explicit JsonTreeModel(QObject *parent = nullptr);
    ~JsonTreeModel() override;

    void setValue(const pipeworks::RunValue &value);
    void clear();
    // Whether the first row is the gathered warnings.
    bool hasWarnings() const { return m_hasWarnings; }

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool hasChildren(const QModelIndex &parent = {}) const override;

private:
    // Where a value lies in the result: a member's key or an element's index inside an outer place.
    struct Place {
        const Place *outer = nullptr;
        QString key;
        qsizetype index = -1;
        // "[3].partitionScript.warnings"; empty for the result itself.
        QString text() const;
    };
    struct Node {
        QString name;
        QVariant value;
        // Shown instead of the value (the warnings row, a line of a text, "… more").
        QString text;
        Node *parent = nullptr;
        int row = 0;
        bool built = false;
        // A top row of a list: the element it shows, named by its index and read only when its value
        // or rows are asked for (a view lays out every top row, and draws the few it shows).
        qsizetype element = -1;
        bool valueRead = true;
        // A top row of a list is null until it is asked for.
        std::vector<std::unique_ptr<Node>> children;
    };

    Node *nodeOf(const QModelIndex &index) const;
    // The node of a row of `node`, a top row of the list made now.
    Node *childAt(Node *node, int row) const;
    // Makes the node's rows from its value, once.
    void build(Node *node) const;
    // The node's value, a top row's read from the list now.
    const QVariant &valueOf(Node *node) const;
    static Node *addChild(Node *parent, const QString &name, const QVariant &value, const QString &text = {});
    void gatherWarnings(const QVariant &value, const Place &place, Node *warnings, int *count);
    // The same for element `index` of the list, read from its text only where that holds warnings.
    void gatherElementWarnings(qsizetype index, const Place &top, Node *warnings, int *count);
    static QString valueText(const QVariant &value);

    std::unique_ptr<Node> m_root;
    // The result when it is a list, whose elements become top rows when shown; the rows before them.
    pipeworks::RunValue m_list;
    int m_rowsBeforeList = 0;
    // The last member dictionary found without warnings while they are gathered: one an action stored
    // into every element (Disk Layout's summary) is looked through once.
    QVariantMap m_withoutWarnings;
    bool m_hasWarnings = false;
};
