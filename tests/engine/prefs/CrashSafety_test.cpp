// A writer process is killed with SIGKILL at random moments, over and over, on the same store.
// After each kill the store must hold exactly the state after every acknowledged write (plus,
// possibly, the one write that was in flight), and the file must pass SQLite's integrity check.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "engine/prefs/PreferenceStore.h"
#include "tests/support/TempDirectory.h"

namespace {
namespace fs = std::filesystem;
using engine::PreferenceStore;

constexpr int kKeys = 24;

using Value = std::variant<int, float, std::string>;
using Model = std::map<std::string, Value>;

enum class OpKind { SetInt, SetFloat, SetText, Delete, DeleteAll };
struct Op {
  OpKind kind;
  std::string key;
  Value value;
};

std::uint64_t Mix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

/// The i-th write of a round; the writer and the checker derive the same sequence from it.
Op MakeOp(std::uint32_t round, std::uint32_t index) {
  std::uint64_t h = Mix((static_cast<std::uint64_t>(round) << 32) | index);
  Op op;
  op.key = "key" + std::to_string(h % kKeys);
  int pick = static_cast<int>((h >> 16) % 400);
  std::int32_t number = static_cast<std::int32_t>(h >> 32);
  if (pick == 0) {
    op.kind = OpKind::DeleteAll;
  } else if (pick < 30) {
    op.kind = OpKind::Delete;
  } else if (pick < 150) {
    op.kind = OpKind::SetInt;
    op.value = number;
  } else if (pick < 270) {
    op.kind = OpKind::SetFloat;
    op.value = static_cast<float>(number) / 1024.0f;
  } else {
    op.kind = OpKind::SetText;
    // Mostly short texts, now and then one long enough to spill onto overflow pages.
    std::size_t length = (h >> 24) % 5 == 0 ? 3000 + (h >> 40) % 9000 : (h >> 40) % 64;
    std::string text(length, ' ');
    for (std::size_t i = 0; i < length; ++i) text[i] = static_cast<char>('!' + (h >> (i % 48)) % 90);
    op.value = text;
  }
  return op;
}

void Apply(Model& model, const Op& op) {
  switch (op.kind) {
    case OpKind::DeleteAll:
      model.clear();
      break;
    case OpKind::Delete:
      model.erase(op.key);
      break;
    default:
      model[op.key] = op.value;
      break;
  }
}

void Apply(PreferenceStore& store, const Op& op) {
  switch (op.kind) {
    case OpKind::DeleteAll:
      store.DeleteAll();
      break;
    case OpKind::Delete:
      store.DeleteKey(op.key);
      break;
    case OpKind::SetInt:
      store.SetInt(op.key, std::get<int>(op.value));
      break;
    case OpKind::SetFloat:
      store.SetFloat(op.key, std::get<float>(op.value));
      break;
    case OpKind::SetText:
      store.SetString(op.key, std::get<std::string>(op.value));
      break;
  }
  store.Flush();
}

/// The writer: opens the store and acknowledges each completed write on the pipe. Never returns.
[[noreturn]] void RunWriter(const fs::path& dir, std::uint32_t round, int ackFd) {
  try {
    PreferenceStore store(dir);
    for (std::uint32_t i = 0;; ++i) {
      Apply(store, MakeOp(round, i));
      if (write(ackFd, &i, sizeof i) != sizeof i) _exit(3);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "writer failed: %s\n", e.what());
    _exit(2);
  }
}

std::string Describe(const Value& v) {
  std::ostringstream out;
  if (const int* i = std::get_if<int>(&v)) out << "int " << *i;
  if (const float* f = std::get_if<float>(&v)) out << "float " << *f;
  if (const std::string* s = std::get_if<std::string>(&v)) out << "text of " << s->size() << " chars";
  return out.str();
}

/// Reads the file the way an outsider would, through SQLite (which rolls back a hot journal, as
/// any client does), without checkpointing, so the write-ahead log the killed writers left
/// keeps growing from round to round.
Model ReadRaw(const fs::path& file, std::string* integrity) {
  Model model;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    *integrity = std::string("cannot open: ") + sqlite3_errmsg(db);
    sqlite3_close(db);
    return model;
  }
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &statement, nullptr) == SQLITE_OK) {
    while (sqlite3_step(statement) == SQLITE_ROW) {
      std::string key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
      switch (sqlite3_column_type(statement, 1)) {
        case SQLITE_INTEGER:
          model[key] = sqlite3_column_int(statement, 1);
          break;
        case SQLITE_FLOAT:
          model[key] = static_cast<float>(sqlite3_column_double(statement, 1));
          break;
        default: {
          const char* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
          model[key] = std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, 1)));
        }
      }
    }
  }
  // No table at all is fine: the first writer may have been killed before creating it.
  sqlite3_finalize(statement);
  integrity->clear();
  if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK) {
    while (sqlite3_step(statement) == SQLITE_ROW)
      *integrity += reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
  } else {
    *integrity = sqlite3_errmsg(db);
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return model;
}

/// Whether the store, read through its own API, holds exactly `model`: each expected entry of
/// its kind (the other kinds reading as missing) and no other key.
bool StoreHolds(const PreferenceStore& store, const Model& model, std::string* why) {
  std::ostringstream out;
  for (int k = 0; k < kKeys; ++k) {
    std::string key = "key" + std::to_string(k);
    auto it = model.find(key);
    if (it == model.end()) {
      if (store.HasKey(key)) out << key << " should be absent; ";
      continue;
    }
    const Value& v = it->second;
    int asInt = std::holds_alternative<int>(v) ? std::get<int>(v) : 0;
    float asFloat = std::holds_alternative<float>(v) ? std::get<float>(v) : 0.0f;
    std::string asText = std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : "";
    if (!store.HasKey(key) || store.GetInt(key) != asInt || store.GetFloat(key) != asFloat ||
        store.GetString(key) != asText) {
      out << key << " does not read as " << Describe(v) << "; ";
    }
  }
  *why = out.str();
  return why->empty();
}

std::string Difference(const Model& actual, const Model& expected) {
  std::ostringstream out;
  for (const auto& [key, value] : expected) {
    auto it = actual.find(key);
    if (it == actual.end())
      out << key << " missing (expected " << Describe(value) << "); ";
    else if (it->second != value)
      out << key << " is " << Describe(it->second) << ", expected " << Describe(value) << "; ";
  }
  for (const auto& [key, value] : actual) {
    if (!expected.count(key)) out << key << " should be absent (is " << Describe(value) << "); ";
  }
  return out.str();
}

TEST(PreferenceStoreCrash, KilledWriterLosesNoAcknowledgedWriteAndLeavesASoundFile) {
  testsupport::TempDirectory dir;
  const fs::path file = dir.path() / std::string(PreferenceStore::FileName);
  const unsigned seed = std::random_device{}();
  RecordProperty("seed", static_cast<int>(seed));
  std::printf("kill-timing seed %u\n", seed);
  std::mt19937 random(seed);

  constexpr int kRounds = 200;
  Model model;
  int killedMidWrite = 0;
  long totalAcks = 0;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const bool freshInstall = round % 6 == 0;
    if (freshInstall) {
      // Start over from no file at all, and kill early, to catch a store killed while it is
      // being created.
      for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(file.string() + suffix);
      model.clear();
    }
    // Most rounds first wait for a number of acknowledged writes and then kill within a few
    // milliseconds, so the kill lands among writes however slow a loaded machine makes the
    // opening; the others kill while the store is being created or opened.
    const bool killWhileOpening = freshInstall || round % 7 == 3;
    std::uniform_int_distribution<std::uint32_t> acksBeforeKill(0, 40);
    std::uniform_int_distribution<int> earlyKill(0, 2000);
    std::uniform_int_distribution<int> killAmongWrites(0, 3000);
    const std::uint32_t waitForAcks = killWhileOpening ? 0 : acksBeforeKill(random);
    const int delayMicros = killWhileOpening ? earlyKill(random) : killAmongWrites(random);

    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    std::fflush(nullptr);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      RunWriter(dir.path(), static_cast<std::uint32_t>(round), fds[1]);
    }
    close(fds[1]);
    std::uint32_t acks = 0;
    std::uint32_t ack = 0;
    bool inOrder = true;
    // A writer that fails ends the pipe, so this wait cannot outlast it.
    while (acks < waitForAcks && read(fds[0], &ack, sizeof ack) == sizeof ack) {
      inOrder = inOrder && ack == acks;
      ++acks;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer ended on its own, status " << status;

    // Every acknowledgement written before the kill is still in the pipe.
    while (read(fds[0], &ack, sizeof ack) == sizeof ack) {
      inOrder = inOrder && ack == acks;
      ++acks;
    }
    close(fds[0]);
    ASSERT_TRUE(inOrder) << "acknowledgements out of order";
    totalAcks += acks;

    Model acknowledged = model;
    for (std::uint32_t i = 0; i < acks; ++i) Apply(acknowledged, MakeOp(static_cast<std::uint32_t>(round), i));
    Model withInFlight = acknowledged;
    Apply(withInFlight, MakeOp(static_cast<std::uint32_t>(round), acks));

    // Now and then (always after a fresh install) reopen through the store first: its own
    // recovery of a hot journal or log, and the checkpoint when it closes.
    if (freshInstall || round % 4 == 1) {
      PreferenceStore store(dir.path());
      EXPECT_TRUE(store.movedAsidePath().empty()) << "a killed writer must never leave a file that is moved aside";
      std::string whyNotAcknowledged, whyNotInFlight;
      bool holds =
          StoreHolds(store, acknowledged, &whyNotAcknowledged) || StoreHolds(store, withInFlight, &whyNotInFlight);
      ASSERT_TRUE(holds) << acks << " writes acknowledged; against the acknowledged state: " << whyNotAcknowledged
                         << "\nagainst the state with the write in flight: " << whyNotInFlight;
    }

    std::string integrity;
    Model found = ReadRaw(file, &integrity);
    if (fs::exists(file) && fs::file_size(file) > 0) {
      ASSERT_EQ(integrity, "ok");
    }
    if (found == withInFlight && found != acknowledged) ++killedMidWrite;
    ASSERT_TRUE(found == acknowledged || found == withInFlight)
        << acks << " writes acknowledged; against the acknowledged state: " << Difference(found, acknowledged)
        << "\nagainst the state with the write in flight: " << Difference(found, withInFlight);
    model = found;
  }
  // NOTE: no check on the number of writes: the rounds that wait for acknowledgements make the
  // writer get past opening whatever the machine's speed (a count checked here failed on a
  // loaded machine).
  std::printf("%d rounds, %ld acknowledged writes, %d kills after a write landed but before its ack\n", kRounds,
              totalAcks, killedMidWrite);
}

}  // namespace
