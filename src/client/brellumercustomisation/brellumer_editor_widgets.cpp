#include "client/brellumercustomisation/brellumer_editor_widgets.h"

#include "platform/art.h"
#include "platform/text_field.h"

#include <stdexcept>

namespace brellum::client::brellumercustomisation {

namespace {
using platform::Event;
using platform::MouseEvent;
using toolkit::ui::DisplayListUtils;
using toolkit::ui::IndexEvent;

const char* const ROLE_NAMES[] = {"BLOCKER", "DODGER", "RUNNER", "THROWER"};

/// The number between the first `prefix` and the last "Sprite" after it, as text.
std::string numberIn(const std::string& name, const std::string& prefix) {
    const auto from = name.find(prefix);
    const auto to = name.rfind("Sprite");
    if (from == std::string::npos || to == std::string::npos || to < from + prefix.size())
        throw std::runtime_error("Instance name is bad formated.");
    return name.substr(from + prefix.size(), to - from - prefix.size());
}

int parseNumber(const std::string& text) {
    try {
        std::size_t used = 0;
        const int value = std::stoi(text, &used);
        if (used == text.size()) return value;
    } catch (const std::logic_error&) {
    }
    throw std::runtime_error("Instance name is bad formated.");
}
} // namespace

void BrellumerInfos::initArtworkInstances() {
    ArtworkInstanceContainer::initArtworkInstances();
    using toolkit::ui::Gauge;
    fireGauge = getArtworkInstance<Gauge>("fireGaugeSprite.colorGauge");
    waterGauge = getArtworkInstance<Gauge>("waterGaugeSprite.colorGauge");
    earthGauge = getArtworkInstance<Gauge>("earthGaugeSprite.colorGauge");
    airGauge = getArtworkInstance<Gauge>("airGaugeSprite.colorGauge");
    healthTag = getArtworkInstance<premiumservice::HealthRegenTag>("lifeCaracTagSprite");
    regenTag = getArtworkInstance<premiumservice::HealthRegenTag>("regenCaracTagSprite");
    ordersCube = getArtworkInstance<match::IllustratedOrderCube>("ordersCubeSprite");
}

void ClassPedestal::onConstruct() {
    Button::onConstruct();
    const auto text = numberIn(name, "id");
    _classId = parseNumber(text);
    getArtworkInstance<platform::MovieClip>("icon")->gotoAndStop("id_" + text);
    _click =
        on(MouseEvent::CLICK, [this](Event&) { dispatchEvent(IndexEvent(CLASS_SELECTED, _classId, true)); });
}

void RolePedestal::onConstruct() {
    BaseComponent::onConstruct();
    const auto text = numberIn(name, "role");
    _role = parseNumber(text);
    getArtworkInstance<platform::MovieClip>("roleIconSprite")->gotoAndStop("role" + text);
}

void BrellumerPictureFrame::initArtworkInstances() {
    Button::initArtworkInstances();
    _holder = getArtworkInstance<platform::DisplayObjectContainer>("pictureHolder");
    _availability =
        getArtworkInstance<premiumservice::ItemAvailabilityIndicator>("availabilityIndicatorSprite");
    _background = getArtworkInstance<platform::MovieClip>("background");
    showRole(); // a state frame may bring the background back to its first frame
}

void BrellumerPictureFrame::onConstruct() {
    Button::onConstruct();
    setCompEnabled(false);
}

void BrellumerPictureFrame::showRole() {
    if (_role >= 1 && _role <= 4)
        _background->gotoAndStop(ROLE_NAMES[_role - 1]);
    else
        _background->gotoAndStop(1);
}

void BrellumerPictureFrame::setPicture(std::shared_ptr<platform::DisplayObject> picture) {
    clear();
    visible = true;
    _picture = std::move(picture);
    if (_picture) _holder->addChild(_picture);
}

void BrellumerPictureFrame::update(bool enabled, int availability, int role, int skinId,
                                   platform::Markup text) {
    setCompEnabled(enabled);
    _availability->setAvailability(availability);
    _role = role;
    _skinId = skinId;
    setTooltip(std::move(text));
    showRole();
}

void BrellumerPictureFrame::clear() {
    _skinId = 0;
    _picture.reset();
    visible = false;
    _holder->removeChildren();
}

void BrellumerPictures::initArtworkInstances() {
    ArtworkInstanceContainer::initArtworkInstances();
    int i = 0;
    for (const char* child :
         {"unique1Sprite", "unique2Sprite", "unique3Sprite", "maleSprite", "femaleSprite"})
        _frames[i++] = getArtworkInstance<BrellumerPictureFrame>(child);
}

void BrellumerPictures::onConstruct() {
    ArtworkInstanceContainer::onConstruct();
    for (const auto& frame : _frames) {
        std::weak_ptr<BrellumerPictureFrame> weak = frame;
        _clicks += frame->on(MouseEvent::CLICK, [this, weak](Event&) {
            if (auto clicked = weak.lock()) dispatchEvent(IndexEvent(SKIN_SELECTED, clicked->skinId(), true));
        });
    }
}

void BrellumerPictures::setPicture(std::shared_ptr<platform::DisplayObject> picture, int gender, bool unique,
                                   bool enabled, int availability, int role, int skinId,
                                   platform::Markup tooltip) {
    BrellumerPictureFrame* frame = nullptr;
    if (unique) {
        for (int i = 0; i < 3 && !frame; ++i)
            if (_frames[i]->isFree()) frame = _frames[i].get();
    } else {
        auto& own = gender == MALE ? _frames[3] : _frames[4];
        if (own->isFree()) frame = own.get();
    }
    if (!frame) throw std::runtime_error("No free pedestal for this picture.");
    frame->setPicture(std::move(picture));
    frame->update(enabled, availability, role, skinId, std::move(tooltip));
}

void BrellumerPictures::clearPictures() {
    for (const auto& frame : _frames)
        frame->clear();
}

void BrellumerPictures::setSelectedPicture(int skinId) {
    for (const auto& frame : _frames) {
        const bool chosen = frame->skinId() == skinId && !frame->isFree();
        if (chosen) DisplayListUtils::bringToFront(*frame);
        frame->setSelected(chosen);
    }
}

void ClassSelector::initArtworkInstances() {
    ArtworkInstanceContainer::initArtworkInstances();
    _title = getArtworkInstance<platform::TextField>("titleField");
    _pictures = getArtworkInstance<BrellumerPictures>("brellumerSelectorSprite");
}

void ClassSelector::onConstruct() {
    ArtworkInstanceContainer::onConstruct();
    clearPictures();
}

ClassPedestal& ClassSelector::classPedestal(int brellumerClass) {
    auto found = getArtworkInstance<ClassPedestal>("id" + std::to_string(brellumerClass) + "Sprite", false);
    if (!found) throw std::runtime_error("Bad formated clip name.");
    return *found;
}

RolePedestal& ClassSelector::rolePedestal(int role) {
    auto found = getArtworkInstance<RolePedestal>("role" + std::to_string(role) + "Sprite", false);
    if (!found) throw std::runtime_error("Bad formated clip name.");
    return *found;
}

void ClassSelector::setClassIconTooltip(int brellumerClass, platform::Markup text) {
    auto& pedestal = classPedestal(brellumerClass);
    pedestal.setTooltip(std::move(text));
}

void ClassSelector::setClassIconEnabled(int brellumerClass, bool enabled) {
    classPedestal(brellumerClass).setCompEnabled(enabled);
}

void ClassSelector::setSelectedClass(int brellumerClass) {
    if (auto before = _selected.lock()) before->setSelected(false);
    _selected.reset();
    if (brellumerClass <= 0) return;
    auto& pedestal = classPedestal(brellumerClass);
    pedestal.setSelected(true);
    DisplayListUtils::bringToFront(pedestal);
    _selected = std::static_pointer_cast<ClassPedestal>(pedestal.shared_from_this());
}

int ClassSelector::selectedClass() const {
    const auto selected = _selected.lock();
    return selected ? selected->classId() : 0;
}

void ClassSelector::setRoleTooltip(int role, platform::Markup text) {
    auto& pedestal = rolePedestal(role);
    pedestal.setTooltip(std::move(text));
}

void BrellumerEditor::initArtworkInstances() {
    ArtworkInstanceContainer::initArtworkInstances();
    using platform::DisplayObjectContainer;
    using platform::TextField;
    using toolkit::ui::Button;
    cancelButton = getArtworkInstance<Button>("cancelButtonSprite");
    title = getArtworkInstance<TextField>("titleField");
    brellumerHolder = getArtworkInstance<DisplayObjectContainer>("brellumerHolderSprite");
    actualClassIndicator = getArtworkInstance<premiumservice::ClassCube>("actualClassIndicatorSprite");
    brellumerLabel = getArtworkInstance<TextField>("brellumerLabelField");
    brellumerName = getArtworkInstance<TextField>("brellumerNameField");
    orderClassIcon = getArtworkInstance<match::OrderClassIcon>("orderClassIconSprite.icon");
    orderClassIconBackground = getArtworkInstance<toolkit::ui::ColorableZone>("orderClassIconSprite.bcg");
    skinLabelIcon = getArtworkInstance<EditorLabelIcon>("skinLabelIconSprite");
    skinColorGrid = getArtworkInstance<premiumservice::ColorGrid>("skinColorGridSprite");
    hairLabelIcon = getArtworkInstance<EditorLabelIcon>("hairLabelIconSprite");
    hairColorGrid = getArtworkInstance<premiumservice::ColorGrid>("hairColorGridSprite");
    eyesLabelIcon = getArtworkInstance<EditorLabelIcon>("eyesLabelIconSprite");
    eyesColorGrid = getArtworkInstance<premiumservice::ColorGrid>("eyesColorGridSprite");
    brellumerInfos = getArtworkInstance<BrellumerInfos>("brellumerInfosSprite");
    inGameHolder = getArtworkInstance<DisplayObjectContainer>("inGameHolderSprite");
    prevFieldPostureButton = getArtworkInstance<Button>("prevFieldPostureButtonSprite");
    nextFieldPostureButton = getArtworkInstance<Button>("nextFieldPostureButtonSprite");
    teamCutsceneHolder = getArtworkInstance<DisplayObjectContainer>("teamCutsceneHolderSprite");
    refreshButton = getArtworkInstance<premiumservice::RefreshButton>("refreshButtonSprite");
    validateButton = getArtworkInstance<Button>("validateButtonSprite");
    classSelectorPlaceHolder = getArtworkInstance<toolkit::ui::PlaceHolder>("classSelectorPlaceHolderSprite");
    paletteSelector = getArtworkInstance<toolkit::ui::ItemSelector>(
        "skinPaletteSelectorContainerSprite.skinPaletteSelectorSprite");
    throwerCount = getArtworkInstance<TextField>("throwerCountField");
    dodgerCount = getArtworkInstance<TextField>("dodgerCountField");
    runnerCount = getArtworkInstance<TextField>("runnerCountField");
    blockerCount = getArtworkInstance<TextField>("blockerCountField");
}

void BrellumerEditor::onConstruct() {
    ArtworkInstanceContainer::onConstruct();
    classOrderDesc = textFieldToTextZone("classOrderDescField");
    for (int face : {match::OrderCube::TOP, match::OrderCube::LEFT, match::OrderCube::RIGHT})
        brellumerInfos->ordersCube->setColor(face, CUBE_COLOR);
    orderClassIconBackground->setColor(ORDER_ICON_BACKGROUND);
}

void registerBrellumerEditorClasses() {
    using platform::registerArtClass;
    registerArtClass("EditorLabelIcon", [] { return std::make_shared<EditorLabelIcon>(); });
    registerArtClass("BrellumerInfos", [] { return std::make_shared<BrellumerInfos>(); });
    registerArtClass("ClassPedestal", [] { return std::make_shared<ClassPedestal>(); });
    registerArtClass("RolePedestal", [] { return std::make_shared<RolePedestal>(); });
    registerArtClass("BrellumerPictureFrame", [] { return std::make_shared<BrellumerPictureFrame>(); });
    registerArtClass("BrellumerPictures", [] { return std::make_shared<BrellumerPictures>(); });
    registerArtClass("ClassSelector", [] { return std::make_shared<ClassSelector>(); });
    registerArtClass("BrellumerEditor", [] { return std::make_shared<BrellumerEditor>(); });
}

} // namespace brellum::client::brellumercustomisation
