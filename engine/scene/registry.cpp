/*
 * Holds the class registry at run time: adding and finding classes, looking up fields and methods
 * through base classes, calling methods by name, and converting colours, rotations and object
 * references to and from JSON. A type and its ClassInfo link to each other, so lookups by type
 * need no map search, and inheritance is walked through the TypeInfo chain. Loading a reference
 * takes two steps: read queues a write in the RefContext, and the queue runs once the objects
 * exist and their ids are filled in.
 */
#include "engine/scene/registry.h"

#include <cstdio>

#include "engine/core/log.h"

namespace engine {

Registry& registry() {
  static Registry r;
  return r;
}

ClassInfo* Registry::add(TypeInfo* type) {
  // Templates name classes by their bare name: two classes may not share one.
  if (auto it = classes_.find(type->name); it != classes_.end() && it->second->type != type)
    log::error("registry", std::string("two classes are named ") + type->name + "; the later one replaces the first");
  auto info = std::make_unique<ClassInfo>();
  info->name = type->name;
  info->type = type;
  // The map owns the ClassInfo through a unique_ptr, so this raw pointer stays good while later
  // classes are added.
  ClassInfo* raw = info.get();
  type->classInfo = raw;
  classes_[info->name] = std::move(info);
  return raw;
}

const ClassInfo* Registry::find(std::string_view name) const {
  auto it = classes_.find(name);
  return it == classes_.end() ? nullptr : it->second.get();
}

// Bases that were never registered are skipped, so the result may be a grandparent rather than the
// direct base.
const ClassInfo* ClassInfo::baseInfo() const {
  for (const TypeInfo* t = type ? type->base : nullptr; t; t = t->base)
    if (t->classInfo) return t->classInfo;
  return nullptr;
}

// The search runs from the class itself towards its bases, so a derived field hides a base field
// of the same name.
const FieldInfo* ClassInfo::findField(std::string_view n) const {
  for (const ClassInfo* ci = this; ci; ci = ci->baseInfo())
    for (auto& f : ci->fields)
      if (f.name == n) return &f;
  return nullptr;
}

const MethodInfo* ClassInfo::findMethod(std::string_view n) const {
  for (const ClassInfo* ci = this; ci; ci = ci->baseInfo())
    for (auto& m : ci->methods)
      if (m.name == n) return &m;
  return nullptr;
}

// Hidden names are not merged: a field declared in both base and derived class appears twice. The
// pointers lead into the fields vectors, so adding fields to a class can invalidate them.
std::vector<const FieldInfo*> ClassInfo::allFields() const {
  std::vector<const ClassInfo*> chain;
  for (const ClassInfo* ci = this; ci; ci = ci->baseInfo()) chain.insert(chain.begin(), ci);
  std::vector<const FieldInfo*> out;
  for (auto* ci : chain)
    for (auto& f : ci->fields) out.push_back(&f);
  return out;
}

bool callMethod(Component& c, std::string_view method, const MethodArg& arg) {
  const ClassInfo* ci = registry().find(c.type());
  const MethodInfo* m = ci ? ci->findMethod(method) : nullptr;
  const std::string where = c.gameObject().path();
  if (!m) {
    log::warn(where, std::string("no method ") + std::string(method) + " on " + c.type()->name);
    return false;
  }
  // Indexed by the variant's active alternative, so the order must match MethodArg. An int
  // argument has index 2, giving "int"; a method taking a float then refuses it, as nothing is
  // converted.
  static const char* kinds[] = {"", "object", "int", "float", "text"};
  if (m->argKind != kinds[arg.index()]) {
    log::warn(where, "method " + m->name + " takes " + (m->argKind.empty() ? "no argument" : m->argKind));
    return false;
  }
  if (c.isDestroyed()) return true;  // calls on the dead are harmless no-ops
  m->call(c, arg);
  return true;
}

// ---- RefContext ----------------------------------------------------------------

GameObject* RefContext::objectById(std::string_view id) const {
  auto it = objectIds.find(id);
  return it == objectIds.end() ? nullptr : it->second;
}

// A component id wins over an object id. If that component has the wrong class the answer is none,
// with no second try as an object.
Component* RefContext::componentById(std::string_view id, const TypeInfo* type) const {
  if (auto it = componentIds.find(id); it != componentIds.end()) {
    Component* c = it->second;
    const bool ok = type->isInterface ? c->type()->castTo(c, type) != nullptr : c->type()->isA(type);
    return ok ? c : nullptr;
  }
  if (GameObject* o = objectById(id)) return o->find(type);
  return nullptr;
}

// ---- codecs ----------------------------------------------------------------------

namespace detail {

// The length must match exactly. Elements before a bad one are already written to out when this
// fails.
bool readVec(const Json& j, float* out, int n) {
  if (!j.is_array() || int(j.size()) != n) return false;
  for (int i = 0; i < n; ++i) {
    if (!json::toNumber(j[size_t(i)], out[i])) return false;
  }
  return true;
}

Json writeVec(const float* v, int n) {
  Json a = Json::array();
  for (int i = 0; i < n; ++i) a.push_back(v[i]);
  return a;
}

void logFieldProblem(const RefContext& ctx, std::string_view message) { log::warn(ctx.where, message); }

// Folds ASCII letters only; other bytes, such as those of accented UTF-8 letters, must match
// exactly.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

}  // namespace detail

bool FieldCodec<Color>::read(const Json& j, Color& v, RefContext&) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    unsigned r = 0, g = 0, b = 0, a = 255;
    if (std::sscanf(s.c_str() + 1, "%2x%2x%2x", &r, &g, &b) != 3) return false;
    if (s.size() == 9 && std::sscanf(s.c_str() + 7, "%2x", &a) != 1) return false;
    // "#ff8000" gives r 1, g 128/255 (about 0.5), b 0, and alpha stays 1 because no fourth pair
    // was read.
    v = Color{r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    return true;
  }
  float c[4] = {1, 1, 1, 1};
  if (j.is_array() && j.size() == 3 && detail::readVec(j, c, 3)) {
    v = Color{c[0], c[1], c[2], 1};
    return true;
  }
  if (j.is_array() && j.size() == 4 && detail::readVec(j, c, 4)) {
    v = Color{c[0], c[1], c[2], c[3]};
    return true;
  }
  return false;
}

Json FieldCodec<Color>::write(const Color& v) { return Json::array({v.r, v.g, v.b, v.a}); }

bool FieldCodec<Quat>::read(const Json& j, Quat& v, RefContext&) {
  float e[4];
  if (j.is_array() && detail::readVec(j, e, 3)) {
    v = fromEuler({e[0], e[1], e[2]});
    return true;
  }
  // An all-zero quaternion is refused because it has no length to normalize by.
  if (j.is_object() && j.contains("quat") && detail::readVec(j["quat"], e, 4) &&
      (e[0] != 0 || e[1] != 0 || e[2] != 0 || e[3] != 0)) {
    // JSON puts w last, while the constructor takes it first.
    v = glm::normalize(Quat(e[3], e[0], e[1], e[2]));
    return true;
  }
  return false;
}

Json FieldCodec<Quat>::write(const Quat& v) {
  const Vec3 e = toEuler(v);
  return Json::array({e.x, e.y, e.z});
}

bool FieldCodec<Ref<GameObject>>::read(const Json& j, Ref<GameObject>& v, RefContext& ctx) {
  if (j.is_null()) {
    v.reset();
    return true;
  }
  if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string()) return false;
  std::string id = j["ref"].get<std::string>();
  Ref<GameObject>* target = &v;
  // The field's address and the context are captured, not copied, so neither may move or go away
  // before the queue runs. An unknown id is only discovered then: it is logged and the field
  // becomes none, although read has already returned true.
  ctx.deferred.push_back([target, id, &ctx] {
    GameObject* o = ctx.objectById(id);
    if (!o) detail::logFieldProblem(ctx, "no object for reference \"" + id + "\"");
    *target = Ref<GameObject>(o);
  });
  return true;
}

// Gives a path for the dump, not the {"ref": id} form that read accepts; only null goes both ways.
Json FieldCodec<Ref<GameObject>>::write(const Ref<GameObject>& v) {
  return v ? Json(v->path()) : Json(nullptr);
}

// A reference inside the cloned tree moves to the matching copy, while one pointing outside it
// keeps the original target. A destroyed target becomes none.
void FieldCodec<Ref<GameObject>>::copy(const Ref<GameObject>& a, Ref<GameObject>& b, RefContext& ctx) {
  GameObject* p = a.get();
  auto it = p ? ctx.objectMap.find(p) : ctx.objectMap.end();
  b = Ref<GameObject>(it != ctx.objectMap.end() ? it->second : p);
}

}  // namespace engine
