/*
 * Lets actions run with no real scene, sound or interface behind them. A test sets both clocks and
 * plays one frame through step, which calls the virtual update, so a subclass that overrides
 * update still gets its frames from step. Actions join and leave the frame loop through
 * addUpdatable and removeUpdatable, and some of what they ask for is kept in public fields for the
 * test to read. ProbeAction covers the other side: once run, it waits for the test to end it, fail
 * it or raise a key.
 */
#pragma once
// A scene controller that steps its updatables with times the test sets, and a scripted action.

#include "resolution/script/actions.h"
#include "resolution/script/contracts.h"
#include "resolution/script/errors.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace brellum::resolution::testing {

class FakeSceneController : public ISceneController {
public:
    const SceneSettings& assetsConfig() const override { return config; }
    // A reference has no null to return, so reaching for the model or the audio throws, while
    // uiController can and does return null.
    SceneModel& model() override { throw IllegalStateError("no scene model in this test"); }
    IUIController* uiController() override { return nullptr; }
    audio::IAudioController& audioController() override { throw IllegalStateError("no audio in this test"); }
    void playSound(const std::string&, const audio::AudioRequest&) override {}
    void stopAllSounds(const std::string&, std::uint32_t) override {}
    void setVolume(const std::string&, double) override {}
    std::int32_t updateGameTime() const override { return gameTime; }
    std::int32_t updateRealTime() const override { return realTime; }
    // Stays false even after setPaused(true), which is ignored.
    bool paused() const override { return false; }
    void setPaused(bool) override {}
    void pauseGame(double factor) override { gamePauses.push_back(factor); }
    void end() override {
        ++ends;
        if (endCallback) endCallback();
    }
    void setEndCallback(std::function<void()> callback) override { endCallback = std::move(callback); }
    void closing() override { ++closings; }
    void setClosingCallback(std::function<void()>) override {}
    void highlight(IBrellumer&, double) override {}
    void unhighlight(IBrellumer&) override {}
    double speed() const override { return currentSpeed; }
    void setSpeed(double s) override { currentSpeed = s; }
    void addUpdatable(std::shared_ptr<IUpdatable> u) override { updatables.push_back(std::move(u)); }
    // Matched by address, since the caller passes a plain reference; one that is not listed is
    // ignored.
    void removeUpdatable(const IUpdatable& u) override {
        auto it = std::find_if(updatables.begin(), updatables.end(), [&](auto& p) { return p.get() == &u; });
        if (it != updatables.end()) updatables.erase(it);
    }
    /// One frame at the given times.
    void step(std::int32_t game, std::int32_t real) {
        gameTime = game;
        realTime = real;
        update();
    }
    void step(std::int32_t time) { step(time, time); }
    void update() override {
        for (std::size_t i = 0; i < updatables.size(); ++i) {
            // The copy keeps the object alive when its own update takes it off the list.
            auto u = updatables[i];
            u->update(gameTime, realTime);
            // After a removal the next entry sits in slot i, so i steps back to visit it. From
            // slot 0 the unsigned index wraps round and ++i brings it back to 0.
            if (i < updatables.size() && updatables[i] != u) --i; // it removed itself
        }
    }
    void reset() override { updatables.clear(); }
    void moveSceneViewByFromCenter(std::int32_t, double, double, std::int32_t,
                                   std::function<void()>) override {}

    std::int32_t gameTime = 0, realTime = 0;
    // Each clip library has a path of its own, so a test can tell from the file asked for which
    // kind of clip was wanted.
    SceneSettings config{.soundBasePath = {},
                         .moviesFile = "art/movies.lib",
                         .animatedCutscenesFile = "art/cutscenes-animated.lib",
                         .illustrationCutscenesFile = "art/cutscene-illustration.lib",
                         .pomPomGirlCutscenesFile = "art/cutscene-pompom.lib",
                         .versusCutsceneFile = "art/cutscene-versus.lib"};
    double currentSpeed = 1;
    int ends = 0, closings = 0;
    std::vector<double> gamePauses;
    std::function<void()> endCallback;
    std::vector<std::shared_ptr<IUpdatable>> updatables;
};

/// An action that the test ends or makes raise keys; records its runs in a shared journal.
class ProbeAction : public BaseAction {
public:
    ProbeAction(std::string name, std::shared_ptr<std::vector<std::string>> journal)
        : name(std::move(name))
        , journal(std::move(journal)) {}
    void execute(ISceneController& controller) override {
        // The base goes first, so a run it refuses is not journaled; a run that throws below is,
        // since its name is already written.
        BaseAction::execute(controller);
        journal->push_back(name);
        if (throwOnExecute) throw IllegalStateError("Retrieving unknown brellumer 42");
    }
    void finish() { done(); }
    void giveUp(const std::string& why) { fail(why); }
    /// Makes `execute` throw after the base has run.
    bool throwOnExecute = false;
    void raise(const std::string& key) { raiseEvent(ActionEventKey(key)); }
    std::string toString() const override { return "Probe " + name; }
    std::string name;
    std::shared_ptr<std::vector<std::string>> journal;
};

} // namespace brellum::resolution::testing
