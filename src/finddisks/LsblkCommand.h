#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>

namespace finddisks {

// Runs lsblk to list the block devices, as JSON with sizes in bytes and a fixed set of columns. The
// program is started directly, never through a shell, with nothing on its standard input, and is
// killed when it takes longer than the time limit or prints more than the output limit. lsblk reads
// what the kernel and udev know; nothing here opens a device or writes anything. It waits in short
// steps and asks between them whether to go on, so that a window can answer its events meanwhile.
class LsblkCommand {
public:
    enum class Failure {
        None,
        NotFound, // no lsblk on PATH
        NotStarted, // it could not be started (not executable, ...)
        TimedOut,
        Failed, // it ended with an exit status other than 0
        Crashed, // it was ended by a signal
        TooMuchOutput,
        Stopped, // the caller said not to go on
    };

    struct Result {
        Failure failure = Failure::None;
        QByteArray output; // standard output, when it succeeded
        QByteArray errors; // the start of its standard error
        int exitStatus = 0;
        QString startError; // why it could not be started
    };

    static constexpr std::chrono::milliseconds kTimeLimit{ 10000 };
    static constexpr qint64 kOutputLimit = qint64(16) << 20;

    // An empty program means lsblk as found on PATH.
    explicit LsblkCommand(
        QString program = {}, std::chrono::milliseconds timeLimit = kTimeLimit, qint64 outputLimit = kOutputLimit);

    // --json --bytes --output with the columns the reader understands.
    static QStringList arguments();

    // Asked between short waits while lsblk runs; false kills it and the run ends as stopped.
    using KeepGoing = std::function<bool()>;

    Result run(const KeepGoing &keepGoing = {}) const;

    std::chrono::milliseconds timeLimit() const { return m_timeLimit; }
    qint64 outputLimit() const { return m_outputLimit; }

private:
    QString m_program;
    std::chrono::milliseconds m_timeLimit;
    qint64 m_outputLimit;
};

} // namespace finddisks
