#pragma once

#include "ProgramRun.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <memory>

// A system tool by name: on PATH, or in the sbin folders a non-root PATH leaves out. Empty when missing.
inline QString systemTool(const QString &name)
{
    const QString onPath = QStandardPaths::findExecutable(name);
    return onPath.isEmpty() ? QStandardPaths::findExecutable(name, { "/usr/sbin", "/sbin" }) : onPath;
}

inline ProgramRun runTool(const QString &name, const QStringList &arguments, const QByteArray &input = {})
{
    const QString program = systemTool(name);
    return program.isEmpty() ? ProgramRun{} : runProgram(program, arguments, input);
}

// A loop device on a file, detached when it goes. Loop devices are shared by everyone on the machine:
// it takes a free one and touches no other. It scans its partition table, so that the kernel drops the
// partitions with it: partitions that partx added to a loop device without the scan outlive it on the
// next device of that number.
class LoopDevice {
public:
    // None, with the reason, when the machine gives no loop device (not root, no loop support).
    static std::unique_ptr<LoopDevice> attach(const QString &file, bool readOnly, QString *reason, int sectorSize = 512)
    {
        QStringList arguments{ "--find", "--show", "--partscan", "--sector-size", QString::number(sectorSize) };
        if (readOnly)
            arguments << "--read-only";
        const ProgramRun run = runTool("losetup", arguments << file);
        const QString path = QString::fromUtf8(run.output).trimmed();
        if (run.exitCode != 0 || !path.startsWith("/dev/loop")) {
            *reason
                = QStringLiteral("losetup gives no loop device here: %1").arg(QString::fromUtf8(run.errors).trimmed());
            return nullptr;
        }
        return std::unique_ptr<LoopDevice>(new LoopDevice(path));
    }

    ~LoopDevice()
    {
        runTool("partx", { "--delete", m_path });
        runTool("losetup", { "--detach", m_path });
    }

    LoopDevice(const LoopDevice &) = delete;
    LoopDevice &operator=(const LoopDevice &) = delete;

    const QString &path() const { return m_path; }
    QString name() const { return QFileInfo(m_path).fileName(); }

private:
    explicit LoopDevice(QString path)
        : m_path(std::move(path))
    {
    }

    QString m_path;
};
