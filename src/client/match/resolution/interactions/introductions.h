#pragma once
// The nine stadium introductions that open a match: a camera flight over the field with the
// stadium's ambience, found by the qualified name that the stadium settings give.

#include "client/match/resolution/interactions/staging.h"

#include <memory>
#include <string>

namespace brellum::client::match::resolution {

/// The introduction registered under its qualified name
/// ("com.zizivazadadir.brellum.client.match.resolution.interactions.IntroStadiumFarm" ...), or none.
std::unique_ptr<CommonInteractionFunctions> createIntroduction(const std::string& qualifiedName,
                                                               ScriptRandom random);

#define BRELLUM_INTRODUCTION(NAME)                                                                           \
    inline constexpr char NAME##_NAME[] = #NAME;                                                             \
    class NAME : public NamedScript<NAME##_NAME> {                                                           \
    public:                                                                                                  \
        explicit NAME(ScriptRandom random = nullptr)                                                         \
            : NamedScript({}, std::move(random)) {}                                                          \
                                                                                                             \
    protected:                                                                                               \
        void buildNodes() override;                                                                          \
    };

BRELLUM_INTRODUCTION(IntroStadiumFarm)
BRELLUM_INTRODUCTION(IntroStadiumGrimhold)
BRELLUM_INTRODUCTION(IntroStadiumBeach)
BRELLUM_INTRODUCTION(IntroStadiumAlbrecy)
BRELLUM_INTRODUCTION(IntroStadiumNorrast)
BRELLUM_INTRODUCTION(IntroStadiumMesavorn)
BRELLUM_INTRODUCTION(IntroStadiumForest)
BRELLUM_INTRODUCTION(IntroStadiumCandelis)
BRELLUM_INTRODUCTION(IntroStadiumPixel)
#undef BRELLUM_INTRODUCTION

} // namespace brellum::client::match::resolution
