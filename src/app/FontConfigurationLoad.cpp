#include "app/FontConfigurationLoad.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <locale.h>
#include <system_error>

namespace {

void loadConfiguration()
{
    // QApplication sets the program's locale while this runs: setlocale is not safe against another
    // thread, and a number read across the change (7.5 with "." or ",") could be read wrongly.
    // Fontconfig reads its numbers alike in every locale, so the thread keeps a locale of its own.
    const locale_t ownLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    if (ownLocale)
        uselocale(ownLocale);
    FcInit();
    if (ownLocale) {
        uselocale(LC_GLOBAL_LOCALE);
        freelocale(ownLocale);
    }
}

} // namespace

FontConfigurationLoad::~FontConfigurationLoad()
{
    wait();
}

void FontConfigurationLoad::startUnlessEnvironmentChanges()
{
    // Qt's window systems remove these from the environment as they start; getenv on another thread
    // is not safe against that.
    if (std::getenv("DESKTOP_STARTUP_ID") || std::getenv("XDG_ACTIVATION_TOKEN"))
        return;
    start();
}

void FontConfigurationLoad::start()
{
    if (m_started)
        return;
    m_started = true;
    try {
        m_thread = std::thread(loadConfiguration);
    } catch (const std::system_error &) {
        // No thread to be had: Qt loads the configuration itself when it first needs it.
    }
}

void FontConfigurationLoad::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}
