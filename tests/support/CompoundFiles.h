#pragma once

#include <QByteArray>
#include <QList>

#include <utility>

namespace testenv {

// An OLE compound file (the container of old Word documents) holding
// `streams` at its top level, written by libgsf.
QByteArray compoundFile(const QList<std::pair<QByteArray, QByteArray>>& streams);

// An old Word document as far as a reader looks before a converter reads
// it: a compound file whose "WordDocument" stream begins with the header of
// a Word 97 document (its FIB) with the given flags, beside a table stream.
// 0x0100 in the flags marks a document encrypted with a password.
QByteArray wordBinary(quint16 flags = 0);

} // namespace testenv
