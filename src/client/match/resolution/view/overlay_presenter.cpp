/*
 * Makes overlay clips from the art libraries, fills them in and steps them frame by frame on one
 * display layer. addClip picks the library, instantiates the clip, lets prepare fill it according
 * to its runtime class, then places it and records it under the caller's handle. showFrame and
 * removeClip find it again by that handle, and reset clears them all. The map and the layer are
 * kept in step: a clip enters both in addClip and leaves both through takeOff and the erase or
 * clear after it.
 */
#include "client/match/resolution/view/overlay_presenter.h"

#include "platform/text_field.h"
#include "resolution/scene/scene_model.h"
#include "resolution/view/cut_scene.h"
#include "sprites/illustration.h"
#include "toolkit/logging/logger.h"
#include "toolkit/ui/artwork.h"

#include <algorithm>

namespace brellum::client::match::resolution {

using brellum::resolution::OverlayClipRequest;

namespace {
const toolkit::logging::Logger& logger() {
    static const auto LOGGER = toolkit::logging::LoggerFactory::getLogger(
        "com.zizivazadadir.brellum.client.match.resolution.view.UIPresenter");
    return LOGGER;
}

std::shared_ptr<platform::DisplayObject> child(const platform::MovieClip& clip, std::string_view chain) {
    return toolkit::ui::DisplayListUtils::findInstance(clip, chain, false, "DisplayObject",
                                                       [](const platform::DisplayObject&) { return true; });
}

void setText(const platform::MovieClip& clip, std::string_view chain, const std::string& text) {
    // A chain that leads to no text field is passed over, so art without that field still shows.
    if (auto field = std::dynamic_pointer_cast<platform::TextField>(child(clip, chain))) field->setText(text);
}

/// Puts a picture in a placeholder of the art, in place of whatever stood there.
void place(const platform::MovieClip& clip, std::string_view chain, const std::shared_ptr<void>& picture) {
    auto holder = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(child(clip, chain));
    // The cast from void is unchecked: the picture must have been stored as a DisplayObject
    // pointer, or the result is undefined.
    auto object = std::static_pointer_cast<platform::DisplayObject>(picture);
    // Tested before the placeholder is emptied, so a missing picture leaves the art's own content
    // standing.
    if (!holder || !object) return;
    holder->removeChildren();
    // A picture still shown elsewhere is detached from its old parent before it moves here.
    if (object->parent()) object->parent()->removeChild(*object);
    holder->addChild(object);
}

void fillClub(const platform::MovieClip& clip, const std::string& side,
              const brellum::resolution::ResolutionClubInformation& club) {
    setText(clip, side + ".clubNameField", club.name);
    setText(clip, side + ".leagueField", club.league);
    setText(clip, side + ".ratingField", club.ranking);
    place(clip, side + ".sigilPlaceHolder", club.sigilIllustration);
}
} // namespace

OverlayPresenter::OverlayPresenter(platform::Sprite& layer,
                                   const brellum::resolution::IClipRegistry& registry,
                                   const config::IBrellumConfig& config,
                                   std::function<toolkit::Point2()> size)
    : _layer(layer)
    , _registry(registry)
    , _config(config)
    , _size(std::move(size)) {
    registerOverlayClasses();
}

std::string OverlayPresenter::libraryOf(OverlayClipRequest::Library library) const {
    switch (library) {
    case OverlayClipRequest::Library::ILLUSTRATION_CUTSCENES:
        return _config.illustrationCutscenesFile();
    case OverlayClipRequest::Library::ANIMATED_CUTSCENES:
        return _config.animatedCutscenesFile();
    case OverlayClipRequest::Library::MOVIES:
        return _config.moviesFile();
    case OverlayClipRequest::Library::PERIODS:
        return _config.pomPomGirlCutscenesFile();
    case OverlayClipRequest::Library::VERSUS:
        return _config.versusCutsceneFile();
    }
    return {};
}

// Fills a new clip from the request, before it reaches the layer. The clip's runtime class decides
// which of the character, figure or colour data is used; title and club details are filled for
// whichever class, when the request has them. Throwing here makes addClip drop the clip.
void OverlayPresenter::prepare(platform::MovieClip& clip, const OverlayClipRequest& request) {
    // Without its cheerleaders' colours a period screen would show undressed figures.
    if (request.library == OverlayClipRequest::Library::PERIODS &&
        !dynamic_cast<sprites::ColorizableIllustration*>(&clip))
        throw std::invalid_argument("the period screen " + request.name + " is not a PeriodIllustration");
    if (auto* scene = dynamic_cast<brellum::resolution::CutSceneController*>(&clip)) {
        if (request.sceneController)
            scene->registerBrellumers(request.characterIds, *request.sceneController);
    } else if (auto* illustration = dynamic_cast<sprites::BrellumerIllustration*>(&clip)) {
        // Borrowed pointers: the request keeps ownership of the figures.
        std::vector<const sprites::IBrellumerSprite*> figures;
        for (const auto& c : request.characters)
            figures.push_back(c.get());
        illustration->initFrom(figures, request.ballHolder.get());
    } else if (auto* period = dynamic_cast<sprites::ColorizableIllustration*>(&clip)) {
        // Colour groups are numbered from 1 in the art but from 0 in the request, so
        // colorGroups[0] becomes group 1 and colorGroups[1] group 2.
        std::map<std::uint32_t, sprites::ColorMap> groups;
        for (std::size_t i = 0; i < request.colorGroups.size(); ++i)
            groups[static_cast<std::uint32_t>(i + 1)] = request.colorGroups[i];
        period->applyColorGroups(std::move(groups));
    }
    if (!request.title.empty()) setText(clip, "titleContainer.titleField", request.title);
    if (request.left) {
        fillClub(clip, "infosLeft", *request.left);
        place(clip, "leftBrellumerPlaceHolder", request.left->brellumerIllustration);
    }
    if (request.right) {
        fillClub(clip, "infosRight", *request.right);
        place(clip, "rightBrellumerPlaceHolder", request.right->brellumerIllustration);
    }
}

// Returns the clip's frame count and loop labels, or nothing when the clip cannot be made.
// Failures end here as a log entry or an empty result, with the layer and the map untouched.
std::optional<brellum::resolution::OverlayClip> OverlayPresenter::addClip(int handle,
                                                                          const OverlayClipRequest& request) {
    std::shared_ptr<platform::MovieClip> clip;
    try {
        clip = std::dynamic_pointer_cast<platform::MovieClip>(
            _registry.instanciate(libraryOf(request.library), request.name));
        if (clip) prepare(*clip, request);
    } catch (const std::exception& error) {
        logger().error("The overlay clip {} cannot be made: {}", request.name, error.what());
        clip.reset();
    }
    if (!clip) return std::nullopt;
    // Centring moves the clip's origin to the middle of the stage: 1200 by 800 gives x 600, y 400.
    // Under another alignment the clip keeps the position it came with.
    if (request.alignment == ALIGN_CENTER) {
        const auto size = _size();
        clip->x = size.x / 2;
        clip->y = size.y / 2;
    }
    // Negating the scale, rather than setting it to -1, mirrors the clip and keeps its width.
    if (request.flipped) clip->scaleX = -clip->scaleX;
    // The clip is held on its first frame; from here showFrame moves its timeline.
    clip->gotoAndStop(1);
    _layer.addChild(clip);
    _clips[handle] = clip;
    // A clip that reports no frames still counts as one.
    brellum::resolution::OverlayClip frames(std::max(1, clip->totalFrames()));
    for (const auto& label : clip->currentLabels()) {
        if (label.name == "LoopBegin") frames.loopBegin = label.frame;
        if (label.name == "LoopEnd") frames.loopEnd = label.frame;
    }
    return frames;
}

void OverlayPresenter::showFrame(int handle, std::int32_t frame) {
    auto it = _clips.find(handle);
    if (it == _clips.end()) return;
    // Callers count frames from 0, the timeline from 1. With 40 frames, 0 shows frame 1, 39 shows
    // 40, and 45 is held at 40. The inner max keeps the upper bound from falling below the lower
    // one, which std::clamp requires.
    it->second->gotoAndStop(std::clamp(frame + 1, 1, std::max(1, it->second->totalFrames())));
}

namespace {
void takeOff(platform::Sprite& layer, platform::MovieClip& clip) {
    // An animated cut scene gives its characters' clips back first.
    if (auto* scene = dynamic_cast<brellum::resolution::CutSceneController*>(&clip)) scene->destroy();
    // The clip may already have left the layer, so its parent is checked before removal.
    if (clip.parent() == &layer) layer.removeChild(clip);
}
} // namespace

void OverlayPresenter::removeClip(int handle) {
    auto it = _clips.find(handle);
    if (it == _clips.end()) return;
    takeOff(_layer, *it->second);
    _clips.erase(it);
}

void OverlayPresenter::reset() {
    // The clips are taken off first and the map cleared afterwards, so the loop never erases what
    // it walks over.
    for (const auto& [handle, clip] : _clips)
        takeOff(_layer, *clip);
    _clips.clear();
}

// The presenter's constructor calls this before it makes a clip, because prepare relies on the C++
// classes registered here: a PeriodIllustration made as a ColorizableIllustration passes its
// period check.
void registerOverlayClasses() {
    sprites::registerIllustrationClasses();
    brellum::resolution::registerCutSceneClasses();
    platform::registerArtClass("PeriodIllustration",
                               [] { return std::make_shared<sprites::ColorizableIllustration>(); });
    platform::registerArtClass("PeriodIllustrationGroup",
                               [] { return std::make_shared<sprites::ColorizableIllustrationGroup>(); });
    // The versus screen needs no class of its own, as prepare fills its title, clubs and pictures
    // by instance name.
    platform::registerArtClass("VersusIllustration", [] { return std::make_shared<platform::MovieClip>(); });
}

} // namespace brellum::client::match::resolution
