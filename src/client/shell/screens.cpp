/*
 * Switches between the application's screens and keeps the hover layers in step with the one on
 * show. The display calls go to AppViewDisplayer, and the hooks overridden here hide the message
 * box, then set tab navigation, chat and preloading from the new screen's descriptor. Match and
 * tutorial first write their stadium to the shared launch data, so that it is there when the
 * screen is built. DisplayViewCommand turns an event's view type into one of these calls.
 */
#include "client/shell/screens.h"

#include "client/i18n/lang_constants.h"
#include "client/i18n/translator.h"
#include "platform/loop.h"
#include "platform/text_field.h"

#include <algorithm>
#include <stdexcept>

namespace brellum::client::shell {

void MatchLaunchDatas::setParams(int stadium, bool spectator) {
    if (stadium < 1 || stadium > 9)
        throw std::invalid_argument("Unknown stadium : " + std::to_string(stadium));
    _stadium = stadium;
    _spectator = spectator;
}

int MatchLaunchDatas::stadiumId() const {
    // -1 marks the unset state; setParams() cannot store it, as it refuses anything below 1.
    if (_stadium == -1) throw std::logic_error("stadiumId is not defined");
    return _stadium;
}

// The layer list is kept by reference and read only in initAdditionalViews(), so it must outlive
// this object, and layers added up to that point still count.
BrellumViewDisplayer::BrellumViewDisplayer(platform::Injector& injector,
                                           const platform::ViewDescriptors& descriptors,
                                           MatchLaunchDatas& launch, const HoverLayers& hoverLayers)
    : AppViewDisplayer(injector, descriptors)
    , _launch(launch)
    , _hoverLayerSpecs(hoverLayers) {}

void BrellumViewDisplayer::initAdditionalLayers() {
    _hoverLayers = std::make_shared<platform::Sprite>();
    _hoverLayers->name = "hoverLayers";
    // Only the layers' own views take the pointer: a tooltip over a button must not make the
    // holder the target of the click meant for the button.
    _hoverLayers->mouseEnabled = false;
    addChild(_hoverLayers);
}

void BrellumViewDisplayer::initAdditionalViews() {
    auto specs = _hoverLayerSpecs.layers;
    // Later children lie on top, so adding in slot order stacks the views bottom to top: a TOOLTIP
    // registered before CHAT still ends above it. The sort works on a copy and is stable, so views
    // sharing a slot keep their order of registration.
    std::stable_sort(specs.begin(), specs.end(), [](auto& a, auto& b) { return a.slot < b.slot; });
    for (const auto& spec : specs) {
        auto view = spec.make(injector());
        using Slot = HoverLayers::Slot;
        if (spec.slot == Slot::CHAT) {
            view->x = 621;
            view->y = 5;
        }
        // The consoles stay hidden until toggled, the chat until a screen's descriptor asks for
        // it.
        if (spec.slot == Slot::CHAT || spec.slot == Slot::REPLAY_CONSOLE || spec.slot == Slot::SOCIAL_DEBUG ||
            spec.slot == Slot::LOG_CONSOLE)
            view->visible = false;
        _hoverLayers->addChild(view);
        _hoverViews.emplace_back(spec.slot, view);
    }
}

// If several views share a slot, the one registered first is returned.
std::shared_ptr<platform::DisplayObject> BrellumViewDisplayer::hoverView(HoverLayers::Slot slot) const {
    for (const auto& [s, view] : _hoverViews)
        if (s == slot) return view;
    return nullptr;
}

void BrellumViewDisplayer::toggle(HoverLayers::Slot slot) {
    if (auto view = hoverView(slot)) view->visible = !view->visible;
}

void BrellumViewDisplayer::setChatCovered(bool covered) {
    // Uncovering does not force the chat open: on a screen without chat it stays hidden.
    if (auto chat = hoverView(HoverLayers::Slot::CHAT)) chat->visible = _screenHasChat && !covered;
}

void BrellumViewDisplayer::preDisposeView(platform::DisplayObject&) {
    if (hideMessageBox) hideMessageBox();
}

void BrellumViewDisplayer::preConstructView(const platform::ViewDescriptor& descriptor) {
    if (setTabNavigation) setTabNavigation(descriptor.tabEnabled);
    _screenHasChat = descriptor.hasChat;
    if (auto chat = hoverView(HoverLayers::Slot::CHAT)) chat->visible = descriptor.hasChat;
    if (descriptor.hasPreload) {
        // One preloading module is kept across consecutive screens that want it; it is built only
        // when none exists.
        if (!_preloading && makePreloading) {
            _preloading = makePreloading(injector());
            _hoverLayers->addChild(_preloading);
        }
    } else {
        disposePreloading();
    }
}

void BrellumViewDisplayer::disposePreloading() {
    // The member is emptied first, so a call that comes back here during the disposal finds
    // nothing and returns.
    auto preloading = std::move(_preloading);
    if (!preloading) return;
    if (preloading->parent()) preloading->parent()->removeChild(*preloading);
    if (auto* module = dynamic_cast<platform::Disposable*>(preloading.get())) module->dispose();
    if (auto* loop = platform::Scheduler::current()) loop->release(std::move(preloading));
}

void BrellumViewDisplayer::disposeView() {
    AppViewDisplayer::disposeView();
    disposePreloading();
}

void BrellumViewDisplayer::displayPremiumService(int type) {
    // A session without an editor in the table leaves the home screen up; its own command ends it.
    const std::uint32_t screen = type == 4 || type == 3   ? BrellumViews::BRELLUMER_CUSTOMISATION
                                 : type == 2 || type == 1 ? BrellumViews::CLUB_CUSTOMISATION
                                                          : 0;
    // 0 can stand for "no screen" because the view types start at 1. Type 2, for example, gives
    // CLUB_CUSTOMISATION (5), which is shown only if the mapped table has a row for it.
    if (!screen || !injector().has<platform::ViewDescriptors>("viewDescriptors")) return;
    if (injector().get<platform::ViewDescriptors>("viewDescriptors").contains(screen)) displayView(screen);
}

void BrellumViewDisplayer::displayMatch(int stadiumId, bool spectatorMode) {
    // Stored before the switch, so a stadium outside the range throws while the current screen is
    // still up.
    _launch.setParams(stadiumId, spectatorMode);
    displayView(BrellumViews::MATCH, true);
}

void BrellumViewDisplayer::displayTutorial() {
    // The tutorial is always played in stadium 1 and never as a spectator.
    _launch.setParams(1, false);
    displayView(BrellumViews::TUTORIAL);
}

void DisplayViewCommand::execute() {
    switch (event.viewType) {
    case BrellumViews::LOGIN:
        screens.displayLogin();
        break;
    case BrellumViews::CLUB_SELECTION:
        screens.displayPredefinedClubSelection();
        break;
    case BrellumViews::MATCHMAKING:
        screens.displayMatchmaking();
        break;
    case BrellumViews::TUTORIAL:
        screens.displayTutorial();
        break;
    case BrellumViews::MATCH:
        // The command passes on nothing but a view type, while displayMatch() needs a stadium and
        // a spectator flag.
        throw std::invalid_argument("A match must be started from the network frame");
    default:
        // Other types, such as the customisation screens and RESUMING_MATCH, are ignored without
        // an error.
        break;
    }
}

} // namespace brellum::client::shell

namespace brellum::client::shell {

LoadingScreenView::LoadingScreenView(const i18n::ITranslator& translator,
                                     const platform::ArtLibraries& libraries) {
    auto art = libraries.create(SYMBOL);
    addChild(art);
    auto* container = dynamic_cast<platform::DisplayObjectContainer*>(art.get());
    auto field =
        container
            ? std::dynamic_pointer_cast<platform::TextField>(container->getChildByName("loadingTextField"))
            : nullptr;
    // Reached both when the artwork is no container and when it lacks the field; either way
    // construction fails here and not at the setText() below.
    if (!field) throw std::logic_error(std::string(SYMBOL) + " has no text field loadingTextField");
    field->setText(translator.getText(i18n::LangConstants::LOADING));
    // The bounded resolution is made anew at each arrival on the stage and given up at each
    // departure, so it is not held while the view is off the stage.
    _added = on(platform::DisplayEvent::ADDED_TO_STAGE,
                [this](platform::Event&) { _bounded = platform::BoundedResolution(*this); });
    _removed = on(platform::DisplayEvent::REMOVED_FROM_STAGE, [this](platform::Event&) { _bounded = {}; });
}

} // namespace brellum::client::shell
