#pragma once
// Templates: object trees as JSON data (format: docs/templates.md).
// Parsed once when loaded; instantiate clones the tree and remaps the
// template's own references to the clone.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/registry.h"

namespace engine {

class Resources;

class Template {
 public:
  static constexpr const char* kResourceKind = "template";

  struct ComponentSpec {
    const ClassInfo* cls = nullptr;
    std::string id;
    bool enabled = true;
    std::vector<std::pair<const FieldInfo*, Json>> fields;
  };
  struct Node {
    std::string name;
    std::string id;
    std::string tag;  // empty = keep ("Untagged" or the nested template's)
    int layer = -1;   // -1 = keep
    int active = -1;  // -1 = keep, else 0/1
    bool hasPosition = false, hasRotation = false, hasScale = false;
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1};
    std::shared_ptr<const Template> nested;  // "template": an instance of another template
    /// For a nested instance: class name -> field values applied to its root.
    std::vector<ComponentSpec> overrides;
    std::vector<ComponentSpec> components;
    std::vector<Node> children;
  };

  /// Parses a template document. On failure returns none and sets `error`
  /// (naming the JSON location). Class names must be registered.
  static std::shared_ptr<Template> parse(const Json& doc, const std::string& path, Resources* resources,
                                         std::string& error);
  /// Parses from text (JSON syntax errors name line and column).
  static std::shared_ptr<Template> parseText(const std::string& text, const std::string& path,
                                             Resources* resources, std::string& error);

  const std::string& path() const { return path_; }
  const Node& root() const { return root_; }

  /// Node parsing shared with scene files.
  static bool parseNode(const Json& j, const std::string& where, Resources* res, Node& out, std::string& error,
                        int depth);

 private:
  std::string path_;
  Node root_;
};

/// Registers the "template" resource kind (called by registerSceneTypes).
void registerTemplateKind();

}  // namespace engine
