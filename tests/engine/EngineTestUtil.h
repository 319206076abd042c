#pragma once
// Shared fixture for engine tests: a fresh world per test with a manual clock and a fixed seed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Core/Log.h"
#include "engine/Core/World.h"

namespace EngineTest
{

class WorldTest : public ::testing::Test
{
protected:
    WorldTest()
    {
        Engine::WorldOptions o;
        o.seed = 7;
        o.clock = std::make_unique<Engine::ManualClock>();
        world = std::make_unique<Engine::World>(std::move(o));
    }
    // Before the derived fixture's members go: objects' OnDestroy may still write to them.
    void TearDown() override { world.reset(); }

    // Binary fraction so sums of frame times are exact.
    static constexpr float Dt = 1.0f / 64.0f;
    void Tick(int frames = 1, float dt = Dt)
    {
        for (int i = 0; i < frames; ++i)
            world->Tick(dt);
    }

    Engine::LogCapture log;
    std::unique_ptr<Engine::World> world;
};

// Records the moments a component goes through, into a shared journal.
class Recorder : public Engine::Component
{
public:
    explicit Recorder(std::vector<std::string>* journal, std::string tag = "R") : journal_(journal), tag_(std::move(tag))
    {
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void Update() override
    {
        ++updates;
        if (logUpdates)
            Note("Update");
    }
    void LateUpdate() override
    {
        if (logUpdates)
            Note("LateUpdate");
    }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool p) override { Note(p ? "Pause" : "Resume"); }
    void Note(const std::string& what) { journal_->push_back(tag_ + "." + what); }

    int updates = 0;
    bool logUpdates = false;

private:
    std::vector<std::string>* journal_;
    std::string tag_;
};

} // namespace EngineTest
