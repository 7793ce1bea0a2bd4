/*
 * Looks up the fields and receivers of a described class by name, and turns JSON values into typed
 * field values. The readers share one contract: on success they store the value and return true;
 * otherwise they report through Error, return false and leave the target as it was. Vectors,
 * angles and array colours go through one shared helper for number lists. Receiver look-ups need
 * Finish to have sorted the list first.
 */
#include "platform/core/class_info.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace eng {

// [SECTION] Class description

const FieldInfo* ClassInfo::FindField(std::string_view n) const {
    for (const FieldInfo& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

// Binary search for the first entry with the name, then a walk over its overloads. With the sorted
// names Play, Stop, Stop, the name Stop gives the half-open range from 1 to 3; an unknown name
// gives an empty range, both ends equal.
std::pair<const ReceiverInfo*, const ReceiverInfo*> ClassInfo::FindReceivers(std::string_view n) const {
    auto lo = std::lower_bound(receivers.begin(), receivers.end(), n,
                               [](const ReceiverInfo& r, std::string_view v) { return r.name < v; });
    auto hi = lo;
    while (hi != receivers.end() && hi->name == n) ++hi;
    // The result is a pair of plain pointers, valid only while the receivers vector is left
    // unchanged.
    const ReceiverInfo* base = receivers.data();
    return {base + (lo - receivers.begin()), base + (hi - receivers.begin())};
}

// The stable sort keeps overloads of one name in the order they were declared, and the binary
// search in FindReceivers relies on the order by name.
void ClassInfo::Finish() {
    std::stable_sort(receivers.begin(), receivers.end(),
                     [](const ReceiverInfo& a, const ReceiverInfo& b) { return a.name < b.name; });
}

// [SECTION] Reading values

static std::string Describe(const Json& j) {
    std::string s = j.dump();
    if (s.size() > 40) s = s.substr(0, 37) + "...";
    return s;
}

bool FieldReader::ReadDouble(const Json& j, double& out) {
    if (!j.is_number()) {
        Error("expected a number, found " + Describe(j));
        return false;
    }
    out = j.get<double>();
    return true;
}

bool FieldReader::ReadFloat(const Json& j, float& out) {
    if (j.is_string() && (j == "inf" || j == "-inf")) {  // JSON has no infinity
        out = j == "inf" ? kInfinity : -kInfinity;
        return true;
    }
    double d = 0;
    if (!ReadDouble(j, d)) return false;
    // Checked as a double before narrowing: 1e39 fits a double but lies beyond the float range, so
    // it is refused here instead of being cast.
    if (std::abs(d) > std::numeric_limits<float>::max()) {
        Error("number too large for this field: " + Describe(j));
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

bool FieldReader::ReadInt(const Json& j, int32_t& out) {
    // Large unsigned values are tested before the signed read below, where 18446744073709551615
    // would turn into -1 and pass as in range.
    if (j.is_number_unsigned() && j.get<uint64_t>() > static_cast<uint64_t>(INT32_MAX)) {
        Error("integer out of range: " + Describe(j));
        return false;
    }
    if (j.is_number_integer()) {
        auto v = j.get<int64_t>();
        if (v < INT32_MIN || v > INT32_MAX) {
            Error("integer out of range: " + Describe(j));
            return false;
        }
        out = static_cast<int32_t>(v);
        return true;
    }
    // A whole number written with a fraction part still counts: 3.0 reads as 3, while 2.5 falls
    // through to the error. The size test keeps the cast within int32_t.
    if (j.is_number_float() && std::floor(j.get<double>()) == j.get<double>() &&
        std::abs(j.get<double>()) < 2147483647.0) {
        out = static_cast<int32_t>(j.get<double>());
        return true;
    }
    Error("expected a whole number, found " + Describe(j));
    return false;
}

bool FieldReader::ReadBool(const Json& j, bool& out) {
    if (!j.is_boolean()) {
        Error("expected true or false, found " + Describe(j));
        return false;
    }
    out = j.get<bool>();
    return true;
}

bool FieldReader::ReadString(const Json& j, std::string& out) {
    if (!j.is_string()) {
        Error("expected a text, found " + Describe(j));
        return false;
    }
    out = j.get<std::string>();
    return true;
}

// Fills out element by element, so a bad later element leaves earlier ones already written.
// Callers therefore pass a local array and copy it only on success.
static bool ReadFloats(FieldReader& r, const Json& j, float* out, size_t minCount, size_t maxCount,
                       const char* what) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) {
        r.Error(std::string("expected ") + what + ", found " + Describe(j));
        return false;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) {
            r.Error(std::string("expected ") + what + ", found " + Describe(j));
            return false;
        }
        if (std::abs(j[i].get<double>()) > std::numeric_limits<float>::max()) {
            r.Error(std::string("number too large in ") + what + ": " + Describe(j));
            return false;
        }
        out[i] = j[i].get<float>();
    }
    return true;
}

bool FieldReader::ReadVec2(const Json& j, Vec2& out) {
    float v[2];
    if (!ReadFloats(*this, j, v, 2, 2, "[x, y]")) return false;
    out = {v[0], v[1]};
    return true;
}

bool FieldReader::ReadVec3(const Json& j, Vec3& out) {
    float v[3];
    if (!ReadFloats(*this, j, v, 3, 3, "[x, y, z]")) return false;
    out = {v[0], v[1], v[2]};
    return true;
}

bool FieldReader::ReadVec4(const Json& j, Vec4& out) {
    float v[4];
    if (!ReadFloats(*this, j, v, 4, 4, "[x, y, z, w]")) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

bool FieldReader::ReadEuler(const Json& j, Quat& out) {
    Vec3 e;
    if (!ReadVec3(j, e)) return false;
    out = Euler(e);
    return true;
}

static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool FieldReader::ReadColor(const Json& j, Color& out) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            float c[4] = {1, 1, 1, 1};
            bool ok = true;
            // Each step takes one pair of digits after the #: k = 0, 2, 4 fill red, green and
            // blue, and k = 6 fills alpha in the nine-character form. #FF8000 gives 1, 0.502, 0
            // with alpha left at 1.
            for (size_t k = 0; k + 1 < s.size(); k += 2) {
                int hi = HexDigit(s[k + 1]), lo = HexDigit(s[k + 2]);
                if (hi < 0 || lo < 0) ok = false;
                c[k / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            if (ok) {
                out = {c[0], c[1], c[2], c[3]};
                return true;
            }
        }
        Error("expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)], found " + Describe(j));
        return false;
    }
    // Array components are taken as written, without dividing by 255; with three of them alpha
    // stays 1.
    float v[4] = {1, 1, 1, 1};
    if (!ReadFloats(*this, j, v, 3, 4, "a colour [r, g, b(, a)]")) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

bool FieldReader::ReadEnum(const Json& j, int32_t& out, const std::string_view* names, size_t count) {
    std::string list;
    for (size_t i = 0; i < count; ++i) list += (i ? ", " : "") + std::string(names[i]);
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        for (size_t i = 0; i < count; ++i)
            if (names[i] == s) {
                out = static_cast<int32_t>(i);
                return true;
            }
        Error("unknown value \"" + s + "\" (one of: " + list + ")");
        return false;
    }
    // The position in names is the enumerator's value, so an integer from 0 to count - 1 works as
    // well as a name.
    if (j.is_number_integer() && j.get<int64_t>() >= 0 && j.get<int64_t>() < static_cast<int64_t>(count)) {
        out = static_cast<int32_t>(j.get<int64_t>());
        return true;
    }
    Error("expected one of: " + list + "; found " + Describe(j));
    return false;
}

bool FieldReader::ArraySize(const Json& j, size_t& out) {
    if (!j.is_array()) {
        Error("expected a list [...], found " + Describe(j));
        return false;
    }
    out = j.size();
    return true;
}

const Json& FieldReader::ArrayAt(const Json& j, size_t i) { return j[i]; }

}  // namespace eng
