#pragma once

#include <QVariantMap>
#include <QtPlugin>

namespace pipeworks {

// What the replay command `print plan` writes of an action that holds a plan. An action offers it
// by deriving from it and naming it in Q_INTERFACES; `print plan` on one that does not says so and
// fails.
class ReplayPlan {
public:
    virtual ~ReplayPlan() = default;

    // A map of QVariants rather than a QJsonObject, so that floats keep their type and are written
    // as 50.0 and 33.333332.
    virtual QVariantMap replayPlanValues() const = 0;
};

} // namespace pipeworks

#define PipeworksReplayPlan_iid "org.pipeworks.ReplayPlan/1"
Q_DECLARE_INTERFACE(pipeworks::ReplayPlan, PipeworksReplayPlan_iid)
