/*
 * Drives the tournament screen: a view that fills the artwork, mediators that join it to the
 * models and event dispatchers, and helpers for reward tooltips and the five-line mini ladder.
 * Artwork classes look up their children by instance name in initArtworkInstances, and the view
 * and ladder write into those pointers afterwards. TournamentMediator reads the model and pushes a
 * whole state through updateTournamentContent, which decides on the button, tabs, countdown or
 * ladder, list, gauge and rewards. Clicks run the other way, as events from the skin through the
 * view or mediator to the context or module dispatcher. One CountdownModel is shared by the
 * summary branches, so each of them has to restart or reset it.
 */
#include "client/matchmaking/tournament_view.h"

#include "audio/interface_sounds.h"
#include "client/i18n/lang_constants.h"
#include "client/shell/overlays/help_window.h"
#include "platform/art.h"
#include "platform/modules.h"
#include "protocol/schema.h"
#include "toolkit/logging/logger.h"

#include <algorithm>
#include <cmath>

namespace brellum::client::matchmaking {

using namespace toolkit::ui;
using platform::Event;
using platform::MouseEvent;
using S = TournamentState;

namespace {} // namespace

// Both lookups pass false and are tested for null, so artwork that lacks a hit zone is left as it
// is. The label is looked up inside the first test and is therefore resized only together with a
// hit zone.
void TournamentListItem::initArtworkInstances() {
    BaseComponentItem::initArtworkInstances();
    // Long names: the label and the hit zone reach 360 pixels.
    if (auto hit = getArtworkInstance<platform::DisplayObject>("hitzone", false)) {
        // Dividing the width by the current scale gives the unscaled width, so the result does not
        // depend on the scale set in the artwork. A zone 180 wide at scale 1 gets 2.0; the same
        // zone already at scale 2 measures 360, gives 180 again and stays at 2.0. The floor of 1.0
        // keeps an empty zone from dividing by zero.
        hit->scaleX = 360.0 / std::max(1.0, hit->width() / hit->scaleX);
        // Its box, not its scale: a stretched label would draw wide letters.
        if (auto label = getArtworkInstance<platform::TextField>("label", false))
            label->setSize(360, label->height());
    }
}

// The five fields are the ones TournamentView writes through the setters. Day and time follow the
// countdown's ticks, while the top, middle and bottom texts change only when a countdown is
// started or reset.
void TournamentCountdown::initArtworkInstances() {
    ArtworkInstanceContainer::initArtworkInstances();
    _top = getArtworkInstance<platform::TextField>("topFieldInstance");
    _day = getArtworkInstance<platform::TextField>("dayFieldInstance");
    _and = getArtworkInstance<platform::TextField>("andFieldInstance");
    _time = getArtworkInstance<platform::TextField>("timeFieldInstance");
    _bottom = getArtworkInstance<platform::TextField>("bottomFieldInstance");
}

void RewardsPresenter::initArtworkInstances() {
    BaseComponent::initArtworkInstances();
    // The order of these prefixes fixes the meaning of each slot: index 0 is the first threshold
    // in _visuals, in _titles, in setTitles and in the arguments of updateRewards.
    const char* names[] = {"first", "second", "third", "fourth"};
    for (std::size_t i = 0; i < 4; ++i) {
        _visuals[i] =
            getArtworkInstance<platform::MovieClip>(std::string(names[i]) + "ThresholdRewardVisualInstance");
        _titles[i] =
            getArtworkInstance<platform::TextField>(std::string(names[i]) + "ThresholdTitleFieldInstance");
    }
}

void RewardsPresenter::onConstruct() {
    BaseComponent::onConstruct();
    // One tooltip for the whole presenter: its children take no pointer.
    setMouseChildren(false);
    buttonMode = false;
    useHandCursor = false;
}

// Writes through pointers found by initArtworkInstances, so the presenter has to be built from its
// artwork before this is called. The view does it once in its constructor; later updates change
// only which titles are visible.
void RewardsPresenter::setTitles(const std::array<std::string, 4>& titles) {
    for (std::size_t i = 0; i < 4; ++i)
        _titles[i]->setText(titles[i]);
}

// Takes raw protocol numbers and uses the name of each reward as the frame label of its clip. Zero
// and negative values mean no reward, and a positive value without a name is treated the same way.
void RewardsPresenter::updateRewards(int first, int second, int third, int fourth) {
    const int values[] = {first, second, third, fourth};
    for (std::size_t i = 0; i < 4; ++i) {
        auto& clip = *_visuals[i];
        const auto name = protocol::nameOf(static_cast<protocol::TournamentReward>(values[i]));
        // No reward, or one this client has no picture for: the empty look, hidden.
        clip.visible = values[i] > 0 && name.has_value();
        // A threshold without a reward has nothing to title.
        _titles[i]->visible = clip.visible;
        // The name may be read only here, because visible is true just when the optional holds
        // one. The other branch also moves the clip to frame 1, so no picture from an earlier
        // tournament stays behind on it.
        if (clip.visible)
            clip.gotoAndStop(std::string(*name));
        else
            clip.gotoAndStop(1);
    }
}

// Turns the markers [0], [1] and [2] into image tags and escapes all the text between them. The
// variable from marks the end of what is already copied: in "Win [1] now" the bracket is at 4,
// "Win " is escaped, the tag is added, from becomes 7 and " now" is escaped at the end. A text
// without markers comes back simply escaped.
platform::Markup TournamentTextZoneRewardElements::markup(const std::string& text) {
    platform::Markup out;
    std::size_t from = 0;
    for (std::size_t at = text.find('['); at != std::string::npos; at = text.find('[', at + 1)) {
        // The length is tested first so that a bracket near the end never reads past the text. A
        // bracket that is no marker is skipped without moving from, and so stays in the output as
        // plain text. In "[[1]" the first bracket fails this test and the second one matches.
        if (at + 2 >= text.size() || text[at + 2] != ']' || text[at + 1] < '0' || text[at + 1] > '2')
            continue;
        out += platform::escape(std::string_view(text).substr(from, at - from));
        out += platform::Markup::trusted(std::string("<img source=\"[") + text[at + 1] + "]\"/>");
        from = at + 3;
    }
    return out + platform::escape(std::string_view(text).substr(from));
}

// Name and description come from two enums under the same token number, parted by an empty line.
// Tokens run from 1 to 3, unlike the marker digits in markup, which run from 0 to 2; any other
// token throws.
std::string TournamentTextZoneRewardElements::medalTooltip(int token) const {
    if (token != 1 && token != 2 && token != 3) throw std::logic_error("Bad type.");
    return _translator.getEnumTranslation(i18n::LangConstants::TOURNAMENT_TOKEN_NAME_ENUM, token) + "\n\n" +
           _translator.getEnumTranslation(i18n::LangConstants::TOURNAMENT_TOKEN_DESCRIPTION_ENUM, token);
}

toolkit::ui::GraphicElements TournamentTextZoneRewardElements::elementsList() const {
    const auto medal = [this](const char* symbol, int token) {
        // Returns a factory rather than a picture, so each call builds a fresh medal with its own
        // holder. It captures this, and the object must therefore outlive every factory handed
        // out; the view keeps it as the member _medals.
        return [this, symbol, token]() -> std::shared_ptr<platform::DisplayObject> {
            auto picture = _libraries.create(symbol);
            // At the height of a line of text; the medal hangs from its ribbon above its own
            // origin, so the holder's box starts at the ribbon.
            constexpr double scale = 0.55;
            picture->scaleX = picture->scaleY = scale;
            // The bounds are taken in the picture's own coordinates, before scaling, which is why
            // the offsets are multiplied by the scale. With a top edge at -40 the picture moves to
            // y = 22, and its scaled top lands exactly on the holder's zero.
            const auto bounds = picture->getBounds(picture.get());
            picture->x = -bounds.x * scale;
            picture->y = -bounds.y * scale;
            auto holder = std::make_shared<BaseComponent>();
            holder->initialise();
            holder->addChild(picture);
            holder->setTooltip(medalTooltip(token));
            return holder;
        };
    };
    // The order of this list is gold, iron, copper, with tokens 1, 3 and 2. A position in the list
    // is therefore not the token number, and reordering one without the other changes which
    // tooltip a medal carries.
    return {medal("ui_tournament:MedallonGold", 1), medal("ui_tournament:MedallonIron", 3),
            medal("ui_tournament:MedallonCopper", 2)};
}

// Builds a bold title and then one paragraph for each threshold that has a reward. With no reward
// at all it returns empty markup instead of a title standing alone.
platform::Markup TournamentRewardTooltipFactory::getTooltip(const TournamentData& t) const {
    using platform::Markup;
    const int values[] = {t.firstThresholdReward, t.secondThresholdReward, t.thirdThresholdReward,
                          t.fourthThresholdReward};
    if (std::all_of(std::begin(values), std::end(values), [](int v) { return v <= 0; })) return {};
    Markup out = Markup::trusted("<b>") +
                 platform::escape(_translator.getText("tournament_rewards_tooltip_title")) +
                 Markup::trusted("</b>");
    // Paired with values by index, so both arrays must keep the same order. A threshold without a
    // reward is skipped along with its key.
    const char* keys[] = {"tournament_rewards_tooltip_part1", "tournament_rewards_tooltip_part2_3",
                          "tournament_rewards_tooltip_part4_10", "tournament_rewards_tooltip_part_third"};
    for (std::size_t i = 0; i < 4; ++i) {
        if (values[i] <= 0) continue;
        // The reward's description goes in whole, its markers made medals.
        static constexpr std::string_view HOLE = "\x1F";
        // The translation is fetched with a control character where the reward belongs, and then
        // cut at that spot. Putting the finished reward markup in as the argument would have its
        // image tags escaped together with the rest of the sentence.
        const std::string line = _translator.getText(keys[i], std::string(HOLE));
        const std::size_t hole = line.find(HOLE);
        const auto reward = TournamentTextZoneRewardElements::markup(
            _translator.getEnumTranslation("tournament_rewards_desc", values[i]));
        // With the placeholder at index 5, characters 0 to 4 are escaped, the reward follows, and
        // the rest starts at 6. A translation that has no place for the argument is shown alone,
        // without the reward's description.
        out += Markup::trusted("<br /><br />") +
               (hole == std::string::npos ? platform::escape(line)
                                          : platform::escape(line.substr(0, hole)) + reward +
                                                platform::escape(line.substr(hole + HOLE.size())));
    }
    return out;
}

// A dotted path reaches a child inside another instance. These lookups use the default form rather
// than the optional one, and TournamentView uses the results without null tests, so names here and
// in the artwork have to change together.
void Tournament::initArtworkInstances() {
    ArtworkInstanceContainer::initArtworkInstances();
    helpButton = getArtworkInstance<Button>("helpButtonInstance");
    backButton = getArtworkInstance<Button>("backButtonInstance");
    ticketsButton = getArtworkInstance<Button>("ticketsButtonInstance");
    refreshButton = getArtworkInstance<TournamentRefreshButton>("refreshButtonInstance");
    runningTab = getArtworkInstance<Button>("runningTournamentButtonInstance");
    pastTab = getArtworkInstance<Button>("pastTournamentButtonInstance");
    futureTab = getArtworkInstance<Button>("futureTournamentButtonInstance");
    matchesList = getArtworkInstance<TournamentMatchesDropDownList>("runningTournamentMatchesListInstance");
    // Parent of everything that describes one tournament, the play button included. Hiding it
    // blanks the middle of the screen while the tabs and the back, help, tickets and refresh
    // buttons stay.
    content = getArtworkInstance<platform::DisplayObjectContainer>("contentInstance");
    nameField = getArtworkInstance<platform::TextField>("contentInstance.tournamentNameFieldInstance");
    nameBackground =
        getArtworkInstance<platform::DisplayObject>("contentInstance.tournamentNameBackgroundInstance");
    tournamentList = getArtworkInstance<ItemSelector>("contentInstance.tournamentListInstance");
    stadiumPreview =
        getArtworkInstance<premiumservice::StadiumPreview>("contentInstance.stadiumPreviewInstance");
    stadiumNameField = getArtworkInstance<platform::TextField>("contentInstance.stadiumNameFieldInstance");
    stadiumRules = textFieldToTextZone("contentInstance.stadiumRulesFieldInstance");
    tournamentRules = textFieldToTextZone("contentInstance.tournamentRulesFieldInstance");
    playButton = getArtworkInstance<Button>("contentInstance.playButtonInstance");
    timeGauge = getArtworkInstance<TimeGauge>("contentInstance.timeGaugeInstance");
    roundsProgression = getArtworkInstance<platform::TextField>(
        "contentInstance.timeGaugeInstance.roundsProgressionFieldInstance");
    rewards = getArtworkInstance<RewardsPresenter>("contentInstance.rewardsPresenterInstance");
    participantCount = getArtworkInstance<platform::TextField>("contentInstance.participantCountInstance");
    countdown = getArtworkInstance<TournamentCountdown>("contentInstance.tournamentCoutdownInstance");
    miniLadderHolder = getArtworkInstance<PlaceHolder>("contentInstance.miniLadderHolderInstance");
}

void TournamentMiniLadderItem::initArtworkInstances() {
    BaseComponent::initArtworkInstances();
    rank = getArtworkInstance<platform::TextField>("rankFieldInstance");
    nickname = getArtworkInstance<platform::TextField>("nicknameFieldInstance");
    points = getArtworkInstance<platform::TextField>("pointsFieldInstance");
    eliminated = getArtworkInstance<platform::TextField>("eliminatedFieldInstance");
    background = getArtworkInstance<ColorableZone>("backgroundInstance");
    // Emptied at once so that a line shows nothing it was not given. The line for a tournament
    // without participants sets only the nickname and relies on the other three being blank.
    for (const auto& f : {rank, nickname, points, eliminated})
        f->setText("");
}

TournamentMiniLadderUIImpl::TournamentMiniLadderUIImpl(const i18n::ITranslator& translator,
                                                       const shell::IColorScheme& colors,
                                                       const platform::ArtLibraries& libraries)
    : _translator(translator)
    , _colors(colors)
    , _libraries(libraries) {
    // The skin is needed only as a container; its parts are found by name below. A missing or
    // differently typed symbol stops construction here rather than failing at a later lookup.
    _skin = std::dynamic_pointer_cast<ArtworkInstanceContainer>(
        libraries.create("ui_tournament:TournamentMiniLadderUI"));
    if (!_skin) throw std::logic_error("no mini ladder in ui_tournament");
    addChild(_skin);
    _fullLadderButton = DisplayListUtils::getArtworkInstance<Button>(*_skin, "fullLadderButtonInstance");
    _fullLadderButton->setTooltip(translator.getText("tournament_leaderboard_button"));
    _fullLadderButton->setComponentLabel(translator.getText("tournament_leaderboard_button_label"));
    for (std::size_t i = 0; i < LINES; ++i) {
        const std::string name = "line" + std::to_string(i) + "HolderInstance";
        // Asked for as optional so that a missing holder gives null and the error can name it.
        // Holders are numbered from zero, line0HolderInstance first, and after this loop the other
        // methods use them without testing.
        _holders[i] = DisplayListUtils::getArtworkInstance<PlaceHolder>(*_skin, name, false);
        if (!_holders[i]) throw std::logic_error("Item " + name + " can't be found.");
    }
}

// Walks the holders from top to bottom and skips those whose content is absent or is no ladder
// line. The result may thus be shorter than LINES, but keeps the order on screen.
std::vector<std::shared_ptr<TournamentMiniLadderItem>> TournamentMiniLadderUIImpl::lines() const {
    std::vector<std::shared_ptr<TournamentMiniLadderItem>> out;
    for (const auto& h : _holders)
        if (auto line = std::dynamic_pointer_cast<TournamentMiniLadderItem>(h->content()))
            out.push_back(line);
    return out;
}

// Rebuilds all lines from the tournament on every call and keeps nothing of t afterwards: the
// pointers gathered below refer into it and die with this call.
void TournamentMiniLadderUIImpl::update(const TournamentData& t) {
    _fullLadderButton->visible = t.state == S::PAST || t.state == S::RUNNING;
    // All holders are emptied first, since fewer lines than last time would otherwise leave
    // entries of the previous tournament below the new ones.
    for (const auto& h : _holders)
        h->setContent(nullptr);
    auto newLine = [this] {
        auto line = std::dynamic_pointer_cast<TournamentMiniLadderItem>(
            _libraries.create("ui_tournament:TournamentMiniLadderItemUI"));
        if (!line) throw std::logic_error("no mini ladder line in ui_tournament");
        return line;
    };
    // Without participants every holder gets its own line with the same text and tooltip. A new
    // item is built for each, as a display object can have only one parent.
    if (t.participantsCount == 0) {
        const std::string none = _translator.getText("tournament_miniladder_no_entry");
        for (const auto& h : _holders) {
            auto line = newLine();
            line->nickname->setText(none);
            line->background->resetColor();
            line->setTooltip(none);
            h->setContent(line);
        }
        return;
    }
    // The whole podium, then the player and the last rewarded unless a line already shows them.
    std::vector<const TournamentParticipantData*> shown;
    for (const auto& p : t.podium)
        shown.push_back(&p);
    // Nicknames serve as identity here. A player who is second on the podium is not added again
    // through ownRanking, and a player who is also the last rewarded appears once.
    auto gather = [&shown](const TournamentParticipantData& p) {
        if (std::none_of(shown.begin(), shown.end(),
                         [&](const auto* s) { return s->nickname == p.nickname; }))
            shown.push_back(&p);
    };
    if (t.ownRanking) gather(*t.ownRanking);
    if (t.lastRewarded) gather(*t.lastRewarded);
    // Own and last rewarded entries were appended in that order, so sorting puts them where they
    // belong: a podium of 1, 2, 3 with the player at 12 and the last rewarded at 8 gives 1, 2, 3,
    // 8, 12. Equal ranks keep the order of gathering, podium first. The cut below depends on this
    // sort, since it drops the entries from the end.
    std::stable_sort(shown.begin(), shown.end(),
                     [](const auto* a, const auto* b) { return a->rank < b->rank; });
    if (shown.size() > LINES) {
        // Five holders: the lines after the fifth are left out, and the log says so.
        toolkit::logging::LoggerFactory::getLogger(
            "com.zizivazadadir.brellum.client.matchmaking.view.TournamentMiniLadder")
            .warn("{} lines for the mini ladder of tournament {}: the first five are shown", shown.size(),
                  t.tournamentId);
        shown.resize(LINES);
    }
    for (std::size_t p = 0; p < shown.size(); ++p) {
        const auto& e = *shown[p];
        auto line = newLine();
        line->rank->setText(std::to_string(e.rank));
        line->nickname->setText(e.nickname);
        line->points->setText(i18n::countText(_translator, "tournament_miniladder_item_points", e.points));
        line->eliminated->setText(
            e.eliminated ? _translator.getText("tournament_ladder_participant_eliminated") : "");
        // The colour follows the position of the line, not the rank: a player ranked 12 on the
        // fifth line passes 4.
        line->background->setColor(_colors.getLadderColor(static_cast<unsigned>(p), e.isSelfParticipant));
        // The order of the tests settles overlaps. The player's own line always says so, even on
        // the podium or as last rewarded, and a podium entry that is also the last rewarded gets
        // the tooltip for the latter.
        if (e.isSelfParticipant)
            line->setTooltip(_translator.getText("tournament_miniladder_self_tooltip"));
        else if (t.lastRewarded && e.nickname == t.lastRewarded->nickname)
            line->setTooltip(_translator.getText("tournament_miniladder_last_rewarded_tooltip"));
        else
            line->setTooltip(_translator.getText("tournament_miniladder_top3_tooltip"));
        _holders[p]->setContent(line);
    }
}

// Serves both the tournament lists and the list of running matches. In the second case
// tournamentId holds a match id, so whoever handles a selection must know which list the item came
// from.
std::shared_ptr<TournamentListItem> makeTournamentListItem(const platform::ArtLibraries& libraries,
                                                           std::int64_t id, const std::string& label) {
    auto item =
        std::dynamic_pointer_cast<TournamentListItem>(libraries.create("ui_tournament:TournamentListItemUI"));
    if (!item) throw std::logic_error("no list item in ui_tournament");
    item->tournamentId = id;
    item->setComponentLabel(label);
    return item;
}

// Keeps references to all collaborators except the mini ladder, which it shares; the others must
// outlive the view. The listeners capture this and are collected in _listeners.
TournamentView::TournamentView(const StadiumDescriptionTextBuilder& descriptions,
                               const i18n::ITranslator& translator, const TournamentNameBuilder& names,
                               const ServerTime& serverTime, CountdownModel& countdown,
                               std::shared_ptr<TournamentMiniLadderUIImpl> miniLadder,
                               const TournamentRewardTooltipFactory& rewardTooltips,
                               const platform::ArtLibraries& libraries)
    : _descriptions(descriptions)
    , _translator(translator)
    , _names(names)
    , _serverTime(serverTime)
    , _countdown(countdown)
    , _miniLadder(std::move(miniLadder))
    , _rewardTooltips(rewardTooltips)
    , _libraries(libraries)
    , _medals(libraries, translator) {
    _skin = std::dynamic_pointer_cast<Tournament>(libraries.create(SYMBOL));
    if (!_skin) throw std::logic_error(std::string("no tournament screen in ") + SYMBOL);
    addChild(_skin);
    auto& s = *_skin;
    // Uses the member, because the constructor's parameter of nearly the same name was moved from
    // in the initialiser list and is empty by now.
    s.miniLadderHolder->setContent(_miniLadder);
    s.backButton->setComponentLabel(translator.getText("back_button"));
    s.helpButton->setTooltip(translator.getText("tournament_help_tooltip"));
    s.runningTab->setComponentLabel(translator.getText("tournament_running_tournament_button"));
    s.pastTab->setComponentLabel(translator.getText("tournament_past_tournament_button"));
    s.futureTab->setComponentLabel(translator.getText("tournament_future_tournament_button"));
    s.matchesList->list()->setTitle(translator.getText("tournament_matchs_list_title"));
    s.matchesList->openButton()->setComponentLabel(translator.getText("tournament_matchs_list_title"));
    s.matchesList->setTooltip(translator.getText("tournament_matchs_list_tooltip"));
    s.tournamentList->list()->setTitle(translator.getText("tournament_list_title"));
    std::array<std::string, 4> titles;
    // The enum entries count from 1 and the array from 0, so titles[0] takes entry 1 and titles[3]
    // takes entry 4.
    for (int i = 0; i < 4; ++i)
        titles[static_cast<std::size_t>(i)] =
            translator.getEnumTranslation("tournament_rewardspresenter_threshold_enum", i + 1);
    s.rewards->setTitles(titles);
    s.playButton->visible = false;
    // Comes before the middle text is set, because the reset blanks all five fields.
    resetCountdown();
    s.countdown->setAndField(translator.getText("tournament_countdown_and"));

    // A tab only announces the state it stands for and does not select itself. The highlight
    // changes when updateTournamentContent runs with the new state, so screen and model stay in
    // step.
    auto tab = [this](const std::shared_ptr<Button>& button, int state) {
        _listeners += button->on(MouseEvent::CLICK, [this, state, button](Event&) {
            // The click listener is called whatever the component's state, so a disabled tab has
            // to be turned away here.
            if (!button->compEnabled()) return;
            IndexEvent clicked(TournamentEvents::TOURNAMENT_STATE_CLICKED, state);
            dispatchEvent(clicked);
        });
    };
    tab(s.runningTab, S::RUNNING);
    tab(s.pastTab, S::PAST);
    tab(s.futureTab, S::FUTURE);
    _listeners += _miniLadder->fullLadderButton()->on(MouseEvent::CLICK, [this](Event&) {
        Event full(TournamentEvents::REQUEST_TOURNAMENT_LADDER);
        dispatchEvent(full);
    });
    // Passes on the id of the picked item. An event of another type or an item of another class
    // gives null in the casts and is ignored.
    _listeners += s.tournamentList->list()->on(ItemSelectorList::ITEM_SELECTED, [this](Event& e) {
        const auto* picked = e.as<ItemSelectedEvent>();
        if (const auto* item =
                picked ? dynamic_cast<const TournamentListItem*>(picked->item.get()) : nullptr) {
            Index64Event select(TournamentEvents::SELECT_TOURNAMENT, item->tournamentId);
            dispatchEvent(select);
        }
    });
    // The only writer of day and time while a countdown runs. The flag passed with the day is true
    // from 86'400'000 upwards, one day in milliseconds: 90'000'000 remaining sets it, 3'600'000
    // does not.
    _listeners += _countdown.on(CountdownModel::COUNT_DOWN_TICK, [this](Event&) {
        _skin->countdown->setDayField(_countdown.day(), _countdown.remainingTime() >= 86'400'000);
        _skin->countdown->setTimeField(_countdown.time());
    });
}

double TournamentView::now() const {
    // Before the server's first time the screen shows no tournament at all, so this stays unused.
    return _serverTime.updated() ? _serverTime.getTime() : 0;
}

void TournamentView::udapteTicketCount(std::uint32_t count) {
    _skin->ticketsButton->setComponentLabel("x" + std::to_string(count));
    // The button's picture is a ticket; its tooltip says what the count is and what it pays for.
    _skin->ticketsButton->setTooltip(i18n::countText(_translator, "tournament_tickets_tooltip", count));
}

// The first rule that applies decides the label, so their order matters: tab state, then
// qualification, elimination, the open round, and last registration. Only registering and playing
// leave the button enabled; in all other visible cases the label gives the reason why it is not.
void TournamentView::updatePlayButton(int state, const TournamentData* t, double at) {
    auto& play = *_skin->playButton;
    play.visible = true;
    play.setCompEnabled(true);
    auto set = [&](const char* key, bool enabled) {
        play.setComponentLabel(_translator.getText(key));
        play.setCompEnabled(enabled);
    };
    if (!t) {
        play.visible = false;
        return;
    }
    if (state == S::PAST) return set("tournament_play_button_past", false);
    if (state == S::FUTURE) return set("tournament_play_button_future", false);
    // Has to come before the registration test below. Past this line a missing ranking can only
    // mean a tournament without rounds, and those are the ones that offer registration from here.
    if (t->hasRounds() && !t->ownRanking) return set("tournament_play_button_not_qualified", false);
    if (t->ownRanking && t->ownRanking->eliminated) return set("tournament_play_button_eliminated", false);
    if (t->hasRounds() && !t->inRound(at)) return set("tournament_play_button_no_open_round", false);
    if (!t->ownRanking) return set("tournament_play_button_register", true);
    set("matchmaking_play_button", true);
}

// The target is a moment, such as a round's start, not a duration. The middle text is set again
// each time because resetCountdown blanks it; day and time are left to the tick listener.
void TournamentView::startCountdown(double target, const char* bottom) {
    _countdown.startCountDown(target);
    _skin->countdown->setTopField(_translator.getText("tournament_countdown_top"));
    _skin->countdown->setAndField(_translator.getText("tournament_countdown_and"));
    _skin->countdown->setBottomField(_translator.getText(bottom));
}

void TournamentView::resetCountdown() {
    // Stopped before the fields are blanked, since a further tick would write day and time into
    // them again.
    _countdown.stopCountDown();
    auto& c = *_skin->countdown;
    c.setTopField("");
    c.setDayField("");
    c.setAndField("");
    c.setTimeField("");
    c.setBottomField("");
}

// Shows either the countdown or the mini ladder, never both. The choice follows the tournament's
// own state: rounds in progress and future tournaments count down, while past ones and running
// ones without rounds show the ladder.
void TournamentView::updateSummary(const TournamentData& t, double at) {
    auto& s = *_skin;
    if (t.state == S::RUNNING && t.hasRounds()) {
        _miniLadder->visible = false;
        s.countdown->visible = true;
        // The round returned may be one still to come, hence the comparison with its start. For a
        // round from 600 to 900, time 500 counts down to 600 and time 700 counts down to 900.
        // Without a round the countdown stays visible but empty.
        const auto* round = t.getRound(at);
        if (!round)
            resetCountdown();
        else if (at < round->startTime)
            startCountdown(round->startTime, "tournament_round_start_countdown_bottom");
        else
            startCountdown(round->endTime, "tournament_round_end_countdown_bottom");
    } else if (t.state == S::FUTURE) {
        _miniLadder->visible = false;
        s.countdown->visible = true;
        startCountdown(t.startTime, "tournament_countdown_bottom");
    } else {
        s.countdown->visible = false;
        // Hiding the fields does not stop the model, which would go on ticking for the tournament
        // shown before.
        resetCountdown();
        _miniLadder->visible = true;
        _miniLadder->update(t);
    }
}

// The running tab shows a single name, while the other two offer a drop-down list. The function
// returns early for the running tab, so the hidden list keeps its old items until another tab
// needs it.
void TournamentView::updateListAndTitle(int state, const TournamentData& t, const TournamentMap& past,
                                        const TournamentMap& future) {
    auto& s = *_skin;
    const std::string name = _names.computeTournamentName(t.tournamentType, t.startTime);
    const bool running = state == S::RUNNING;
    s.tournamentList->visible = !running;
    s.nameField->visible = running;
    s.nameBackground->visible = running;
    if (running) {
        s.nameField->setText(name);
        return;
    }
    std::vector<ComponentItem> items;
    // Entries appear in the map's own iteration order. Each item is named by the same rule as the
    // title, from type and start time, and carries the map key as its id.
    for (const auto& [id, entry] : state == S::PAST ? past : future)
        items.push_back(makeTournamentListItem(
            _libraries, id, _names.computeTournamentName(entry->tournamentType, entry->startTime)));
    s.tournamentList->setListItems(std::move(items));
    s.tournamentList->openButton()->setComponentLabel(name);
}

// Called both from a full update and alone from the mediator's live refresh, so it reads the time
// itself and touches only the gauge and the rounds text. Progress is full for the past tab, empty
// for the future one and the elapsed share for the running one.
void TournamentView::refreshTimeGauge(const TournamentData& t, int state) {
    auto& s = *_skin;
    const double at = now();
    s.timeGauge->setStartTime(_names.formatTime(t.startTime));
    s.timeGauge->setEndTime(_names.formatTime(t.endTime));
    double progress = state == S::PAST ? 1 : 0;
    if (state == S::RUNNING) {
        const double span = t.endTime - t.startTime;
        // A start of 1000, an end of 5000 and a time of 2000 give 0.25. A span of zero or less
        // counts as finished instead of being divided by.
        progress = span > 0 ? (at - t.startTime) / span : 1;
        // Must precede the clamp, which would let a NaN through unchanged. The clamp then handles
        // times before the start or after the end.
        if (!std::isfinite(progress)) progress = 0;
        progress = std::clamp(progress, 0.0, 1.0);
    }
    s.timeGauge->setProgress(progress);
    std::string rounds;
    if (t.hasRounds()) {
        // The index counts from 0 and the text from 1, so the first of four rounds passes 1 and 4.
        // With no round left, a notice appears only after the end time and while the tournament is
        // not closed; otherwise the field is emptied, which also removes the text of an earlier
        // tournament.
        if (const auto* round = t.getRound(at))
            rounds = _translator.getText("tournament_round_progression", t.getRoundIndex(*round) + 1,
                                         t.rounds.size());
        else if (at > t.endTime && !t.closed)
            rounds = _translator.getText("tournament_round_nomore");
    }
    s.roundsProgression->setText(rounds);
}

// Refills the whole screen for one selection. The play button and the tabs come first because they
// apply even without a tournament; everything after the null test needs one.
void TournamentView::updateTournamentContent(int state, const TournamentPtr& tournament,
                                             const TournamentMap& past, const TournamentMap& future,
                                             bool runningExists) {
    auto& s = *_skin;
    // Read once, so that the play button, the summary and the closing notice below judge the
    // rounds by the same moment.
    const double at = now();
    updatePlayButton(state, tournament.get(), at);
    s.runningTab->setSelected(state == S::RUNNING);
    s.pastTab->setSelected(state == S::PAST);
    s.futureTab->setSelected(state == S::FUTURE);
    // The running tab can be clicked only while a running tournament exists; past and future can
    // be opened even when their lists are empty.
    s.runningTab->setCompEnabled(runningExists);
    s.pastTab->setCompEnabled(true);
    s.futureTab->setCompEnabled(true);
    if (!tournament) {
        s.content->visible = false;
        // The countdown is stopped along with the hidden content, or it would keep ticking for a
        // tournament that is no longer selected.
        resetCountdown();
        return;
    }
    s.content->visible = true;
    const auto& t = *tournament;
    if (t.state == S::FUTURE)
        s.participantCount->setText("");
    else if (t.state == S::RUNNING)
        s.participantCount->setText(_translator.getText("tournament_miniladder_running_participant_count",
                                                        t.participantsInTheRunCount, t.participantsCount));
    else
        s.participantCount->setText(
            _translator.getText("tournament_miniladder_past_participant_count", t.participantsCount));
    updateSummary(t, at);
    updateListAndTitle(state, t, past, future);
    refreshTimeGauge(t, state);
    s.stadiumPreview->setStadium(t.stadium);
    s.stadiumNameField->setText(_translator.getEnumTranslation("stadium_name_enum", t.stadium));
    s.stadiumRules->setContent(_descriptions.buildDescription(t.stadium));
    s.rewards->updateRewards(t.firstThresholdReward, t.secondThresholdReward, t.thirdThresholdReward,
                             t.fourthThresholdReward);
    s.rewards->setRewardsTooltip(_rewardTooltips.getTooltip(t), _medals.elementsList());
    // Between the end time and the closing, the price and elimination rules give way to a notice
    // that the tournament is still running.
    if (at > t.endTime && !t.closed) {
        s.tournamentRules->setContent(
            platform::escape(_translator.getText("tournament_closed_still_running")));
    } else {
        using platform::escape;
        // Only the fixed tags go in as raw markup. The translated texts are escaped piece by
        // piece, so a bracket or ampersand in them shows as a character.
        s.tournamentRules->setContent(platform::Markup::trusted("<b>") +
                                      escape(i18n::countText(_translator, "tournament_price_rule", t.price)) +
                                      platform::Markup::trusted("</b><br />") +
                                      escape(_translator.getText("tournament_elimination_rule")));
    }
}

TournamentMediator::TournamentMediator(TournamentView& view, const TournamentsModel& model,
                                       const premiumservice::PremiumContentModel& catalogue,
                                       platform::ModuleDispatcher& modules,
                                       platform::ContextDispatcher& context)
    : BrellumMediator(view, modules)
    , _view(view)
    , _model(model)
    , _catalogue(catalogue)
    , _context(context) {}

// Reads everything afresh from the model, so any listener can call it without knowing what
// changed. The running tournament is passed only as a yes or no, for its tab.
void TournamentMediator::fill() {
    _view.updateTournamentContent(_model.selectedTournamentState(), _model.selectedTournament(),
                                  _model.pastTournaments(), _model.futureTournaments(),
                                  _model.runningTournament() != nullptr);
}

void TournamentMediator::onRegister() {
    BrellumMediator::onRegister();
    _view.udapteTicketCount(_catalogue.tournamentTickets());
    // Filled before the subscriptions below, so the screen shows the present model even if no
    // event follows.
    fill();
    eventMap += modules().on(premiumservice::PremiumContentModel::TOURNAMENT_TICKETS_UPDATED,
                             [this](Event&) { _view.udapteTicketCount(_catalogue.tournamentTickets()); });
    for (const std::string& type : std::initializer_list<std::string>{
             TournamentsModel::SELECTED_TOURNAMENT_CHANGED, TournamentsModel::REFRESH_ROUNDS})
        eventMap += _context.on(type, [this](Event&) { fill(); });
    // A live refresh renews just the gauge and the rounds text and leaves the list items and
    // ladder lines standing. The running tournament may have gone by then, hence the test.
    eventMap += _context.on(TournamentsModel::RUNNING_TOURNAMENT_LIVE_REFRESH, [this](Event&) {
        if (_model.runningTournament()) _view.refreshTimeGauge(*_model.runningTournament(), S::RUNNING);
    });
    // The view's own events go on into the context unchanged.
    for (const std::string& type : std::initializer_list<std::string>{
             TournamentEvents::TOURNAMENT_STATE_CLICKED, TournamentEvents::SELECT_TOURNAMENT,
             TournamentEvents::REQUEST_TOURNAMENT_LADDER})
        eventMap += _view.on(type, [this](Event& e) {
            // A copy is sent on because the original is still being dispatched by the view.
            auto copy = e.clone();
            _context.dispatchEvent(*copy);
        });
    auto& s = *_view.skin();
    // Captured by value in the listeners below, since they outlive this function. For the same
    // reason they reach the skin through _view and not through the local reference s.
    auto raise = [this](platform::EventType<Event> type) {
        Event e(type);
        _context.dispatchEvent(e);
    };
    eventMap += s.playButton->on(MouseEvent::CLICK, [this, raise](Event&) {
        // The button stays visible with a reason as its label when playing is impossible; a click
        // then gives neither sound nor event.
        if (!_view.skin()->playButton->compEnabled()) return;
        playSound("matchmaking_playbutton_clicked");
        raise(TournamentEvents::PLAY_BUTTON_CLICKED);
    });
    eventMap += s.ticketsButton->on(MouseEvent::CLICK,
                                    [raise](Event&) { raise(TournamentEvents::TICKETS_BUTTON_CLICKED); });
    eventMap += s.refreshButton->on(MouseEvent::CLICK,
                                    [raise](Event&) { raise(TournamentEvents::REFRESH_TOURNAMENT_DATA); });
    eventMap += s.backButton->on(MouseEvent::CLICK, [this](Event&) {
        playSound("ladderpanel_backbutton_clicked");
        platform::DisplayViewEvent home(Views::WELCOME);
        _context.dispatchEvent(home);
    });
    eventMap += s.helpButton->on(MouseEvent::CLICK, [this](Event&) {
        shell::overlays::HelpWindowEvent help("tournament_help_title", "tournament_help_content", true);
        // Help goes to the module dispatcher, whereas the screen's other buttons raise their
        // events in the context.
        modules().dispatchEvent(help);
    });
}

// Opening the list sends out a request, and the items arrive separately as a
// RunningTournamentMatchesEvent. Until the first one comes the list keeps the title given by
// TournamentView.
void TournamentMatchesListMediator::onRegister() {
    // With this off, the open button keeps its fixed title and does not take the name of the match
    // picked.
    _list.autoUpdateOpenButtonLabel = false;
    eventMap += _list.openButton()->on(MouseEvent::CLICK, [this](Event&) {
        Event open(TournamentEvents::OPEN_BUTTON_CLICKED);
        _context.dispatchEvent(open);
    });
    eventMap += _context.on(RunningTournamentMatchesEvent::EVENT, [this](Event& e) {
        const auto* matches = e.as<RunningTournamentMatchesEvent>();
        if (!matches) return;
        std::vector<ComponentItem> items;
        for (const auto& m : matches->matches)
            items.push_back(makeTournamentListItem(
                _libraries, m.matchId.value_or(0),
                _translator.getText("tournament_matchs_list_versus", m.firstPlayerNickname.value_or("?"),
                                    m.secondPlayerNickname.value_or("?"))));
        // An empty list says so in its title rather than open on nothing.
        _list.list()->setTitle(_translator.getText(items.empty() ? "tournament_matchs_list_empty"
                                                                 : "tournament_matchs_list_title"));
        // Moved only after the title has been chosen, because that choice asks whether items is
        // empty.
        _list.setListItems(std::move(items));
    });
    eventMap += _list.list()->on(ItemSelectorList::ITEM_SELECTED, [this](Event& e) {
        const auto* picked = e.as<ItemSelectedEvent>();
        if (const auto* item =
                picked ? dynamic_cast<const TournamentListItem*>(picked->item.get()) : nullptr) {
            _list.list()->close();
            // The item's tournamentId holds the match id stored when the list was filled. The list
            // is closed first, then the request to watch goes to the modules.
            auto watch = MatchSpectateEvent::withMatchId(item->tournamentId);
            _modules.dispatchEvent(watch);
        }
    });
}

// Ties class names in the artwork to C++ types. It has to run before any tournament art is
// created: the casts in this code expect these types and throw when they get another one.
void registerTournamentClasses() {
    using platform::registerArtClass;
    registerArtClass("TournamentRefreshButton", [] { return std::make_shared<TournamentRefreshButton>(); });
    registerArtClass("TournamentMatchesDropDownList",
                     [] { return std::make_shared<TournamentMatchesDropDownList>(); });
    registerArtClass("TournamentListItem", [] { return std::make_shared<TournamentListItem>(); });
    registerArtClass("Tournament", [] { return std::make_shared<Tournament>(); });
    registerArtClass("TournamentCountdown", [] { return std::make_shared<TournamentCountdown>(); });
    registerArtClass("RewardsPresenter", [] { return std::make_shared<RewardsPresenter>(); });
    // A plain container is enough here, as TournamentMiniLadderUIImpl wraps the skin and holds the
    // behaviour itself.
    registerArtClass("TournamentMiniLadder", [] { return std::make_shared<ArtworkInstanceContainer>(); });
    registerArtClass("TournamentMiniLadderItem", [] { return std::make_shared<TournamentMiniLadderItem>(); });
}

} // namespace brellum::client::matchmaking
