#pragma once
// The tournament screen: three tabs (running, past, future), the selected tournament's summary (name
// or picker, dates and progress, rounds, participants, countdown or mini ladder, stadium, price and
// rules, rewards by threshold), the tickets, the play button and the running matches to watch; and
// the tournament's full ladder, a slanted list of pooled lines with a search. Skins of "ui_tournament".

#include "client/matchmaking/match_creation_view.h"
#include "client/matchmaking/tournament_commands.h"
#include "client/premiumservice/premium_widgets.h"
#include "client/shell/brellum_mediator.h"
#include "client/shell/color_scheme.h"
#include "toolkit/ui/item_selector.h"
#include "toolkit/ui/scrolling.h"

#include <array>
#include <set>

namespace brellum::client::matchmaking {

/// The refresh button of the tournament screens: the premium catalogue's own mediator leaves it be.
class TournamentRefreshButton : public premiumservice::RefreshButton {};

class TournamentMatchesDropDownList : public toolkit::ui::ItemSelector {};

/// One entry of either drop-down list: a tournament, or a running match.
class TournamentListItem : public toolkit::ui::BaseComponentItem {
public:
    std::int64_t tournamentId = 0;

protected:
    void initArtworkInstances() override;
};

class TournamentCountdown : public toolkit::ui::ArtworkInstanceContainer {
public:
    void setTopField(const std::string& t) { _top->setText(t); }
    /// The day count and its "and" show only when a whole day is left: "0 days" says nothing.
    void setDayField(const std::string& t, bool wholeDaysLeft = true) {
        _day->setText(t);
        _day->visible = _and->visible = wholeDaysLeft;
    }
    void setAndField(const std::string& t) { _and->setText(t); }
    void setTimeField(const std::string& t) { _time->setText(t); }
    void setBottomField(const std::string& t) { _bottom->setText(t); }
    std::string timeText() const { return _time->text(); }
    std::string dayText() const { return _day->text(); }

protected:
    void initArtworkInstances() override;

private:
    std::shared_ptr<platform::TextField> _top, _day, _and, _time, _bottom;
};

/// Four threshold pictures, each stopped at its reward's frame; the presenter answers with one tooltip.
class RewardsPresenter : public toolkit::ui::BaseComponent {
public:
    void updateRewards(int first, int second, int third, int fourth);
    void setTitles(const std::array<std::string, 4>& titles);
    const std::shared_ptr<platform::MovieClip>& visual(std::size_t i) const { return _visuals.at(i); }
    const std::shared_ptr<platform::TextField>& title(std::size_t i) const { return _titles.at(i); }
    /// The presenter's one tooltip, with the medals of its markers; an empty one shows none.
    void setRewardsTooltip(platform::Markup text, toolkit::ui::GraphicElements medals) {
        setTooltip(std::move(text), std::move(medals));
    }

protected:
    void initArtworkInstances() override;
    void onConstruct() override;

private:
    std::array<std::shared_ptr<platform::MovieClip>, 4> _visuals;
    std::array<std::shared_ptr<platform::TextField>, 4> _titles;
};

/// The reward tooltip: a bold title, then a paragraph for each threshold with a reward, whose medal
/// markers "[0]", "[1]" and "[2]" are the inline graphics of the medal list.
class TournamentRewardTooltipFactory {
public:
    explicit TournamentRewardTooltipFactory(const i18n::ITranslator& translator)
        : _translator(translator) {}
    /// Empty when no threshold has a reward.
    platform::Markup getTooltip(const TournamentData& tournament) const;

private:
    const i18n::ITranslator& _translator;
};

/// The medals that reward texts show in place of their markers "[0]" (gold), "[1]" (iron) and
/// "[2]" (copper), drawn from the tournament art at the height of a line of text. Each medal is a
/// widget of its own whose tooltip names its token and says what it is for.
class TournamentTextZoneRewardElements {
public:
    TournamentTextZoneRewardElements(const platform::ArtLibraries& libraries,
                                     const i18n::ITranslator& translator)
        : _libraries(libraries)
        , _translator(translator) {}
    /// The translated reward text, escaped, with each marker made an inline graphic of its number.
    static platform::Markup markup(const std::string& text);
    /// The three factories of the markers: gold, iron and copper, each call a new medal widget.
    toolkit::ui::GraphicElements elementsList() const;
    /// The tooltip of a token's medal: its name, a blank line and its description.
    std::string medalTooltip(int token) const;

private:
    const platform::ArtLibraries& _libraries;
    const i18n::ITranslator& _translator;
};

class Tournament : public toolkit::ui::ArtworkInstanceContainer {
public:
    std::shared_ptr<toolkit::ui::Button> helpButton, backButton, ticketsButton, runningTab, pastTab,
        futureTab, playButton;
    std::shared_ptr<TournamentRefreshButton> refreshButton;
    std::shared_ptr<TournamentMatchesDropDownList> matchesList;
    std::shared_ptr<platform::DisplayObjectContainer> content;
    std::shared_ptr<platform::TextField> nameField, stadiumNameField, participantCount;
    std::shared_ptr<platform::DisplayObject> nameBackground;
    std::shared_ptr<toolkit::ui::ItemSelector> tournamentList;
    std::shared_ptr<premiumservice::StadiumPreview> stadiumPreview;
    std::shared_ptr<toolkit::ui::TextZone> stadiumRules, tournamentRules;
    std::shared_ptr<toolkit::ui::TimeGauge> timeGauge;
    std::shared_ptr<platform::TextField> roundsProgression;
    std::shared_ptr<RewardsPresenter> rewards;
    std::shared_ptr<TournamentCountdown> countdown;
    std::shared_ptr<toolkit::ui::PlaceHolder> miniLadderHolder;

protected:
    void initArtworkInstances() override;
};

class TournamentMiniLadderItem : public toolkit::ui::BaseComponent {
public:
    std::shared_ptr<platform::TextField> rank, nickname, points, eliminated;
    std::shared_ptr<toolkit::ui::ColorableZone> background;

protected:
    void initArtworkInstances() override;
};

/// At most five lines: the podium, the player's own line and the last rewarded one, by rank.
class TournamentMiniLadderUIImpl : public platform::Sprite {
public:
    static constexpr std::size_t LINES = 5;
    TournamentMiniLadderUIImpl(const i18n::ITranslator& translator, const shell::IColorScheme& colors,
                               const platform::ArtLibraries& libraries);
    void update(const TournamentData& tournament);
    const std::shared_ptr<toolkit::ui::Button>& fullLadderButton() const { return _fullLadderButton; }
    std::vector<std::shared_ptr<TournamentMiniLadderItem>> lines() const;

private:
    const i18n::ITranslator& _translator;
    const shell::IColorScheme& _colors;
    const platform::ArtLibraries& _libraries;
    std::shared_ptr<toolkit::ui::ArtworkInstanceContainer> _skin;
    std::shared_ptr<toolkit::ui::Button> _fullLadderButton;
    std::array<std::shared_ptr<toolkit::ui::PlaceHolder>, LINES> _holders;
};

class TournamentView : public platform::Sprite {
public:
    static constexpr const char* SYMBOL = "ui_tournament:TournamentUI";

    TournamentView(const StadiumDescriptionTextBuilder& descriptions, const i18n::ITranslator& translator,
                   const TournamentNameBuilder& names, const ServerTime& serverTime,
                   CountdownModel& countdown, std::shared_ptr<TournamentMiniLadderUIImpl> miniLadder,
                   const TournamentRewardTooltipFactory& rewardTooltips,
                   const platform::ArtLibraries& libraries);

    const std::shared_ptr<Tournament>& skin() const { return _skin; }
    const std::shared_ptr<TournamentMiniLadderUIImpl>& miniLadder() const { return _miniLadder; }
    void updateTournamentContent(int state, const TournamentPtr& tournament, const TournamentMap& past,
                                 const TournamentMap& future, bool runningExists);
    void refreshTimeGauge(const TournamentData& tournament, int state);
    void udapteTicketCount(std::uint32_t count);

private:
    void updatePlayButton(int state, const TournamentData* tournament, double now);
    void updateSummary(const TournamentData& tournament, double now);
    void updateListAndTitle(int state, const TournamentData& tournament, const TournamentMap& past,
                            const TournamentMap& future);
    void startCountdown(double target, const char* bottom);
    void resetCountdown();
    double now() const;

    const StadiumDescriptionTextBuilder& _descriptions;
    const i18n::ITranslator& _translator;
    const TournamentNameBuilder& _names;
    const ServerTime& _serverTime;
    CountdownModel& _countdown;
    std::shared_ptr<TournamentMiniLadderUIImpl> _miniLadder;
    const TournamentRewardTooltipFactory& _rewardTooltips;
    const platform::ArtLibraries& _libraries;
    TournamentTextZoneRewardElements _medals;
    std::shared_ptr<Tournament> _skin;
    platform::Listeners _listeners;
};

class TournamentMediator : public shell::BrellumMediator {
public:
    TournamentMediator(TournamentView& view, const TournamentsModel& model,
                       const premiumservice::PremiumContentModel& catalogue,
                       platform::ModuleDispatcher& modules, platform::ContextDispatcher& context);
    void onRegister() override;

private:
    void fill();
    TournamentView& _view;
    const TournamentsModel& _model;
    const premiumservice::PremiumContentModel& _catalogue;
    platform::ContextDispatcher& _context;
};

class TournamentMatchesListMediator : public platform::Mediator {
public:
    TournamentMatchesListMediator(TournamentMatchesDropDownList& list, const i18n::ITranslator& translator,
                                  const platform::ArtLibraries& libraries,
                                  platform::ModuleDispatcher& modules, platform::ContextDispatcher& context)
        : _list(list)
        , _translator(translator)
        , _libraries(libraries)
        , _modules(modules)
        , _context(context) {}
    void onRegister() override;

private:
    TournamentMatchesDropDownList& _list;
    const i18n::ITranslator& _translator;
    const platform::ArtLibraries& _libraries;
    platform::ModuleDispatcher& _modules;
    platform::ContextDispatcher& _context;
};

/// Makes a list entry of the tournament screens' lists.
std::shared_ptr<TournamentListItem> makeTournamentListItem(const platform::ArtLibraries& libraries,
                                                           std::int64_t id, const std::string& label);

void registerTournamentClasses();

} // namespace brellum::client::matchmaking
