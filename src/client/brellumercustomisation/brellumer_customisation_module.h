#pragma once
// The character editor's context: a session of one character that the lobby granted, its set-up
// from the acceptance, the confirmation and the change it sends. The editing part is shared with
// the club editor, which edits one of its characters with it and sends nothing.

#include "client/premiumservice/brellumer_commands.h"
#include "client/premiumservice/sessions.h"
#include "platform/modules.h"

namespace brellum::client::brellumercustomisation {

/// The edition of the accepted session's character. An acceptance that names no character of the
/// club cannot be edited: the player is told, the session is ended and the home screen shown.
struct BrellumerCustomisationSessionAcceptedCommand {
    premiumservice::BrellumerEditionModel& model;
    const club::ClubModel& clubs;
    const premiumservice::PremiumContentModel& catalogue;
    const premiumservice::DefaultBrellumerFactory& factory;
    const i18n::ITranslator& translator;
    platform::ModuleDispatcher& modules;
    premiumservice::LobbyPipeline pipeline;
    const toolkit::NetworkMessageEvent& event;
    void execute();
};

/// The edition model, its commands and the catalogue's palettes and skins, for either editor.
class BrellumerEditorContextPart : public platform::ContextPart {
public:
    void configure(platform::Context& context) override;
};

class BrellumerCustomisationModuleContext : public platform::Context {
public:
    explicit BrellumerCustomisationModuleContext(platform::Injector& parent);
    void startup() override;
};

} // namespace brellum::client::brellumercustomisation
