/*
 * Turns plain numbers from the server into frames of labelled artwork: a frame is chosen by
 * enumerator name, by an "id_" label or by its number, and a number without art falls back with a
 * warning in the log. The sigil layers hold their colours themselves and paint them again after
 * each frame change. The refresh button holds no state of the request: its mediator copies the
 * catalogue's running flag to it at construction and at each update event, while a click only
 * dispatches a request.
 */
#include "client/premiumservice/premium_widgets.h"

#include "platform/display_stage.h"

#include "client/i18n/lang_constants.h"
#include "client/premiumservice/brellumer_badges.h"
#include "client/premiumservice/premium_content.h"
#include "client/premiumservice/stadium_preview.h"
#include "platform/art.h"
#include "protocol/lobby/enums.h"
#include "toolkit/logging/logger.h"

#include <algorithm>

namespace brellum::client::premiumservice {

namespace {

// The chain is a dotted path from the root to the zone. Artwork without that zone stays as it is,
// because the lookup result is tested first; the caller still holds the colour and tries again on
// its next frame.
void tint(const platform::DisplayObjectContainer& root, std::string_view chain, std::uint32_t rgb) {
    if (auto zone =
            toolkit::ui::DisplayListUtils::getArtworkInstance<toolkit::ui::ColorableZone>(root, chain, false))
        zone->setColor(rgb);
}

const toolkit::logging::Logger LOGGER("com.zizivazadadir.brellum.client.premiumservice.PremiumWidgets");

// A value newer than this art (a charge, background or availability the server has added) shows
// the first frame rather than nothing.
void stopAt(platform::MovieClip& clip, int frame, std::string_view what) {
    // Frames count from 1, so 0 and negative values are unknown too. On a clip of 4 frames, 4
    // shows frame 4, while 0 and 5 are logged and show frame 1.
    const bool known = frame >= 1 && frame <= clip.totalFrames();
    if (!known) LOGGER.warn("No art for {} {}; the first frame is shown", what, frame);
    clip.gotoAndStop(known ? frame : 1);
}

/// Stops on the frame labelled with the enumerator's name; a value newer than the art shows the first.
template <class E> void stopAtName(platform::MovieClip& clip, int value, std::string_view what) {
    // The cast takes any int, so two things are checked: that the value has an enumerator name,
    // and that this clip has a frame with that label. A named value whose frame has not been drawn
    // falls back just like an unnamed one.
    const auto name = protocol::nameOf(static_cast<E>(value));
    const auto labels = clip.currentLabels();
    if (name && std::any_of(labels.begin(), labels.end(), [&](const auto& l) { return l.name == *name; })) {
        clip.gotoAndStop(*name);
        return;
    }
    LOGGER.warn("No art for {} {}; the first frame is shown", what, value);
    clip.gotoAndStop(1);
}

} // namespace

void BlasonBackground::setBackgroundType(int background) {
    stopAtName<protocol::SigilBackground>(*this, background, "sigil background");
    applyColors(); // the new frame holds new zones
}

void BlasonBackground::setColors(std::uint32_t primary, std::uint32_t secondary) {
    _primary = primary;
    _secondary = secondary;
    applyColors();
}

void BlasonBackground::applyColors() {
    tint(*this, "patternSprite.primaryZone", _primary);
    tint(*this, "patternSprite.secondaryZone", _secondary);
}

void BlasonIcon::setIconType(int charge) {
    stopAtName<protocol::SigilCharge>(*this, charge, "sigil charge");
    applyColor();
}

void BlasonIcon::setColor(std::uint32_t color) {
    _color = color;
    applyColor();
}

void BlasonIcon::applyColor() {
    tint(*this, "iconSprite.colorZone", _color);
}

// The other methods use both layers without a null check, so they may run only after this lookup
// has found them.
void Blason::initArtworkInstances() {
    ArtworkInstanceContainer::initArtworkInstances();
    _background = getArtworkInstance<BlasonBackground>("backgroundSprite");
    _icon = getArtworkInstance<BlasonIcon>("iconSprite");
}

// Each layer repaints its stored colours when its frame changes, so this and updateColors may be
// called in either order.
void Blason::update(int charge, int background) {
    _icon->setIconType(charge);
    _background->setBackgroundType(background);
}

void Blason::updateColors(std::optional<toolkit::Color3> main, std::optional<toolkit::Color3> alternate,
                          std::optional<toolkit::Color3> sigil) {
    // setColors takes both fields at once, so a missing colour is filled with the current one. On
    // a new sigil, main alone changes the primary field and leaves the secondary at 0xCCCCCC.
    _background->setColors(main ? main->toRgbInt() : _background->primaryColor(),
                           alternate ? alternate->toRgbInt() : _background->secondaryColor());
    if (sigil) _icon->setColor(sigil->toRgbInt());
}

void ClassCube::updateSkin(int skinId, int classSkinId) {
    const auto labels = currentLabels();
    // The wanted skin is tried first, then the class's. With art for "id_40" only, updateSkin(912,
    // 40) logs a warning, stops on "id_40" and records 40, the skin drawn and not the one asked
    // for. If both ids lack a label, frame 1 shows and 0 is recorded.
    for (int id : {skinId, classSkinId}) {
        const std::string label = "id_" + std::to_string(id);
        if (std::any_of(labels.begin(), labels.end(), [&](const auto& l) { return l.name == label; })) {
            if (id != skinId) LOGGER.warn("No art for skin {}; the cube shows skin {}", skinId, id);
            gotoAndStop(label);
            _shown = id;
            return;
        }
    }
    LOGGER.warn("No art for skin {}; the first frame is shown", skinId);
    gotoAndStop(1);
    _shown = 0;
}

void ItemAvailabilityIndicator::setAvailability(int availability) {
    // The value is stored as given, even when the badge has no such frame: availability() then
    // returns that value while frame 1 shows.
    _availability = availability;
    stopAt(*this, availability, "availability");
}

void RefreshButton::initArtworkInstances() {
    Button::initArtworkInstances();
    _arrows = getArtworkInstance<platform::MovieClip>("animatedArrowsClip");
}

// Needs the arrows clip from initArtworkInstances. Each call with true sends the clip back to the
// start of its "animated" label.
void RefreshButton::setSelected(bool value) {
    Button::setSelected(value);
    if (value)
        _arrows->gotoAndPlay(ANIMATED);
    else
        _arrows->gotoAndStop(FIXED);
}

RefreshButtonMediator::RefreshButtonMediator(RefreshButton& view, PremiumContentModel& catalogue,
                                             const i18n::ITranslator& translator,
                                             platform::ModuleDispatcher& modules)
    : BrellumMediator(view, modules)
    , _button(view)
    , _catalogue(catalogue) {
    // A button created while a refresh is already running must show it at once, as the listener
    // added in onRegister reports later changes only.
    update();
    _button.setTooltip(translator.getText(i18n::LangConstants::BRELLUMEREDITOR_REFRESH_BUTTON_TOOLTIP));
}

void RefreshButtonMediator::onRegister() {
    BrellumMediator::onRegister();
    eventMap +=
        modules().on(PremiumContentModel::REFRESH_REQUEST_UPDATED, [this](platform::Event&) { update(); });
    // The click leaves the button's look alone. It changes when the catalogue reports the request
    // as running, which reaches the other refresh buttons listening on this dispatcher too.
    eventMap += _button.on(platform::MouseEvent::CLICK, [this](platform::Event&) {
        RefreshPremiumContentEvent refresh;
        modules().dispatchEvent(refresh);
        playSound("refreshcreditsbutton_clicked");
    });
}

void RefreshButtonMediator::update() {
    const bool running = _catalogue.refreshRequestRunning();
    _button.setCompEnabled(!running);
    _button.setSelected(running);
}

// Each factory makes a new object per call, so two sigils on one screen keep separate colours and
// frames.
void registerPremiumWidgetClasses() {
    using platform::registerArtClass;
    registerArtClass("Blason", [] { return std::make_shared<Blason>(); });
    registerArtClass("BlasonBackground", [] { return std::make_shared<BlasonBackground>(); });
    registerArtClass("BlasonIcon", [] { return std::make_shared<BlasonIcon>(); });
    registerArtClass("ClassCube", [] { return std::make_shared<ClassCube>(); });
    registerArtClass("IconRole", [] { return std::make_shared<IconRole>(); });
    registerArtClass("HealthRegenTag", [] { return std::make_shared<HealthRegenTag>(); });
    registerArtClass("ItemAvailabilityIndicator",
                     [] { return std::make_shared<ItemAvailabilityIndicator>(); });
    registerArtClass("RefreshButton", [] { return std::make_shared<RefreshButton>(); });
    registerArtClass("StadiumPreview", [] { return std::make_shared<StadiumPreview>(); });
    registerArtClass("StadiumPreviewWithAvailability",
                     [] { return std::make_shared<StadiumPreviewWithAvailability>(); });
}

platform::Listener escapeClicks(platform::DisplayObject& view, std::shared_ptr<toolkit::ui::Button> cancel) {
    auto* stage = view.stage();
    // The view must already be on a stage when this is called; otherwise the returned listener is
    // empty and Escape does nothing.
    if (!stage) return {};
    // The listener must not keep the button alive. Once the button is gone, lock() gives null and
    // the key is ignored.
    std::weak_ptr<toolkit::ui::Button> weak = cancel;
    return stage->on(platform::KeyboardEvent::KEY_DOWN, [weak](platform::KeyboardEvent& e) {
        const auto button = weak.lock();
        // These conditions are read at each key press, not at registration, so a Cancel that is
        // hidden, off the stage or disabled at that moment ignores the key.
        if (e.keyCode != platform::Key::ESCAPE || !button || !button->visible || !button->stage() ||
            !button->compEnabled())
            return;
        platform::MouseEvent click(platform::MouseEvent::CLICK);
        button->dispatchEvent(click);
    });
}

} // namespace brellum::client::premiumservice
