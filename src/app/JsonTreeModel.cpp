/*
 * Turns a run's result into the rows and texts a Qt view asks for, leaving much of the work until
 * a row is needed. setValue first searches the result for warnings, then lays out the top rows;
 * for a list these are empty slots that childAt fills one by one. Below them, index and rowCount
 * call build, which makes a node's rows from its value the first time. An index carries the
 * address of its Node, so nodes must stay where they are until the next reset, and the root is
 * replaced only between beginResetModel and endResetModel.
 */
#include "app/JsonTreeModel.h"

#include "platform/deskbase/JsonListText.h"
#include "platform/deskbase/Value.h"
#include "platform/pipeworks/JsonWriter.h"

namespace {

const QString warningsKey = QStringLiteral("warnings");

// A list or dictionary as a QVariantList or QVariantMap, whatever form the run holds it in (a list of
// texts, a list or dictionary kept as its JSON text); anything else as it is.
QVariant readableForm(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<QStringList>())
        return value.toList();
    return deskbase::ordinaryForm(value);
}

bool isMultiLineText(const QVariant &value)
{
    return deskbase::isText(value) && value.toString().contains(QLatin1Char('\n'));
}

// Whether the value has rows below its own: a list or dictionary with something in it, a text of lines.
bool hasRows(const QVariant &value)
{
    if (deskbase::isList(value))
        return !value.toList().isEmpty();
    if (deskbase::isDictionary(value))
        return !value.toMap().isEmpty();
    return isMultiLineText(value);
}

} // namespace

JsonTreeModel::JsonTreeModel(QObject *parent)
    : QAbstractItemModel(parent)
    , m_root(std::make_unique<Node>())
{
    // The root's rows come from setValue and not from a value of its own, so build must pass it
    // over.
    m_root->built = true;
}

JsonTreeModel::~JsonTreeModel() = default;

void JsonTreeModel::clear()
{
    beginResetModel();
    m_root = std::make_unique<Node>();
    m_root->built = true;
    m_list = pipeworks::RunValue();
    m_rowsBeforeList = 0;
    m_hasWarnings = false;
    endResetModel();
}

// Works outward until it meets the top place, which has no outer place, no key and index -1 and so
// gives an empty text. Member "a" of the result is therefore "a" without a dot, and element 0 of a
// list in it is "a[0]". The outer pointers lead to places on the stack of the running search, so a
// place must not be kept after it.
QString JsonTreeModel::Place::text() const
{
    const QString outerText = outer ? outer->text() : QString();
    if (index >= 0)
        return QStringLiteral("%1[%2]").arg(outerText).arg(index);
    return outerText.isEmpty() ? key : outerText + QLatin1Char('.') + key;
}

void JsonTreeModel::setValue(const pipeworks::RunValue &given)
{
    // A list is not converted as a whole: its elements are read one at a time from m_list.
    const QVariant value = given.isList() ? QVariant() : readableForm(given.toVariant());
    beginResetModel();
    m_root = std::make_unique<Node>();
    m_root->built = true;
    // Set before the search below, because gatherElementWarnings reads the elements from m_list.
    m_list = given.isList() ? given : pipeworks::RunValue();
    // The rows added to this node point back to its address, which stays the same when the pointer
    // is moved into the root later.
    auto warnings = std::make_unique<Node>();
    int count = 0;
    const Place top;
    if (given.isList()) {
        for (qsizetype i = 0; i < given.size(); ++i)
            gatherElementWarnings(i, top, warnings.get(), &count);
    } else {
        gatherWarnings(value, top, warnings.get(), &count);
    }
    m_hasWarnings = count > 0;
    if (count > 0) {
        // The count goes on past the limit while rows stop being added: 1003 warnings give 1000
        // rows and a last one that reads "… and 3 more".
        if (count > mostWarnings)
            addChild(warnings.get(), QString(), QVariant(), tr("\u2026 and %1 more").arg(count - mostWarnings));
        warnings->name = tr("Warnings");
        warnings->text = count == 1 ? tr("1 warning") : tr("%1 warnings").arg(count);
        warnings->built = true;
        warnings->parent = m_root.get();
        warnings->row = 0;
        m_root->children.push_back(std::move(warnings));
    }
    // This is 1 with a Warnings row and 0 without; childAt subtracts it to get from a row to its
    // element.
    m_rowsBeforeList = int(m_root->children.size());
    // A list shows its elements at the top, made when shown; a dictionary its members; anything else
    // is one row.
    if (given.isList()) {
        m_root->children.resize(size_t(m_rowsBeforeList) + size_t(given.size()));
    } else if (deskbase::isDictionary(value)) {
        // The members are made by the same code as at any depth, under a temporary node, and then
        // moved to the root. Parent and row have to be set again: the holder is gone after this
        // block, and a Warnings row moves each member down by one.
        Node holder;
        holder.value = value;
        build(&holder);
        for (auto &child : holder.children) {
            child->parent = m_root.get();
            child->row = int(m_root->children.size());
            m_root->children.push_back(std::move(child));
        }
    } else {
        addChild(m_root.get(), tr("Result"), value);
    }
    // Lets go of the last dictionary remembered, so that the search does not keep it in memory.
    m_withoutWarnings = QVariantMap();
    endResetModel();
}

void JsonTreeModel::gatherElementWarnings(qsizetype index, const Place &top, Node *warnings, int *count)
{
    const Place place{ &top, QString(), index };
    const deskbase::Dictionary *kept = m_list.keptDictionaryAt(index);
    // Looking for the quoted key in the raw text spares reading the element. A hit may be a value
    // and not a key, which costs only the full search.
    if (!kept || kept->text().contains(QByteArrayView("\"warnings\""))) {
        gatherWarnings(m_list.at(index), place, warnings, count);
        return;
    }
    // A text without the key holds no warnings at any depth (its keys have no escapes): only what
    // the actions added beside it may.
    QVariantMap added;
    for (const deskbase::Dictionary::Member &member : kept->valueMembers())
        added.insert(member.first, member.second);
    gatherWarnings(added, place, warnings, count);
}

// Goes down through lists and dictionaries, depth first. A list under the key "warnings" is taken
// as the warnings themselves and not searched further; another kind of value under that key is
// searched like an ordinary member. The place grows by one link a level and becomes text only
// where such a list is found.
void JsonTreeModel::gatherWarnings(const QVariant &given, const Place &place, Node *warnings, int *count)
{
    const QVariant value = readableForm(given);
    if (deskbase::isList(value)) {
        const QVariantList list = value.toList();
        for (qsizetype i = 0; i < list.size(); ++i)
            gatherWarnings(list.at(i), Place{ &place, QString(), i }, warnings, count);
        return;
    }
    if (!deskbase::isDictionary(value))
        return;
    const QVariantMap map = value.toMap();
    // This compares whether both maps share the same data, not their contents, so it costs the
    // same for a map of any size. The copy in m_withoutWarnings keeps that data alive, so its
    // address cannot pass to another dictionary meanwhile.
    if (map.isSharedWith(m_withoutWarnings))
        return;
    for (auto member = map.begin(); member != map.end(); ++member) {
        const Place memberPlace{ &place, member.key() };
        const QVariant memberValue = readableForm(member.value());
        if (member.key() == warningsKey && deskbase::isList(memberValue)) {
            const QString placeText = memberPlace.text();
            for (const QVariant &warning : memberValue.toList()) {
                if (++*count <= mostWarnings)
                    addChild(warnings, placeText, warning);
            }
        } else {
            // An unchanged count means nothing was found at any depth below this member. That
            // holds past the limit too, because warnings without a row are still counted.
            const int before = *count;
            gatherWarnings(memberValue, memberPlace, warnings, count);
            if (*count == before && deskbase::isDictionary(memberValue))
                m_withoutWarnings = memberValue.toMap();
        }
    }
}

// The row number is the position at which the node is appended, so children must not be reordered
// or removed one at a time. A value with nothing below it counts as built at once, which lets
// hasChildren answer without making rows.
JsonTreeModel::Node *JsonTreeModel::addChild(
    Node *parent, const QString &name, const QVariant &value, const QString &text)
{
    auto node = std::make_unique<Node>();
    node->name = name;
    node->value = readableForm(value);
    node->text = text;
    node->parent = parent;
    node->row = int(parent->children.size());
    node->built = !hasRows(node->value);
    parent->children.push_back(std::move(node));
    return parent->children.back().get();
}

const QVariant &JsonTreeModel::valueOf(Node *node) const
{
    // False only for a top row whose dictionary is kept as text; the value is read on first use
    // and then stays in the node.
    if (!node->valueRead) {
        node->value = readableForm(m_list.at(node->element));
        node->valueRead = true;
    }
    return node->value;
}

void JsonTreeModel::build(Node *node) const
{
    // Building twice would append the same rows again.
    if (node->built)
        return;
    node->built = true;
    valueOf(node);
    if (deskbase::isList(node->value)) {
        const QVariantList list = node->value.toList();
        node->children.reserve(size_t(list.size()));
        for (qsizetype i = 0; i < list.size(); ++i)
            addChild(node, QStringLiteral("[%1]").arg(i), list.at(i));
    } else if (deskbase::isDictionary(node->value)) {
        const QVariantMap map = node->value.toMap();
        for (auto member = map.begin(); member != map.end(); ++member)
            addChild(node, member.key(), member.value());
    } else if (isMultiLineText(node->value)) {
        // Lines are numbered from 1, unlike elements: "a\nb" gives the rows 1 and 2. An empty line
        // gets a row as well.
        const QStringList lines = node->value.toString().split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i)
            addChild(node, QString::number(i + 1), lines.at(i));
    }
}

QString JsonTreeModel::valueText(const QVariant &value)
{
    if (deskbase::isList(value)) {
        const qsizetype count = value.toList().size();
        return count == 1 ? tr("1 element") : tr("%1 elements").arg(count);
    }
    if (deskbase::isDictionary(value)) {
        const qsizetype count = value.toMap().size();
        return count == 1 ? tr("1 member") : tr("%1 members").arg(count);
    }
    if (deskbase::isText(value)) {
        const QString text = value.toString();
        // Only the first line stands in the row itself, so "a\nb" reads "a …"; build puts the
        // lines below it.
        const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'));
        return lineEnd < 0 ? text : text.left(lineEnd) + QStringLiteral(" \u2026");
    }
    // Numbers, true/false and null as the JSON text has them.
    return QString::fromUtf8(pipeworks::JsonWriter::toJson(value));
}

JsonTreeModel::Node *JsonTreeModel::nodeOf(const QModelIndex &index) const
{
    // An invalid index stands for the root, as Qt's models have it.
    return index.isValid() ? static_cast<Node *>(index.internalPointer()) : m_root.get();
}

JsonTreeModel::Node *JsonTreeModel::childAt(Node *node, int row) const
{
    std::unique_ptr<Node> &child = node->children[size_t(row)];
    if (!child) {
        // With a Warnings row, row 3 is element 2; without one it is element 3. Only the top rows
        // of a list can be null, so the subtraction is never made for other rows.
        const qsizetype element = row - m_rowsBeforeList;
        auto made = std::make_unique<Node>();
        made->element = element;
        made->parent = node;
        made->row = row;
        // A dictionary kept as its text (without white space) says whether it has members as it is.
        if (const deskbase::Dictionary *kept = m_list.keptDictionaryAt(element)) {
            // The value stays unread here, so that laying out the row does not read the
            // dictionary; data and build fetch it through valueOf.
            made->valueRead = false;
            made->built = kept->text() == QByteArrayView("{}") && kept->valueMembers().isEmpty();
        } else {
            made->value = readableForm(m_list.at(element));
            made->built = !hasRows(made->value);
        }
        child = std::move(made);
    }
    return child.get();
}

QModelIndex JsonTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    Node *node = nodeOf(parent);
    // The rows must exist before the row number can be checked against their count.
    build(node);
    if (row < 0 || column < 0 || column > 1 || row >= int(node->children.size()))
        return {};
    return createIndex(row, column, childAt(node, row));
}

QModelIndex JsonTreeModel::parent(const QModelIndex &child) const
{
    Node *node = nodeOf(child);
    // A top row has no parent index, because the root is not a row the view can see.
    if (!child.isValid() || !node->parent || node->parent == m_root.get())
        return {};
    return createIndex(node->parent->row, 0, node->parent);
}

int JsonTreeModel::rowCount(const QModelIndex &parent) const
{
    // Rows hang below column 0 only, the column that parent gives its indexes.
    if (parent.column() > 0)
        return 0;
    Node *node = nodeOf(parent);
    build(node);
    return int(node->children.size());
}

int JsonTreeModel::columnCount(const QModelIndex &) const
{
    return 2;
}

bool JsonTreeModel::hasChildren(const QModelIndex &parent) const
{
    if (parent.column() > 0)
        return false;
    // An unbuilt node is said to have rows. This is right only as long as addChild and childAt
    // mark nodes without any as built.
    const Node *node = nodeOf(parent);
    // Known without making the rows: a view asks this of every row it draws.
    return node->built ? !node->children.empty() : true;
}

QVariant JsonTreeModel::data(const QModelIndex &index, int role) const
{
    // Display text only, which the view draws as plain text: no tool tip, which Qt could read as markup.
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    Node *node = nodeOf(index);
    // Elements in top rows carry no stored name; it is written from their index when drawn.
    if (index.column() == 0)
        return node->element >= 0 ? QStringLiteral("[%1]").arg(node->element) : node->name;
    return node->text.isEmpty() ? valueText(valueOf(node)) : node->text;
}

QVariant JsonTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section == 0 ? tr("Name") : tr("Value");
}
