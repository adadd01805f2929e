// The one checked write of a file: a temporary file flushed, synced and checked before it is
// renamed over the old one, the folder synced after (QSaveFile, and POSIX where Qt has no call),
// so that a reader, a crash or a power cut sees the old bytes or the new, never half of each, and
// a failed write leaves the old file as it was. Qt 6.4's commit reports success when its own last
// flush fails, and leaves an empty file: so the bytes are flushed and synced first, and any
// failure cancels the write. Games saved by the person, and the files the store keeps beside the
// library while the library cannot take a game, are all written here. Qt Core only.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace bibliotheque {

enum class tdestination : uint8_t {
    ailleurs, // where the person chose: a link there is the person's, and is followed
    donnees,  // the program's data folder: never through a link, readable by its owner only
};

// The reason in French, or nothing once the whole file is on disk.
std::optional<QString> ecrireVerifie(const QString& chemin, const QByteArray& octets,
                                     tdestination destination);

// Removes the file, its folder synced after; a file already gone is no error. The reason, or
// nothing.
std::optional<QString> supprimerVerifie(const QString& chemin);

} // namespace bibliotheque
