#pragma once

#include <QAbstractItemModel>
#include <QVariant>

#include <memory>
#include <vector>

// A run's result as a tree for a QTreeView: one row a member or an element, with its name and its
// value as plain text (a text of several lines has a row per line below it). Every list named
// "warnings" anywhere in the value is gathered first, under a "Warnings" row, each warning with the
// place it was found, so that what the actions warn about is seen before the data. A list or
// dictionary is one in whatever form the run holds it (a list of texts, JSON text kept as it was
// read). Rows below the top are made when the view first asks for them, so a result of many
// dictionaries costs what is shown. It holds the value; it never changes it.
class JsonTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    // Warnings gathered at most; a last row says how many more there were.
    static constexpr int mostWarnings = 1000;

    explicit JsonTreeModel(QObject *parent = nullptr);
    ~JsonTreeModel() override;

    void setValue(const QVariant &value);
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
    struct Node {
        QString name;
        QVariant value;
        // Shown instead of the value (the warnings row, a line of a text, "… more").
        QString text;
        Node *parent = nullptr;
        int row = 0;
        bool built = false;
        std::vector<std::unique_ptr<Node>> children;
    };

    Node *nodeOf(const QModelIndex &index) const;
    // Makes the node's rows from its value, once.
    void build(Node *node) const;
    static Node *addChild(Node *parent, const QString &name, const QVariant &value, const QString &text = {});
    void gatherWarnings(const QVariant &value, const QString &place, Node *warnings, int *count) const;
    static QString valueText(const QVariant &value);

    std::unique_ptr<Node> m_root;
    bool m_hasWarnings = false;
};
