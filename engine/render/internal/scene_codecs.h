/*
 * Specialises the scene's field templates for the types that render components use. Enums get a
 * table pairing each listed value with its text name, while LayerMask and MaterialSlot get a codec
 * with a kind tag, JSON reading and writing, and a copy. The JSON functions are only declared
 * here; the tables and copies are complete in the header.
 */
#pragma once
// Template codecs of the render components' field types.
#include <utility>

#include "engine/render/render_scene.h"
#include "engine/scene/enum_field.h"

namespace engine {

template <>
struct EnumNames<Primitive> {
  // A static constexpr member is implicitly inline since C++17, so several sources can include the
  // table without clashing definitions.
  static constexpr std::pair<Primitive, const char*> names[] = {
      {Primitive::Box, "Box"},         {Primitive::Sphere, "Sphere"}, {Primitive::Cylinder, "Cylinder"},
      {Primitive::Capsule, "Capsule"}, {Primitive::Plane, "Plane"},   {Primitive::Quad, "Quad"}};
};
template <>
struct EnumNames<render::ShadowMode> {
  static constexpr std::pair<render::ShadowMode, const char*> names[] = {
      {render::ShadowMode::On, "On"}, {render::ShadowMode::Off, "Off"}, {render::ShadowMode::ShadowsOnly, "ShadowsOnly"}};
};
template <>
struct EnumNames<render::ClearMode> {
  static constexpr std::pair<render::ClearMode, const char*> names[] = {
      {render::ClearMode::Color, "Color"}, {render::ClearMode::DepthOnly, "DepthOnly"},
      {render::ClearMode::Nothing, "Nothing"}};
};
template <>
struct EnumNames<render::LightKind> {
  static constexpr std::pair<render::LightKind, const char*> names[] = {
      {render::LightKind::Directional, "Directional"}, {render::LightKind::Point, "Point"},
      {render::LightKind::Spot, "Spot"}};
};

template <>
struct FieldCodec<LayerMask> {
  static const char* kind() { return "layers"; }
  static bool read(const Json& j, LayerMask& v, RefContext& ctx);
  static Json write(const LayerMask& v);
  // Plain assignment is the whole copy, so the RefContext goes unused.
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
