#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace pluvane {

enum class Durability {
    SyncEachFile, // the file is on disk before the call returns
    SyncLater,    // the caller syncs once after a batch (syncFileSystemOf)
};

// What a save could not keep of the file it replaced, one line each.
using SaveWarnings = std::vector<std::string>;

// Writes the bytes under `path` through an atomic replace: the bytes go to a
// new file beside the target, which then takes the target's name, so a
// failed write leaves any existing file of that name as it was and no partial
// file behind, whatever the error. A replaced file keeps its mode, its owner
// and group where the process may set them (root: both; others: a group
// they belong to), and its extended attributes, ACLs included; what cannot
// be kept is returned as warnings, and the file is saved all the same. A
// symbolic link is written through, so the file it points to is replaced
// and the link stays.
//
// Only a regular file is replaced. Throws EFCreateError, with the system's
// reason, when the file cannot be created: the name is a folder or ends in
// "/"; the existing file is not a regular file (a FIFO, socket or device);
// it is write-protected; it has more than one hard link (a new file would
// part it from the others, so it is refused); or its folder takes no new
// file (a writable file in a read-only folder is not saved either, as it
// could not be replaced safely). Throws EWriteError, with the reason (a full
// disk, a file-size limit), when the file takes fewer bytes than written.
//
// Temporary files are nameless where the file system allows; elsewhere, and
// for the moment before the rename, they are hidden files named ".pluvane-"
// and six letters or digits. Such files of this user older than a day, left
// by a save stopped by force, are removed from the folder at the first save
// there of a run. Interrupt signals (SIGINT, SIGTERM, SIGHUP, SIGQUIT) are
// held in the calling thread while it runs.
SaveWarnings writeFileAtomically(
    const std::string& path, std::span<const std::uint8_t> bytes, Durability durability = Durability::SyncEachFile);

// Writes the bytes to standard output as they are. Throws EWriteError with
// the system's reason when it takes fewer.
void writeToStandardOutput(std::span<const std::uint8_t> bytes);

// Removes the temporary file a write in progress has named, if any. Safe to
// call from a signal handler, for a program that ends on a signal: another
// thread may take the signal while the writing one holds it.
void discardPendingTemporaryFile() noexcept;

// Puts everything written to the file system holding `path` on disk.
void syncFileSystemOf(const std::string& path);

} // namespace pluvane
