#pragma once
// `glimmora --task ID`: straight into that task's match, for scripts and tests. The long-lived
// state objects are made as the boot and the first main menu make them, the content loads as
// at the main menu's start, then the task is set up and the "GamePlay" scene loads.
namespace eng {
class Engine;
}

namespace glim {
class LongLivedObjects;
}

namespace app {

class MatchEntry {
  public:
    // Loads the content and then the match of `taskId`. A task the catalogue lacks, or an event
    // task (those start from their event), logs one line and no match loads.
    static void Start(eng::Engine& engine, glim::LongLivedObjects& objects, int taskId);
};

}  // namespace app
