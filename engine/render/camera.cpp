/*
 * Feeds a camera component's settings into the render world and answers projection questions from
 * there. The component keeps the id of a render camera; sync() copies the transform and fields
 * into it, and both enabling and a projection query run that copy first. Disabling keeps the
 * render camera but switches it off, while destroying removes it.
 */
#include "engine/render/internal/scene_codecs.h"
#include "engine/render/render_scene.h"

namespace engine {

void Camera::registerType(ClassBuilder<Camera>& c) {
  c.field("fieldOfView", &Camera::fieldOfView)
      .field("nearClipPlane", &Camera::nearClipPlane)
      .field("farClipPlane", &Camera::farClipPlane)
      .field("depth", &Camera::depth)
      .field("cullingMask", &Camera::cullingMask)
      .field("clearFlags", &Camera::clearFlags)
      .field("backgroundColor", &Camera::backgroundColor)
      .method("render", &Camera::render);
}

void Camera::onEnable() {
  if (!system_.join(*this)) return;
  if (!system_->rw_.camera(id_)) id_ = system_->rw_.createCamera();
  sync();
}

void Camera::onDisable() {
  RenderSystem* s = system_.leave(*this);
  if (!s) return;
  // The render camera stays for snapshots of a disabled camera; it only stops drawing.
  if (render::Camera* c = s->rw_.camera(id_)) c->enabled = false;
}

void Camera::onDestroy() {
  if (RenderSystem* s = RenderSystem::of(*this)) s->rw_.destroyCamera(id_);
  id_ = {};
}

void Camera::sync() {
  RenderSystem* s = RenderSystem::of(*this);
  if (!s) return;
  // An id that is empty or no longer resolves gets a new render camera, so the lookup below comes
  // after this step.
  if (!s->rw_.camera(id_)) id_ = s->rw_.createCamera();
  render::Camera* c = s->rw_.camera(id_);
  c->position = transform().position();
  c->rotation = transform().rotation();
  c->fieldOfView = fieldOfView;
  c->nearClip = nearClipPlane;
  c->farClip = farClipPlane;
  // The cast drops any fraction: depths 1.2 and 1.8 both give order 1, and the renderer's stable
  // sort then leaves them in slot order.
  c->order = int(depth);
  c->cullingMask = cullingMask.bits;
  c->clear = clearFlags;
  c->clearColor = backgroundColor;
  c->target = targetTexture;
  c->enabled = bool(system_);  // live (active and enabled)
}

void Camera::render() {
  if (RenderSystem* s = RenderSystem::of(*this)) s->drawCamera(*this);
}

std::optional<render::ScreenPoint> Camera::worldToScreenPoint(Vec3 world) const {
  RenderSystem* s = RenderSystem::of(*this);
  if (!s) return std::nullopt;
  const_cast<Camera*>(this)->sync();  // the answer is for where the camera is now
  return s->rw_.worldToScreen(id_, world, s->screen_);
}

std::optional<render::Ray> Camera::screenPointToRay(Vec2 pixel) const {
  RenderSystem* s = RenderSystem::of(*this);
  if (!s) return std::nullopt;
  const_cast<Camera*>(this)->sync();
  return s->rw_.screenRay(id_, pixel, s->screen_);
}

// Null when no listed camera carries the tag; with several, the first in the system's list wins.
Camera* Camera::main(World& world) {
  RenderSystem* s = world.subsystem<RenderSystem>();
  if (!s) return nullptr;
  for (Camera* c : s->cameras_)
    if (c->gameObject().compareTag("MainCamera")) return c;
  return nullptr;
}

}  // namespace engine
