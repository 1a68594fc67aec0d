#pragma once
// The pictures of a look's pieces on screen: each piece's list picture on an image node,
// loaded through the content loader and shown when it arrives.
#include <vector>

#include "competition/score_breakdown.h"

namespace eng {
class Node;
}

namespace glim {

// Shows `piece`'s list picture on `node` (hidden while it loads and when nothing is worn). A
// picture that arrives after the node was given another piece, or after it went, is dropped.
void ShowPiece(eng::Node* node, const BreakdownPiece& piece);

// The pieces a side wore, in the order they were graded (at most `limit`).
std::vector<BreakdownPiece> WornPieces(const ScoreBreakdown& breakdown, bool player, size_t limit);

}  // namespace glim
