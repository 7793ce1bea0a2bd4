/*
 * Pins the text form of the preferences in both directions: values to exact bytes, and hand-edited
 * text back to values.
 */
#include "platform/prefs/preferences_format.h"

#include <gtest/gtest.h>

namespace {

// People read and sometimes edit this file; its form is kept stable.
TEST(PreferencesFormat, FileIsOneReadableKeyALineSortedByKey) {
    // Given out of order to show the sorting; byte 1 becomes the four characters \x01, while ü
    // stays as it is.
    eng::PreferenceValues values = {
        {"PlayerName", std::string("Anna \"Tiger\"\n\x01 ü")}, {"Coins", 1200}, {"MaxLevel", -3}};
    EXPECT_EQ(eng::FormatPreferences(values),
              "tankbattle-preferences 1\n"
              "int \"Coins\" 1200\n"
              "int \"MaxLevel\" -3\n"
              "text \"PlayerName\" \"Anna \\\"Tiger\\\"\\n\\x01 ü\"\n");
}

TEST(PreferencesFormat, HandEditedFileWithBlankLinesAndWindowsLineEndsReads) {
    eng::PreferenceValues values;
    std::string error;
    // Hexadecimal 41 is the letter A, so escapes work for printable characters too.
    ASSERT_TRUE(eng::ParsePreferences("tankbattle-preferences 1\r\n\r\nint \"Coins\" 7\r\ntext \"A\" \"\\x41\"\n",
                                      values, error))
        << error;
    EXPECT_EQ(values, (eng::PreferenceValues{{"Coins", 7}, {"A", std::string("A")}}));
}

}  // namespace
