/*
 * Lends the animated clips of scene characters to the slots of a cut scene, and turns the
 * timeline's text calls into script actions or a change of scene speed. Slots and characters are
 * registered separately, in either order, and whichever comes second triggers the pairing by
 * index. From then on a slot holds its character's clip and runs actions on that character, until
 * destroy puts the clip back under its former parent. Standard exceptions raised by a timeline
 * call are logged and go no further.
 */
#include "resolution/view/cut_scene.h"

#include "platform/art.h"
#include "resolution/scene/scene_model.h"
#include "resolution/script/character_actions.h"
#include "resolution/script/errors.h"
#include "toolkit/logging/logger.h"

#include <sstream>

namespace brellum::resolution {

namespace {
const toolkit::logging::Logger& runtimeErrors() {
    static const auto LOGGER = toolkit::logging::LoggerFactory::getStringLogger("RUNTIME_ERROR");
    return LOGGER;
}

/// The words of a frame action's call: the operation, then its arguments.
std::vector<std::string> wordsOf(std::string_view call) {
    // Extraction skips any run of whitespace, so a word is never empty and cannot contain a space.
    // A blank call gives an empty list, which is why both frame hooks test for it before reading
    // the first word.
    std::istringstream in{std::string(call)};
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// The type of the fallback decides how the word is read. A missing word gives the fallback, so
// "playFx FX_ko 4" leaves glow false and the duration -1. A bool is true for the exact word "true"
// alone. A number is read from the start of the word, and a word that starts with none throws.
template <class T> T argument(const std::vector<std::string>& words, std::size_t index, T fallback) {
    if (index >= words.size()) return fallback;
    if constexpr (std::is_same_v<T, bool>) {
        return words[index] == "true";
    } else {
        std::istringstream in(words[index]);
        T value{};
        if (!(in >> value)) throw ArgumentError("\"" + words[index] + "\" is not a number");
        return value;
    }
}

/// The timeline's call comes from the art: a wrong one is told and changes nothing.
template <class F> void guarded(std::string_view call, F&& f) {
    try {
        f();
    } catch (const std::exception& error) {
        runtimeErrors().error("The cut scene's call \"{}\" fails: {}", call, error.what());
    }
}
} // namespace

// Every operation of the slot passes through here. The callers build their action with id 0 when
// the slot is empty, but this check throws before such an action can be executed.
void SpriteController::run(std::shared_ptr<IAction> action) {
    if (!_id || !_sceneController) throw IllegalStateError("This slot shows no character");
    // The slot keeps its own share of the action, so that it stays alive after this call returns;
    // destroy empties the list.
    _actions.push_back(action);
    action->execute(*_sceneController);
}

void SpriteController::playAnimation(const std::string& clip, double direction, double repeat) {
    run(std::make_shared<SetAnimationAction>(_id.value_or(0), sprites::BrellumerAnimKeys::fromString(clip),
                                             repeat, direction));
}

void SpriteController::setDirection(double direction) {
    run(std::make_shared<SetDirectionAction>(_id.value_or(0), direction));
}

void SpriteController::playFx(const std::string& name, std::uint32_t slot, bool glow, std::int32_t duration,
                              bool gameTime) {
    run(std::make_shared<PlayFxAction>(_id.value_or(0), name, slot, glow, duration, gameTime));
}

void SpriteController::pickupBall() {
    run(std::make_shared<PickupBallAction>(_id.value_or(0)));
}

void SpriteController::throwBallAt(std::int32_t x, std::int32_t y, std::int32_t duration, double angle) {
    run(std::make_shared<ThrowBallAction>(_id.value_or(0),
                                          Point3{double(x), double(y), Physics::DEFAULT_BALL_HEIGHT},
                                          duration, angle, Physics::DEFAULT_BALL_HEIGHT));
}

void SpriteController::setupBrellumer(std::int64_t id, ISceneController& sceneController) {
    auto sprite = sceneController.model().getBrellumer(id)->sprite();
    auto* provider = sprite ? sprite->getAnimationProvider() : nullptr;
    std::shared_ptr<platform::DisplayObject> clip = provider ? provider->currentAnimation() : nullptr;
    // Thrown before any field changes, so a slot that fails here has borrowed nothing. The
    // rollback in setupSlots relies on this when it destroys only the slots before the failing
    // one.
    if (!clip) throw IllegalOperationError("The brellumer " + std::to_string(id) + " has no animated clip");
    _id = id;
    _sceneController = &sceneController;
    // Parent and transform must be read before addChild, which makes this slot the clip's parent.
    // The lender is held weakly, as it may be gone before the clip comes back.
    if (auto* lender = clip->parent()) _lender = lender->weak_from_this();
    _lentX = clip->x, _lentY = clip->y, _lentScaleX = clip->scaleX, _lentScaleY = clip->scaleY;
    clip->x = clip->y = 0;
    clip->scaleX = clip->scaleY = 1;
    addChild(clip);
    _borrowed = std::move(clip);
}

void SpriteController::destroy() {
    _actions.clear();
    // The exchange empties the field first, so a second destroy finds no clip to return. A clip
    // that has meanwhile moved to another parent is left there with its present transform.
    if (auto clip = std::exchange(_borrowed, nullptr); clip && clip->parent() == this) {
        removeChild(*clip);
        clip->x = _lentX, clip->y = _lentY, clip->scaleX = _lentScaleX, clip->scaleY = _lentScaleY;
        // When the lender no longer exists, the clip gets its old transform back but no parent.
        if (auto lender = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(_lender.lock()))
            lender->addChild(clip);
    }
    _lender.reset();
    _id.reset();
    _sceneController = nullptr;
}

void SpriteController::frameHook(std::string_view call) {
    guarded(call, [&] {
        const auto w = wordsOf(call);
        const std::string op = w.empty() ? "" : w[0];
        // The sizes count the operation's own word: "playAnimation AnimTacleOk 90" has three, so
        // it plays with direction 90 and the default repeat of 1. With too few words the call
        // falls through to the last branch and is logged as an unknown operation.
        if (op == "playAnimation" && w.size() >= 3)
            playAnimation(w[1], argument(w, 2, 0.0), argument(w, 3, 1.0));
        else if (op == "setDirection" && w.size() >= 2)
            setDirection(argument(w, 1, 0.0));
        else if (op == "playFx" && w.size() >= 3)
            playFx(w[1], argument<std::uint32_t>(w, 2, 0), argument(w, 3, false), argument(w, 4, -1),
                   argument(w, 5, true));
        else if (op == "pickupBall")
            pickupBall();
        else if (op == "throwBallAt" && w.size() >= 3)
            throwBallAt(argument(w, 1, 0), argument(w, 2, 0), argument(w, 3, -1), argument(w, 4, 10.0));
        else
            throw IllegalOperationError("a slot has no such operation");
    });
}

void CutSceneController::registerBrellumers(std::vector<std::int64_t> ids,
                                            ISceneController& sceneController) {
    _ids = std::move(ids);
    _sceneController = &sceneController;
    // The first frame's calls run as the clip is made, before the player names the characters.
    if (!_slots.empty()) setupSlots();
}

void CutSceneController::registerSpriteControllers(
    const std::vector<std::shared_ptr<SpriteController>>& controllers) {
    _slots.insert(_slots.end(), controllers.begin(), controllers.end());
    // Without a scene the slots just wait in the list, and registerBrellumers sets them up.
    if (_sceneController) setupSlots();
}

void CutSceneController::setupSlots() {
    auto refuse = [this] {
        throw IllegalOperationError("at least " + std::to_string(_slots.size()) +
                                    " SpriteController needed, but we have only " +
                                    std::to_string(_ids.size()) + " brellumers");
    };
    // Surplus characters are allowed: with three ids and two slots, the first two ids are shown
    // and the third is unused. A refusal is logged when the timeline's call led here, but reaches
    // the caller when registerBrellumers did.
    if (_ids.size() < _slots.size()) refuse();
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        try {
            _slots[i]->setupBrellumer(_ids[i], *_sceneController);
        } catch (const IllegalOperationError&) {
            // The slots before it give their characters back: this cut scene never shows.
            for (std::size_t j = 0; j < i; ++j)
                _slots[j]->destroy();
            // Replaces the slot's own message with the general one, so a character without a clip
            // is reported in the same words as a shortage.
            refuse();
        }
    }
}

// Has no effect before registerBrellumers has supplied the scene, nor after destroy.
void CutSceneController::slow(double speed) {
    if (_sceneController) _sceneController->setSpeed(speed);
}

void CutSceneController::destroy() {
    for (const auto& slot : _slots)
        slot->destroy();
    _slots.clear();
    _ids.clear();
    _sceneController = nullptr;
}

void CutSceneController::frameHook(std::string_view call) {
    guarded(call, [&] {
        const auto w = wordsOf(call);
        const std::string op = w.empty() ? "" : w[0];
        if (op == "registerSpriteControllers") {
            // The slots are gathered in a local list first, so one wrong name throws before any of
            // them is registered. The cast also gives null for a child of another class.
            std::vector<std::shared_ptr<SpriteController>> slots;
            for (std::size_t i = 1; i < w.size(); ++i) {
                auto slot = std::dynamic_pointer_cast<SpriteController>(getChildByName(w[i]));
                if (!slot) throw IllegalStateError("No SpriteController is named " + w[i]);
                slots.push_back(std::move(slot));
            }
            registerSpriteControllers(slots);
        } else if (op == "slow" && w.size() >= 2) {
            slow(argument(w, 1, 1.0));
        } else {
            throw IllegalOperationError("a cut scene has no such operation");
        }
    });
}

void registerCutSceneClasses() {
    platform::registerArtClass("CutSceneController", [] { return std::make_shared<CutSceneController>(); });
    platform::registerArtClass("SpriteController", [] { return std::make_shared<SpriteController>(); });
}

} // namespace brellum::resolution
