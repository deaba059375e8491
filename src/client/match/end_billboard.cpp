/*
 * Fills a billboard with a score, its status and, for each of two sides, a picture and a block of
 * club details. The parts are found by name in the art first, and the setters then write straight
 * into them, so none may be called before the binding. Texts are shown as the caller made them,
 * while pictures go through one helper that swaps a holder's content.
 */
#include "client/match/end_billboard.h"

#include "platform/art.h"
#include "platform/text_field.h"

namespace brellum::client::match {

namespace {

// Emptying the holder first keeps a second picture from stacking on the first. A null child
// therefore clears the holder.
void place(platform::DisplayObjectContainer& holder, std::shared_ptr<platform::DisplayObject> child) {
    holder.removeChildren();
    if (child) holder.addChild(std::move(child));
}

} // namespace

void ClubInfosDisplayer::initArtworkInstances() {
    _sigil = getArtworkInstance<platform::DisplayObjectContainer>("sigilPlaceHolder");
    _name = getArtworkInstance<platform::TextField>("clubNameField");
    _league = getArtworkInstance<platform::TextField>("leagueField");
    _rating = getArtworkInstance<platform::TextField>("ratingField");
}

void ClubInfosDisplayer::setSigilIllustration(std::shared_ptr<platform::DisplayObject> sigil) {
    place(*_sigil, std::move(sigil));
}
void ClubInfosDisplayer::setClubName(const std::string& text) {
    _name->setText(text);
}
void ClubInfosDisplayer::setLeagueName(const std::string& text) {
    _league->setText(text);
}
// The text goes to the art's ratingField, despite the method's name.
void ClubInfosDisplayer::setRanking(const std::string& text) {
    _rating->setText(text);
}

void EndBillboard::initArtworkInstances() {
    _close = getArtworkInstance<toolkit::ui::Button>("closeButtonSprite");
    _combatLog = getArtworkInstance<platform::DisplayObjectContainer>("combatLogHolderSprite");
    _score = getArtworkInstance<platform::TextField>("scoreField");
    _scoreStatus = getArtworkInstance<platform::TextField>("scoreStatusField");
    _left = getArtworkInstance<ClubInfosDisplayer>("infosLeftSprite");
    _right = getArtworkInstance<ClubInfosDisplayer>("infosRightSprite");
    _leftHolder = getArtworkInstance<platform::DisplayObjectContainer>("leftBBHolderSprite");
    _rightHolder = getArtworkInstance<platform::DisplayObjectContainer>("rightBBHolderSprite");
}

void EndBillboard::onConstruct() {
    ArtworkInstanceContainer::onConstruct();
    // The captains stand still while the billboard animates around them.
    _leftHolder->cacheAsBitmap = true;
    // The flag sits on the holders, not the pictures, so it stays in force when setLeftBrellumer
    // or setRightBrellumer swaps the content.
    _rightHolder->cacheAsBitmap = true;
}

void EndBillboard::setScore(const std::string& text) {
    _score->setText(text);
}
void EndBillboard::setScoreStatus(const std::string& text) {
    _scoreStatus->setText(text);
}
void EndBillboard::setLeftBrellumer(std::shared_ptr<platform::DisplayObject> picture) {
    place(*_leftHolder, std::move(picture));
}
void EndBillboard::setRightBrellumer(std::shared_ptr<platform::DisplayObject> picture) {
    place(*_rightHolder, std::move(picture));
}

// The billboard asks its art for two ClubInfosDisplayer children, so both classes are registered
// together.
void registerEndBillboardClasses() {
    platform::registerArtClass("EndBillboard", [] { return std::make_shared<EndBillboard>(); });
    platform::registerArtClass("ClubInfosDisplayer", [] { return std::make_shared<ClubInfosDisplayer>(); });
}

} // namespace brellum::client::match
