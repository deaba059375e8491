/*
 * Brings the client up in steps and takes it down again. BrellumClient prepares logging, fonts and
 * the classes that art may name, then puts MainApp on the stage, which sets off a chain of
 * callbacks: resource files, art libraries one after another, then the ApplicationContext, whose
 * STARTUP_COMPLETE puts the views on display. A step that fails shows its reason in a text field
 * and the chain stops there. A null _context means that no client is running, which the key
 * handling, the closing and the shutdown all test.
 */
#include "client/application/main_app.h"
#include "client/facebook/facebook_view.h"
#include "client/match/speech_box.h"

#include "audio/audio_controller.h"
#include "client/brellumercustomisation/brellumer_editor_widgets.h"
#include "client/chat/chat_panel.h"
#include "client/config/brellum_config.h"
#include "client/i18n/lang_constants.h"
#include "client/login/login_skins.h"
#include "client/matchmaking/matchmaking_module.h"
#include "client/network/lobby_setup.h"
#include "client/options/options_view.h"
#include "client/premiumservice/club_widgets.h"
#include "client/premiumservice/premium_widgets.h"
#include "client/shell/overlays/drag_drop.h"
#include "client/shell/overlays/overlay_classes.h"
#include "client/shell/overlays/stats_overlay.h"
#include "framework/logger.h"
#include "platform/load_read.h"
#include "platform/text_fonts.h"
#include "sprites/illustration.h"
#include "sprites/sprite.h"
#include "toolkit/logging/logger.h"
#include "toolkit/ui/toolkit_classes.h"
#include "toolkit/utils/console.h"

#include "client/shell/message_box.h"
#include "platform/app.h"
#include "platform/diagnostics.h"
#include "platform/memory.h"
#include "toolkit/utils/strings.h"

namespace brellum::client::application {

using toolkit::logging::LoggerFactory;

namespace {
const auto LOGGER = LoggerFactory::getLogger("com.zizivazadadir.brellum.client.application.MainApp");
const auto SYSTEM_INFO_LOGGER = LoggerFactory::getStringLogger(shell::BrellumLoggers::SYSTEM_INFO);
const auto CLIENT_LOGGER = LoggerFactory::getLogger("com.zizivazadadir.brellum.client.BrellumClient");
} // namespace

MainApp::MainApp(std::shared_ptr<shell::UncaughtErrorsHandler> errors, std::string embeddedVersion,
                 std::string resourceRoot, std::map<std::string, std::string> startupParameters)
    : _errors(std::move(errors))
    , _embeddedVersion(std::move(embeddedVersion))
    , _resourceRoot(std::move(resourceRoot))
    , _startupParameters(std::move(startupParameters)) {
    name = "mainApp";
    _listeners += on(platform::DisplayEvent::ADDED_TO_STAGE, [this](platform::Event& e) {
        // The target test lets only this object's own arrival start the loading, not an event that
        // comes from one of its descendants.
        if (e.target == this) onStage();
    });
}

// Empty until onStage has made the field. The field is kept after it leaves the display, so its
// last text can still be read.
std::string MainApp::errorText() const {
    return _loadingErrorField ? _loadingErrorField->text() : "";
}

void MainApp::onStage() {
    // The field doubles as the mark that loading has begun: being put on the stage a second time
    // must not start it again.
    if (_loadingErrorField) return;
    // The page-scroll guard of a hosted client: a desktop client has no hosting page to talk to.
    static const auto HTML_SCROLL_LOGGER =
        LoggerFactory::getLogger("com.zizivazadadir.brellum.client.application.HTMLScrollManager");
    HTML_SCROLL_LOGGER.warn("External interface is not available.");
    _loadingErrorField = std::make_shared<platform::TextField>();
    platform::TextFormat format;
    format.font = "Verdana";
    format.size = 14;
    format.color = 0xFFFFFF;
    format.align = platform::TextAlign::CENTER;
    _loadingErrorField->setDefaultTextFormat(format);
    _loadingErrorField->setWordWrap(true);
    _loadingErrorField->setMultiline(true);
    _loadingErrorField->setSize(500, 300);
    _loadingErrorField->setAutoSize(platform::AutoSize::CENTER);
    // Centres the field's 500 pixels: on a stage 1000 wide, x is 250. The y below depends on the
    // height of the text, so showError works it out again after each change.
    _loadingErrorField->x = (stage()->stageWidth - 500) / 2.0;
    _loadingErrorField->y = (stage()->stageHeight - _loadingErrorField->fieldHeight()) / 2.0;
    addChild(_loadingErrorField);
    _configsLoader = std::make_unique<shell::BrellumConfigsLoader>(
        _resourceRoot, [this](const std::string& t) { showError(t); });
    // Attached before startLoading, so that the completion cannot be missed.
    _listeners += _configsLoader->on(shell::URLQueueLoader::QUEUE_COMPLETE,
                                     [this](platform::Event&) { filesLoaded(); });
    _configsLoader->startLoading();
}

// Needs the field and the stage, so it may be called only once onStage has made the field and
// while this object is on display. A new text replaces the one before.
void MainApp::showError(const std::string& text) {
    // A start-up that cannot go on is a failure no code catches: it goes where operators look.
    static const auto UNCAUGHT = LoggerFactory::getStringLogger(shell::BrellumLoggers::UNCAUGHT_ERROR);
    UNCAUGHT.error("{}", text);
    _loadingErrorField->setText(text);
    _loadingErrorField->y = (stage()->stageHeight - _loadingErrorField->fieldHeight()) / 2.0;
}

void MainApp::filesLoaded() {
    auto& l = *_configsLoader;
    // The values follow the order of the members of ResourceTexts. All five are strings, so a
    // swapped pair would still compile and hand a feature the wrong document. They are copied
    // because startContext drops the loader before the context starts.
    _texts = {*l.configFileData, *l.langFileData, *l.motdFileData, *l.soundFileData, *l.stadiumsFileData};
    loadArt(0);
}

// Loads one library and calls itself with the next index from the callback, so the libraries are
// added in the order of UI_LIBRARIES. With three of them, calls 0, 1 and 2 load and call 3 starts
// the context. A failure returns without the next call, so the context is never built on an
// incomplete set.
void MainApp::loadArt(std::size_t index) {
    if (index == std::size(UI_LIBRARIES)) {
        startContext();
        return;
    }
    const std::string address = _resourceRoot + UI_LIBRARIES[index];
    // The library is read on the loader's thread, which only keeps the libraries' address to tell
    // the readings of one set from another's.
    const auto read = [libraries = _libraries.get()](std::string_view bytes) {
        return std::any(platform::ArtLibrary::load(bytes, libraries));
    };
    // The handle is kept so that shutdown can cancel the load, whose callback uses this object
    // through a bare pointer. The index and the address are captured by value because this call
    // has returned by the time the callback needs them.
    _artLoad = platform::loadAndRead(
        address, read, [this, index, address](platform::LoadResult result, platform::Read library) {
            if (!result.ok) {
                showError(result.error + "\nFile name : " + toolkit::StringUtils::getFileName(address));
                return;
            }
            try {
                // Taking the library and adding it both stand inside the try: a standard exception
                // from either ends as text on the screen and stops the chain.
                _libraries->add(library.take<std::shared_ptr<platform::ArtLibrary>>());
            } catch (const std::exception& e) {
                // The reader's message may quote the whole document: one short line of it is shown.
                showError(toolkit::StringUtils::shortReason(e.what()) +
                          "\nFile name : " + toolkit::StringUtils::getFileName(address));
                return;
            }
            loadArt(index + 1);
        });
}

void MainApp::startContext() {
    // The cast checks nothing. It relies on root() being the stage, so this must run while the
    // object is on it.
    auto stage = std::static_pointer_cast<platform::Stage>(root().shared_from_this());
    try {
        _context = std::make_unique<ApplicationContext>(
            std::static_pointer_cast<platform::DisplayObjectContainer>(shared_from_this()), stage, _errors,
            _embeddedVersion, _texts, _resourceRoot, _startupParameters);
        // The libraries are mapped and the listener attached before startup() runs, since
        // startup() itself makes the remaining mappings and completes the start-up. Moved after
        // it, the listener would miss the event and no view would be put on display.
        _context->injector.mapValue(_libraries);
        _listeners += _context->dispatcher.on(platform::Context::STARTUP_COMPLETE,
                                              [this](platform::Event&) { contextStarted(); });
        // The loader is no longer needed, as _texts holds copies of what it read.
        _configsLoader.reset();
        // Taken off the display but not released: the handler below puts the same field back when
        // startup() throws.
        if (_loadingErrorField && _loadingErrorField->parent()) removeChild(*_loadingErrorField);
        _context->startup();
    } catch (const std::exception& e) {
        // A resource file that cannot be read: say which, on the screen, and stop there.
        if (_loadingErrorField && !_loadingErrorField->parent()) addChild(_loadingErrorField);
        showError(std::string(e.what()));
        // With the pointer null, a later close request quits at once and shutdown has no context
        // left to dispose.
        _context.reset();
    }
}

void MainApp::contextStarted() {
    auto& injector = _context->injector;
    auto& config = injector.get<config::IBrellumConfig>();
    // The order of these calls is the order of the children: the screens come first, then the
    // statistics, and the drag and drop view last, so that it lies over the others.
    addChild(injector.get<shell::IBrellumViewDisplayer>().view());
    addChild(injector.getShared<shell::overlays::StatsView>());
    addChild(injector.getShared<shell::overlays::DragNDropperView>());
    SYSTEM_INFO_LOGGER.info("Client version v{}", config.version);
    const auto system = platform::systemInfo();
    SYSTEM_INFO_LOGGER.info("Player version {} Debug false Type Desktop", system.runtime);
    SYSTEM_INFO_LOGGER.info("OS {} CPU {}", system.os, system.cpu);
    SYSTEM_INFO_LOGGER.info("Screen size {} * {}", system.screenWidth, system.screenHeight);
    SYSTEM_INFO_LOGGER.info("Rendering on the graphics processor false");
    // The configured sound and statistics settings apply from the start.
    options::ApplyOptionsEvent apply;
    _context->dispatchToModules(apply);
    auto audioController = injector.getShared<audio::IAudioController>();
    auto* loop = &stage()->scheduler();
    // The listener shares ownership of the audio controller but holds the scheduler by bare
    // pointer, so it must not outlast the scheduler. shutdown drops it along with the other
    // listeners.
    _listeners += on(platform::DisplayEvent::ENTER_FRAME, [audioController, loop](platform::Event&) {
        audioController->update(static_cast<std::int32_t>(loop->now()));
    });
    // With nothing to play, the step is the frames' only work: they may rest until a sound starts.
    stage()->waitWhileIdle(*this, [audioController] { return audioController->idle(); });
    _listeners +=
        stage()->on(platform::KeyboardEvent::KEY_DOWN, [this](platform::KeyboardEvent& e) { keyDown(e); });
}

// Can be called at whatever point the start-up has reached. The listeners, the closing timer and
// the art load go first because their callbacks use this object or its context, and none of them
// may run while the context is being taken apart.
void MainApp::shutdown() {
    _listeners.clear();
    _closeWait.stop();
    _artLoad.cancel();
    _configsLoader.reset();
    if (!_context) return;
    // The screens first: a module's injector is a child of the root's.
    if (auto* screens = dynamic_cast<shell::BrellumViewDisplayer*>(
            &_context->injector.get<shell::IBrellumViewDisplayer>()))
        screens->disposeView();
    removeChildren();
    // Moved out first, so that _context is already null while dispose() runs. The scheduler then
    // takes over the last step of letting the context go: the stage's own one if this object is
    // still on display, otherwise the current one. With neither, the local pointer releases it
    // when this function returns.
    std::shared_ptr<ApplicationContext> context(std::move(_context));
    context->dispose();
    if (auto* on = stage())
        on->scheduler().release(std::move(context));
    else if (auto* loop = platform::Scheduler::current())
        loop->release(std::move(context));
}

// Returns true when quit has already been called, and false when the window has to stay open for
// now. In the second case quit is kept and called later from the timer.
bool MainApp::closeRequested(std::function<void()> quit) {
    constexpr auto LOBBY = network::LobbyServerNetworkSetupContextPart::PIPELINE_MAPPING_NAME;
    // A context that has no lobby connection mapped is treated like no context at all: there is
    // nothing to wait for.
    const auto lobby = _context && _context->injector.has<net::ChannelPipeline>(LOBBY)
                           ? _context->injector.getShared<net::ChannelPipeline>(LOBBY)
                           : nullptr;
    // A second request during the wait quits at once, so a player who closes the window twice is
    // not held back by a slow answer.
    if (_closeWait.running() || !lobby || !lobby->awaitingAnswer() || !stage()) {
        _closeWait.stop();
        quit();
        return true;
    }
    static const auto LOG =
        toolkit::logging::LoggerFactory::getLogger("com.zizivazadadir.brellum.client.application.MainApp");
    LOG.info("Closing once the lobby has answered the request on its way");
    const auto& translator = _context->injector.get<i18n::ITranslator>();
    auto box = shell::MessageBoxEvent::waiting(
        platform::escape(translator.getText(i18n::LangConstants::CLOSING_AFTER_ANSWER)));
    _context->dispatchToModules(box);
    // The connection's answer limit bounds the wait: past it the request is lost with the connection.
    std::weak_ptr<net::ChannelPipeline> weak = lobby;
    // The timer holds the connection weakly, so waiting does not keep it alive. If the connection
    // is gone, lock() gives null and the client quits just as it does after an answer.
    _closeWait = stage()->scheduler().every(50, [this, weak, quit = std::move(quit)] {
        if (const auto on = weak.lock(); on && on->awaitingAnswer()) return;
        _closeWait.stop();
        quit();
    });
    return false;
}

// The full-screen switch is tested before debugMode and so works in every configuration, while the
// other keys need debugMode. Code 120 has two uses: the branch without Ctrl comes first, so the
// later one is reached only with Ctrl held.
void MainApp::keyDown(const platform::KeyboardEvent& e) {
    if (e.ctrlKey && e.keyCode == 80) {
        stage()->setFullScreen(!stage()->fullScreen());
        return;
    }
    if (!_context || !_context->injector.get<config::IBrellumConfig>().debugMode) return;
    auto& screens = _context->injector.get<shell::IBrellumViewDisplayer>();
    if (e.keyCode == 118)
        screens.toggleReplayConsoleVisibility();
    else if (e.keyCode == 119)
        screens.toggleInternalConsoleViewVisibility();
    else if (e.keyCode == 120 && !e.ctrlKey) {
        // Without a collector, the nearest thing: the allocator's freed pages go back to the system.
        platform::returnFreedMemory();
        LOGGER.info("GC called");
    } else if (e.keyCode == 120)
        LOGGER.info("Stage dump :\n{}", dumpChildrens(*stage(), 7));
    else if (e.keyCode == 122)
        screens.toggleFacebookDebugViewVisibility();
    else if (e.ctrlKey && e.keyCode == 76)
        screens.displayLogin();
    else if (e.ctrlKey && e.keyCode == 84)
        screens.displayTutorial();
}

namespace {
/// Objects of the display library that nobody named are its own scaffolding.
bool isAnonymousLibraryObject(const platform::DisplayObject& object) {
    // Both conditions must hold. A platform object called "instance7" is left out of the dump, but
    // one that was given a name is listed, and so is a nameless object of a class from outside the
    // platform.
    return (object.name.empty() || object.name.starts_with("instance")) &&
           object.className().starts_with("brellum::platform::");
}
} // namespace

// Builds the text depth first, each child's line followed by those of its own children. A child at
// depth 2 is written as "|   |   + name [class]". The limit is inclusive: with maxDepth 7, depth 7
// is still listed and depth 8 gives an empty string.
std::string dumpChildrens(const platform::DisplayObjectContainer& container, int maxDepth, int depth) {
    if (depth > maxDepth) return "";
    std::string out;
    for (const auto& child : container.children()) {
        const auto* inner = dynamic_cast<const platform::DisplayObjectContainer*>(child.get());
        std::string below = inner ? dumpChildrens(*inner, maxDepth, depth + 1) : "";
        if (isAnonymousLibraryObject(*child)) continue;
        for (int level = 0; level < depth; ++level)
            out += "|   ";
        out += "+ " + child->name + " [" + child->className() + "]\n" + below;
    }
    return out;
}

BrellumClient::BrellumClient(std::shared_ptr<platform::Stage> stage, std::string resourceRoot,
                             std::map<std::string, std::string> startupParameters)
    : _stage(std::move(stage)) {
    // The paths below are joined without a separator: "/opt/brellum" becomes "/opt/brellum/". An
    // empty root stays empty, which makes them relative to the working directory.
    if (!resourceRoot.empty() && resourceRoot.back() != '/') resourceRoot += '/';
    // Before the configuration is read, so that it may route lines to the log console.
    toolkit::utils::InternalConsoleTarget::registerClass();
    auto logging = platform::readFileNow(resourceRoot + "resources/logback.xml");
    try {
        if (logging.ok)
            toolkit::logging::LoggingConfiguration::load(logging.data);
        else
            toolkit::logging::LoggingConfiguration::useDefaults();
    } catch (const std::exception& e) {
        // The defaults are set before the warning is written, so that a configuration that failed
        // halfway does not decide where the warning goes. A file that cannot be read gets the
        // defaults too, but without a warning.
        toolkit::logging::LoggingConfiguration::useDefaults();
        CLIENT_LOGGER.warn("logback.xml: {}", e.what());
    }
    // The platform's messages go to the logger named after their source. A severity other than the
    // three tested is logged as debug.
    platform::setDiagnosticSink([](platform::Severity s, const std::string& source, const std::string& text) {
        const auto logger = LoggerFactory::getStringLogger(source);
        if (s == platform::Severity::ERROR)
            logger.error("{}", text);
        else if (s == platform::Severity::WARN)
            logger.warn("{}", text);
        else if (s == platform::Severity::INFO)
            logger.info("{}", text);
        else
            logger.debug("{}", text);
    });
    // The handler captures its own shared pointer to the error handler, not this object, so it
    // stays usable after the client is destroyed while the scheduler still runs.
    _stage->scheduler().setUncaughtHandler([errors = _errors](std::exception_ptr e) { errors->handle(e); });
    // The framework's loggers hold every line until their own configuration has been read.
    framework::Log::loadConfiguration(resourceRoot);
    CLIENT_LOGGER.info("Starting up");
    platform::EmbeddedFonts::load(resourceRoot);
    CLIENT_LOGGER.info("Available fonts :");
    for (const auto& font : platform::EmbeddedFonts::list())
        CLIENT_LOGGER.info(" > fontName = {}, fontStyle = {}, fontType = {}", font.fontName, font.fontStyle,
                           font.fontType);
    // These registrations have to come before _mainApp joins the stage, because that starts the
    // loading that leads to the art. A new class that art refers to by name belongs in this group.
    platform::TextField::registerForArt();
    toolkit::ui::registerToolkitClasses();
    shell::overlays::registerOverlayClasses();
    login::registerLoginClasses();
    options::registerOptionsClasses();
    chat::registerChatClasses();
    match::registerMatchArtClasses();
    sprites::registerSpriteClasses();
    sprites::registerIllustrationClasses();
    premiumservice::registerPremiumWidgetClasses();
    premiumservice::registerClubWidgetClasses();
    brellumercustomisation::registerBrellumerEditorClasses();
    matchmaking::registerMatchmakingClasses();
    facebook::registerFacebookClasses();
    // The one message box symbol is made as its view.
    platform::registerArtClass("MessageBox", [] { return std::make_shared<shell::MessageBoxView>(); });
    // Has to be owned by a shared pointer, since startContext calls shared_from_this().
    _mainApp =
        std::make_shared<MainApp>(_errors, embeddedVersion(), resourceRoot, std::move(startupParameters));
    // Must stay last: joining the stage runs onStage, which relies on the logging, fonts and
    // classes set up above.
    _stage->addChild(_mainApp);
}

// shutdown comes before the removal, so that MainApp can still reach the stage and hand the
// context to its scheduler. The stage is held by this object too and so is still there.
BrellumClient::~BrellumClient() {
    _mainApp->shutdown();
    if (_mainApp->parent()) _mainApp->parent()->removeChild(*_mainApp);
}

// Fixed when the program is built. It needs no instance, which lets main answer --version without
// opening a window.
std::string BrellumClient::embeddedVersion() {
    return BRELLUM_VERSION;
}

} // namespace brellum::client::application
