#include "resolution/view/screen_illustrations.h"

#include "platform/art.h"
#include "platform/text_field.h"
#include "resolution/view/cut_scene.h"
#include "toolkit/ui/artwork.h"

namespace brellum::resolution {

namespace {
template <class T> std::shared_ptr<T> part(const platform::MovieClip& clip, std::string_view chain) {
    return toolkit::ui::DisplayListUtils::getArtworkInstance<T>(clip, chain);
}

void setText(const platform::MovieClip& clip, std::string_view chain, const std::string& text) {
    part<platform::TextField>(clip, chain)->setText(text);
}

/// Puts a picture in a placeholder, in place of whatever stood there; no picture leaves it empty.
void place(const platform::MovieClip& clip, std::string_view chain,
           std::shared_ptr<platform::DisplayObject> picture) {
    auto holder = part<platform::DisplayObjectContainer>(clip, chain);
    holder->removeChildren();
    if (!picture) return;
    if (picture->parent()) picture->parent()->removeChild(*picture);
    holder->addChild(std::move(picture));
}
} // namespace

void PeriodIllustration::setTitle(const std::string& title) {
    setText(*this, "titleContainer.titleField", title);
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
void VersusIllustration::setLeftClubName(const std::string& text) {
    setText(*this, "infosLeft.clubNameField", text);
}
void VersusIllustration::setLeftLeagueName(const std::string& text) {
    setText(*this, "infosLeft.leagueField", text);
}
void VersusIllustration::setLeftRanking(const std::string& text) {
    setText(*this, "infosLeft.ratingField", text);
}
void VersusIllustration::setRightClubName(const std::string& text) {
    setText(*this, "infosRight.clubNameField", text);
}
void VersusIllustration::setRightLeagueName(const std::string& text) {
    setText(*this, "infosRight.leagueField", text);
}
void VersusIllustration::setRightRanking(const std::string& text) {
    setText(*this, "infosRight.ratingField", text);
}

void registerOverlayClasses() {
    sprites::registerIllustrationClasses();
    registerCutSceneClasses();
    platform::registerArtClass("PeriodIllustration", [] { return std::make_shared<PeriodIllustration>(); });
    platform::registerArtClass("PeriodIllustrationGroup",
                               [] { return std::make_shared<sprites::ColorizableIllustrationGroup>(); });
    platform::registerArtClass("VersusIllustration", [] { return std::make_shared<VersusIllustration>(); });
}

} // namespace brellum::resolution
