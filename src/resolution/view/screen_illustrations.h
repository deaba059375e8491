#pragma once
// The period and versus screens of the overlay: art symbols filled in before they reach the stage,
// with the period's title and cheerleaders' colours, or both clubs' sigils, captains, names,
// leagues and rankings.

#include "platform/display.h"
#include "sprites/illustration.h"

#include <functional>
#include <memory>
#include <string>

namespace brellum::resolution {

/// One cheerleader: a figure of several poses and a last frame that is never shown.
class PeriodIllustrationGroup : public sprites::ColorizableIllustrationGroup {
public:
    /// `r` in [0, 1) picks one of frames 1 to frame count - 1 with equal chances (frame 1 of a
    /// one-frame figure).
    void showPose(double r);
};

/// Two cheerleaders, "cig_1" and "cig_2", under "titleContainer.titleField".
class PeriodIllustration : public sprites::ColorizableIllustration {
public:
    void setTitle(const std::string& title);
    /// Each cheerleader, in child order, takes a pose drawn from `random` (numbers in [0, 1)).
    /// Before the clip reaches the stage, like the colours.
    void choosePoses(const std::function<double()>& random);
    std::string className() const override { return "PeriodIllustration"; }
};

/// "infosLeft" and "infosRight", each with "sigilPlaceHolder", "clubNameField", "leagueField" and
/// "ratingField", and the captains' "leftBrellumerPlaceHolder" and "rightBrellumerPlaceHolder".
/// A part the artwork lacks fails with the look-up's error.
class VersusIllustration : public platform::MovieClip {
public:
    void setLeftSigilIllustration(std::shared_ptr<platform::DisplayObject> sprite);
    void setRightSigilIllustration(std::shared_ptr<platform::DisplayObject> sprite);
    void setLeftBrellumerIllustration(std::shared_ptr<platform::DisplayObject> sprite);
    void setRightBrellumerIllustration(std::shared_ptr<platform::DisplayObject> sprite);
    void setLeftClubName(const std::string& text);
    void setLeftLeagueName(const std::string& text);
    void setLeftRanking(const std::string& text);
    void setRightClubName(const std::string& text);
    void setRightLeagueName(const std::string& text);
    void setRightRanking(const std::string& text);
    std::string className() const override { return "VersusIllustration"; }
};

/// Registers the art classes of the overlay's clips: illustrations, cut scenes and both screens.
void registerOverlayClasses();

} // namespace brellum::resolution
