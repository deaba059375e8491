/*
 * Keeps the premium catalogue up to date from the lobby server's messages and decides whether an
 * item may be used. Commands mapped in configure() read each message and call the model's update
 * methods; these store the new state first and then dispatch an event, so listeners that read the
 * model back see the new value. A refresh request sets a running flag, which the server's update
 * notice or a reset clears. The availability checker looks items up in the same model and answers
 * a locked one with the store prompt.
 */
#include "client/premiumservice/premium_content.h"

#include "client/i18n/lang_constants.h"
#include "client/network/channel_events.h"
#include "client/network/lobby_handlers.h"
#include "client/premiumservice/premium_widgets.h"
#include "client/shell/brellum_mediator.h"
#include "platform/http.h"
#include "platform/mediators.h"
#include "toolkit/logging/logger.h"

#include <stdexcept>

namespace brellum::client::premiumservice {

namespace L = i18n::LangConstants;

void PremiumContentModel::raise(platform::EventType<PremiumContentEvent> type) {
    PremiumContentEvent event(type, *this);
    _modules.dispatchEvent(event);
}

void PremiumContentModel::setRefreshRequestRunning(bool running) {
    _refreshRunning = running;
    raise(REFRESH_REQUEST_UPDATED);
}

// The argument order fixes the array's order, which getCustomisationCredits() relies on when it
// turns a type into an index.
void PremiumContentModel::updateCustomisationCredits(std::uint32_t fullTeam, std::uint32_t clubAppearance,
                                                     std::uint32_t brellumerAttributes,
                                                     std::uint32_t brellumerAppearance) {
    _credits =
        std::array<std::uint32_t, 4>{fullTeam, clubAppearance, brellumerAttributes, brellumerAppearance};
    raise(CUSTOMISATION_CREDITS_UPDATED);
}

// Replaces the whole catalogue at once. No getter hands out the shared pointer, so the old maps go
// with this assignment: item pointers and map references taken earlier must not be used
// afterwards.
void PremiumContentModel::updateCustomisationAssetsLists(Assets assets) {
    _assets = std::make_shared<const Assets>(std::move(assets));
    raise(ASSETS_UPDATED);
}

void PremiumContentModel::updateTournamentTickets(std::uint32_t count) {
    _tickets = count;
    raise(TOURNAMENT_TICKETS_UPDATED);
}

std::uint32_t PremiumContentModel::getCustomisationCredits(int type) const {
    // FULL_TEAM 1 to BRELLUMER_APPEARANCE 4 have credits; CLUB_REBUILD never does.
    if (!_credits || type < 1 || type > 4) return 0;
    // Types count from 1 and the array from 0: type 3 reads index 2, the character attributes
    // credit.
    return (*_credits)[static_cast<std::size_t>(type - 1)];
}

// The scan follows catalogue order, so the first of several matching palettes wins. For a unique
// character the class is ignored. The isDefault tests come first because the getters throw on an
// unset default.
const BrellumerPaletteItem* PremiumContentModel::getDefaultPalette(int brellumerClass,
                                                                   int uniqueCharacter) const {
    for (const auto& [id, palette] : _assets->brellumerPalettes) {
        if (uniqueCharacter == 0) {
            if (palette.isDefaultForClass() && palette.defaultForClass() == brellumerClass) return &palette;
        } else if (palette.isDefaultForUniqueCharacter() &&
                   palette.defaultForUniqueCharacter() == uniqueCharacter) {
            return &palette;
        }
    }
    return nullptr;
}

// Each step raises its event before the next one runs, so a listener to the credits event still
// sees the old items and tickets. Clearing the running flag lets a new refresh go out when the
// answer to the last one never came.
void PremiumContentModel::reset() {
    _credits.reset();
    raise(CUSTOMISATION_CREDITS_UPDATED);
    updateCustomisationAssetsLists({});
    updateTournamentTickets(0);
    setRefreshRequestRunning(false);
}

void CreditInfoCommand::execute() {
    const auto& m = event.message<protocol::CreditInfoMessage>();
    model.updateCustomisationCredits(m.fullTeamChangeCredit, m.clubAppearanceChangeCredit,
                                     m.brellumerAttributesChangeCredit, m.brellumerAppearanceChangeCredit);
}

void PremiumAssetListCommand::execute() {
    const auto& m = event.message<protocol::PremiumAssetListMessage>();
    model.updateTournamentTickets(m.tournamentTicketCount);
    // Inserted after every equal item, so items of one weight keep the message's order.
    std::vector<const protocol::ContentDataItem*> sorted;
    const ContentDataComparator comparator;
    for (const auto& item : m.contentData) {
        auto at = sorted.end();
        // Walks back only past heavier items. With weights 1, 3 in place, a new 1 passes the 3,
        // stops behind the first 1 and gives 1, 1, 3.
        while (at != sorted.begin() && comparator.compare(**(at - 1), item) > 0)
            --at;
        // Only pointers into the message are sorted, so they are valid no longer than the message
        // itself.
        sorted.insert(at, &item);
    }
    PremiumContentModel::Assets assets;
    using C = ItemConverters;
    // The maps keep insertion order, so filling them from the sorted list gives them the catalogue
    // order. When a key comes twice, the later item takes over the earlier one's place.
    for (const auto* item : sorted) {
        if (!item->description) continue;
        const auto& d = *item->description;
        const BaseItem base = C::base(*item);
        // An item lands in one map at most, chosen by the first description part that is set; one
        // with none of the six is left out.
        if (d.stadium)
            assets.stadiums.put(static_cast<int>(d.stadium->stadium), C::stadiumItem(base, *d.stadium));
        else if (d.uniqueCharacter)
            assets.uniqueCharacters.put(d.uniqueCharacter->uniqueCharacter,
                                        C::uniqueCharacter(base, *d.uniqueCharacter));
        else if (d.clubPalette)
            assets.clubPalettes.put(d.clubPalette->paletteId, C::toClubPalette(base, *d.clubPalette));
        else if (d.brellumerPalette)
            assets.brellumerPalettes.put(d.brellumerPalette->paletteId,
                                         C::toBrellumerPalette(base, *d.brellumerPalette));
        else if (d.sigilBackground)
            assets.sigilBackgrounds.put(static_cast<int>(d.sigilBackground->blazonField),
                                        C::sigilBackgroundItem(base, *d.sigilBackground));
        else if (d.sigilCharge)
            assets.sigilCharges.put(static_cast<int>(d.sigilCharge->blazonCharge),
                                    C::sigilChargeItem(base, *d.sigilCharge));
    }
    // Handed over only when all six maps are filled, so listeners get one event and no half-built
    // catalogue.
    model.updateCustomisationAssetsLists(std::move(assets));
    model.updateTournamentTickets(m.tournamentTicketCount);
}

void RefreshPremiumContentCommand::execute() {
    if (model.refreshRequestRunning()) return;
    // Set before sending, so that an answer handled during the send is not overwritten by a late
    // true.
    model.setRefreshRequestRunning(true);
    pipeline->sendDownstream(protocol::UpdatePremiumContentMessage{});
}

bool ItemAvailabilityChecker::checkSigilPart(int value, bool background) const {
    static const auto LOG = toolkit::logging::LoggerFactory::getLogger(
        "com.zizivazadadir.brellum.client.premiumservice.ItemAvailabilityChecker");
    // The two lookups return pointers to different item types; the cast gives the conditional a
    // common one.
    const BaseItem* item = background
                               ? static_cast<const BaseItem*>(_catalogue.sigilBackgroundItems().find(value))
                               : _catalogue.sigilChargeItems().find(value);
    // Handled here because check() throws on a null item.
    if (!item) {
        LOG.warn("Sigil part {} is not in the catalogue", value);
        return false;
    }
    return check(item);
}

// Only LOCKED is refused; promotional and unlisted availabilities pass. The prompt is merely
// dispatched: the result is false at once, whatever the player then answers.
bool ItemAvailabilityChecker::check(const BaseItem* item) const {
    if (!item) throw std::logic_error("Unknown item");
    if (!item->locked()) return true;
    showStorePrompt(item->webId);
    return false;
}

std::string ItemAvailabilityChecker::storeAddress(int webId) const {
    // Encoded because the nickname becomes part of an address, where a space or an ampersand would
    // change its meaning.
    const std::string nickname = platform::urlEncode(_account.nickname);
    return webId > 0 ? _translator.getText(L::PREMIUMSERVICE_STORE_DIRECT_URL, webId, nickname)
                     : _translator.getText(L::PREMIUMSERVICE_STORE_URL, nickname);
}

void ItemAvailabilityChecker::showStorePrompt(int webId) const {
    const std::string url = storeAddress(webId);
    // The box takes markup, so the translated text is escaped. The address is fixed now and
    // travels inside the event for yes; no carries no event.
    auto box = shell::MessageBoxEvent::infos(
        platform::escape(_translator.getText(L::PREMIUMSERVICE_GOTO_STORE_CONFIRMATION)),
        _translator.getText(L::YES), std::make_shared<shell::NavigateToUrlEvent>(url),
        _translator.getText(L::NO));
    _modules.dispatchEvent(box);
}

void PremiumServiceGlobalContextPart::configure(platform::Context& context) {
    using network::LobbyMessageHandler;
    auto& commands = context.moduleCommandMap;
    commands.mapEvent<CreditInfoCommand, toolkit::NetworkMessageEvent>(LobbyMessageHandler::CREDIT_INFO);
    commands.mapEvent<PremiumAssetListCommand, toolkit::NetworkMessageEvent>(
        LobbyMessageHandler::PREMIUM_ASSET_LIST);
    // This message, not the asset list, ends a running refresh.
    commands.mapEvent<PremiumContentUpdatedCommand>(LobbyMessageHandler::PREMIUM_CONTENT_UPDATED);
    commands.mapEvent<RefreshPremiumContentCommand>(RefreshPremiumContentEvent::EVENT);
    // A closed session's catalogue and pending refresh are not the next account's.
    commands.mapEvent<ResetPremiumContentCommand>(LobbyMessageHandler::CHANNEL_CLOSED);
    // Should both channel events arrive, the second reset finds the model empty and just raises
    // its events again.
    commands.mapEvent<ResetPremiumContentCommand>(LobbyMessageHandler::CHANNEL_ERROR);
    context.injector.mapSingleton<ItemAvailabilityChecker>();
    context.mediatorMap->mapView<RefreshButton, RefreshButtonMediator>();
    context.injector.mapSingleton<PremiumContentModel>();
}

} // namespace brellum::client::premiumservice
