#pragma once
// The tutorial's screen: one layered view. At the bottom the content view of the current screen
// (the orders field, the 3D scene or the video), above it the overlay help clip, on top the speech
// box with the speaker, the text, the next button (an arrow or the gong) and the close button.

#include "client/i18n/translator.h"
#include "client/shell/brellum_mediator.h"
#include "client/tutorial/event/tutorial_events.h"
#include "client/tutorial/view/clip_view.h"
#include "client/tutorial/view/video_view.h"
#include "platform/art.h"
#include "platform/display.h"
#include "toolkit/ui/text_zone.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace brellum::client::match {
class ResolutionView;
}

namespace brellum::client::tutorial {

/// The speech box over the artwork `SpeechUI`, whose children `nextButton`, `closeButton`,
/// `leftSpeaker`, `rightSpeaker` and `text` are its contract with the art.
class SpeechView : public platform::Sprite {
public:
    static constexpr const char* SYMBOL = "ui_match:SpeechUI";
    static constexpr const char* ARROW_SYMBOL = "ui_match:BasedGreenButtonLeftRight";
    static constexpr const char* GONG_SYMBOL = "ui_match:NewGongButton";
    static constexpr const char* ERROR_SEPARATOR = "<br />";
    static constexpr std::uint32_t TEXT_COLOR = 0xFFFFFF;
    static constexpr std::uint32_t ERROR_TEXT_COLOR = 0xFF0000;
    static constexpr double TEXT_WIDTH = 620, TEXT_HEIGHT = 160;

    SpeechView(const i18n::ITranslator& translator, const platform::ArtLibraries& libraries);

    void setContent(const SpeechData& speech);
    void displayNextScreenButton(bool isGong);
    void displayErrorMessage(const std::vector<std::string>& messages);
    /// Slides the chalk along the board's ledge to the share of the course shown.
    void showProgress(std::size_t shown, std::size_t count);
    /// The share of the course that the chalk stands at, 0 before the first screen.
    double progress() const { return _progress; }

    /// The slot of the next button; a click anywhere on it asks for the next screen.
    const std::shared_ptr<platform::DisplayObjectContainer>& nextButton() const { return _nextButton; }
    const std::shared_ptr<platform::DisplayObject>& closeButton() const { return _closeButton; }
    const std::shared_ptr<platform::DisplayObject>& arrowButton() const { return _arrow; }
    const std::shared_ptr<platform::DisplayObject>& gongButton() const { return _gong; }
    const std::shared_ptr<platform::DisplayObjectContainer>& speakerSlot(bool left) const {
        return left ? _leftSpeaker : _rightSpeaker;
    }
    const toolkit::ui::TextZone& textZone() const { return *_text; }
    /// The box's own height, by which the video sits lower.
    double boxHeight() const;

private:
    void write(const platform::Markup& content, std::uint32_t color, bool left);

    std::shared_ptr<platform::MovieClip> _art;
    std::shared_ptr<platform::DisplayObjectContainer> _nextButton, _leftSpeaker, _rightSpeaker;
    std::shared_ptr<platform::DisplayObject> _closeButton, _arrow, _gong;
    std::shared_ptr<toolkit::ui::TextZone> _text;
    std::string _tryAgain;
    // The chalk line and its stick, when the art has them, and the line's length unscaled.
    std::shared_ptr<platform::DisplayObject> _progressLine, _progressMark;
    double _ledgeX = 0, _ledgeWidth = 0, _progress = 0;
};

/// Feeds the speech box from the screens' PLAY events and turns its two buttons into requests.
class SpeechMediator : public shell::BrellumMediator {
public:
    static constexpr platform::EventType<platform::Event> NEXT_SCREEN_REQUEST{
        "com.zizivazadadir.brellum.client.tutorial.view.SpeechMediator.NEXT_SCREEN_REQUEST"};
    static constexpr platform::EventType<platform::Event> TERMINATE_TUTORIAL_REQUEST{
        "com.zizivazadadir.brellum.client.tutorial.view.SpeechMediator.TERMINATE_TUTORIAL_REQUEST"};

    SpeechMediator(SpeechView& view, platform::ContextDispatcher& context,
                   platform::ModuleDispatcher& modules)
        : BrellumMediator(view, modules)
        , _view(view)
        , _context(context) {}
    void onRegister() override;

private:
    SpeechView& _view;
    platform::ContextDispatcher& _context;
};

/// The content layer, the clip view above it and the speech box on top. One content view at most
/// is in the layer once the tutorial has started: the one the last screen that changed it showed.
class TutorialView : public platform::Sprite {
public:
    /// The stage the screens are laid out on; the videos fill what the speech box leaves of it.
    static constexpr double STAGE_WIDTH = 1024, STAGE_HEIGHT = 600;
    TutorialView(std::shared_ptr<SpeechView> speech, std::shared_ptr<platform::DisplayObject> strategic,
                 std::shared_ptr<match::ResolutionView> resolution, std::shared_ptr<VideoView> video,
                 std::shared_ptr<ClipView> clip);

    void addAllViews();
    void removeAllViews();
    void displayVideo() { display(_video); }
    void displayScript() { display(_resolution); }
    void displayStrategic() { display(_strategic); }
    void cleanCurrentView();
    void setUserInteractionEnabled(bool enabled) { _strategic->setMouseChildren(enabled); }

    /// The share of the stage's height that the scene shows under the speech box: its camera frames
    /// the whole stage's picture into it.
    double sceneShare() const { return _sceneShare; }
    const std::shared_ptr<platform::DisplayObject>& currentView() const { return _current; }
    const platform::Sprite& contentLayer() const { return *_content; }
    SpeechView& speech() { return *_speech; }

private:
    void display(const std::shared_ptr<platform::DisplayObject>& view);
    /// The field, the scene and the video, in that order.
    std::array<std::shared_ptr<platform::DisplayObject>, 3> contentViews() const;

    std::shared_ptr<SpeechView> _speech;
    std::shared_ptr<platform::DisplayObjectContainer> _strategic;
    std::shared_ptr<platform::DisplayObject> _resolution;
    std::shared_ptr<VideoView> _video;
    std::shared_ptr<ClipView> _clip;
    std::shared_ptr<platform::Sprite> _content = std::make_shared<platform::Sprite>();
    std::shared_ptr<platform::DisplayObject> _current;
    double _sceneShare = 1;
};

/// Switches the content view on the screens' DISPLAY_VIEW events and applies the interaction mode.
class TutorialMediator : public shell::BrellumMediator {
public:
    TutorialMediator(TutorialView& view, platform::ContextDispatcher& context,
                     platform::ModuleDispatcher& modules)
        : BrellumMediator(view, modules)
        , _view(view)
        , _context(context) {}
    void onRegister() override;
    void onRemove() override { _view.cleanCurrentView(); }

private:
    TutorialView& _view;
    platform::ContextDispatcher& _context;
};

} // namespace brellum::client::tutorial
