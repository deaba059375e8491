#pragma once
// The club editor as a screen module: its context installs the session part shared with the
// character editor and its own part, keeps one edited club and one colour choice, and the module
// shows the loading view until the character and sigil art have loaded, then the editor.

#include "client/assets/art_libs.h"
#include "client/club/club_model.h"
#include "client/clubcustomisation/club_editor_view.h"
#include "client/illustrations/illustrations.h"
#include "client/network/builders.h"
#include "client/premiumservice/brellumer_edition.h"
#include "client/premiumservice/editor_module.h"
#include "platform/modules.h"
#include "toolkit/utils/shortcuts.h"

namespace brellum::sprites {
class SpindrelProxy;
}

namespace brellum::client::clubcustomisation {

struct Views {
    static constexpr std::uint32_t LOADING_VIEW = 1, CLUB_EDITOR_VIEW = 2, BRELLUMER_EDITOR_VIEW = 3;
};

using premiumservice::LobbyPipeline;

/// The catalogue's palette of the edited club (its first usable one when it lacks that id) and the
/// club's three colours looked up in it. The club's colours are read before the choice changes,
/// since each change of the choice is written back into the club at once.
struct UpdateClubEditionColorSelectionCommand {
    const premiumservice::PremiumContentModel& catalogue;
    premiumservice::ClubColorSelectionModel& colors;
    premiumservice::ClubEditionModel& edition;
    void execute();
};

struct ApplySelectedColorsCommand {
    premiumservice::ClubEditionModel& edition;
    const premiumservice::ClubColorSelectionEvent& event;
    void execute() {
        const auto& c = event.clubColorSelection;
        edition.updateColors(c.paletteId(), c.mainColor(), c.alternateColor(), c.sigilColor());
    }
};

/// The edited club for the accepted session: the player's club for its look, a blank club keeping
/// only the character ids and the record for a full team; then its colours in the choice.
struct ClubCustomisationSessionAcceptedCommand {
    premiumservice::ClubEditionModel& edition;
    const club::ClubModel& clubs;
    const club::ClubBrellumerFactory& factory;
    const i18n::ITranslator& translator;
    platform::ModuleDispatcher& modules;
    const premiumservice::PremiumContentModel& catalogue;
    premiumservice::ClubColorSelectionModel& colors;
    const toolkit::NetworkMessageEvent& event;
    void execute();
};

struct SelectClubNameForClubCustoCommand {
    premiumservice::ClubEditionModel& edition;
    const ClubNameEvent& event;
    void execute() { edition.setClubName(event.text); }
};

/// A locked or unknown sigil part is not applied; a locked one offers the store.
struct SelectSigilChargeForClubCustoCommand {
    const premiumservice::ItemAvailabilityChecker& checker;
    const premiumservice::PremiumContentModel& catalogue;
    premiumservice::ClubEditionModel& edition;
    const toolkit::ui::IndexEvent& event;
    void execute();
};

struct SelectSigilBackgroundForClubCustoCommand {
    const premiumservice::ItemAvailabilityChecker& checker;
    const premiumservice::PremiumContentModel& catalogue;
    premiumservice::ClubEditionModel& edition;
    const toolkit::ui::IndexEvent& event;
    void execute();
};

/// Takes the typed name, checks the whole club and asks before anything leaves.
struct ClubCustomisationConfirmCommand {
    static constexpr platform::EventType<platform::Event> SEND_CLUB_CUSTOMISATION{
        "com.zizivazadadir.brellum.client.premiumservice.clubcustomisation.controller."
        "ClubCustomisationConfirmCommand.SEND_CLUB_CUSTOMISATION"};
    premiumservice::ClubEditionModel& edition;
    const premiumservice::ClubColorSelectionModel& colors;
    const premiumservice::ClubDataValidator& validator;
    const i18n::ITranslator& translator;
    platform::ModuleDispatcher& modules;
    const ClubNameEvent& event;
    void execute();
};

/// The change message of the session's type behind a waiting box; the name leaves as typed.
struct SendClubCustomisationChangeCommand {
    LobbyPipeline pipeline;
    const premiumservice::ClubEditionModel& edition;
    const premiumservice::ClubColorSelectionModel& colors;
    const i18n::ITranslator& translator;
    platform::ModuleDispatcher& modules;
    void execute();
};

/// Opens the character editor on the clicked character of the club as edited so far.
struct EditBrellumerCommand {
    const premiumservice::ClubEditionModel& edition;
    premiumservice::BrellumerEditionModel& brellumerEdition;
    platform::ModuleDispatcher& modules;
    platform::ContextDispatcher& context;
    const illustrations::BrellumerClickedEvent& event;
    void execute();
};

/// Takes the edited character back into the club once it has a valid name of its own and a class;
/// the role counts wait for the whole club's confirmation. Nothing is sent.
struct ApplyBrellumerEditionCommand {
    const premiumservice::BrellumerEditionModel& brellumerEdition;
    premiumservice::ClubEditionModel& edition;
    const premiumservice::ClubDataValidator& validator;
    const i18n::ITranslator& translator;
    platform::ModuleDispatcher& modules;
    platform::ContextDispatcher& context;
    void execute();
};

/// Back to the club as it was before the character was opened.
struct CancelBrellumerEditionCommand {
    platform::ContextDispatcher& context;
    void execute();
};

/// A debugging aid: the player's club again, each character in the default palette of its class
/// (or hero) with that palette's first colours, under the name "Debug Club" and a plain sigil.
struct DebugAutoFillTeamCustoCommand {
    const club::ClubModel& clubs;
    premiumservice::ClubEditionModel& edition;
    const club::ClubBrellumerFactory& factory;
    const premiumservice::PremiumContentModel& catalogue;
    void execute();
};

class ClubCustomisationModuleContext : public platform::Context {
public:
    /// Ctrl+Space in debug mode; the constant's name and its string's last word differ.
    static constexpr platform::EventType<platform::Event> DEBUG_AUTO_FILL_TEAM_CUSTO{
        "com.zizivazadadir.brellum.client.premiumservice.clubcustomisation.module."
        "ClubCustomisationModuleContext.DEBUG_FILL_TEAM_CUSTO"};
    explicit ClubCustomisationModuleContext(platform::Injector& parent);
    void startup() override;
    /// The shortcuts' key listeners go first, then the context with its parts.
    void dispose() override;

private:
    std::shared_ptr<toolkit::utils::IShortcutManager> _shortcuts;
};

/// The club editor's commands, models and screen, and its bundle with a sprite engine of its own,
/// reset when the module goes so that the next screen starts it afresh.
class ClubEditorContextPart : public platform::ContextPart {
public:
    void configure(platform::Context& context) override;
    void dispose(platform::Injector& injector) override;

private:
    std::shared_ptr<sprites::SpindrelProxy> _engine;
};

class ClubCustomisationModule : public premiumservice::PremiumServiceBaseModule {
public:
    explicit ClubCustomisationModule(platform::Injector& parent);

protected:
    void startupComplete() override;
    void loadComplete() override;

private:
    platform::Listener _editorShown;
};

/// The editor in the root's screen table (with the chat, preloading kept, no tab order).
void installClubCustomisation(platform::Context& root);

} // namespace brellum::client::clubcustomisation
