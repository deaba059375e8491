#pragma once
// A character during a match: its club identity plus side, cell, status, presence on the field,
// the mask of the masked class and its order for the turn (one object for the whole match).

#include "client/club/brellumer.h"
#include "client/match/strategic/model/match_color_scheme.h"
#include "client/match/strategic/model/order_model.h"
#include "protocol/records.h"
#include "toolkit/utils/geometry.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace brellum::client::match {

using club::BrellumerAttributesModel;
using club::BrellumerId;

class BrellumerInMatchModel : public club::IBrellumerModel {
public:
    struct Identity {
        BrellumerId id = 0;
        std::string name;
        int brellumerClass = 0;
        int gender = 0;
        int uniqueCharacter = 0;
        toolkit::Color3 hairColor, skinColor, eyeColor;
    };
    BrellumerInMatchModel(Identity identity, protocol::Side side, bool onPlayerSide,
                          std::shared_ptr<BrellumerAttributesModel> attributes,
                          std::shared_ptr<const IMatchColorScheme> colorScheme = nullptr);

    BrellumerId id() const override { return _identity.id; }
    const std::string& name() const override { return _identity.name; }
    const std::shared_ptr<BrellumerAttributesModel>& attributes() const override { return _attributes; }
    int brellumerClass() const override { return _identity.brellumerClass; }
    int gender() const override { return _identity.gender; }
    toolkit::Color3 hairColor() const override { return _identity.hairColor; }
    toolkit::Color3 skinColor() const override { return _identity.skinColor; }
    toolkit::Color3 eyeColor() const override { return _identity.eyeColor; }
    /// The side's colour in the match scheme at the time of the call; black without a scheme.
    toolkit::Color3 teamColor() const override;
    bool hasBall() const override { return _hasBall; }
    void setHasBall(bool value) override { _hasBall = value; }
    std::string toString() const override;

    protocol::Side side() const { return _side; }
    bool onPlayerSide = false;
    HexPoint position{0, 0};
    protocol::BrellumerStatus status = protocol::BrellumerStatus::OK;
    bool onField = false;
    protocol::OrvaneMask currentOrvaneMask = protocol::OrvaneMask::CLASS;

    /// Not wounded and with health left.
    bool alive() const;
    /// No class order, and either not KO or WATER in the order.
    bool canMove() const;
    OrderModel& order() { return _order; }
    const OrderModel& order() const { return _order; }
    void resetOrder() { _order.resetToEmptyOrder(); }

protected:
    int rawUniqueCharacter() const override { return _identity.uniqueCharacter; }

private:
    Identity _identity;
    protocol::Side _side;
    std::shared_ptr<BrellumerAttributesModel> _attributes;
    std::shared_ptr<const IMatchColorScheme> _colorScheme;
    bool _hasBall = false;
    OrderModel _order;
};

using BrellumerPtr = std::shared_ptr<BrellumerInMatchModel>;

} // namespace brellum::client::match
