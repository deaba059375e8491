#pragma once
// The ladder: the lobby's ranking of every club in five leagues and their sub-leagues. The client
// asks for one sub-league (around the player's own row, around a nickname, or by league and
// sub-league), keeps the whole answer and pages through it six rows at a time without asking again.

#include "client/club/club_model.h"
#include "client/matchmaking/matchmaking_commands.h"
#include "platform/context.h"
#include "protocol/lobby/lobby.h"

#include <map>
#include <optional>
#include <vector>

namespace brellum::client::matchmaking {

using protocol::LadderRow;

struct LadderModelEvent;

class LadderModel {
public:
    static constexpr unsigned NUM_DISPLAYED_ROWS = 6;
    static constexpr platform::EventType<LadderModelEvent> UPDATED{
        "com.zizivazadadir.brellum.client.ladder.model.LadderModel.UPDATED"};

    LadderModel(club::ClubModel& clubModel, platform::ContextDispatcher& context)
        : _clubModel(clubModel)
        , _context(context) {}

    const std::optional<LadderRow>& ownRow() const { return _ownRow; }
    const club::ClubModel& clubModel() const { return _clubModel; }
    int league() const { return _league; }
    int subLeague() const { return _subLeague; }
    /// The 1-based position of the first row shown.
    unsigned firstDisplayedIndex() const { return _firstIndex + 1; }
    const std::vector<LadderRow>& rows() const { return _rows; }
    /// The place (1-based) of the player the last answer found by a nickname search; 0 for none.
    unsigned foundIndex() const { return _foundIndex; }
    /// Whether the answers to come are a search's, whose centre is the player found.
    void setSearching(bool searching) { _searching = searching; }

    /// Centres the page on the 1-based `centre` (its row lands on the fourth line when no end is
    /// near) and lists the leagues in ascending number.
    void update(std::optional<LadderRow> ownRow, unsigned centre, std::vector<LadderRow> rows, int league,
                int subLeague, std::vector<protocol::LeagueInformation> leagueInformations);
    void goTo(int position) { showFrom(static_cast<long long>(position) - 1); }
    void navigate(int offset) { showFrom(static_cast<long long>(_firstIndex) + offset); }
    std::vector<LadderRow> getDisplayedRows() const;
    /// Empty for a league the last answer did not list.
    std::vector<std::uint32_t> getSubLeagues(int league) const;
    std::vector<int> getLeagues() const;

private:
    std::size_t lastAllowedFirstIndex() const;
    void showFrom(long long index);
    void announce();

    club::ClubModel& _clubModel;
    platform::ContextDispatcher& _context;
    std::optional<LadderRow> _ownRow;
    std::size_t _firstIndex = 0;
    int _league = 0, _subLeague = 0;
    std::vector<LadderRow> _rows;
    std::map<int, std::vector<std::uint32_t>> _subLeagues;
    bool _searching = false;
    unsigned _foundIndex = 0;
};

struct LadderModelEvent : platform::Event {
    LadderModelEvent(platform::EventType<LadderModelEvent> type, const LadderModel& model)
        : Event(type)
        , model(&model) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<LadderModelEvent>(*this); }
    const LadderModel* const model;
};

/// Orders league records by league number, ascending: 1, -1 or 0.
struct LeagueInformationComparator {
    static int compare(const protocol::LeagueInformation& a, const protocol::LeagueInformation& b) {
        const int d = static_cast<int>(a.league) - static_cast<int>(b.league);
        return d > 0 ? 1 : d < 0 ? -1 : 0;
    }
};

struct LadderByNickRequestEvent : platform::Event {
    static constexpr platform::EventType<LadderByNickRequestEvent> EVENT{
        "com.zizivazadadir.brellum.client.ladder.event.LadderByNickRequestEvent.EVENT"};
    LadderByNickRequestEvent(bool self, std::optional<std::string> nickName)
        : Event(EVENT)
        , self(self)
        , nickName(std::move(nickName)) {}
    std::unique_ptr<Event> clone() const override {
        return std::make_unique<LadderByNickRequestEvent>(*this);
    }
    const bool self;
    const std::optional<std::string> nickName;
};

struct LadderByLeagueRequestEvent : platform::Event {
    static constexpr platform::EventType<LadderByLeagueRequestEvent> EVENT{
        "com.zizivazadadir.brellum.client.ladder.event.LadderByLeagueRequestEvent.EVENT"};
    LadderByLeagueRequestEvent(unsigned league, unsigned subLeague)
        : Event(EVENT)
        , league(league)
        , subLeague(subLeague) {}
    std::unique_ptr<Event> clone() const override {
        return std::make_unique<LadderByLeagueRequestEvent>(*this);
    }
    const unsigned league, subLeague;
};

struct LadderNavigationEvent : platform::Event {
    static constexpr platform::EventType<LadderNavigationEvent> EVENT{
        "com.zizivazadadir.brellum.client.ladder.event.LadderNavigationEvent.EVENT"};
    /// A page index of -1 moves by the offset; any other goes to that 1-based position.
    explicit LadderNavigationEvent(int offset, int pageIndex = -1)
        : Event(EVENT)
        , offset(offset)
        , pageIndex(pageIndex) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<LadderNavigationEvent>(*this); }
    const int offset, pageIndex;
};

/// Shows the ladder screen on an empty model, then asks for the player's place or a nickname's.
struct LadderDisplayCommand {
    LadderModel& model;
    platform::ContextDispatcher& context;
    const DisplayLadderRequestEvent& event;
    void execute();
};

struct LadderByNickRequestCommand {
    LadderModel& model;
    LobbyPipeline pipeline;
    const i18n::ITranslator& translator;
    platform::ModuleDispatcher& modules;
    const LadderByNickRequestEvent& event;
    void execute();
};

struct LadderByLeagueRequestCommand {
    LadderModel& model;
    LobbyPipeline pipeline;
    const i18n::ITranslator& translator;
    platform::ModuleDispatcher& modules;
    const LadderByLeagueRequestEvent& event;
    void execute();
};

struct LadderNavigationCommand {
    LadderModel& model;
    const LadderNavigationEvent& event;
    void execute();
};

/// The answer (1600) or the error (1601): the waiting box goes, and a request still pending gets
/// its own box back, since the ladder's box covered it.
struct LadderDataCommand {
    LadderModel& model;
    club::ClubModel& clubs;
    const i18n::ITranslator& translator;
    platform::ModuleDispatcher& modules;
    const toolkit::NetworkMessageEvent& event;
    void execute();
};

class LadderContextPart : public platform::ContextPart {
public:
    void configure(platform::Context& context) override;
};

} // namespace brellum::client::matchmaking
