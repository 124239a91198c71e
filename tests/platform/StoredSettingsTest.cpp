#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "platform/headless/MemoryStoredSettings.h"
#include "platform/log.h"
#include "platform/sqlite/SqliteStoredSettings.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class TempDir {
  public:
    TempDir() {
        path_ = fs::temp_directory_path() /
                ("bingo-settings-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() { fs::remove_all(path_); }
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    const fs::path& path() const { return path_; }

  private:
    static inline int counter_ = 0;
    fs::path path_;
};

}  // namespace

TEST(MemoryStoredSettingsTest, TypedValuesDefaultsAndFailingSave) {
    MemoryStoredSettings s;
    s.SetInt("level", 3);
    s.SetString("name", "Ann");
    EXPECT_EQ(s.GetInt("level"), 3);
    EXPECT_EQ(s.GetString("name"), "Ann");
    EXPECT_EQ(s.GetInt("name", -1), -1);  // a text is not an integer
    EXPECT_EQ(s.GetString("missing", "dflt"), "dflt");

    s.SetFailSave(true);
    EXPECT_FALSE(s.Save());
    EXPECT_TRUE(s.HasUnsavedChanges());
    EXPECT_TRUE(s.Saved().empty());
    s.SetFailSave(false);
    EXPECT_TRUE(s.Save());
    EXPECT_EQ(s.SaveCount(), 1);
    EXPECT_EQ(s.SaveAttempts(), 2);
    EXPECT_FALSE(s.HasUnsavedChanges());
    s.DeleteAll();
    EXPECT_FALSE(s.HasKey("level"));
    EXPECT_EQ(s.Saved().size(), 2u);
}

TEST(SqliteStoredSettingsTest, SavedChangesSurviveReopenAndUnsavedDoNot) {
    TempDir dir;
    const std::string path = dir.File("settings.db");
    const std::string big(70000, 'x');
    const std::string tricky = "it's \"quoted\"; DROP TABLE settings; --\n\xc3\xa9";
    {
        SqliteStoredSettings s(path);
        ASSERT_TRUE(s.IsOpen());
        s.SetInt("level", 7);
        s.SetInt("negative", -2147483647 - 1);
        s.SetString("big", big);
        s.SetString(tricky, tricky);
        s.SetString("withNul", std::string("a\0b", 3));
        s.SetString("gone", "soon");
        ASSERT_TRUE(s.Save());
        s.DeleteKey("gone");
        s.SetInt("level", 8);
        ASSERT_TRUE(s.Save());
        s.SetInt("unsaved", 1);  // never saved
    }
    SqliteStoredSettings s(path);
    EXPECT_EQ(s.GetInt("level"), 8);
    EXPECT_EQ(s.GetInt("negative"), -2147483647 - 1);
    EXPECT_EQ(s.GetString("big"), big);
    EXPECT_EQ(s.GetString(tricky), tricky);
    EXPECT_EQ(s.GetString("withNul"), std::string("a\0b", 3));
    EXPECT_FALSE(s.HasKey("gone"));
    EXPECT_FALSE(s.HasKey("unsaved"));
    EXPECT_EQ(s.GetString("level", "d"), "d");  // kinds are kept apart
    EXPECT_EQ(s.GetInt("big", 5), 5);

    s.DeleteAll();
    s.SetString("after", "clear");
    ASSERT_TRUE(s.Save());
    SqliteStoredSettings again(path);
    EXPECT_FALSE(again.HasKey("level"));
    EXPECT_FALSE(again.HasKey(tricky));
    EXPECT_EQ(again.GetString("after"), "clear");
}

// The record is set back whole at every save: unchanged values must cost no write, while a value of
// another kind, or one set again after a clear, still reaches the disk.
TEST(SqliteStoredSettingsTest, OnlyChangedValuesAreWritten) {
    TempDir dir;
    const std::string path = dir.File("settings.db");
    auto logSize = [&] { return fs::exists(path + "-wal") ? fs::file_size(path + "-wal") : 0; };
    SqliteStoredSettings s(path);
    s.SetInt("level", 8);
    s.SetString("name", "Ann");
    ASSERT_TRUE(s.Save());
    const auto afterFirstSave = logSize();
    s.SetInt("level", 8);
    s.SetString("name", "Ann");
    ASSERT_TRUE(s.Save());
    EXPECT_EQ(logSize(), afterFirstSave);

    s.SetString("level", "8");  // same digits, other kind
    ASSERT_TRUE(s.Save());
    EXPECT_GT(logSize(), afterFirstSave);
    s.DeleteAll();
    s.SetString("name", "Ann");
    ASSERT_TRUE(s.Save());

    SqliteStoredSettings again(path);
    EXPECT_FALSE(again.HasKey("level"));
    EXPECT_EQ(again.GetString("name"), "Ann");
}

TEST(SqliteStoredSettingsTest, CorruptFileIsMovedAsideAndLogged) {
    TempDir dir;
    const std::string path = dir.File("settings.db");
    {
        std::ofstream out(path, std::ios::binary);
        out << std::string(8192, '\x5a');
    }
    Log::ClearRecent();
    SqliteStoredSettings s(path);
    ASSERT_TRUE(s.IsOpen());
    ASSERT_FALSE(s.MovedAsidePath().empty());
    EXPECT_TRUE(fs::exists(s.MovedAsidePath()));
    EXPECT_EQ(fs::file_size(s.MovedAsidePath()), 8192u);  // kept as it was, for a look later
    EXPECT_TRUE(Log::Contains("corrupt"));
    bool errorLogged = false;
    for (const auto& e : Log::Recent())
        errorLogged |= e.type == LogType::Error && e.message.find(path) != std::string::npos;
    EXPECT_TRUE(errorLogged);

    s.SetInt("fresh", 1);
    ASSERT_TRUE(s.Save());
    SqliteStoredSettings reopened(path);
    EXPECT_EQ(reopened.GetInt("fresh"), 1);
    EXPECT_TRUE(reopened.MovedAsidePath().empty());
}

TEST(SqliteStoredSettingsTest, DamagedPagesAreDetected) {
    TempDir dir;
    const std::string path = dir.File("settings.db");
    {
        SqliteStoredSettings s(path);
        for (int i = 0; i < 200; ++i) s.SetString("key" + std::to_string(i), std::string(500, 'a' + i % 26));
        ASSERT_TRUE(s.Save());
    }
    {
        SqliteStoredSettings checkpointed(path);  // closing the last connection folds the log into the file
    }
    {
        // Scribble over the middle of the file, keeping the header.
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(4096 + 100);
        const std::string junk(20000, '\x7f');
        f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    SqliteStoredSettings s(path);
    EXPECT_TRUE(s.IsOpen());
    EXPECT_FALSE(s.MovedAsidePath().empty());
    EXPECT_FALSE(s.HasKey("key1"));
}

TEST(SqliteStoredSettingsTest, UnopenableLocationFailsSavesInsteadOfPretending) {
    SqliteStoredSettings s("/nonexistent-folder-for-bingo/settings.db");
    EXPECT_FALSE(s.IsOpen());
    s.SetInt("a", 1);
    EXPECT_EQ(s.GetInt("a"), 1);
    EXPECT_FALSE(s.Save());
}

// A writer killed at any moment leaves either the old generation or the new one on disk.
TEST(SqliteStoredSettingsTest, KilledWriterNeverLeavesAMix) {
    TempDir dir;
    const std::string path = dir.File("settings.db");
    constexpr int kKeys = 40;
    std::mt19937 rng(12345);
    int lastSeen = -1;
    for (int round = 0; round < 6; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            SqliteStoredSettings s(path);
            int generation = s.GetInt("k0", 0);
            for (;;) {
                ++generation;
                for (int k = 0; k < kKeys; ++k) {
                    if (k % 2 == 0) s.SetInt("k" + std::to_string(k), generation);
                    else s.SetString("k" + std::to_string(k), std::to_string(generation) + std::string(3000, '.'));
                }
                if (!s.Save()) ::_exit(3);
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20 + rng() % 120));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped on its own, status " << status;

        SqliteStoredSettings s(path);
        ASSERT_TRUE(s.IsOpen());
        ASSERT_TRUE(s.MovedAsidePath().empty());
        const int generation = s.GetInt("k0", 0);
        for (int k = 0; k < kKeys; ++k) {
            const std::string key = "k" + std::to_string(k);
            if (generation == 0) {
                // Killed before its first save: the old generation is an empty store.
                ASSERT_FALSE(s.HasKey(key)) << key << " round " << round;
            } else if (k % 2 == 0) {
                ASSERT_EQ(s.GetInt(key, -1), generation) << key << " round " << round;
            } else {
                ASSERT_EQ(s.GetString(key), std::to_string(generation) + std::string(3000, '.')) << key;
            }
        }
        EXPECT_GE(generation, lastSeen);  // a committed generation is never lost
        lastSeen = generation;
    }
    EXPECT_GT(lastSeen, 0);
    RecordProperty("lastGeneration", lastSeen);
}

// What belongs together is one write: the saves inside a group (nested too) wait for the outermost end,
// a save that must have happened goes at once, and a failed end keeps the changes for the next save.
TEST(StoredSettingsSaveGroupTest, SavesInAGroupAreOneWriteAtItsEnd) {
    MemoryStoredSettings s;
    {
        engine::SaveGroup outer(&s);
        s.SetInt("stamp", 1);
        EXPECT_TRUE(s.Save());
        {
            engine::SaveGroup inner(&s);
            s.SetInt("flags", 2);
            EXPECT_TRUE(s.Save());
        }
        EXPECT_EQ(s.SaveAttempts(), 0);
        EXPECT_TRUE(s.Saved().empty());
        EXPECT_TRUE(outer.End());
        EXPECT_TRUE(outer.End());  // once only
    }
    EXPECT_EQ(s.SaveCount(), 1);
    EXPECT_EQ(s.Saved().size(), 2u);

    {
        engine::SaveGroup group(&s);
        s.SetInt("credit", 3);
        s.Save();
        EXPECT_TRUE(s.SaveNow());
        EXPECT_EQ(s.Saved().count("credit"), 1u);
    }
    EXPECT_EQ(s.SaveCount(), 2);  // nothing held after the write at once

    { engine::SaveGroup untouched(&s); }
    EXPECT_EQ(s.SaveAttempts(), 2);

    s.SetFailSave(true);
    {
        engine::SaveGroup group(&s);
        s.SetInt("ack", 4);
        s.Save();
        EXPECT_FALSE(group.End());
    }
    EXPECT_TRUE(s.HasUnsavedChanges());
    s.SetFailSave(false);
    EXPECT_TRUE(s.Save());
    EXPECT_FALSE(s.HasUnsavedChanges());
}

// A new store is made whole and durable at its open: its schema is in the main file, not only in the
// log, before the first value is stored. Opening an existing store writes nothing.
TEST(SqliteStoredSettingsTest, ANewStoreIsWholeInItsMainFileAtOpen) {
    TempDir dir;
    const std::string path = dir.File("settings.db");
    {
        SqliteStoredSettings s(path);
        ASSERT_TRUE(s.IsOpen());
        EXPECT_EQ(s.Commits(), 2);  // the switch to the log, the schema
        fs::copy_file(path, dir.File("main-only.db"));
        s.SetInt("level", 2);
        ASSERT_TRUE(s.Save());
        EXPECT_EQ(s.Commits(), 3);
    }
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(dir.File("main-only.db").c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_stmt* query = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(raw, "SELECT count(*) FROM sqlite_master WHERE name = 'settings'", -1, &query, nullptr),
        SQLITE_OK);
    ASSERT_EQ(sqlite3_step(query), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(query, 0), 1);
    sqlite3_finalize(query);
    sqlite3_close(raw);
    SqliteStoredSettings again(path);
    EXPECT_EQ(again.Commits(), 0);
    EXPECT_EQ(again.GetInt("level"), 2);
}
