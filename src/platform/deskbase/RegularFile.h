#pragma once

#include <QByteArray>
#include <QString>

namespace deskbase {

// Reading a file that must be a regular file of bounded size, such as a workflow. Anything else (a
// device, a FIFO, a folder) is refused at once, without waiting for a writer, and no more than the
// limit is ever read, whatever the file's size claims.
namespace RegularFile {

enum class Read { Whole, Missing, TooLarge, Failed };

// Reads the whole file into `bytes`. Failed sets `errorMessage` ("PATH: REASON"); Missing means there
// is no file of that name, TooLarge one of more than `limit` bytes.
Read readWhole(const QString &path, qint64 limit, QByteArray *bytes, QString *errorMessage);

} // namespace RegularFile

} // namespace deskbase
