#pragma once
// What `press` and `tap` name (docs/scripting.md), found in the world:
//   NAME or Root/Child/Name   an active object by name or path
//   Class#N                   the N-th active object (from 0, in creation
//                             order) that carries a behaviour of class Class
//   Class.member[#N]          a field of the first (N-th) active Class
//                             behaviour that holds an object or component:
//                             that object; or a method that buttons call by
//                             name: the N-th active button bound to it
// A plain name or path is tried first, so an object may be named like a form.
#include <string>

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace app {

/// The object `name` stands for, or none with `error` saying why.
engine::GameObject* resolveTarget(engine::World& world, const std::string& name, std::string& error);

}  // namespace app
