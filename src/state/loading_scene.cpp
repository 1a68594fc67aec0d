#include "state/loading_scene.h"

#include "engine/node.h"
#include "state/loading_controller.h"
#include "state/long_lived_objects.h"
#include "state/scene_names.h"

namespace glim {

std::unique_ptr<eng::Node> BuildLoadingScene(LongLivedObjects& objects) {
    // The remote configuration is in place before anything of the scene runs.
    objects.CreateBootObjects();
    auto root = std::make_unique<eng::Node>(kSceneLoading);
    root->MakeUI();
    root->SetAnchors({0, 0}, {1, 1});
    root->SetSizeDelta({0, 0});
    root->AddComponent<LoadingController>(objects);
    return root;
}

}  // namespace glim
