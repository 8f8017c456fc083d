#include "platform/pipeworks/JsonReader.h"

#include "platform/pipeworks/JsonListReader.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pipeworks {

namespace {

constexpr QByteArrayView byteOrderMark("\xef\xbb\xbf");
// QJsonDocument takes about 40 times a text's size; only texts whose tree fits the limit go to it.
constexpr qint64 documentTreeFactor = 40;

bool fail(QString *errorMessage, const QString &message)
{
    if (errorMessage)
        *errorMessage = message;
    return false;
}

QString megabytes(qint64 bytes)
{
    return QString::number((bytes + (1 << 20) - 1) >> 20);
}

bool isSpace(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

bool canStartValue(char c)
{
    return c == '{' || c == '[' || c == '"' || c == '-' || (c >= '0' && c <= '9') || c == 't' || c == 'f' || c == 'n';
}

// Reads everything from the descriptor, at most `largest` bytes; stops early at a first byte that
// cannot start a JSON value (an endless device such as /dev/zero fails at once).
bool readBounded(int fd, const QString &name, qint64 largest, QByteArray *text, QString *errorMessage)
{
    struct stat status { };
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        if (status.st_size > largest)
            return fail(errorMessage,
                QStringLiteral("%1: too large to be held in memory (%2 MB; at most %3 MB can be read)")
                    .arg(name, megabytes(status.st_size), megabytes(largest)));
        text->reserve(qsizetype(status.st_size));
    }
    bool started = false;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return fail(errorMessage,
                QStringLiteral("%1: cannot be read (%2)").arg(name, QString::fromLocal8Bit(std::strerror(errno))));
        if (got == 0)
            return true;
        if (text->size() + got > largest)
            return fail(errorMessage,
                QStringLiteral("%1: too large to be held in memory (more than %2 MB)").arg(name, megabytes(largest)));
        text->append(buffer, got);
        if (!started) {
            QByteArrayView read(*text);
            if (read.startsWith(byteOrderMark))
                read = read.sliced(byteOrderMark.size());
            else if (byteOrderMark.startsWith(read))
                continue;
            qsizetype at = 0;
            while (at < read.size() && isSpace(read[at]))
                ++at;
            if (at == read.size())
                continue;
            started = true;
            if (!canStartValue(read[at]))
                return fail(errorMessage,
                    QStringLiteral("%1: not valid JSON (no JSON value starts at offset %2)")
                        .arg(name)
                        .arg(at + (text->size() - read.size())));
        }
    }
}

QByteArray withoutByteOrderMark(const QByteArray &text)
{
    return text.startsWith(byteOrderMark) ? text.sliced(byteOrderMark.size()) : text;
}

// Reads the text through QJsonDocument, which also words every error.
bool parseAsDocument(const QByteArray &text, const QString &name, QVariant *value, QString *errorMessage)
{
    // QJsonDocument reads only objects and lists at the top; a list around the text reads any value,
    // and a text holding more than one value shows as a list of more than one element.
    QByteArray wrapped;
    wrapped.reserve(text.size() + 2);
    wrapped.append('[').append(text).append(']');
    QJsonParseError parseError{};
    const QJsonDocument json = QJsonDocument::fromJson(wrapped, &parseError);
    if (parseError.error != QJsonParseError::NoError || !json.isArray() || json.array().size() != 1) {
        if (errorMessage) {
            *errorMessage = parseError.error != QJsonParseError::NoError
                ? QStringLiteral("%1: not valid JSON (%2 at offset %3)")
                      .arg(name, parseError.errorString())
                      .arg(qMax(0, parseError.offset - 1))
                : json.array().isEmpty() ? QStringLiteral("%1: holds no JSON value").arg(name)
                                         : QStringLiteral("%1: holds more than one JSON value").arg(name);
        }
        return false;
    }
    *value = json.array().first().toVariant();
    return true;
}

// Reads the file or standard input ("-") within the limit; `name` is set to what messages call it.
bool readSource(const QString &path, qint64 largestInput, QString *name, QByteArray *text, QString *errorMessage)
{
    const bool standardInput = path == QLatin1String("-");
    *name = standardInput ? QStringLiteral("standard input") : path;
    // Input may come through a FIFO or a device: it is read as it comes, within the limit.
    const int fd
        = standardInput ? STDIN_FILENO : ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return fail(errorMessage,
            QStringLiteral("%1: cannot be read (%2)").arg(*name, QString::fromLocal8Bit(std::strerror(errno))));
    const bool read = readBounded(fd, *name, largestInput, text, errorMessage);
    if (!standardInput)
        ::close(fd);
    return read;
}

} // namespace

bool parseJsonValue(const QByteArray &text, const QString &name, QVariant *value, QString *errorMessage)
{
    return parseAsDocument(withoutByteOrderMark(text), name, value, errorMessage);
}

bool readJsonValue(const QString &path, QVariant *value, QString *errorMessage, qint64 largestInput)
{
    QString name;
    QByteArray text;
    return readSource(path, largestInput, &name, &text, errorMessage)
        && parseJsonValue(text, name, value, errorMessage);
}

bool parseRunInput(
    const QByteArray &original, const QString &name, RunValue *value, QString *errorMessage, qint64 largestHolding)
{
    const QByteArray text = withoutByteOrderMark(original);
    JsonListReader reader(text, largestHolding);
    if (reader.read(value))
        return true;
    if (reader.tooLarge())
        return fail(errorMessage,
            QStringLiteral("%1: too large to be held in memory (its values would take more than %2 MB)")
                .arg(name, megabytes(largestHolding)));
    if (text.size() > largestHolding / documentTreeFactor)
        return fail(errorMessage,
            QStringLiteral("%1: not valid JSON, or a form too large to read (stopped at offset %2)")
                .arg(name)
                .arg(reader.offset()));
    QVariant read;
    if (!parseAsDocument(text, name, &read, errorMessage))
        return false;
    *value = RunValue(std::move(read));
    return true;
}

bool readRunInput(
    const QString &path, RunValue *value, QString *errorMessage, qint64 largestInput, qint64 largestHolding)
{
    QString name;
    QByteArray text;
    return readSource(path, largestInput, &name, &text, errorMessage)
        && parseRunInput(text, name, value, errorMessage, largestHolding);
}

} // namespace pipeworks
