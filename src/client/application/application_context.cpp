/*
 * Builds the client's root context and holds the commands that act for the whole application.
 * Startup attaches the view, lets setup fill the injector and the command maps, and then sends the
 * event that opens the first screen. Setup runs in order of need: startup parameters and
 * configuration, the screen table, the translator, the rules and the network, then the features,
 * the sound and the shortcuts. The commands at the end choose the first screen, open web addresses
 * and restart the client.
 */
#include "client/application/application_context.h"

#include "audio/platform_sound_layer.h"
#include "audio/sound_context_part.h"
#include "client/brellumercustomisation/brellumer_customisation_module.h"
#include "client/chat/chat_context_part.h"
#include "client/chat/chat_panel_mediator.h"
#include "client/club/rules.h"
#include "client/clubcustomisation/club_customisation_module.h"
#include "client/clubselection/club_selection_module.h"
#include "client/config/brellum_config.h"
#include "client/config/stadiums_config.h"
#include "client/facebook/facebook_context.h"
#include "client/facebook/facebook_view.h"
#include "client/i18n/lang_constants.h"
#include "client/i18n/translator.h"
#include "client/login/login_commands.h"
#include "client/login/login_module.h"
#include "client/match/match_module.h"
#include "client/matchmaking/matchmaking_module.h"
#include "client/network/builders.h"
#include "client/network/lobby_setup.h"
#include "client/options/options_view.h"
#include "client/preloading/preloading.h"
#include "client/premiumservice/premium_content.h"
#include "client/replay/process_command.h"
#include "client/shell/color_scheme.h"
#include "client/shell/message_box.h"
#include "client/shell/restart.h"
#include "client/shell/startup_params.h"
#include "client/tutorial/module/tutorial_module.h"
#include "net/pipeline.h"
#include "platform/art.h"
#include "platform/io.h"
#include "toolkit/logging/logger.h"
#include "toolkit/utils/shortcuts.h"
#include "toolkit/utils/stage_wrapper.h"
#include "toolkit/utils/strings.h"

#include <stdexcept>

namespace brellum::client::application {

using platform::Injector;

namespace {
const auto LOGGER = toolkit::logging::LoggerFactory::getLogger(
    "com.zizivazadadir.brellum.client.application.ApplicationContext");

/// Reads one resource file with `read`; a file that cannot be read is named, as a missing one is.
template <class Read> auto readResource(const char* file, Read&& read) {
    try {
        // The result type follows read, so a reader that returns nothing works as well as one that
        // returns an object.
        return read();
    } catch (const std::exception& e) {
        // The reason is shortened and the file name put on a second line. The original exception
        // type is lost: callers see a runtime_error whatever was thrown.
        throw std::runtime_error(toolkit::StringUtils::shortReason(e.what()) + "\nFile name : " + file);
    }
}
} // namespace

// Only stores what it is given. The base class gets null here because startup hands it the view,
// and the resource texts are not parsed before setup, so a bad file shows up there and not during
// construction.
ApplicationContext::ApplicationContext(std::shared_ptr<platform::DisplayObjectContainer> contextView,
                                       std::shared_ptr<platform::Stage> stage,
                                       std::shared_ptr<shell::UncaughtErrorsHandler> errors,
                                       std::string embeddedVersion, ResourceTexts texts,
                                       std::string resourceRoot,
                                       std::map<std::string, std::string> startupParameters)
    : Context(nullptr, nullptr)
    , _contextView(std::move(contextView))
    , _stage(std::move(stage))
    , _errors(std::move(errors))
    , _embeddedVersion(std::move(embeddedVersion))
    , _texts(std::move(texts))
    , _resourceRoot(std::move(resourceRoot))
    , _startupParameters(std::move(startupParameters)) {}

// The order matters: setup maps StartUpApplicationCommand to the event sent on the last line, so
// an event sent earlier would find no command. An exception from setup leaves this method before
// any screen is opened.
void ApplicationContext::startup() {
    setContextView(_contextView);
    setup();
    Context::startup();
    platform::Event start(START_UP_APPLICATION);
    dispatcher.dispatchEvent(start);
}

void ApplicationContext::hideMessageBox() {
    auto hide = shell::MessageBoxEvent::hide();
    dispatchToModules(hide);
}

void ApplicationContext::setup() {
    // The pointer shares ownership with an empty shared_ptr, so it refers to this context without
    // owning it. An owning pointer would make the injector, which is part of the context, delete
    // the context itself.
    injector.mapValue(std::shared_ptr<ApplicationContext>(std::shared_ptr<ApplicationContext>{}, this));
    injector.mapValue(_errors);
    // Plain strings are mapped under a name because the type alone could not tell this one from
    // the sound text mapped further down.
    injector.mapValue(std::make_shared<std::string>(_embeddedVersion), EMBEDDED_VERSION_MAPPING_NAME);
    injector.mapValue<toolkit::utils::IStageWrapper>(std::make_shared<toolkit::utils::StageWrapper>(*_stage));
    injector.mapValue(_stage);
    // Mapped before mapScreens, which fetches it from the injector for the displayer.
    injector.mapSingleton<shell::MatchLaunchDatas>();
    auto params = std::make_shared<shell::StartupParamsManager>();
    // The parameters have to be filled before the language is read from them below.
    params->init(_startupParameters);
    injector.mapValue(params);
    commandMap.mapEvent<StartUpApplicationCommand>(START_UP_APPLICATION);

    // The local pointer is kept as well as mapped, because the sound part at the end needs the
    // sound path from it.
    auto config = readResource(
        "config.json", [&] { return std::make_shared<config::BrellumConfig>(_texts.config, _resourceRoot); });
    injector.mapValue<config::IBrellumConfig>(config);
    injector.mapValue<config::IStadiumsConfig>(readResource("stadiums.json", [&] {
        return std::make_shared<config::StadiumsConfig>(_texts.stadiums, _resourceRoot);
    }));

    // Has to run before the features are installed, since the table they add their screens to is
    // created there.
    mapScreens();
    moduleCommandMap.mapEvent<shell::DisplayViewCommand, platform::DisplayViewEvent>(
        platform::DisplayViewEvent::EVENT);
    moduleCommandMap.mapEvent<RefreshWebPageCommand>(shell::RefreshWebPageEvent::EVENT);
    moduleCommandMap.mapEvent<NavigateToUrlCommand, shell::NavigateToUrlEvent>(
        shell::NavigateToUrlEvent::EVENT);

    auto translator =
        readResource("lang.json", [&] { return std::make_shared<i18n::JSONTranslator>(_texts.lang); });
    // The messages of the day are merged into the translator already built, in a read of their
    // own, so an error in them names motd.json and not lang.json.
    readResource("motd.json", [&] { translator->mergeWith(_texts.motd); });
    // The start parameter is raw text from outside, so it is turned into a supported language code
    // before the translator gets it.
    translator->setLanguage(
        i18n::Languages::getValidLanguage(params->getValue(shell::StartupParams::LANGUAGE)));
    translator->setFallbackLanguages({"en", "fr"});
    injector.mapValue<i18n::ITranslator>(translator);
    injector.mapSingleton<shell::IColorScheme, shell::ColorScheme>();

    mapOverlays();

    // One rule book for the run, which the server's rules message fills; the tutorial maps its own
    // over it, inside the tutorial only.
    injector.mapSingleton<club::RulesConstants>();
    injector.mapSingleton<club::Rules>();
    // The lobby connection first of the global parts: the chat and match parts register with it.
    install<network::LobbyServerNetworkSetupContextPart>();
    injector.mapSingleton<network::NexplayProtocolMessageBuilder>();
    injector.mapSingleton<network::ProtocolMessageBuilder>();
    replay::mapReplayConsole(commandMap);
    // The chat for the whole run, registered with the lobby's secondary servers; its connection's
    // loss touches nothing else.
    chat::installChat(*this);
    // Each feature receives this context and adds its own mappings to it. By now the
    // configuration, screen table, translator, rules and lobby connection are mapped, so a feature
    // may fetch them while it installs.
    options::installOptions(*this);
    login::installLogin(*this);
    matchmaking::installMatchmaking(*this);
    install<premiumservice::PremiumServiceGlobalContextPart>();
    clubselection::installClubSelection(*this);
    clubcustomisation::installClubCustomisation(*this);
    brellumercustomisation::installBrellumerCustomisation(*this);
    match::installMatch(*this);
    tutorial::installTutorial(*this);
    preloading::installPreloading(*this);
    // The social link last of the screens' parts: on a notice that others hear too, it acts after them.
    facebook::installFacebook(*this);

    injector.mapValue(std::make_shared<std::string>(_texts.sound),
                      audio::SoundContextPart::INTERFACE_SOUND_FILE_DATA);
    // A machine without a sound device is no fault of the game: the shipped level prints nothing.
    auto notice = [](const std::string& text) { LOGGER.info("{}", text); };
    // Opening the layer and installing the sound part run inside the reader too, so an exception
    // from either is reported under sound.json.
    readResource("sound.json", [&] {
        auto layer = audio::PlatformSoundLayer::open(notice);
        injector.mapValue(layer);
        install<audio::SoundContextPart>(layer, config->soundBasePath);
    });
    // Comes after the configuration is mapped, because the debug flag is read from it.
    configureShortcuts();
}

void ApplicationContext::configureShortcuts() {
    injector.mapSingleton<toolkit::utils::IShortcutManager, toolkit::utils::ShortcutManager>();
    auto& shortcuts = injector.get<toolkit::utils::IShortcutManager>();
    shortcuts.initialize(*_stage);
    // The manager is mapped and tied to the stage in every mode; just the two closing shortcuts
    // are kept for debug mode.
    if (!injector.get<config::IBrellumConfig>().debugMode) return;
    using toolkit::utils::KeyboardShortcut;
    shortcuts.addShortcut(
        std::make_shared<KeyboardShortcut>(platform::KeyboardEvent::KEY_DOWN, 76, "closeLobby", true, true));
    shortcuts.addShortcut(
        std::make_shared<KeyboardShortcut>(platform::KeyboardEvent::KEY_DOWN, 77, "closeMatch", true, true));
    auto close = [this](const char* name) {
        // The pipeline is looked up at each key press and not at setup, so one mapped later is
        // found, and a press with none mapped does nothing.
        if (!injector.has<net::ChannelPipeline>(name)) return;
        auto& pipeline = injector.get<net::ChannelPipeline>(name);
        // A pipeline that is mapped but not connected is left alone.
        if (pipeline.connected()) pipeline.closeConnection();
    };
    // close is captured by value because it is a local that is gone once this method returns,
    // while the listener lives on in _shortcutListeners.
    _shortcutListeners += shortcuts.on("closeLobby", [close](platform::Event&) { close("LOBBY"); });
    _shortcutListeners += shortcuts.on("closeMatch", [close](platform::Event&) { close("MATCH"); });
}

void ApplicationContext::mapScreens() {
    // Each feature adds its screen to the table when it arrives.
    injector.mapValue(std::make_shared<platform::ViewDescriptors>(), "viewDescriptors");
    injector.mapValue(std::make_shared<shell::HoverLayers>());
    // The displayer is given the same table that the injector hands out by name, so a screen added
    // after this point is known to it too.
    auto displayer = std::make_shared<shell::BrellumViewDisplayer>(
        injector, injector.get<platform::ViewDescriptors>("viewDescriptors"),
        injector.get<shell::MatchLaunchDatas>(), injector.get<shell::HoverLayers>());
    // The displayer calls back into this context, which sends the hide event on to the modules.
    displayer->hideMessageBox = [this] { hideMessageBox(); };
    // One object is mapped under its interface and its own class, so both requests reach the same
    // displayer and its state.
    injector.mapValue<shell::IBrellumViewDisplayer>(displayer);
    injector.mapValue(displayer);
}

void StartUpApplicationCommand::execute() {
    // The tutorial needs both the expected parameter value and a registered screen. It then
    // replaces the normal start: no login screen is shown and AUTO_CONNECT is not sent.
    if (vars.getValue(shell::StartupParams::TUTORIAL) == std::string(TUTORIAL_PARAM_EXPECTED_VALUE) &&
        descriptors->count(shell::BrellumViews::TUTORIAL)) {
        screens.displayTutorial();
        return;
    }
    if (descriptors->count(shell::BrellumViews::LOGIN)) screens.displayLogin();
    // Sent after the login screen has been asked for, and sent even when no login screen is
    // registered.
    platform::Event autoConnect(AUTO_CONNECT);
    modules.dispatchEvent(autoConnect);
}

// Gives a long address places where a line may wrap: "a?b=1&c=2" can then break after the "?" and
// after the "&". Going byte by byte does not split UTF-8 characters, as both signs are ASCII and
// never occur inside a longer sequence.
std::string breakableAddress(const std::string& address) {
    static constexpr const char* ZERO_WIDTH_SPACE = "\u200B";
    std::string out;
    for (char c : address) {
        out += c;
        if (c == '?' || c == '&') out += ZERO_WIDTH_SPACE;
    }
    return out;
}

void NavigateToUrlCommand::execute() {
    static const auto LOG = toolkit::logging::LoggerFactory::getLogger(
        "com.zizivazadadir.brellum.client.application.command.NavigateToUrlCommand");
    // A null or empty address is logged and dropped without an exception, unlike a refused one
    // below.
    if (!event.url || event.url->empty()) {
        LOG.error("URL value is unusable ({}).", event.url ? *event.url : "null");
        return;
    }
    if (event.self) config.displayUncaughtError = false;
    // The result holds either an address or the reason for refusing it. From here on that address
    // is used for opening, and the event's own text just for the refusal message.
    const platform::WebAddress address = platform::webAddress(*event.url);
    // A refusal is not the command's to catch: it reaches the uncaught-error handler, one line.
    if (!address.address)
        throw std::runtime_error("refused to open \"" + *event.url + "\": " + address.refusal);
    if (platform::openInBrowser(*address.address)) return;
    // No browser answered: the player gets the address to copy.
    LOG.warn("No browser opened the address {}.", *address.address);
    namespace L = i18n::LangConstants;
    const auto text = platform::Markup::trusted(translator.getText(L::ADDRESS_NOT_OPENED));
    // Break points go into the displayed copy alone; the browser call and the log line use the
    // plain address.
    auto box = shell::MessageBoxEvent::infos(platform::fillMarkup(text, {breakableAddress(*address.address)}),
                                             translator.getText(L::OK));
    modules.dispatchEvent(box);
}

void RefreshWebPageCommand::execute() {
    static const auto LOG = toolkit::logging::LoggerFactory::getLogger(
        "com.zizivazadadir.brellum.client.application.command.RefreshWebPageCommand");
    // A reload that cannot happen leaves the client as it was: one line for whoever debugs.
    try {
        // A std::exception thrown here ends in the log, so unlike a refused address it does not
        // reach the uncaught-error handler.
        shell::requestRestart();
    } catch (const std::exception& e) {
        LOG.error("The restart of the client failed: {}", e.what());
    }
}

} // namespace brellum::client::application
