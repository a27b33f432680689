/*
 * Holds the one mutable file access table the kit calls through, starting from the archive layer's
 * operations, and forwards the layer's start, end and extension calls.
 */
#include "kit/file_access.h"

#include "archive/extension.h"
#include "archive/file_layer.h"

namespace orvo {
namespace {

// Entries must follow FileAccessTable's field order, because aggregate initialisation fills fields
// by position.
constexpr FileAccessTable kArchiveLayer = {
    archive::ArchiveFileOpen,      archive::ArchiveFileClose,     archive::ArchiveFileTell,
    archive::ArchiveFileSeek,      archive::ArchiveFileRead,      archive::ArchiveFileEof,
    archive::ArchiveFileCheckReady, archive::ArchiveFileSetDir,   archive::ArchiveFileGetDir,
    archive::ArchiveFileFindFirst, archive::ArchiveFileFindNext,  archive::ArchiveFileFindClose,
};

// Static data, so the table serves opens before anything has run.
FileAccessTable table = kArchiveLayer;

}  // namespace

const FileAccessTable& defaultFileAccessTable() { return kArchiveLayer; }

FileAccessTable& fileAccessTable() { return table; }

void restoreDefaultFileAccessTable() { table = kArchiveLayer; }

// Ties the getDir buffer capacity to what the archive layer fills.
static_assert(kFileDirectoryUnits == archive::kDirectoryBufferUnits);

void startArchiveLayer() { archive::InitArchiveFileLayer(); }

void endArchiveLayer() { archive::TermArchiveFileLayer(); }

int useArchiveExtension(const char* text) { return archive::SetArchiveExtension(text); }

}  // namespace orvo
