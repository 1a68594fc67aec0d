/*
 * Counts the lifecycle callbacks it overrides, so tests can compare the totals with what they
 * expect, and also records enable, disable and destroy in order when a log is attached.
 */
#pragma once
// A component that counts the engine's callbacks on its node.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/time.h"

namespace eng::test {

class Probe : public Component {
  public:
    int awakes = 0, enables = 0, disables = 0, starts = 0, updates = 0, fixed = 0, destroys = 0;
    std::vector<double> updateTimes;
    // Not owned. It must outlive the probe, since OnDestroy still writes to it; null turns logging
    // off.
    std::vector<std::string>* log = nullptr;  // optional shared event log

    void Awake() override { ++awakes; }
    void OnEnable() override {
        ++enables;
        Note("enable");
    }
    void OnDisable() override {
        ++disables;
        Note("disable");
    }
    void Start() override { ++starts; }
    void Update(float) override { ++updates; }
    void FixedUpdate(float) override { ++fixed; }
    void OnDestroy() override {
        ++destroys;
        Note("destroy");
    }

  private:
    void Note(const char* what) {
        if (log) log->push_back(what);
    }
};

}  // namespace eng::test
