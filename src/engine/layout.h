#pragma once
// Screens as JSON layouts (format in content/screens/README.md): a node tree with components,
// in reference units with anchors and safe-area insets. A file that does not parse, an unknown
// component or a missing picture logs one line naming the file and the node path; the rest
// loads. Loading never fails: at worst it returns an empty node.
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Node;
class Sprite;
class SpriteCache;

// Reads a layout relative to the content directory ("screens/main_menu.json"). Files are
// parsed once and kept, so a layout used as a template (list cells, items) builds quickly.
std::unique_ptr<Node> LoadLayout(std::string_view relativePath);
// Forgets parsed layouts (after the files changed).
void ClearLayoutCache();
// Reads a layout from a file, with pictures from `sprites`.
std::unique_ptr<Node> LoadLayoutFile(const std::string& path, SpriteCache& sprites);
// Builds from parsed JSON; `source` names the file in log lines.
std::unique_ptr<Node> BuildLayout(const nlohmann::json& root, const std::string& source,
                                  SpriteCache& sprites);

// Component types, the engine's and the game's alike: the reader gets the node and the
// component's fields, read with the forgiving helpers of layout_fields.h (a field of the wrong
// kind is logged with the file and node path and read as absent).
struct LayoutContext {
    const std::string& source;
    const std::string& nodePath;
    SpriteCache& sprites;
    std::vector<std::function<void()>>* afterBuild = nullptr;
    // Logs "<source>: <nodePath>: <message>".
    void Warn(const std::string& message) const;
    // The picture named by fields[key] (relative to the content directory); nullptr when the
    // field is absent or empty, and one logged line when the picture is missing.
    std::shared_ptr<Sprite> Picture(const nlohmann::json& fields, const char* key) const;
    // Runs `fn` once the whole layout is built (wiring to nodes below this one).
    void AfterBuild(std::function<void()> fn) const;
};
using LayoutComponentReader =
    std::function<void(Node* node, const nlohmann::json& fields, const LayoutContext& ctx)>;
void RegisterLayoutComponent(std::string type, LayoutComponentReader reader);

}  // namespace eng
