#pragma once
// Run-time type identity for components without C++ RTTI: every component
// class names its base, and may list interfaces it implements, so that
// "get a component of class X or interface I" is a short pointer walk.
#include <string>
#include <vector>

namespace engine {

class Component;
struct ClassInfo;  // registry entry (fields, methods, factory), see registry.h

struct TypeInfo {
  const char* name;
  const TypeInfo* base;  ///< none for the root `Component` and for interfaces
  bool isInterface = false;
  /// Interfaces this class (not its bases) implements, with the cast.
  struct InterfaceCast {
    const TypeInfo* iface;
    void* (*cast)(Component*);
  };
  std::vector<InterfaceCast> interfaces;
  ClassInfo* classInfo = nullptr;  ///< set when the class is registered

  /// True when this type is `other` or derives from it.
  bool isA(const TypeInfo* other) const {
    for (const TypeInfo* t = this; t; t = t->base)
      if (t == other) return true;
    return false;
  }
  /// Casts `c` (whose dynamic type is this) to the interface, or none.
  void* castTo(Component* c, const TypeInfo* iface) const {
    for (const TypeInfo* t = this; t; t = t->base)
      for (const auto& ic : t->interfaces)
        if (ic.iface == iface) return ic.cast(c);
    return nullptr;
  }
};

}  // namespace engine

/// In a component class body: names the class and its base.
/// `class Door : public engine::Behaviour { HL_COMPONENT(Door, engine::Behaviour) ... };`
#define HL_COMPONENT(Class, Base)                                          \
 public:                                                                   \
  using BaseClass = Base;                                                  \
  static ::engine::TypeInfo* staticType() {                                \
    static ::engine::TypeInfo info{#Class, Base::staticType()};           \
    return &info;                                                          \
  }                                                                        \
  const ::engine::TypeInfo* type() const override { return staticType(); } \
                                                                           \
 private:

/// In an interface body: `struct IDamageable { HL_INTERFACE(IDamageable) virtual ... };`
#define HL_INTERFACE(Iface)                                \
 public:                                                   \
  static ::engine::TypeInfo* staticType() {                \
    static ::engine::TypeInfo info{#Iface, nullptr, true}; \
    return &info;                                          \
  }
