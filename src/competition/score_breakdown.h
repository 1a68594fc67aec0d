#pragma once
// Why a match was won or lost, as the scorekeeper graded it: for each graded category both
// sides' items with their base score, the topic's factor and the points, the sums the totals
// were cut from, the tie points, and the categories that decided the match. The numbers are
// the scorekeeper's own, so the lines always add up to the totals the grading show counted.
#include <string>
#include <vector>

#include "state/records/item.h"
#include "state/records/record_decl.h"
#include "state/records/task_game.h"

namespace glim {

class ScoreController;

// One side's piece in a category: the item worn (0 for none), its list picture, its picture on
// the model with the design-canvas point it is centred on, its base score (the empty category's
// when nothing is worn) and the points it earned.
struct BreakdownPiece {
    int item = 0;
    std::string thumb;
    std::string image;
    float pos_x = 0.0f;
    float pos_y = 0.0f;
    int in_local = 0;
    float base = 0.0f;
    float points = 0.0f;
    bool operator==(const BreakdownPiece&) const = default;
};
GLIM_DECLARE_JSON_RECORD(BreakdownPiece)

struct BreakdownLine {
    int type = 0;  // Types.id
    std::string name;
    float factor = 0.0f;
    // Where the category's pictures go on the model: its layer order, and whether its pictures
    // and points are at four times the model's scale.
    int order = 0;
    bool quarter = false;
    BreakdownPiece player;
    BreakdownPiece competitor;
    // The category was one of those that decided the match (for its winner).
    bool decided = false;
    bool operator==(const BreakdownLine&) const = default;
    // Something is worn or earned on either side: the line is worth showing.
    bool Shown() const;
};
GLIM_DECLARE_JSON_RECORD(BreakdownLine)

struct ScoreBreakdown {
    // The graded categories in the order they were added up.
    std::vector<BreakdownLine> lines;
    // The sums of the lines before they were cut to whole numbers.
    float playerSum = 0.0f;
    float competitorSum = 0.0f;
    // Added to the player's total when both came out equal.
    float tieBonus = 0.0f;
    float playerTotal = 0.0f;
    float competitorTotal = 0.0f;
    // The topic's favourite styles, most loved first.
    std::vector<std::string> lovedStyles;
    bool operator==(const ScoreBreakdown&) const = default;

    bool PlayerWon() const { return playerTotal >= competitorTotal; }
    // "This topic loves: evening, royal, chic" (empty without styles).
    std::string HintLine() const;
    // Marks the categories that decided the match: the winner's biggest leads, largest first,
    // until they alone outweigh every lead of the loser. None when the tie points decided.
    void MarkDeciders();

    // The graded match of `score` (after GradingModel), with the current topic's catalogue.
    static ScoreBreakdown Read(const ScoreController& score);
};
GLIM_DECLARE_JSON_RECORD(ScoreBreakdown)

// The styles a catalogue favours: each item's base style weighted by its score, the `count`
// heaviest by name (styles without a name are left out).
std::vector<std::string> LovedStyles(const ItemData& catalogue, const std::vector<Info>& styles,
                                     size_t count = 3);

// "12.5" for 12.5, "60" for 60: at most one decimal, none when whole.
std::string PointsText(float value);

}  // namespace glim
