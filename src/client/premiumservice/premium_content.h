#pragma once
// The premium catalogue: what the lobby server says the player holds and may buy (customisation
// credits by type, tournament tickets, six ordered maps of items), its refresh request, and the
// availability check that refuses a locked item with the store prompt. One catalogue for the run;
// it is emptied when the lobby connection closes, so the next account never sees this one's.

#include "client/account/account_informations.h"
#include "client/i18n/translator.h"
#include "client/premiumservice/premium_items.h"
#include "client/shell/message_box.h"
#include "net/pipeline.h"
#include "platform/context.h"
#include "toolkit/utils/network_event.h"

#include <array>
#include <cstdint>
#include <memory>

namespace brellum::client::premiumservice {

using CustomisationType = protocol::CustomisationType;

#define BRELLUM_PREMIUM_MODEL_EVENT(NAME)                                                                    \
    "com.zizivazadadir.brellum.client.premiumservice.common.model.PremiumContentModel." NAME

class PremiumContentModel;

struct PremiumContentEvent : platform::Event {
    PremiumContentEvent(platform::EventType<PremiumContentEvent> type, const PremiumContentModel& model)
        : Event(type)
        , premiumContent(model) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<PremiumContentEvent>(*this); }
    const PremiumContentModel& premiumContent;
};

/// Asks the server for the catalogue again; one request runs at a time.
struct RefreshPremiumContentEvent : platform::Event {
    static constexpr platform::EventType<RefreshPremiumContentEvent> EVENT{
        "com.zizivazadadir.brellum.client.premiumservice.common.event.RefreshPremiumContentEvent.EVENT"};
    RefreshPremiumContentEvent()
        : Event(EVENT) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<RefreshPremiumContentEvent>(); }
};

class PremiumContentModel {
public:
    static constexpr platform::EventType<PremiumContentEvent> REFRESH_REQUEST_UPDATED{
        BRELLUM_PREMIUM_MODEL_EVENT("REFRESH_REQUEST_UPDATED")};
    static constexpr platform::EventType<PremiumContentEvent> CUSTOMISATION_CREDITS_UPDATED{
        BRELLUM_PREMIUM_MODEL_EVENT("CUSTOMISATION_CREDITS_UPDATED")};
    static constexpr platform::EventType<PremiumContentEvent> ASSETS_UPDATED{
        BRELLUM_PREMIUM_MODEL_EVENT("ASSETS_UPDATED")};
    static constexpr platform::EventType<PremiumContentEvent> TOURNAMENT_TICKETS_UPDATED{
        BRELLUM_PREMIUM_MODEL_EVENT("TOURNAMENT_TICKETS_UPDATED")};

    struct Assets {
        OrderedItems<StadiumItem> stadiums;
        OrderedItems<UniqueCharacterItem> uniqueCharacters;
        OrderedItems<ClubPaletteItem> clubPalettes;
        OrderedItems<BrellumerPaletteItem> brellumerPalettes;
        OrderedItems<SigilBackgroundItem> sigilBackgrounds;
        OrderedItems<SigilChargeItem> sigilCharges;
    };

    explicit PremiumContentModel(platform::ModuleDispatcher& modules)
        : _modules(modules) {}

    bool refreshRequestRunning() const { return _refreshRunning; }
    /// Raises REFRESH_REQUEST_UPDATED, also for an unchanged value.
    void setRefreshRequestRunning(bool running);
    std::uint32_t tournamentTickets() const { return _tickets; }
    const OrderedItems<StadiumItem>& stadiumItems() const { return _assets->stadiums; }
    const OrderedItems<UniqueCharacterItem>& uniqueCharacterItems() const {
        return _assets->uniqueCharacters;
    }
    const OrderedItems<ClubPaletteItem>& clubPaletteItems() const { return _assets->clubPalettes; }
    const OrderedItems<BrellumerPaletteItem>& brellumerPaletteItems() const {
        return _assets->brellumerPalettes;
    }
    const OrderedItems<SigilBackgroundItem>& sigilBackgroundItems() const {
        return _assets->sigilBackgrounds;
    }
    const OrderedItems<SigilChargeItem>& sigilChargeItems() const { return _assets->sigilCharges; }

    /// Full team, club appearance, character attributes, character appearance.
    void updateCustomisationCredits(std::uint32_t fullTeam, std::uint32_t clubAppearance,
                                    std::uint32_t brellumerAttributes, std::uint32_t brellumerAppearance);
    void updateCustomisationAssetsLists(Assets assets);
    void updateTournamentTickets(std::uint32_t count);
    /// 0 for a type without credits (before the first credit message, and always CLUB_REBUILD).
    std::uint32_t getCustomisationCredits(int type) const;
    /// The palette a new character of the class (unique character 0) or the unique character starts
    /// with; null when none matches.
    const BrellumerPaletteItem* getDefaultPalette(int brellumerClass, int uniqueCharacter) const;
    /// Back to the empty catalogue, announcing each part, as when the lobby connection closes.
    void reset();

private:
    void raise(platform::EventType<PremiumContentEvent> type);
    platform::ModuleDispatcher& _modules;
    bool _refreshRunning = false;
    std::uint32_t _tickets = 0;
    std::optional<std::array<std::uint32_t, 4>> _credits;
    std::shared_ptr<const Assets> _assets = std::make_shared<Assets>();
};

using LobbyPipeline = platform::Named<net::ChannelPipeline, "LOBBY">;

struct CreditInfoCommand {
    PremiumContentModel& model;
    const toolkit::NetworkMessageEvent& event;
    void execute();
};

/// Sorts the items into catalogue order, fills the six maps and the ticket count.
struct PremiumAssetListCommand {
    PremiumContentModel& model;
    const toolkit::NetworkMessageEvent& event;
    void execute();
};

struct PremiumContentUpdatedCommand {
    PremiumContentModel& model;
    void execute() { model.setRefreshRequestRunning(false); }
};

struct RefreshPremiumContentCommand {
    PremiumContentModel& model;
    LobbyPipeline pipeline;
    void execute();
};

struct ResetPremiumContentCommand {
    PremiumContentModel& model;
    void execute() { model.reset(); }
};

/// Free and owned items pass; a locked one shows the store prompt and is refused.
class ItemAvailabilityChecker {
public:
    ItemAvailabilityChecker(const PremiumContentModel& catalogue, const i18n::ITranslator& translator,
                            platform::ModuleDispatcher& modules, const account::AccountInformations& account)
        : _catalogue(catalogue)
        , _translator(translator)
        , _modules(modules)
        , _account(account) {}

    /// Each throws std::logic_error "Unknown item" for a key the catalogue does not hold.
    bool checkStadium(int stadium) const { return check(_catalogue.stadiumItems().find(stadium)); }
    bool checkUniqueCharacter(int id) const { return check(_catalogue.uniqueCharacterItems().find(id)); }
    bool checkClubPalette(int id) const { return check(_catalogue.clubPaletteItems().find(id)); }
    bool checkBrellumerPalette(int id) const { return check(_catalogue.brellumerPaletteItems().find(id)); }
    bool checkSigilCharge(int charge) const { return check(_catalogue.sigilChargeItems().find(charge)); }
    bool checkSigilBackground(int b) const { return check(_catalogue.sigilBackgroundItems().find(b)); }
    /// Whether a sigil part (a background, else a charge) may be applied: one the catalogue lacks is
    /// logged and refused, a locked one offers the store.
    bool checkSigilPart(int value, bool background) const;
    /// The yes/no box whose yes opens the item's store page (store id above 0) or the store.
    void showStorePrompt(int webId) const;
    /// The item's store page (store id above 0) or the store's, for the signed-in player: the
    /// address names the nickname, so that the page need not ask for it.
    std::string storeAddress(int webId) const;

private:
    bool check(const BaseItem* item) const;
    const PremiumContentModel& _catalogue;
    const i18n::ITranslator& _translator;
    platform::ModuleDispatcher& _modules;
    const account::AccountInformations& _account;
};

/// The catalogue, its commands, the availability checker and the refresh buttons, for the run.
class PremiumServiceGlobalContextPart : public platform::ContextPart {
public:
    void configure(platform::Context& context) override;
};

#undef BRELLUM_PREMIUM_MODEL_EVENT

} // namespace brellum::client::premiumservice
