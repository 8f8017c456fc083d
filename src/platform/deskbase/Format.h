#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <initializer_list>

namespace deskbase {

// Formats a text that takes one integer ("Partition %d", "%d Partitions", "%1$d"). Only the first
// integer conversion is filled; "%%" gives "%". Nothing else in the format is interpreted, so a
// format from a string table can never read arguments that are not there.
QString formatWithInteger(const QString &format, long long number);

// Fills %1 to %9 of the format with the arguments in one pass, so an argument that itself holds "%2"
// is never expanded again; a number without an argument stays as it is.
QString formatWithArguments(const QString &format, const QStringList &arguments);
// The same with the arguments as views, for texts made often: no list of them is made.
QString formatWithArgumentViews(QStringView format, std::initializer_list<QStringView> arguments);

// A number as a person reads it easily, in the locale's digits and decimal sign: at most two decimals,
// trailing zeros and a bare decimal sign dropped, no group separators ("60", "33.33", "12,5"). A number
// that is not 0 is never shown as 0: below 0.005 it keeps two significant digits ("0.003", "0.00049",
// "3.1E-07"); from 10^12 on it is three significant digits and the power of ten ("3.4E+38"). Every
// form reads back as a number in the same locale.
QString shortNumberText(double value, QLocale locale = QLocale());
// The same with the locale's group separators ("249,998"), for a text that is read, never typed back.
QString readableNumberText(double value, QLocale locale = QLocale());

} // namespace deskbase
