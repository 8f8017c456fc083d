#pragma once

#include "action/DiskLayoutAction.h"

#include <QSize>
#include <QVariantMap>
#include <QWidget>

#include <memory>

// The action as the editor shows it: created from the built bundle with its default parameters and a
// plan of equal partitions, its view loaded by the host's loader into a window of the given size,
// shown and exposed. Opening it is left to the caller, so that opening can be measured.
class ActionWindow {
public:
    // Empty (isValid() false, errorMessage() set) when the bundle or its view cannot be loaded. An
    // invalid size keeps the size the interface file gives the view.
    ActionWindow(int partitionCount, const QSize &size = QSize());
    ~ActionWindow();

    bool isValid() const { return m_view != nullptr; }
    QString errorMessage() const { return m_errorMessage; }

    DiskLayoutAction &action() { return *m_action; }
    QWidget &window() { return *m_window; }

private:
    std::unique_ptr<DiskLayoutAction> m_action;
    std::unique_ptr<QWidget> m_window;
    QWidget *m_view = nullptr;
    QString m_errorMessage;
};

// A window of the given size, shown and exposed: what a reference builds its plain widgets in.
std::unique_ptr<QWidget> shownWindow(const QSize &size);

// Delivers what is pending, the paint events that updates asked for among them: every step of a
// benchmark and its reference end in this one call.
void paintPending();

// Counts the paint events that widgets receive while it lives, so that a benchmark can show that its
// steps paint what they change.
class PaintCounter : public QObject {
public:
    PaintCounter();
    ~PaintCounter() override;
    int count() const { return m_count; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int m_count = 0;
};
