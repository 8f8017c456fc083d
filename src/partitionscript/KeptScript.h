#pragma once

#include "partitionscript/ScriptWarnings.h"
#include "platform/deskbase/Dictionary.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QVariant>
#include <QVariantList>

namespace partitionscript {

// A disk's "partitionScript" as a run hands it on: the members that every disk laid out alike shares
// (`shared`: "alignment", "logicalSectorSize", "repart", "sfdisk", "table"), beside the JSON text of
// what is this disk's own: "replaces" (the entries with replacedKeys() alone), "unchanged" and the
// warnings' texts. It reads and writes as the map PartitionScript::toVariantMap gives; only this
// disk's text is made, and freeing it frees one buffer. The warnings are the first `ownCount` of
// `warnings`, then those whose JSON text `sharedWarnings` holds (warningsText of what the disk shares).
// Invalid where the text would not read back as the map does: past 4 GiB (of paths and labels), or
// where what is replaced holds a number the text cannot tell (Dictionary::readsBackAsWritten).
QVariant keptScript(const deskbase::Dictionary &shared, const QVariantList &replaces, bool unchanged,
    const QList<ScriptWarning> &warnings, qsizetype ownCount, QByteArrayView sharedWarnings);

// The warnings' texts as the elements of a JSON list, without its brackets: "\"a\",\"b\"".
QByteArray warningsText(const QList<ScriptWarning> &warnings);

} // namespace partitionscript
