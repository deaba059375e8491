#pragma once
// The character editor's skin and its pickers: the skin BrellumerEditor binds the children of
// "ui_club:BrellumerEditorUI"; ClassSelector ("ui_club:ClassSelectorUI") holds fourteen class
// pedestals, four role plaques and a row of five portraits (a male and a female skin of one class,
// then up to three unique characters). The pickers only show and report: a class pedestal raises
// ClassPedestal::CLASS_SELECTED, a portrait BrellumerPictures::SKIN_SELECTED, both bubbling.

#include "client/match/strategic/view/field_widgets.h"
#include "client/premiumservice/brellumer_badges.h"
#include "client/premiumservice/club_widgets.h"
#include "platform/text_markup.h"
#include "toolkit/ui/item_selector.h"
#include "toolkit/ui/layouts.h"
#include "toolkit/ui/text_zone.h"

#include <array>

namespace brellum::client::brellumercustomisation {

/// The icon beside a colour grid: one frame per label below.
class EditorLabelIcon : public toolkit::ui::BaseComponent {
public:
    static constexpr const char* LOOK_SKIN = "skin";
    static constexpr const char* LOOK_HAIRS = "hairs";
    static constexpr const char* LOOK_EYES = "eyes";
    static constexpr const char* TYPE_CLASS = "class";
    static constexpr const char* TYPE_ROLE = "role";
    static constexpr const char* GENDER_MALE = "male";
    static constexpr const char* GENDER_FEMALE = "female";
    static constexpr const char* GENDER_SPECIAL = "special";
    /// Throws std::invalid_argument for a label the art lacks.
    void setIcon(const std::string& label) { gotoAndStop(label); }
};

/// The attribute card: four element gauges, health and regeneration, the order cube.
class BrellumerInfos : public toolkit::ui::ArtworkInstanceContainer {
public:
    std::shared_ptr<toolkit::ui::Gauge> fireGauge, waterGauge, earthGauge, airGauge;
    std::shared_ptr<premiumservice::HealthRegenTag> healthTag, regenTag;
    std::shared_ptr<match::IllustratedOrderCube> ordersCube;

protected:
    void initArtworkInstances() override;
};

/// A class's button; its class is read from its instance name, "id<class>Sprite".
class ClassPedestal : public toolkit::ui::Button {
public:
    static constexpr platform::EventType<toolkit::ui::IndexEvent> CLASS_SELECTED{
        "com.zizivazadadir.brellum.ui.components.clubedition.ClassPedestal.CLASS_SELECTED"};
    int classId() const { return _classId; }

protected:
    void onConstruct() override;

private:
    int _classId = 0;
    platform::Listener _click;
};

/// A role's plaque; its role is read from its instance name, "role<role>Sprite".
class RolePedestal : public toolkit::ui::BaseComponent {
public:
    int role() const { return _role; }

protected:
    void onConstruct() override;

private:
    int _role = 0;
};

/// One portrait: its picture on its role's ground, with its availability badge. Made disabled.
class BrellumerPictureFrame : public toolkit::ui::Button {
public:
    int skinId() const { return _skinId; }
    int role() const { return _role; }
    bool isFree() const { return !_picture; }
    const std::shared_ptr<platform::DisplayObject>& picture() const { return _picture; }
    const std::shared_ptr<premiumservice::ItemAvailabilityIndicator>& availability() const {
        return _availability;
    }
    void setPicture(std::shared_ptr<platform::DisplayObject> picture);
    void update(bool enabled, int availability, int role, int skinId, platform::Markup tooltip);
    void clear();

protected:
    void initArtworkInstances() override;
    void onConstruct() override;

private:
    void showRole();
    int _skinId = 0, _role = 0;
    std::shared_ptr<platform::DisplayObject> _picture;
    std::shared_ptr<platform::DisplayObjectContainer> _holder;
    std::shared_ptr<premiumservice::ItemAvailabilityIndicator> _availability;
    std::shared_ptr<platform::MovieClip> _background;
};

/// The row of five portraits.
class BrellumerPictures : public toolkit::ui::ArtworkInstanceContainer {
public:
    static constexpr platform::EventType<toolkit::ui::IndexEvent> SKIN_SELECTED{
        "com.zizivazadadir.brellum.ui.components.clubedition.BrellumerPictures.SKIN_SELECTED"};
    static constexpr int MALE = 1;

    /// A unique character takes the first free unique frame, any other the male frame for MALE
    /// and the female frame otherwise; throws std::runtime_error when that frame is taken.
    void setPicture(std::shared_ptr<platform::DisplayObject> picture, int gender, bool unique, bool enabled,
                    int availability, int role, int skinId, platform::Markup tooltip);
    void clearPictures();
    /// The frame of that skin comes to the front selected; every other is deselected.
    void setSelectedPicture(int skinId);
    /// In the order unique1, unique2, unique3, male, female.
    const std::array<std::shared_ptr<BrellumerPictureFrame>, 5>& frames() const { return _frames; }

protected:
    void initArtworkInstances() override;
    void onConstruct() override;

private:
    std::array<std::shared_ptr<BrellumerPictureFrame>, 5> _frames;
    platform::Listeners _clicks;
};

class ClassSelector : public toolkit::ui::ArtworkInstanceContainer {
public:
    static constexpr const char* SYMBOL = "ui_club:ClassSelectorUI";
    void setTitle(const std::string& text) { _title->setText(text); }
    void setPicture(std::shared_ptr<platform::DisplayObject> picture, int gender, bool unique, bool enabled,
                    int availability, int role, int skinId, platform::Markup tooltip) {
        _pictures->setPicture(std::move(picture), gender, unique, enabled, availability, role, skinId,
                              std::move(tooltip));
    }
    void clearPictures() { _pictures->clearPictures(); }
    void setSelectedPicture(int skinId) { _pictures->setSelectedPicture(skinId); }
    /// These throw std::runtime_error "Bad formated clip name." for a class or role without a pedestal.
    void setClassIconTooltip(int brellumerClass, platform::Markup text);
    void setClassIconEnabled(int brellumerClass, bool enabled);
    /// 0 or below leaves no pedestal selected.
    void setSelectedClass(int brellumerClass);
    void setRoleTooltip(int role, platform::Markup text);
    ClassPedestal& classPedestal(int brellumerClass);
    RolePedestal& rolePedestal(int role);
    int selectedClass() const;
    const std::shared_ptr<BrellumerPictures>& pictures() const { return _pictures; }
    const std::shared_ptr<platform::TextField>& title() const { return _title; }

protected:
    void initArtworkInstances() override;
    void onConstruct() override;

private:
    std::shared_ptr<platform::TextField> _title;
    std::shared_ptr<BrellumerPictures> _pictures;
    std::weak_ptr<ClassPedestal> _selected;
};

/// The named children of "ui_club:BrellumerEditorUI". The class order's description is a TextZone
/// laid where the art's field was.
class BrellumerEditor : public toolkit::ui::ArtworkInstanceContainer {
public:
    static constexpr const char* SYMBOL = "ui_club:BrellumerEditorUI";
    /// The order cube's faces and the class order icon's disc, which code paints.
    static constexpr std::uint32_t CUBE_COLOR = 0xD9C7A0, ORDER_ICON_BACKGROUND = 0xF4EFE4;

    std::shared_ptr<toolkit::ui::Button> cancelButton, prevFieldPostureButton, nextFieldPostureButton,
        validateButton;
    std::shared_ptr<platform::TextField> title, brellumerLabel, brellumerName, throwerCount, dodgerCount,
        runnerCount, blockerCount;
    std::shared_ptr<platform::DisplayObjectContainer> brellumerHolder, inGameHolder, teamCutsceneHolder;
    std::shared_ptr<premiumservice::ClassCube> actualClassIndicator;
    std::shared_ptr<match::OrderClassIcon> orderClassIcon;
    std::shared_ptr<toolkit::ui::ColorableZone> orderClassIconBackground;
    std::shared_ptr<toolkit::ui::TextZone> classOrderDesc;
    std::shared_ptr<EditorLabelIcon> skinLabelIcon, hairLabelIcon, eyesLabelIcon;
    std::shared_ptr<premiumservice::ColorGrid> skinColorGrid, hairColorGrid, eyesColorGrid;
    std::shared_ptr<BrellumerInfos> brellumerInfos;
    std::shared_ptr<premiumservice::RefreshButton> refreshButton;
    std::shared_ptr<toolkit::ui::PlaceHolder> classSelectorPlaceHolder;
    std::shared_ptr<toolkit::ui::ItemSelector> paletteSelector;

protected:
    void initArtworkInstances() override;
    void onConstruct() override;
};

/// Registers the classes above for the art libraries.
void registerBrellumerEditorClasses();

} // namespace brellum::client::brellumercustomisation
