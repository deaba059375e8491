#include "client/premiumservice/premium_widgets.h"

#include "client/i18n/lang_constants.h"
#include "client/premiumservice/brellumer_badges.h"
#include "client/premiumservice/premium_content.h"
#include "client/premiumservice/stadium_preview.h"
#include "platform/art.h"
#include "toolkit/logging/logger.h"

#include <algorithm>

namespace brellum::client::premiumservice {

namespace {

void tint(const platform::DisplayObjectContainer* root, std::string_view chain,
          std::optional<toolkit::Color3> c) {
    if (!root || !c) return;
    if (auto zone = toolkit::ui::DisplayListUtils::getArtworkInstance<toolkit::ui::ColorableZone>(
            *root, chain, false))
        zone->setColor(c->toRgbInt());
}

const toolkit::logging::Logger LOGGER("com.zizivazadadir.brellum.client.premiumservice.PremiumWidgets");

// A value newer than this art (a charge, background or availability the server has added) shows
// the first frame rather than nothing.
void stopAt(platform::MovieClip& clip, int frame, std::string_view what) {
    const bool known = frame >= 1 && frame <= clip.totalFrames();
    if (!known) LOGGER.warn("No art for {} {}; the first frame is shown", what, frame);
    clip.gotoAndStop(known ? frame : 1);
}

} // namespace

void Blason::initArtworkInstances() {
    ArtworkInstanceContainer::initArtworkInstances();
    _background = getArtworkInstance<BlasonBackground>("backgroundSprite");
    _icon = getArtworkInstance<BlasonIcon>("iconSprite");
}

void Blason::update(int charge, int background) {
    stopAt(*_background, background, "sigil background");
    stopAt(*_icon, charge, "sigil charge");
    applyColors(); // the new frames hold new zones
}

void Blason::updateColors(std::optional<toolkit::Color3> main, std::optional<toolkit::Color3> alternate,
                          std::optional<toolkit::Color3> sigil) {
    _main = main;
    _alternate = alternate;
    _sigil = sigil;
    applyColors();
}

void Blason::applyColors() {
    tint(_background.get(), "patternSprite.primaryZone", _main);
    tint(_background.get(), "patternSprite.secondaryZone", _alternate);
    tint(_icon.get(), "iconSprite.colorZone", _sigil);
}

void ClassCube::updateSkin(int skinId, int classSkinId) {
    const auto labels = currentLabels();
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
    _availability = availability;
    stopAt(*this, availability, "availability");
}

void RefreshButton::initArtworkInstances() {
    Button::initArtworkInstances();
    _arrows = getArtworkInstance<platform::MovieClip>("animatedArrowsClip");
}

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
    update();
    _button.setTooltip(translator.getText(i18n::LangConstants::BRELLUMEREDITOR_REFRESH_BUTTON_TOOLTIP));
}

void RefreshButtonMediator::onRegister() {
    BrellumMediator::onRegister();
    eventMap +=
        modules().on(PremiumContentModel::REFRESH_REQUEST_UPDATED, [this](platform::Event&) { update(); });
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

} // namespace brellum::client::premiumservice
