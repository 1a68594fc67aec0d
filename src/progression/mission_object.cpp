/*
 * Shows one task row of the missions panel and passes its claim press on. Awake makes sure the
 * layout is present and finds the nodes, so it has to run before LoadData, which uses them
 * unchecked. LoadData copies the row's figures and picks one of three looks: in progress, ready to
 * claim, or claimed. A press only calls onClaim_; the row's look changes with the next LoadData.
 */
#include "progression/mission_object.h"

#include <algorithm>
#include <span>
#include <string>

#include "engine/image.h"
#include "engine/node.h"
#include "engine/panel_builder.h"
#include "engine/screen_layout.h"
#include "engine/sprite_cache.h"
#include "engine/text.h"
#include "platform/log.h"
#include "progression/daily_pictures.h"
#include "progression/progression_keys.h"

namespace glim {

namespace {}  // namespace

void MissionObject::Awake() {
    eng::Node* root = node();
    // The panel hands over a row it loaded itself (named after its position); a bare node
    // takes the layout here.
    if (eng::FindNamed(root, "claimButton") == nullptr) {
        eng::AdoptLayout(root, kLayout, kNodes);
    } else if (auto missing = eng::MissingNodes(*root, std::span(kNodes).subspan(1));
               !missing.empty()) {
        plat::Log().warn("{}: a mission row lacks {}", kLayout, missing.front());
    }
    title_ = eng::FindNamed(root, "title");
    rewardValue_ = eng::FindNamed(root, "rewardValue");
    objSoft_ = eng::FindNamed(root, "objSoft");
    objHard_ = eng::FindNamed(root, "objHard");
    progressBar_ = eng::FindNamed(root, "progressBar");
    progressFill_ = eng::FindNamed(root, "progressFill");
    progressText_ = eng::FindNamed(root, "progressText");
    completeIcon_ = eng::FindNamed(root, "completeIcon");
    claimButton_ = eng::FindNamed(root, "claimButton");
    claimClick_ = eng::OnClick(claimButton_, [this] {
        if (onClaim_) onClaim_();
    });
}

void MissionObject::LoadData(const DailyMissions::Row& row) {
    const Mission& mission = row.mission;
    eng::SetLabel(title_, mission.title);
    eng::SetLabel(rewardValue_, "+" + std::to_string(mission.rewardValue));
    // Also decides which icon RewardIcon returns; any type other than soft shows the gem.
    soft_ = mission.rewardType == progression_keys::kSoft;
    objSoft_->SetActive(soft_);
    objHard_->SetActive(!soft_);
    requireProgress = row.requireProgress;
    currentProgress = row.currentProgress;
    isClaim = row.isClaim;
    if (!row.Complete()) {
        progressBar_->SetActive(true);
        completeIcon_->SetActive(false);
        claimButton_->SetActive(false);
        if (auto* fill = progressFill_->GetComponent<eng::Image>()) {
            // 3 of 5 fills 0.6 and 7 of 5 is held at 1. A requirement of zero or less gives a full
            // bar and avoids the division.
            fill->fillAmount = requireProgress > 0
                                   ? std::clamp(static_cast<float>(currentProgress) /
                                                    static_cast<float>(requireProgress),
                                                0.0f, 1.0f)
                                   : 1.0f;
        }
        eng::SetLabel(progressText_,
                      std::to_string(currentProgress) + "/" + std::to_string(requireProgress));
        return;
    }
    progressBar_->SetActive(false);
    daily_pictures::SetPicture(
        node(), isClaim ? daily_pictures::kMissionRowDone : daily_pictures::kMissionRow);
    // The tick and the button exclude each other, so a claimed row offers nothing to press.
    completeIcon_->SetActive(isClaim);
    claimButton_->SetActive(!isClaim);
}

}  // namespace glim
