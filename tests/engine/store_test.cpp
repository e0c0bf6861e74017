/*
 * Tests the persistent key-value store: typed values in memory, their JSON file form, what opening
 * does with damaged or odd files, and survival of a killed writer. Most tests follow one path:
 * open a store on a file in a scratch folder, set values, flush, then open the file again and
 * compare. Bytes are compared rather than numbers wherever rounding, signed zeros or NaNs could
 * hide a difference. The last part forks a writer that reports each finished flush through a pipe,
 * kills it at a random moment and checks that the file holds exactly one whole generation.
 */
#include "engine/data/store.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <future>
#include <limits>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "engine/core/log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// A scratch folder per test, removed afterwards.
class StoreFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Process id, suite and test name together keep tests apart, including those in processes that
    // run side by side.
    dir_ = fs::temp_directory_path() / ("roadhaul-store-" + std::to_string(::getpid()) + "-" +
                                        info->test_suite_name() + "-" + info->name());
    // An earlier process with the same id may have been stopped before its teardown, so whatever
    // it left is removed first.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    file_ = dir_ / "store.json";
  }
  void TearDown() override { fs::remove_all(dir_); }

  static std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }
  static void WriteBytes(const fs::path& path, const std::string& bytes) {
    // The stream is a temporary destroyed at the end of this statement, so the file is closed and
    // its bytes are written out before the function returns.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }
  std::set<std::string> FolderNames() const {
    std::set<std::string> names;
    // Collected into a set because directory iteration has no fixed order.
    for (const auto& entry : fs::directory_iterator(dir_)) names.insert(entry.path().filename());
    return names;
  }

  fs::path dir_;
  fs::path file_;
};

using StoreFile = StoreFolder;
using StoreCrash = StoreFolder;

// Compares floats by representation: == calls 0.0f and -0.0f equal and a NaN unequal to itself, so
// it could neither catch a lost sign nor confirm a NaN that was kept.
uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

// ---- values -------------------------------------------------------------------------------

TEST(StoreValues, AbsentKeysAndKeysOfAnotherTypeReadAsDefaults) {
  PersistentStore store;
  EXPECT_EQ(store.GetInt("TotalCash"), 0);
  EXPECT_EQ(Bits(store.GetFloat("TotalCash")), Bits(0.0f));
  EXPECT_EQ(store.GetString("TotalCash"), "");
  EXPECT_EQ(store.GetInt("TotalCash", 7), 7);
  EXPECT_EQ(store.GetString("TotalCash", "none"), "none");
  EXPECT_FALSE(store.HasKey("TotalCash"));
  EXPECT_EQ(store.TypeOf("TotalCash"), StoreType::None);

  store.SetInt("TotalCash", 500);
  EXPECT_EQ(store.TypeOf("TotalCash"), StoreType::Int);
  // There is no conversion between types: an int of 500 read as a float gives the default, not
  // 500.0.
  EXPECT_EQ(store.GetFloat("TotalCash"), 0.0f);
  EXPECT_EQ(store.GetString("TotalCash"), "");
  EXPECT_EQ(store.GetFloat("TotalCash", 2.5f), 2.5f);

  // Setting another type replaces the value; the key still holds one entry.
  store.SetString("TotalCash", "lots");
  EXPECT_EQ(store.TypeOf("TotalCash"), StoreType::String);
  EXPECT_EQ(store.GetInt("TotalCash"), 0);
  EXPECT_EQ(store.GetString("TotalCash"), "lots");
  store.SetFloat("TotalCash", 1.5f);
  EXPECT_EQ(store.GetString("TotalCash"), "");
  EXPECT_EQ(store.GetFloat("TotalCash"), 1.5f);
  EXPECT_EQ(store.size(), 1u);
}

TEST(StoreValues, KeysAreSortedAndDeleteAndClearRemoveThem) {
  PersistentStore store;
  store.SetInt("b", 1);
  store.SetInt("a", 2);
  // The length is passed because a string built from the literal alone would stop at the NUL and
  // become the key "a".
  store.SetString(std::string("a\0", 2), "nul");
  store.SetFloat("C", 3);
  // Keys sort by byte value, so the capital C (0x43) comes before a (0x61), and "a" comes before
  // the longer key that begins with it.
  EXPECT_EQ(store.Keys(), (std::vector<std::string>{"C", "a", std::string("a\0", 2), "b"}));
  store.DeleteKey("a");
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_TRUE(store.HasKey(std::string("a\0", 2)));  // a NUL is part of the key, not its end
  store.Clear();
  EXPECT_TRUE(store.Keys().empty());
}

TEST_F(StoreFile, DirtyMeansUnwrittenChanges) {
  PersistentStore store = PersistentStore::Open(file_);
  EXPECT_EQ(store.opened(), StoreOpened::New);
  EXPECT_FALSE(store.dirty());
  // A flush with no changes succeeds without creating the file, so merely opening a store leaves
  // nothing behind.
  EXPECT_TRUE(store.Flush());
  EXPECT_FALSE(fs::exists(file_));  // nothing to write yet

  store.SetFloat("Volume", 0.0f);
  EXPECT_TRUE(store.dirty());
  ASSERT_TRUE(store.Flush());
  EXPECT_FALSE(store.dirty());
  EXPECT_TRUE(fs::exists(file_));

  // Setting the value already held, like deleting an absent key, is no change and leaves the store
  // clean.
  store.SetFloat("Volume", 0.0f);
  store.DeleteKey("Absent");
  EXPECT_FALSE(store.dirty());
  store.SetFloat("Volume", -0.0f);  // equal as a number, but other bits: must be written
  EXPECT_TRUE(store.dirty());
  ASSERT_TRUE(store.Flush());
  EXPECT_EQ(Bits(PersistentStore::Open(file_).GetFloat("Volume")), Bits(-0.0f));
}

// ---- round trip ---------------------------------------------------------------------------

TEST_F(StoreFile, AwkwardValuesRoundTripExactly) {
  std::string controls;
  // Takes in 0x01 to 0x1F, which JSON strings may not hold unescaped, with 0x7F added below. NUL
  // has entries of its own in the list.
  for (int c = 1; c < 0x20; ++c) controls += static_cast<char>(c);
  controls += '\x7f';
  std::string every_byte_1mb(1 << 20, '\0');
  // Steps through the byte values 0 to 250 in scattered order: index 1 gives 31, and index 9 gives
  // 279 % 251 = 28. Values such as 250 cannot occur in UTF-8, so the block has to survive as raw
  // bytes.
  for (size_t i = 0; i < every_byte_1mb.size(); ++i)
    every_byte_1mb[i] = static_cast<char>(i * 31 % 251);
  // Mixes text that fits a JSON string as it is with bytes that are not valid UTF-8 and need
  // another form. The entry that looks like the store's own base64 object has to come back as the
  // text it is.
  const std::vector<std::string> strings = {
      "",
      std::string("\0", 1),
      std::string("before\0after", 12),
      "\xff",
      "\xc0\xaf",          // overlong '/'
      "\xed\xa0\x80",      // a UTF-16 surrogate
      "\xf4\x90\x80\x80",  // past U+10FFFF
      "cut \xe2\x82",      // a sequence cut short at the end
      "quote \" backslash \\ slash / tab \t",
      controls,
      "\xf0\x9f\x9a\x9a h\xc3\xa9 \xe2\x82\xac",  // emoji, accents, euro sign
      R"({"base64": "AA=="})",                  // looks like the encoding, is plain text
      std::string(1 << 20, 'x'),
      every_byte_1mb,
  };
  // Covers both zeros, the smallest and largest magnitudes, values with no exact binary form, and
  // infinities and NaNs, which JSON numbers cannot express. The literal 16777217 is 2^24 + 1,
  // which a float cannot hold, so the stored value is already a rounded one.
  const std::vector<float> floats = {
      0.0f,
      -0.0f,
      std::numeric_limits<float>::denorm_min(),
      -std::numeric_limits<float>::denorm_min(),
      std::numeric_limits<float>::min(),
      std::numeric_limits<float>::max(),
      std::numeric_limits<float>::lowest(),
      0.1f,
      1.0f / 3.0f,
      16777217.0f,
      std::numeric_limits<float>::infinity(),
      -std::numeric_limits<float>::infinity(),
      std::numeric_limits<float>::quiet_NaN(),
      std::bit_cast<float>(0xffc00000u),  // the NaN that 0.0f / 0.0f gives on x86
      std::bit_cast<float>(0x7f800001u),  // a signalling NaN
      std::bit_cast<float>(0x7fffffffu),
  };
  const std::vector<int32_t> ints = {std::numeric_limits<int32_t>::min(),
                                     std::numeric_limits<int32_t>::max(), 0, -1};

  {
    PersistentStore store = PersistentStore::Open(file_);
    for (size_t i = 0; i < strings.size(); ++i) {
      store.SetString("s" + std::to_string(i), strings[i]);
      // The prefix keeps these keys clear of the numbered ones, and the stored index shows later
      // which string each key came from.
      store.SetInt("key:" + strings[i], static_cast<int32_t>(i));  // the same bytes as keys
    }
    for (size_t i = 0; i < floats.size(); ++i) store.SetFloat("f" + std::to_string(i), floats[i]);
    for (size_t i = 0; i < ints.size(); ++i) store.SetInt("i" + std::to_string(i), ints[i]);
    ASSERT_TRUE(store.Flush());
  }

  ScopedCapture log;
  PersistentStore store = PersistentStore::Open(file_);
  ASSERT_EQ(store.opened(), StoreOpened::Loaded);
  EXPECT_FALSE(log->Contains(LogLevel::Error, ""));
  // 14 strings used twice, 16 floats and 4 ints make 48 entries. Two keys that merged on the way
  // through the file would make the count smaller.
  EXPECT_EQ(store.size(), 2 * strings.size() + floats.size() + ints.size());
  for (size_t i = 0; i < strings.size(); ++i) {
    SCOPED_TRACE("string " + std::to_string(i));
    EXPECT_TRUE(store.GetString("s" + std::to_string(i)) == strings[i]);  // no 1 MB diff output
    // The default of -1 matches no index, so a missing key cannot pass for index 0.
    EXPECT_EQ(store.GetInt("key:" + strings[i], -1), static_cast<int32_t>(i));
  }
  // Compared as bits, so the sign of a zero and the payload of each NaN, signalling ones included,
  // must survive.
  for (size_t i = 0; i < floats.size(); ++i)
    EXPECT_EQ(Bits(store.GetFloat("f" + std::to_string(i))), Bits(floats[i])) << "float " << i;
  for (size_t i = 0; i < ints.size(); ++i)
    EXPECT_EQ(store.GetInt("i" + std::to_string(i)), ints[i]);
}

TEST_F(StoreFile, OrdinaryContentIsPlainReadableJson) {
  PersistentStore store = PersistentStore::Open(file_);
  store.SetInt("TotalCash", 500);
  store.SetFloat("MusicVolume", 0.75f);
  store.SetString("Driver", "Ann");
  // Neither the key nor the value is valid UTF-8, so both are written as base64 objects: the byte
  // FF becomes "/w==" and the bytes 00 FF become "AP8=".
  store.SetString("\xff", std::string("\0\xff", 2));
  store.SetFloat("Broken", std::numeric_limits<float>::infinity());
  ASSERT_TRUE(store.Flush());

  // Entries stand in key order, with the FF key last because its byte is the highest. Infinity has
  // no JSON number, so it is written as the text "inf".
  const auto expected = nlohmann::json::parse(R"({
    "roadhaul_store": 1,
    "entries": [
      {"key": "Broken", "float": "inf"},
      {"key": "Driver", "string": "Ann"},
      {"key": "MusicVolume", "float": 0.75},
      {"key": "TotalCash", "int": 500},
      {"key": {"base64": "/w=="}, "string": {"base64": "AP8="}}
    ]})");
  const std::string text = ReadBytes(file_);
  // Compares parsed documents, so layout does not matter here, but the order of the entries array
  // does.
  EXPECT_EQ(nlohmann::json::parse(text), expected);
  EXPECT_EQ(text, store.ToText());
  EXPECT_NE(store.Describe().find("\"TotalCash\" int 500\n"), std::string::npos);
  EXPECT_NE(store.Describe().find("\"\\xFF\" string \"\\x00\\xFF\"\n"), std::string::npos);
}

// ---- opening ------------------------------------------------------------------------------

TEST_F(StoreFile, UnreadableFilesAreReportedMovedAsideAndKeptIntact) {
  // Each case pairs the exact bytes of a file with a fragment of the log line it must cause, so a
  // refusal for the wrong reason fails too.
  struct Case {
    const char* what;
    std::string bytes;
    const char* reason;  // part of the log line
  };
  const std::string good = R"({"roadhaul_store": 1, "entries": [{"key": "TotalCash", "int": 500}]})";
  // Wraps entry text in an otherwise valid document, so the entry itself is the only thing that
  // can be refused.
  const auto doc = [](const std::string& entries) {
    return R"({"roadhaul_store": 1, "entries": [)" + entries + "]}";
  };
  // The number cases sit just past a limit or well beyond it: 2147483648 is one more than the
  // largest 32-bit int, 1e39 fits a double but not a float, and 4E586 does not fit a double
  // either.
  const std::vector<Case> cases = {
      {"empty file", "", "not valid JSON"},
      {"truncated", good.substr(0, good.size() / 2), "not valid JSON"},
      {"not JSON", "TotalCash=500\n", "not valid JSON"},
      {"invalid UTF-8", doc(R"({"key": "Driver", "string": ")" "\xff" R"("})"), "not valid JSON"},
      {"top level is an array", "[1, 2]", "not an object"},
      {"unknown top-level member", R"({"roadhaul_store": 1, "entries": [], "x": 0})",
       "unknown member"},
      {"no version", R"({"entries": []})", "format version"},
      {"future version", R"({"roadhaul_store": 2, "entries": []})", "format version 2"},
      {"entries not an array", R"({"roadhaul_store": 1, "entries": {}})", "\"entries\" array"},
      {"entry not an object", doc("3"), "entry 0 is a JSON number"},
      {"entry without key", doc(R"({"int": 1})"), "no \"key\""},
      {"entry without value", doc(R"({"key": "a"})"), "exactly one of"},
      {"entry with two values", doc(R"({"key": "a", "int": 1, "float": 1.0})"), "exactly one of"},
      {"int as text", doc(R"({"key": "a", "int": "500"})"), "\"int\" is not an integer"},
      {"int with a fraction", doc(R"({"key": "a", "int": 1.5})"), "\"int\" is not an integer"},
      {"int past 32 bits", doc(R"({"key": "a", "int": 2147483648})"), "32-bit range"},
      {"float as bool", doc(R"({"key": "a", "float": true})"), "\"float\" is not a float"},
      {"float past 32 bits", doc(R"({"key": "a", "float": 1e39})"), "32-bit float"},
      {"float as other text", doc(R"({"key": "a", "float": "NaN"})"), "\"NaN\""},
      {"string as number", doc(R"({"key": "a", "string": 5})"), "neither a string"},
      {"bad base64", doc(R"({"key": {"base64": "A*=="}, "int": 1})"), "invalid base64"},
      {"repeated key", doc(R"({"key": "a", "int": 1}, {"key": "a", "int": 2})"), "repeats a key"},
      // A repeated name would keep only its last value: the first entry list would be lost.
      {"repeated member", R"({"roadhaul_store": 1, "entries": [{"key": "a", "int": 1}], "entries": []})",
       "\"entries\" appears twice"},
      {"repeated member in an entry", doc(R"({"key": "a", "int": 1, "int": 2})"), "\"int\" appears twice"},
      // The parser throws more than syntax errors: a number past a double is one of them.
      {"number past a double", doc(R"({"key": "a", "float": 4E586})"), "number overflow"},
      {"version past a double", R"({"roadhaul_store": 1e400, "entries": []})", "number overflow"},
  };
  // All cases share one folder: every copy moved aside must survive the ones after it, even
  // when several land in the same second.
  std::vector<std::pair<fs::path, std::string>> asides;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Overwrites the store that the previous case saved under the same name.
    WriteBytes(file_, c.bytes);
    ScopedCapture log;
    PersistentStore store = PersistentStore::Open(file_);
    // A fatal check, because the rest of the loop body relies on there being an aside file to look
    // at.
    ASSERT_EQ(store.opened(), StoreOpened::MovedAside);
    EXPECT_EQ(store.size(), 0u);
    const fs::path aside = store.asidePath();
    EXPECT_EQ(aside.parent_path(), dir_);
    EXPECT_TRUE(aside.filename().string().starts_with("store.json.unreadable-")) << aside;
    // The bytes must be moved as they were, so that nothing the player had in the file is lost by
    // opening it.
    EXPECT_EQ(ReadBytes(aside), c.bytes);
    EXPECT_FALSE(fs::exists(file_));
    EXPECT_TRUE(log->Contains(LogLevel::Error, file_.string()));
    EXPECT_TRUE(log->Contains(LogLevel::Error, "aside to \"" + aside.string() + "\""));
    EXPECT_TRUE(log->Contains(LogLevel::Error, c.reason));
    asides.emplace_back(aside, c.bytes);

    // The empty store is usable and saves over the now free name.
    store.SetInt("TotalCash", 1);
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(PersistentStore::Open(file_).GetInt("TotalCash"), 1);
  }
  // Checked again after the last case: a later file moved to an already used name would have
  // overwritten an earlier one, which the check inside the loop could not see.
  for (const auto& [aside, bytes] : asides) EXPECT_EQ(ReadBytes(aside), bytes) << aside;
  // One aside file for each case plus the current store.json, so no temporary file is left either.
  EXPECT_EQ(FolderNames().size(), cases.size() + 1);
}

TEST_F(StoreFile, FileThatCannotBeReadIsLeftAloneAndNeverWritten) {
  fs::create_directories(file_);  // a folder where the file should be
  // Something inside the folder, so that removing or replacing the folder would be noticed.
  WriteBytes(file_ / "keep", "precious");
  ScopedCapture log;
  PersistentStore store = PersistentStore::Open(file_);
  EXPECT_EQ(store.opened(), StoreOpened::LeftAlone);
  EXPECT_TRUE(log->Contains(LogLevel::Error, "it is a folder, not a regular file"));
  store.SetInt("TotalCash", 1);
  // A store that left its file alone refuses to write for as long as it is open. The change stays
  // in memory and the store stays dirty.
  EXPECT_FALSE(store.Flush());
  EXPECT_TRUE(log->Contains(LogLevel::Error, "not writing \"" + file_.string()));
  EXPECT_TRUE(store.dirty());
  EXPECT_EQ(ReadBytes(file_ / "keep"), "precious");
  EXPECT_EQ(FolderNames(), (std::set<std::string>{"store.json"}));
}

// Opening a FIFO for reading waits for a writer: the store must look before it opens.
TEST_F(StoreFile, AFifoIsLeftAloneWithoutWaitingForAWriter) {
  ASSERT_EQ(::mkfifo(file_.c_str(), 0600), 0);
  ScopedCapture log;
  // Opened on another thread, so that the test can give up waiting if the call blocks.
  auto opening = std::async(std::launch::async, [&] { return PersistentStore::Open(file_).opened(); });
  // The future from std::async waits in its destructor, so a stuck Open() has to be released here;
  // otherwise leaving through FAIL() would hang as well.
  if (opening.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
    const int unblock = ::open(file_.c_str(), O_WRONLY | O_NONBLOCK);  // lets the stuck open return
    // Waits before closing the write end, so the reader has got through its open by the time the
    // writer goes away.
    opening.wait();
    if (unblock >= 0) ::close(unblock);
    FAIL() << "Open() blocked on the FIFO";
  }
  EXPECT_EQ(opening.get(), StoreOpened::LeftAlone);
  EXPECT_TRUE(log->Contains(LogLevel::Error, "it is a FIFO (named pipe), not a regular file"));
  EXPECT_EQ(fs::status(file_).type(), fs::file_type::fifo);
}

TEST_F(StoreFile, OpenCreatesItsFolderAndRemovesLeftoverTemporaryFiles) {
  const fs::path nested = dir_ / "saves" / "slot" / "store.json";
  {
    PersistentStore store = PersistentStore::Open(nested);
    EXPECT_EQ(store.opened(), StoreOpened::New);
    store.SetInt("TotalCash", 500);
    ASSERT_TRUE(store.Flush());
  }
  const fs::path folder = nested.parent_path();
  // Named like a temporary file of this store, from a write that was cut short. The next one
  // differs only in its base name and belongs to another store in the same folder, so opening this
  // store must leave it in place.
  WriteBytes(folder / "store.json.tmp-12345-0", "half a wri");
  WriteBytes(folder / "other.json.tmp-12345-0", "another store's");
  PersistentStore store = PersistentStore::Open(nested);
  EXPECT_EQ(store.opened(), StoreOpened::Loaded);
  EXPECT_EQ(store.GetInt("TotalCash"), 500);
  EXPECT_FALSE(fs::exists(folder / "store.json.tmp-12345-0"));
  EXPECT_TRUE(fs::exists(folder / "other.json.tmp-12345-0"));
}

TEST_F(StoreFile, FreshStartsEmptyAndKeepsTheOldFileUntilTheNextFlush) {
  {
    PersistentStore store = PersistentStore::Open(file_);
    store.SetInt("TotalCash", 500);
    ASSERT_TRUE(store.Flush());
  }
  const std::string before = ReadBytes(file_);
  ScopedCapture log;
  PersistentStore store = PersistentStore::Open(file_, /*fresh=*/true);
  EXPECT_EQ(store.opened(), StoreOpened::Fresh);
  EXPECT_EQ(store.size(), 0u);
  EXPECT_TRUE(log->Contains(LogLevel::Info, "\"" + file_.string() + "\" was not read"));
  // Compared before the flush: opening fresh must not touch the old file, so its contents last
  // until new ones are written.
  EXPECT_EQ(ReadBytes(file_), before);
  EXPECT_TRUE(store.dirty());  // so the write-back at quit does replace it
  ASSERT_TRUE(store.Flush());
  EXPECT_EQ(PersistentStore::Open(file_).size(), 0u);
}

TEST_F(StoreFile, FailedFlushIsReportedAndKeepsTheChanges) {
  // A path cannot continue through a regular file, so neither the folder nor the store file can be
  // created there. This does not depend on permissions, which would not stop a test run as root.
  WriteBytes(dir_ / "blocker", "a file, not a folder");
  const fs::path file = dir_ / "blocker" / "store.json";
  ScopedCapture log;
  PersistentStore store = PersistentStore::Open(file);
  store.SetInt("TotalCash", 500);
  EXPECT_FALSE(store.Flush());
  EXPECT_TRUE(log->Contains(LogLevel::Error, "cannot write \"" + file.string() + "\""));
  EXPECT_TRUE(store.dirty());
  EXPECT_EQ(store.GetInt("TotalCash"), 500);
}

// ---- the crash promise --------------------------------------------------------------------

// One generation of content: every value says which generation wrote it, so a file mixing two
// writes shows. Even generations are set A, odd ones set B; each set has a key the other lacks.
constexpr size_t kPayloadBytes = 64 * 1024;

void WriteGeneration(PersistentStore& store, int32_t generation) {
  // Generation 3, for example, has tag B: it fills the payload with B, sets half to 1.5, removes
  // only_A and sets only_B to 3. Calling this with successive numbers swaps the key set each time,
  // so the previous set's key must really be gone.
  const char tag = generation % 2 == 0 ? 'A' : 'B';
  store.SetString("payload", std::string(kPayloadBytes, tag));
  store.SetString("tag", std::string(1, tag));
  store.SetInt("generation", generation);
  store.SetFloat("half", static_cast<float>(generation) * 0.5f);
  store.DeleteKey(tag == 'A' ? "only_B" : "only_A");
  store.SetInt(tag == 'A' ? "only_A" : "only_B", generation);
}

void ExpectOneGeneration(const PersistentStore& store) {
  // A missing generation reads as -1, and the comparison of the key list then fails because
  // "generation" is not in it.
  const int32_t generation = store.GetInt("generation", -1);
  const char tag = generation % 2 == 0 ? 'A' : 'B';
  const std::string only = tag == 'A' ? "only_A" : "only_B";
  EXPECT_EQ(store.Keys(),
            (std::vector<std::string>{"generation", "half", only, "payload", "tag"}));
  EXPECT_EQ(store.GetString("tag"), std::string(1, tag));
  // EXPECT_TRUE keeps a mismatch from printing two 64 KiB strings.
  EXPECT_TRUE(store.GetString("payload") == std::string(kPayloadBytes, tag));
  EXPECT_EQ(store.GetFloat("half"), static_cast<float>(generation) * 0.5f);
  EXPECT_EQ(store.GetInt(only), generation);
}

// The child: writes generation after generation, telling the parent each one Flush() finished.
[[noreturn]] void RunWriter(const fs::path& file, int done_fd) {
  // Runs in a forked child, so every way out is _exit: returning or throwing into the test
  // framework would run the parent's remaining tests and teardown a second time. The exit codes 2,
  // 3 and 4 tell the parent which step failed.
  try {
    PersistentStore store = PersistentStore::Open(file);
    // Carries on from the generation on disk, so the numbers keep rising from one round to the
    // next.
    int32_t generation = store.GetInt("generation");
    for (;;) {
      WriteGeneration(store, ++generation);
      if (!store.Flush()) _exit(2);
      // Sent only after Flush() has returned, so each number the parent reads stands for a
      // generation that must be on disk. A write this small to a pipe is not split, so the parent
      // gets whole numbers.
      if (::write(done_fd, &generation, sizeof generation) != sizeof generation) _exit(3);
    }
  } catch (...) {
    _exit(4);
  }
}

// Reads one reported number and retries if a signal interrupts the read. False means end of file,
// a failed read or an incomplete number, and so ends the caller's loop.
bool ReadGeneration(int fd, int32_t* generation) {
  for (;;) {
    ssize_t n = ::read(fd, generation, sizeof *generation);
    if (n < 0 && errno == EINTR) continue;
    return n == sizeof *generation;
  }
}

TEST_F(StoreCrash, WriterKilledAtAnyMomentLeavesOneCompleteGeneration) {
  {
    PersistentStore store = PersistentStore::Open(file_);
    // Puts a complete generation 0 on disk first, so even the first round has an old file to
    // replace.
    WriteGeneration(store, 0);
    ASSERT_TRUE(store.Flush());
  }
  const unsigned seed = std::random_device{}();
  // Shows the seed with any failure, so the same series of delays can be used again, though the
  // exact moment of a kill still depends on scheduling.
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delay_us(0, 20000);

  int32_t on_disk = 0;
  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      // Never returns, so the child cannot reach the parent's code below.
      RunWriter(file_, fds[1]);
    }
    ::close(fds[1]);

    // Kill only once the child is writing, so every round lands somewhere in the loop.
    int32_t finished = 0;
    // Blocks until the child's first report, or returns false at end of file if the child stopped
    // before sending one.
    const bool started = ReadGeneration(fds[0], &finished);
    if (started) std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    // Once the child has been collected it can no longer write, so the file examined below stays
    // still.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(started) << "the writer stopped before its first flush, status " << status;
    // Death by SIGKILL shows that the writer was still in its loop; an exit code would mean that a
    // flush or a report had failed before the kill.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    // Drains the numbers still in the pipe and keeps the last. The loop ends because both write
    // ends are closed by now, the parent's by hand and the child's by its death; with one still
    // open the read would wait forever.
    for (int32_t next; ReadGeneration(fds[0], &next);) finished = next;
    ::close(fds[0]);

    ScopedCapture log;
    PersistentStore store = PersistentStore::Open(file_);
    ASSERT_EQ(store.opened(), StoreOpened::Loaded);
    EXPECT_FALSE(log->Contains(LogLevel::Error, ""));
    // A finished flush is on disk; the one cut short may or may not be.
    on_disk = store.GetInt("generation", -1);
    // If the last report was 7, the disk may hold 7, or 8 when the kill fell after the file was
    // replaced but before the report. A lower number would mean a finished flush was lost.
    EXPECT_TRUE(on_disk == finished || on_disk == finished + 1)
        << "on disk " << on_disk << ", last finished " << finished;
    ExpectOneGeneration(store);
    EXPECT_EQ(FolderNames(), (std::set<std::string>{"store.json"}));  // leftovers removed
    // Later rounds build on the file this one left, so going on after a failure would only add
    // errors that follow from it.
    if (HasFatalFailure() || HasFailure()) break;
  }
  // Counting starts at 0 and each of the 30 rounds finishes at least one flush before the kill, so
  // the last number on disk must be 30 or more.
  EXPECT_GE(on_disk, 30);
}

}  // namespace
}  // namespace eng
