#include "resolution/scene/overlay.h"

#include "resolution/script/errors.h"
#include "toolkit/logging/logger.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace brellum::resolution {

namespace {
const toolkit::logging::Logger& runtimeErrors() {
    static const auto LOGGER = toolkit::logging::LoggerFactory::getStringLogger("RUNTIME_ERROR");
    return LOGGER;
}

constexpr std::array<std::uint32_t, 8> HAIR{0x332E1F, 0xFEF184, 0xB99776, 0xFFFEDD,
                                            0x76F2D8, 0xFF9900, 0xA2BE09, 0xED3140};
constexpr std::array<std::uint32_t, 8> EYES{0x61722A, 0xFE7200, 0x8C7B66, 0x071C1E,
                                            0x3B7A6A, 0x332112, 0x003366, 0x045F84};
constexpr std::array<std::uint32_t, 8> SKIN{0xFFCE93, 0x724D32, 0xF2AA62, 0x7A6952,
                                            0xBF8F42, 0x82441B, 0xEABE96, 0xA49173};

// The colour indexes of a character's look.
constexpr std::uint32_t HAIR_INDEX = 1, EYES_INDEX = 2, SKIN_INDEX = 3, SHIRT_INDEX = 4, TROUSER_INDEX = 5;

void call(std::function<void()>& completion) {
    if (auto done = std::exchange(completion, nullptr)) done();
}
} // namespace

UIController::Timeline::Timeline(const OverlayClip& clip, std::int32_t duration)
    : length(std::max(1, clip.frames))
    , _frames(std::max(1, clip.frames)) {
    const std::int32_t begin = clip.loopBegin, end = clip.loopEnd;
    if (duration < 0 || begin < 1 || end <= begin || end > _frames) return;
    _loopBegin = begin;
    _loopEnd = end;
    _loopLength = end - begin;
    // The section plays once at least, and as often as the duration asks beyond the rest.
    const double wanted = duration * (1.0 / FRAME_DURATION) - begin - (_frames - end);
    const auto repeats =
        std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil(wanted / _loopLength)));
    _loopsEnd = begin + repeats * _loopLength;
    length = _loopsEnd + (_frames - end);
}

std::int32_t UIController::Timeline::frameAt(std::int64_t step) const {
    std::int64_t frame = step + 1; // frames are numbered from 1, as the labels are
    if (_loopLength > 0 && frame >= _loopBegin)
        frame = frame < _loopsEnd ? _loopBegin + (frame - _loopBegin) % _loopLength
                                  : _loopEnd + (frame - _loopsEnd);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(frame, 1, _frames) - 1);
}

std::optional<UIController::Playing> UIController::start(const OverlayClipRequest& request,
                                                         std::int32_t startTime, std::int32_t duration,
                                                         bool realTime, std::function<void()>& completion) {
    const int handle = _nextHandle++;
    const auto clip = _presenter.addClip(handle, request);
    if (!clip) {
        // A clip that cannot show would hold its step for ever.
        runtimeErrors().error("The overlay has no clip {}: it is skipped", request.name);
        return std::nullopt;
    }
    Timeline timeline(*clip, duration);
    const std::int64_t end = startTime + timeline.length * FRAME_DURATION;
    return Playing{handle, startTime, end, timeline, realTime, false, std::move(completion)};
}

void UIController::playCutScene(std::int32_t startTime, const std::string& name, bool illustration,
                                const std::vector<std::int64_t>& characters,
                                std::optional<std::int64_t> ballHolder, bool flipped,
                                ISceneController& sceneController, std::function<void()> completion) {
    // A second cut scene ends the first one: its completion runs and its clip leaves the overlay.
    if (_cutScene) {
        auto previous = std::move(_cutScene->completion);
        stopCutScene();
        call(previous);
    }
    OverlayClipRequest request{illustration ? OverlayClipRequest::Library::ILLUSTRATION_CUTSCENES
                                            : OverlayClipRequest::Library::ANIMATED_CUTSCENES,
                               name, IUIPresenter::ALIGN_CENTER, illustration && flipped};
    for (auto id : characters)
        request.characters.push_back(_model.getBrellumer(id)->sprite());
    if (illustration && ballHolder) request.ballHolder = _model.getBrellumer(*ballHolder)->sprite();
    if (!illustration) {
        request.characterIds = characters;
        request.sceneController = &sceneController;
    }
    _model.setVisible(false);
    if (!illustration)
        for (auto id : characters) {
            _model.getBrellumer(id)->hide();
            _hidden.push_back(id);
        }
    _cutScene = start(request, startTime, -1, true, completion);
    if (!_cutScene) {
        restoreScene();
        call(completion);
    }
}

void UIController::playMovie(std::int32_t startTime, const std::string& name, std::int32_t duration,
                             std::int32_t alignment, bool realTime, bool flipped,
                             std::function<void()> completion) {
    if (alignment != IUIPresenter::ALIGN_TOPLEFT && alignment != IUIPresenter::ALIGN_CENTER)
        throw IllegalOperationError("Valeur d'alignement inconnue, align = " + std::to_string(alignment));
    auto playing = start({OverlayClipRequest::Library::MOVIES, name, alignment, flipped}, startTime, duration,
                         realTime, completion);
    if (!playing) {
        call(completion);
        return;
    }
    _movies.push_back(std::move(*playing));
}

void UIController::playPeriod(std::int32_t startTime, const std::string& name, const std::string& title,
                              toolkit::Color3 teamColor, std::function<void()> completion) {
    OverlayClipRequest request{OverlayClipRequest::Library::PERIODS, name, IUIPresenter::ALIGN_CENTER, false};
    request.title = title;
    auto pick = [this](const auto& palette) {
        const double r = _random ? _random() : 0;
        const auto index = std::min<std::size_t>(palette.size() - 1, static_cast<std::size_t>(8 * r));
        return toolkit::Color3::fromRgbUInt(palette[index]);
    };
    for (int group = 0; group < 2; ++group) {
        std::map<std::uint32_t, toolkit::Color3> colors;
        colors[HAIR_INDEX] = pick(HAIR);
        colors[EYES_INDEX] = pick(EYES);
        colors[SKIN_INDEX] = pick(SKIN);
        colors[SHIRT_INDEX] = teamColor;
        colors[TROUSER_INDEX] = teamColor;
        request.colorGroups.push_back(colors);
    }
    auto playing = start(request, startTime, -1, false, completion);
    if (!playing) {
        call(completion);
        return;
    }
    _movies.push_back(std::move(*playing));
}

void UIController::playVersus(std::int32_t startTime, const std::string& name,
                              std::shared_ptr<const ResolutionClubInformation> left,
                              std::shared_ptr<const ResolutionClubInformation> right,
                              std::function<void()> completion) {
    OverlayClipRequest request{OverlayClipRequest::Library::VERSUS, name, IUIPresenter::ALIGN_CENTER, false};
    request.left = std::move(left);
    request.right = std::move(right);
    auto playing = start(request, startTime, -1, false, completion);
    if (!playing) {
        call(completion);
        return;
    }
    // The versus screen holds its last frame until the match's first turn clears the overlay.
    playing->keep = true;
    _movies.push_back(std::move(*playing));
}

void UIController::update(std::int32_t gameTime, std::int32_t realTime) {
    auto frameOf = [](const Playing& p, std::int32_t now) {
        return p.timeline.frameAt(std::max<std::int64_t>(0, now - p.start) / FRAME_DURATION);
    };
    if (_cutScene) {
        if (realTime > _cutScene->end) {
            auto completion = std::move(_cutScene->completion);
            stopCutScene();
            call(completion);
        } else {
            _presenter.showFrame(_cutScene->handle, frameOf(*_cutScene, realTime));
        }
    }
    for (auto movies = _movies; auto& movie : movies) {
        const std::int32_t now = movie.realTime ? realTime : gameTime;
        if (now <= movie.end) {
            _presenter.showFrame(movie.handle, frameOf(movie, now));
            continue;
        }
        auto it = std::find_if(_movies.begin(), _movies.end(),
                               [&](const Playing& p) { return p.handle == movie.handle; });
        if (it == _movies.end()) continue; // a completion reset the overlay meanwhile
        auto completion = std::move(it->completion);
        if (movie.keep)
            _presenter.showFrame(movie.handle, movie.timeline.frameAt(movie.timeline.length - 1));
        else
            _presenter.removeClip(movie.handle);
        _movies.erase(it);
        call(completion);
    }
}

void UIController::stopCutScene() {
    if (!_cutScene) return;
    _presenter.removeClip(_cutScene->handle);
    _cutScene.reset();
    restoreScene();
}

void UIController::restoreScene() {
    for (auto id : std::exchange(_hidden, {})) {
        const auto ids = _model.brellumers();
        if (std::find(ids.begin(), ids.end(), id) != ids.end()) _model.getBrellumer(id)->show();
    }
    _model.setVisible(true);
}

void UIController::reset() {
    if (_cutScene) _presenter.removeClip(_cutScene->handle);
    _cutScene.reset();
    _movies.clear();
    restoreScene();
    _presenter.reset();
}

} // namespace brellum::resolution
