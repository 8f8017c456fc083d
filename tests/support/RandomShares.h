#pragma once

#include <QList>
#include <QRandomGenerator>

// The shares of a random plan of `fewest` to `most` partitions, adding up to 100: each partition's
// share in proportion to a weight that `drawWeight(random)` draws for it, in plan order (equal shares
// when every weight is 0). The count is drawn first, then the weights, so that a seed always gives the
// same plan.
template <typename DrawWeight>
QList<float> randomShares(QRandomGenerator &random, int fewest, int most, DrawWeight drawWeight)
{
    const int count = random.bounded(fewest, most + 1);
    QList<double> weights;
    double sum = 0.0;
    for (int k = 0; k < count; ++k) {
        weights.append(drawWeight(random));
        sum += weights.last();
    }
    QList<float> shares;
    for (const double weight : weights)
        shares.append(sum > 0.0 ? float(100.0 * weight / sum) : float(100.0 / count));
    return shares;
}
