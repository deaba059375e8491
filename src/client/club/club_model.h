#pragma once
// The player's own club for the whole run, and the club records every screen shows: a club's look,
// its ranking record with its texts, and the club's characters with the factory that makes them.
// Nothing here raises events: the commands that change the club announce it.

#include "client/club/brellumer.h"
#include "client/club/rules.h"
#include "client/i18n/translator.h"
#include "protocol/lobby/lobby.h"
#include "protocol/records.h"
#include "toolkit/utils/geometry.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brellum::client::club {

/// A club's record. Updated in place, so every holder of the object sees the update.
class RankingInformation {
public:
    std::uint32_t rank() const { return _rank; }
    std::uint32_t wins() const { return _wins; }
    std::uint32_t draws() const { return _draws; }
    std::uint32_t defeats() const { return _defeats; }
    int league() const { return _league; }
    int subleague() const { return _subleague; }

    /// League, sub-league and rank all above 0.
    bool isRanked() const { return _league > 0 && _subleague > 0 && _rank > 0; }
    /// Wins, draws and defeats always; rank, league and sub-league only when the record has them.
    void updateFromRankingData(const protocol::RankingData& data);
    /// Wins, draws and losses always, the rank when present; never the league.
    void update(const protocol::LadderRow& row);
    /// Back to the all-zero record.
    void reset() { *this = RankingInformation{}; }

    std::string getLocalizedLeagueName(const i18n::ITranslator& translator) const;
    /// "vnd" with wins, draws and defeats.
    std::string getLocalizedVNDString(const i18n::ITranslator& translator) const;
    /// The league name, then " : #" and the rank when ranked.
    std::string getLocalizedFullRankInfos(const i18n::ITranslator& translator) const;

private:
    std::uint32_t _rank = 0, _wins = 0, _draws = 0, _defeats = 0;
    int _league = 0, _subleague = 0;
};

/// A club's look. Colours may be absent (the empty club).
struct ClubData {
    std::string name;
    std::optional<toolkit::Color3> mainColor;
    std::optional<toolkit::Color3> alternateColor;
    std::optional<toolkit::Color3> sigilColor;
    int sigilBackground = 0;
    int sigilCharge = 0;
};

class ClubInformation {
public:
    ClubInformation() = default;
    ClubInformation(std::optional<std::uint64_t> id, std::string name, int sigilBackground, int sigilCharge,
                    int paletteId, std::optional<toolkit::Color3> mainColor,
                    std::optional<toolkit::Color3> alternateColor, std::optional<toolkit::Color3> sigilColor)
        : _id(id)
        , _data{std::move(name), mainColor, alternateColor, sigilColor, sigilBackground, sigilCharge}
        , _paletteId(paletteId) {}

    /// None for the empty club; 0 for the clubs of a match.
    std::optional<std::uint64_t> id() const { return _id; }
    const ClubData& data() const { return _data; }
    const std::string& name() const { return _data.name; }
    int sigilBackground() const { return _data.sigilBackground; }
    int sigilCharge() const { return _data.sigilCharge; }
    std::optional<toolkit::Color3> mainColor() const { return _data.mainColor; }
    std::optional<toolkit::Color3> alternateColor() const { return _data.alternateColor; }
    std::optional<toolkit::Color3> sigilColor() const { return _data.sigilColor; }
    int paletteId() const { return _paletteId; }
    const std::shared_ptr<RankingInformation>& rankingInformation() const { return _ranking; }
    void setRankingInformation(std::shared_ptr<RankingInformation> ranking);

private:
    std::optional<std::uint64_t> _id;
    ClubData _data;
    int _paletteId = 0;
    std::shared_ptr<RankingInformation> _ranking = std::make_shared<RankingInformation>();
};

/// A character of a club: immutable, with its role, palette and availability.
class ClubBrellumerModel : public IBrellumerModel {
public:
    struct Fields {
        BrellumerId id = 0;
        std::string name;
        int brellumerClass = 0;
        int gender = 0;
        int uniqueCharacter = 0;
        int role = 0;
        int paletteId = 0;
        int availability = static_cast<int>(protocol::ItemAvailability::BASE);
        toolkit::Color3 hairColor, skinColor, eyeColor, teamColor;
        std::shared_ptr<BrellumerAttributesModel> attributes;
    };
    explicit ClubBrellumerModel(Fields fields);

    BrellumerId id() const override { return _f.id; }
    const std::string& name() const override { return _f.name; }
    const std::shared_ptr<BrellumerAttributesModel>& attributes() const override { return _f.attributes; }
    int brellumerClass() const override { return _f.brellumerClass; }
    int gender() const override { return _f.gender; }
    toolkit::Color3 hairColor() const override { return _f.hairColor; }
    toolkit::Color3 skinColor() const override { return _f.skinColor; }
    toolkit::Color3 eyeColor() const override { return _f.eyeColor; }
    toolkit::Color3 teamColor() const override { return _f.teamColor; }
    /// A club character never carries the ball.
    bool hasBall() const override { return false; }
    void setHasBall(bool) override {}
    std::string toString() const override;

    /// 0 for a blank character.
    int role() const { return _f.role; }
    bool hasPaletteId() const { return _f.paletteId != 0; }
    /// Throws IllegalOperationError "No paletteId is defined." unless hasPaletteId().
    int paletteId() const;
    int availability() const { return _f.availability; }
    const Fields& fields() const { return _f; }

protected:
    int rawUniqueCharacter() const override { return _f.uniqueCharacter; }

private:
    Fields _f;
};

using ClubBrellumerPtr = std::shared_ptr<const ClubBrellumerModel>;

/// A club's characters in roster order; lookups compare ids by value.
class ClubRoster {
public:
    void add(ClubBrellumerPtr brellumer);
    ClubBrellumerPtr get(BrellumerId id) const;
    const std::vector<ClubBrellumerPtr>& all() const { return _ordered; }
    std::size_t size() const { return _ordered.size(); }
    bool empty() const { return _ordered.empty(); }

private:
    std::vector<ClubBrellumerPtr> _ordered;
};

/// The player's own club and the predefined clubs of the first login.
class ClubModel {
public:
    /// The characters of a club.
    static constexpr std::size_t BRELLUMER_COUNT = 10;

    const std::shared_ptr<ClubInformation>& clubInformation() const { return _club; }
    const ClubRoster& brellumers() const { return _brellumers; }
    bool isPredefinedClub() const { return _isPredefinedClub; }
    const std::optional<std::vector<std::shared_ptr<ClubModel>>>& predefinedClubs() const {
        return _predefinedClubs;
    }
    void setPredefinedClubs(std::optional<std::vector<std::shared_ptr<ClubModel>>> clubs) {
        _predefinedClubs = std::move(clubs);
    }

    /// Replaces club, characters and flag at once.
    void setup(std::shared_ptr<ClubInformation> club, ClubRoster brellumers, bool isPredefinedClub);
    ClubBrellumerPtr getBrellumer(BrellumerId id) const { return _brellumers.get(id); }
    /// The unique character ids of the club's unique characters, in roster order.
    std::vector<int> uniqueCharacters() const;
    /// Always the four roles; a character without role counts under none.
    std::map<protocol::Role, int> getBrellumerCountByRole() const;
    void updateFromRankingData(const protocol::RankingData& data) {
        _club->rankingInformation()->updateFromRankingData(data);
    }
    /// Back to the fresh model, as when the lobby connection closes: the empty club with an
    /// all-zero record, no characters, no predefined clubs.
    void reset();

private:
    std::shared_ptr<ClubInformation> _club = std::make_shared<ClubInformation>();
    ClubRoster _brellumers;
    bool _isPredefinedClub = false;
    std::optional<std::vector<std::shared_ptr<ClubModel>>> _predefinedClubs;
};

/// Makes club characters; roles come from the class table of the rules constants.
class ClubBrellumerFactory {
public:
    explicit ClubBrellumerFactory(const RulesConstants& constants)
        : _constants(constants) {}

    /// Blank: no name, class, gender, role or palette; BASE; black; zero attributes.
    ClubBrellumerPtr createNullBrellumer(BrellumerId id) const;
    /// Exactly these fields; the role is looked up from the class.
    ClubBrellumerPtr createBrellumer(ClubBrellumerModel::Fields fields) const;
    /// One character a record, in record order; a record without id, name or attributes, one that
    /// repeats an id and those beyond a club's count are logged and skipped. Missing colours are black.
    ClubRoster createBrellumersFromData(const std::vector<protocol::BrellumerData>& records, int availability,
                                        const std::optional<protocol::ColorData>& teamColor) const;
    /// The same character with another team colour; its role is looked up again.
    ClubBrellumerPtr teamColorizedBrellumer(const ClubBrellumerModel& brellumer, toolkit::Color3 color) const;

private:
    int roleOf(int brellumerClass) const;
    const RulesConstants& _constants;
};

} // namespace brellum::client::club
