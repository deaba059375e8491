/*
 * Turns authoring calls into builders and hands them to a script context, which places them in a
 * node tree under one running time. Calls on a character go through a proxy to the host script,
 * whose private overloads read the character's id and make the matching builder through `push`.
 * The builder is returned while still pending, so options chained on it count until the next
 * flush. Grouping calls work the other way round: they flush, then lift nodes that are already
 * placed into a new composite. The context and the current time are the only state that one
 * script's calls share.
 */
#pragma once
// The fluent authoring base of scripts: each call makes a builder pending and flushes the one
// before it, so the order and nesting of the calls decide where each node stands in the tree.
// Lists of steps are braced lists: the calls that make them have side effects.

#include "platform/events.h"
#include "resolution/script/builders.h"
#include "resolution/script/camera_actions.h"
#include "resolution/script/character_actions.h"
#include "resolution/script/sound_actions.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

namespace brellum::resolution {

// Declared ahead because the proxy keeps a pointer to its host, while the host's class in turn
// names the proxy as a friend.
class ScriptBase;

/// A script's start or end, by the script's name.
struct ScriptEvent : platform::Event {
    static constexpr platform::EventType<ScriptEvent> START{
        "com.zizivazadadir.brellum.resolution.display.script.events.ScriptEvent.START"};
    static constexpr platform::EventType<ScriptEvent> END{
        "com.zizivazadadir.brellum.resolution.display.script.events.ScriptEvent.END"};
    // In the initialiser list the bare name means the parameter, so the by-value argument is moved
    // into the member of the same name.
    ScriptEvent(platform::EventType<ScriptEvent> type, std::string script, bool bubbles = false,
                bool cancelable = false)
        : Event(type, bubbles, cancelable)
        , script(std::move(script)) {}
    /// Keeps the name and the type only.
    std::unique_ptr<Event> clone() const override {
        // The two flags fall back to their defaults: cloning an event made with `bubbles` true
        // gives one with `bubbles` false. The type is wrapped again as a ScriptEvent type, which
        // the constructor requires.
        return std::make_unique<ScriptEvent>(platform::EventType<ScriptEvent>(type), script);
    }
    // Being const, it stays fixed for the event's life and rules out assigning one event to
    // another.
    const std::string script;
};

/// A character of a script, for the authoring calls made on it.
class IBrellumerReference {
public:
    virtual ~IBrellumerReference() = default;
    // The one thing the host reads from a reference. Its builders get this number and not the
    // reference, so a reference needs to live no longer than the call it is passed to.
    virtual std::int64_t id() const = 0;
    virtual std::shared_ptr<MoveBrellumerToActionBuilder> moveToHex(std::int32_t x, std::int32_t y) = 0;
    virtual std::shared_ptr<MoveBrellumerToActionBuilder> moveToPoint(HexPoint cell) = 0;
    virtual std::shared_ptr<StopBrellumerActionBuilder> stop() = 0;
    virtual std::shared_ptr<PassBallActionBuilder> passBallTo(const IBrellumerReference& other) = 0;
    virtual std::shared_ptr<ThrowBallActionBuilder> throwBallAtHex(std::int32_t x, std::int32_t y) = 0;
    virtual std::shared_ptr<ThrowBallActionBuilder> throwBallAtPoint(HexPoint cell) = 0;
    virtual std::shared_ptr<PickupBallActionBuilder> pickupBall() = 0;
    virtual std::shared_ptr<SetAnimationActionBuilder> playAnimation(const AnimationKey& key) = 0;
    virtual std::shared_ptr<SetAnimationActionBuilder> setStatic(const AnimationKey& key) = 0;
    virtual std::shared_ptr<SetDirectionActionBuilder> setDirection(double angle) = 0;
    virtual std::shared_ptr<SetDefaultRunAnimationActionBuilder>
    setDefaultRunAnimation(const AnimationKey& key) = 0;
    // A default argument is picked by the static type at the call, not by the override that runs.
    // The proxy therefore repeats the same `false`; changing one of the two would make the same
    // call glow or not depending on how the character is held.
    virtual std::shared_ptr<PlayFXActionBuilder> playFx(const std::string& name, std::uint32_t slot,
                                                        bool glow = false) = 0;
    virtual std::shared_ptr<AddOnomatopeiaActionBuilder> addOnomatopeia(const std::string& name) = 0;
    virtual std::shared_ptr<AddColorFXActionBuilder> addColorFX() = 0;
    virtual std::shared_ptr<RemoveColorFXActionBuilder> removeColorFX() = 0;
    virtual std::shared_ptr<ChangeClassSkinBuilder> changeClassSkin(std::int32_t brellumerClass) = 0;
};

/// Stands for one character of a host script: every call goes to the host with the proxy itself.
/// It holds nothing else, so any number of proxies may stand for one character.
class BrellumerProxy : public IBrellumerReference {
public:
    BrellumerProxy(ScriptBase& host, std::int64_t id)
        : _host(&host)
        , _id(id) {}
    std::int64_t id() const override { return _id; }
    std::shared_ptr<MoveBrellumerToActionBuilder> moveToHex(std::int32_t x, std::int32_t y) override;
    std::shared_ptr<MoveBrellumerToActionBuilder> moveToPoint(HexPoint cell) override;
    std::shared_ptr<StopBrellumerActionBuilder> stop() override;
    std::shared_ptr<PassBallActionBuilder> passBallTo(const IBrellumerReference& other) override;
    std::shared_ptr<ThrowBallActionBuilder> throwBallAtHex(std::int32_t x, std::int32_t y) override;
    std::shared_ptr<ThrowBallActionBuilder> throwBallAtPoint(HexPoint cell) override;
    std::shared_ptr<PickupBallActionBuilder> pickupBall() override;
    std::shared_ptr<SetAnimationActionBuilder> playAnimation(const AnimationKey& key) override;
    std::shared_ptr<SetAnimationActionBuilder> setStatic(const AnimationKey& key) override;
    std::shared_ptr<SetDirectionActionBuilder> setDirection(double angle) override;
    std::shared_ptr<SetDefaultRunAnimationActionBuilder>
    setDefaultRunAnimation(const AnimationKey& key) override;
    std::shared_ptr<PlayFXActionBuilder> playFx(const std::string& name, std::uint32_t slot,
                                                bool glow = false) override;
    std::shared_ptr<AddOnomatopeiaActionBuilder> addOnomatopeia(const std::string& name) override;
    std::shared_ptr<AddColorFXActionBuilder> addColorFX() override;
    std::shared_ptr<RemoveColorFXActionBuilder> removeColorFX() override;
    std::shared_ptr<ChangeClassSkinBuilder> changeClassSkin(std::int32_t brellumerClass) override;

private:
    // Not owned: the host must outlive its proxies and stay at the same address, since a proxy
    // keeps pointing at the object it was made with.
    ScriptBase* _host;
    std::int64_t _id;
};

// Base of the scripts themselves. The authoring calls are protected, so they are reached from
// derived scripts and, through friendship, from the character proxies. Between calls it remembers
// nothing but the context and the current time; which builder is pending is the context's
// knowledge.
class ScriptBase {
    // Opens the private overloads below, which take a reference as first argument, to the proxy
    // without offering them to derived scripts.
    friend class BrellumerProxy;

public:
    // The context must not be null: flushing, grouping and `context()` dereference it without a
    // test.
    explicit ScriptBase(std::shared_ptr<IScriptContext> context)
        : _context(std::move(context)) {}
    virtual ~ScriptBase() = default;

protected:
    std::int32_t currentTime() const { return _currentTime; }
    /// Changes the key of later flushes without closing the then-chain.
    void setCurrentTime(std::int32_t time) { _currentTime = time; }
    IScriptContext& context() { return *_context; }

    // Both waits share `waitOn` and differ in the clock flag alone.
    std::shared_ptr<WaitActionBuilder> wait(std::int32_t ms) { return waitOn(ms, false); }
    std::shared_ptr<WaitActionBuilder> waitRealTime(std::int32_t ms) { return waitOn(ms, true); }
    /// Everything placed afterwards starts when the node placed last ends.
    void then();
    void at(std::int32_t time);
    // The elements of a braced list are evaluated left to right, while the order of plain function
    // arguments is unspecified. In `group({a(), b()})` the call `a()` pushes first, `b()` then
    // flushes it, and `gather` flushes `b` before it collects the two.
    std::shared_ptr<ParallelNode> group(std::initializer_list<std::shared_ptr<INodeProxy>> nodes) {
        return gather<ParallelNode>(nodes);
    }
    /// `group` over a list made at run time.
    std::shared_ptr<ParallelNode> groupOf(const std::vector<std::shared_ptr<INodeProxy>>& nodes) {
        return gather<ParallelNode>(nodes);
    }
    std::shared_ptr<SequentialNode> sequence(std::initializer_list<std::shared_ptr<INodeProxy>> nodes) {
        return gather<SequentialNode>(nodes);
    }
    /// `sequence` over a list made at run time.
    std::shared_ptr<SequentialNode> sequenceOf(const std::vector<std::shared_ptr<INodeProxy>>& nodes) {
        return gather<SequentialNode>(nodes);
    }
    std::shared_ptr<EndActionBuilder> end();
    std::shared_ptr<SetSlowMotionBuilder> slow(double factor);
    std::shared_ptr<SetSlowMotionBuilder> normalSpeed() { return slow(1); }
    void pushActionBuilder(std::shared_ptr<INodeProxy> proxy);
    // The key is the time current at the flush, not at the push. A builder still pending when
    // `setCurrentTime(500)` is called is flushed with 500; to keep it at the earlier time, call
    // this before changing the time.
    void buildCurrentActionBuilder() { _context->buildCurrentAction(_currentTime); }

    // Camera.
    std::shared_ptr<RotateCameraActionBuilder> rotateCamera(double azimuth) {
        return push<RotateCameraActionBuilder>(azimuth);
    }
    std::shared_ptr<ZoomCameraActionBuilder> zoomCamera(double zoom) {
        return push<ZoomCameraActionBuilder>(zoom);
    }
    std::shared_ptr<ElevateCameraToActionBuilder> elevateCameraTo(double elevation) {
        return push<ElevateCameraToActionBuilder>(elevation);
    }
    std::shared_ptr<FollowWithCameraActionBuilder> cameraFollows() {
        return push<FollowWithCameraActionBuilder>();
    }
    std::shared_ptr<MoveCameraToActionBuilder> moveCameraToHex(HexPoint cell) {
        // The cell becomes ground coordinates here, so this builder works in the same space as
        // `cameraAt`.
        return push<MoveCameraToActionBuilder>(toolkit::hexaToOrtho(cell));
    }
    /// Whole-number ground coordinates, not a cell.
    std::shared_ptr<SetCameraActionBuilder> cameraAt(std::int32_t x, std::int32_t y) {
        return push<SetCameraActionBuilder>(x, y);
    }
    // Leaving out the last argument passes 1000 milliseconds, one second.
    std::shared_ptr<MoveSceneViewByFromCenterActionBuilder>
    moveSceneViewByFromCenter(double x, double y, std::int32_t ms = 1000) {
        return push<MoveSceneViewByFromCenterActionBuilder>(x, y, ms);
    }

    // Sound and overlay.
    virtual std::shared_ptr<PlaySoundActionBuilder> playSound(const std::string& tracksControllerId,
                                                              const std::string& url) {
        // The call is virtual, so a derived script can change how its sounds are pushed, and calls
        // made through this base reach that version.
        return push<PlaySoundActionBuilder>(tracksControllerId, url);
    }
    std::shared_ptr<StopAllSoundsActionBuilder> stopAllSounds(const std::string& tracksControllerId) {
        return push<StopAllSoundsActionBuilder>(tracksControllerId);
    }
    std::shared_ptr<SetVolumeActionBuilder> setVolume(const std::string& tracksControllerId, double volume) {
        return push<SetVolumeActionBuilder>(tracksControllerId, volume);
    }
    /// The builder keeps the characters' ids, in order.
    std::shared_ptr<PlayCutSceneActionBuilder>
    playCutScene(const std::string& name,
                 std::initializer_list<std::reference_wrapper<const IBrellumerReference>> characters) {
        // Ids are copied out because the braced list and its reference wrappers end with the
        // calling statement, while the builder lives on. An empty list gives an empty vector, and
        // a character listed twice appears twice.
        std::vector<std::int64_t> ids;
        // The wrappers convert to plain references in the loop variable; an initializer list
        // cannot hold references or objects of an abstract class directly.
        for (const IBrellumerReference& character : characters)
            ids.push_back(character.id());
        return push<PlayCutSceneActionBuilder>(name, std::move(ids));
    }
    std::shared_ptr<PlayMovieActionBuilder> playMovie(const std::string& name) {
        return push<PlayMovieActionBuilder>(name);
    }
    std::shared_ptr<PlayPeriodActionBuilder> playPeriod(const std::string& name, const std::string& title,
                                                        toolkit::Color3 teamColor) {
        return push<PlayPeriodActionBuilder>(name, title, teamColor);
    }
    std::shared_ptr<PlayVersusActionBuilder>
    playVersus(const std::string& name, std::shared_ptr<const ResolutionClubInformation> left,
               std::shared_ptr<const ResolutionClubInformation> right) {
        // Either club may be null: PlayVersusAction then leaves that side of the screen as the
        // clip has it.
        return push<PlayVersusActionBuilder>(name, std::move(left), std::move(right));
    }

    /// Makes a builder and pushes it; scripts chain its options on the result.
    template <class B, class... A> std::shared_ptr<B> push(A&&... args) {
        // One object is both pending and returned, which is why chained options reach the built
        // action. `B` must convert to INodeProxy to be pushed. An option set after the flush
        // changes the builder only, unless the action is built again, as
        // PlayMovieActionBuilder::before does.
        auto builder = std::make_shared<B>(std::forward<A>(args)...);
        pushActionBuilder(builder);
        return builder;
    }

private:
    // The calls of the character references.
    std::shared_ptr<MoveBrellumerToActionBuilder> moveBrellumerToHex(const IBrellumerReference& ref,
                                                                     HexPoint cell) {
        // Takes a cell and converts it, so callers must not pass ground coordinates.
        return push<MoveBrellumerToActionBuilder>(ref.id(), toolkit::hexaToOrtho(cell));
    }
    std::shared_ptr<StopBrellumerActionBuilder> stop(const IBrellumerReference& ref) {
        return push<StopBrellumerActionBuilder>(ref.id());
    }
    std::shared_ptr<PassBallActionBuilder> passBall(const IBrellumerReference& from,
                                                    const IBrellumerReference& to) {
        return push<PassBallActionBuilder>(from.id(), to.id());
    }
    // Unlike the move above, it takes the target as it stands: a caller that has a cell must
    // convert it first.
    std::shared_ptr<ThrowBallActionBuilder> throwBall(const IBrellumerReference& ref, Point3 target) {
        return push<ThrowBallActionBuilder>(ref.id(), target);
    }
    std::shared_ptr<PickupBallActionBuilder> pickupBall(const IBrellumerReference& ref) {
        return push<PickupBallActionBuilder>(ref.id());
    }
    std::shared_ptr<SetAnimationActionBuilder> setAnimation(const IBrellumerReference& ref,
                                                            const AnimationKey& key) {
        return push<SetAnimationActionBuilder>(ref.id(), key);
    }
    std::shared_ptr<SetAnimationActionBuilder> setStatic(const IBrellumerReference& ref,
                                                         const AnimationKey& key) {
        // Made with no animation key and given one through `toStatic` afterwards. That works
        // because pushing a builder leaves it pending, so the key is set before the flush builds
        // the action.
        auto builder = push<SetAnimationActionBuilder>(ref.id(), std::nullopt);
        builder->toStatic(key);
        return builder;
    }
    std::shared_ptr<SetDirectionActionBuilder> setDirection(const IBrellumerReference& ref, double angle) {
        return push<SetDirectionActionBuilder>(ref.id(), angle);
    }
    std::shared_ptr<SetDefaultRunAnimationActionBuilder>
    setDefaultRunAnimation(const IBrellumerReference& ref, const AnimationKey& key) {
        return push<SetDefaultRunAnimationActionBuilder>(ref.id(), key);
    }
    std::shared_ptr<PlayFXActionBuilder> playFx(const IBrellumerReference& ref, const std::string& name,
                                                std::uint32_t slot, bool glow) {
        return push<PlayFXActionBuilder>(ref.id(), name, slot, glow);
    }
    std::shared_ptr<AddOnomatopeiaActionBuilder> addOnomatopeia(const IBrellumerReference& ref,
                                                                const std::string& name) {
        return push<AddOnomatopeiaActionBuilder>(ref.id(), name);
    }
    std::shared_ptr<AddColorFXActionBuilder> addColorFX(const IBrellumerReference& ref) {
        return push<AddColorFXActionBuilder>(ref.id());
    }
    std::shared_ptr<RemoveColorFXActionBuilder> removeColorFX(const IBrellumerReference& ref) {
        return push<RemoveColorFXActionBuilder>(ref.id());
    }
    std::shared_ptr<ChangeClassSkinBuilder> changeClassSkin(const IBrellumerReference& ref,
                                                            std::int32_t brellumerClass) {
        return push<ChangeClassSkinBuilder>(ref.id(), brellumerClass);
    }

    /// Takes the nodes out of where they stand and pushes them as one new composite, in their order.
    template <class Composite, class Nodes> std::shared_ptr<Composite> gather(const Nodes& nodes) {
        // The last node of the list is usually still pending. Flushing it first gives it a place
        // in the tree to be taken from; otherwise pushing the composite would flush it later, on
        // its own and outside the group.
        buildCurrentActionBuilder();
        auto composite = Composite::create();
        // Nesting works from the inside out. In `group({a, sequence({c, d})})` the sequence has
        // already gathered `c` and `d` and is itself a proxy, so the outer pass moves `a` and that
        // sequence as two nodes. An empty list still pushes an empty composite.
        for (const auto& proxy : nodes) {
            const NodePtr node = proxy->nodeRef();
            // Removed before it is added, so that the node does not stand both in the tree and in
            // the composite.
            _context->tree().removeNode(node);
            composite->addNode(node);
        }
        // The flush at the top has cleared the way, so the composite goes straight to the context.
        // It becomes the pending item in its turn, and an enclosing group or a later call flushes
        // it like any builder.
        _context->pushActionBuilder(composite);
        return composite;
    }
    std::shared_ptr<WaitActionBuilder> waitOn(std::int32_t ms, bool realTime);
    // Shared ownership: the context stays alive at least as long as the script, and others may
    // hold it too.
    std::shared_ptr<IScriptContext> _context;
    // Handed to the context at each flush; a script starts at 0.
    std::int32_t _currentTime = 0;
};

} // namespace brellum::resolution
