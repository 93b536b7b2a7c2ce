#pragma once
// Icons painted from models on the CPU, so that a list of items shows the
// same shapes and colours as the world does, with any renderer (the null one
// of headless runs too) and the same pixels on every machine.
//
// A picture path "Icons/<model path>" that has no file of its own is painted
// from the model at <model path> (RenderSystem::picture does this), so
// "Icons/Objects/apple" is the icon of "Objects/apple.model.json".
#include <optional>
#include <string_view>

#include "engine/render/model.h"
#include "engine/render/picture.h"

namespace engine {

/// Prefix of picture paths painted from models.
inline constexpr std::string_view kIconPrefix = "Icons/";

/// A `size` x `size` picture of the model on a transparent ground: an
/// orthographic view from the model's IconView, lit from the upper left,
/// filling the square but for a small margin, with a faint light rim so dark
/// things read on dark cells. Material colours only (textures are not read).
Picture paintIcon(const ModelAsset& model, int size);

/// The model path an icon path names ("Icons/Objects/apple" -> "Objects/apple"), or none.
std::optional<std::string_view> iconModelPath(std::string_view picturePath);

}  // namespace engine
