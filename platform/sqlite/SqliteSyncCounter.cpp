/*
 * Counts the file syncs SQLite makes by standing between it and the default VFS. The constructor
 * looks up that VFS and registers a wrapper as the new default, so connections that name no VFS
 * and are opened afterwards go through it. CountedOpen pairs each file with the real file behind
 * it, and the file calls pass straight on to that; only CountedSync adds to the count. The count,
 * the real VFS and the wrapper are shared by the whole process, so the object must be made before
 * the connections it should measure.
 */
#include "platform/sqlite/SqliteSyncCounter.h"

#include <sqlite3.h>

#include <atomic>

namespace engine {
namespace {

// Atomic because connections on different threads may sync at the same time.
std::atomic<long> syncCount{0};
sqlite3_vfs* realVfs = nullptr;

// A file of the counting layer: the real file's state follows it in the same allocation.
struct CountingFile {
    // Must stay first: SQLite hands back a pointer to this member, and RealFile casts it to the
    // whole struct.
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* RealFile(sqlite3_file* f) { return reinterpret_cast<CountingFile*>(f)->real; }

int CountedClose(sqlite3_file* f) { return RealFile(f)->pMethods->xClose(RealFile(f)); }
int CountedRead(sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
    return RealFile(f)->pMethods->xRead(RealFile(f), out, n, at);
}
int CountedWrite(sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
    return RealFile(f)->pMethods->xWrite(RealFile(f), in, n, at);
}
int CountedTruncate(sqlite3_file* f, sqlite3_int64 size) { return RealFile(f)->pMethods->xTruncate(RealFile(f), size); }
int CountedSync(sqlite3_file* f, int flags) {
    // Counted before the real call, so a sync that fails counts too. A directory sync asked for
    // through CountedDelete does not.
    ++syncCount;
    return RealFile(f)->pMethods->xSync(RealFile(f), flags);
}
int CountedFileSize(sqlite3_file* f, sqlite3_int64* size) {
    return RealFile(f)->pMethods->xFileSize(RealFile(f), size);
}
int CountedLock(sqlite3_file* f, int level) { return RealFile(f)->pMethods->xLock(RealFile(f), level); }
int CountedUnlock(sqlite3_file* f, int level) { return RealFile(f)->pMethods->xUnlock(RealFile(f), level); }
int CountedCheckReservedLock(sqlite3_file* f, int* out) {
    return RealFile(f)->pMethods->xCheckReservedLock(RealFile(f), out);
}
int CountedFileControl(sqlite3_file* f, int op, void* arg) {
    return RealFile(f)->pMethods->xFileControl(RealFile(f), op, arg);
}
int CountedSectorSize(sqlite3_file* f) { return RealFile(f)->pMethods->xSectorSize(RealFile(f)); }
int CountedDeviceCharacteristics(sqlite3_file* f) { return RealFile(f)->pMethods->xDeviceCharacteristics(RealFile(f)); }
int CountedShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return RealFile(f)->pMethods->xShmMap(RealFile(f), region, size, extend, out);
}
int CountedShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return RealFile(f)->pMethods->xShmLock(RealFile(f), offset, n, flags);
}
void CountedShmBarrier(sqlite3_file* f) { RealFile(f)->pMethods->xShmBarrier(RealFile(f)); }
int CountedShmUnmap(sqlite3_file* f, int deleteFlag) {
    return RealFile(f)->pMethods->xShmUnmap(RealFile(f), deleteFlag);
}
int CountedFetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
    return RealFile(f)->pMethods->xFetch(RealFile(f), at, n, out);
}
int CountedUnfetch(sqlite3_file* f, sqlite3_int64 at, void* p) {
    return RealFile(f)->pMethods->xUnfetch(RealFile(f), at, p);
}

// Filled by position, so the order must match sqlite3_io_methods. Version 3 tells SQLite that the
// shared-memory and memory-map calls may be used.
const sqlite3_io_methods kMethods3 = {3,
                                      CountedClose,
                                      CountedRead,
                                      CountedWrite,
                                      CountedTruncate,
                                      CountedSync,
                                      CountedFileSize,
                                      CountedLock,
                                      CountedUnlock,
                                      CountedCheckReservedLock,
                                      CountedFileControl,
                                      CountedSectorSize,
                                      CountedDeviceCharacteristics,
                                      CountedShmMap,
                                      CountedShmLock,
                                      CountedShmBarrier,
                                      CountedShmUnmap,
                                      CountedFetch,
                                      CountedUnfetch};
// The shared-memory and memory-map calls exist only for files whose real methods have them.
const sqlite3_io_methods kMethods1 = [] {
    sqlite3_io_methods m = kMethods3;
    // SQLite goes by the version before it uses the later members, so it has to drop along with
    // the pointers.
    m.iVersion = 1;
    m.xShmMap = nullptr;
    m.xShmLock = nullptr;
    m.xShmBarrier = nullptr;
    m.xShmUnmap = nullptr;
    m.xFetch = nullptr;
    m.xUnfetch = nullptr;
    return m;
}();

int CountedOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* file = reinterpret_cast<CountingFile*>(f);
    // The real file's state starts right after this struct, in the room that szOsFile reserved:
    // with 8-byte pointers, at byte 16.
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    const int rc = realVfs->xOpen(realVfs, name, file->real, flags, outFlags);
    const sqlite3_io_methods* real = file->real->pMethods;
    // SQLite calls xClose whenever pMethods is set, even after a failed open, so a null from the
    // real file has to stay null here.
    file->base.pMethods = real ? (real->iVersion >= 3 ? &kMethods3 : &kMethods1) : nullptr;
    return rc;
}
int CountedDelete(sqlite3_vfs*, const char* name, int syncDir) { return realVfs->xDelete(realVfs, name, syncDir); }
int CountedAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
    return realVfs->xAccess(realVfs, name, flags, out);
}
int CountedFullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
    return realVfs->xFullPathname(realVfs, name, n, out);
}
int CountedRandomness(sqlite3_vfs*, int n, char* out) { return realVfs->xRandomness(realVfs, n, out); }
int CountedSleep(sqlite3_vfs*, int micros) { return realVfs->xSleep(realVfs, micros); }
int CountedCurrentTime(sqlite3_vfs*, double* out) { return realVfs->xCurrentTime(realVfs, out); }
int CountedGetLastError(sqlite3_vfs*, int n, char* out) { return realVfs->xGetLastError(realVfs, n, out); }
int CountedCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return realVfs->xCurrentTimeInt64(realVfs, out); }

// SQLite keeps a pointer to the registered VFS rather than a copy, so it needs static storage.
sqlite3_vfs countingVfs;

}  // namespace

SqliteSyncCounter::SqliteSyncCounter() {
    sqlite3_initialize();
    // Null asks for the default VFS. This must come before the registration below, or the wrapper
    // would find itself and call itself without end.
    realVfs = sqlite3_vfs_find(nullptr);
    if (!realVfs) return;
    countingVfs = sqlite3_vfs{};
    countingVfs.iVersion = 2;
    // SQLite allocates this many bytes per open file: with a real size of 120 and 8-byte pointers,
    // 16 + 120 = 136.
    countingVfs.szOsFile = static_cast<int>(sizeof(CountingFile)) + realVfs->szOsFile;
    countingVfs.mxPathname = realVfs->mxPathname;
    countingVfs.zName = "bingo-sync-counter";
    countingVfs.xOpen = CountedOpen;
    countingVfs.xDelete = CountedDelete;
    countingVfs.xAccess = CountedAccess;
    countingVfs.xFullPathname = CountedFullPathname;
    countingVfs.xRandomness = CountedRandomness;
    countingVfs.xSleep = CountedSleep;
    countingVfs.xCurrentTime = CountedCurrentTime;
    countingVfs.xGetLastError = CountedGetLastError;
    countingVfs.xCurrentTimeInt64 = CountedCurrentTimeInt64;
    // The 1 makes the wrapper the default. counting_ is set here only on success, and the
    // destructor goes by it.
    if (sqlite3_vfs_register(&countingVfs, 1) == SQLITE_OK) counting_ = &countingVfs;
    syncCount = 0;
}

SqliteSyncCounter::~SqliteSyncCounter() {
    if (counting_) sqlite3_vfs_unregister(counting_);
}

long SqliteSyncCounter::Syncs() { return syncCount.load(); }

}  // namespace engine
