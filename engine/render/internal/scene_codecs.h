#pragma once
// Template codecs of the render components' field types.
#include <utility>

#include "engine/render/render_scene.h"

namespace engine {
namespace render_codecs {

template <class E>
struct Names;
template <>
struct Names<Primitive> {
  static constexpr std::pair<Primitive, const char*> table[] = {
      {Primitive::Box, "Box"},         {Primitive::Sphere, "Sphere"}, {Primitive::Cylinder, "Cylinder"},
      {Primitive::Capsule, "Capsule"}, {Primitive::Plane, "Plane"},   {Primitive::Quad, "Quad"}};
};
template <>
struct Names<render::ShadowMode> {
  static constexpr std::pair<render::ShadowMode, const char*> table[] = {
      {render::ShadowMode::On, "On"}, {render::ShadowMode::Off, "Off"}, {render::ShadowMode::ShadowsOnly, "ShadowsOnly"}};
};
template <>
struct Names<render::ClearMode> {
  static constexpr std::pair<render::ClearMode, const char*> table[] = {
      {render::ClearMode::Color, "Color"}, {render::ClearMode::DepthOnly, "DepthOnly"},
      {render::ClearMode::Nothing, "Nothing"}};
};
template <>
struct Names<render::LightKind> {
  static constexpr std::pair<render::LightKind, const char*> table[] = {
      {render::LightKind::Directional, "Directional"}, {render::LightKind::Point, "Point"},
      {render::LightKind::Spot, "Spot"}};
};

/// An enum written by its name in templates.
template <class E>
struct NamedEnum {
  static const char* kind() { return "text"; }
  static bool read(const Json& j, E& v, RefContext&) {
    if (!j.is_string()) return false;
    for (const auto& [value, name] : Names<E>::table)
      if (j.get<std::string>() == name) {
        v = value;
        return true;
      }
    return false;
  }
  static Json write(const E& v) {
    for (const auto& [value, name] : Names<E>::table)
      if (value == v) return name;
    return nullptr;
  }
  static void copy(const E& a, E& b, RefContext&) { b = a; }
};

}  // namespace render_codecs

template <>
struct FieldCodec<Primitive> : render_codecs::NamedEnum<Primitive> {};
template <>
struct FieldCodec<render::ShadowMode> : render_codecs::NamedEnum<render::ShadowMode> {};
template <>
struct FieldCodec<render::ClearMode> : render_codecs::NamedEnum<render::ClearMode> {};
template <>
struct FieldCodec<render::LightKind> : render_codecs::NamedEnum<render::LightKind> {};

template <>
struct FieldCodec<LayerMask> {
  static const char* kind() { return "layers"; }
  static bool read(const Json& j, LayerMask& v, RefContext& ctx);
  static Json write(const LayerMask& v);
  static void copy(const LayerMask& a, LayerMask& b, RefContext&) { b = a; }
};

template <>
struct FieldCodec<MaterialSlot> {
  static const char* kind() { return "material"; }
  static bool read(const Json& j, MaterialSlot& v, RefContext& ctx);
  static Json write(const MaterialSlot& v);
  static void copy(const MaterialSlot& a, MaterialSlot& b, RefContext&) { b = a; }
};

}  // namespace engine
