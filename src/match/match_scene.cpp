/*
 * Assembles the gameplay scene as one node tree and hands its root to the caller. The gameplay
 * screen comes first, then the two models, then a "match" node whose controllers receive pointers
 * to both. The wiring is done by hand here: the item controller gets the screen and its lists, and
 * the game controller gets the player's node, shadow and canvas, the competitor's node and
 * animator, and the background widgets. The verdict's parts go in after that wiring, and the
 * store, sharing and rating screens are added last, on request.
 */
#include "match/match_scene.h"

#include "competition/score_controller.h"
#include "competition/verdict_parts.h"
#include "engine/animator.h"
#include "engine/canvas.h"
#include "engine/image.h"
#include "engine/layout.h"
#include "engine/node.h"
#include "engine/screen_layout.h"
#include "engine/sprite_renderer.h"
#include "match/game_controller.h"
#include "match/item_controller.h"
#include "match/item_make_up_scroll_view.h"
#include "match/item_scroll_view.h"
#include "match/model_controller.h"
#include "match/model_rig.h"
#include "match/tutorial_gameplay.h"
#include "match/tutorial_makeup.h"
#include "match/ui_controller.h"
#include "services/rate_us_controller.h"
#include "services/social_share.h"
#include "store/store_match_part.h"

namespace glim {

namespace {

constexpr const char* kModelLayout = "screens/match/model.json";

// The competitor waits invisible and fades in from the side when the verdict begins.
std::shared_ptr<eng::AnimatorController> CompetitorAnimation() {
    // Two clips share the controller. Hidden pins alpha at 0 and is the default, so the competitor
    // stays unseen until CompetitorAppear is played by name.
    auto controller = std::make_shared<eng::AnimatorController>();
    eng::AnimationClip hidden;
    hidden.name = "Hidden";
    hidden.duration = 0.01f;
    hidden.tracks.push_back({"", eng::AnimationClip::Property::Alpha, {{0.0f, 0.0f}}});
    eng::AnimationClip appear;
    appear.name = "CompetitorAppear";
    appear.duration = 0.6f;
    appear.tracks.push_back(
        {"", eng::AnimationClip::Property::Alpha, {{0.0f, 0.0f}, {0.6f, 1.0f}}});
    // The slide starts 1.5 units to the right of kCompetitorSubmit and ends exactly on it at 0.6
    // s, in step with the fade. Only x is animated, so y remains the one BuildGamePlayScene gives
    // the node.
    appear.tracks.push_back({"",
                             eng::AnimationClip::Property::PositionX,
                             {{0.0f, GameController::kCompetitorSubmit.x + 1.5f},
                              {0.6f, GameController::kCompetitorSubmit.x}}});
    controller->clips = {hidden, appear};
    controller->defaultClip = "Hidden";
    return controller;
}

// Loads a fresh copy of the model layout for each call, so the two models share no nodes. The root
// takes ownership of the copy, and the returned rig is a plain pointer that must not outlive that
// root.
ModelRig* AddModel(eng::Node* root, const char* name) {
    std::unique_ptr<eng::Node> model = eng::LoadLayout(kModelLayout);
    model->SetName(name);
    return root->AddChild(std::move(model))->AddComponent<ModelRig>();
}

}  // namespace

std::unique_ptr<eng::Node> BuildGamePlayScene(const Services& services, bool withFeatures) {
    auto root = std::make_unique<eng::Node>(kSceneGamePlay);
    // The screen first: its tabs are built before the match's opening selects one.
    eng::Node* canvas = root->CreateUIChild("Canvas");
    canvas->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    canvas->SetSizeDelta({0.0f, 0.0f});
    UIController* ui = canvas->AddComponent<UIController>(services);
    // The first-match tutorial over the screen, ready before the match asks for it.
    eng::Node* tutorial = canvas->CreateUIChild("tutorialScreen");
    tutorial->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    tutorial->SetSizeDelta({0.0f, 0.0f});
    tutorial->AddComponent<TutorialGameplay>(services);
    // The makeup tool hints, for matches after the first.
    eng::Node* makeupHints = canvas->CreateUIChild("tutorialMakeupScreen");
    makeupHints->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    makeupHints->SetSizeDelta({0.0f, 0.0f});
    makeupHints->AddComponent<TutorialMakeup>(services);

    ModelRig* player = AddModel(root.get(), "playerModel");
    ModelRig* competitor = AddModel(root.get(), "competitorModel");
    eng::Node* competitorNode = competitor->node();
    // The competitor's resting place and scale are set once here. The clip's last x key equals
    // this x, so the end of the fade-in leaves the model where it was placed.
    competitorNode->SetPosition(GameController::kCompetitorSubmit);
    competitorNode->SetScale(GameController::kSubmitScale);
    competitorNode->AddComponent<eng::Animator>()->controller = CompetitorAnimation();
    // Switched off after the rig and the animator are attached. The node has to be made active
    // again before the fade-in can be seen.
    competitorNode->SetActive(false);

    eng::Node* match = root->CreateChild("match");
    match->AddComponent<ModelController>(services, player, competitor);
    ItemController* items = match->AddComponent<ItemController>(services, player, competitor);
    // The item controller reaches the screen only through these pointers: the submit lock goes
    // through `screen`, and list refills and remembered cells go through the two views.
    items->screen = ui;
    items->OSAItem = ui->dressList();
    items->OSAMakeUp = ui->makeupList();
    match->AddComponent<ScoreController>(services);
    GameController* games = match->AddComponent<GameController>(services);
    games->transformPlayer = player->node();
    // This copies the pointer as it is now. ModelRig::Awake fills `shadow`, so the rig must
    // already be bound when this line runs.
    games->playerShadow = player->shadow;
    games->canvasPlayer = player->node()->GetComponent<eng::Canvas>();
    games->transformCompetitor = competitorNode;
    games->animatorCompetitor = competitorNode->GetComponent<eng::Animator>();
    games->objBackground = ui->Widget("objBackground");
    // Both background widgets are dereferenced without a check, so the screen's layout must keep
    // nodes with these names. Renaming one there means changing it here too.
    games->background = ui->Widget("background")->GetComponent<eng::Image>();
    games->defaultBackground = ui->Widget("defaultBackground")->GetComponent<eng::Image>();
    // The win draw, the competitor, the grading show and the result over the screen.
    AddVerdict(root.get(), ui->node()->FindDeep("uiLayer"), services, player, competitor);

    // These screens are added to the canvas after the tutorials, and their order among themselves
    // is store, sharing, rating. Keep the rating screen last, since it has to lie over the others.
    if (withFeatures) {
        // The store's popups and purchase panels over the gameplay screen.
        eng::Node* store = canvas->CreateUIChild("storeScreen");
        store->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        store->SetSizeDelta({0.0f, 0.0f});
        store->AddComponent<StoreMatchPart>(services);
        // Sharing the look and the photo from the result's buttons; the rating request
        // over everything.
        eng::Node* share = canvas->CreateUIChild("shareScreen");
        share->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        share->SetSizeDelta({0.0f, 0.0f});
        // The sharing part works with the result's own buttons, so it borrows them from the
        // gameplay screen instead of building new ones.
        share->AddComponent<SocialShare>(services, ui->Widget("bottomButtons"),
                                         ui->Widget("btnCamera"));
        eng::Node* rate = canvas->CreateUIChild("rateUsScreen");
        rate->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        rate->SetSizeDelta({0.0f, 0.0f});
        rate->AddComponent<RateUsController>(services);
    }
    // Every pointer wired above refers to something inside this tree and stays valid only while
    // the caller keeps the root.
    return root;
}

}  // namespace glim
