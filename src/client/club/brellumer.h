#pragma once
// A character as every screen sees it: identity, look and the numbers the server sets. Club and
// match characters implement IBrellumerModel; their attributes are one shared, mutable object.

#include "protocol/records.h"
#include "toolkit/utils/geometry.h"

#include <cstdint>
#include <memory>
#include <string>

namespace brellum::client::club {

using BrellumerId = std::int64_t;

/// The server's numbers for one character; the match flow updates them in place every turn.
struct BrellumerAttributesModel {
    /// Full scale of the element gauges.
    static constexpr int MAX_ELEMENT_ATTRIBUTE_VALUE = 20;

    BrellumerAttributesModel() = default;
    BrellumerAttributesModel(int earth, int air, int fire, int water, int health, int regeneration)
        : earth(earth)
        , air(air)
        , fire(fire)
        , water(water)
        , health(health)
        , maxHealth(health)
        , regeneration(regeneration) {}

    int earth = 0, air = 0, fire = 0, water = 0;
    int health = 0, maxHealth = 0, regeneration = 0;
    int classOrders = 1;

    bool operator==(const BrellumerAttributesModel&) const = default;
};

/// The picture id: the unique character when set, else the class's digits then the gender's.
int computeSkinId(int brellumerClass, int gender, int uniqueCharacter);

class IBrellumerModel {
public:
    virtual ~IBrellumerModel() = default;
    virtual BrellumerId id() const = 0;
    virtual const std::string& name() const = 0;
    virtual const std::shared_ptr<BrellumerAttributesModel>& attributes() const = 0;
    /// 1 to 14; 0 for a blank club character.
    virtual int brellumerClass() const = 0;
    virtual int gender() const = 0;
    bool isUniqueCharacter() const { return rawUniqueCharacter() != 0; }
    /// Throws IllegalOperationError "uniqueCharacter is not set" unless isUniqueCharacter().
    int uniqueCharacter() const;
    int skinId() const { return computeSkinId(brellumerClass(), gender(), rawUniqueCharacter()); }
    virtual toolkit::Color3 hairColor() const = 0;
    virtual toolkit::Color3 skinColor() const = 0;
    virtual toolkit::Color3 eyeColor() const = 0;
    virtual toolkit::Color3 teamColor() const = 0;
    virtual bool hasBall() const = 0;
    virtual void setHasBall(bool value) = 0;
    virtual std::string toString() const = 0;

protected:
    /// The unique character id, 0 for none.
    virtual int rawUniqueCharacter() const = 0;
};

} // namespace brellum::client::club
