#pragma once
// The end-of-match billboard's skin: the score, the result line, one club panel a side, one
// captain's place a side and the combat log's place. It shows what it is given; the match-end view
// decides what that is.

#include "toolkit/ui/artwork.h"
#include "toolkit/ui/widgets.h"

#include <memory>
#include <string>

namespace brellum::platform {
class TextField;
}

namespace brellum::client::match {

/// One club on the billboard: its sigil, name, league and record.
class ClubInfosDisplayer : public toolkit::ui::ArtworkInstanceContainer {
public:
    /// Replaces any earlier sigil.
    void setSigilIllustration(std::shared_ptr<platform::DisplayObject> sigil);
    void setClubName(const std::string& text);
    void setLeagueName(const std::string& text);
    void setRanking(const std::string& text);

protected:
    void initArtworkInstances() override;

private:
    std::shared_ptr<platform::DisplayObjectContainer> _sigil;
    std::shared_ptr<platform::TextField> _name, _league, _rating;
};

class EndBillboard : public toolkit::ui::ArtworkInstanceContainer {
public:
    toolkit::ui::Button& closeButton() const { return *_close; }
    /// Receives the combat log window.
    platform::DisplayObjectContainer& combatLogHolder() const { return *_combatLog; }
    ClubInfosDisplayer& leftInfos() const { return *_left; }
    ClubInfosDisplayer& rightInfos() const { return *_right; }
    void setScore(const std::string& text);
    void setScoreStatus(const std::string& text);
    /// Each replaces the side's earlier picture.
    void setLeftBrellumer(std::shared_ptr<platform::DisplayObject> picture);
    void setRightBrellumer(std::shared_ptr<platform::DisplayObject> picture);

protected:
    void initArtworkInstances() override;
    void onConstruct() override;

private:
    std::shared_ptr<toolkit::ui::Button> _close;
    std::shared_ptr<platform::DisplayObjectContainer> _combatLog, _leftHolder, _rightHolder;
    std::shared_ptr<ClubInfosDisplayer> _left, _right;
    std::shared_ptr<platform::TextField> _score, _scoreStatus;
};

/// Registers EndBillboard and ClubInfosDisplayer for the art libraries.
void registerEndBillboardClasses();

} // namespace brellum::client::match
