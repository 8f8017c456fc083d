#pragma once

#include <thread>

// Fontconfig reads its whole configuration (dozens of XML files) the first time Qt asks for a font,
// on the thread that asks: about 10 ms of every start, spent in the window's first widget. Loaded on
// a thread of its own from the program's start, it overlaps the work before the first widget, which
// needs no font. Fontconfig is thread-safe; the load only must not run while the environment it reads
// changes, nor while Qt's font code runs, hence `wait` before the first widget, and it reads in a
// locale of its own, since QApplication sets the program's meanwhile.
class FontConfigurationLoad {
public:
    FontConfigurationLoad() = default;
    ~FontConfigurationLoad();
    FontConfigurationLoad(const FontConfigurationLoad &) = delete;
    FontConfigurationLoad &operator=(const FontConfigurationLoad &) = delete;

    // Starts the load now, unless the window system's start is still to change the environment
    // (it takes the startup notification's variables out of it).
    void startUnlessEnvironmentChanges();
    // Starts the load if it has not started; for once the window system has started.
    void start();
    // Returns when the configuration is loaded (at once if the load never started).
    void wait();

private:
    std::thread m_thread;
    bool m_started = false;
};
