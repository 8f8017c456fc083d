#pragma once

#include <QLocale>
#include <QString>

// The user's locale for the length of a test: numbers are shown and read in it. "C" is the locale the
// tests otherwise run in.
class LocaleForTest {
public:
    explicit LocaleForTest(const QString &name)
        : m_saved(QLocale())
    {
        QLocale::setDefault(QLocale(name));
    }
    ~LocaleForTest() { QLocale::setDefault(m_saved); }
    LocaleForTest(const LocaleForTest &) = delete;
    LocaleForTest &operator=(const LocaleForTest &) = delete;

private:
    QLocale m_saved;
};
