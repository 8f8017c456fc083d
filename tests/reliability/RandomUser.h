#pragma once

#include "../action/ActionFixture.h"

#include <QRandomGenerator>
#include <QString>

// A user who does anything, in any order, to an opened Disk Layout view: clicks and padlock clicks on
// the panes, Tab and Shift-Tab, drags of any divider by any distance, sizes, names and minimum sizes
// of any text (empty, huge, negative, not a number, other scripts), unit, format and count choices,
// the check boxes, split, delete and window resizes, all through real input events on the real
// widgets. The same seed makes the same user.
class RandomUser {
public:
    RandomUser(OpenedAction &opened, quint32 seed);

    // Does one action and returns what it was.
    QString act();
    // The first rule the view breaks, empty while it keeps them all: the plan's rules
    // (PlanInvariants, `finiteRecords` as there), the selected record in the plan, one pane per record
    // in plan order with finite frames, and parameters and a run's result that are JSON which reads
    // back and holds the plan.
    QString violation(bool finiteRecords) const;
    // Acts `count` times, checking the view after every action, and that the plan's total share is
    // what it was unless the action was one meant to change it (a new plan of equal partitions). On
    // the first broken rule, says which, with the seed, the action's number, the last actions and the
    // plan; empty when none broke.
    QString actAndCheck(int count, bool finiteRecords);

private:
    int below(int bound) { return bound > 0 ? static_cast<int>(m_random.bounded(bound)) : 0; }
    QString text();
    QList<deskframe::View *> panes() const { return m_action.layoutEditor().splitVolumeView()->subviews(); }

    QString clickPane();
    QString clickPadlock();
    QString pressTab();
    QString dragDivider();
    QString typeInto(deskframe::TextField *field);
    QString choose(deskframe::PopUpButton *menu);
    QString clickBox(QCheckBox *box);
    QString press(QPushButton *button);
    QString resizeWindow();
    // The shares; with `gigabytes`, sizes in gigabytes counted as their share of the nominal disk, as a
    // divider drag beside one moves share into them.
    double planTotal(bool gigabytes) const;

    OpenedAction &m_opened;
    DiskLayoutAction &m_action;
    const quint32 m_seed;
    QRandomGenerator m_random;
    // The last action was one meant to change the plan's total.
    bool m_changesTotal = false;
    // The last action was a divider drag.
    bool m_dragged = false;
};
