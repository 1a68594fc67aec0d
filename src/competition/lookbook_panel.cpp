/*
 * Reads every kept look into all_ when the panel opens, then narrows that copy into looks_ each
 * time a filter changes, without reading the store again. The grid asks FillCell for its cards,
 * and a tapped card leads to OpenLook, which fills the large view. Card indices and open_ are
 * positions in looks_, not look ids, so they hold only until Refresh rebuilds that list. The home
 * screen gets in through the showLookbook hook, which Awake sets and the destructor clears.
 */
#include "competition/lookbook_panel.h"

#include <ctime>

#include "competition/look_pieces.h"
#include "competition/popup_why.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/panel_animation.h"
#include "engine/panel_builder.h"
#include "engine/screen_layout.h"
#include "engine/scroll_list.h"
#include "engine/sprite_cache.h"
#include "match/match_hooks.h"
#include "menus/button_back.h"
#include "menus/home_hooks.h"
#include "menus/ui_menu_controller.h"
#include "platform/preferences.h"

namespace glim {

// The first panel to wake takes this slot, and only that one owns the showLookbook hook.
LookbookPanel* LookbookPanel::instance = nullptr;

namespace {

constexpr const char* kCardWon = "builtin/ui/lookbook/card_won.png";
constexpr const char* kCardLost = "builtin/ui/lookbook/card_lost.png";
constexpr const char* kChipOn = "builtin/ui/lookbook/chip_on.png";
constexpr const char* kChipOff = "builtin/ui/lookbook/chip_off.png";

// A null node or one without an Image is passed over, so callers can hand in a lookup's result
// directly.
void SetSprite(eng::Node* node, const char* path) {
    if (auto* image = node ? node->GetComponent<eng::Image>() : nullptr)
        image->sprite = eng::SpriteCache::Default().Get(path);
}

// The look a card of the grid shows.
class ShownLook : public eng::Component {
  public:
    // Position in looks_, rewritten each time the cell is filled; -1 until the first fill.
    int index = -1;
};

}  // namespace

// The hook captures this panel, so it has to go when the panel does. A second panel never set it
// and must leave it alone.
LookbookPanel::~LookbookPanel() {
    if (instance != this) return;
    instance = nullptr;
    HomeHooks::Get().showLookbook = nullptr;
}

// The player's total comes first. The result is not part of the text; FillCell writes it to a
// label of its own.
std::string LookbookPanel::TotalsText(const LookbookEntry& entry) {
    return PointsText(entry.breakdown.playerTotal) + " - " +
           PointsText(entry.breakdown.competitorTotal);
}

// Fractions of a second are cut off by the cast: 90.7 becomes 90 and reads "01 Jan 1970 00:01" in
// the C locale. A time whose year does not fit std::tm gives an empty text.
std::string LookbookPanel::DateText(double time) {
    const std::time_t t = static_cast<std::time_t>(time);
    std::tm tm{};
    if (gmtime_r(&t, &tm) == nullptr) return {};
    char text[32];
    std::strftime(text, sizeof text, "%d %b %Y %H:%M", &tm);
    return text;
}

// The layout is adopted before anything else because the lookups below go by its node names. Both
// layers end up hidden, and Show and OpenLook bring them up.
void LookbookPanel::Awake() {
    if (instance == nullptr) instance = this;
    eng::Node* root = node();
    eng::AdoptLayout(root, kLayout, kNodes);
    panel_ = eng::FindNamed(root, "lookbookPanel");
    detail_ = eng::FindNamed(root, "lookDetail");
    eng::Node* grid = eng::FindNamed(root, "lookGrid");
    grid_ = grid->GetComponent<eng::ScrollList>();
    // A ScrollList already on the node is kept; one is added only when there is none.
    if (grid_ == nullptr) grid_ = grid->AddComponent<eng::ScrollList>();
    grid_->fillCell = [this](eng::Node* cell, int index) { FillCell(cell, index); };

    eng::Node* close = eng::FindNamed(root, "btnCloseLookbook");
    subs_ += eng::OnClick(close, [this] { ClosePanel(); });
    subs_ += eng::OnClick(eng::FindNamed(root, "btnTopicFilter"), [this] { NextTopic(); });
    subs_ += eng::OnClick(eng::FindNamed(root, "btnFilterAll"),
                          [this] { SetResult(LookbookFilter::Result::All); });
    subs_ += eng::OnClick(eng::FindNamed(root, "btnFilterWon"),
                          [this] { SetResult(LookbookFilter::Result::Won); });
    subs_ += eng::OnClick(eng::FindNamed(root, "btnFilterLost"),
                          [this] { SetResult(LookbookFilter::Result::Lost); });
    eng::Node* closeDetail = eng::FindNamed(root, "btnCloseDetail");
    subs_ += eng::OnClick(closeDetail, [this] { CloseLook(); });
    subs_ += eng::OnClick(eng::FindNamed(root, "btnLookWhy"), [this] { ShowWhy(); });
    subs_ += eng::OnClick(eng::FindNamed(root, "btnShareLook"), [this] { ShareLook(); });
    subs_ += eng::OnClick(eng::FindNamed(root, "btnSaveLook"), [this] { SaveLook(); });
    // The list and the large look each get a ButtonBack tied to their own close button, so going
    // back from a look need not close the list.
    panel_->AddComponent<ButtonBack>(services_, close);
    detail_->AddComponent<ButtonBack>(services_, closeDetail);
    detail_->SetActive(false);
    panel_->SetActive(false);

    // The breakdown opens over the large look.
    eng::Node* holder = panel_->CreateUIChild("whyScreen");
    // Anchors from corner to corner with no extra size stretch the holder over the whole panel.
    holder->SetAnchors({0, 0}, {1, 1});
    holder->SetSizeDelta({0, 0});
    why_ = holder->AddComponent<PopupWhy>(services_);
    // Set last, since Show relies on the panel, detail and grid pointers found above.
    if (instance == this) HomeHooks::Get().showLookbook = [this] { Show(); };
}

// The node's own active state is the only record of being open; there is no separate flag to keep
// in step.
bool LookbookPanel::IsOpen() const {
    return panel_->activeSelf();
}

// Each opening starts unfiltered. Without preferences the list is empty and the panel still opens,
// showing its empty text. A look added while the panel is open appears at the next Show.
void LookbookPanel::Show() {
    filter_ = {};
    all_ = services_.preferences ? Lookbook(*services_.preferences).Entries()
                                 : std::vector<LookbookEntry>{};
    detail_->SetActive(false);
    UIMenuController::OpenPopup(panel_);
    Refresh();
}

void LookbookPanel::ClosePanel() {
    // A repeated close must not reach the popup controller a second time.
    if (!IsOpen()) return;
    UIMenuController::ClosePopup(panel_);
    shelf_->clear();
}

// Topics are taken from all_, not looks_, so the cycle stays complete even when the result filter
// hides a topic's looks. With topics 7 and 3 the order is 0, 7, 3, and then 0 again.
void LookbookPanel::NextTopic() {
    const auto topics = Lookbook::TopicsOf(all_);
    // 0 (every topic) first, then each topic met; after the last, every topic again.
    std::vector<int> order{0};
    for (const auto& topic : topics) order.push_back(topic.first);
    // Stays 0 when the current topic is not in the list, so the next step goes to the first topic
    // met. With no looks, (0 + 1) % 1 keeps it at every topic.
    size_t at = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        if (order[i] == filter_.topic) at = i;
    }
    filter_.topic = order[(at + 1) % order.size()];
    std::string label = "All topics";
    for (const auto& [id, name] : topics) {
        if (id == filter_.topic) label = name;
    }
    eng::SetLabel(eng::FindNamed(node(), "btnTopicFilterLabel"), label);
    Refresh();
}

// The topic stays as it was; both filters apply together.
void LookbookPanel::SetResult(LookbookFilter::Result result) {
    filter_.result = result;
    Refresh();
}

// Rebuilds looks_ in the order of all_, so it stays newest first, then brings the count, chips and
// grid in line with it.
void LookbookPanel::Refresh() {
    looks_.clear();
    for (const LookbookEntry& look : all_) {
        if (filter_.Accepts(look)) looks_.push_back(look);
    }
    eng::Node* root = node();
    const size_t n = looks_.size();
    eng::SetLabel(eng::FindNamed(root, "txtLookCount"),
                  n == 1 ? std::string("1 look") : std::to_string(n) + " looks");
    eng::FindNamed(root, "txtLookbookEmpty")->SetActive(n == 0);
    // Show clears the filter without passing through NextTopic, so the chip's label is put back
    // here.
    if (filter_.topic == 0)
        eng::SetLabel(eng::FindNamed(root, "btnTopicFilterLabel"), "All topics");
    ShowChips();
    // looks_ has to be complete by now, because FillCell reads it for the cells the grid fills.
    grid_->SetCount(static_cast<int>(n));
    // A changed filter starts at the first card again instead of at the old scroll position.
    grid_->JumpTo(0, 0.0f);
}

// One result chip is lit at a time; the topic chip is lit only while a single topic is chosen.
void LookbookPanel::ShowChips() {
    using R = LookbookFilter::Result;
    eng::Node* root = node();
    const std::pair<const char*, R> chips[] = {
        {"btnFilterAll", R::All}, {"btnFilterWon", R::Won}, {"btnFilterLost", R::Lost}};
    for (const auto& [name, result] : chips)
        SetSprite(eng::FindNamed(root, name), filter_.result == result ? kChipOn : kChipOff);
    SetSprite(eng::FindNamed(root, "btnTopicFilter"), filter_.topic != 0 ? kChipOn : kChipOff);
}

void LookbookPanel::FillCell(eng::Node* cell, int index) {
    if (index < 0 || index >= static_cast<int>(looks_.size())) return;
    const LookbookEntry& look = looks_[static_cast<size_t>(index)];
    SetSprite(cell, look.won ? kCardWon : kCardLost);
    eng::SetLabel(eng::FindNamed(cell, "txtCellScore"), TotalsText(look));
    eng::SetLabel(eng::FindNamed(cell, "txtCellTopic"), look.topicName);
    eng::SetLabel(eng::FindNamed(cell, "txtCellResult"), look.won ? "Won" : "Lost");
    // The flag picks whose outfit is drawn: true for the player, false for the competitor, as in
    // OpenLook.
    ShowFigure(eng::FindNamed(cell, "lookThumb"), look.breakdown, true, shelf_);
    // A cell is bound once; a recycled one opens the look it shows now.
    auto* shows = cell->GetComponent<ShownLook>();
    // The component also marks a cell that already has its click handler. Without this check each
    // refill would add another, and one tap would open the look several times.
    if (shows == nullptr) {
        shows = cell->AddComponent<ShownLook>();
        subs_ += eng::OnClick(cell, [this, shows] { OpenLook(shows->index); });
    }
    shows->index = index;
}

// Fills every label and figure first and opens the popup at the end. The index is remembered in
// open_ for ShowWhy and OpenTopicName.
void LookbookPanel::OpenLook(int index) {
    if (index < 0 || index >= static_cast<int>(looks_.size())) return;
    open_ = index;
    const LookbookEntry& look = looks_[static_cast<size_t>(index)];
    eng::Node* root = node();
    eng::SetLabel(eng::FindNamed(root, "txtDetailResult"), look.won ? "YOU WON" : "YOU LOST");
    eng::SetLabel(eng::FindNamed(root, "txtDetailTopic"), look.topicName);
    eng::SetLabel(eng::FindNamed(root, "txtDetailDate"), DateText(look.time));
    eng::SetLabel(eng::FindNamed(root, "detailPlayerName"), look.playerName);
    eng::SetLabel(eng::FindNamed(root, "detailCompetitorName"), look.competitorName);
    eng::SetLabel(eng::FindNamed(root, "txtDetailPlayerTotal"),
                  PointsText(look.breakdown.playerTotal));
    eng::SetLabel(eng::FindNamed(root, "txtDetailCompetitorTotal"),
                  PointsText(look.breakdown.competitorTotal));
    eng::SetLabel(eng::FindNamed(root, "txtDetailHint"), look.breakdown.HintLine());
    eng::Node* mine = eng::FindNamed(root, "detailPlayerLook");
    eng::Node* hers = eng::FindNamed(root, "detailCompetitorLook");
    // The two frames are always opposite: whoever won gets the winning card.
    SetSprite(mine, look.won ? kCardWon : kCardLost);
    SetSprite(hers, look.won ? kCardLost : kCardWon);
    ShowFigure(eng::FindNamed(mine, "playerFigure"), look.breakdown, true, shelf_);
    ShowFigure(eng::FindNamed(hers, "competitorFigure"), look.breakdown, false, shelf_);
    UIMenuController::OpenPopup(detail_);
}

// open_ is cleared even when the large view is already hidden.
void LookbookPanel::CloseLook() {
    open_ = -1;
    if (detail_->activeSelf()) UIMenuController::ClosePopup(detail_);
}

void LookbookPanel::ShowWhy() {
    // Checked against the current list, since a filter may have shortened looks_ after open_ was
    // set.
    if (open_ < 0 || open_ >= static_cast<int>(looks_.size())) return;
    const LookbookEntry& look = looks_[static_cast<size_t>(open_)];
    why_->Show(look.breakdown, look.playerName, look.competitorName);
}

std::string LookbookPanel::OpenTopicName() const {
    if (open_ < 0 || open_ >= static_cast<int>(looks_.size())) return {};
    return looks_[static_cast<size_t>(open_)].topicName;
}

// Sharing and saving both hand over to HomeHooks; the panel makes no picture itself and passes no
// look along.
void LookbookPanel::ShareLook() {
    CallHook(HomeHooks::Get().shareLook, "SocialShare (share a look)");
}

void LookbookPanel::SaveLook() {
    CallHook(HomeHooks::Get().takePhoto, "SocialShare (save a look to the gallery)");
}

}  // namespace glim
