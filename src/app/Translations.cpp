#include "app/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

void install(QCoreApplication &application, const QString &name, const QString &directory)
{
    auto *translator = new QTranslator(&application);
    // "pipeworks_de_DE" falls back to "pipeworks_de".
    if (translator->load(name, directory))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace

void installTranslations(QCoreApplication &application)
{
    const QString language = QLocale().name();
    // Qt's own (pop-up menus of text fields, for one) when the system has them; the program's come
    // last, so that where both translate a text (the Edit menu's undo items) the program's is shown.
    install(application, QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    install(application, QStringLiteral("pipeworks_") + language, QStringLiteral(":/pipeworks/translations"));
}
