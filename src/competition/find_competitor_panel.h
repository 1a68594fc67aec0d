#pragma once
// The opponent search before a match: the opponent's avatar flickers through the sample
// avatars until a name and an avatar are settled; in a normal match twelve topic tiles come in
// and a roulette runs round the open ones until it stops on the drawn topic, which the player
// may then change by advert or VIP. The start button fixes the task and starts the match.
#include <array>
#include <string>
#include <vector>

#include "competition/topic_selection.h"
#include "engine/component.h"
#include "engine/connection.h"
#include "engine/sequence.h"
#include "state/picture.h"
#include "state/services.h"

namespace eng {
class Node;
class Image;
}  // namespace eng

namespace glim {

class TopicInList;

class FindCompetitorPanel : public eng::Component {
  public:
    static constexpr const char* kLayout = "screens/competition/find_competitor.json";
    static constexpr std::array kNodes = {
        "findCompetitorPanel", "findContent",      "newMatchTitle",    "versusBlock",
        "searchPlayerAvatar",  "searchPlayerName", "competitorAvatar", "competitorName",
        "versusMark",          "topicList",        "selectSparkle",    "readyButton"};
    static constexpr const char* kNoTopicText = "No topic is open yet. Win more games!";
    static constexpr const char* kNoAdvertText = "No video is ready yet. Please try again later.";
    // Where the opponent block rests once the tiles come in.
    static constexpr float kVersusBlockY = 965.0f;

    static FindCompetitorPanel* instance;

    FindCompetitorPanel(const Services& services, std::vector<std::string> sampleName)
        : sampleName(std::move(sampleName)), services_(services) {}
    ~FindCompetitorPanel() override;

    TopicSelection selection;
    std::vector<TopicInList*> topicInLists;
    std::vector<std::string> sampleName;
    bool isRandomAvatarDone = true;
    bool isRandomTopicDone = true;
    bool isRandomCoverDone = false;
    bool isCanSelectTopic = false;

    // Runs the search for the match the main menu is starting (event mode already set). A
    // normal match with no open topic to play shows nothing and returns false.
    bool ShowPanel();
    void GetListTopic();
    void GetCoverListTopic();
    void SetTopicPlay();
    void SelectTopicPlay(int index);
    void ShowConfirmChangeTopic(int index, bool isTopicVip);
    void ChangeTopicPlayDone(bool isTopicVip);
    // The player just became a VIP member.
    void BuySubVipMember();
    // The disabled change button: no advert is ready.
    void NoAdvertReady();
    // Hides the panel (the match starts, or the search is left).
    void HidePanel();
    // Every locked tile shows again whether an advert is ready.
    void RelockTiles();

    eng::Node* panel = nullptr;

    void Awake() override;
    void FixedUpdate(float dt) override;
    void OnDisable() override;

  private:
    eng::Sequence RandomImage();
    void RandomingAvatar();
    void StartButton(std::function<void()> action);
    eng::Node* Part(const char* name) const;
    std::vector<Picture>& Avatars() const;

    Services services_;
    bool eventMatch_ = false;
    bool vipChangeAsked_ = false;
    double flickerTimer_ = 0.0;
    float versusRestY_ = 0.0f;
    eng::Connection rewardLoaded_;
    eng::Connection readyClick_;
    eng::Connection buyFullVersion_;
};

}  // namespace glim
