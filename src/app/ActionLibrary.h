#pragma once

#include <QDockWidget>

class QListWidget;

namespace pipeworks {
class ActionRegistry;
}

// The library: every installed action by its name (its identifier as the tooltip), and Add to Workflow.
// Activating one (Return, a double click) or the button asks for it to be added; the library adds
// nothing itself and never changes.
class ActionLibrary : public QDockWidget {
    Q_OBJECT
public:
    ActionLibrary(const pipeworks::ActionRegistry &registry, QWidget *parent);

    // What Add to Workflow does: asks for the selected action, when one is selected.
    void addSelected();

signals:
    void addRequested(const QString &identifier);

private:
    QListWidget *m_list = nullptr;
};
