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

inline constexpr char VERSUS_FUNCTION[] = "VersusFunction";
/// The two clubs facing each other after the stadium's introduction, with the versus sound; it ends
/// at the last frame of the screen's clip.
class VersusFunction : public NamedScript<VERSUS_FUNCTION> {
public:
    static constexpr const char* CLIP = "versus";
    VersusFunction(std::shared_ptr<const brellum::resolution::ResolutionClubInformation> left,
                   std::shared_ptr<const brellum::resolution::ResolutionClubInformation> right)
        : NamedScript({}, nullptr)
        , _left(std::move(left))
        , _right(std::move(right)) {}

protected:
    void buildNodes() override;

private:
    std::shared_ptr<const brellum::resolution::ResolutionClubInformation> _left, _right;
};

/// The match opening as one script: the stadium's introduction (none for an unknown class, which is
/// logged), then the versus screen, then the end of the script.
std::shared_ptr<brellum::resolution::ScriptTreeBuilder>
openingScript(const std::string& introductionClass,
              std::shared_ptr<const brellum::resolution::ResolutionClubInformation> left,
              std::shared_ptr<const brellum::resolution::ResolutionClubInformation> right,
              ScriptRandom random);

} // namespace brellum::client::match::resolution
