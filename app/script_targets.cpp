/*
 * Finds the object that a script's target name means. A name is first looked up as it stands among
 * the world's objects; only if that fails is it split into class, member and index, and resolved
 * through the class registry. Depending on the form, the answer is an object carrying the class,
 * the object one of its fields refers to, or a button whose click calls one of its methods.
 * Failure returns null and fills `error` with what was found instead.
 */
#include "app/script_targets.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/ui/ui.h"

namespace app {
namespace {

struct Form {
  std::string className;
  std::string member;  ///< empty for Class#N
  std::optional<int> index;
};

// "Class#N", "Class.member", "Class.member#N"; none for anything else.
std::optional<Form> parseForm(const std::string& name) {
  Form f;
  std::string head = name;
  // The index follows the last '#'. "Shop.buy#2" gives index 2 and head "Shop.buy", which splits
  // into class "Shop" and member "buy". Six digits at most keep std::stoi within range.
  if (const size_t hash = name.rfind('#'); hash != std::string::npos) {
    const std::string digits = name.substr(hash + 1);
    if (digits.empty() || digits.size() > 6 || !std::all_of(digits.begin(), digits.end(), [](unsigned char ch) { return ch >= '0' && ch <= '9'; }))
      return std::nullopt;
    f.index = std::stoi(digits);
    head = name.substr(0, hash);
  }
  // Splitting at the first dot leaves any further dot in the member, where the check below refuses
  // it.
  const size_t dot = head.find('.');
  f.className = head.substr(0, dot);
  if (dot != std::string::npos) f.member = head.substr(dot + 1);
  if (f.className.empty() || (dot != std::string::npos && f.member.empty())) return std::nullopt;
  if (f.member.empty() && !f.index) return std::nullopt;  // a bare word is a name
  if (f.member.find_first_of("./ ") != std::string::npos) return std::nullopt;
  return f;
}

// Active objects carrying a behaviour of `type`, once each, in creation order.
std::vector<engine::Component*> carriers(engine::World& world, const engine::TypeInfo* type) {
  std::vector<engine::Component*> out;
  // Only the last object kept is compared, so this relies on findAll giving components of one
  // object next to each other.
  for (engine::Component* c : world.findAll(type))
    if (out.empty() || &out.back()->gameObject() != &c->gameObject()) out.push_back(c);
  return out;
}

std::string countText(size_t n, const std::string& what) {
  return std::to_string(n) + " active " + what + (n == 1 ? "" : "s");
}

// Whether `call` calls `method` on a behaviour of `type`, seen from the
// button's object.
bool callsMethodOf(const engine::MethodCall& call, engine::GameObject& button, const engine::TypeInfo* type,
                   const std::string& method) {
  if (call.method != method) return false;
  engine::GameObject* target = call.onSelf ? &button : call.target.get();
  if (!target) return false;
  // A call that names a class must name `type` or a class derived from it; one without a class
  // name is judged only by what its target carries.
  if (!call.className.empty()) {
    const engine::ClassInfo* named = engine::registry().find(call.className);
    if (!named || !named->type->isA(type)) return false;
  }
  return target->find(type) != nullptr;
}

engine::GameObject* resolveForm(engine::World& world, const Form& f, std::string& error) {
  const engine::ClassInfo* info = engine::registry().find(f.className);
  if (!info) {
    error = "no object and no class \"" + f.className + "\"";
    return nullptr;
  }
  // Indices count from zero, and a missing one means the first match.
  const int n = f.index.value_or(0);
  const std::vector<engine::Component*> found = carriers(world, info->type);

  if (f.member.empty()) {
    if (size_t(n) < found.size()) return &found[size_t(n)]->gameObject();
    error = "#" + std::to_string(n) + " asked, " + countText(found.size(), "object") + " with " + f.className;
    return nullptr;
  }

  // Fields are tried before methods, so a member that is both resolves as a field.
  if (const engine::FieldInfo* field = info->findField(f.member)) {
    if (!field->target) {
      error = f.className + "." + f.member + " is not an object or component field (" + field->kind + ")";
      return nullptr;
    }
    if (size_t(n) >= found.size()) {
      error = "#" + std::to_string(n) + " asked, " + countText(found.size(), "object") + " with " + f.className;
      return nullptr;
    }
    // The index picks the carrier whose field is followed, not an entry within the field.
    engine::GameObject* o = field->target(*found[size_t(n)]);
    if (o && o->activeInHierarchy()) return o;
    error = f.className + "." + f.member + (o ? " holds an inactive object" : " holds none");
    return nullptr;
  }

  if (info->findMethod(f.member)) {
    std::vector<engine::GameObject*> buttons;
    // Here the index counts buttons, not carriers. The break counts a button once even if several
    // of its calls match.
    for (engine::Button* b : world.findObjectsOfType<engine::Button>())
      for (const engine::MethodCall& call : b->onClick)
        if (callsMethodOf(call, b->gameObject(), info->type, f.member)) {
          buttons.push_back(&b->gameObject());
          break;
        }
    if (size_t(n) < buttons.size()) return buttons[size_t(n)];
    error = "#" + std::to_string(n) + " asked, " + countText(buttons.size(), "button") + " calling " + f.className +
            "." + f.member;
    return nullptr;
  }

  error = f.className + " has no field or method \"" + f.member + "\"";
  return nullptr;
}

}  // namespace

engine::GameObject* resolveTarget(engine::World& world, const std::string& name, std::string& error) {
  // Trying the full name first lets an object really named "Door#2" win over the second form of
  // reading it.
  if (engine::GameObject* o = world.find(name)) return o;
  const std::optional<Form> form = parseForm(name);
  if (!form) {
    error = "no active object \"" + name + "\"";
    return nullptr;
  }
  return resolveForm(world, *form, error);
}

}  // namespace app
