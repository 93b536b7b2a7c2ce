/*
 * Turns JSON documents into Template trees and registers how template, scene and text files are
 * read. Text goes through json::parse, then parseNode walks the object nodes recursively and hands
 * component and override entries to parseComponent, which resolves class and field names against
 * the registry. A nested template is fetched through the resource store, under the kind registered
 * here. The first problem ends the parse, with its JSON location in the error text.
 */
#include "engine/scene/template.h"

#include "engine/core/json_read.h"
#include "engine/core/log.h"
#include "engine/scene/layers.h"
#include "engine/scene/resources.h"

namespace engine {
namespace {

// The root is depth 0, so 64 levels of children fit below it and a 65th is refused. A nested
// template starts again at 0 in its own parse.
constexpr int kMaxDepth = 64;

bool readVec3(const Json& j, Vec3& out) { return detail::readVec(j, &out.x, 3); }

bool parseComponent(const Json& j, const std::string& where, Template::ComponentSpec& out, std::string& error) {
  if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
    error = where + ": a component needs a \"type\" text";
    return false;
  }
  // The class is looked up ahead of the loop, as "fields" can only be checked against it and the
  // keys may come in any order.
  const std::string type = j["type"].get<std::string>();
  out.cls = registry().find(type);
  if (!out.cls) {
    error = where + "/type: unknown class \"" + type + "\"";
    return false;
  }
  for (auto& [key, value] : j.items()) {
    if (key == "type") continue;
    if (key == "id") {
      if (!value.is_string()) return (error = where + "/id: must be a text", false);
      out.id = value.get<std::string>();
    } else if (key == "enabled") {
      if (!value.is_boolean()) return (error = where + "/enabled: must be true or false", false);
      out.enabled = value.get<bool>();
    } else if (key == "fields") {
      if (!value.is_object()) return (error = where + "/fields: must be an object", false);
      for (auto& [fname, fvalue] : value.items()) {
        const FieldInfo* f = out.cls->findField(fname);
        if (!f) {
          error = where + "/fields/" + fname + ": " + type + " has no field \"" + fname + "\"";
          return false;
        }
        // The value stays undecoded JSON beside its field entry, so a value of the wrong type
        // isn't noticed here.
        out.fields.emplace_back(f, fvalue);
      }
    } else {
      error = where + "/" + key + ": unknown key";
      return false;
    }
  }
  return true;
}

}  // namespace

// Absent keys leave the Node defaults, such as -1 for layer and active. On failure the node is
// left partly filled, so the caller must drop it. The location grows with the recursion, as in
// "/children/0/components/1/fields/speed".
bool Template::parseNode(const Json& j, const std::string& where, Resources* res, Node& n, std::string& error,
                         int depth) {
  if (depth > kMaxDepth) {
    error = where + ": templates nest too deep";
    return false;
  }
  if (!j.is_object()) {
    error = where + ": an object node must be a JSON object";
    return false;
  }
  for (auto& [key, value] : j.items()) {
    const std::string at = where + "/" + key;
    if (key == "name") {
      if (!value.is_string()) return (error = at + ": must be a text", false);
      n.name = value.get<std::string>();
    } else if (key == "id") {
      if (!value.is_string()) return (error = at + ": must be a text", false);
      n.id = value.get<std::string>();
    } else if (key == "tag") {
      if (!value.is_string()) return (error = at + ": must be a text", false);
      n.tag = value.get<std::string>();
    } else if (key == "layer") {
      if (value.is_number_integer()) n.layer = json::numberOr(value, -1);
      else if (value.is_string()) n.layer = layers::fromName(value.get<std::string>());
      else n.layer = -1;
      // Since -1 means "keep" in a node, it is refused as a written value: 0 and 31 pass, 32 and
      // 2.5 don't.
      if (n.layer < 0 || n.layer > 31) return (error = at + ": unknown layer " + value.dump(), false);
    } else if (key == "active") {
      if (!value.is_boolean()) return (error = at + ": must be true or false", false);
      n.active = value.get<bool>() ? 1 : 0;
    } else if (key == "position") {
      if (!readVec3(value, n.position)) return (error = at + ": must be [x, y, z]", false);
      n.hasPosition = true;
    } else if (key == "rotation") {
      Vec3 e;
      if (readVec3(value, e)) {
        n.rotation = fromEuler(e);
      } else if (float q[4]; value.is_object() && value.contains("quat") && detail::readVec(value["quat"], q, 4) &&
                             (q[0] != 0 || q[1] != 0 || q[2] != 0 || q[3] != 0)) {
        // The JSON order is x, y, z, w, while the Quat constructor takes w first: [0, 0, 0, 2]
        // becomes w 1 with x, y, z 0. All zeros is refused above because it has no length to
        // normalize by.
        n.rotation = glm::normalize(Quat(q[3], q[0], q[1], q[2]));
      } else {
        return (error = at + ": must be Euler degrees [x, y, z] or {\"quat\": [x, y, z, w]}", false);
      }
      n.hasRotation = true;
    } else if (key == "scale") {
      if (float s; json::toNumber(value, s)) n.scale = Vec3(s);
      else if (!readVec3(value, n.scale)) return (error = at + ": must be [x, y, z] or a number", false);
      n.hasScale = true;
    } else if (key == "template") {
      if (!value.is_string()) return (error = at + ": must be a template path", false);
      if (!res) return (error = at + ": no resource store to load nested templates", false);
      n.nested = res->load<Template>(value.get<std::string>());
      // This names only the path; why a nested file failed to parse is logged by its own loader.
      if (!n.nested) return (error = at + ": no template \"" + value.get<std::string>() + "\"", false);
    } else if (key == "override") {
      if (!value.is_array()) return (error = at + ": must be an array of components", false);
      for (size_t i = 0; i < value.size(); ++i) {
        ComponentSpec spec;
        if (!parseComponent(value[i], at + "/" + std::to_string(i), spec, error)) return false;
        n.overrides.push_back(std::move(spec));
      }
    } else if (key == "components") {
      if (!value.is_array()) return (error = at + ": must be an array", false);
      for (size_t i = 0; i < value.size(); ++i) {
        ComponentSpec spec;
        if (!parseComponent(value[i], at + "/" + std::to_string(i), spec, error)) return false;
        n.components.push_back(std::move(spec));
      }
    } else if (key == "children") {
      if (!value.is_array()) return (error = at + ": must be an array", false);
      for (size_t i = 0; i < value.size(); ++i) {
        Node child;
        if (!parseNode(value[i], at + "/" + std::to_string(i), res, child, error, depth + 1)) return false;
        n.children.push_back(std::move(child));
      }
    } else if (key == "comment") {
      // notes for the author
    } else {
      error = at + ": unknown key";
      return false;
    }
  }
  // Checked after the loop because "override" may be read before "template". An empty override
  // array passes.
  if (!n.overrides.empty() && !n.nested) {
    error = where + "/override: only a nested \"template\" node can override fields";
    return false;
  }
  // A nested instance may stay unnamed; a plain node gets the fallback, even when its name was
  // written as "".
  if (n.name.empty() && !n.nested) n.name = "Object";
  return true;
}

std::shared_ptr<Template> Template::parse(const Json& doc, const std::string& path, Resources* res,
                                          std::string& error) {
  auto t = std::make_shared<Template>();
  t->path_ = path;
  if (!parseNode(doc, "", res, t->root_, error, 0)) {
    // The root's location is empty, so messages about it start with ':' and become "(root): an
    // object node must be a JSON object"; one starting with "/layer" stays as it is.
    if (error.empty() || error[0] == ':') error = "(root)" + error;
    return nullptr;
  }
  return t;
}

std::shared_ptr<Template> Template::parseText(const std::string& text, const std::string& path, Resources* res,
                                              std::string& error) {
  auto doc = json::parse(text, error);
  if (!doc) return nullptr;
  return parse(*doc, path, res, error);
}

void registerTemplateKind() {
  Resources::registerKind({"template", {".tpl.json"},
                           [](const std::string& bytes, const std::string& path, Resources& res) -> std::shared_ptr<void> {
                             std::string error;
                             auto t = Template::parseText(bytes, path, &res, error);
                             // Logged here because the store gets back only an empty pointer,
                             // without the reason.
                             if (!t) log::error(path, error);
                             return t;
                           }});
  // Scenes have an extension but no load function; their nodes can be read through the public
  // parseNode.
  Resources::registerKind({"scene", {".scene.json"}, nullptr});
  Resources::registerKind({"text", {".txt", ".tsv"},
                           [](const std::string& bytes, const std::string&, Resources&) -> std::shared_ptr<void> {
                             // The bytes are kept unchanged, and an empty file still gives an
                             // asset rather than none.
                             auto t = std::make_shared<TextAsset>();
                             t->text = bytes;
                             return t;
                           }});
}

}  // namespace engine
