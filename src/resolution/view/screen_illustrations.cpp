/*
 * Fills the period and versus screens by finding named parts inside their art and setting texts,
 * pictures or poses on them. The setters share a few helpers that look a part up by a dotted path,
 * so the paths here must agree with the instance names in the art. Registration ties the art's
 * class names to the C++ classes that carry these setters.
 */
#include "resolution/view/screen_illustrations.h"

#include "platform/art.h"
#include "platform/text_field.h"
#include "resolution/view/cut_scene.h"
#include "toolkit/ui/artwork.h"

#include <algorithm>

namespace brellum::resolution {

namespace {
// The callers use the result at once, so the chain must lead to a part of the type asked for.
template <class T> std::shared_ptr<T> part(const platform::MovieClip& clip, std::string_view chain) {
    return toolkit::ui::DisplayListUtils::getArtworkInstance<T>(clip, chain);
}

void setText(const platform::MovieClip& clip, std::string_view chain, const std::string& text) {
    part<platform::TextField>(clip, chain)->setText(text);
}

/// A club's name shrinks a point at a time, to two thirds of its size at most, until it fits its
/// plate on one line: the longest names are wider than the plate.
void setFittedText(const platform::MovieClip& clip, std::string_view chain, const std::string& text) {
    auto field = part<platform::TextField>(clip, chain);
    field->setText(text);
    const platform::TextFormat format = field->defaultTextFormat();
    const double full = format.size.value_or(12), least = full * 2 / 3;
    const double room = field->fieldWidth() - 4; // the gutter of 2 pixels each side
    const double height = field->textHeight();
    // A size of 20 goes through 19, 18 and so on to 14, then stops at 13.33, where the text stays
    // even if it is still too wide. The text is set again after each change because a default
    // format applies to text set later.
    for (double size = full; field->textWidth() > room && size > least;) {
        size = std::max(least, size - 1);
        auto smaller = format;
        smaller.size = size;
        field->setDefaultTextFormat(smaller);
        field->setText(text);
    }
    // Half the lost height moves the field down: from 24 to 18 it shifts by 3.
    field->y += (height - field->textHeight()) / 2; // on the line the full size stood on
}

/// Puts a picture in a placeholder, in place of whatever stood there; no picture leaves it empty.
void place(const platform::MovieClip& clip, std::string_view chain,
           std::shared_ptr<platform::DisplayObject> picture) {
    auto holder = part<platform::DisplayObjectContainer>(clip, chain);
    // Emptying comes first, so a null picture clears the holder, and a picture that already stood
    // there is detached before it is added again.
    holder->removeChildren();
    if (!picture) return;
    if (picture->parent()) picture->parent()->removeChild(*picture);
    holder->addChild(std::move(picture));
}
} // namespace

// Expects `r` from 0 to 1 and leaves out the clip's last frame. With 10 frames, 0 gives frame 1,
// 0.5 gives 5, and 1 gives 10, which is clamped to 9. The inner maximum keeps the bounds in order
// for a clip of a single frame, which shows frame 1.
void PeriodIllustrationGroup::showPose(double r) {
    const int frames = totalFrames();
    const int pose = static_cast<int>(r * (frames - 1) + 1);
    gotoAndStop(std::clamp(pose, 1, std::max(1, frames - 1)));
}

void PeriodIllustration::setTitle(const std::string& title) {
    setText(*this, "titleContainer.titleField", title);
}

// Draws one number for each direct child that is a pose group, so their poses are independent;
// other children use up no draw.
void PeriodIllustration::choosePoses(const std::function<double()>& random) {
    for (int i = 0; i < numChildren(); ++i)
        if (auto* cheerleader = dynamic_cast<PeriodIllustrationGroup*>(getChildAt(i).get()))
            cheerleader->showPose(random());
}

void VersusIllustration::setLeftSigilIllustration(std::shared_ptr<platform::DisplayObject> sprite) {
    place(*this, "infosLeft.sigilPlaceHolder", std::move(sprite));
}
void VersusIllustration::setRightSigilIllustration(std::shared_ptr<platform::DisplayObject> sprite) {
    place(*this, "infosRight.sigilPlaceHolder", std::move(sprite));
}
void VersusIllustration::setLeftBrellumerIllustration(std::shared_ptr<platform::DisplayObject> sprite) {
    place(*this, "leftBrellumerPlaceHolder", std::move(sprite));
}
void VersusIllustration::setRightBrellumerIllustration(std::shared_ptr<platform::DisplayObject> sprite) {
    place(*this, "rightBrellumerPlaceHolder", std::move(sprite));
}
// Club names alone are fitted to their plate; league and ranking keep the size the art gives them.
void VersusIllustration::setLeftClubName(const std::string& text) {
    setFittedText(*this, "infosLeft.clubNameField", text);
}
void VersusIllustration::setLeftLeagueName(const std::string& text) {
    setText(*this, "infosLeft.leagueField", text);
}
void VersusIllustration::setLeftRanking(const std::string& text) {
    setText(*this, "infosLeft.ratingField", text);
}
void VersusIllustration::setRightClubName(const std::string& text) {
    setFittedText(*this, "infosRight.clubNameField", text);
}
void VersusIllustration::setRightLeagueName(const std::string& text) {
    setText(*this, "infosRight.leagueField", text);
}
void VersusIllustration::setRightRanking(const std::string& text) {
    setText(*this, "infosRight.ratingField", text);
}

// Has to run before the screens' art is built: choosePoses() finds its children by their C++ class
// and would pass over plain clips.
void registerOverlayClasses() {
    sprites::registerIllustrationClasses();
    registerCutSceneClasses();
    platform::registerArtClass("PeriodIllustration", [] { return std::make_shared<PeriodIllustration>(); });
    platform::registerArtClass("PeriodIllustrationGroup",
                               [] { return std::make_shared<PeriodIllustrationGroup>(); });
    platform::registerArtClass("VersusIllustration", [] { return std::make_shared<VersusIllustration>(); });
}

} // namespace brellum::resolution
