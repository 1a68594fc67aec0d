#pragma once
// The event list's cards show the event's thumbnail: `thumbPicture` below `card`, with its
// loading mark `thumbLoading` until the picture has come.
#include <memory>
#include <string>

namespace eng {
class Node;
}

namespace glim {

// `token` going away (the card shows another event) drops a late picture.
void LoadThumbPicture(eng::Node* card, const std::string& picture,
                      const std::shared_ptr<char>& token);

}  // namespace glim
