#pragma once

#include "action/DiskLayoutAction.h"

#include <QVariantList>
#include <QVariantMap>
#include <QWidget>

#include <memory>

// The action as the host shows it: created from the built bundle with its default parameters (and the
// given ones over them), its view loaded from the interface file into a window of fixed size, shown,
// and opened. The window goes before the action, as when the host closes a workflow.
struct OpenedAction {
    std::unique_ptr<DiskLayoutAction> action;
    std::unique_ptr<QWidget> window;

    DiskLayoutAction *operator->() const { return action.get(); }
};

// None, with a failed test check, when the bundle or its view cannot be loaded. Its texts are those of
// `language`'s string table.
std::unique_ptr<OpenedAction> openAction(const QVariantMap &parameters = {}, const QString &language = "en");

// The action without a view, for what needs no controls.
std::unique_ptr<DiskLayoutAction> createAction(const QVariantMap &parameters = {}, const QString &language = "en");

// One partition entry as the "partitions" parameter stores it.
QVariantMap partitionEntry(
    int fileSystem, const QString &name, float percent, bool locked = false, double minimumSize = 0.0);
QVariantMap withPartitions(const QVariantList &entries);

// The shares of the plan, top partition first.
QList<float> sharesOf(const DiskLayoutAction &action);
int selectedIndex(const DiskLayoutAction &action);

// What a user does: type a text into a field and press Return, choose a menu item, click a check box.
void typeInto(QLineEdit *field, const QString &text);
void chooseItem(QComboBox *menu, int index);
void clickCheckBox(QCheckBox *box);
