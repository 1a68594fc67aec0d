#pragma once
// The pictures of a look's pieces on screen: each piece's list picture on an image node,
// loaded through the content loader and shown when it arrives.
#include <map>
#include <memory>
#include <string>

#include "competition/score_breakdown.h"
#include "state/picture.h"

namespace eng {
class Node;
}

namespace glim {

// Shows `piece`'s list picture on `node` (hidden while it loads and when nothing is worn). A
// picture that arrives after the node was given another piece, or after it went, is dropped.
void ShowPiece(eng::Node* node, const BreakdownPiece& piece);

// Draws a side's look on `holder`: the model's body, then each worn piece's picture where it sits
// on the model, in layer order, scaled from the 750 x 1334 design canvas to the holder's height.
// A picture that has not arrived is left out until it does; drawing again replaces the figure.
// Pictures met once are kept on `shelf` (when given) for the figures drawn after: a grid of
// looks decodes each picture once, not once per card.
using PictureShelf = std::map<std::string, Picture>;
void ShowFigure(eng::Node* holder, const ScoreBreakdown& breakdown, bool player,
                const std::shared_ptr<PictureShelf>& shelf = nullptr);

}  // namespace glim
