// Counts the syncs (fsync) SQLite asks of the disk while it lives: every database opened meanwhile
// goes through a thin layer over the default file system that counts them. For benchmarks and tests
// of what a store costs the disk; one at a time.
#pragma once

struct sqlite3_vfs;

namespace engine {

class SqliteSyncCounter {
  public:
    SqliteSyncCounter();
    ~SqliteSyncCounter();
    SqliteSyncCounter(const SqliteSyncCounter&) = delete;
    SqliteSyncCounter& operator=(const SqliteSyncCounter&) = delete;

    // Syncs of files of the databases opened since this counter began (directory syncs included).
    static long Syncs();

  private:
    sqlite3_vfs* counting_ = nullptr;
};

}  // namespace engine
