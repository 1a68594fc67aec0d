#pragma once
// Script node paths: a bare name (the first node of that name, depth first over the search
// roots), then optional "/child" names and "#i" child positions: "popupResult/btnClose",
// "list#2", "list/#2/label".
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Node;

class NodePath {
  public:
    struct Result {
        Node* node = nullptr;
        std::string error;  // why nothing was found, for the failure report
    };
    static Result Resolve(std::string_view path, const std::vector<Node*>& roots);
};

}  // namespace eng
