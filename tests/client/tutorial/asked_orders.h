#pragma once
// The orders that each checked screen of the tutorial asks for, given on its own characters: what
// a player who does what the speech says sends. The course test and the benchmark both play them.

#include "client/match/strategic/model/order_model.h"
#include "client/tutorial/characters/tutorial_field_entities.h"

#include <cstddef>

namespace brellum::test {

inline void giveTheAskedOrders(std::size_t screen,
                               const client::tutorial::TutorialFieldEntitiesRepository& cast) {
    using R = client::tutorial::TutorialFieldEntitiesRepository;
    using E = client::match::Element;
    auto& first = cast.getBrellumer(R::FIRST_BRELLUMER)->order();
    auto& second = cast.getBrellumer(R::SECOND_BRELLUMER)->order();
    switch (screen) {
    case 21:
        first.setTargetCell({-1, 3});
        break;
    case 25:
        first.setTargetBrellumer(cast.getBrellumer(R::MERVOK));
        break;
    case 29:
        first.setElement(0, E::EARTH);
        break;
    case 32:
        first.setElement(0, E::FIRE);
        break;
    case 37:
        first.setElement(0, E::AIR);
        first.setPassTarget(cast.getBrellumer(R::SECOND_BRELLUMER));
        second.setElement(0, E::AIR);
        break;
    case 41:
        first.setTargetCell({20, -8});
        first.setElement(0, E::WATER);
        first.setElement(1, E::FIRE);
        break;
    }
}

} // namespace brellum::test
