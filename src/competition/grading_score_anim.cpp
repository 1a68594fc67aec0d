/*
 * Plays the scoring scene of a match as one coroutine and leads from it to the result screen.
 * Awake hooks two callbacks into MatchHooks: GetValue gathers the head and worn pieces of both
 * sides, and StartGrading then runs Show once. Show works through the player's pieces in two
 * halves, then the competitor's. For each half PlayAnim creates the bullets, BulletParticleFly
 * sends them to the score display and ClearBulletFly removes them before the count starts. The
 * halves share bulletFly, so they must run one after the other. With reduced motion,
 * StraightToResult replaces the whole sequence.
 */
#include "competition/grading_score_anim.h"

#include <cmath>
#include <memory>
#include <tuple>
#include <utility>

#include "competition/competition_keys.h"
#include "competition/competitor_model.h"
#include "competition/counting.h"
#include "competition/popup_result.h"
#include "competition/score_controller.h"
#include "competition/sfx.h"
#include "engine/comfort.h"
#include "engine/ease.h"
#include "engine/layout.h"
#include "engine/node.h"
#include "engine/particle_effect.h"
#include "engine/random.h"
#include "engine/screen_layout.h"
#include "engine/sprite_renderer.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "match/game_controller.h"
#include "match/item_controller.h"
#include "match/match_hooks.h"
#include "match/model_rig.h"
#include "match/type_index.h"
#include "platform/log.h"
#include "services/haptic_manager.h"
#include "state/game_manager.h"

namespace glim {

GradingScoreAnim* GradingScoreAnim::instance = nullptr;

namespace keys = competition_keys;

namespace {
// Positions 0 (dress set) to 7 (necklace) are shown piece by piece.
constexpr int kShownSlots = 8;
// The face of the model, above its centre (units of the model).
constexpr eng::Vec2 kHeadOffset{0.0f, 4.3f};
// Tied to two other timings. PlayAnim grows a piece for 0.2 s and holds it for 0.4 s before the
// bullet appears, so the next piece starts just as the last one fires. The wait after
// BulletParticleFly has to last as long as kBulletFlight, or ClearBulletFly would destroy bullets
// in mid-air.
constexpr double kPieceGap = 0.6;
constexpr float kBulletFlight = 0.6f;
// World units to canvas units.
constexpr float kUnit = 100.0f;
// The anchored x the score panels are sent to when they leave, positive for the competitor and
// negative for the player; it is a target, not a distance added to where they stand.
constexpr float kPanelSlide = 650.0f;

float Distance(eng::Vec2 a, eng::Vec2 b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}
}  // namespace

GradingScoreAnim::GradingScoreAnim(const Services& services, ModelRig* player, ModelRig* competitor)
    : services_(services), player_(player), competitor_(competitor) {
    // The first one built keeps the slot. A second one leaves it alone, and so installs no hooks
    // in Awake either.
    if (instance == nullptr) instance = this;
}

GradingScoreAnim::~GradingScoreAnim() {
    // Only the registered object clears the slot and the hooks, so destroying a second one does
    // not disconnect the show that is in use.
    if (instance == this) {
        instance = nullptr;
        MatchHooks::Get().readGradingValues = nullptr;
        MatchHooks::Get().startGrading = nullptr;
    }
}

void GradingScoreAnim::Awake() {
    eng::AdoptLayout(node(), kLayout, kNodes);
    // Bullets are created under this node. PlayAnim does nothing while it is null, so Awake has to
    // run before the show.
    bulletRoot_ = eng::FindNamed(node(), "bullets");
    eng::FindNamed(node(), "countingPanel")->SetActive(false);
    eng::FindNamed(node(), "winnersObject")->SetActive(false);
    if (instance == this) {
        // The hooks look up the static instance when they are called instead of capturing this, so
        // a call after the show is gone does nothing.
        MatchHooks::Get().readGradingValues = [] {
            if (instance) instance->GetValue();
        };
        MatchHooks::Get().startGrading = [] {
            if (instance) instance->StartGrading();
        };
    }
}

eng::Node* GradingScoreAnim::HeadOf(ModelRig* rig) {
    if (rig == nullptr) return nullptr;
    eng::Node* model = rig->node();
    eng::Node* head = model->Find("head");
    // The head node is made on first use and found by its name afterwards, so repeated calls for a
    // rig return the same node and add no second one.
    if (head == nullptr) {
        head = model->CreateChild("head");
        head->SetPosition(kHeadOffset);
    }
    return head;
}

void GradingScoreAnim::GetValue() {
    // Both lists start empty on each call, so collecting again replaces the pieces instead of
    // doubling them. The head goes in first because PlayAnim treats index 0 as the piece that
    // fires without a zoom.
    playerIdSelected.clear();
    competitorIdSelected.clear();
    playerHead = HeadOf(player_);
    competitorHead = HeadOf(competitor_);
    if (playerHead) playerIdSelected.push_back(playerHead);
    if (competitorHead) competitorIdSelected.push_back(competitorHead);
    const ItemController* items = ItemController::instance;
    const CompetitorModel* bot = CompetitorModel::instance;
    for (int k = 0; k < kShownSlots; ++k) {
        // k is a position on the rig, while both selections are keyed by type id. The player's
        // piece counts when its entry in idItemSelected is above 0, the competitor's when Choice
        // gives 0 or more, so there 0 is a real choice.
        const int id = items ? items->TypeIdAt(k) : 0;
        if (items && player_ && player_->SlotNode(k)) {
            auto worn = items->idItemSelected.find(id);
            if (worn != items->idItemSelected.end() && worn->second > 0) {
                playerIdSelected.push_back(player_->SlotNode(k));
            }
        }
        if (bot && competitor_ && competitor_->SlotNode(k) && bot->Choice(id) >= 0) {
            competitorIdSelected.push_back(competitor_->SlotNode(k));
        }
    }
    // The counts include the head: a head and four worn pieces give 5.
    playerNumberItem = static_cast<int>(playerIdSelected.size());
    competitorNumberItem = static_cast<int>(competitorIdSelected.size());
    eng::Node* root = node()->Root();
    playerScore = root ? root->FindDeep("leftScore") : nullptr;
    competitorScore = root ? root->FindDeep("rightScore") : nullptr;
    // Missing panels do not stop the show: ScorePosition falls back to this node's own position,
    // and the panel animations skip null.
    if (playerScore == nullptr || competitorScore == nullptr) {
        plat::Log().warn("The match screen has no score panels; the grading shows no counts");
    }
}

void GradingScoreAnim::StartGrading() {
    // The flag is set before the sequence starts and is not reset here, so a repeated call cannot
    // run a second show over the same bullets and declare the winner twice.
    if (started_) return;
    started_ = true;
    // Normally the pieces were collected earlier through readGradingValues; this covers a start
    // without that call.
    if (playerIdSelected.empty() && competitorIdSelected.empty()) GetValue();
    node()->StartSequence(Show());
}

eng::Vec2 GradingScoreAnim::ScorePosition(bool isPlayer) const {
    eng::Node* target = isPlayer ? playerScore : competitorScore;
    return target ? target->CanvasPosition() : node()->CanvasPosition();
}

eng::Sequence GradingScoreAnim::Show() {
    ScoreController* score = ScoreController::instance;
    Counting* playerText = score ? score->playerScoreText : nullptr;
    Counting* competitorText = score ? score->competitorScoreText : nullptr;
    // Set before any count starts, because the waits of kCountSeconds / 2 further down are
    // measured against this length.
    for (Counting* text : {playerText, competitorText}) {
        if (text) text->duration = kCountSeconds;
    }
    // Her accessories fade in and the backdrop steps behind her as the competitor appears.
    if (CompetitorModel* bot = CompetitorModel::instance) {
        bot->ShowSubTypeItem();
        bot->ChangeBGOrder();
    }
    // Checked after the accessories and the backdrop were set, so the competitor looks the same on
    // both routes.
    if (eng::Comfort::reducedMotion()) {
        StraightToResult(playerText, competitorText);
        co_return;
    }
    co_await eng::Wait(0.5);

    eng::Node* counting = eng::FindNamed(node(), "countingPanel");
    counting->SetAlpha(0.0f);
    counting->SetActive(true);
    counting->RunTween(eng::tween::FadeTo(1.0f, 0.5f));
    for (auto [panel, text] :
         {std::pair{playerScore, playerText}, std::pair{competitorScore, competitorText}}) {
        if (panel == nullptr) continue;
        // The number stays hidden while its panel fades in and is switched on by the last step of
        // the chain, once the panel is fully visible.
        if (text) text->node()->SetActive(false);
        panel->SetAlpha(0.0f);
        panel->SetActive(true);
        Counting* shown = text;
        panel->RunTween(eng::tween::Chain(eng::tween::FadeTo(1.0f, 0.5f), eng::tween::Call([shown] {
                                              if (shown) shown->node()->SetActive(true);
                                          })));
    }
    co_await eng::Wait(0.2);

    eng::Random& random = services_.random ? *services_.random : eng::Random::Default();
    const float playerTotal = score ? score->playerScore : 0.0f;
    const float competitorTotal = score ? score->competitorScore : 0.0f;
    // Integer division puts the odd piece in the second half: 5 pieces give 0 and 1, then 2, 3 and
    // 4. A single piece gives an empty first half, which still waits one piece gap.
    const size_t playerHalf = playerIdSelected.size() / 2;
    const size_t competitorHalf = competitorIdSelected.size() / 2;

    co_await Half(0, playerHalf, ScorePosition(true), true);
    // One draw shapes both sides: the player's first count stops at r of her total and the
    // competitor's at 1 - r. With r = 0.3 and totals of 50 and 40, the first stops are 15 and 28.
    // The second count goes to the exact total, so r does not affect the outcome.
    const float r = random.Range(0.2f, 0.7f);
    ClearBulletFly();
    ScoreController::StartCounting(playerText, playerTotal * r);
    co_await Half(playerHalf, playerIdSelected.size(), ScorePosition(true), true);
    ClearBulletFly();
    ScoreController::StartCounting(playerText, playerTotal);
    co_await eng::Wait(kCountSeconds / 2);

    // Done before the competitor's pieces are shown and whatever the totals are, since the winner
    // is worked out only further down.
    MovePlayerBehind();
    co_await Half(0, competitorHalf, ScorePosition(false), false);
    ClearBulletFly();
    ScoreController::StartCounting(competitorText, competitorTotal * (1.0f - r));
    co_await Half(competitorHalf, competitorIdSelected.size(), ScorePosition(false), false);
    ClearBulletFly();
    ScoreController::StartCounting(competitorText, competitorTotal);
    co_await eng::Wait(kCountSeconds / 2);

    // A tie goes to the player: 40 against 40 counts as a win. StraightToResult uses the same
    // comparison, and the two must agree or the motion setting would change who wins.
    const bool playerWins = playerTotal >= competitorTotal;
    DeclareWinner(playerWins);
    counting->RunTween(eng::tween::FadeTo(0.0f, 0.5f));
    co_await eng::Wait(0.5);
    counting->SetActive(false);
    for (auto [panel, x] :
         {std::pair{competitorScore, kPanelSlide}, std::pair{playerScore, -kPanelSlide}}) {
        // The slide animates the anchored position, which needs a UI node; other panels stay where
        // they are. The height is kept, and the panel is switched off after the slide.
        if (panel == nullptr || !panel->IsUI()) continue;
        eng::Node* slid = panel;
        panel->RunTween(
            eng::tween::Chain(eng::tween::AnchorMoveTo({x, panel->anchoredPosition().y}, 0.5f),
                              eng::tween::Call([slid] { slid->SetActive(false); })));
    }
    co_await eng::Wait(1.0);

    PlaySfx(SoundController::display_text_winner);
    eng::Node* banner = eng::FindNamed(node(), "winnersObject");
    if (auto* name = eng::FindNamed(node(), "winnerName")->GetComponent<eng::Text>()) {
        const GameManager* game = GameManager::instance;
        name->SetText(game ? (playerWins ? game->playerName : game->competitorName)
                           : std::string());
    }
    // Scaled to 0 before it is activated, so the banner does not flash at full size before it pops
    // in.
    banner->SetScale(0.0f);
    banner->SetActive(true);
    banner->RunTween(eng::tween::ScaleTo(1.0f, 0.4f).WithEase(eng::Ease::OutBack));
    co_await eng::Wait(2.0);
    banner->SetActive(false);
    OpenResult();
}

void GradingScoreAnim::StraightToResult(Counting* playerText, Counting* competitorText) {
    // Reduced motion: no zooms, bullets, counts or banner; the final scores stand behind the
    // result, which opens at once.
    const ScoreController* score = ScoreController::instance;
    const float playerTotal = score ? score->playerScore : 0.0f;
    const float competitorTotal = score ? score->competitorScore : 0.0f;
    for (auto [panel, text, total] :
         {std::tuple{playerScore, playerText, playerTotal},
          std::tuple{competitorScore, competitorText, competitorTotal}}) {
        if (panel != nullptr) {
            panel->SetAlpha(1.0f);
            panel->SetActive(true);
        }
        if (text != nullptr) {
            text->node()->SetActive(true);
            // Replaces the 1.3 s that Show has just set, and has to come before StartCounting so
            // that the final score is not counted up.
            text->duration = 0.0f;
            ScoreController::StartCounting(text, total);
        }
    }
    DeclareWinner(playerTotal >= competitorTotal);
    OpenResult();
}

void GradingScoreAnim::DeclareWinner(bool playerWins) {
    if (GameController* match = GameController::instance) {
        match->Winner(playerWins);
    } else {
        Skipped("GameController");
    }
}

void GradingScoreAnim::OpenResult() {
    if (PopupResult* result = PopupResult::instance) {
        result->Show();
    } else {
        Skipped("PopupResult");
    }
}

eng::Sequence GradingScoreAnim::Half(size_t from, size_t to, eng::Vec2 scorePos, bool isPlayer) {
    // Pieces are numbered on their side's list: the head is piece 0.
    const std::vector<eng::Node*>& pieces = isPlayer ? playerIdSelected : competitorIdSelected;
    // Pieces from up to but not including to. The extra check against the list size keeps the
    // index valid if the list is shorter than the range.
    for (size_t i = from; i < to && i < pieces.size(); ++i) {
        PlayAnim(static_cast<int>(i), pieces[i], scorePos, isPlayer);
        co_await eng::Wait(kPieceGap);
    }
    // All bullets of the half leave together, after the last piece has had its gap. The wait that
    // follows lasts one flight, so the caller can clear them right away.
    BulletParticleFly(scorePos, isPlayer);
    co_await eng::Wait(kPieceGap);
}

void GradingScoreAnim::MovePlayerBehind() {
    if (ItemController* items = ItemController::instance)
        items->SetOrderLayerResultScene(keys::kPlayerLose);
    if (player_) {
        if (player_->body) player_->body->SetSortingLayer(keys::kPlayerLose);
        if (player_->shadow) player_->shadow->SetSortingLayer(keys::kPlayerLose);
    }
}

void GradingScoreAnim::PlayAnim(int i, eng::Node* itemSprite, eng::Vec2 /*scorePos*/,
                                bool isPlayer) {
    if (itemSprite == nullptr || bulletRoot_ == nullptr) return;
    // Each piece gets its own bullet, coloured for its side and placed on the piece. It stays
    // inactive but is already listed in bulletFly, so the flight and the clean-up include it even
    // if it has not fired yet.
    std::unique_ptr<eng::Node> made = eng::LoadLayout(kBulletLayout);
    if (made == nullptr) return;
    eng::Node* bullet = bulletRoot_->AddChild(std::move(made));
    bullet->SetColor(isPlayer ? bulletBlue : bulletRed);
    bullet->SetCanvasPosition(itemSprite->CanvasPosition());
    bullet->SetActive(false);
    bulletFly.push_back(bullet);
    auto fire = [bullet] {
        bullet->SetActive(true);
        if (auto* effect = bullet->GetComponentInChildren<eng::ParticleEffect>(true))
            effect->Play();
    };
    // The head fires at once, with no zoom, sound or shine.
    if (i <= 0) {
        fire();
        return;
    }
    PlaySfx(SoundController::zoom_item);
    // The garments grow a little, the smaller pieces more.
    bool garment = false;
    for (ModelRig* rig : {player_, competitor_}) {
        if (rig == nullptr) continue;
        for (int k : {TypeIndex::DressSet, TypeIndex::Top, TypeIndex::Bottom}) {
            if (rig->SlotNode(k) == itemSprite) garment = true;
        }
    }
    // The scale is read before the zoom so that the last step can return to exactly this size. A
    // top at scale 1 grows to 1.05 and comes back; a necklace grows to 1.2.
    const eng::Vec2 scale = itemSprite->scale();
    const float f = garment ? 1.05f : 1.2f;
    eng::Node* shine = itemSprite->ChildCount() > 1 ? itemSprite->Child(1) : nullptr;
    // The bullet may be destroyed by ClearBulletFly before the delayed step runs, so the step
    // checks this reference before it uses the raw pointer held in fire.
    eng::NodeRef shot = bullet->Ref();
    itemSprite->RunTween(eng::tween::Chain(
        eng::tween::ScaleTo({scale.x * f, scale.y * f}, 0.2f), eng::tween::Call([shine] {
            if (shine == nullptr) return;
            shine->SetPosition({shine->position().x, 0.0f});
            shine->SetActive(true);
            shine->RunTween(eng::tween::MoveTo({-5.0f, 0.0f}, 0.4f));
        }),
        eng::tween::Delay(0.4f), eng::tween::Call([fire, shot] {
            if (shot) fire();
        }),
        eng::tween::ScaleTo(scale, 0.2f)));
}

void GradingScoreAnim::BulletParticleFly(eng::Vec2 scorePos, bool isPlayer) {
    eng::Random& random = services_.random ? *services_.random : eng::Random::Default();
    for (eng::Node* bullet : bulletFly) {
        PlaySfx(SoundController::bullet_fly);
        // Each bullet draws its own arc height, 50 to 150 canvas units, so bullets from
        // neighbouring pieces spread out on the way to the same target.
        const float h = random.Range(0.5f, 1.5f) * kUnit;
        const std::vector<eng::Vec2> path = ListPoint(bullet->CanvasPosition(), scorePos, h);
        // Running length up to each point of the path; the last entry is the whole arc. The flight
        // uses it to turn elapsed time into distance.
        std::vector<float> lengths(path.size(), 0.0f);
        for (size_t k = 1; k < path.size(); ++k)
            lengths[k] = lengths[k - 1] + Distance(path[k - 1], path[k]);
        bullet->RunTween(eng::tween::Chain(
            eng::tween::Custom(
                kBulletFlight,
                [path, lengths](eng::Node* n, float p) {
                    // Constant speed along the points.
                    const float target = p * lengths.back();
                    // Finds the segment that holds the target distance and blends within it. With
                    // lengths 0, 10, 30 and a target of 20, k is 2 and w is (20 - 10) / 20 = 0.5.
                    // k starts at 1 and stops at the last point, so k - 1 and k are both valid; a
                    // segment of no length uses its end point.
                    size_t k = 1;
                    while (k + 1 < path.size() && lengths[k] < target) ++k;
                    const float span = lengths[k] - lengths[k - 1];
                    const float w = span > 0.0f ? (target - lengths[k - 1]) / span : 1.0f;
                    n->SetCanvasPosition({path[k - 1].x + (path[k].x - path[k - 1].x) * w,
                                          path[k - 1].y + (path[k].y - path[k - 1].y) * w});
                }),
            eng::tween::Call([] { HapticManager::HapticFeedback(); })));
    }
    eng::NodeRef self = node()->Ref();
    // The display starts to swell 0.4 s into the 0.6 s flight, so it is already growing when the
    // bullets land.
    node()->After(0.4, [this, self, isPlayer] {
        if (self) ScalingText(isPlayer);
    });
}

void GradingScoreAnim::ClearBulletFly() {
    // The list is emptied together with the nodes, because the next half walks it again and must
    // not meet destroyed bullets.
    for (eng::Node* bullet : bulletFly) bullet->Destroy();
    bulletFly.clear();
}

void GradingScoreAnim::ScalingText(bool isPlayer) {
    eng::Node* display = isPlayer ? playerScore : competitorScore;
    if (display == nullptr) return;
    display->RunTween(
        eng::tween::Chain(eng::tween::ScaleTo(1.5f, 0.7f), eng::tween::ScaleTo(1.0f, 0.7f)));
}

std::vector<eng::Vec2> GradingScoreAnim::ListPoint(eng::Vec2 start, eng::Vec2 end, float height) {
    std::vector<eng::Vec2> points;
    // Steps of a tenth with both ends included, so the first point is the start and the last is
    // the target.
    for (int k = 0; k <= 10; ++k) points.push_back(SampleParabola(start, end, height, k / 10.0f));
    return points;
}

eng::Vec2 GradingScoreAnim::SampleParabola(eng::Vec2 start, eng::Vec2 end, float height, float t) {
    constexpr float kPi = 3.14159265358979f;
    const float bulge = height * std::sin(kPi * t);
    const eng::Vec2 along{start.x + (end.x - start.x) * t, start.y + (end.y - start.y) * t};
    // Level ends: straight up (within a tenth of a model unit).
    if (std::fabs(end.y - start.y) < 0.1f * kUnit) return {along.x, along.y + bulge};
    // Otherwise perpendicular to the line, on its upper side.
    const float dx = end.x - start.x, dy = end.y - start.y;
    // At least 10 canvas units here, because nearly level lines have returned above, so the
    // divisions below cannot meet a zero length.
    const float length = std::hypot(dx, dy);
    eng::Vec2 normal{-dy / length, dx / length};
    // The normal can point down when the target lies to the left, and flipping it keeps the arc on
    // the upper side. From (0, 0) to (300, 400) it is (-0.8, 0.6) and stays; at t = 0.5 and height
    // 100 the point (150, 200) moves to (70, 260).
    if (normal.y < 0.0f) normal = {-normal.x, -normal.y};
    return {along.x + normal.x * bulge, along.y + normal.y * bulge};
}

}  // namespace glim
