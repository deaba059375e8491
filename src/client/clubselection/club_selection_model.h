#pragma once
// The first club of a new account: the predefined clubs the lobby offers, which one is shown, the
// chosen sigil and colours, and the commands behind each action of the club selection screen.

#include "client/club/club_model.h"
#include "client/i18n/translator.h"
#include "client/network/rules_receiver.h"
#include "client/premiumservice/color_selection.h"
#include "client/premiumservice/names.h"
#include "client/shell/message_box.h"
#include "net/pipeline.h"
#include "platform/context.h"
#include "toolkit/utils/network_event.h"

#include <map>
#include <optional>

namespace brellum::client::clubselection {

#define BRELLUM_CLUB_SELECTION_EVENT(NAME) "com.zizivazadadir.brellum.client.clubselection." NAME

class ClubSelectionModel;

struct ClubSelectionEvent : platform::Event {
    ClubSelectionEvent(std::string type, const ClubSelectionModel& model)
        : Event(std::move(type))
        , clubSelection(model) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<ClubSelectionEvent>(*this); }
    const ClubSelectionModel& clubSelection;
};

struct SendClubSelectionEvent : platform::Event {
    static constexpr const char* EVENT = BRELLUM_CLUB_SELECTION_EVENT("event.SendClubSelectionEvent.EVENT");
    explicit SendClubSelectionEvent(std::string clubName)
        : Event(EVENT)
        , clubName(std::move(clubName)) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<SendClubSelectionEvent>(*this); }
    const std::string clubName;
};

struct ValidationErrorEvent : platform::Event {
    static constexpr const char* EVENT = BRELLUM_CLUB_SELECTION_EVENT("event.ValidationErrorEvent.EVENT");
    explicit ValidationErrorEvent(std::string text)
        : Event(EVENT)
        , text(std::move(text)) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<ValidationErrorEvent>(*this); }
    const std::string text; // plain
};

/// One per screen: the clubs it was opened with, the shown one, its colours and sigil.
class ClubSelectionModel {
public:
    static constexpr const char* CLUB_UPDATED =
        BRELLUM_CLUB_SELECTION_EVENT("model.ClubSelectionModel.CLUB_UPDATED");
    static constexpr const char* SIGIL_UPDATED =
        BRELLUM_CLUB_SELECTION_EVENT("model.ClubSelectionModel.SIGIL_UPDATED");

    /// Keeps the player's predefined clubs as they are now.
    ClubSelectionModel(const club::ClubModel& playerClub, const club::ClubBrellumerFactory& factory,
                       platform::ContextDispatcher& context);

    /// Both wrap; with no club they do nothing.
    void selectNextClub();
    void selectPreviousClub();
    /// Keeps the colours; the figures are drawn in the main colour.
    void updateColors(toolkit::Color3 main, toolkit::Color3 alternate, toolkit::Color3 sigil);
    int sigilBackground() const { return _sigilBackground; }
    int sigilCharge() const { return _sigilCharge; }
    /// Every write raises SIGIL_UPDATED, also with the value already held.
    void setSigilBackground(int value);
    void setSigilCharge(int value);

    std::uint32_t clubsCount() const { return static_cast<std::uint32_t>(_clubs.size()); }
    std::int32_t selectedClubIndex() const { return _index; }
    const std::shared_ptr<club::ClubModel>& selectedClub() const { return _selected; }
    std::optional<std::uint64_t> selectedClubId() const;
    /// The shown club's characters in the main colour (black before any colour); none without a club.
    std::optional<std::vector<club::ClubBrellumerPtr>> selectedClubBrellumers() const;
    std::map<protocol::Role, int> brellumerCountByRole() const;
    std::optional<toolkit::Color3> mainColor() const { return _main; }
    std::optional<toolkit::Color3> alternateColor() const { return _alternate; }
    std::optional<toolkit::Color3> sigilColor() const { return _sigil; }

    /// A name sent while the catalogue held no palette yet: it leaves once one arrives.
    std::optional<std::string> pendingClubName;

private:
    void select(std::int32_t index);
    void raise(const char* type);
    const club::ClubBrellumerFactory& _factory;
    platform::ContextDispatcher& _context;
    std::vector<std::shared_ptr<club::ClubModel>> _clubs;
    std::int32_t _index = -1;
    std::shared_ptr<club::ClubModel> _selected;
    std::optional<toolkit::Color3> _main, _alternate, _sigil;
    int _sigilBackground = 1, _sigilCharge = 1;
};

using LobbyPipeline = platform::Named<net::ChannelPipeline, "LOBBY">;

/// 1400: the offered clubs into the player's club model, then the club selection screen. The
/// server's rules come first: the characters' roles are read from them.
struct PredefinedClubsCommand {
    club::ClubModel& clubs;
    club::RulesConstants& rules;
    const network::RulesConstantsReceiver& received;
    const club::ClubBrellumerFactory& factory;
    platform::ModuleDispatcher& modules;
    const toolkit::NetworkMessageEvent& event;
    void execute();
};

/// The first usable club palette of the catalogue with its first colours, the main one dark; a
/// catalogue without one leaves the choice as it is. Sends a name that waited for it.
struct UpdateClubSelectionColorSelectionCommand {
    const premiumservice::PremiumContentModel& catalogue;
    premiumservice::ClubColorSelectionModel& colors;
    ClubSelectionModel& model;
    platform::ContextDispatcher& context;
    void execute();
};

struct ApplySelectedColorsCommand {
    ClubSelectionModel& model;
    const premiumservice::ClubColorSelectionEvent& event;
    void execute() {
        const auto& c = event.clubColorSelection;
        model.updateColors(c.mainColor(), c.alternateColor(), c.sigilColor());
    }
};

struct DisplayPreviousClubCommand {
    ClubSelectionModel& model;
    void execute() { model.selectPreviousClub(); }
};

struct DisplayNextClubCommand {
    ClubSelectionModel& model;
    void execute() { model.selectNextClub(); }
};

/// A locked sigil part offers the store and is not applied.
struct SelectSigilBackgroundForClubSelectionCommand {
    const premiumservice::ItemAvailabilityChecker& checker;
    const premiumservice::PremiumContentModel& catalogue;
    ClubSelectionModel& model;
    const toolkit::ui::IndexEvent& event;
    void execute();
};

struct SelectSigilChargeForClubSelectionCommand {
    const premiumservice::ItemAvailabilityChecker& checker;
    const premiumservice::PremiumContentModel& catalogue;
    ClubSelectionModel& model;
    const toolkit::ui::IndexEvent& event;
    void execute();
};

/// Checks the choice and sends it (2400) behind a waiting box; the name leaves as typed.
struct SendClubSelectionCommand {
    club::ClubModel& clubs;
    ClubSelectionModel& model;
    const premiumservice::ClubColorSelectionModel& colors;
    const premiumservice::ClubNameValidator& validator;
    const premiumservice::InvalidNameErrorTextBuilder& errors;
    LobbyPipeline pipeline;
    const i18n::ITranslator& translator;
    platform::ModuleDispatcher& modules;
    const SendClubSelectionEvent& event;
    void execute();
};

struct ValidationErrorCommand {
    const i18n::ITranslator& translator;
    platform::ModuleDispatcher& modules;
    const ValidationErrorEvent& event;
    void execute();
};

#undef BRELLUM_CLUB_SELECTION_EVENT

} // namespace brellum::client::clubselection
