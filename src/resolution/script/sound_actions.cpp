/*
 * Runs script steps against the scene controller and reports their end through `done()`. Sound,
 * volume and grid steps end inside `execute`; a fade waits on the real clock, and a cut scene
 * waits for the overlay player's callback. Movies, period and versus screens share one path:
 * `play` makes the clip, lets the subclass prepare it, adds it to the overlay and has a frame
 * controller drive it until `lastFrame` takes it down. A cut scene or clip that throws is logged
 * and ended so the script goes on, whereas a missing overlay leads to `fail`. The builders at the
 * end turn authoring options into these actions.
 */
#include "resolution/script/sound_actions.h"

#include "resolution/scene/frame_clock.h"
#include "resolution/scene/overlay.h"
#include "resolution/scene/scene_model.h"
#include "resolution/script/errors.h"
#include "resolution/script/script_base.h"
#include "resolution/view/screen_illustrations.h"
#include "toolkit/logging/logger.h"

#include <algorithm>
#include <array>
#include <map>
#include <sstream>

namespace brellum::resolution {

namespace {
std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// The logger is made on first use, so it does not depend on the order in which static objects of
// different source files are initialised.
const toolkit::logging::Logger& runtimeErrors() {
    static const auto LOGGER = toolkit::logging::LoggerFactory::getStringLogger("RUNTIME_ERROR");
    return LOGGER;
}

// The cheerleaders' looks.
constexpr std::array<std::uint32_t, 8> HAIR_PALETTE{0x332E1F, 0xFEF184, 0xB99776, 0xFFFEDD,
                                                    0x76F2D8, 0xFF9900, 0xA2BE09, 0xED3140};
// Each palette has eight entries because `pick` scales its draw by 8. Entries added beyond the
// eighth would not be drawn unless that factor grew with them.
constexpr std::array<std::uint32_t, 8> EYES_PALETTE{0x61722A, 0xFE7200, 0x8C7B66, 0x071C1E,
                                                    0x3B7A6A, 0x332112, 0x003366, 0x045F84};
constexpr std::array<std::uint32_t, 8> SKIN_PALETTE{0xFFCE93, 0x724D32, 0xF2AA62, 0x7A6952,
                                                    0xBF8F42, 0x82441B, 0xEABE96, 0xA49173};
} // namespace

void PlaySoundAction::execute(ISceneController& controller) {
    BaseAction::execute(controller);
    controller.playSound(_channel, _request);
    // Ends once the request is handed over; the script does not wait for the sound to finish.
    done();
}

std::string PlaySoundAction::toString() const {
    return "PlaySoundAction{_tracksControllerId:" + quoted(_channel) + ", _request:" + _request.toString() +
           "}";
}

void StopAllSoundsAction::execute(ISceneController& controller) {
    BaseAction::execute(controller);
    controller.stopAllSounds(_channel, _duration);
    // Without a fade there is nothing to wait for, so the action ends here and is not registered
    // for updates.
    if (_duration == 0) {
        done();
        return;
    }
    // An absolute time on the real clock: at 5000 with a fade of 300, the end is 5300. Widening to
    // 64 bits before the addition keeps the sum from wrapping.
    _end = static_cast<std::int64_t>(controller.updateRealTime()) + _duration;
    // `shared_from_this` gives a pointer to the base action, which is no IUpdatable; the cast
    // leads back to this class, which is both.
    controller.addUpdatable(std::dynamic_pointer_cast<StopAllSoundsAction>(shared_from_this()));
}

void StopAllSoundsAction::update(std::int32_t, std::int32_t realTime) {
    if (realTime < _end) return;
    // Removing the updatable may release an owner of this action, and `done()` still has to run on
    // it.
    auto keep = shared_from_this();
    sceneController()->removeUpdatable(*this);
    done();
}

std::string StopAllSoundsAction::toString() const {
    return "StopAllSoundsAction{_tracksControllerId:" + quoted(_channel) +
           ", _duration:" + std::to_string(_duration) + "}";
}

void SetVolumeAction::execute(ISceneController& controller) {
    BaseAction::execute(controller);
    controller.setVolume(_channel, _volume);
    done();
}

std::string SetVolumeAction::toString() const {
    std::ostringstream out;
    out << "SetVolumeAction{_tracksControllerId:" << quoted(_channel) << ", _volume:" << _volume << "}";
    return out.str();
}

void GridSizeAction::execute(ISceneController& controller) {
    BaseAction::execute(controller);
    controller.model().grid().setWidth(_width);
    controller.model().grid().setHeight(_height);
    done();
}

std::string GridSizeAction::toString() const {
    return "GridSizeAction{_width:" + std::to_string(_width) + ", _height:" + std::to_string(_height) + "}";
}

void DisplayGridAction::execute(ISceneController& controller) {
    BaseAction::execute(controller);
    controller.model().grid().setVisible(_show);
    done();
}

// Called with true and later with false, and `_hidden` must stay the same in between so that the
// same characters come back. For an illustration the list is empty and only the scene's visibility
// changes.
void PlayCutSceneAction::hide(bool hidden) {
    sceneController()->model().setVisible(!hidden);
    for (const auto& character : _hidden)
        if (hidden)
            character->hide();
        else
            character->show();
}

void PlayCutSceneAction::execute(ISceneController& controller) {
    BaseAction::execute(controller);
    IUIController* ui = controller.uiController();
    if (!ui) {
        fail("no overlay to play the cut scene " + _name);
        return;
    }
    // The player may call back after this action is gone. The weak pointer lets the callback find
    // that out before it touches `this`, without keeping the action alive.
    std::weak_ptr<BaseAction> weak = shared_from_this();
    try {
        // Characters are looked up before the player starts, so a lookup that throws is caught
        // while the overlay is untouched and the scene still visible.
        std::vector<std::shared_ptr<IBrellumer>> listed;
        for (auto id : _characters)
            listed.push_back(controller.model().getBrellumer(id));
        // The player first ends an earlier cut scene, whose action shows the scene again: this one
        // hides it once its own clip is on.
        ui->playCutScene(controller.updateRealTime(), _name, _illustration, _characters, _ballHolder,
                         _flipped, controller, [weak, this] {
                             if (!weak.lock()) return;
                             // Set first: if the player calls back from inside `playCutScene`,
                             // `execute` sees it and returns instead of hiding a scene that no
                             // later callback would show again.
                             _over = true;
                             if (_playing) hide(false);
                             _playing = false;
                             _hidden.clear();
                             _characters.clear();
                             // Last, so that whatever the end of this step sets off finds the
                             // scene visible again.
                             done();
                         });
        if (_over) return; // a player may end it at once
        if (!_illustration) _hidden = std::move(listed);
        _playing = true;
        hide(true);
    } catch (const std::exception& error) {
        // Nothing of it reached the overlay or hid the scene: the script goes on without it.
        runtimeErrors().error("The cut scene {} cannot be shown: {}", _name, error.what());
        done();
    }
}

std::string PlayCutSceneAction::toString() const {
    std::string ids;
    for (auto id : _characters)
        ids += (ids.empty() ? "" : ",") + std::to_string(id);
    // Ids 12 and 7 print as `[12,7]`. After the callback has cleared the list it prints as `[]`.
    return "PlayCutSceneAction{_name:" + quoted(_name) + ", _brellumerIds:[" + ids + "]}";
}

void OverlayClipAction::play(ISceneController& controller, const Clip& clip) {
    IUIController* ui = controller.uiController();
    if (!ui) {
        fail("no overlay to play " + clip.name);
        return;
    }
    try {
        // The start is read from the same clock that the frame controller is told to follow;
        // mixing the two would misplace the first frame.
        const std::int32_t start = clip.realTime ? controller.updateRealTime() : controller.updateGameTime();
        auto frames = std::make_shared<FrameController>(start, clip.duration, clip.realTime);
        auto made = std::make_shared<ControlledClipFromResource>(frames, clip.name,
                                                                 ui->presenter().registry(), clip.library);
        // Multiplying keeps the clip's own scale: 0.5 becomes -0.5.
        if (clip.flipped) made->clip()->scaleX *= -1;
        // Runs before the clip is added, so an exception thrown here leaves the overlay as it was.
        // `_clip` and `_frames` are still empty at this point, so an override must use its
        // argument.
        prepare(*made->clip());
        ui->presenter().addSprite(made->clip(), clip.alignment);
        _bounded = platform::BoundedResolution(*made->clip());
        _frames = std::move(frames);
        _clip = std::move(made);
    } catch (const std::exception& error) {
        runtimeErrors().error("The overlay cannot show {}: {}", clip.name, error.what());
        done();
        return;
    }
    // Registered once both members are filled, because the handlers read them.
    _lastFrame = _frames->on(IFrameController::LAST_FRAME_REACHED, [this](platform::Event&) { lastFrame(); });
    _frameChanged = _frames->on(IFrameController::FRAME_CHANGED, [this](platform::Event&) {
        if (_clip) frameShown(*_clip->clip(), _frames->currentFrame());
    });
    // Stepping starts last, with the handlers in place, so neither a frame change nor the end goes
    // unheard.
    controller.addUpdatable(_frames);
}

void OverlayClipAction::lastFrame() {
    // The releases below may drop the last owner of this action before `done()` has run.
    auto keep = shared_from_this();
    // Both listeners go first, so nothing below can report another frame or end the action twice.
    _lastFrame.reset();
    _frameChanged.reset();
    // This reference points into what `_clip` owns, and `removeUpdatable` needs `*_frames`; hence
    // both are reset only after their last use.
    auto& clip = *_clip->clip();
    _bounded = {}; // a still last frame is drawn once, sharp
    if (keepsClip())
        clip.gotoAndStop(clip.totalFrames());
    else if (auto* ui = sceneController()->uiController())
        ui->presenter().removeSprite(clip);
    sceneController()->removeUpdatable(*_frames);
    _frames.reset();
    _clip.reset();
    done();
}

void PlayMovieAction::execute(ISceneController& controller) {
    BaseAction::execute(controller);
    play(controller,
         {controller.assetsConfig().moviesFile, _name, _duration, _alignment, _realTime, _flipped});
    // A transition into a cut scene: the scene's first pictures are made ready, then its own later ones.
    if (auto* ui = controller.uiController(); ui && _ahead) {
        // `play` returns normally even when it has failed, so the overlay pointer is tested again
        // before this point.
        ui->prepareCutScene(*_ahead, controller);
        ui->prepareMovie(controller.assetsConfig().moviesFile, _name, _alignment, _flipped);
    }
}

void PlayPeriodAction::execute(ISceneController& controller) {
    BaseAction::execute(controller);
    play(controller, {controller.assetsConfig().pomPomGirlCutscenesFile, _name, -1,
                      IUIPresenter::ALIGN_CENTER, false, false});
    // `prepare` fills `_screen`, so it is empty when the clip could not be made, and then no event
    // is raised.
    if (const auto screen = _screen.lock()) {
        platform::Event shown(SHOWN, true);
        screen->dispatchEvent(shown);
    }
}

void PlayPeriodAction::prepare(platform::MovieClip& clip) {
    auto* period = dynamic_cast<PeriodIllustration*>(&clip);
    // Caught in `play`, which logs it and ends the step.
    if (!period) throw IllegalStateError(_name + " is not a PeriodIllustration");
    _screen = period->weak_from_this();
    auto draw = [this] { return _random ? _random() : 0.0; };
    // The poses draw first, then hair, eyes and skin of group 1, then those of group 2. With a
    // repeatable source, changing this order changes the looks.
    period->choosePoses(draw);
    auto pick = [&draw](const auto& palette) {
        // A draw of 0.30 gives 2.4 and so index 2; 0.99 gives 7.92 and index 7. The minimum holds
        // a draw of exactly 1.0 at the last entry.
        const auto index = std::min<std::size_t>(palette.size() - 1, static_cast<std::size_t>(8 * draw()));
        return toolkit::Color3::fromRgbUInt(palette[index]);
    };
    std::map<std::uint32_t, sprites::ColorMap> groups;
    for (std::uint32_t group : {1u, 2u}) {
        auto& colors = groups[group];
        colors[sprites::BrellumerColorIndex::HAIR] = pick(HAIR_PALETTE);
        colors[sprites::BrellumerColorIndex::EYES] = pick(EYES_PALETTE);
        colors[sprites::BrellumerColorIndex::SKIN] = pick(SKIN_PALETTE);
        // Shirt and trousers take the team colour in both groups, so the groups can differ only in
        // the drawn colours.
        colors[sprites::BrellumerColorIndex::SHIRT] = _color;
        colors[sprites::BrellumerColorIndex::TROUSER] = _color;
    }
    period->applyColorGroups(std::move(groups));
    period->setTitle(_title);
}

void PlayVersusAction::execute(ISceneController& controller) {
    BaseAction::execute(controller);
    play(controller,
         {controller.assetsConfig().versusCutsceneFile, _name, -1, IUIPresenter::ALIGN_CENTER, false, false});
}

void PlayVersusAction::frameShown(platform::MovieClip& clip, std::int32_t frame) {
    // With 100 frames the event is raised at frame 88, or at the first one shown after it if 88 is
    // skipped. A clip of fewer than 12 frames raises it at its first reported frame. The flag is
    // set before dispatching, so a listener that causes another frame does not get a second event.
    if (_toldEnding || frame < clip.totalFrames() - ENDING_FRAMES) return;
    _toldEnding = true;
    platform::Event ending(ENDING, true);
    clip.dispatchEvent(ending);
}

void PlayVersusAction::prepare(platform::MovieClip& clip) {
    auto* versus = dynamic_cast<VersusIllustration*>(&clip);
    if (!versus) throw IllegalStateError(_name + " is not a VersusIllustration");
    // Casting from `void` checks nothing: the pointer must have been stored as a DisplayObject. A
    // null picture is passed on as null.
    auto picture = [](const std::shared_ptr<void>& p) {
        return std::static_pointer_cast<platform::DisplayObject>(p);
    };
    if (_left) {
        versus->setLeftSigilIllustration(picture(_left->sigilIllustration));
        versus->setLeftBrellumerIllustration(picture(_left->brellumerIllustration));
        versus->setLeftClubName(_left->name);
        versus->setLeftLeagueName(_left->league);
        versus->setLeftRanking(_left->ranking);
    }
    if (_right) {
        versus->setRightSigilIllustration(picture(_right->sigilIllustration));
        versus->setRightBrellumerIllustration(picture(_right->brellumerIllustration));
        versus->setRightClubName(_right->name);
        versus->setRightLeagueName(_right->league);
        versus->setRightRanking(_right->ranking);
    }
}

std::shared_ptr<IAction> PlaySoundActionBuilder::build() {
    // The options are copied, not moved, so the builder can build again with the same result.
    return std::make_shared<PlaySoundAction>(
        _channel, audio::AudioRequest(_url, audio::VolumeData(_volume), _pan, _loops, _crossFade));
}

PlayCutSceneActionBuilder& PlayCutSceneActionBuilder::ballHolder(const IBrellumerReference& holder) {
    _ballHolder = holder.id();
    return *this;
}

std::optional<CutSceneAhead> PlayCutSceneActionBuilder::ahead() const {
    // `build` chooses by the same flag, so what is made ready matches what the illustration action
    // will start with.
    if (!_illustration) return std::nullopt;
    return CutSceneAhead{_name, _characters, _ballHolder, _flipped};
}

PlayMovieActionBuilder& PlayMovieActionBuilder::before(const PlayCutSceneActionBuilder& scene) {
    // Empty for an animated cut scene, in which case the movie makes nothing ready.
    _ahead = scene.ahead();
    actionNode()->setAction(build());
    return *this;
}

std::shared_ptr<IAction> PlayCutSceneActionBuilder::build() {
    // An animated cut scene is made from name and characters alone: `ballHolder` and `flip` have
    // no effect without `illustration`.
    if (!_illustration) return std::make_shared<PlayCutSceneAction>(_name, _characters);
    return std::make_shared<PlayCutSceneIllustrationAction>(_name, _characters, _ballHolder, _flipped);
}

} // namespace brellum::resolution
