#pragma once
// The lookbook on the home screen: every kept look, newest first, in a recycling grid of cards
// (the look drawn on the model, both totals, the topic, won or lost), filtered by topic (the chip
// cycles through the topics met) and by result. A card opens the look large: both outfits, the
// totals, the topic's loved styles, its breakdown ("Why?"), and sharing it or saving it to the
// gallery.
#include <array>
#include <string>
#include <vector>

#include "competition/look_pieces.h"
#include "competition/lookbook.h"
#include "engine/component.h"
#include "engine/connection.h"
#include "state/services.h"

namespace eng {
class Node;
class ScrollList;
}  // namespace eng

namespace glim {

class PopupWhy;

// One card of the grid.
struct LookCell {
    static constexpr const char* kLayout = "screens/competition/look_cell.json";
    static constexpr std::array kNodes{"lookCell", "lookThumb", "txtCellScore", "txtCellTopic",
                                       "txtCellResult"};
};

class LookbookPanel : public eng::Component {
  public:
    static constexpr const char* kLayout = "screens/competition/lookbook_panel.json";
    static constexpr std::array kNodes{
        "lookbookPanel",     "lookbookContent",      "txtLookbookTitle",
        "btnTopicFilter",    "btnFilterAll",         "btnFilterWon",
        "btnFilterLost",     "txtLookCount",         "lookGrid",
        "txtLookbookEmpty",  "btnCloseLookbook",     "lookDetail",
        "lookDetailContent", "txtDetailResult",      "txtDetailTopic",
        "txtDetailDate",     "detailPlayerName",     "detailCompetitorName",
        "detailPlayerLook",  "detailCompetitorLook", "playerFigure",
        "competitorFigure",  "txtDetailPlayerTotal", "txtDetailCompetitorTotal",
        "txtDetailHint",     "btnLookWhy",           "btnShareLook",
        "btnSaveLook",       "btnCloseDetail"};

    static LookbookPanel* instance;

    explicit LookbookPanel(const Services& services) : services_(services) {}
    ~LookbookPanel() override;

    void Awake() override;

    // Opens the panel on the newest looks (the home screen's lookbook button). The book is read
    // here, once; the filters pick from what was read.
    void Show();
    void ClosePanel();
    bool IsOpen() const;
    // The topic chip: all topics, then each topic met, then all again.
    void NextTopic();
    void SetResult(LookbookFilter::Result result);
    // The look of a card, large.
    void OpenLook(int index);
    void CloseLook();
    // The open look's breakdown, its sharing and its saving to the gallery.
    void ShowWhy();
    void ShareLook();
    void SaveLook();

    const LookbookFilter& filter() const { return filter_; }
    // The topic of the look shown large; empty when none is.
    std::string OpenTopicName() const;
    const std::vector<LookbookEntry>& looks() const { return looks_; }

    // "Won 834 - 670" style texts.
    static std::string TotalsText(const LookbookEntry& entry);
    // The day of a look, "24 Dec 2026 15:20" (UTC).
    static std::string DateText(double time);

  private:
    void Refresh();
    void FillCell(eng::Node* cell, int index);
    void ShowChips();

    Services services_;
    eng::Node* panel_ = nullptr;
    eng::Node* detail_ = nullptr;
    eng::ScrollList* grid_ = nullptr;
    PopupWhy* why_ = nullptr;
    LookbookFilter filter_;
    std::vector<LookbookEntry> all_;
    // The pictures of the looks drawn while the panel is open; emptied when it closes.
    std::shared_ptr<PictureShelf> shelf_ = std::make_shared<PictureShelf>();
    std::vector<LookbookEntry> looks_;
    int open_ = -1;
    eng::Subscriptions subs_;
};

}  // namespace glim
