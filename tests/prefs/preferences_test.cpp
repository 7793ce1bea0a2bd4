/*
 * Exercises the preferences store through its file: values are set, flushed or saved on closing,
 * and read back by a second store on the same path. A damaged or unreadable file must be moved
 * aside under a new name, reported in one log line, and must not stop the store from working. The
 * tests share a fixture that owns the folder, the path and a capturing logger, so a store has to
 * be closed before its successor is opened if the successor is to see its writes.
 */
#include "platform/prefs/preferences.h"

#include <climits>
#include <memory>

#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/prefs/file_bytes.h"

namespace {

using eng::PreferencesStore;

class PreferencesTest : public ::testing::Test {
protected:
    // Capturing starts before a store is opened, because opening is what logs damage.
    void SetUp() override { log.StartCapture(); }

    // Each call reads the file afresh. Dropping the returned pointer closes the store, which also
    // saves what is still pending.
    std::unique_ptr<PreferencesStore> Open() { return std::make_unique<PreferencesStore>(file, log); }

    /// The one set-aside file in the folder ("" when there is none or more than one).
    std::string OnlySetAsideFile() const {
        std::string found;
        int count = 0;
        // Both statements after the if belong to it through the comma, so found and count change
        // together.
        for (const auto& name : folder.Entries())
            if (name.starts_with("preferences.txt.damaged-")) found = folder.File(name), ++count;
        return count == 1 ? found : "";
    }

    // Must stay above file, whose initializer calls folder.File; members are initialized in the
    // order they are declared.
    test_support::TempFolder folder{"tb-prefs"};
    std::string file = folder.File("preferences.txt");
    eng::Logger log;
};

TEST_F(PreferencesTest, AbsentKeysReadZeroAndEmptyText) {
    auto store = Open();
    EXPECT_EQ(store->GetInt("Coins"), 0);
    EXPECT_EQ(store->GetString("PlayerName"), "");
    EXPECT_FALSE(store->HasKey("Coins"));
    EXPECT_TRUE(log.Captured().empty());
    // A key of the other type reads as absent too.
    store->SetInt("n", 5);
    // The keys "n" and "t" are present here, so the defaults below come from the type mismatch and
    // not from a missing key.
    store->SetString("t", "x");
    EXPECT_EQ(store->GetString("n"), "");
    EXPECT_EQ(store->GetInt("t"), 0);
}

TEST_F(PreferencesTest, AnyKeyAndValueBytesSurviveAReopen) {
    // The explicit lengths 8 and 5 keep the NUL bytes; without them the strings would end at the
    // first NUL. The entry with the "fake" key imitates lines of the file itself, so a missing
    // escape would show up as a false entry.
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"PlayerName", "Anna"},
        {"", "empty key"},
        {"line\nbreak\r\n", "two\nlines\n"},
        {"quote\"d", "say \"hi\""},
        {"back\\slash\\", "\\n is not a newline\\"},
        {"ünïcødé ключ 🎯", "名前 🚀"},
        {std::string("nul\0byte", 8), std::string("\0\x01\x1f\x7f\t", 5)},
        {"text \"fake\" \"line\"", "int \"Coins\" 99\n"},
        {"bytes", "\xff\xfe not utf-8"},
    };
    // The two limits check that the full 32-bit range is written and parsed without overflow.
    const std::vector<std::pair<std::string, int32_t>> ints = {
        {"Coins", 1200}, {"min", INT32_MIN}, {"max", INT32_MAX}, {"minus one", -1}, {"zero", 0}};
    {
        // The inner scope closes this store, so the one opened after it can know the values only
        // from the file.
        auto store = Open();
        for (const auto& [k, v] : texts) store->SetString(k, v);
        for (const auto& [k, v] : ints) store->SetInt(k, v);
        ASSERT_TRUE(store->Flush());
    }
    auto store = Open();
    for (const auto& [k, v] : texts) EXPECT_EQ(store->GetString(k), v) << "key " << k;
    for (const auto& [k, v] : ints) EXPECT_EQ(store->GetInt(k), v) << "key " << k;
    // Nine texts and five numbers make 14 keys. A larger count would mean that a line break or
    // quote inside a value was read as another entry.
    EXPECT_EQ(store->Keys().size(), texts.size() + ints.size());
    EXPECT_TRUE(log.Captured().empty());
}

TEST_F(PreferencesTest, WritingTheOtherTypeChangesTheKeysType) {
    {
        auto store = Open();
        store->SetInt("k", 7);
        store->SetString("k", "seven");
        // A key holds one value of one type, so the earlier 7 must be gone and not merely hidden
        // behind the text.
        EXPECT_EQ(store->GetInt("k"), 0);
        EXPECT_EQ(store->GetString("k"), "seven");
        store->Flush();
    }
    // Reopening shows that the file also holds only the later type; a leftover int line would make
    // the key appear twice, which counts as damage.
    auto store = Open();
    EXPECT_EQ(store->GetString("k"), "seven");
    EXPECT_EQ(store->GetInt("k"), 0);
    store->SetInt("k", 8);
    EXPECT_EQ(store->GetInt("k"), 8);
    EXPECT_EQ(store->GetString("k"), "");
}

TEST_F(PreferencesTest, DeleteAllErasesEveryKeyFromTheFileToo) {
    {
        auto store = Open();
        store->SetInt("Coins", 10);
        store->SetString("PlayerName", "Anna");
        // Puts both keys on disk first, so that the second flush has something to erase.
        store->Flush();
        store->DeleteAll();
        EXPECT_FALSE(store->HasKey("Coins"));
        store->Flush();
    }
    EXPECT_TRUE(Open()->Keys().empty());
}

TEST_F(PreferencesTest, ClosingTheStoreSavesWritesNotYetFlushed) {
    // The temporary store is destroyed at the end of this statement, and closing it does the save.
    // The next line therefore opens a file that already holds 42.
    Open()->SetInt("Coins", 42);
    EXPECT_EQ(Open()->GetInt("Coins"), 42);
}

// One faulty file: what names the test, so it has to be unique and made of letters, digits and
// underscores.
struct DamagedCase {
    const char* what;
    std::string content;
    const char* reasonPart;  // expected in the log line
    std::vector<std::string> keptKeys = {};  // the well-formed entries the store keeps
};

class DamagedFileTest : public PreferencesTest, public ::testing::WithParamInterface<DamagedCase> {};

// The first half checks what opening a damaged file does, the second that the store is fully
// usable afterwards.
TEST_P(DamagedFileTest, IsSetAsideWithOneLogLineAndTheStoreKeepsOnlyItsGoodLines) {
    const DamagedCase& c = GetParam();
    WriteFileBytes(file, c.content);

    auto store = Open();
    // Keys are compared as a list, so keptKeys must be given in the order in which Keys returns
    // them.
    EXPECT_EQ(store->Keys(), c.keptKeys);
    const std::string setAside = OnlySetAsideFile();
    ASSERT_NE(setAside, "");
    // The set-aside copy keeps the original bytes, including the lines that could not be read.
    EXPECT_EQ(ReadFileBytes(setAside), c.content);
    // With "out_of_range", key "a" is kept and the file exists again at once; with "empty",
    // nothing is kept and no file appears until a flush.
    EXPECT_EQ(std::filesystem::exists(file), !c.keptKeys.empty());  // what was kept is on disk already
    ASSERT_EQ(log.Captured().size(), 1u);
    const std::string& line = log.Captured()[0];
    EXPECT_NE(line.find(file), std::string::npos) << line;
    EXPECT_NE(line.find(c.reasonPart), std::string::npos) << line;
    EXPECT_NE(line.find(setAside), std::string::npos) << line;

    store->SetInt("Coins", 5);
    ASSERT_TRUE(store->Flush());
    // Closed before the log is cleared, so that the last check sees only what reopening logs.
    store.reset();
    log.ClearCaptured();
    auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("Coins"), 5);
    // A kept "Coins" now holds 5 instead of its old 90, which is why only the presence of the keys
    // is checked.
    for (const std::string& key : c.keptKeys) EXPECT_TRUE(reopened->HasKey(key)) << key;
    EXPECT_TRUE(log.Captured().empty());
}

const std::string kHeader = "tankbattle-preferences 1\n";

INSTANTIATE_TEST_SUITE_P(
    Faults, DamagedFileTest,
    ::testing::Values(DamagedCase{"empty", "", "line 1"}, DamagedCase{"no_header", "int \"Coins\" 5\n", "line 1"},
                      DamagedCase{"later_version", "tankbattle-preferences 2\n", "line 1"},
                      DamagedCase{"not_a_number", kHeader + "int \"Coins\" 12x\n", "line 2"},
                      DamagedCase{"out_of_range", kHeader + "int \"a\" 1\nint \"b\" 2147483648\n", "line 3", {"a"}},
                      DamagedCase{"cut_short", kHeader + "int \"Coins\" 5", "line 2"},
                      DamagedCase{"cut_after_good_lines", kHeader + "int \"MaxLevel\" 7\ntext \"PlayerName\" \"Ann", "line 3",
                                  {"MaxLevel"}},
                      DamagedCase{"one_bad_line_among_good", kHeader + "int \"Coins\" 90\nint \"MaxLevel\" x\nint \"Sound\" 1\n",
                                  "line 3", {"Coins", "Sound"}},
                      DamagedCase{"unclosed_quote", kHeader + "text \"a\" \"open\n", "line 2"},
                      DamagedCase{"unknown_escape", kHeader + "text \"a\" \"\\q\"\n", "line 2"},
                      DamagedCase{"twice", kHeader + "int \"a\" 1\ntext \"a\" \"x\"\n", "line 3", {"a"}},
                      DamagedCase{"unknown_kind", kHeader + "float \"a\" 1.5\n", "line 2"},
                      DamagedCase{"binary", std::string("\x89PNG\r\n\x1a\n\0\0", 10), "line 1"}),
    [](const auto& test) { return std::string(test.param.what); });

TEST_F(PreferencesTest, ASecondDamagedFileNeverReplacesTheFirstSetAsideFile) {
    WriteFileBytes(file, "first damage\n");
    // The store is dropped at once. It kept no entries, so the path is free for the second damaged
    // file.
    Open();
    WriteFileBytes(file, "second damage\n");
    Open();
    std::vector<std::string> contents;
    for (const auto& name : folder.Entries())
        if (name.starts_with("preferences.txt.damaged-")) contents.push_back(ReadFileBytes(folder.File(name)));
    // Folder order follows the set-aside names, which need not follow the order of damage, so the
    // contents are sorted.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first damage\n", "second damage\n"}));
    EXPECT_EQ(log.Captured().size(), 2u);
}

TEST_F(PreferencesTest, AnUnreadableFileIsSetAsideLikeADamagedOne) {
    std::filesystem::create_directory(file);  // reading a folder fails
    // A file inside shows later that the folder was moved whole and not emptied or deleted.
    WriteFileBytes(file + "/inside", "kept");

    auto store = Open();
    EXPECT_TRUE(store->Keys().empty());
    const std::string setAside = OnlySetAsideFile();
    ASSERT_NE(setAside, "");
    EXPECT_EQ(ReadFileBytes(setAside + "/inside"), "kept");
    ASSERT_EQ(log.Captured().size(), 1u);
    EXPECT_NE(log.Captured()[0].find("cannot be read"), std::string::npos) << log.Captured()[0];
    store->SetInt("Coins", 1);
    // Succeeds because setting the folder aside freed the path for a regular file.
    EXPECT_TRUE(store->Flush());
}

TEST_F(PreferencesTest, AFailedFlushLeavesTheOldFileAndKeepsTheWritesPending) {
    if (::geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions; see the file-size-limit test";
    auto store = Open();
    store->SetInt("Coins", 1);
    ASSERT_TRUE(store->Flush());
    const std::string before = ReadFileBytes(file);

    ::chmod(folder.path.c_str(), 0555);
    // The folder is now read-only, so no file can be created or renamed in it.
    store->SetInt("Coins", 2);
    EXPECT_FALSE(store->Flush());
    EXPECT_EQ(ReadFileBytes(file), before);
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"preferences.txt"});
    EXPECT_TRUE(log.CapturedContains("Could not save preferences"));

    ::chmod(folder.path.c_str(), 0755);
    // Nothing is set again before this flush, so the 2 can reach the disk only if the failed flush
    // left it pending.
    EXPECT_TRUE(store->Flush());
    store.reset();
    EXPECT_EQ(Open()->GetInt("Coins"), 2);
}

}  // namespace
