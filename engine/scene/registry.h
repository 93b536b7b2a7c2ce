#pragma once
// Behaviour classes by name: a factory, a field table (what templates set and
// the dump reads) and methods callable by name (buttons, animation events).
//
// Registration lives next to the class, in its .cpp:
//   void Door::registerType(engine::ClassBuilder<Door>& c) {
//     c.field("_Speed", &Door::_Speed).method("_Open", &Door::_Open);
//   }
// and the module's registerTypes() lists engine::registerClass<Door>().
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/json_read.h"

#include "engine/core/math.h"
#include "engine/scene/object.h"

namespace engine {

using Json = nlohmann::json;

/// Resolves template-local ids while a template or scene is instantiated,
/// and maps originals to copies while a live object is cloned.
class RefContext {
 public:
  /// Template/scene ids -> the objects and components created for them.
  std::map<std::string, GameObject*, std::less<>> objectIds;
  std::map<std::string, Component*, std::less<>> componentIds;
  /// Live clone: original -> copy.
  std::map<const GameObject*, GameObject*> objectMap;
  std::map<const Component*, Component*> componentMap;
  /// Where to report problems ("Objects/key_blue: field _Key").
  std::string where;
  /// Reference writes wait until every object of the tree exists.
  std::vector<std::function<void()>> deferred;

  GameObject* objectById(std::string_view id) const;
  Component* componentById(std::string_view id, const TypeInfo* type) const;
};

/// Converts one field type between C++ and template JSON.
template <class T, class Enable = void>
struct FieldCodec;  // specialised below and in other modules (resources, ...)

struct FieldInfo {
  std::string name;
  std::string kind;  ///< "int", "float", "bool", "text", "vector", "colour", "rotation", "object", "component", "resource", "list<...>"
  std::function<bool(Component&, const Json&, RefContext&)> read;
  std::function<Json(const Component&)> write;
  std::function<void(const Component& from, Component& to, RefContext&)> copy;
  /// Object and component fields: the object the field points at now, or
  /// none. Empty for the other kinds.
  std::function<GameObject*(const Component&)> target;
};

namespace detail {
/// Whether a field type refers to an object or a component (Ref<...>).
template <class F>
struct IsObjectRef : std::false_type {};
template <class U>
struct IsObjectRef<Ref<U>> : std::bool_constant<std::is_same_v<U, GameObject> || std::is_base_of_v<Component, U>> {};

template <class U>
GameObject* refObject(const Ref<U>& r) {
  if constexpr (std::is_same_v<U, GameObject>) {
    return r.get();
  } else {
    U* p = r.get();
    return p ? &p->gameObject() : nullptr;
  }
}
}  // namespace detail

/// The argument of a method called by name.
using MethodArg = std::variant<std::monostate, GameObject*, int, float, std::string>;

struct MethodInfo {
  std::string name;
  std::string argKind;  ///< "", "object", "int", "float", "text"
  std::function<void(Component&, const MethodArg&)> call;
};

struct ClassInfo {
  std::string name;
  TypeInfo* type = nullptr;
  std::function<std::shared_ptr<Component>()> create;  ///< none for abstract classes
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;

  /// Field of this class or a base class, or none.
  const FieldInfo* findField(std::string_view name) const;
  const MethodInfo* findMethod(std::string_view name) const;
  /// Every field of the class and its bases, bases first.
  std::vector<const FieldInfo*> allFields() const;
  const ClassInfo* baseInfo() const;
};

class Registry {
 public:
  ClassInfo* add(TypeInfo* type);
  const ClassInfo* find(std::string_view name) const;
  const ClassInfo* find(const TypeInfo* type) const { return type ? type->classInfo : nullptr; }
  const std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>>& classes() const { return classes_; }

 private:
  std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>> classes_;
};

Registry& registry();

/// Calls a registered method by name on a component (its class or bases).
/// False (and a log line) when the method is unknown or the argument kind differs.
bool callMethod(Component& c, std::string_view method, const MethodArg& arg = {});

template <class T>
class ClassBuilder {
 public:
  explicit ClassBuilder(ClassInfo* info) : info_(info) {}

  template <class F, class C>
  ClassBuilder& field(const char* name, F C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    FieldInfo f;
    f.name = name;
    f.kind = FieldCodec<F>::kind();
    f.read = [member](Component& c, const Json& j, RefContext& ctx) {
      return FieldCodec<F>::read(j, static_cast<T&>(c).*member, ctx);
    };
    f.write = [member](const Component& c) { return FieldCodec<F>::write(static_cast<const T&>(c).*member); };
    f.copy = [member](const Component& from, Component& to, RefContext& ctx) {
      FieldCodec<F>::copy(static_cast<const T&>(from).*member, static_cast<T&>(to).*member, ctx);
    };
    if constexpr (detail::IsObjectRef<F>::value)
      f.target = [member](const Component& c) { return detail::refObject(static_cast<const T&>(c).*member); };
    info_->fields.push_back(std::move(f));
    return *this;
  }

  template <class C>
  ClassBuilder& method(const char* name, void (C::*fn)()) {
    info_->methods.push_back({name, "", [fn](Component& c, const MethodArg&) { (static_cast<T&>(c).*fn)(); }});
    return *this;
  }
  template <class C, class A>
  ClassBuilder& method(const char* name, void (C::*fn)(A)) {
    using Arg = std::decay_t<A>;
    MethodInfo m{name, argKind<Arg>(), nullptr};
    m.call = [fn](Component& c, const MethodArg& a) {
      if (const Arg* v = std::get_if<Arg>(&a)) (static_cast<T&>(c).*fn)(*v);
    };
    info_->methods.push_back(std::move(m));
    return *this;
  }

  template <class I>
  ClassBuilder& implements() {
    static_assert(std::is_base_of_v<I, T>);
    info_->type->interfaces.push_back(
        {I::staticType(), [](Component* c) -> void* { return static_cast<I*>(static_cast<T*>(c)); }});
    return *this;
  }

 private:
  template <class A> static const char* argKind() {
    if constexpr (std::is_same_v<A, GameObject*>) return "object";
    else if constexpr (std::is_same_v<A, int>) return "int";
    else if constexpr (std::is_same_v<A, float>) return "float";
    else {
      static_assert(std::is_same_v<A, std::string>, "methods take none, an object, int, float or text");
      return "text";
    }
  }
  ClassInfo* info_;
};

/// Registers T (idempotent). T may define `static void registerType(ClassBuilder<T>&)`.
template <class T>
ClassInfo* registerClass() {
  TypeInfo* type = T::staticType();
  if (type->classInfo) return type->classInfo;
  ClassInfo* info = registry().add(type);
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
    info->create = [] { return std::static_pointer_cast<Component>(std::make_shared<T>()); };
  if constexpr (requires(ClassBuilder<T>& b) { T::registerType(b); }) {
    ClassBuilder<T> b(info);
    T::registerType(b);
  }
  return info;
}

// ---- codecs of the plain field kinds ---------------------------------------

namespace detail {
bool readVec(const Json& j, float* out, int n);
Json writeVec(const float* v, int n);
void logFieldProblem(const RefContext& ctx, std::string_view message);
}  // namespace detail

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static const char* kind() { return std::is_integral_v<T> ? "int" : "float"; }
  static bool read(const Json& j, T& v, RefContext&) { return json::toNumber(j, v); }
  static Json write(const T& v) { return v; }
  static void copy(const T& a, T& b, RefContext&) { b = a; }
};

template <>
struct FieldCodec<bool> {
  static const char* kind() { return "bool"; }
  static bool read(const Json& j, bool& v, RefContext&) {
    if (!j.is_boolean()) return false;
    v = j.get<bool>();
    return true;
  }
  static Json write(const bool& v) { return v; }
  static void copy(const bool& a, bool& b, RefContext&) { b = a; }
};

template <>
struct FieldCodec<std::string> {
  static const char* kind() { return "text"; }
  static bool read(const Json& j, std::string& v, RefContext&) {
    if (!j.is_string()) return false;
    v = j.get<std::string>();
    return true;
  }
  static Json write(const std::string& v) { return v; }
  static void copy(const std::string& a, std::string& b, RefContext&) { b = a; }
};

template <>
struct FieldCodec<Vec2> {
  static const char* kind() { return "vector"; }
  static bool read(const Json& j, Vec2& v, RefContext&) { return detail::readVec(j, &v.x, 2); }
  static Json write(const Vec2& v) { return detail::writeVec(&v.x, 2); }
  static void copy(const Vec2& a, Vec2& b, RefContext&) { b = a; }
};

template <>
struct FieldCodec<Vec3> {
  static const char* kind() { return "vector"; }
  static bool read(const Json& j, Vec3& v, RefContext&) { return detail::readVec(j, &v.x, 3); }
  static Json write(const Vec3& v) { return detail::writeVec(&v.x, 3); }
  static void copy(const Vec3& a, Vec3& b, RefContext&) { b = a; }
};

/// Colours: [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb[aa]".
template <>
struct FieldCodec<Color> {
  static const char* kind() { return "colour"; }
  static bool read(const Json& j, Color& v, RefContext&);
  static Json write(const Color& v);
  static void copy(const Color& a, Color& b, RefContext&) { b = a; }
};

/// Rotations: Euler degrees [x, y, z] or a quaternion {"quat": [x, y, z, w]}.
template <>
struct FieldCodec<Quat> {
  static const char* kind() { return "rotation"; }
  static bool read(const Json& j, Quat& v, RefContext&);
  static Json write(const Quat& v);
  static void copy(const Quat& a, Quat& b, RefContext&) { b = a; }
};

/// References to objects: {"ref": "id"} naming an object of the same template or scene.
template <>
struct FieldCodec<Ref<GameObject>> {
  static const char* kind() { return "object"; }
  static bool read(const Json& j, Ref<GameObject>& v, RefContext& ctx);
  static Json write(const Ref<GameObject>& v);
  static void copy(const Ref<GameObject>& a, Ref<GameObject>& b, RefContext& ctx);
};

/// References to components: {"ref": "id"} naming a component id, or an
/// object id whose first component of the field's class is taken.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<!std::is_same_v<T, GameObject>>> {
  static const char* kind() { return "component"; }
  static bool read(const Json& j, Ref<T>& v, RefContext& ctx) {
    if (j.is_null()) {
      v.reset();
      return true;
    }
    if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string()) return false;
    std::string id = j["ref"].get<std::string>();
    Ref<T>* target = &v;
    ctx.deferred.push_back([target, id, &ctx] {
      Component* c = ctx.componentById(id, T::staticType());
      if (!c) detail::logFieldProblem(ctx, "no component of class " + std::string(T::staticType()->name) + " for reference \"" + id + "\"");
      *target = Ref<T>(GameObject::castTo<T>(c));
    });
    return true;
  }
  static Json write(const Ref<T>& v) {
    if (!v) return nullptr;
    Component* c = nullptr;
    if constexpr (std::is_base_of_v<Component, T>) c = v.get();
    return c ? Json{{"object", c->gameObject().path()}, {"class", c->type()->name}} : Json("?");
  }
  static void copy(const Ref<T>& a, Ref<T>& b, RefContext& ctx) {
    T* p = a.get();
    if constexpr (std::is_base_of_v<Component, T>) {
      auto it = p ? ctx.componentMap.find(p) : ctx.componentMap.end();
      b = Ref<T>(it != ctx.componentMap.end() ? static_cast<T*>(it->second) : p);
    } else {
      b = a;
    }
  }
};

/// Lists of any codec kind.
template <class T>
struct FieldCodec<std::vector<T>> {
  static std::string kindName() { return std::string("list<") + FieldCodec<T>::kind() + ">"; }
  static const char* kind() {
    static const std::string k = kindName();
    return k.c_str();
  }
  static bool read(const Json& j, std::vector<T>& v, RefContext& ctx) {
    if (!j.is_array()) return false;
    // Reserve first: deferred reference writes keep element addresses.
    v.clear();
    v.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i)
      if (!FieldCodec<T>::read(j[i], v[i], ctx)) return false;
    return true;
  }
  static Json write(const std::vector<T>& v) {
    Json out = Json::array();
    for (const auto& e : v) out.push_back(FieldCodec<T>::write(e));
    return out;
  }
  static void copy(const std::vector<T>& a, std::vector<T>& b, RefContext& ctx) {
    b.clear();
    b.resize(a.size());
    for (size_t i = 0; i < a.size(); ++i) FieldCodec<T>::copy(a[i], b[i], ctx);
  }
};

}  // namespace engine
