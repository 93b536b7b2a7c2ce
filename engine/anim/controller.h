#pragma once
// Animator controllers as data (".ctrl.json", format: docs/animation.md):
// parameters, states that play clips, transitions on conditions with a
// cross-fade time, and the default state.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/clip.h"

namespace engine {

enum class AnimatorParameterType { Bool, Float, Int, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
};

struct AnimatorController {
  static constexpr const char* kResourceKind = "controller";

  struct Parameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0;  ///< bools and triggers as 0 / 1
  };
  struct State {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  ///< none: the state holds the pose
    float speed = 1;
  };
  enum class Op { If, IfNot, Greater, Less, Equals, NotEqual };
  struct Condition {
    int parameter = 0;
    Op op = Op::If;
    float threshold = 0;
  };
  struct Transition {
    int from = -1;                  ///< state index; -1 from any state
    int to = 0;
    float duration = 0;             ///< cross-fade seconds
    std::optional<float> exitTime;  ///< normalised time of `from` it waits for
    bool toSelf = false;            ///< an any-state transition may restart its own target
    std::vector<Condition> conditions;
  };

  std::string path;
  std::vector<Parameter> parameters;
  std::vector<State> states;
  std::vector<Transition> transitions;  ///< any-state ones are tried first, then in file order
  int defaultState = 0;

  int findState(std::string_view name) const;
  int findParameter(std::string_view name) const;

  /// Parses a controller; clips named by path are loaded from `resources`
  /// (or may be written inline). None with `error` when malformed.
  static std::shared_ptr<AnimatorController> parse(const Json& doc, const std::string& path, Resources* resources,
                                                   std::string& error);
};

/// Registers the "controller" resource kind.
void registerControllerKind();

}  // namespace engine
