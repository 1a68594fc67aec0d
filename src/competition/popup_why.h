#pragma once
// "Why?": the breakdown of a verdict. One row per graded category that anything was worn or
// earned in — both sides' pieces with their base scores, the topic's factor, the points, a star
// on the categories that decided the match — then the sums, the tie points, both totals and
// the topic's loved styles. Opened from the result of a match and from a look in the lookbook.
#include <array>
#include <string>
#include <vector>

#include "competition/score_breakdown.h"
#include "engine/component.h"
#include "engine/connection.h"
#include "state/services.h"

namespace eng {
class Node;
class ScrollList;
}  // namespace eng

namespace glim {

// One row of the breakdown: a graded category.
struct WhyRow {
    static constexpr const char* kLayout = "screens/competition/why_row.json";
    static constexpr std::array kNodes{"whyRow",
                                       "playerThumb",
                                       "competitorThumb",
                                       "txtCategory",
                                       "txtFactor",
                                       "txtPlayerBase",
                                       "txtCompetitorBase",
                                       "txtPlayerPoints",
                                       "txtCompetitorPoints",
                                       "decidedMark"};
};

class PopupWhy : public eng::Component {
  public:
    static constexpr const char* kLayout = "screens/competition/popup_why.json";
    static constexpr std::array kNodes{"popupWhy",
                                       "whyContent",
                                       "txtWhyTitle",
                                       "txtWhyPlayerName",
                                       "txtWhyCompetitorName",
                                       "txtWhyHint",
                                       "whyList",
                                       "txtWhySums",
                                       "txtWhyTieBonus",
                                       "txtWhyPlayerTotal",
                                       "txtWhyCompetitorTotal",
                                       "txtWhyDecided",
                                       "btnCloseWhy"};

    explicit PopupWhy(const Services& services) : services_(services) {}
    void Awake() override;

    void Show(const ScoreBreakdown& breakdown, const std::string& playerName,
              const std::string& competitorName);
    void Close();
    bool IsOpen() const;
    // The rows shown (the categories worth a line), in grading order.
    const std::vector<BreakdownLine>& rows() const { return rows_; }

    // "Decided by: Dress Set, Hair" / "Decided by the tie points: +4 to you".
    static std::string DecidedLine(const ScoreBreakdown& breakdown);
    // "Sums 834.6 and 670.2, cut to whole points".
    static std::string SumsLine(const ScoreBreakdown& breakdown);

  private:
    void FillRow(eng::Node* cell, int index);

    Services services_;
    eng::Node* panel_ = nullptr;
    eng::ScrollList* list_ = nullptr;
    std::vector<BreakdownLine> rows_;
    eng::Subscriptions subs_;
};

}  // namespace glim
