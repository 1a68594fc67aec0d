/*
 * Turns the scorekeeper's finished grading into a record that can be shown or stored. Read takes
 * totals and points as they were graded, builds one line per graded category, then adds the loved
 * styles and lets MarkDeciders flag the categories that settled the match. Grading must be
 * finished before Read, and the lines and totals must be in place before MarkDeciders. The text
 * helpers only format the values and change nothing.
 */
#include "competition/score_breakdown.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <utility>

#include "competition/competitor_model.h"
#include "competition/score_controller.h"
#include "match/item_controller.h"
#include "match/type_index.h"
#include "state/load_data_controller.h"
#include "state/records/record_json.h"

namespace glim {

// These lists name every data member of the three structs, so a member added to a struct belongs
// here too.
GLIM_JSON_RECORD(BreakdownPiece, item, thumb, image, pos_x, pos_y, in_local, base, points)
GLIM_JSON_RECORD(BreakdownLine, type, name, factor, order, quarter, player, competitor, decided)
GLIM_JSON_RECORD(ScoreBreakdown, lines, playerSum, competitorSum, tieBonus, playerTotal,
                 competitorTotal, lovedStyles)

bool BreakdownLine::Shown() const {
    // Points are tested as well as items, because a category with nothing worn can still earn
    // points. A line that is not shown remains in the breakdown.
    return player.item != 0 || competitor.item != 0 || player.points != 0.0f ||
           competitor.points != 0.0f;
}

std::string PointsText(float value) {
    // Rounding comes before the choice of format: 59.96 becomes 60.0 and prints as 60, where
    // choosing first would print 60.0.
    const float tenths = std::round(value * 10.0f) / 10.0f;
    char text[32];
    if (tenths == std::trunc(tenths)) {
        std::snprintf(text, sizeof text, "%.0f", static_cast<double>(tenths));
    } else {
        std::snprintf(text, sizeof text, "%.1f", static_cast<double>(tenths));
    }
    return text;
}

std::string ScoreBreakdown::HintLine() const {
    if (lovedStyles.empty()) return {};
    std::string line = "This topic loves: ";
    for (size_t i = 0; i < lovedStyles.size(); ++i) {
        if (i > 0) line += ", ";
        line += lovedStyles[i];
    }
    return line;
}

void ScoreBreakdown::MarkDeciders() {
    // The sign makes a positive margin always mean a lead for the winner. Equal totals count as a
    // win for the player.
    const float sign = PlayerWon() ? 1.0f : -1.0f;
    std::vector<std::pair<float, size_t>> leads;
    float against = 0.0f;
    for (size_t i = 0; i < lines.size(); ++i) {
        // Old marks are cleared, so the method can run again on the same lines.
        lines[i].decided = false;
        const float margin = sign * (lines[i].player.points - lines[i].competitor.points);
        if (margin > 0.0f) leads.emplace_back(margin, i);
        // The margin is negative here, so subtracting it adds the loser's lead to the total.
        if (margin < 0.0f) against -= margin;
    }
    // Largest lead first; equal leads in the order they were graded.
    std::stable_sort(leads.begin(), leads.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    float sum = 0.0f;
    std::vector<size_t> chosen;
    for (const auto& [margin, index] : leads) {
        sum += margin;
        chosen.push_back(index);
        // Strictly more is needed. Winner's leads of 20, 15 and 5 against a loser's lead of 25: 20
        // is too little, 35 is enough, so the first two are marked. If even all leads together do
        // not exceed it, the loop ends with nothing marked.
        if (sum > against) {
            for (size_t i : chosen) lines[i].decided = true;
            return;
        }
    }
}

std::vector<std::string> LovedStyles(const ItemData& catalogue, const std::vector<Info>& styles,
                                     size_t count) {
    std::map<int, double> weight;
    for (const ItemType& type : catalogue.types) {
        for (const Item& item : type.items) {
            // Only an item's first style counts, and only with a positive score. Two items scoring
            // 0.6 and 0.3 in one style give it 0.9, ahead of a single item with 0.8 in another.
            if (!item.styles.empty() && item.styles.front().score > 0.0f)
                weight[item.styles.front().id] += item.styles.front().score;
        }
    }
    std::vector<std::pair<double, std::string>> named;
    for (const Info& style : styles) {
        auto it = weight.find(style.id);
        if (it != weight.end() && !style.name.empty()) named.emplace_back(it->second, style.name);
    }
    // Stable, so styles of equal weight keep the order of the styles list.
    std::stable_sort(named.begin(), named.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::string> out;
    // Fewer than count names come back when fewer styles carry weight.
    for (size_t i = 0; i < named.size() && i < count; ++i) out.push_back(named[i].second);
    return out;
}

namespace {

// A side's piece in a category. Without a known item the base is what the points were made of
// (the empty category's base when they are 0), so base x factor x 20 still gives the points.
BreakdownPiece Piece(const Item* item, float emptyBase, float factor,
                     const std::map<int, float>& points, int type) {
    BreakdownPiece piece;
    // A category missing from the points map counts as 0 points.
    auto it = points.find(type);
    piece.points = it == points.end() ? 0.0f : it->second;
    if (item != nullptr) {
        piece.item = item->id;
        piece.thumb = item->thumb_bottom;
        piece.image = item->image;
        piece.pos_x = item->pos_x;
        piece.pos_y = item->pos_y;
        piece.in_local = item->in_local;
        piece.base = ScoreController::BaseScore(*item);
    } else if (piece.points != 0.0f && factor != 0.0f) {
        // Runs the scoring backwards: 90 points at factor 1.5 give 90 / (1.5 x 20) = 3. The factor
        // test above prevents a division by zero.
        piece.base = piece.points / (factor * ScoreController::kPointsPerScore);
    } else {
        piece.base = emptyBase;
    }
    return piece;
}

}  // namespace

ScoreBreakdown ScoreBreakdown::Read(const ScoreController& score) {
    ScoreBreakdown out;
    out.playerTotal = score.playerScore;
    out.competitorTotal = score.competitorScore;
    out.tieBonus = score.tieBonus();
    const LoadDataController* data = LoadDataController::instance;
    // Without loaded data only the totals and the tie points are filled; lines, sums and styles
    // stay empty.
    if (data == nullptr) return out;
    const ItemController* items = ItemController::instance;
    const CompetitorModel* competitor = CompetitorModel::instance;
    const auto& graded = data->task.filter_types;
    // The same categories in the same order as the grading's sum, so the sums agree exactly.
    const auto& list = data->taskData.types;
    for (size_t position = 0; position < list.size(); ++position) {
        const Types& types = list[position];
        // Ungraded categories are skipped but still advance position, because the position checks
        // below take the index in the full list.
        if (std::find(graded.begin(), graded.end(), types.id) == graded.end()) continue;
        BreakdownLine line;
        line.type = types.id;
        line.name = types.name;
        line.order = types.order_layer;
        const int at = static_cast<int>(position);
        line.quarter = ItemController::IsMakeupPosition(at) || IsQuarterPosition(at);
        const float* factor = ScoreController::Factor(types.id);
        // A category without a factor gets 0, which sends Piece to the empty base when no item is
        // known.
        line.factor = factor ? *factor : 0.0f;
        auto empty = score.defaultScore.find(types.id);
        const float emptyBase = empty == score.defaultScore.end() ? 0.0f : empty->second;
        // A missing controller is treated like an empty slot; the points still come from the
        // scorekeeper.
        line.player = Piece(items ? items->SelectedItem(types.id) : nullptr, emptyBase, line.factor,
                            score.playerItemScore, types.id);
        line.competitor = Piece(competitor ? competitor->Worn(types.id) : nullptr, emptyBase,
                                line.factor, score.competitorItemScore, types.id);
        out.playerSum += line.player.points;
        out.competitorSum += line.competitor.points;
        out.lines.push_back(std::move(line));
    }
    out.lovedStyles = LovedStyles(data->itemData, data->taskData.styles);
    // Comes last because it compares the points of all lines and picks the winner from the totals.
    out.MarkDeciders();
    return out;
}

}  // namespace glim
