/*
 * Converts the preference map to text and back. Writing emits the header and one line per entry,
 * with AppendQuoted escaping keys and texts so that a newline inside a value never splits a line.
 * Reading cuts the text at newlines, checks the header, and hands each later non-empty line to
 * ParseEntry, which takes it apart from the front with a LineReader. A faulty entry is skipped and
 * reading goes on, while a wrong header or an unfinished last line ends it.
 */
#include "platform/prefs/preferences_format.h"

#include <charconv>

#include <fmt/format.h>

namespace eng {
namespace {

constexpr std::string_view kHeader = "tankbattle-preferences 1";

void AppendQuoted(std::string& out, std::string_view text) {
    out += '"';
    // Unsigned, so that UTF-8 bytes from 0x80 up are not negative and do not fall under the
    // control-byte test below. Byte 0x01 is written as \x01.
    for (unsigned char c : text) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '"': out += "\\\""; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20 || c == 0x7f)
                    out += fmt::format("\\x{:02x}", c);
                else
                    out += static_cast<char>(c);  // bytes of UTF-8 texts stay readable
        }
    }
    out += '"';
}

// Gives -1 for a character that is no hex digit. Capitals are accepted too, although AppendQuoted
// writes small letters.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads one line of the file; `rest` is consumed from the front.
class LineReader {
public:
    explicit LineReader(std::string_view line) : rest_(line) {}

    // Consumes nothing on a mismatch, so the caller can try another word at the same place.
    bool Word(std::string_view word) {
        if (!rest_.starts_with(word)) return false;
        rest_.remove_prefix(word.size());
        return true;
    }

    bool Space(std::string& error) {
        if (Word(" ")) return true;
        error = "expected a space";
        return false;
    }

    // Undoes AppendQuoted and stops just behind the closing quote. After a failure `out` may hold
    // part of the text, so callers must drop it.
    bool Quoted(std::string& out, std::string& error) {
        if (!Word("\"")) {
            error = "expected a quoted text";
            return false;
        }
        out.clear();
        while (!rest_.empty()) {
            char c = rest_.front();
            rest_.remove_prefix(1);
            if (c == '"') return true;
            if (c != '\\') {
                out += c;
                continue;
            }
            // A backslash as the last character has nothing to escape; leaving the loop reports
            // the text as not closed.
            if (rest_.empty()) break;
            char e = rest_.front();
            rest_.remove_prefix(1);
            switch (e) {
                case '\\': out += '\\'; break;
                case '"': out += '"'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'x': {
                    // The size is checked before indexing, so a line cut inside an escape is never
                    // read past its end.
                    int hi = rest_.size() >= 2 ? HexDigit(rest_[0]) : -1;
                    int lo = rest_.size() >= 2 ? HexDigit(rest_[1]) : -1;
                    if (hi < 0 || lo < 0) {
                        error = "\\x needs two hex digits";
                        return false;
                    }
                    // For \x1f, 1 * 16 + 15 gives byte 31.
                    out += static_cast<char>(hi * 16 + lo);
                    rest_.remove_prefix(2);
                    break;
                }
                default:
                    error = fmt::format("unknown escape \\{}", e);
                    return false;
            }
        }
        error = "quoted text is not closed";
        return false;
    }

    // Takes the longest number at the front: "12ab" yields 12 and leaves "ab" for AtEnd to reject.
    // from_chars accepts a minus sign but no plus sign or leading space, and 2147483648 is out of
    // range.
    bool Integer(int32_t& out, std::string& error) {
        const char* end = rest_.data() + rest_.size();
        auto [ptr, ec] = std::from_chars(rest_.data(), end, out);
        if (ec == std::errc::result_out_of_range) {
            error = "integer outside the 32-bit range";
            return false;
        }
        if (ec != std::errc() || ptr == rest_.data()) {
            error = "expected an integer";
            return false;
        }
        rest_.remove_prefix(static_cast<size_t>(ptr - rest_.data()));
        return true;
    }

    bool AtEnd(std::string& error) {
        if (rest_.empty()) return true;
        error = "unexpected text after the value";
        return false;
    }

private:
    std::string_view rest_;
};

bool CheckHeader(std::string_view line, std::string& error) {
    if (line == kHeader) return true;
    error = fmt::format("expected the header '{}'", kHeader);
    return false;
}

// Touches `values` only in its last step, once the whole line has proved good, so a rejected line
// leaves no trace.
bool ParseEntry(std::string_view line, PreferenceValues& values, std::string& error) {
    LineReader reader(line);
    // The space is part of the word, so "integer" does not pass for "int".
    bool isInt = reader.Word("int ");
    if (!isInt && !reader.Word("text ")) {
        error = "expected a line starting with 'int' or 'text'";
        return false;
    }
    std::string key;
    if (!reader.Quoted(key, error) || !reader.Space(error)) return false;
    PreferenceValue value;
    if (isInt) {
        int32_t number = 0;
        if (!reader.Integer(number, error)) return false;
        value = number;
    } else {
        std::string text;
        if (!reader.Quoted(text, error)) return false;
        value = std::move(text);
    }
    if (!reader.AtEnd(error)) return false;
    if (values.contains(key)) {
        std::string quoted;
        // Quoting the key again keeps control characters in it from breaking up the error message.
        AppendQuoted(quoted, key);
        error = fmt::format("key {} appears twice", quoted);
        return false;
    }
    values.emplace(std::move(key), std::move(value));
    return true;
}

}  // namespace

// The map is ordered, so equal contents give identical text.
std::string FormatPreferences(const PreferenceValues& values) {
    std::string out(kHeader);
    out += '\n';
    for (const auto& [key, value] : values) {
        const int32_t* number = std::get_if<int32_t>(&value);
        out += number ? "int " : "text ";
        AppendQuoted(out, key);
        out += ' ';
        if (number)
            out += std::to_string(*number);
        else
            AppendQuoted(out, std::get<std::string>(value));
        out += '\n';
    }
    return out;
}

bool ParsePreferences(std::string_view text, PreferenceValues& values, std::string& error) {
    values.clear();
    error.clear();
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        // Safe to split here before unquoting, because newlines inside quotes are stored as the
        // two characters \n.
        size_t newline = text.find('\n');
        if (newline == std::string_view::npos) {
            // Every line the store writes ends with a newline, so this is a cut-off file;
            // the cut line may have lost digits, so it is not kept.
            if (error.empty()) error = fmt::format("line {}: last line is incomplete", lineNumber);
            return false;
        }
        std::string_view line = text.substr(0, newline);
        text.remove_prefix(newline + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);  // tolerate an editor's CRLF line ends

        std::string lineError;
        if (lineNumber == 1) {
            if (!CheckHeader(line, lineError)) {
                error = fmt::format("line 1: {}", lineError);
                return false;  // not our file, or a later version: nothing in it can be trusted
            }
        } else if (!line.empty() && !ParseEntry(line, values, lineError) && error.empty()) {
            // Reached only while no error is recorded, so later faults do not replace the first
            // one.
            error = fmt::format("line {}: {}", lineNumber, lineError);
        }
    }
    // The loop never ran, so the header check did not either; without this, empty input would
    // count as a valid empty store.
    if (lineNumber == 0) {
        error = "line 1: file is empty";
        return false;
    }
    return error.empty();
}

}  // namespace eng
