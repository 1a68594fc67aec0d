#pragma once
// The demo shown until the game's scenes are in: its layout (content/screens/demo.json) plus
// the little behaviour that makes it move — a bobbing gem, a popup opened and closed with the
// common animation, a scrolling list of 40 entries, a counter.
#include <memory>
#include <string>

namespace eng {
class Node;
class SpriteCache;
}  // namespace eng

namespace app {

std::unique_ptr<eng::Node> BuildDemoScene(const std::string& layout_file,
                                          eng::SpriteCache& sprites);

}  // namespace app
