// Behaviour every key-value store shares, run against the in-memory store and the SQLite file
// (which is also closed and reopened, so each value must come back from disk).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/MemoryKeyValueStore.h"
#include "platform/store/SqliteKeyValueStore.h"
#include "TempDir.h"

namespace rr {
namespace {

using Value = MemoryKeyValueStore::Value;

// Runs one set of typed tests once per backend, hiding behind Store() and Reopen() how a store is
// made. A test writes through Store(), checks the values, then repeats the same checks on what
// Reopen() returns. For SQLite that is a new object on the same file, so a reference taken before
// Reopen() dangles afterwards; for memory it is the same object. Values travel as a variant, which
// picks the matching setter and getter.
class MemoryBackend {
 public:
  KeyValueStore& Store() { return store; }
  // Nothing to reopen: memory is the whole store.
  KeyValueStore& Reopen() { return store; }
  size_t LogLines() const { return 0; }

 private:
  MemoryKeyValueStore store;
};

class SqliteBackend {
 public:
  KeyValueStore& Store() {
    // The file is opened on the first call; later calls return the same object until Reopen()
    // drops it.
    if (!store) store = std::make_unique<SqliteKeyValueStore>(dir / "save.db", log);
    return *store;
  }
  KeyValueStore& Reopen() {
    // The old store has to be gone before the next is built, because a second store on a file
    // still open would run from memory and the checks would not reach the disk.
    store.reset();
    return Store();
  }
  // The log outlives each reopening, so the count covers every open made during the test.
  size_t LogLines() const { return log.Lines().size(); }

 private:
  test::TempDir dir;
  Log log;
  // Declared last so that it is destroyed first, while the log and the directory holding its file
  // still exist.
  std::unique_ptr<SqliteKeyValueStore> store;
};

template <class Backend>
class KeyValueStoreTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so no keys carry over from one test to the
  // next.
  Backend backend;
};

using Backends = ::testing::Types<MemoryBackend, SqliteBackend>;
TYPED_TEST_SUITE(KeyValueStoreTest, Backends);

// get_if gives null for a type the variant does not hold, so at most one of these setters runs.
void Set(KeyValueStore& store, const std::string& key, const Value& value) {
  if (auto* i = std::get_if<int>(&value)) store.SetInt(key, *i);
  if (auto* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
  if (auto* s = std::get_if<std::string>(&value)) store.SetString(key, *s);
}

// Reads `key` with the getter of `value`'s type and a default that no row uses.
void ExpectStored(const KeyValueStore& store, const std::string& key, const Value& value) {
  SCOPED_TRACE("key \"" + key + "\"");
  EXPECT_TRUE(store.HasKey(key));
  if (auto* i = std::get_if<int>(&value)) {
    EXPECT_EQ(store.GetInt(key, 12345), *i);
  }
  if (auto* f = std::get_if<float>(&value)) {
    float got = store.GetFloat(key, 12345.0f);
    // NaN is unequal even to itself, so EXPECT_EQ would fail on a correct round trip.
    if (std::isnan(*f)) {
      EXPECT_TRUE(std::isnan(got)) << got;
    } else {
      EXPECT_EQ(got, *f);
      // 0.0f == -0.0f is true, so only the sign bit shows whether negative zero kept its sign.
      EXPECT_EQ(std::signbit(got), std::signbit(*f));
    }
  }
  if (auto* s = std::get_if<std::string>(&value)) {
    EXPECT_EQ(store.GetString(key, "(default)"), *s);
  }
}

struct Row {
  std::string key;
  Value value;
};

std::vector<Row> RoundTripRows() {
  using namespace std::string_literals;
  // The s suffix keeps the full length of a literal: "a\0b"s has three characters, while a
  // conversion from a plain literal would stop at the nul and store "a".
  return {
      {"COINS", 500},
      {"zero", 0},
      {"negative", -1},
      {"int min", std::numeric_limits<int>::min()},
      {"int max", std::numeric_limits<int>::max()},
      {"SOUND_VOLUME", 0.4f},
      {"float zero", 0.0f},
      {"negative zero", -0.0f},
      {"tiny", 1.0e-40f},  // subnormal
      {"float max", std::numeric_limits<float>::max()},
      {"infinity", std::numeric_limits<float>::infinity()},
      {"minus infinity", -std::numeric_limits<float>::infinity()},
      {"not a number", std::numeric_limits<float>::quiet_NaN()},
      {"empty string", ""s},
      {"name", "Big Rig"s},
      {"unicode", "Grüße, 卡车 🚚"s},
      {"quotes", "it's \"quoted\"; DROP TABLE rr_values; --"s},
      {"nul inside", "a\0b"s},
      {"long", std::string(100000, 'x')},
      {"", 7},  // the empty key is a key like any other
      {"'; DROP TABLE rr_values; --", 13},
      {"key\0with nul"s, 21},
      {"EASYLevel2Unlocked", 1},
  };
}

TYPED_TEST(KeyValueStoreTest, EveryTypeRoundTrips) {
  auto rows = RoundTripRows();
  KeyValueStore& store = this->backend.Store();
  // All rows are written before the first is checked, so a later write that harmed an earlier row,
  // such as a key containing DROP TABLE, would show.
  for (auto& row : rows) Set(store, row.key, row.value);
  for (auto& row : rows) ExpectStored(store, row.key, row.value);

  KeyValueStore& reopened = this->backend.Reopen();
  for (auto& row : rows) ExpectStored(reopened, row.key, row.value);
  EXPECT_EQ(this->backend.LogLines(), 0u);
}

TYPED_TEST(KeyValueStoreTest, ReadOfAnotherTypeGivesTheDefault) {
  KeyValueStore& store = this->backend.Store();
  store.SetInt("an int", 5);
  store.SetFloat("a float", 2.5f);
  store.SetString("a string", "7");
  // A value changing type takes the new type only.
  store.SetInt("was int", 3);
  store.SetString("was int", "now text");

  // The defaults differ from what a conversion would yield: reading the int 5 as a float has to
  // give -1, not 5.
  auto check = [](const KeyValueStore* s) {
    EXPECT_EQ(s->GetFloat("an int", -1.0f), -1.0f);
    EXPECT_EQ(s->GetString("an int", "d"), "d");
    EXPECT_EQ(s->GetInt("a float", -1), -1);
    EXPECT_EQ(s->GetString("a float"), "");
    EXPECT_EQ(s->GetInt("a string", -1), -1);  // "7" is not read as a number
    EXPECT_EQ(s->GetFloat("a string"), 0.0f);
    EXPECT_EQ(s->GetInt("was int", -1), -1);
    EXPECT_EQ(s->GetString("was int"), "now text");
    // Absent keys give the default passed, or the type's zero.
    EXPECT_EQ(s->GetInt("absent", 500), 500);
    EXPECT_EQ(s->GetFloat("absent", 1.0f), 1.0f);
    EXPECT_EQ(s->GetString("absent", "MainMenu"), "MainMenu");
    EXPECT_EQ(s->GetInt("absent"), 0);
    EXPECT_FALSE(s->HasKey("absent"));
  };
  check(&store);
  check(&this->backend.Reopen());
}

TYPED_TEST(KeyValueStoreTest, HasKeyAndDeleteKey) {
  KeyValueStore& store = this->backend.Store();
  const std::vector<Row> rows = {{"i", 1}, {"f", 1.5f}, {"s", std::string("x")}};
  for (auto& row : rows) {
    EXPECT_FALSE(store.HasKey(row.key));
    Set(store, row.key, row.value);
    EXPECT_TRUE(store.HasKey(row.key));
  }
  // "f" stays in place, so the checks also show that deleting one key leaves the others alone.
  store.DeleteKey("i");
  store.DeleteKey("s");
  store.DeleteKey("never set");  // no effect, no error
  auto check = [](const KeyValueStore* s) {
    EXPECT_FALSE(s->HasKey("i"));
    EXPECT_EQ(s->GetInt("i", 9), 9);
    EXPECT_FALSE(s->HasKey("s"));
    EXPECT_EQ(s->GetString("s", "gone"), "gone");
    EXPECT_TRUE(s->HasKey("f"));
    EXPECT_EQ(s->GetFloat("f"), 1.5f);
  };
  check(&store);
  check(&this->backend.Reopen());
  // A deleted key can be set again.
  this->backend.Store().SetInt("i", 4);
  // An absent key would read as 0 here, so 4 proves that the new value reached the reopened store.
  EXPECT_EQ(this->backend.Reopen().GetInt("i"), 4);
  EXPECT_EQ(this->backend.LogLines(), 0u);
}

}  // namespace
}  // namespace rr
