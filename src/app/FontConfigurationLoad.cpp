#include "app/FontConfigurationLoad.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <system_error>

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
        m_thread = std::thread([] { FcInit(); });
    } catch (const std::system_error &) {
        // No thread to be had: Qt loads the configuration itself when it first needs it.
    }
}

void FontConfigurationLoad::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}
