#pragma once
// The character editor as a screen module: a session of one character that the lobby granted, its
// set-up from the acceptance, the confirmation and the change it sends. The module shows the
// loading view until the character art, the ball and the sprite engine are ready, then the editor.
// The editing part is shared with the club editor, which edits one of its characters with it and
// sends nothing.

#include "client/assets/bundles.h"
#include "client/brellumercustomisation/brellumer_editor_view.h"
#include "client/premiumservice/brellumer_commands.h"
#include "client/premiumservice/editor_module.h"
#include "client/premiumservice/sessions.h"
#include "platform/modules.h"

namespace brellum::client::brellumercustomisation {

struct Views {
    static constexpr std::uint32_t LOADING_VIEW = 1, BRELLUMER_EDITOR_VIEW = 2;
};

/// The edition of the accepted session's character. An acceptance that names no character of the
/// club cannot be edited: the player is told, the session is ended and the home screen shown.
struct BrellumerCustomisationSessionAcceptedCommand {
    premiumservice::BrellumerEditionModel& model;
    const club::ClubModel& clubs;
    const club::ClubBrellumerFactory& brellumers;
    const premiumservice::PremiumContentModel& catalogue;
    const premiumservice::DefaultBrellumerFactory& factory;
    const i18n::ITranslator& translator;
    platform::ModuleDispatcher& modules;
    premiumservice::LobbyPipeline pipeline;
    const toolkit::NetworkMessageEvent& event;
    void execute();
};

/// The edition model, its commands, the catalogue's palettes and skins and the animated preview,
/// for either editor. Its removal frees the figure on show.
class BrellumerEditorContextPart : public platform::ContextPart {
public:
    void configure(platform::Context& context) override;
    void dispose(platform::Injector& injector) override;
};

/// The editors' bundle with the sprite engine started; the engine is reset when the module goes,
/// so the next screen starts it afresh.
class BrellumerEditorAssetsContextPart : public platform::ContextPart {
public:
    void configure(platform::Context& context) override;
    void dispose(platform::Injector& injector) override;

private:
    std::shared_ptr<sprites::SpindrelProxy> _engine;
};

class BrellumerCustomisationModuleContext : public platform::Context {
public:
    explicit BrellumerCustomisationModuleContext(platform::Injector& parent);
    void startup() override;
};

class BrellumerCustomisationModule : public premiumservice::PremiumServiceBaseModule {
public:
    explicit BrellumerCustomisationModule(platform::Injector& parent);

protected:
    void startupComplete() override;
    void loadComplete() override;
};

/// The editor screen, the one of the context: the first time it is asked for (the carried ball
/// ready by then), with the preview's holder and the figure that it follows.
std::shared_ptr<BrellumerEditorView> editorWithPreview(platform::Injector& injector);

/// The editor in the root's screen table: with the chat, without preloading, no tab order.
void installBrellumerCustomisation(platform::Context& root);

} // namespace brellum::client::brellumercustomisation
