/*
 * Lays out the tutorial's screen and connects it to the context's events. A screen's event reaches
 * one of the two mediators: the speech mediator fills the box, while the tutorial mediator swaps
 * the content view beneath it. Clicks travel the other way, as requests dispatched on the context.
 * The box's height, taken once at construction, decides where the video and the scene are placed.
 */
#include "client/tutorial/view/tutorial_view.h"

#include "client/match/match_view.h"
#include "client/tutorial/controller/tutorial_commands.h"
#include "platform/text_markup.h"
#include "toolkit/ui/artwork.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace brellum::client::tutorial {

namespace {
using toolkit::ui::DisplayListUtils;

std::shared_ptr<platform::DisplayObjectContainer> slot(const platform::DisplayObjectContainer& art,
                                                       const char* name) {
    return DisplayListUtils::getArtworkInstance<platform::DisplayObjectContainer>(art, name);
}
} // namespace

SpeechView::SpeechView(const i18n::ITranslator& translator, const platform::ArtLibraries& libraries)
    : _tryAgain(translator.getText("tutorial_error_try_again")) {
    _art = std::dynamic_pointer_cast<platform::MovieClip>(libraries.create(SYMBOL));
    if (!_art) throw std::logic_error(std::string(SYMBOL) + " is not a clip");
    addChild(_art);
    _nextButton = slot(*_art, "nextButton");
    _leftSpeaker = slot(*_art, "leftSpeaker");
    _rightSpeaker = slot(*_art, "rightSpeaker");
    _closeButton = DisplayListUtils::getArtworkInstance<platform::DisplayObject>(*_art, "closeButton");
    // The tooltip is set only when the art's close button is a toolkit component; a plain display
    // object still works as the button.
    if (auto close = std::dynamic_pointer_cast<toolkit::ui::BaseComponent>(_closeButton))
        close->setTooltip(translator.getText("tutorial_quit_button"));

    _text = std::make_shared<toolkit::ui::TextZone>();
    _text->setSize(TEXT_WIDTH, TEXT_HEIGHT);
    _text->defaultFontFamily = toolkit::ui::Verdana::NAME;
    _text->defaultFontSize = 16;
    slot(*_art, "text")->addChild(_text);

    _arrow = libraries.create(ARROW_SYMBOL);
    _arrow->setHeight(60);
    _arrow->setWidth(37.8);
    // Mirrors the arrow after its size is set; negating the scale keeps the width of 37.8 and
    // turns only the direction.
    _arrow->scaleX = -_arrow->scaleX;
    _gong = libraries.create(GONG_SYMBOL);
    if (auto gong = std::dynamic_pointer_cast<toolkit::ui::TextualComponent>(_gong))
        gong->setComponentLabel(translator.getText("ok"));
    _nextButton->visible = false;
    _progressLine =
        DisplayListUtils::getArtworkInstance<platform::DisplayObject>(*_art, "progressLine", false);
    _progressMark =
        DisplayListUtils::getArtworkInstance<platform::DisplayObject>(*_art, "progressMark", false);
    if (_progressLine) {
        _ledgeX = _progressLine->x;
        _ledgeWidth = _progressLine->width() / _progressLine->scaleX;
    }
    showProgress(0, 1);
}

void SpeechView::showProgress(std::size_t shown, std::size_t count) {
    // A course of no screens counts as 0 rather than dividing by zero, and a count shown beyond
    // the total stops at 1. The share is kept even when the art has no line to show it on.
    _progress = count ? std::clamp(static_cast<double>(shown) / count, 0.0, 1.0) : 0.0;
    if (!_progressLine || !_progressMark) return;
    // A speck of chalk at the start, so that the line reads as one before it has grown.
    _progressLine->scaleX = std::max(_progress, 0.02);
    // Follows the true share, not the minimum given to the line, so at 0 it stands at the ledge's
    // start. With a ledge at 50 of length 400, screen 3 of 12 gives 0.25 and puts the mark at 150.
    _progressMark->x = _ledgeX + _ledgeWidth * _progress;
}

double SpeechView::boxHeight() const {
    return _art->height();
}

void SpeechView::setContent(const SpeechData& speech) {
    // The button stays hidden until displayNextScreenButton() is called for the new speech.
    _nextButton->visible = false;
    // Both sides are emptied because the previous speaker may have stood on the other one.
    _leftSpeaker->removeChildren();
    _rightSpeaker->removeChildren();
    if (speech.speakerIllustration) speakerSlot(speech.leftAlign)->addChild(speech.speakerIllustration);
    // The speeches are our own translated texts, with their line breaks.
    write(platform::Markup::trusted(speech.text), TEXT_COLOR, speech.leftAlign);
}

void SpeechView::displayNextScreenButton(bool isGong) {
    _nextButton->visible = true;
    // The slot may still hold the arrow or the gong of an earlier screen. Clicks are listened for
    // on the slot, so swapping its child needs no new listener.
    _nextButton->removeChildren();
    _nextButton->addChild(isGong ? _gong : _arrow);
}

void SpeechView::displayErrorMessage(const std::vector<std::string>& messages) {
    const auto separator = platform::Markup::trusted(ERROR_SEPARATOR);
    platform::Markup content;
    // The messages are escaped and only the separators are markup. Messages A and B give "1 ) A",
    // "2 ) B", an empty line and the invitation to try again. This takes the place of the speech
    // text, while the speaker stays.
    for (std::size_t i = 0; i < messages.size(); ++i)
        content += platform::escape(std::to_string(i + 1) + " ) " + messages[i]) + separator;
    content += separator + platform::escape(_tryAgain);
    write(content, ERROR_TEXT_COLOR, true);
}

void SpeechView::write(const platform::Markup& content, std::uint32_t color, bool left) {
    // Speeches and errors share this one text zone, so colour and side are set on each write;
    // otherwise a speech after an error could stay red.
    _text->defaultTextColor = toolkit::Color3::fromRgbUInt(color);
    _text->defaultTextAlign = left ? platform::TextAlign::LEFT : platform::TextAlign::RIGHT;
    _text->setContent(content);
}

void SpeechMediator::onRegister() {
    BrellumMediator::onRegister();
    // Every screen's PLAY carries its own event class; each is a tutorial event with its speech.
    const auto speak = [this](AbstractTutorialEvent& event) {
        // An event without a speech leaves the box as it was, its next button included.
        if (event.speech) _view.setContent(*event.speech);
    };
    eventMap += _context.on<AbstractTutorialEvent>(VideoScreenCommandEvents::PLAY, speak);
    eventMap += _context.on<AbstractTutorialEvent>(SpeechScreenCommandEvents::PLAY, speak);
    eventMap += _context.on<AbstractTutorialEvent>(ScriptScreenCommandEvents::PLAY, speak);
    eventMap += _context.on<AbstractTutorialEvent>(StrategicScreenCommandEvents::PLAY, speak);
    eventMap += _context.on<TutorialProgressEvent>(
        TutorialProgressEvent::EVENT,
        [this](TutorialProgressEvent& event) { _view.showProgress(event.shown, event.count); });
    eventMap += _context.on<DisplayNextScreenButtonEvent>(
        DisplayNextScreenButtonEvent::EVENT, [this](DisplayNextScreenButtonEvent& event) {
            _view.displayNextScreenButton(event.nextButtonIsGong);
        });
    eventMap += _context.on<ScreenValidationErrorEvent>(
        ScreenValidationErrorEvent::EVENT,
        [this](ScreenValidationErrorEvent& event) { _view.displayErrorMessage(event.errorMessages); });
    eventMap += _view.nextButton()->on(platform::MouseEvent::CLICK, [this](platform::Event&) {
        platform::Event next(NEXT_SCREEN_REQUEST);
        _context.dispatchEvent(next);
    });
    eventMap += _view.closeButton()->on(platform::MouseEvent::CLICK, [this](platform::Event&) {
        playSound("tutorial_closebutton_clicked");
        platform::Event close(TERMINATE_TUTORIAL_REQUEST);
        _context.dispatchEvent(close);
    });
}

TutorialView::TutorialView(std::shared_ptr<SpeechView> speech,
                           std::shared_ptr<platform::DisplayObject> strategic,
                           std::shared_ptr<match::ResolutionView> resolution,
                           std::shared_ptr<VideoView> video, std::shared_ptr<ClipView> clip)
    : _speech(std::move(speech))
    , _strategic(std::dynamic_pointer_cast<platform::DisplayObjectContainer>(strategic))
    , _resolution(std::move(resolution))
    , _video(std::move(video))
    , _clip(std::move(clip)) {
    // The cast also gives null for a null view. A container is needed because
    // setUserInteractionEnabled() switches the field's children.
    if (!_strategic) throw std::invalid_argument("the tutorial's field view must be a container");
    // Later children lie above earlier ones, so this order keeps the speech box on top.
    addChild(_content);
    addChild(_clip);
    addChild(_speech);
    // The video shows below the speech box; the scene sits half as low, so that its centre is the
    // middle of what the box leaves, and is seen through a lens that fits its picture there.
    const double offset = _speech->boxHeight();
    // With a box 150 high, the video starts at 150 in a frame 450 high. The scene starts at 75, so
    // its centre is at 75 + 300 = 375, halfway between 150 and 600, and its share is 450 / 600 =
    // 0.75.
    _video->y = offset;
    _video->setFrame(STAGE_WIDTH, STAGE_HEIGHT - offset);
    _resolution->y = offset / 2;
    _sceneShare = std::clamp((STAGE_HEIGHT - offset) / STAGE_HEIGHT, 0.1, 1.0);
}

std::array<std::shared_ptr<platform::DisplayObject>, 3> TutorialView::contentViews() const {
    return {_strategic, _resolution, _video};
}

void TutorialView::addAllViews() {
    for (const auto& view : contentViews())
        _content->addChild(view);
}

void TutorialView::removeAllViews() {
    // The parent test lets this run when some of the views, or all, are out of the layer already.
    for (const auto& view : contentViews())
        if (view->parent() == _content.get()) _content->removeChild(*view);
}

void TutorialView::cleanCurrentView() {
    // Does nothing before the first display, or for a view that does not implement the interface.
    if (auto cleanable = std::dynamic_pointer_cast<ITutorialCleanableScreenView>(_current))
        cleanable->clearView();
}

void TutorialView::display(const std::shared_ptr<platform::DisplayObject>& view) {
    if (_current) {
        cleanCurrentView();
        // The current view may be out of the layer already, as removeAllViews() leaves _current
        // set.
        if (_current->parent() == _content.get()) _content->removeChild(*_current);
    }
    _current = view;
    _content->addChild(_current);
}

void TutorialMediator::onRegister() {
    BrellumMediator::onRegister();
    using platform::Event;
    // All content views are in the layer together only between these two events; after the second
    // it is empty until a screen displays its view.
    eventMap += _context.on(StartTutorialCommandEvents::INIT_START, [this](Event&) { _view.addAllViews(); });
    eventMap += _context.on(StartTutorialCommandEvents::INIT_END, [this](Event&) {
        _view.cleanCurrentView();
        _view.removeAllViews();
    });
    eventMap += _context.on(VideoScreenCommandEvents::DISPLAY_VIEW, [this](Event&) { _view.displayVideo(); });
    eventMap +=
        _context.on(ScriptScreenCommandEvents::DISPLAY_VIEW, [this](Event&) { _view.displayScript(); });
    eventMap +=
        _context.on(StrategicScreenCommandEvents::DISPLAY_VIEW, [this](Event&) { _view.displayStrategic(); });
    eventMap += _context.on<UserInteractionModeChanged>(
        UserInteractionModeChanged::EVENT, [this](UserInteractionModeChanged& event) {
            // Only the field's children are switched, so the speech box keeps its buttons in each
            // mode.
            _view.setUserInteractionEnabled(event.userInteractionMode != UserInteractionMode::NONE);
        });
}

} // namespace brellum::client::tutorial
