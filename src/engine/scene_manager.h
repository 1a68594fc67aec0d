#pragma once
// Scenes by name and build index ("Loading" 0, "MainMenu" 1, "GamePlay" 2). A scene is a root
// node built by its registered builder. Loads take effect at the end of the current frame; the
// old scene is torn down, except what was moved to the persistent root.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/signal.h"

namespace eng {

class Node;
class Engine;

// A load in progress. progress stops at 0.9 until allowSceneActivation is set.
class AsyncLoad {
  public:
    bool allowSceneActivation = true;
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    const std::string& sceneName() const { return name_; }

  private:
    friend class SceneManager;
    std::string name_;
    float progress_ = 0.0f;
    bool done_ = false;
    std::unique_ptr<Node> built_;
};

class SceneManager {
  public:
    using Builder = std::function<std::unique_ptr<Node>()>;

    explicit SceneManager(Engine& engine);
    ~SceneManager();

    void Register(std::string name, int buildIndex, Builder builder);
    bool HasScene(std::string_view name) const;
    // Unknown names log one line and change nothing.
    void LoadScene(std::string_view name);
    void LoadScene(int buildIndex);
    std::shared_ptr<AsyncLoad> LoadSceneAsync(std::string_view name);

    const std::string& activeSceneName() const { return activeName_; }
    int activeSceneIndex() const { return activeIndex_; }
    Node* activeRoot() const { return active_.get(); }

    // (old scene name, new scene name), after the new scene is in place.
    Signal<const std::string&, const std::string&> activeSceneChanged;

    // Engine side: runs pending loads (end of frame).
    void ProcessPending();
    // Replaces the active scene now (boot, tests).
    void Activate(std::string name, int index, std::unique_ptr<Node> root);

  private:
    struct Entry {
        std::string name;
        int index;
        Builder builder;
    };
    const Entry* FindEntry(std::string_view name) const;
    std::unique_ptr<Node> Build(const Entry& e);

    Engine& engine_;
    std::vector<Entry> entries_;
    std::unique_ptr<Node> active_;
    std::string activeName_;
    int activeIndex_ = -1;
    std::string pending_;
    std::vector<std::shared_ptr<AsyncLoad>> async_;
};

}  // namespace eng
