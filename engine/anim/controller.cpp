/*
 * Builds an AnimatorController from JSON, turning the names in the document into indices so that
 * transitions and conditions refer to states and parameters by position. Parameters are read
 * first, then states, the default state and the transitions, since each later part looks names up
 * in the lists before it. The first bad entry ends the parse with a message and no controller.
 * Registration hooks this to ".ctrl.json" resources and passes the resource store along, so the
 * clips a state names by path are loaded during the parse.
 */
#include "engine/anim/controller.h"

#include <cmath>

#include "engine/core/json_read.h"
#include "engine/core/log.h"
#include "engine/scene/resources.h"

namespace engine {

namespace {

// Matches the exact lower-case names; on any other text it returns false and leaves t as it was.
bool parseType(const std::string& s, AnimatorParameterType& t) {
  if (s == "bool") t = AnimatorParameterType::Bool;
  else if (s == "float") t = AnimatorParameterType::Float;
  else if (s == "int") t = AnimatorParameterType::Int;
  else if (s == "trigger") t = AnimatorParameterType::Trigger;
  else return false;
  return true;
}

// Which condition operators a parameter type allows.
bool parseOp(const std::string& s, AnimatorParameterType t, AnimatorController::Op& op) {
  using Op = AnimatorController::Op;
  // Splits the types into on/off and numeric ones. A bool takes "true" and "false", a trigger just
  // "true", a float ">" and "<", and an int those two plus "==" and "!=".
  const bool flag = t == AnimatorParameterType::Bool || t == AnimatorParameterType::Trigger;
  if (s == "true" && flag) op = Op::If;
  else if (s == "false" && t == AnimatorParameterType::Bool) op = Op::IfNot;
  else if (s == ">" && !flag) op = Op::Greater;
  else if (s == "<" && !flag) op = Op::Less;
  else if (s == "==" && t == AnimatorParameterType::Int) op = Op::Equals;
  else if (s == "!=" && t == AnimatorParameterType::Int) op = Op::NotEqual;
  else return false;
  return true;
}

}  // namespace

// Linear search that returns the first match, or -1 when there is none. The parser also uses it to
// refuse duplicate names, which keeps the index for a name unambiguous.
int AnimatorController::findState(std::string_view name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return int(i);
  return -1;
}

int AnimatorController::findParameter(std::string_view name) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return int(i);
  return -1;
}

std::shared_ptr<AnimatorController> AnimatorController::parse(const Json& doc, const std::string& path,
                                                             Resources* resources, std::string& error) {
  // An empty states array is refused because defaultState starts at 0 and has to be a valid index
  // when the document names no default.
  if (!doc.is_object() || !doc.contains("states") || !doc["states"].is_array() || doc["states"].empty()) {
    error = "a controller is an object with a non-empty \"states\" array";
    return nullptr;
  }
  auto c = std::make_shared<AnimatorController>();
  c->path = path;

  if (doc.contains("parameters")) {
    const Json& ps = doc["parameters"];
    if (!ps.is_array()) {
      error = "parameters: expects an array";
      return nullptr;
    }
    for (size_t i = 0; i < ps.size(); ++i) {
      const Json& p = ps[i];
      const std::string where = "parameters[" + std::to_string(i) + "]";
      Parameter param;
      // parseType stands last in the chain because it both checks the type and stores it in
      // param.type.
      if (!p.is_object() || !p.contains("name") || !p["name"].is_string() || !p.contains("type") ||
          !p["type"].is_string() || !parseType(p["type"].get<std::string>(), param.type)) {
        error = where + ": expects {\"name\", \"type\": bool|float|int|trigger}";
        return nullptr;
      }
      param.name = p["name"].get<std::string>();
      // The parameter is looked up before it is added, so a hit can only be an earlier entry with
      // the same name.
      if (c->findParameter(param.name) >= 0) {
        error = where + ": a second parameter \"" + param.name + "\"";
        return nullptr;
      }
      if (p.contains("default")) {
        const Json& d = p["default"];
        // Booleans are stored as 1 or 0 whatever the parameter's type, since all defaults share
        // one float field.
        if (d.is_boolean()) param.defaultValue = d.get<bool>() ? 1.f : 0.f;
        else if (!json::toNumber(d, param.defaultValue)) {
          error = where + ".default: expects a number or true/false";
          return nullptr;
        }
        // Cuts toward zero: 2.7 becomes 2 and -2.7 becomes -2.
        if (param.type == AnimatorParameterType::Int) param.defaultValue = std::trunc(param.defaultValue);
      }
      c->parameters.push_back(std::move(param));
    }
  }

  const Json& ss = doc["states"];
  for (size_t i = 0; i < ss.size(); ++i) {
    const Json& s = ss[i];
    const std::string where = "states[" + std::to_string(i) + "]";
    if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
      error = where + ": expects {\"name\", \"clip\"}";
      return nullptr;
    }
    State state;
    state.name = s["name"].get<std::string>();
    if (c->findState(state.name) >= 0) {
      error = where + ": a second state \"" + state.name + "\"";
      return nullptr;
    }
    if (s.contains("speed")) {
      if (!json::toNumber(s["speed"], state.speed)) {
        error = where + ".speed: expects a number";
        return nullptr;
      }
    }
    if (s.contains("clip")) {
      const Json& clip = s["clip"];
      // With a null store a clip path is skipped without an error and the state is left without a
      // clip.
      if (clip.is_string()) {
        // A missing clip is logged by the store; the state then holds the pose.
        if (resources) state.clip = resources->load<AnimationClip>(clip.get<std::string>());
      } else if (clip.is_object()) {
        std::string clipError;
        // An inline clip has no file of its own, so its path is made from the controller's path,
        // "#" and the state name. Unlike a path that fails to load, a malformed inline clip fails
        // the whole controller.
        state.clip = AnimationClip::parse(clip, path + "#" + state.name, clipError);
        if (!state.clip) {
          error = where + ".clip: " + clipError;
          return nullptr;
        }
      } else {
        error = where + ".clip: expects a clip path or an inline clip";
        return nullptr;
      }
    }
    c->states.push_back(std::move(state));
  }

  if (doc.contains("defaultState")) {
    const Json& d = doc["defaultState"];
    // A value that is not a string is turned into -1 too, so it gets the same error as an unknown
    // name.
    c->defaultState = d.is_string() ? c->findState(d.get<std::string>()) : -1;
    if (c->defaultState < 0) {
      error = "defaultState: names no state";
      return nullptr;
    }
  }

  // All states must be in the list by now, because a transition may lead to a state that stands
  // later in the document.
  if (doc.contains("transitions")) {
    const Json& ts = doc["transitions"];
    if (!ts.is_array()) {
      error = "transitions: expects an array";
      return nullptr;
    }
    // Any-state transitions are collected apart from the rest so they can be put in front at the
    // end.
    std::vector<Transition> any, rest;
    for (size_t i = 0; i < ts.size(); ++i) {
      const Json& t = ts[i];
      const std::string where = "transitions[" + std::to_string(i) + "]";
      if (!t.is_object() || !t.contains("from") || !t["from"].is_string() || !t.contains("to") || !t["to"].is_string()) {
        error = where + ": expects {\"from\": state or \"*\", \"to\": state}";
        return nullptr;
      }
      Transition tr;
      const std::string from = t["from"].get<std::string>();
      // Here -1 can mean "*" or an unknown name. The check below therefore compares the text as
      // well, and past it -1 stands for any state alone.
      tr.from = from == "*" ? -1 : c->findState(from);
      tr.to = c->findState(t["to"].get<std::string>());
      if ((from != "*" && tr.from < 0) || tr.to < 0) {
        error = where + ": names an unknown state";
        return nullptr;
      }
      if (t.contains("duration")) {
        if (!json::toNumber(t["duration"], tr.duration) || tr.duration < 0) {
          error = where + ".duration: expects seconds, 0 or more";
          return nullptr;
        }
      }
      if (t.contains("exitTime")) {
        // Read into a plain float first, so the optional stays empty unless the document sets an
        // exit time; the default for transitions without conditions depends on that.
        float exitTime = 0;
        if (!json::toNumber(t["exitTime"], exitTime)) {
          error = where + ".exitTime: expects a normalised time";
          return nullptr;
        }
        tr.exitTime = exitTime;
      }
      // A toSelf that is not a boolean counts as false and is not reported.
      if (t.contains("toSelf")) tr.toSelf = t["toSelf"].is_boolean() && t["toSelf"].get<bool>();
      if (t.contains("conditions")) {
        const Json& cs = t["conditions"];
        if (!cs.is_array()) {
          error = where + ".conditions: expects an array";
          return nullptr;
        }
        for (size_t k = 0; k < cs.size(); ++k) {
          const Json& cj = cs[k];
          const std::string cw = where + ".conditions[" + std::to_string(k) + "]";
          if (!cj.is_object() || !cj.contains("parameter") || !cj["parameter"].is_string() || !cj.contains("op") ||
              !cj["op"].is_string()) {
            error = cw + ": expects {\"parameter\", \"op\"[, \"value\"]}";
            return nullptr;
          }
          Condition cond;
          cond.parameter = c->findParameter(cj["parameter"].get<std::string>());
          if (cond.parameter < 0) {
            error = cw + ": no parameter \"" + cj["parameter"].get<std::string>() + "\"";
            return nullptr;
          }
          // The index is known to be 0 or more here, and the parameter's type decides which
          // operators parseOp accepts.
          const AnimatorParameterType type = c->parameters[size_t(cond.parameter)].type;
          if (!parseOp(cj["op"].get<std::string>(), type, cond.op)) {
            error = cw + ".op: does not fit the parameter's type";
            return nullptr;
          }
          // The true and false tests need no number, so a "value" given with them is ignored; the
          // other operators require one.
          if (cond.op != Op::If && cond.op != Op::IfNot) {
            if (!cj.contains("value") || !json::toNumber(cj["value"], cond.threshold)) {
              error = cw + ".value: expects a number";
              return nullptr;
            }
          }
          tr.conditions.push_back(cond);
        }
      }
      // Without conditions a transition waits for the end of its state.
      if (tr.conditions.empty() && !tr.exitTime) tr.exitTime = 1.f;
      (tr.from < 0 ? any : rest).push_back(std::move(tr));
    }
    // Joins the two groups, each still in document order: A to B, * to C, B to A becomes * to C, A
    // to B, B to A. Code that takes the first match relies on this order.
    c->transitions = std::move(any);
    c->transitions.insert(c->transitions.end(), rest.begin(), rest.end());
  }
  return c;
}

// The loader returns null after logging when either the JSON text or its content is bad. The
// shared_ptr<void> it returns still destroys the controller correctly, as the deleter is fixed
// when the object is made.
void registerControllerKind() {
  Resources::registerKind(
      {"controller", {".ctrl.json"},
       [](const std::string& bytes, const std::string& path, Resources& res) -> std::shared_ptr<void> {
         std::string error;
         const auto doc = json::parse(bytes, error);
         if (!doc) {
           log::error(path, "controller is not valid JSON: " + error);
           return nullptr;
         }
         auto c = AnimatorController::parse(*doc, path, &res, error);
         if (!c) log::error(path, "controller: " + error);
         return c;
       }});
}

}  // namespace engine
