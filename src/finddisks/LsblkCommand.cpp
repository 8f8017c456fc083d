#include "finddisks/LsblkCommand.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <algorithm>

namespace finddisks {

namespace {

// The columns LsblkReader reads; asked for by name, so that lsblk's defaults never matter.
const QString kColumns = QStringLiteral(
    "NAME,PATH,TYPE,SIZE,RO,RM,MODEL,SERIAL,FSTYPE,LABEL,PARTLABEL,MOUNTPOINTS,LOG-SEC,PHY-SEC,OPT-IO,PTTYPE,PARTTYPE,"
    "PARTUUID,START");

// Only the start of standard error is kept: the first line is all an error message shows.
constexpr qsizetype kErrorsKept = 4096;

// The longest single wait: short enough that a window asked between waits stays responsive.
constexpr qint64 kWaitStepMilliseconds = 50;

void keepErrors(QByteArray &errors, QProcess &process)
{
    const QByteArray more = process.readAllStandardError();
    if (errors.size() < kErrorsKept)
        errors.append(more.left(kErrorsKept - errors.size()));
}

void prepare(QProcess &process, const QString &program)
{
    process.setProgram(program);
    process.setArguments(LsblkCommand::arguments());
    process.setStandardInputFile(QProcess::nullDevice());
    // UTF-8 output whatever the user's locale, so that labels and mount points arrive as they are.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    process.setProcessEnvironment(environment);
}

void stop(QProcess &process)
{
    process.kill();
    process.waitForFinished();
}

// Collects what it prints until it ends; a failure when it runs past the deadline, prints more
// than the limit, or the caller says not to go on.
void readWhileRunning(QProcess &process, const QDeadlineTimer &deadline, qint64 outputLimit,
    const LsblkCommand::KeepGoing &keepGoing, LsblkCommand::Result &result)
{
    while (process.state() != QProcess::NotRunning && !deadline.hasExpired()) {
        const int step = int(std::min(deadline.remainingTime(), kWaitStepMilliseconds));
        // False once it has ended, when the step passed without output, or when it closed its
        // output but goes on running.
        if (!process.waitForReadyRead(step) && process.state() != QProcess::NotRunning)
            process.waitForFinished(step);
        result.output.append(process.readAllStandardOutput());
        keepErrors(result.errors, process);
        if (result.output.size() > outputLimit) {
            result.failure = LsblkCommand::Failure::TooMuchOutput;
            return;
        }
        if (process.state() != QProcess::NotRunning && keepGoing && !keepGoing()) {
            result.failure = LsblkCommand::Failure::Stopped;
            return;
        }
    }
    if (process.state() != QProcess::NotRunning)
        result.failure = LsblkCommand::Failure::TimedOut;
}

// What it printed after the last read, and how it ended.
void readEnd(QProcess &process, qint64 outputLimit, LsblkCommand::Result &result)
{
    result.output.append(process.readAllStandardOutput());
    keepErrors(result.errors, process);
    if (result.output.size() > outputLimit) {
        result.failure = LsblkCommand::Failure::TooMuchOutput;
    } else if (process.exitStatus() == QProcess::CrashExit) {
        result.failure = LsblkCommand::Failure::Crashed;
    } else if (process.exitCode() != 0) {
        result.failure = LsblkCommand::Failure::Failed;
        result.exitStatus = process.exitCode();
    }
}

} // namespace

LsblkCommand::LsblkCommand(QString program, std::chrono::milliseconds timeLimit, qint64 outputLimit)
    : m_program(std::move(program))
    , m_timeLimit(timeLimit)
    , m_outputLimit(outputLimit)
{
}

QStringList LsblkCommand::arguments()
{
    return { QStringLiteral("--json"), QStringLiteral("--bytes"), QStringLiteral("--output"), kColumns };
}

LsblkCommand::Result LsblkCommand::run(const KeepGoing &keepGoing) const
{
    Result result;
    const QString program = m_program.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("lsblk")) : m_program;
    if (program.isEmpty()) {
        result.failure = Failure::NotFound;
        return result;
    }

    QProcess process;
    prepare(process, program);
    const QDeadlineTimer deadline(m_timeLimit);
    process.start();
    if (!process.waitForStarted(int(deadline.remainingTime()))) {
        result.failure = process.error() == QProcess::FailedToStart && !QFileInfo::exists(program)
            ? Failure::NotFound
            : Failure::NotStarted;
        result.startError = process.errorString();
        stop(process);
        return result;
    }
    readWhileRunning(process, deadline, m_outputLimit, keepGoing, result);
    if (result.failure != Failure::None) {
        stop(process);
        result.output.clear();
        return result;
    }
    readEnd(process, m_outputLimit, result);
    if (result.failure != Failure::None)
        result.output.clear();
    return result;
}

} // namespace finddisks
