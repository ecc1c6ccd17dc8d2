#pragma once

#include <QByteArray>
#include <QString>

namespace orvane {

// The bytes of a named data resource of the program, from the Qt resource system.
// Type "RT_RCDATA" is the folder ":/rcdata/" (":/rcdata/WELCOME.RTF"); any other type
// name T is ":/t/" in lower case. Names are matched as given first, then without
// regard to case, as Windows matches resource names. The bytes are the uncompressed
// data, loaded once and kept for the life of the process, so constData() stays valid
// (do not modify the returned array). They are not followed by a terminating zero in
// the resource's own size: use `*dimensione` or size(). A missing resource gives a
// null QByteArray and a size of 0.
QByteArray CaricaRisorsa(const QString& tipo, const QString& nome, qint64* dimensione = nullptr);

} // namespace orvane
