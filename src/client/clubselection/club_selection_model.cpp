/*
 * Keeps the player's choice on the club selection screen and runs the commands that fill, change
 * and send it. PredefinedClubsCommand stores the lobby's clubs in the player's club model and asks
 * for the screen, whose ClubSelectionModel then copies that list. Other commands write clubs,
 * colours and sigil parts into the model, which answers with an event carrying a reference to
 * itself. SendClubSelectionCommand reads the model and the colour choice to build the request; a
 * name sent before a palette exists waits in pendingClubName until
 * UpdateClubSelectionColorSelectionCommand raises it again.
 */
#include "client/clubselection/club_selection_model.h"

#include "client/network/builders.h"
#include "client/shell/screens.h"
#include "platform/modules.h"
#include "toolkit/logging/logger.h"

namespace brellum::client::clubselection {

namespace {
const auto LOGGER = toolkit::logging::LoggerFactory::getLogger(
    "com.zizivazadadir.brellum.client.clubselection.ClubSelection");
using premiumservice::ClubColorSelectionModel;
using shell::MessageBoxEvent;
} // namespace

// The list is copied, so SendClubSelectionCommand can clear the player's predefined clubs and this
// screen can still browse and send again after an error. Without predefined clubs the list is
// empty. No club is selected yet: the index starts at -1.
ClubSelectionModel::ClubSelectionModel(const club::ClubModel& playerClub,
                                       const club::ClubBrellumerFactory& factory,
                                       platform::ContextDispatcher& context)
    : _factory(factory)
    , _context(context)
    , _clubs(playerClub.predefinedClubs().value_or(std::vector<std::shared_ptr<club::ClubModel>>{})) {}

void ClubSelectionModel::raise(platform::EventType<ClubSelectionEvent> type) {
    ClubSelectionEvent event(type, *this);
    _context.dispatchEvent(event);
}

// With three clubs, index 2 goes to 0; the starting -1 goes to 0 as well, the first club.
void ClubSelectionModel::selectNextClub() {
    if (_clubs.empty()) return;
    select(_index == static_cast<std::int32_t>(_clubs.size()) - 1 ? 0 : _index + 1);
}

// With three clubs, both 0 and the starting -1 go to 2, the last club.
void ClubSelectionModel::selectPreviousClub() {
    if (_clubs.empty()) return;
    select(_index <= 0 ? static_cast<std::int32_t>(_clubs.size()) - 1 : _index - 1);
}

// Clubs are compared by pointer: choosing the shown club again, as both arrows do when there is
// just one, raises nothing.
void ClubSelectionModel::select(std::int32_t index) {
    _index = index;
    auto club = index < 0 ? nullptr : _clubs.at(static_cast<std::size_t>(index));
    if (club && club == _selected) return;
    _selected = std::move(club);
    raise(CLUB_UPDATED);
}

// Raises CLUB_UPDATED even for equal colours, because the figures carry the main colour and have
// to be built again by selectedClubBrellumers.
void ClubSelectionModel::updateColors(toolkit::Color3 main, toolkit::Color3 alternate,
                                      toolkit::Color3 sigil) {
    _main = main;
    _alternate = alternate;
    _sigil = sigil;
    raise(CLUB_UPDATED);
}

void ClubSelectionModel::setSigilBackground(int value) {
    _sigilBackground = value;
    raise(SIGIL_UPDATED);
}

void ClubSelectionModel::setSigilCharge(int value) {
    _sigilCharge = value;
    raise(SIGIL_UPDATED);
}

std::optional<std::uint64_t> ClubSelectionModel::selectedClubId() const {
    if (!_selected) return std::nullopt;
    return _selected->clubInformation()->id();
}

// Builds recoloured characters on each call. No value means no club, and the view then shows its
// explanation; an empty list means a club without characters.
std::optional<std::vector<club::ClubBrellumerPtr>> ClubSelectionModel::selectedClubBrellumers() const {
    if (!_selected) return std::nullopt;
    std::vector<club::ClubBrellumerPtr> out;
    for (const auto& b : _selected->brellumers().all())
        out.push_back(_factory.teamColorizedBrellumer(*b, _main.value_or(toolkit::Color3::BLACK)));
    return out;
}

std::map<protocol::Role, int> ClubSelectionModel::brellumerCountByRole() const {
    if (_selected) return _selected->getBrellumerCountByRole();
    using protocol::Role;
    return {{Role::BLOCKER, 0}, {Role::DODGER, 0}, {Role::RUNNER, 0}, {Role::THROWER, 0}};
}

// The rules are applied before any character is built.
void PredefinedClubsCommand::execute() {
    const auto& message = event.message<protocol::PredefinedClubsMessage>();
    if (received.latest) rules.apply(*received.latest);
    std::vector<std::shared_ptr<club::ClubModel>> offered;
    for (const auto& entry : message.club) {
        auto predefined = std::make_shared<club::ClubModel>();
        auto information = std::make_shared<club::ClubInformation>(entry.clubId, "", 1, 1, 0, std::nullopt,
                                                                   std::nullopt, std::nullopt);
        // The name stays empty because the view finds it in the translations by club id, and the
        // black colours are placeholders: selectedClubBrellumers recolours the characters for
        // display.
        predefined->setup(std::move(information),
                          factory.createBrellumersFromData(entry.brellumer,
                                                           static_cast<int>(protocol::ItemAvailability::BASE),
                                                           protocol::ColorData{0, 0, 0}),
                          true);
        offered.push_back(std::move(predefined));
    }
    if (offered.empty()) LOGGER.warn("The lobby offered no predefined club");
    // Must come before the display event, since the new screen's model copies the list when it is
    // built. An empty offer still opens the screen.
    clubs.setPredefinedClubs(std::move(offered));
    platform::DisplayViewEvent show(shell::BrellumViews::CLUB_SELECTION);
    modules.dispatchEvent(show);
}

// Runs at module startup and again on each catalogue update; every run that finds a usable palette
// goes back to that palette's first colours.
void UpdateClubSelectionColorSelectionCommand::execute() {
    const premiumservice::ClubPaletteItem* first = nullptr;
    for (const auto& [id, palette] : catalogue.clubPaletteItems())
        if (ClubColorSelectionModel::usable(palette)) {
            first = &palette;
            break;
        }
    if (!first) {
        LOGGER.info("The catalogue holds no club palette yet");
        return;
    }
    colors.setCurrentPalette(first);
    colors.setMainColor(0, 0);
    colors.setAlternateColorId(0);
    colors.setSigilColorId(0);
    // The colours are set by now, so the send command can read them. The exchange empties the
    // pending name before dispatching, so one waiting name is sent on once.
    if (auto name = std::exchange(model.pendingClubName, std::nullopt)) {
        SendClubSelectionEvent send(std::move(*name));
        context.dispatchEvent(send);
    }
}

namespace {
// Serves both sigil commands, which have the same fields; the flag picks the check as well as the
// setter.
template <class Command> void selectSigilPart(const Command& c, bool background) {
    const int value = c.event.index;
    if (!c.checker.checkSigilPart(value, background)) return;
    if (background)
        c.model.setSigilBackground(value);
    else
        c.model.setSigilCharge(value);
}
} // namespace

void SelectSigilBackgroundForClubSelectionCommand::execute() {
    selectSigilPart(*this, true);
}

void SelectSigilChargeForClubSelectionCommand::execute() {
    selectSigilPart(*this, false);
}

// Checks the club, then the name, then the palette. The first two failures show a message and end
// the attempt; a missing palette only postpones it, with the waiting box already up.
void SendClubSelectionCommand::execute() {
    clubs.setPredefinedClubs(std::nullopt);
    const auto clubId = model.selectedClubId();
    if (!clubId) {
        auto box = MessageBoxEvent::infos(
            platform::escape(translator.getText("clubselection_no_club_selected")), translator.getText("ok"));
        modules.dispatchEvent(box);
        return;
    }
    const auto result = validator.validateName(event.clubName);
    if (!result.isSuccess()) {
        auto box = MessageBoxEvent::infos(errors.build(result.errorItems()), translator.getText("ok"));
        modules.dispatchEvent(box);
        return;
    }
    auto waiting =
        MessageBoxEvent::waiting(platform::escape(translator.getText("clubselection_club_creation")));
    modules.dispatchEvent(waiting);
    if (!colors.hasPalette()) {
        // The colours come from the catalogue's palettes: the choice leaves once they are there.
        model.pendingClubName = event.clubName;
        return;
    }
    protocol::PredefinedClubSelectionMessage message;
    message.clubId = *clubId;
    message.clubName = event.clubName;
    message.paletteId = colors.paletteId();
    message.firstColorIsDark = colors.mainColorIsDark();
    message.firstColor = network::ProtocolMessageBuilder::colorData(colors.mainColor());
    message.secondColor = network::ProtocolMessageBuilder::colorData(colors.alternateColor());
    message.patternColor = network::ProtocolMessageBuilder::colorData(colors.sigilColor());
    // The ids picked in the catalogue's lists are cast straight to the protocol's enums, so both
    // must use the same numbers.
    message.sigilBackground = static_cast<protocol::SigilBackground>(model.sigilBackground());
    message.sigilCharge = static_cast<protocol::SigilCharge>(model.sigilCharge());
    pipeline->sendRequest(std::move(message));
}

// The event's text is plain, so it is escaped before it goes into the box.
void ValidationErrorCommand::execute() {
    auto box = MessageBoxEvent::infos(platform::escape(event.text), translator.getText("ok"));
    modules.dispatchEvent(box);
}

} // namespace brellum::client::clubselection
