// The quick level-file reader builds what nlohmann builds, or gives up where nlohmann fails.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/plain_json.h"

namespace {

// What nlohmann makes of a text; nothing where it finds an error.
std::optional<eng::Json> Nlohmann(std::string_view text) {
    eng::Json j = eng::Json::parse(text, nullptr, false);
    if (j.is_discarded()) return std::nullopt;
    return j;
}

// Equal documents with equal number types all the way down (1 and 1.0 compare equal otherwise).
void ExpectSame(const eng::Json& a, const eng::Json& b, const std::string& where) {
    ASSERT_EQ(a.type(), b.type()) << where;
    if (a.is_object()) {
        ASSERT_EQ(a.size(), b.size()) << where;
        for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
            ASSERT_EQ(ia.key(), ib.key()) << where;
            ExpectSame(*ia, *ib, where + "." + ia.key());
        }
    } else if (a.is_array()) {
        ASSERT_EQ(a.size(), b.size()) << where;
        for (size_t i = 0; i < a.size(); ++i) ExpectSame(a[i], b[i], where + "[" + std::to_string(i) + "]");
    } else if (a.is_number_float()) {
        EXPECT_EQ(std::signbit(a.get<double>()), std::signbit(b.get<double>())) << where;
        EXPECT_EQ(a.get<double>(), b.get<double>()) << where;
    } else {
        EXPECT_EQ(a, b) << where;
    }
}

// Each is read as nlohmann reads it: the same document, or given up where nlohmann fails. A text
// nlohmann reads that the quick reader may leave to it (a byte-order mark, a number too small
// for a double) says so.
struct Case {
    const char* text;
    bool mayGiveUp = false;
};

void PrintTo(const Case& c, std::ostream* os) { *os << testing::PrintToString(std::string(c.text)); }

class PlainJsonCase : public ::testing::TestWithParam<Case> {};

TEST_P(PlainJsonCase, ReadsAsNlohmannDoesOrLeavesTheTextToIt) {
    const std::string_view text = GetParam().text;
    auto quick = eng::ParsePlainJson(text);
    auto reference = Nlohmann(text);
    if (!reference) {
        EXPECT_FALSE(quick) << "it must leave this text to nlohmann";
        return;
    }
    if (!quick) {
        EXPECT_TRUE(GetParam().mayGiveUp) << "it gave up on a text it can read";
        return;
    }
    ExpectSame(*quick, *reference, "$");
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PlainJsonCase,
    ::testing::Values(
        Case{R"( {"a": [1, -2, 3.5, -0, -0.0, 1e3, 2E-2, 0.1, 1.7976931348623157e308]} )"},
        Case{"[18446744073709551615, 18446744073709551616, -9223372036854775808, -9223372036854775809]"},
        Case{R"({"k": 1, "k": "later", "nested": {"k": [true, false, null, {}, []]}})"},
        Case{R"(["tab\t quote\" slash\/ back\\ \b\f\n\r", "\u00e9\u20ac\ud83d\ude00", "é€😀"])"},
        Case{"\t\r\n[ ]\n"},
        Case{"\"\\ud800\""}, Case{"\"\\udc00\""}, Case{"\"\\ud800\\u0041\""}, Case{"\"\\x\""},
        Case{"\"\xc3\""}, Case{"\"\xed\xa0\x80\""}, Case{"\"\xf4\x90\x80\x80\""}, Case{"\"\xc0\xaf\""},
        Case{"\"a\x01\""}, Case{"[01]"}, Case{"[1.]"}, Case{"[.5]"}, Case{"[-]"}, Case{"[1e]"}, Case{"[+1]"},
        Case{"[1,]"}, Case{"{\"a\" 1}"}, Case{"{\"a\":1,}"}, Case{"[1] x"}, Case{""}, Case{"tru"},
        Case{"[nul]"}, Case{"/* no */ 1"}, Case{"\xef\xbb\xbf[1]", true}, Case{"[1e999]"}, Case{"[1e-400]", true}));

TEST(PlainJson, LeavesDeepNestingToNlohmann) {
    const std::string deep = std::string(1000, '[') + std::string(1000, ']');
    ASSERT_TRUE(Nlohmann(deep));
    EXPECT_FALSE(eng::ParsePlainJson(deep));
    const std::string shallow = std::string(100, '[') + std::string(100, ']');
    EXPECT_TRUE(eng::ParsePlainJson(shallow));
}

TEST(PlainJson, ReadsEveryShippedLevelFileAsNlohmannDoes) {
    const char* source = std::getenv("TB_SOURCE_DIR");
    ASSERT_TRUE(source) << "TB_SOURCE_DIR names the source tree";
    int files = 0;
    for (auto& entry : std::filesystem::recursive_directory_iterator(std::filesystem::path(source) / "assets")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        auto quick = eng::ParsePlainJson(text.str());
        ASSERT_TRUE(quick) << entry.path();
        ExpectSame(*quick, eng::Json::parse(text.str()), entry.path().string());
        ++files;
    }
    EXPECT_GT(files, 10);
}

}  // namespace
