/*
 * Loads the content, then looks the task up in the loaded catalogue: a normal task is copied into
 * the loader and the match scene requested, while a missing or event task logs an error instead.
 */
#include "app/match_entry.h"

#include "engine/engine.h"
#include "match/match_scene.h"
#include "menus/main_menu_scene.h"
#include "platform/log.h"
#include "state/load_data_controller.h"
#include "state/long_lived_objects.h"
#include "state/remote_config_controller.h"

namespace app {

void MatchEntry::Start(eng::Engine& engine, glim::LongLivedObjects& objects, int taskId) {
    // What the loading scene and the first main menu would have made.
    objects.CreateBootObjects();
    if (glim::RemoteConfigController::instance)
        glim::RemoteConfigController::instance->InitRemoteConfig();
    objects.CreateMenuObjects(glim::SampleAvatars());
    glim::LoadDataController* loader = glim::LoadDataController::instance;
    if (loader == nullptr) return;
    eng::SceneManager* scenes = &engine.scenes();
    // The lookup waits in this callback because the tasks come from the load. It holds copies, not
    // references to Start's locals, so it may run after Start has returned.
    loader->Start([loader, scenes, taskId] {
        for (const glim::TaskGame& task : loader->taskData.tasks) {
            if (task.id != taskId) continue;
            if (task.category_id != 1) {
                plat::Log().error(
                    "--task {} is an event task; event matches start from their event", taskId);
                return;
            }
            // Mode, task and topic are set before the scene is requested, so the match finds them
            // ready.
            loader->isEventMode = false;
            loader->task = task;
            loader->SetTopicByTask();
            scenes->LoadScene(glim::kSceneGamePlay);
            return;
        }
        plat::Log().error("--task {}: no such task in the task catalogue", taskId);
    });
}

}  // namespace app
