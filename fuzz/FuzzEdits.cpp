/*
 * Drives a view's controls from fuzzer bytes, one edit per round. editControls() collects the
 * controls that can be used at that moment, lets the bytes pick one, hands it to edit() and runs
 * the event loop before it looks again. Texts for fields come from fuzzedText(), which draws on
 * the fuzzvalue decoders.
 */
#include "FuzzEdits.h"

#include "FuzzValue.h"

#include "platform/deskframe/Controls.h"

#include <QCoreApplication>
#include <QList>

namespace fuzzedits {

namespace {

QString fuzzedText(FuzzedDataProvider &provider)
{
    switch (provider.ConsumeIntegralInRange<int>(0, 2)) {
    case 0:
        // The varying precision gives short and long spellings of a number: 0.1 is "0.1" with 1
        // digit and "0.10000000000000001" with 17.
        return QString::number(fuzzvalue::decodeDouble(provider), 'g', provider.ConsumeIntegralInRange<int>(1, 17));
    case 1:
        return fuzzvalue::decodeVariant(provider, 0).toString();
    default:
        return QString::fromStdString(provider.ConsumeRandomLengthString(40));
    }
}

void edit(QWidget *control, FuzzedDataProvider &provider)
{
    if (auto *menu = qobject_cast<deskframe::PopUpButton *>(control)) {
        // An empty menu would ask for the range 0 to -1, on which the provider aborts.
        if (menu->count() == 0)
            return;
        const int index = provider.ConsumeIntegralInRange<int>(0, menu->count() - 1);
        menu->setCurrentIndex(index);
        // Setting the index in code does not emit activated, which stands for a user's choice, so
        // it is emitted by hand.
        emit menu->activated(index);
    } else if (auto *field = qobject_cast<deskframe::TextField *>(control)) {
        field->setText(fuzzedText(provider));
        emit field->returnPressed();
    } else if (auto *button = qobject_cast<QAbstractButton *>(control)) {
        button->click();
    }
}

} // namespace

void editControls(QWidget *view, FuzzedDataProvider &provider, int maximum)
{
    for (int i = 0; i < maximum && provider.remaining_bytes() > 0; ++i) {
        // Listed afresh each round, because an edit may add, hide or delete controls and a pointer
        // kept from before could dangle.
        QList<QWidget *> controls;
        for (QWidget *widget : view->findChildren<QWidget *>())
            if (widget->isEnabled() && !widget->isHidden()
                && (qobject_cast<QComboBox *>(widget) || qobject_cast<QLineEdit *>(widget)
                    || qobject_cast<QAbstractButton *>(widget)))
                controls.append(widget);
        if (controls.isEmpty())
            return;
        edit(controls.at(provider.ConsumeIntegralInRange<qsizetype>(0, controls.size() - 1)), provider);
        QCoreApplication::processEvents();
    }
}

} // namespace fuzzedits
