/*
 * Fits text labels in the 3D world to a width, in two ways. Message3DV2 is a timed line that turns
 * with respect to a target and, while too wide, goes through fixed steps of smaller fonts and more
 * lines. Message3dCorrect measures its text after a short delay and derives line count and font
 * size from the measured width and _MaxWidth. Both keep the unwrapped text, so a new wrap does not
 * build on an earlier one.
 */
#include "game/ui/message3d.h"

#include <cmath>
#include <sstream>
#include <vector>

#include "engine/core/log.h"
#include "engine/text/utf.h"
#include "game/core/scene_helpers.h"
#include "game/core/vostrel.h"
#include "game/player/fps_controller.h"

namespace game::ui {

// Despite its name numNewlines is the greatest number of lines, not of breaks. A break follows
// each k-th piece, k being the piece count divided by numNewlines, rounded up: five words for 2
// lines give k = 3, so three words, then two. The last piece is followed by a space.
std::string ReplaceSpacesWithNewlines(const std::string& input, int numNewlines) {
  std::vector<std::string> pieces;
  std::size_t from = 0;
  // Two spaces in a row yield an empty piece, which counts as a word below.
  for (std::size_t at; (at = input.find(' ', from)) != std::string::npos; from = at + 1)
    pieces.push_back(input.substr(from, at - from));
  pieces.push_back(input.substr(from));
  if (pieces.size() < 2) {
    // Without a space the text is cut in the middle whatever numNewlines says: 9 units become 4
    // and 5.
    const std::size_t half = engine::text::utf16Length(input) / 2;
    return engine::text::utf16Substring(input, 0, half) + "\n" + engine::text::utf16Substring(input, half);
  }
  const std::size_t n = pieces.size();
  // k stays 0 for a count of zero or less; the loop then adds no breaks and never divides by zero.
  const std::size_t k = numNewlines > 0 ? (n + std::size_t(numNewlines) - 1) / std::size_t(numNewlines) : 0;
  std::string out;
  for (std::size_t j = 1; j <= n; ++j) {
    out += pieces[j - 1];
    out += (k > 0 && j % k == 0 && j != n) ? '\n' : ' ';
  }
  return out;
}

namespace {

// A label of one line keeps its words as they are (the wrap would cut a
// lone word in half although it fits).
std::string wrapInto(const std::string& text, int lines) {
  return lines >= 2 ? ReplaceSpacesWithNewlines(text, lines) : text;
}

}  // namespace

// ---- Message3DV2 ------------------------------------------------------------------

void Message3DV2::registerType(engine::ClassBuilder<Message3DV2>& c) {
  c.implements<ISpeechLine3D>();
  c.field("_TextMesh", &Message3DV2::_TextMesh)
      .field("_TimerDestroy", &Message3DV2::_TimerDestroy)
      .field("_rotateTarget", &Message3DV2::_rotateTarget)
      .field("_text", &Message3DV2::_text)
      .field("_step", &Message3DV2::_step)
      .field("_MeshRenderer", &Message3DV2::_MeshRenderer);
}

void Message3DV2::showLine(const std::string& text, float seconds, engine::GameObject* rotateTarget) {
  // Kept apart from the mesh's text, because onStart() writes it to the mesh again and shrink()
  // wraps from it.
  _text = text;
  _TimerDestroy = seconds;
  _rotateTarget = rotateTarget;
  if (_TextMesh) _TextMesh->text = text;
}

void Message3DV2::onStart() {
  _MeshRenderer = _TextMesh;
  if (_TextMesh) _TextMesh->text = _text;
  // Shown from its first drawn frame facing the player at its final size: a
  // line never flashes up mirrored or too wide before it settles.
  if (!_rotateTarget)
    if (FPSController* player = Vostrel::_FPSController.get()) _rotateTarget = player->_cameraR;
  // A negative limit turns the whole way at once. The target has to be looked up first, since
  // turn() does nothing without one.
  turn(-1);
  // One call takes at most one step, and calls made once the text fits change nothing.
  for (int i = 0; i < kShrinkSteps; ++i) shrink();
}

void Message3DV2::turn(float maxRadians) {
  if (!_rotateTarget) return;
  // Read along +Z: the text faces away from the one who reads it.
  const engine::Vec3 away = transform().position() - _rotateTarget->transform().position();
  // Too close to give a direction: normalizing a zero vector has no usable result, so the present
  // rotation stays.
  if (glm::length(away) <= 1e-4f) return;
  const engine::Quat target = engine::lookRotation(glm::normalize(away));
  // The limit arrives in radians, but rotateTowards() is given degrees.
  transform().setRotation(maxRadians < 0 ? target
                                         : engine::rotateTowards(transform().rotation(), target, glm::degrees(maxRadians)));
}

void Message3DV2::shrink() {
  if (!_TextMesh) return;
  // The width in the text's own plane, as the world scales it: the same
  // whichever way the text has turned.
  const float width = _TextMesh->renderedSize().x * _TextMesh->transform().lossyScale().x;
  if (width <= kMaxWidth) return;
  ++_step;
  // Each wrap starts from _text, as the mesh may already hold line breaks. After step 4 the text
  // stays at size 11 even if it is still too wide.
  switch (_step) {
    case 1: _TextMesh->fontSize = 22; break;
    case 2:
      _TextMesh->fontSize = 18;
      _TextMesh->text = ReplaceSpacesWithNewlines(_text, 2);
      break;
    case 3:
      _TextMesh->fontSize = 14;
      _TextMesh->text = ReplaceSpacesWithNewlines(_text, 3);
      break;
    case 4:
      _TextMesh->fontSize = 11;
      _TextMesh->text = ReplaceSpacesWithNewlines(_text, 3);
      break;
    default: break;
  }
}

void Message3DV2::onUpdate() {
  if (!_rotateTarget) {
    if (FPSController* player = Vostrel::_FPSController.get()) {
      _rotateTarget = player->_cameraR;
      // The frame that finds the target does not count down. With no player to be found, the code
      // below still runs, so the line expires without turning.
      return;
    }
  }
  shrink();
  const float dt = world().time().deltaTime;
  turn(dt * kTurnRate);
  _TimerDestroy -= dt;
  if (_TimerDestroy <= 0) removeObject(gameObject());
}

// ---- Message3dCorrect ---------------------------------------------------------------

void Message3dCorrect::registerType(engine::ClassBuilder<Message3dCorrect>& c) {
  c.field("_TextMesh", &Message3dCorrect::_TextMesh)
      .field("_MaxWidth", &Message3dCorrect::_MaxWidth)
      .field("_stepFont", &Message3dCorrect::_stepFont)
      .field("_X", &Message3dCorrect::_X)
      .field("_Y", &Message3dCorrect::_Y)
      .field("_Z", &Message3dCorrect::_Z)
      .field("_Debug", &Message3dCorrect::_Debug)
      .field("_MeshRenderer", &Message3dCorrect::_MeshRenderer)
      .field("_FontSize", &Message3dCorrect::_FontSize)
      .field("_isProcess", &Message3dCorrect::_isProcess)
      .field("_Stroke", &Message3dCorrect::_Stroke)
      .method("_ChangeRender", &Message3dCorrect::_ChangeRender)
      .method("_SetText", &Message3dCorrect::_SetText);
}

void Message3dCorrect::onStart() {
  _MeshRenderer = _TextMesh;
  if (!_TextMesh) return;
  // Taken before any fit; fit() subtracts from this size, so repeated fits do not shrink the label
  // further and further.
  _FontSize = _TextMesh->fontSize;
  _ChangeRender();
}

void Message3dCorrect::_ChangeRender() {
  _isProcess = true;
  if (_TextMesh) source_ = _TextMesh->text;
  startRoutine(fit());
}

void Message3dCorrect::_SetText(std::string _TextT) {
  // A text that comes while a fit is pending is dropped, not queued; the caller has to set it
  // again.
  if (_isProcess || !_TextMesh) return;
  // Uses the line count of the last fit until the new one has measured; -1 leaves the text
  // unwrapped.
  _TextMesh->text = _Stroke != -1 ? wrapInto(_TextT, _Stroke) : _TextT;
  _isProcess = true;
  source_ = std::move(_TextT);
  startRoutine(fit());
}

engine::Routine Message3dCorrect::fit() {
  co_await engine::WaitSeconds{kFitDelay};
  // The mesh may have gone during the wait. The flag is cleared here too, or _SetText() would
  // refuse from then on.
  if (!_TextMesh) {
    _isProcess = false;
    co_return;
  }
  engine::Text3D& label = *_TextMesh;
  // Measured as one line at the first frame's size: what the text needs,
  // whatever an earlier fit made of it.
  label.text = source_;
  label.fontSize = _FontSize;
  const engine::Vec3 size = label.worldBounds().size();
  float width = 0;
  // If several axes are chosen, the last one wins, Z over Y over X. With none the width is 0, so
  // the text keeps its full size and is not wrapped.
  if (_X) width = size.x;
  if (_Y) width = size.y;
  if (_Z) width = size.z;
  // A width of 5 with a limit of 2 gives 3 lines. With _FontSize 40 and _stepFont 4 the size below
  // becomes 40 - 12 = 28; a text that fits on one line still loses one step, giving 36.
  _Stroke = _MaxWidth > 0 ? std::int32_t(std::ceil(width / _MaxWidth)) : 0;
  if (_Debug) {
    std::ostringstream line;
    line << width << " / " << _MaxWidth << " = " << _Stroke;
    engine::log::info("Message3dCorrect", line.str());
  }
  label.fontSize = std::max(1, _FontSize - _stepFont * _Stroke);
  label.text = wrapInto(source_, _Stroke);
  _isProcess = false;
}

}  // namespace game::ui
