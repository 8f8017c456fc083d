/*
 * Runs lsblk and turns its output into the action's result. runWithInputFromActionError() goes
 * through two stages, the command and then the reading of its output in disksInOutput(), and
 * either can end the run with a message from the string tables. The parameters come in only after
 * the output was read, when selection() turns them into a filter for the devices. Text that lsblk
 * wrote passes through oneLine() before it enters a message.
 */
#include "finddisks/FindDisksAction.h"

#include "finddisks/FoundDisks.h"
#include "finddisks/LsblkReader.h"
#include "platform/deskbase/Value.h"

using namespace finddisks;

namespace {

const QString kListDisksParameter = QStringLiteral("listDisks");
const QString kListLoopDevicesParameter = QStringLiteral("listLoopDevices");
const QString kListRemovableParameter = QStringLiteral("listRemovable");
const QString kNamePatternParameter = QStringLiteral("namePattern");

// Error messages are one line: what lsblk or its output holds is cut down to a short plain piece.
constexpr qsizetype kQuotedLength = 200;

// Goes by whole code points, so a surrogate pair is never cut in half, and turns line breaks and
// other unprintable characters into spaces. The length is tested before a character is added: 200
// letters pass unchanged, while 250 become the first 200 and an ellipsis.
QString oneLine(const QString &text)
{
    QString line;
    for (const char32_t c : text.toUcs4()) {
        if (line.size() >= kQuotedLength) {
            line += QStringLiteral("…");
            break;
        }
        line += QChar::isPrint(c) ? QString::fromUcs4(&c, 1) : QStringLiteral(" ");
    }
    return line.trimmed();
}

// The first line of what lsblk wrote to standard error that says anything.
QString firstErrorLine(const QByteArray &errors)
{
    for (const QString &line : QString::fromUtf8(errors).split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            return oneLine(line);
    return QString();
}

} // namespace

FindDisksAction::FindDisksAction(std::shared_ptr<const deskbase::Bundle> bundle, QVariantMap parameters)
    : PWBundleAction(std::move(bundle), std::move(parameters))
{
}

DeviceSelection FindDisksAction::selection() const
{
    DeviceSelection selection;
    selection.disks = deskbase::boolValue(parameters().value(kListDisksParameter));
    selection.loopDevices = deskbase::boolValue(parameters().value(kListLoopDevicesParameter));
    selection.removable = deskbase::boolValue(parameters().value(kListRemovableParameter));
    const QVariant pattern = parameters().value(kNamePatternParameter);
    // A pattern that is not text counts as empty instead of being converted to a string.
    selection.pattern = NamePattern(deskbase::isText(pattern) ? pattern.toString() : QString());
    return selection;
}

// An empty list has two meanings, no device selected or unreadable output, and only the text in
// `error` tells them apart. `error` is left untouched on success, so it should be empty on entry.
QVariantList FindDisksAction::disksInOutput(const QByteArray &output, QString *error) const
{
    QList<BlockDevice> devices;
    LsblkReadError readError;
    if (LsblkReader::read(output, &devices, &readError))
        return foundDisks(devices, selection(), [this](const QString &key) { return localizedString(key); });
    if (error) {
        switch (readError.kind) {
        case LsblkReadError::Kind::NotJson:
            *error = localizedString(QStringLiteral("errorNotJson")).arg(oneLine(readError.detail));
            break;
        case LsblkReadError::Kind::NoDeviceList:
            *error = localizedString(QStringLiteral("errorNoDeviceList"));
            break;
        // Both texts go in with one arg() call: chained calls would search the inserted device
        // name for place markers such as "%2".
        case LsblkReadError::Kind::BadEntry:
            *error = localizedString(QStringLiteral("errorBadEntry"))
                         .arg(oneLine(readError.device), oneLine(readError.detail));
            break;
        }
    }
    return {};
}

QString FindDisksAction::failureMessage(const LsblkCommand &command, const LsblkCommand::Result &result) const
{
    switch (result.failure) {
    case LsblkCommand::Failure::None:
    case LsblkCommand::Failure::Stopped: // the host drops what a stopped run says
        break;
    case LsblkCommand::Failure::NotFound:
        return localizedString(QStringLiteral("errorNotFound"));
    case LsblkCommand::Failure::NotStarted:
        return localizedString(QStringLiteral("errorNotStarted")).arg(oneLine(result.startError));
    case LsblkCommand::Failure::TimedOut:
        // Milliseconds become seconds without trailing zeros: 1500 gives "1.5" and 30000 gives
        // "30".
        return localizedString(QStringLiteral("errorTimedOut"))
            .arg(QString::number(double(command.timeLimit().count()) / 1000.0));
    case LsblkCommand::Failure::Failed: {
        const QString message = firstErrorLine(result.errors);
        return message.isEmpty()
            ? localizedString(QStringLiteral("errorFailedSilently")).arg(result.exitStatus)
            : localizedString(QStringLiteral("errorFailed")).arg(QString::number(result.exitStatus), message);
    }
    case LsblkCommand::Failure::Crashed:
        return localizedString(QStringLiteral("errorCrashed"));
    case LsblkCommand::Failure::TooMuchOutput:
        // The shift divides by 1048576 and rounds down: 8388608 becomes 8.
        return localizedString(QStringLiteral("errorTooMuchOutput")).arg(command.outputLimit() >> 20);
    }
    return QString();
}

pipeworks::RunValue FindDisksAction::runWithInputFromActionError(
    pipeworks::RunValue, pipeworks::PWBundleAction *, QString *error)
{
    const LsblkCommand command;
    // While lsblk runs the host may answer the window's events, and Stop ends the wait. Nothing is
    // counted yet: none of none done, which a progress bar shows as busy.
    const LsblkCommand::Result result = command.run([this] { return reportRunProgress(0, 0); });
    // A stopped run ends here too, with an empty message.
    if (result.failure != LsblkCommand::Failure::None) {
        if (error)
            *error = failureMessage(command, result);
        return {};
    }
    // A local text, not the caller's pointer, decides whether reading failed, since that pointer
    // may be null. This relies on each read error having a non-empty text in the string tables.
    QString readError;
    QVariantList disks = disksInOutput(result.output, &readError);
    if (!readError.isEmpty()) {
        if (error)
            *error = readError;
        return {};
    }
    return disks;
}
