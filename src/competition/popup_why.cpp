/*
 * Shows a match's score breakdown as a panel with a scrolling list of categories. Awake has to run
 * first, because it finds the panel and list that the other methods use without checking. Show
 * copies the lines worth showing into rows_, fills the labels and opens the panel; the list then
 * calls back into FillRow, which draws a cell from rows_. The two static text builders depend only
 * on the breakdown passed in.
 */
#include "competition/popup_why.h"

#include "competition/look_pieces.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/panel_animation.h"
#include "engine/panel_builder.h"
#include "engine/screen_layout.h"
#include "engine/scroll_list.h"
#include "engine/sprite_cache.h"
#include "menus/button_back.h"

namespace glim {

namespace {

constexpr const char* kRow = "builtin/ui/lookbook/why_row.png";
constexpr const char* kRowDecided = "builtin/ui/lookbook/why_row_decided.png";

}  // namespace

std::string PopupWhy::DecidedLine(const ScoreBreakdown& breakdown) {
    // Names come out in grading order, not by size of lead. Marked categories take precedence over
    // the tie text, and with neither the result is empty.
    std::string names;
    for (const BreakdownLine& line : breakdown.lines) {
        if (!line.decided) continue;
        if (!names.empty()) names += ", ";
        names += line.name;
    }
    if (!names.empty()) return "Decided by: " + names;
    if (breakdown.tieBonus > 0.0f)
        return "A tie, decided in your favour: +" + PointsText(breakdown.tieBonus);
    return {};
}

std::string PopupWhy::SumsLine(const ScoreBreakdown& breakdown) {
    // The sums are printed before cutting, to at most one decimal: 834.64 reads as 834.6.
    return "Sums " + PointsText(breakdown.playerSum) + " and " +
           PointsText(breakdown.competitorSum) + ", cut to whole points";
}

void PopupWhy::Awake() {
    eng::Node* root = node();
    eng::AdoptLayout(root, kLayout, kNodes);
    panel_ = eng::FindNamed(root, "popupWhy");
    eng::Node* list = eng::FindNamed(root, "whyList");
    list_ = list->GetComponent<eng::ScrollList>();
    if (list_ == nullptr) list_ = list->AddComponent<eng::ScrollList>();
    list_->fillCell = [this](eng::Node* cell, int index) { FillRow(cell, index); };
    eng::Node* close = eng::FindNamed(root, "btnCloseWhy");
    subs_ += eng::OnClick(close, [this] { Close(); });
    panel_->AddComponent<ButtonBack>(services_, close);
    // Starts closed; IsOpen reads this same flag, so no separate state has to be kept in step.
    panel_->SetActive(false);
}

bool PopupWhy::IsOpen() const {
    return panel_->activeSelf();
}

void PopupWhy::Show(const ScoreBreakdown& breakdown, const std::string& playerName,
                    const std::string& competitorName) {
    // Rows are copied, so the list can go on filling cells after the caller's breakdown is gone.
    // They must be complete before SetCount, since FillRow reads them by index.
    rows_.clear();
    for (const BreakdownLine& line : breakdown.lines) {
        if (line.Shown()) rows_.push_back(line);
    }
    eng::Node* root = node();
    eng::SetLabel(eng::FindNamed(root, "txtWhyPlayerName"), playerName);
    eng::SetLabel(eng::FindNamed(root, "txtWhyCompetitorName"), competitorName);
    eng::SetLabel(eng::FindNamed(root, "txtWhyHint"), breakdown.HintLine());
    eng::SetLabel(eng::FindNamed(root, "txtWhySums"), SumsLine(breakdown));
    eng::Node* tie = eng::FindNamed(root, "txtWhyTieBonus");
    tie->SetActive(breakdown.tieBonus > 0.0f);
    // The label is written even when there is no bonus; the node is inactive then, so the +0 is
    // not seen.
    eng::SetLabel(tie, "Equal totals: +" + PointsText(breakdown.tieBonus) + " to you");
    eng::SetLabel(eng::FindNamed(root, "txtWhyPlayerTotal"), PointsText(breakdown.playerTotal));
    eng::SetLabel(eng::FindNamed(root, "txtWhyCompetitorTotal"),
                  PointsText(breakdown.competitorTotal));
    eng::SetLabel(eng::FindNamed(root, "txtWhyDecided"), DecidedLine(breakdown));
    eng::ShowPanel(panel_, eng::FindNamed(root, "whyContent"));
    list_->SetCount(static_cast<int>(rows_.size()));
    // Back to the first row, so an earlier scroll position does not carry over to a new breakdown.
    list_->JumpTo(0, 0.0f);
}

void PopupWhy::Close() {
    if (IsOpen()) eng::ClosePanel(panel_, {}, eng::FindNamed(node(), "whyContent"));
}

void PopupWhy::FillRow(eng::Node* cell, int index) {
    // An index outside the current rows leaves the cell as it was.
    if (index < 0 || index >= static_cast<int>(rows_.size())) return;
    const BreakdownLine& line = rows_[static_cast<size_t>(index)];
    eng::SetLabel(eng::FindNamed(cell, "txtCategory"), line.name);
    // The 20 is written out here, while the scoring side uses ScoreController::kPointsPerScore, so
    // both have to change together. A base of 3 with factor 1.5 reads as x1.5 x20 and earns 90
    // points.
    eng::SetLabel(eng::FindNamed(cell, "txtFactor"), "x" + PointsText(line.factor) + " x20");
    eng::SetLabel(eng::FindNamed(cell, "txtPlayerBase"), "base " + PointsText(line.player.base));
    eng::SetLabel(eng::FindNamed(cell, "txtCompetitorBase"),
                  "base " + PointsText(line.competitor.base));
    eng::SetLabel(eng::FindNamed(cell, "txtPlayerPoints"), PointsText(line.player.points));
    eng::SetLabel(eng::FindNamed(cell, "txtCompetitorPoints"), PointsText(line.competitor.points));
    // Mark and plate are set for both outcomes, so a cell that showed a deciding row before does
    // not keep its look.
    eng::FindNamed(cell, "decidedMark")->SetActive(line.decided);
    if (auto* plate = cell->GetComponent<eng::Image>())
        plate->sprite = eng::SpriteCache::Default().Get(line.decided ? kRowDecided : kRow);
    ShowPiece(eng::FindNamed(cell, "playerThumb"), line.player);
    ShowPiece(eng::FindNamed(cell, "competitorThumb"), line.competitor);
}

}  // namespace glim
