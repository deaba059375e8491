#pragma once
// The home panel: the club card (sigil, name, ladder position, record, league cube), the picture of
// the club's characters, the premium panel (credits, team buttons, the list of characters) and the
// ways out (Play, Tutorial, Tournament, Ladder, the social link). The skins are symbols of the
// library "ui_home"; the sigil and the class cubes come from the character art that the module
// loads, so the views put them into their holders.

#include "client/assets/art_libs.h"
#include "client/club/club_model.h"
#include "client/config/brellum_config.h"
#include "client/facebook/facebook_model.h"
#include "client/i18n/translator.h"
#include "client/illustrations/illustrations.h"
#include "client/premiumservice/premium_content.h"
#include "client/premiumservice/premium_widgets.h"
#include "client/premiumservice/sessions.h"
#include "client/shell/brellum_mediator.h"
#include "toolkit/ui/widgets.h"

#include <array>
#include <functional>
#include <memory>

namespace brellum::client::matchmaking {

/// The module's sub-views; they travel on the module's own context only.
struct Views {
    static constexpr std::uint32_t WELCOME = 1, MATCH_CREATION = 2, TOURNAMENT = 3, TOURNAMENT_LADDER = 4,
                                   LADDER = 5;
};

/// Where the character art of the home screen lives, under the resource root.
struct HomeArt {
    static std::string sigils(const config::IBrellumConfig& config) {
        return config.resourceRoot + "assets/artworks/sigils.lib";
    }
    static std::string cubes(const config::IBrellumConfig& config) {
        return config.resourceRoot + "assets/artworks/brellumer-cubes.lib";
    }
    static std::shared_ptr<premiumservice::Blason> blason(const assets::ArtLibRegistry& registry,
                                                          const config::IBrellumConfig& config);
    static std::shared_ptr<premiumservice::ClassCube> cube(const assets::ArtLibRegistry& registry,
                                                           const config::IBrellumConfig& config);
};

/// Frames 1 to 5 are the leagues, then one frame per seven sub-leagues, the last one "no league".
class LeagueCube : public platform::MovieClip {
public:
    static constexpr int SUBLEAGUE_FRAME_OFFSET = 5;
    void setLeague(int league);
    void setSubleague(int subleague);
};

class MyClubCard : public toolkit::ui::ArtworkInstanceContainer {
public:
    /// Puts the sigil into "blasonSprite"; a card without one shows no sigil.
    void setBlason(std::shared_ptr<premiumservice::Blason> blason);
    const std::shared_ptr<premiumservice::Blason>& blason() const { return _blason; }
    void setTeamName(const std::string& name) { toolkit::ui::setTextFitted(*_teamName, name); }
    void setLadderPosition(const std::string& text) { _ladderPosition->setText(text); }
    void setStats(const std::string& text) { _stats->setText(text); }
    void setTotalScore(const std::string& text) { _totalScore->setText(text); }
    const std::shared_ptr<LeagueCube>& leagueIcon() const { return _leagueIcon; }
    /// Name, sigil with its colours, ladder position, record, empty total score, league cube.
    void fill(const club::ClubInformation& club, const i18n::ITranslator& translator);

protected:
    void initArtworkInstances() override;

private:
    std::shared_ptr<platform::DisplayObjectContainer> _blasonHolder;
    std::shared_ptr<premiumservice::Blason> _blason;
    std::shared_ptr<platform::TextField> _teamName, _ladderPosition, _stats, _totalScore;
    std::shared_ptr<LeagueCube> _leagueIcon;
};

class CreditsIndicator : public toolkit::ui::BaseComponent {
public:
    void setValue(std::uint32_t value);

protected:
    void initArtworkInstances() override;

private:
    std::shared_ptr<platform::TextField> _value;
};

class BrellumerLine : public toolkit::ui::BaseComponent {
public:
    const std::optional<club::BrellumerId>& id() const { return _id; }
    void setCube(std::shared_ptr<premiumservice::ClassCube> cube);
    void update(club::BrellumerId id, const std::string& name, int skinId, int classSkinId);
    const std::shared_ptr<toolkit::ui::Button>& appearanceCustomisationButton() const { return _appearance; }
    const std::shared_ptr<toolkit::ui::Button>& attributesCustomisationButton() const { return _attributes; }
    const std::shared_ptr<toolkit::ui::ColorableZone>& bcg() const { return _bcg; }
    const std::shared_ptr<platform::TextField>& nameField() const { return _name; }

protected:
    void initArtworkInstances() override;

private:
    std::shared_ptr<platform::DisplayObjectContainer> _cubeHolder;
    std::shared_ptr<premiumservice::ClassCube> _cube;
    std::shared_ptr<platform::TextField> _name;
    std::shared_ptr<toolkit::ui::Button> _appearance, _attributes;
    std::shared_ptr<toolkit::ui::ColorableZone> _bcg;
    std::optional<club::BrellumerId> _id;
};

class BrellumersList : public toolkit::ui::ArtworkInstanceContainer {
public:
    static constexpr std::size_t LINE_COUNT = club::ClubModel::BRELLUMER_COUNT;
    const std::shared_ptr<BrellumerLine>& getLine(std::size_t i) const { return _lines.at(i); }

protected:
    void initArtworkInstances() override;

private:
    std::array<std::shared_ptr<BrellumerLine>, LINE_COUNT> _lines;
};

class PremiumServicesList : public toolkit::ui::ArtworkInstanceContainer {
public:
    static constexpr const char* CUSTO_CLUB = "persoTeam";
    static constexpr const char* PREDEF_CLUB = "predefTeam";

    void setBoxTitle(const std::string& title);
    const std::shared_ptr<BrellumersList>& brellumersList() const { return _brellumers; }
    void setExplain(const std::string& text) { _explain->setText(text); }
    void setTeamCreationCredits(std::uint32_t count, const std::string& tooltip);
    void setTeamLookCutomisationCredits(std::uint32_t count, const std::string& tooltip);
    void setTeamCompositionCredits(std::uint32_t count, const std::string& tooltip);
    void setBrellumerCustomisationCredits(std::uint32_t count, const std::string& tooltip);
    void setEditTeamButtonLabel(const std::string& label, const std::string& tooltip);
    void setCreateTeamButtonLabel(const std::string& label, const std::string& tooltip);
    void setPremiumServiceEnabled(bool enabled);
    void setEditTeamCallback(std::function<void()> callback) { _editTeam = std::move(callback); }
    void setNewTeamCallback(std::function<void()> callback) { _newTeam = std::move(callback); }
    /// Shows exactly the panel of the state; the state already set changes nothing.
    void setState(const std::string& state);
    const std::optional<std::string>& state() const { return _state; }
    const std::shared_ptr<platform::DisplayObjectContainer>& predefPanel() const { return _predef; }
    const std::shared_ptr<platform::DisplayObjectContainer>& custoPanel() const { return _custo; }
    /// The edit and new-team buttons of both panels.
    std::vector<std::shared_ptr<toolkit::ui::Button>> teamButtons() const;
    /// The two buttons of the predefined panel that stay disabled.
    std::vector<std::shared_ptr<toolkit::ui::Button>> disabledLabels() const;

protected:
    void initArtworkInstances() override;
    void onConstruct() override;

private:
    struct Panel {
        std::shared_ptr<platform::TextField> title;
        std::shared_ptr<CreditsIndicator> createTeam, teamLook, teamComposition, brellumer;
        std::shared_ptr<toolkit::ui::Button> editTeam, newTeam;
    };
    void eachPanel(const std::function<void(Panel&)>& f) {
        f(_predefParts);
        f(_custoParts);
    }
    std::shared_ptr<platform::DisplayObjectContainer> _predef, _custo;
    Panel _predefParts, _custoParts;
    std::shared_ptr<BrellumersList> _brellumers;
    std::shared_ptr<platform::TextField> _explain;
    std::shared_ptr<toolkit::ui::Button> _modifyBrellumerLabel, _modifyTeamCompositionLabel;
    std::function<void()> _editTeam, _newTeam;
    std::optional<std::string> _state;
    platform::Listeners _clicks;
};

class WelcomePanel : public toolkit::ui::ArtworkInstanceContainer {
public:
    const std::shared_ptr<MyClubCard>& clubCard() const { return _clubCard; }
    const std::shared_ptr<platform::DisplayObjectContainer>& illustrationHolder() const {
        return _illustrationHolder;
    }
    const std::shared_ptr<toolkit::ui::Button>& playButton() const { return _play; }
    const std::shared_ptr<toolkit::ui::Button>& tournamentButton() const { return _tournament; }
    const std::shared_ptr<toolkit::ui::Button>& standardTutoButton() const { return _tuto; }
    const std::shared_ptr<toolkit::ui::Button>& advancedTutoButton() const { return _advancedTuto; }
    const std::shared_ptr<toolkit::ui::Button>& ladderButton() const { return _ladder; }
    const std::shared_ptr<toolkit::ui::Button>& facebookButton() const { return _facebook; }
    const std::shared_ptr<PremiumServicesList>& premiumServicesList() const { return _premium; }

protected:
    void initArtworkInstances() override;

private:
    std::shared_ptr<MyClubCard> _clubCard;
    std::shared_ptr<platform::DisplayObjectContainer> _illustrationHolder;
    std::shared_ptr<toolkit::ui::Button> _play, _tournament, _tuto, _advancedTuto, _ladder, _facebook;
    std::shared_ptr<PremiumServicesList> _premium;
};

/// The home panel, one per module; it keeps its content while other sub-views are shown.
class WelcomeView : public platform::Sprite {
public:
    static constexpr const char* SYMBOL = "ui_home:WelcomePanelUI";
    static constexpr platform::EventType<client::premiumservice::CustomisationSessionRequestEvent>
        CUSTOMISATION_CLICKED{
            "com.zizivazadadir.brellum.client.matchmaking.view.WelcomeView.CUSTOMISATION_CLICKED"};

    WelcomeView(const illustrations::IllustrationViewFactory& illustrations,
                const config::IBrellumConfig& config, const i18n::ITranslator& translator,
                const platform::ArtLibraries& libraries, const assets::ArtLibRegistry& registry);

    const std::shared_ptr<WelcomePanel>& panel() const { return _panel; }
    const std::shared_ptr<illustrations::ClubIllustrationView>& illustration() const { return _illustration; }
    /// Name, sigil, ranking, the picture of the first ten characters, the list and the panel state.
    void updateClub(const club::ClubInformation& club, const club::ClubRoster& characters,
                    bool isPredefinedClub);
    void updateRanking(const club::RankingInformation& ranking);
    void updateCredits(const premiumservice::PremiumContentModel& catalogue);
    bool facebookConnected() const { return _facebookConnected; }
    void setFacebookConnected(bool connected);

private:
    const config::IBrellumConfig& _config;
    const i18n::ITranslator& _translator;
    std::shared_ptr<WelcomePanel> _panel;
    std::shared_ptr<illustrations::ClubIllustrationView> _illustration;
    bool _facebookConnected = false;
};

class WelcomeMediator : public shell::BrellumMediator {
public:
    WelcomeMediator(WelcomeView& view, const club::ClubModel& clubs,
                    const premiumservice::PremiumContentModel& catalogue, platform::ModuleDispatcher& modules,
                    platform::ContextDispatcher& context, const facebook::IFacebookModel& facebook);
    void onRegister() override;

private:
    WelcomeView& _view;
    platform::ContextDispatcher& _context;
};

/// Fills every club card of the module from the club model when it comes on screen.
class ClubCardMediator : public platform::Mediator {
public:
    ClubCardMediator(MyClubCard& card, const club::ClubModel& clubs, const i18n::ITranslator& translator)
        : _card(card)
        , _clubs(clubs)
        , _translator(translator) {}
    void onRegister() override;

private:
    MyClubCard& _card;
    const club::ClubModel& _clubs;
    const i18n::ITranslator& _translator;
};

void registerHomeClasses();

} // namespace brellum::client::matchmaking
