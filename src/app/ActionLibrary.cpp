/*
 * Lists the registry's bundles once, when the dock is made, and turns either way of adding, an
 * activated row or the button, into one request for the current row's identifier. What happens to
 * the request is up to whoever is connected to it.
 */
#include "app/ActionLibrary.h"

#include "platform/pipeworks/ActionRegistry.h"

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

ActionLibrary::ActionLibrary(const pipeworks::ActionRegistry &registry, QWidget *parent)
    : QDockWidget(tr("Actions"), parent)
{
    setObjectName(QStringLiteral("libraryDock"));
    setFeatures(QDockWidget::NoDockWidgetFeatures);
    auto *panel = new QWidget(this);
    auto *layout = new QVBoxLayout(panel);
    m_list = new QListWidget(panel);
    m_list->setObjectName(QStringLiteral("library"));
    m_list->setAccessibleName(tr("Actions to add"));
    for (const auto &bundle : registry.bundles()) {
        const QString name = bundle->infoDictionary().value(QStringLiteral("name")).toString();
        auto *item = new QListWidgetItem(name.isEmpty() ? bundle->identifier() : name, m_list);
        // addSelected reads the identifier from here, since the row's text may be a display name
        // that cannot be turned back into one.
        item->setData(Qt::UserRole, bundle->identifier());
        item->setToolTip(bundle->identifier());
    }
    connect(m_list, &QListWidget::itemActivated, this, &ActionLibrary::addSelected);
    auto *add = new QPushButton(tr("Add to Workflow"), panel);
    add->setObjectName(QStringLiteral("addActionButton"));
    connect(add, &QPushButton::clicked, this, &ActionLibrary::addSelected);
    layout->addWidget(m_list);
    layout->addWidget(add);
    setWidget(panel);
}

void ActionLibrary::addSelected()
{
    // Without a current row, as in an empty list, the button does nothing.
    if (QListWidgetItem *item = m_list->currentItem())
        emit addRequested(item->data(Qt::UserRole).toString());
}
