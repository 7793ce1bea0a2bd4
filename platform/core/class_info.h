// Self-description of component classes.
//
// Each component class describes itself once, in a static Describe(ClassBuilder<T>&):
// its editor-set fields (name -> member, read from level data and copied when a
// template is spawned) and its message receivers (name -> member function with no
// argument, a float, a bool, an int, a text or a scene object). One registry serves level-data
// loading, object messages, scheduled calls by name and button bindings.
//
//   class Shell : public eng::Behaviour {
//   public:
//       ENG_COMPONENT(Shell)
//       static void Describe(eng::ClassBuilder<Shell>& c) {
//           c.Field("speed", &Shell::speed);
//           c.Receiver("SetFlag", &Shell::SetFlag);
//       }
//       float speed = 50;   ///< units per second
//       void SetFlag(bool player);
//   };
//
// Field types: float, double, int32_t, bool, std::string, Vec2, Vec3, Vec4, Quat
// (written as Euler degrees), Color, enums that have ENG_ENUM_NAMES, Ref<GameObject>
// (a path, or "@Template" for a template), Ref<SomeComponent> ("path#Type"), and
// std::vector of any of these.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/handle.h"
#include "platform/core/message.h"
#include "platform/math/math.h"

namespace eng {

class Behaviour;
class GameObject;
using Json = nlohmann::json;

/// Maps objects of a spawned source tree to their copies; anything outside the tree maps to itself.
class CloneMap {
public:
    virtual ~CloneMap() = default;
    virtual Object* Map(Object* source) const = 0;
};

/// Reads field values from level data, reporting errors with their location.
/// References are resolved later, once every object of the file exists.
class FieldReader {
public:
    virtual ~FieldReader() = default;
    virtual void Error(std::string_view message) = 0;

    bool ReadFloat(const Json& j, float& out);
    bool ReadDouble(const Json& j, double& out);
    bool ReadInt(const Json& j, int32_t& out);
    bool ReadBool(const Json& j, bool& out);
    bool ReadString(const Json& j, std::string& out);
    bool ReadVec2(const Json& j, Vec2& out);
    bool ReadVec3(const Json& j, Vec3& out);
    bool ReadVec4(const Json& j, Vec4& out);
    bool ReadEuler(const Json& j, Quat& out);
    bool ReadColor(const Json& j, Color& out);
    bool ReadEnum(const Json& j, int32_t& out, const std::string_view* names, size_t count);
    bool ArraySize(const Json& j, size_t& out);
    const Json& ArrayAt(const Json& j, size_t i);

    /// Defers the lookup of a reference; `assign` gets the found object and says whether its type fits.
    virtual void ReadReference(const Json& j, std::string_view expectedType,
                               std::function<bool(Object*)> assign) = 0;
};

// [SECTION] Field traits

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) { EngEnumNames(e); };

template <class V, class = void>
struct FieldTraits;

#define ENG_PLAIN_FIELD(Type, Reader)                                                  \
    template <>                                                                        \
    struct FieldTraits<Type> {                                                         \
        static bool Read(FieldReader& r, const Json& j, Type& v) { return r.Reader(j, v); } \
        static void Copy(const Type& s, Type& d, const CloneMap&) { d = s; }          \
    };
ENG_PLAIN_FIELD(float, ReadFloat)
ENG_PLAIN_FIELD(double, ReadDouble)
ENG_PLAIN_FIELD(int32_t, ReadInt)
ENG_PLAIN_FIELD(bool, ReadBool)
ENG_PLAIN_FIELD(std::string, ReadString)
ENG_PLAIN_FIELD(Vec2, ReadVec2)
ENG_PLAIN_FIELD(Vec3, ReadVec3)
ENG_PLAIN_FIELD(Vec4, ReadVec4)
ENG_PLAIN_FIELD(Quat, ReadEuler)
ENG_PLAIN_FIELD(Color, ReadColor)
#undef ENG_PLAIN_FIELD

template <NamedEnum E>
struct FieldTraits<E> {
    static bool Read(FieldReader& r, const Json& j, E& v) {
        constexpr auto names = EngEnumNames(E{});
        int32_t raw = 0;
        if (!r.ReadEnum(j, raw, names.data(), names.size())) return false;
        v = static_cast<E>(raw);
        return true;
    }
    static void Copy(const E& s, E& d, const CloneMap&) { d = s; }
};

/// Name used in level data for a referenced type ("GameObject" or the component's class name).
template <class T>
constexpr std::string_view RefTypeName() {
    if constexpr (std::is_same_v<T, GameObject>) return "GameObject";
    else return T::kClassName;
}

template <class T>
struct FieldTraits<Ref<T>> {
    static bool Read(FieldReader& r, const Json& j, Ref<T>& v) {
        r.ReadReference(j, RefTypeName<T>(), [&v](Object* o) {
            if (!o) { v = nullptr; return true; }
            T* t = dynamic_cast<T*>(o);
            if (!t) return false;
            v = t;
            return true;
        });
        return true;
    }
    static void Copy(const Ref<T>& s, Ref<T>& d, const CloneMap& map) {
        d = static_cast<T*>(map.Map(s.get()));
    }
};

template <class V>
struct FieldTraits<std::vector<V>> {
    static bool Read(FieldReader& r, const Json& j, std::vector<V>& v) {
        size_t n = 0;
        if (!r.ArraySize(j, n)) return false;
        v.clear();
        v.resize(n);  // sized before reading so deferred references keep stable slots
        bool ok = true;
        for (size_t i = 0; i < n; ++i) ok = FieldTraits<V>::Read(r, r.ArrayAt(j, i), v[i]) && ok;
        return ok;
    }
    static void Copy(const std::vector<V>& s, std::vector<V>& d, const CloneMap& map) {
        d.resize(s.size());
        for (size_t i = 0; i < s.size(); ++i) FieldTraits<V>::Copy(s[i], d[i], map);
    }
};

// [SECTION] Class description

struct FieldInfo {
    std::string name;
    std::function<bool(Behaviour&, FieldReader&, const Json&)> read;
    std::function<void(const Behaviour&, Behaviour&, const CloneMap&)> copy;
};

struct ReceiverInfo {
    std::string name;
    ArgKind param = ArgKind::None;
    std::function<void(Behaviour&, const MessageArg&)> invoke;

    /// A receiver without a parameter answers every message; one with a parameter only a matching argument
    /// (an int argument also fits a float parameter).
    bool Accepts(const MessageArg& arg) const {
        return param == ArgKind::None || param == arg.kind || (param == ArgKind::Float && arg.kind == ArgKind::Int);
    }
};

/// The per-frame moments of a component, each with a list of the components that override it.
enum class Moment : uint8_t { FixedUpdate, Update, LateUpdate, Gui };
constexpr size_t kMomentCount = 4;

/// An address unique to each type, for keys.
template <class T>
inline constexpr char TypeTag = 0;

struct ClassInfo {
    std::string name;
    const std::type_info* type = nullptr;  // the class described (a subclass without its own description is not)
    uint8_t moments = 0;                   // bit per Moment: the class overrides it
    // Whether the class is a given one (keyed by TypeTag<T>), found by one dynamic_cast per pair:
    // component look-ups ask the same few questions all the time.
    mutable std::vector<std::pair<const void*, bool>> isA;
    std::function<std::unique_ptr<Behaviour>()> create;
    std::vector<FieldInfo> fields;
    std::vector<ReceiverInfo> receivers;  // sorted by name, several overloads may share one

    const FieldInfo* FindField(std::string_view n) const;
    /// Receivers of that name: a contiguous range of the sorted list.
    std::pair<const ReceiverInfo*, const ReceiverInfo*> FindReceivers(std::string_view n) const;
    void Finish();  // sorts receivers
};

template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    template <class V, class Owner>
    void Field(std::string name, V Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T>);
        info_.fields.push_back(FieldInfo{
            std::move(name),
            [member](Behaviour& b, FieldReader& r, const Json& j) {
                return FieldTraits<V>::Read(r, j, static_cast<T&>(b).*member);
            },
            [member](const Behaviour& s, Behaviour& d, const CloneMap& map) {
                FieldTraits<V>::Copy(static_cast<const T&>(s).*member, static_cast<T&>(d).*member, map);
            }});
    }

    template <class Owner>
    void Receiver(std::string name, void (Owner::*fn)()) {
        Add(std::move(name), ArgKind::None, [fn](Behaviour& b, const MessageArg&) { (static_cast<T&>(b).*fn)(); });
    }
    template <class Owner>
    void Receiver(std::string name, void (Owner::*fn)(float)) {
        Add(std::move(name), ArgKind::Float, [fn](Behaviour& b, const MessageArg& a) {
            (static_cast<T&>(b).*fn)(a.kind == ArgKind::Int ? static_cast<float>(a.i) : a.f);
        });
    }
    template <class Owner>
    void Receiver(std::string name, void (Owner::*fn)(bool)) {
        Add(std::move(name), ArgKind::Bool, [fn](Behaviour& b, const MessageArg& a) { (static_cast<T&>(b).*fn)(a.b); });
    }
    template <class Owner>
    void Receiver(std::string name, void (Owner::*fn)(int32_t)) {
        Add(std::move(name), ArgKind::Int, [fn](Behaviour& b, const MessageArg& a) { (static_cast<T&>(b).*fn)(a.i); });
    }
    template <class Owner>
    void Receiver(std::string name, void (Owner::*fn)(GameObject*)) {
        Add(std::move(name), ArgKind::Object,
            [fn](Behaviour& b, const MessageArg& a) { (static_cast<T&>(b).*fn)(a.object); });
    }
    template <class Owner>
    void Receiver(std::string name, void (Owner::*fn)(std::string_view)) {
        Add(std::move(name), ArgKind::Text,
            [fn](Behaviour& b, const MessageArg& a) { (static_cast<T&>(b).*fn)(a.text); });
    }

private:
    void Add(std::string name, ArgKind kind, std::function<void(Behaviour&, const MessageArg&)> f) {
        info_.receivers.push_back(ReceiverInfo{std::move(name), kind, std::move(f)});
    }
    ClassInfo& info_;
};

/// The one description of T, built on first use from T::Describe.
template <class T>
const ClassInfo& ClassOf() {
    static const ClassInfo info = [] {
        ClassInfo i;
        i.name = std::string(T::kClassName);
        i.type = &typeid(T);
        // Inherited from Behaviour itself, a moment's member pointer is Behaviour's type.
        using Empty = void (Behaviour::*)();
        auto bit = [](bool overridden, Moment m) { return overridden ? uint8_t(1u << unsigned(m)) : uint8_t(0); };
        i.moments = uint8_t(bit(!std::is_same_v<decltype(&T::OnFixedUpdate), Empty>, Moment::FixedUpdate) |
                            bit(!std::is_same_v<decltype(&T::OnUpdate), Empty>, Moment::Update) |
                            bit(!std::is_same_v<decltype(&T::OnLateUpdate), Empty>, Moment::LateUpdate) |
                            bit(!std::is_same_v<decltype(&T::OnGui), Empty>, Moment::Gui));
        if constexpr (!std::is_abstract_v<T>) i.create = [] { return std::unique_ptr<Behaviour>(new T()); };
        ClassBuilder<T> b(i);
        T::Describe(b);
        i.Finish();
        return i;
    }();
    return info;
}

}  // namespace eng

/// Declares the class name and the description hook of a component class.
#define ENG_COMPONENT(Type)                                                       \
    static constexpr std::string_view kClassName = #Type;                         \
    const ::eng::ClassInfo& Class() const override { return ::eng::ClassOf<Type>(); }

/// Gives an enumeration its level-data names, for values 0, 1, 2, ... in order.
/// Use in the enumeration's namespace.
#define ENG_ENUM_NAMES(Enum, ...)                                                        \
    constexpr auto EngEnumNames(Enum) {                                                  \
        return std::array<std::string_view, std::initializer_list<const char*>{__VA_ARGS__}.size()>{ \
            __VA_ARGS__};                                                                \
    }
