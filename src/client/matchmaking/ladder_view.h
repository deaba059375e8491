#pragma once
// The ladder screen: six rows of one sub-league with sigils and podium colours, the player's club
// card and own score, a league and a sub-league selector, four paging arrows around an editable
// position field, a nickname search, a see-my-place button and the way back. The skins are symbols
// of the library "ui_ladder"; the sigils come from the character art the home module loads.

#include "client/matchmaking/ladder.h"
#include "client/matchmaking/matchmaking_views.h"
#include "client/shell/brellum_mediator.h"
#include "client/shell/color_scheme.h"
#include "toolkit/ui/item_selector.h"

#include <array>

namespace brellum::client::matchmaking {

/// The tab strip: frames "first", "second" and "third" show the general, tournaments and guild tab
/// as active; the visibility of each tab is applied again once the clip shows the chosen frame.
class LadderTabs : public toolkit::ui::ArtworkInstanceContainer {
public:
    static constexpr const char* GENERAL = "first";
    static constexpr const char* TOURNAMENTS = "second";
    static constexpr const char* GUILD = "third";
    void setGeneralTabVisibility(bool visible);
    void setTournamentTabVisibility(bool visible);
    void setGuildTabVisibility(bool visible);
    void setActiveTab(const std::string& label);
    const std::string& activeTab() const { return _active; }

protected:
    void initArtworkInstances() override;

private:
    void applyVisibility();
    std::shared_ptr<platform::DisplayObject> _general, _tournament, _guild;
    bool _generalVisible = true, _tournamentVisible = true, _guildVisible = true;
    std::string _active;
    platform::Listener _waitFrame;
};

class LadderLine : public toolkit::ui::BaseComponent {
public:
    void setOrderNumber(const std::string& t) { _orderNumber->setText(t); }
    void setAccountName(const std::string& t) { _accountName->setText(t); }
    void setGrade(const std::string& t) { _grade->setText(t); }
    void setTeamName(const std::string& t) { toolkit::ui::setTextFitted(*_teamName, t); }
    void setStats(const std::string& t) { _stats->setText(t); }
    void setTotalScore(const std::string& t) { _totalScore->setText(t); }
    void setBackgroundColor(std::uint32_t rgb) { _background->setColor(rgb); }
    std::uint32_t backgroundColor() const { return _background->color(); }
    /// Puts the sigil into "blasonSprite" once; null leaves the line without one.
    void setBlason(std::shared_ptr<premiumservice::Blason> blason);
    const std::shared_ptr<premiumservice::Blason>& blason() const { return _blason; }
    const std::shared_ptr<platform::TextField>& field(const std::string& name) const;

protected:
    void initArtworkInstances() override;

private:
    std::shared_ptr<platform::TextField> _orderNumber, _accountName, _grade, _teamName, _stats, _totalScore;
    std::shared_ptr<platform::DisplayObjectContainer> _blasonHolder;
    std::shared_ptr<premiumservice::Blason> _blason;
    std::shared_ptr<toolkit::ui::ColorableZone> _background;
};

/// One line of a selector's list: a label, an id and a league cube.
class LeagueLine : public toolkit::ui::BaseComponentItem {
public:
    const std::shared_ptr<LeagueCube>& icon() const { return _icon; }

protected:
    void initArtworkInstances() override;

private:
    std::shared_ptr<LeagueCube> _icon;
};

class LeagueSelector : public toolkit::ui::ItemSelector {
public:
    const std::shared_ptr<LeagueCube>& icon() const { return _icon; }
    /// The id of the selected line, if the list has one.
    std::optional<int> selectedId() const;
    /// Selects the first line with that id without raising anything; none found keeps the selection.
    void selectId(int id);

protected:
    void initArtworkInstances() override;
    void onConstruct() override;

private:
    std::shared_ptr<LeagueCube> _icon;
    platform::Listener _picked;
};

class LadderPanel : public toolkit::ui::ArtworkInstanceContainer {
public:
    static constexpr int LINES_AMOUNT = 6;
    /// Throws std::out_of_range "A LadderLine Index must be between 0 and 5 !".
    LadderLine& getLine(int i) const;
    void showNavigationBox(bool shown);
    void showSearchPlayerBox(bool shown);

    std::shared_ptr<MyClubCard> clubCard;
    std::shared_ptr<toolkit::ui::Button> generalTabButton, tournamentTabButton, guildTabButton, backButton,
        seeMyPlaceButton, fastPreviousIndexButton, previousIndexButton, nextIndexButton, fastNextIndexButton;
    std::shared_ptr<LadderTabs> ladderTabs;
    std::shared_ptr<LeagueSelector> leagueSelector, subLeagueSelector;
    std::shared_ptr<platform::TextField> searchPlayerLabel, searchPlayerName, currentIndex;

protected:
    void initArtworkInstances() override;

private:
    std::array<std::shared_ptr<LadderLine>, LINES_AMOUNT> _lines;
    std::vector<std::shared_ptr<platform::DisplayObject>> _navigationBox, _searchBox;
};

class LadderView : public platform::Sprite {
public:
    static constexpr const char* SYMBOL = "ui_ladder:LadderPanelUI";
    static constexpr const char* LINE_SYMBOL = "ui_ladder:LeagueLineUI";
    /// The blue ring inside the line of a player found by a search, seen on every row colour.
    static constexpr platform::GlowFilter FOUND_RING{0x2A6FD6, 1, 10, 10, 6, true};

    LadderView(const i18n::ITranslator& translator, const shell::IColorScheme& colors,
               const platform::ArtLibraries& libraries, const assets::ArtLibRegistry& registry,
               const config::IBrellumConfig& config);

    const std::shared_ptr<LadderPanel>& panel() const { return _panel; }
    /// `foundIndex`: the place of the player a search found, whose line is marked; 0 for none.
    void update(const std::optional<LadderRow>& ownRow, unsigned firstDisplayedIndex,
                const std::vector<LadderRow>& rows, int league, int subLeague,
                const club::ClubModel& clubModel, unsigned foundIndex = 0);
    void updateSubLeagues(const std::vector<int>& leagues, const std::vector<std::uint32_t>& subLeagues);
    void updateLeaguesSelectors(int league, int subLeague);

    /// The nickname, club, rank with score and record, one per line, as plain text.
    static std::string lineTooltip(const LadderRow& row, const std::string& score, const std::string& stats);

private:
    void fillLine(LadderLine& line, const LadderRow* row, bool highlighted, bool found);
    toolkit::ui::ComponentItem makeLine(int id, const std::string& label, int frameOf, bool league);

    const i18n::ITranslator& _translator;
    const shell::IColorScheme& _colors;
    const platform::ArtLibraries& _libraries;
    const assets::ArtLibRegistry& _registry;
    const config::IBrellumConfig& _config;
    std::shared_ptr<LadderPanel> _panel;
    platform::Listeners _listeners;
};

class LadderMediator : public shell::BrellumMediator {
public:
    LadderMediator(LadderView& view, const LadderModel& model, platform::ModuleDispatcher& modules,
                   platform::ContextDispatcher& context);
    void onRegister() override;
    /// Leading spaces skipped, then the leading digits; none, or below 1, gives nothing.
    static std::optional<int> readPosition(const std::string& text);

private:
    void redraw();
    LadderView& _view;
    const LadderModel& _model;
    platform::ContextDispatcher& _context;
};

void registerLadderClasses();

} // namespace brellum::client::matchmaking
