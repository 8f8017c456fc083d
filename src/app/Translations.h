#pragma once

class QCoreApplication;

// Installs Qt's translations and the program's own for the user's language (QLocale's name, as the
// action bundles choose their string tables), so that the window speaks the language its actions do.
// Nothing is installed for a language without a translation, English among them.
void installTranslations(QCoreApplication &application);
