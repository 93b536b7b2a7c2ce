#pragma once
// The link of an engine component to the system of its world that serves it
// (lights and renderers to the render system, agents to navigation, sources
// to audio). On enable the component joins the system's list of live
// members; on disable it leaves it. What the system keeps besides (render
// ids, agent slots) stays the component's own business.
//
//   class Light : public Component {
//     SystemLink<RenderSystem, Light> system_{&RenderSystem::lights_};
//   };
//   void Light::onEnable() { if (!system_.join(*this)) return; ... system_->rw_ ... }
//   void Light::onDisable() { if (RenderSystem* s = system_.leave(*this)) ...; }
//
// The member pointer is formed in the component's own scope, so a system can
// keep its list private and befriend the component.
#include <algorithm>
#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace engine {

template <class S, class C>
class SystemLink {
 public:
  using Members = std::vector<C*> S::*;

  explicit SystemLink(Members members) : members_(members) {}
  SystemLink(const SystemLink&) = delete;
  SystemLink& operator=(const SystemLink&) = delete;

  /// Finds the system of the component's world and adds the component to its
  /// list (once). The system, or none when the world has no such system.
  S* join(C& component) {
    if (system_) return system_;
    system_ = component.world().template subsystem<S>();
    if (system_) (system_->*members_).push_back(&component);
    return system_;
  }

  /// Takes the component out of the list and forgets the system. The system
  /// it left, or none when it had not joined one.
  S* leave(C& component) {
    S* left = system_;
    system_ = nullptr;
    if (left) {
      auto& list = left->*members_;
      list.erase(std::remove(list.begin(), list.end(), &component), list.end());
    }
    return left;
  }

  S* get() const { return system_; }
  S* operator->() const { return system_; }
  explicit operator bool() const { return system_ != nullptr; }

 private:
  Members members_;
  S* system_ = nullptr;
};

}  // namespace engine
