/*
 * Runs the club editor screen: session messages and view events start short commands that work on
 * one shared club edition and one shared colour choice. An accepted session fills the edition, the
 * colour choice is then set from it, and later colour changes flow back through
 * ApplySelectedColorsCommand. Confirming checks the club and opens a question box, whose yes event
 * starts the command that builds and sends the message for the session's type. A character is
 * edited in its own model and reaches the club when it is applied. The context classes map these
 * events, some on the module dispatcher and some on the context's own.
 */
#include "client/clubcustomisation/club_customisation_module.h"

#include "audio/interface_sounds.h"
#include "client/assets/bundles.h"
#include "client/brellumercustomisation/brellumer_customisation_module.h"
#include "client/config/brellum_config.h"
#include "client/match/sprite_engine.h"
#include "client/network/builders.h"
#include "client/network/lobby_handlers.h"
#include "client/premiumservice/brellumer_commands.h"
#include "client/shell/screens.h"
#include "platform/mediators.h"
#include "toolkit/logging/logger.h"
#include "toolkit/utils/stage_wrapper.h"

namespace brellum::client::clubcustomisation {

namespace {
const auto LOGGER = toolkit::logging::LoggerFactory::getLogger(
    "com.zizivazadadir.brellum.client.premiumservice.clubcustomisation.module.ClubCustomisationModule");
using network::LobbyMessageHandler;
using network::ProtocolMessageBuilder;
using premiumservice::ClubColorSelectionEvent;
using premiumservice::ClubColorSelectionModel;
using premiumservice::ColorSelectedEvent;
using premiumservice::CustomisationType;
using shell::MessageBoxEvent;
using toolkit::NetworkMessageEvent;
using toolkit::ui::IndexEvent;

// Shared by the two sigil commands. The flag that picks the setter also goes to the checker, so a
// background index is not tested as a charge. When the checker refuses, the edition keeps the part
// it had.
template <class Command> void selectSigilPart(const Command& c, bool background) {
    const int value = c.event.index;
    if (!c.checker.checkSigilPart(value, background)) return;
    if (background)
        c.edition.setSigilBackground(value);
    else
        c.edition.setSigilCharge(value);
}
} // namespace

void UpdateClubEditionColorSelectionCommand::execute() {
    // ASSETS_UPDATED also starts this command, possibly before a session has filled the edition,
    // and then there are no colours to read.
    if (!edition.customizedClub()) return;
    const auto& club = *edition.customizedClub()->clubInformation();
    const premiumservice::ClubPaletteItem* palette = catalogue.clubPaletteItems().find(club.paletteId());
    // A club whose palette is missing or not usable gets the first usable one in the container's
    // order: with 1 unusable and 2 usable, 2 is taken. The pointer is cleared before the search,
    // or an unusable palette would survive a loop that finds no match.
    if (!palette || !ClubColorSelectionModel::usable(*palette)) {
        palette = nullptr;
        for (const auto& [id, item] : catalogue.clubPaletteItems())
            if (ClubColorSelectionModel::usable(item)) {
                palette = &item;
                break;
            }
    }
    // Without a usable palette the colour choice stays untouched. The next ASSETS_UPDATED runs the
    // command again, so a catalogue that comes late still sets the colours.
    if (!palette) {
        LOGGER.info("The catalogue holds no club palette yet");
        return;
    }
    // value_or returns copies, with a default Color3 for a colour the club does not have.
    // References into the club would not do, because it belongs to the edition that the setters
    // below cause to be rewritten.
    const toolkit::Color3 main = club.mainColor().value_or(toolkit::Color3{}),
                          alternate = club.alternateColor().value_or(toolkit::Color3{}),
                          sigil = club.sigilColor().value_or(toolkit::Color3{});
    // The palette goes in before the colours, so that they are chosen within it and not within the
    // previous one.
    colors.setCurrentPalette(palette);
    colors.setMainColor(main);
    colors.setAlternateColor(alternate);
    colors.setSigilColor(sigil);
}

void ClubCustomisationSessionAcceptedCommand::execute() {
    // Both session messages are mapped to this command and the event type tells them apart. Club
    // information carries no session type to read here, so the rebuild type is set by hand, and
    // the player gets a box that explains it.
    if (event.type == LobbyMessageHandler::CLUB_INFORMATION) {
        edition.customisationType = static_cast<int>(CustomisationType::CLUB_REBUILD);
        edition.setup(*clubs.clubInformation(), clubs.brellumers());
        auto box =
            MessageBoxEvent::infos(platform::escape(translator.getText("premiumservice_rebuild_explanation")),
                                   translator.getText("ok"));
        modules.dispatchEvent(box);
    } else {
        const auto type = event.message<protocol::CustomisationSessionAcceptedMessage>().customisationType;
        edition.customisationType = static_cast<int>(type);
        // Only the look and the full team set up a club here. With another type the edition keeps
        // whatever club it had, and SendClubCustomisationChangeCommand refuses the types it has no
        // message for.
        if (type == CustomisationType::CLUB_APPEARANCE) {
            edition.setup(*clubs.clubInformation(), clubs.brellumers());
        } else if (type == CustomisationType::FULL_TEAM) {
            club::ClubRoster blank;
            // Each blank character takes over an existing id: a roster with ids 4 and 9 gives two
            // null characters with ids 4 and 9, so the number of characters stays the same.
            for (const auto& brellumer : clubs.brellumers().all())
                blank.add(factory.createNullBrellumer(brellumer->id()));
            club::ClubInformation information(0, "", 1, 1, 0, toolkit::Color3{}, toolkit::Color3{},
                                              toolkit::Color3{});
            information.setRankingInformation(clubs.clubInformation()->rankingInformation());
            edition.setup(information, blank);
        }
    }
    // Run directly, because the catalogue may have arrived before the session and no further
    // ASSETS_UPDATED need follow. It has to come after setup, since it reads the club that setup
    // puts in place.
    UpdateClubEditionColorSelectionCommand{catalogue, colors, edition}.execute();
}

void SelectSigilChargeForClubCustoCommand::execute() {
    selectSigilPart(*this, false);
}

void SelectSigilBackgroundForClubCustoCommand::execute() {
    selectSigilPart(*this, true);
}

void ClubCustomisationConfirmCommand::execute() {
    // The name from the event is stored before the check, so the validator judges what the player
    // sees in the field, even if the field never lost focus.
    edition.setClubName(event.text);
    if (!edition.customizedClub()) return;
    // The club's own errors come before the palette test, so the player hears about an invalid
    // club even while the catalogue is still missing. An invalid result must carry a message, as
    // it is dereferenced for the box.
    const auto result = validator.isValidFullCustomizedClub(edition);
    if (!result.isValid()) {
        auto box = MessageBoxEvent::infos(*result.errorMessage(), translator.getText("ok"));
        modules.dispatchEvent(box);
        return;
    }
    if (!colors.hasPalette()) {
        // The colours come from the catalogue's palettes: nothing can be confirmed before they arrive.
        LOGGER.info("No club palette yet: the change waits for the catalogue");
        return;
    }
    // The yes button carries SEND_CLUB_CUSTOMISATION, which ClubEditorContextPart maps on the
    // module dispatcher to the send command. The no button gets a label and no event, so declining
    // leaves the edition as it is.
    auto box = MessageBoxEvent::infos(
        platform::escape(translator.getEnumTranslation("premiumservice_customisation_apply_confirmation_enum",
                                                       edition.customisationType)),
        translator.getText("premiumservice_customisation_apply_confirmation_yes"),
        std::make_shared<platform::Event>(SEND_CLUB_CUSTOMISATION),
        translator.getText("premiumservice_customisation_apply_confirmation_no"));
    modules.dispatchEvent(box);
}

namespace {
// Used for the look alone and inside the full team change. Name and sigil come from the edition,
// while palette and colours come from the colour choice; that is why confirming requires a palette
// first.
protocol::ClubAppearanceChangeMessage appearance(const premiumservice::ClubEditionModel& edition,
                                                 const ClubColorSelectionModel& colors) {
    protocol::ClubAppearanceChangeMessage m;
    m.clubName = edition.clubName();
    m.paletteId = colors.paletteId();
    m.firstColorIsDark = colors.mainColorIsDark();
    m.firstColor = ProtocolMessageBuilder::colorData(colors.mainColor());
    m.secondColor = ProtocolMessageBuilder::colorData(colors.alternateColor());
    m.patternColor = ProtocolMessageBuilder::colorData(colors.sigilColor());
    // The casts check no range: the stored number becomes the enum value as it is. Picks from the
    // sigil lists have passed selectSigilPart before they are stored.
    m.blazonField = static_cast<protocol::SigilBackground>(edition.sigilBackground());
    m.blazonCharge = static_cast<protocol::SigilCharge>(edition.sigilCharge());
    return m;
}
} // namespace

void SendClubCustomisationChangeCommand::execute() {
    const auto type = static_cast<CustomisationType>(edition.customisationType);
    const bool team = type == CustomisationType::FULL_TEAM || type == CustomisationType::CLUB_REBUILD;
    // Types without a message leave before the waiting box opens, since no request would follow
    // it.
    if (type != CustomisationType::CLUB_APPEARANCE && !team) {
        LOGGER.warn("No change message for a club session of type {}", edition.customisationType);
        return;
    }
    // Only the team messages walk the roster, so only they need a club at this point; the look is
    // built from the edition's own getters.
    if (team && !edition.customizedClub()) return;
    auto waiting = MessageBoxEvent::waiting(
        platform::escape(translator.getText("premiumservice_customisation_waiting")));
    modules.dispatchEvent(waiting);
    // sendRequest returns nothing, so this both sends the look and ends the command before the
    // roster is read.
    if (!team) return pipeline->sendRequest(appearance(edition, colors));
    // Every character of the edited club, in its order, with its class and whole look.
    protocol::FullTeamChange change;
    change.clubAppearanceChange = appearance(edition, colors);
    for (const auto& brellumer : edition.customizedClub()->brellumers().all())
        change.brellumerAttributesChange.push_back(
            network::ProtocolMessageBuilder().buildBrellumerAttributesChangeMessage(*brellumer));
    // Both team messages wrap the same content and the type picks the wrapper: a full team goes as
    // FullTeamChangeMessage, a rebuild as ForcedFullTeamChangeMessage. Only one branch runs, so
    // `change` is moved from once.
    if (type == CustomisationType::FULL_TEAM)
        pipeline->sendRequest(protocol::FullTeamChangeMessage{std::move(change)});
    else
        pipeline->sendRequest(protocol::ForcedFullTeamChangeMessage{std::move(change)});
}

void EditBrellumerCommand::execute() {
    if (!edition.customizedClub()) return;
    audio::InterfaceSoundEvent sound(audio::InterfaceSoundEvents::TEAMCUSTOMIZATION_BRELLUMER_CLICKED);
    modules.dispatchEvent(sound);
    // If the character model cannot be set up for this id, the club view stays on screen; the
    // click sound has been sent by then. The setup must precede the display event, so that the
    // editor opens on the new character.
    if (!brellumerEdition.setup(edition.customisationType, edition.customizedClub(), event.brellumerId))
        return;
    platform::DisplayViewEvent show(Views::BRELLUMER_EDITOR_VIEW);
    context.dispatchEvent(show);
}

void ApplyBrellumerEditionCommand::execute() {
    const auto& brellumer = brellumerEdition.customizedBrellumer();
    if (!brellumer || !edition.customizedClub()) return;
    // The check runs before updateBrellumer, so a refused character does not reach the club, and
    // the character editor stays open for another try.
    const auto result =
        validator.isValidCustomizedClubBrellumer(*brellumer, *edition.customizedClub(), false);
    if (!result.isValid()) {
        auto box = MessageBoxEvent::infos(*result.errorMessage(), translator.getText("ok"));
        modules.dispatchEvent(box);
        return;
    }
    edition.updateBrellumer(*brellumer);
    platform::DisplayViewEvent back(Views::CLUB_EDITOR_VIEW);
    context.dispatchEvent(back);
}

void CancelBrellumerEditionCommand::execute() {
    // Only the view changes. Edits enter the club through updateBrellumer in
    // ApplyBrellumerEditionCommand, which is not run here, so there is nothing to undo.
    platform::DisplayViewEvent back(Views::CLUB_EDITOR_VIEW);
    context.dispatchEvent(back);
}

void DebugAutoFillTeamCustoCommand::execute() {
    if (!clubs.clubInformation()) return;
    club::ClubRoster filled;
    for (const auto& b : clubs.brellumers().all()) {
        // 0 stands for a character that is not unique; uniqueCharacter() is read only when the
        // character says it is one.
        const int unique = b->isUniqueCharacter() ? b->uniqueCharacter() : 0;
        const auto* palette = catalogue.getDefaultPalette(b->brellumerClass(), unique);
        // front() on an empty list is undefined, so all three lists must hold a colour. Otherwise
        // the character is added unchanged, which keeps the filled roster as long as the player's.
        if (!palette || palette->hairColors().empty() || palette->skinColors().empty() ||
            palette->eyeColors().empty()) {
            LOGGER.warn("No default palette for the class {} (hero {}): {} stays as it is",
                        b->brellumerClass(), unique, b->name());
            filled.add(b);
            continue;
        }
        club::ClubBrellumerModel::Fields f;
        f.id = b->id();
        f.name = b->name();
        f.brellumerClass = b->brellumerClass();
        f.gender = b->gender();
        f.uniqueCharacter = unique;
        f.paletteId = palette->id();
        f.availability = b->availability();
        f.hairColor = palette->hairColors().front();
        f.skinColor = palette->skinColors().front();
        f.eyeColor = palette->eyeColors().front();
        f.attributes = b->attributes();
        filled.add(factory.createBrellumer(std::move(f)));
    }
    // Unlike the blank club of a full team session, this one keeps the player's club id. The
    // session type is not touched, so confirming still sends the message of the running session.
    club::ClubInformation information(clubs.clubInformation()->id(), "Debug Club", 1, 1, 0, toolkit::Color3{},
                                      toolkit::Color3{}, toolkit::Color3{});
    information.setRankingInformation(clubs.clubInformation()->rankingInformation());
    edition.setup(information, filled);
}

ClubCustomisationModuleContext::ClubCustomisationModuleContext(platform::Injector& parent)
    : Context(&parent, parent.getShared<platform::ModuleDispatcher>()) {}

void ClubCustomisationModuleContext::startup() {
    install<premiumservice::PremiumServiceContextPart>();
    install<ClubEditorContextPart>();
    install<brellumercustomisation::BrellumerEditorContextPart>();
    // One command serves both messages. They are mapped on the module map because they arrive on
    // the module dispatcher, while the clicks below travel on the context's own.
    moduleCommandMap.mapEvent<ClubCustomisationSessionAcceptedCommand, NetworkMessageEvent>(
        LobbyMessageHandler::CUSTOMISATION_SESSION_ACCEPTED);
    moduleCommandMap.mapEvent<ClubCustomisationSessionAcceptedCommand, NetworkMessageEvent>(
        LobbyMessageHandler::CLUB_INFORMATION);
    commandMap.mapEvent<CancelBrellumerEditionCommand>(
        brellumercustomisation::BrellumerEditorView::CANCEL_CLICKED);
    commandMap.mapEvent<ApplyBrellumerEditionCommand>(
        brellumercustomisation::BrellumerEditorMediator::OK_CLICKED);
    commandMap.mapEvent<ClubCustomisationConfirmCommand, ClubNameEvent>(ClubEditorView::OK_CLICKED);
    injector.mapSingleton<toolkit::utils::IShortcutManager, toolkit::utils::ShortcutManager>();
    _shortcuts = injector.getShared<toolkit::utils::IShortcutManager>();
    // Shortcut events go to this context's dispatcher, which is why the debug fill is mapped on
    // commandMap. Outside debug mode the mapping exists but no key is bound to it.
    _shortcuts->initialize(injector.get<toolkit::utils::IStageWrapper>().stage(), &dispatcher);
    if (injector.get<config::IBrellumConfig>().debugMode)
        _shortcuts->addShortcut(std::make_shared<toolkit::utils::KeyboardShortcut>(
            platform::KeyboardEvent::KEY_DOWN, platform::Key::SPACE, std::string(DEBUG_AUTO_FILL_TEAM_CUSTO),
            true));
    // The base startup comes last, once the parts, commands and shortcuts are in place.
    Context::startup();
}

void ClubCustomisationModuleContext::dispose() {
    // The exchange empties the member before disposing, so a second call, or one without a
    // startup, skips this step.
    if (auto shortcuts = std::exchange(_shortcuts, nullptr)) shortcuts->dispose();
    Context::dispose();
}

void ClubEditorContextPart::configure(platform::Context& context) {
    auto& modules = context.moduleCommandMap;
    modules.mapEvent<premiumservice::InvalidClubNameErrorCommand, NetworkMessageEvent>(
        LobbyMessageHandler::INVALID_CLUB_NAME_ERROR);
    // A refreshed catalogue sets the palette and colours again, which covers a session accepted
    // before the palettes arrived.
    modules.mapEvent<UpdateClubEditionColorSelectionCommand>(
        premiumservice::PremiumContentModel::ASSETS_UPDATED);
    modules.mapEvent<SendClubCustomisationChangeCommand>(
        ClubCustomisationConfirmCommand::SEND_CLUB_CUSTOMISATION);
    auto& commands = context.commandMap;
    // Closes the loop from the colour choice to the club: any change of the selected colours is
    // written into the edition.
    commands.mapEvent<ApplySelectedColorsCommand, ClubColorSelectionEvent>(
        ClubColorSelectionModel::SELECTED_COLORS_UPDATED);
    // Leaving takes two steps: the click opens the prompt, and the confirmed event from the prompt
    // quits through the module dispatcher.
    commands.mapEvent<premiumservice::PromptToCancelCustomisationCommand>(ClubEditorView::CANCEL_CLICKED);
    modules.mapEvent<premiumservice::QuitCustomisationCommand>(
        premiumservice::PromptToCancelCustomisationCommand::CANCEL_CONFIRMED);
    commands.mapEvent<premiumservice::SelectClubColorCommand, ColorSelectedEvent>(
        ClubEditorView::SELECTED_COLOR_CHANGED);
    commands.mapEvent<premiumservice::SelectClubPaletteCommand, IndexEvent>(
        ClubEditorView::SELECTED_PALETTE_CHANGED);
    commands.mapEvent<SelectSigilBackgroundForClubCustoCommand, IndexEvent>(
        ClubEditorView::SELECTED_SIGIL_BACKGROUND_CHANGED);
    commands.mapEvent<SelectSigilChargeForClubCustoCommand, IndexEvent>(
        ClubEditorView::SELECTED_SIGIL_CHARGE_CHANGED);
    commands.mapEvent<EditBrellumerCommand, illustrations::BrellumerClickedEvent>(
        illustrations::BaseIllustrationView::BRELLUMER_CLICKED);
    commands.mapEvent<SelectClubNameForClubCustoCommand, ClubNameEvent>(ClubEditorView::CLUB_NAME_CHANGED);
    commands.mapEvent<DebugAutoFillTeamCustoCommand>(
        ClubCustomisationModuleContext::DEBUG_AUTO_FILL_TEAM_CUSTO);

    auto& injector = context.injector;
    // Singletons, so that the commands and the mediator share the same edition and colour choice;
    // separate instances would lose edits between commands.
    injector.mapSingleton<premiumservice::ClubEditionModel>();
    injector.mapSingleton<ClubColorSelectionModel>();
    injector.mapSingleton<ClubEditorView>();
    context.mediatorMap->mapView<ClubEditorView, ClubEditorMediator>();
    // The character pictures and the sigils, into the shared domain; the character editor's figures
    // play on this module's own engine.
    _engine = match::mapSpriteEngine(injector);
    // Without an engine the loading gets a null start object, so the start interface is requested
    // from the injector only when the engine exists.
    premiumservice::mapPremiumServiceLoading(
        injector, _engine ? injector.getShared<assets::ISpriteEngineStart>() : nullptr,
        {{clubselection::sigilLibrary(injector.get<config::IBrellumConfig>()), false}});
    injector.mapSingleton<illustrations::IllustrationViewFactory>();
}

void ClubEditorContextPart::dispose(platform::Injector&) {
    // destroy() is called by hand, because reset() gives up only this part's share and other
    // owners could keep the engine alive.
    if (_engine) _engine->destroy();
    _engine.reset();
}

ClubCustomisationModule::ClubCustomisationModule(platform::Injector& parent)
    : PremiumServiceBaseModule(parent,
                               [](platform::Injector& p, BaseModule&) -> std::unique_ptr<platform::Context> {
                                   return std::make_unique<ClubCustomisationModuleContext>(p);
                               }) {}

void ClubCustomisationModule::startupComplete() {
    addView<shell::LoadingScreenView>(Views::LOADING_VIEW);
    addView<ClubEditorView>(Views::CLUB_EDITOR_VIEW);
    addView<brellumercustomisation::BrellumerEditorView>(Views::BRELLUMER_EDITOR_VIEW);
    displayView(Views::LOADING_VIEW);
    // The character editor's screen is made when a character is first opened; its figure then.
    _editorShown = context()->dispatcher.on(platform::DisplayViewEvent::EVENT, [this](platform::Event& e) {
        if (static_cast<platform::DisplayViewEvent&>(e).viewType == Views::BRELLUMER_EDITOR_VIEW)
            brellumercustomisation::editorWithPreview(context()->injector);
    });
    // The base call comes after the views are registered, as loadComplete switches to one of them.
    PremiumServiceBaseModule::startupComplete();
}

void ClubCustomisationModule::loadComplete() {
    displayView(Views::CLUB_EDITOR_VIEW);
}

void installClubCustomisation(platform::Context& root) {
    root.injector.get<platform::ViewDescriptors>("viewDescriptors")[shell::BrellumViews::CLUB_CUSTOMISATION] =
        platform::ViewDescriptor::of<ClubCustomisationModule>(shell::BrellumViews::CLUB_CUSTOMISATION, false,
                                                              true, false);
}

} // namespace brellum::client::clubcustomisation
