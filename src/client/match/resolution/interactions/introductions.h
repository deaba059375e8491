#pragma once
// The nine stadium introductions that open a match: a camera flight over the field with the
// stadium's ambience, found by the qualified name that the stadium settings give.

#include "client/club/club_model.h"
#include "client/illustrations/illustrations.h"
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

/// A club's sigil widget, drawn from the club's charge, background and colours; null when the
/// sigil art is not there. The match hands in the panels' sigil factory over its own art.
using SigilMaker = std::function<std::shared_ptr<platform::DisplayObject>(const club::ClubInformation&)>;

inline constexpr char VERSUS_FUNCTION[] = "VersusFunction";
/// The two clubs facing each other after the stadium's introduction, with the versus sound; it ends
/// at the last frame of the screen's clip. A side without its club shows an empty panel; a captain
/// whose figure cannot be drawn is left out (logged).
class VersusFunction : public NamedScript<VERSUS_FUNCTION> {
public:
    static constexpr const char* CLIP = "versus";
    VersusFunction(std::shared_ptr<const club::ClubInformation> leftClub,
                   std::shared_ptr<const club::ClubInformation> rightClub,
                   std::shared_ptr<const club::IBrellumerModel> leftCaptain,
                   std::shared_ptr<const club::IBrellumerModel> rightCaptain,
                   const illustrations::IllustrationViewFactory& illustrations,
                   const i18n::ITranslator& translator, SigilMaker sigils)
        : NamedScript({}, nullptr)
        , _leftClub(std::move(leftClub))
        , _rightClub(std::move(rightClub))
        , _leftCaptain(std::move(leftCaptain))
        , _rightCaptain(std::move(rightCaptain))
        , _illustrations(illustrations)
        , _translator(translator)
        , _sigils(std::move(sigils)) {}

protected:
    void buildNodes() override;

private:
    std::shared_ptr<const brellum::resolution::ResolutionClubInformation>
    informationOf(const club::ClubInformation* club, const club::IBrellumerModel* captain) const;

    std::shared_ptr<const club::ClubInformation> _leftClub, _rightClub;
    std::shared_ptr<const club::IBrellumerModel> _leftCaptain, _rightCaptain;
    const illustrations::IllustrationViewFactory& _illustrations;
    const i18n::ITranslator& _translator;
    SigilMaker _sigils;
};

/// The match opening as one script: the stadium's introduction (none for an unknown class, which is
/// logged), then the versus screen, then the end of the script.
std::shared_ptr<brellum::resolution::ScriptTreeBuilder>
openingScript(const std::string& introductionClass, VersusFunction& versus, ScriptRandom random);

} // namespace brellum::client::match::resolution
