#pragma once
// The client's side of the customisation sessions that the lobby grants: asking for one (or the
// store, without credit), the server's acceptance or rejection of the session and of the change an
// editor sent, and leaving a session. The editors build and send the change itself.

#include "client/network/builders.h"
#include "client/premiumservice/brellumer_commands.h"
#include "client/premiumservice/club_edition.h"
#include "client/premiumservice/names.h"
#include "client/premiumservice/premium_content.h"

namespace brellum::client::premiumservice {

/// The request a home screen button raises; the character id only for the character sessions.
struct CustomisationSessionRequestEvent : platform::Event {
    CustomisationSessionRequestEvent(platform::EventType<CustomisationSessionRequestEvent> type,
                                     int customisationType,
                                     std::optional<std::int64_t> brellumerId = std::nullopt)
        : Event(type)
        , customisationType(customisationType)
        , brellumerId(brellumerId) {}
    std::unique_ptr<Event> clone() const override {
        return std::make_unique<CustomisationSessionRequestEvent>(*this);
    }
    const int customisationType;
    const std::optional<std::int64_t> brellumerId;
};

/// The session type the shown editor serves; one per editor module, 0 until the acceptance.
struct PremiumServiceModel {
    int customisationType = 0;
};

/// The store id of the credit each session type spends; 0 (the store's front page) for others.
int creditStoreId(int customisationType);

/// The refusals after which the player may correct the change: the session goes on.
bool refusalKeepsSession(protocol::CustomisationError reason);

struct CustomisationSessionRequestCommand {
    const PremiumContentModel& catalogue;
    const ItemAvailabilityChecker& checker;
    const i18n::ITranslator& translator;
    platform::ModuleDispatcher& modules;
    LobbyPipeline pipeline;
    const CustomisationSessionRequestEvent& event;
    void execute();
};

struct CustomisationSessionRejectedCommand {
    const i18n::ITranslator& translator;
    platform::ModuleDispatcher& modules;
    const toolkit::NetworkMessageEvent& event;
    void execute();
};

/// Stores the accepted session's type, or CLUB_REBUILD for a club that must be remade, and gives the
/// character editor the catalogue's palettes and skins before either editor sets itself up.
struct PremiumServiceCustomisationSessionAcceptedCommand {
    PremiumServiceModel& model;
    BrellumerEditionModel& brellumerEdition;
    const PremiumContentModel& catalogue;
    const club::ClubModel& clubs;
    const DefaultBrellumerFactory& defaults;
    const toolkit::NetworkMessageEvent& event;
    void execute();
};

/// The club information that follows leads home; the waiting box stays until then.
struct CustomisationAcceptedCommand {
    void execute() {}
};

/// The reason in a box; a closing reason also ends the session at once and its "ok" leads home.
struct CustomisationRefusedCommand {
    const InvalidNameErrorTextBuilder& names;
    const i18n::ITranslator& translator;
    platform::ModuleDispatcher& modules;
    LobbyPipeline pipeline;
    const toolkit::NetworkMessageEvent& event;
    void execute();
};

struct PromptToCancelCustomisationCommand {
    static constexpr platform::EventType<platform::Event> CANCEL_CONFIRMED{
        "com.zizivazadadir.brellum.client.premiumservice.common.controller.CancelCustomisationCommand."
        "CANCEL_CONFIRMED"};
    const i18n::ITranslator& translator;
    platform::ModuleDispatcher& modules;
    void execute();
};

struct QuitCustomisationCommand {
    LobbyPipeline pipeline;
    platform::ModuleDispatcher& modules;
    void execute();
};

} // namespace brellum::client::premiumservice

namespace brellum::client::premiumservice {

/// On the home screen: an accepted session for which no editor opened is ended at once, with a
/// box that says why, so that the waiting box never stays for good.
struct CustomisationSessionWithoutEditorCommand {
    const i18n::ITranslator& translator;
    platform::ModuleDispatcher& modules;
    LobbyPipeline pipeline;
    const toolkit::NetworkMessageEvent& event;
    void execute();
};

/// What both editor modules share: the session answers, the session type, the name and club
/// checks and the palette lines.
class PremiumServiceContextPart : public platform::ContextPart {
public:
    /// The injection name of the editors' loading bundle.
    static constexpr const char* PREMIUM_SERVICE_BUNDLE = "premiumServiceBundle";
    void configure(platform::Context& context) override;
};

} // namespace brellum::client::premiumservice
