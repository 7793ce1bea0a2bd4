/*
 * Parses JSON text in one forward pass into a Json document, or yields nullopt on the first thing
 * it does not accept, without saying what was wrong. ParseLevelText tries it first and hands
 * refused text to nlohmann, so refusing good text costs only time, while accepting text that
 * nlohmann rejects, or building another value from it, would change what a level file means. One
 * cursor moves through the text, and each reading step leaves it just past what it consumed. A
 * false result travels straight up and ends the parse.
 */
#include "platform/core/plain_json.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

namespace eng {
namespace {

// nlohmann has no limit; past this the reader leaves the text to it rather than risk the stack.
constexpr int kDeepest = 200;

// Recursive descent: Value picks a branch by the first character, and Object and Array call Value
// for what they contain. The reader points into the caller's text without copying it, so the text
// must outlive it. After a false result the cursor and the output may be half done and must not be
// used.
class Reader {
public:
    explicit Reader(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {}

    bool Document(Json& out) {
        SkipSpace();
        if (!Value(out, 0)) return false;
        SkipSpace();
        // Text left after the value, as in "{} x", makes the document invalid.
        return at_ == end_;
    }

private:
    void SkipSpace() {
        while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')) ++at_;
    }

    // Moves the cursor only on a match, so a caller can test for '}' and then for ','.
    bool Take(char c) {
        if (at_ == end_ || *at_ != c) return false;
        ++at_;
        return true;
    }

    bool Word(std::string_view word) {
        // substr stops at the end of the text, so a cut-off "tru" compares unequal instead of
        // being read past the end.
        if (std::string_view(at_, static_cast<size_t>(end_ - at_)).substr(0, word.size()) != word) return false;
        at_ += word.size();
        return true;
    }

    // Expects leading space to be skipped already. depth counts the containers open around this
    // value, so 200 nested arrays are read and the 201st is refused.
    bool Value(Json& out, int depth) {
        if (at_ == end_) return false;
        switch (*at_) {
            case '{': return Object(out, depth + 1);
            case '[': return Array(out, depth + 1);
            case '"': {
                std::string s;
                if (!String(s)) return false;
                out = std::move(s);
                return true;
            }
            case 't': out = true; return Word("true");
            case 'f': out = false; return Word("false");
            case 'n': out = nullptr; return Word("null");
            default: return Number(out);
        }
    }

    bool Object(Json& out, int depth) {
        if (depth > kDeepest) return false;
        ++at_;  // '{'
        out = Json::object();
        auto& members = out.get_ref<Json::object_t&>();
        SkipSpace();
        // An empty object is accepted only here. After a comma the loop insists on another key, so
        // {"a":1,} fails.
        if (Take('}')) return true;
        std::string key;
        for (;;) {
            key.clear();
            if (!String(key)) return false;
            SkipSpace();
            if (!Take(':')) return false;
            SkipSpace();
            Json& slot = members[key];  // a repeated key takes the later value, as in nlohmann
            if (!Value(slot, depth)) return false;
            SkipSpace();
            if (Take('}')) return true;
            if (!Take(',')) return false;
            SkipSpace();
        }
    }

    bool Array(Json& out, int depth) {
        if (depth > kDeepest) return false;
        ++at_;  // '['
        out = Json::array();
        auto& items = out.get_ref<Json::array_t&>();
        SkipSpace();
        if (Take(']')) return true;
        for (;;) {
            // The new element is filled in place. Its reference stays good because this array does
            // not grow again until Value returns.
            if (!Value(items.emplace_back(), depth)) return false;
            SkipSpace();
            if (Take(']')) return true;
            if (!Take(',')) return false;
            SkipSpace();
        }
    }

    // Appends to out, so the caller passes an empty string. Stretches of plain ASCII are copied in
    // one go; the loop stops at a quote, a backslash, a control character or a non-ASCII byte.
    bool String(std::string& out) {
        if (!Take('"')) return false;
        for (;;) {
            const char* run = at_;
            while (at_ != end_ && *at_ != '"' && *at_ != '\\' && static_cast<unsigned char>(*at_) >= 0x20 &&
                   static_cast<unsigned char>(*at_) < 0x80)
                ++at_;
            out.append(run, at_);
            if (at_ == end_) return false;
            const unsigned char c = static_cast<unsigned char>(*at_);
            if (c == '"') {
                ++at_;
                return true;
            }
            if (c < 0x20) return false;  // a control character must be escaped
            if (c >= 0x80) {
                if (!Utf8Sequence(out)) return false;
                continue;
            }
            ++at_;  // '\\'
            if (at_ == end_) return false;
            switch (*at_++) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u':
                    if (!Escape(out)) return false;
                    break;
                default: return false;
            }
        }
    }

    /// One UTF-8 character of two to four bytes, checked as strictly as nlohmann does.
    bool Utf8Sequence(std::string& out) {
        const auto byte = [&](size_t i) { return static_cast<unsigned char>(at_[i]); };
        const size_t left = static_cast<size_t>(end_ - at_);
        const unsigned char lead = byte(0);
        size_t length = 0;
        // The second byte is narrowed after four leads: E0 and F0 would otherwise allow overlong
        // forms, ED surrogates, and F4 values above U+10FFFF.
        unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        // The length is tested first, so a character cut off by the end of the text is never read
        // past it.
        if (left < length || byte(1) < low || byte(1) > high) return false;
        for (size_t i = 2; i < length; ++i)
            if (byte(i) < 0x80 || byte(i) > 0xBF) return false;
        out.append(at_, length);
        at_ += length;
        return true;
    }

    bool Hex4(uint32_t& value) {
        if (end_ - at_ < 4) return false;
        value = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = *at_++;
            value <<= 4;
            if (c >= '0' && c <= '9') value |= uint32_t(c - '0');
            else if (c >= 'a' && c <= 'f') value |= uint32_t(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') value |= uint32_t(c - 'A' + 10);
            else return false;
        }
        return true;
    }

    /// The rest of a \uXXXX escape (and of the low half of a surrogate pair), written as UTF-8.
    bool Escape(std::string& out) {
        uint32_t code = 0;
        if (!Hex4(code)) return false;
        if (code >= 0xDC00 && code <= 0xDFFF) return false;  // a low half alone
        if (code >= 0xD800 && code <= 0xDBFF) {
            uint32_t low = 0;
            if (!Take('\\') || !Take('u') || !Hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
        return true;
    }

    static bool Digit(const char* p, const char* end) { return p != end && *p >= '0' && *p <= '9'; }

    /// A number as nlohmann types it: negative integers signed, others unsigned, and a fraction,
    /// an exponent or an integer too long for 64 bits a double.
    bool Number(Json& out) {
        const char* start = at_;
        const bool negative = Take('-');
        if (!Digit(at_, end_)) return false;
        // Nothing may follow a leading zero but a fraction or exponent: in "01" the 1 stays unread
        // and the caller refuses it.
        if (*at_ == '0') {
            ++at_;
        } else {
            while (Digit(at_, end_)) ++at_;
        }
        const char* integerEnd = at_;
        bool isFloat = false;
        if (at_ != end_ && *at_ == '.') {
            ++at_;
            if (!Digit(at_, end_)) return false;
            while (Digit(at_, end_)) ++at_;
            isFloat = true;
        }
        if (at_ != end_ && (*at_ == 'e' || *at_ == 'E')) {
            ++at_;
            if (at_ != end_ && (*at_ == '+' || *at_ == '-')) ++at_;
            if (!Digit(at_, end_)) return false;
            while (Digit(at_, end_)) ++at_;
            isFloat = true;
        }
        if (!isFloat) {
            uint64_t magnitude = 0;
            bool fits = true;
            for (const char* p = negative ? start + 1 : start; p != integerEnd && fits; ++p) {
                const uint64_t digit = uint64_t(*p - '0');
                // Tests before multiplying whether another digit fits. With 1844674407370955161 so
                // far, a 5 still fits and a 6 does not.
                fits = magnitude <= (std::numeric_limits<uint64_t>::max() - digit) / 10;
                magnitude = magnitude * 10 + digit;
            }
            if (fits && !negative) {
                out = magnitude;
                return true;
            }
            // The magnitude of the lowest int64_t, 9223372036854775808, has no positive int64_t,
            // so that one value is assigned directly instead of being negated.
            constexpr uint64_t kMostNegative = uint64_t(std::numeric_limits<int64_t>::max()) + 1;
            if (fits && magnitude <= kMostNegative) {
                out = magnitude == kMostNegative ? std::numeric_limits<int64_t>::min() : -int64_t(magnitude);
                return true;
            }
        }
        // from_chars rounds correctly, as strtod does
        double value = 0;
        auto [end, problem] = std::from_chars(start, at_, value);
        // 1e999 ends here, which sends the text to the slower path in ParseLevelText that reports
        // the number with its object and field.
        if (problem != std::errc() || end != at_) return false;  // too large or too small: nlohmann says which
        out = value;
        return true;
    }

    // Next unread byte. A string_view need not end in a zero, so it is compared with end_ before
    // being read.
    const char* at_;
    const char* end_;
};

}  // namespace

// The text "null" gives a present result holding a null Json, which is distinct from nullopt.
std::optional<Json> ParsePlainJson(std::string_view text) {
    Json document;
    if (!Reader(text).Document(document)) return std::nullopt;
    return document;
}

}  // namespace eng
