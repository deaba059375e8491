/*
 * Builds the chat panel from its art and keeps it in step with chat state: incoming lines become
 * paragraphs in a scrolling list, while typing and clicks leave as events that the view
 * dispatches. A new line passes from addMessage through showLine and paragraphFor into
 * ChatLineList, which measures it once and then keeps only the rows in view laid out.
 * ChatView::make must wire the view before use, since colours, names, history and check boxes are
 * set there. Check boxes and the channel list only report clicks; ticks, the chosen channel and
 * the list's contents change when setRegisteredChannel, setSelectedChannel or
 * openAvailableChannelsList is called.
 */
#include "client/chat/chat_panel.h"

#include "audio/interface_sounds.h"
#include "client/chat/chat_links.h"
#include "platform/art.h"
#include "platform/display_stage.h"
#include "platform/loop.h"
#include "platform/text_field.h"
#include "toolkit/utils/strings.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace brellum::client::chat {

using platform::Event;
using platform::MouseEvent;
using toolkit::ui::DefinitionError;
using CT = ClientChannelType;

namespace {

// Works byte by byte, for short codes such as "fr", which becomes "FR". The lambda takes unsigned
// char because std::toupper is undefined for negative values.
std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

/// The letter a channel kind answers to after "/" in the channel list, or nothing.
const char* channelLetter(int channelType) {
    // The general channel has no entry because openAvailableChannelsList adds "/g" itself, and
    // only for the account's language. The default is null, so callers must test the result before
    // joining it to a string.
    switch (channelType) {
    case CT::MATCH:
        return "m";
    case CT::MATCH_SPECTATOR:
        return "s";
    case CT::ADMIN:
        return "ad";
    case CT::TOURNAMENT:
        return "t";
    default:
        return nullptr;
    }
}

template <class T>
std::shared_ptr<T> makeSkin(const platform::ArtLibraries& libraries, const std::string& symbol) {
    // The cast gives null both for an object of another type and for no object at all, so callers
    // get either a usable T or an ArtError, and need no null check of their own.
    auto made = std::dynamic_pointer_cast<T>(libraries.create(symbol));
    if (!made) throw platform::ArtError(symbol + " is not made as the class its code expects");
    return made;
}

} // namespace

// --- names ---

std::string ChannelNameFactory::getName(int channelType) const {
    return _translator.getEnumTranslation("chat_channel_name_enum", std::to_string(channelType));
}

// With the texts "channel", "match" and "activated" the result is "Channel match (activated)". An
// empty translation skips the capital, as there is no first character to change.
std::string ChannelNameFactory::getTooltip(int channelType, bool active) const {
    std::string channel = _translator.getText("chat_channel");
    if (!channel.empty())
        channel[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(channel[0])));
    return channel + " " + getName(channelType) + " (" +
           _translator.getText(active ? "chat_channel_state_activated" : "chat_channel_state_deactivated") +
           ")";
}

// --- the list ---

ChatLineList::ChatLineList(double width, double height, toolkit::ui::Padding paddings)
    : _width(width)
    , _height(height)
    , _paddings(paddings)
    , _content(std::make_shared<platform::Sprite>())
    , _mask(std::make_shared<platform::Shape>()) {
    // The mask starts as the full box. layout() redraws it on each pass, so this size holds only
    // until the first lines are placed.
    _mask->graphics.beginFill(0xFFFFFF);
    _mask->graphics.drawRect(0, 0, width, height);
    addChild(_mask);
    addChild(_content);
    _content->mask = _mask;
}

// Puts a list in the place of a text field drawn in the art, with the same name, position and
// size.
std::shared_ptr<ChatLineList> ChatLineList::replaceField(platform::TextField& field,
                                                         toolkit::ui::Padding paddings) {
    auto list = std::make_shared<ChatLineList>(field.fieldWidth(), field.fieldHeight(), paddings);
    list->name = field.name;
    list->x = field.x;
    list->y = field.y;
    if (auto* parent = field.parent()) {
        // The list goes in at the field's own index before the field is removed, which keeps its
        // depth among the siblings. A field without a parent leaves the returned list unattached.
        parent->addChildAt(list, parent->getChildIndex(field));
        parent->removeChild(field);
    }
    return list;
}

// Sends no CHANGE event. ChatView::update composes afterwards, and that reports the change even
// when no line was added.
void ChatLineList::clear() {
    _content->removeChildren();
    _lines.clear();
    _ratio = 0;
    layout();
}

// With composeNow false the line is stored but has no height and is not drawn until compose()
// runs, so a run of lines can share one layout pass.
void ChatLineList::append(platform::TextParagraph paragraph, bool composeNow) {
    Line line;
    line.flow = std::make_shared<platform::TextFlow>();
    line.flow->linkFormats = linkFormats;
    line.flow->addParagraph(std::move(paragraph));
    // The handler looks up onEventLink at the moment of the click, so it may be set after lines
    // were added; clicks do nothing while it is empty.
    line.link = line.flow->on(ChatView::TEXT_FLOW_NAME_CLICKED_ON_CHAT, [this](Event& e) {
        if (auto* link = dynamic_cast<platform::TextLinkEvent*>(&e); link && onEventLink)
            onEventLink(ChatView::TEXT_FLOW_NAME_CLICKED_ON_CHAT, *link);
    });
    _lines.push_back(std::move(line));
    // The panel keeps a fixed number of lines, so that a long session never grows its memory.
    while (_lines.size() > MAX_LINES) {
        // The box must leave the display tree before the line is dropped, or its rows would stay
        // drawn with no line left to move or remove them.
        forget(_lines.front());
        _lines.pop_front();
    }
    if (composeNow) compose();
}

// Gives a line a box and breaks its text into rows. It runs for the first measurement and again
// whenever layout() brings a line back into view.
void ChatLineList::lay(Line& line) {
    // Paddings wider than the list would give a negative width, so the width is held to at least
    // 1.
    const double inner = std::max(1.0, _width - _paddings.left - _paddings.right);
    // The huge height leaves room for the text to take as many rows as it needs; the real height
    // is read from the composed bounds.
    line.box = std::make_shared<platform::FlowContainer>(inner, 1e6);
    line.flow->attach(line.box);
    _content->addChild(line.box);
    line.box->compose();
}

// Frees the laid-out rows but keeps the flow and the measured height and row count, so lay() can
// rebuild the box later. A line without a box is left alone, which lets layout() call this on each
// pass.
void ChatLineList::forget(Line& line) {
    if (!line.box) return;
    line.flow->detach(*line.box);
    _content->removeChild(*line.box);
    line.box.reset();
}

void ChatLineList::compose() {
    for (auto& line : _lines) {
        // The flag stays true after forget() drops the box, because the height and row count
        // remain valid for the list's fixed width. Each line is therefore measured once, however
        // often it scrolls in and out.
        if (line.composed) continue;
        lay(line);
        line.height = line.box->composedBounds().height;
        line.rows = line.box->numLines();
        line.composed = true;
    }
    layout();
    // Sent after layout() so that listeners read the new content height and ratios, not the old
    // ones.
    Event changed(IScrollableContent::CHANGE);
    dispatchEvent(changed);
}

std::vector<std::string> ChatLineList::lineTexts() const {
    std::vector<std::string> texts;
    for (const auto& line : _lines)
        texts.push_back(line.flow->content.plainText());
    return texts;
}

// Lines still waiting for compose() add no measured height. An empty list counts as 0 rather than
// the bare paddings, and the ratio methods below rely on that to detect it and avoid a division by
// zero.
double ChatLineList::contentHeight() const {
    double total = _paddings.top + _paddings.bottom;
    for (const auto& line : _lines)
        total += line.height;
    return _lines.empty() ? 0 : total;
}

double ChatLineList::viewportRatio() const {
    const double content = contentHeight();
    // A box 200 high over content 800 high gives 0.25; an empty list gives 1, meaning that
    // everything is in view.
    return content > 0 ? _height / content : 1;
}

double ChatLineList::preferedScrollStepRatio() const {
    const double content = contentHeight();
    return content > 0 ? SCROLL_STEP / content : 1;
}

void ChatLineList::setScrollRatio(double ratio) {
    _ratio = std::clamp(ratio, 0.0, 1.0);
    layout();
}

// Once the content fits, a leftover ratio would have no meaning, so it returns to 0. addMessage
// counts on this when it treats ratio 0 as following the newest lines.
void ChatLineList::updateScroll() {
    if (!canScroll()) _ratio = 0;
    layout();
}

// Places every composed line from the scroll ratio and the stored heights alone. Ratio 0 shows the
// start and 1 the end: with content 800 and a box of 200, 600 is hidden, so ratio 0.5 puts the top
// edge at 300.
void ChatLineList::layout() {
    const double hidden = std::max(0.0, contentHeight() - _height);
    const double top = _ratio * hidden;
    _content->y = -top;
    double y = _paddings.top, cut = 0;
    for (auto& line : _lines) {
        if (!line.composed) continue; // not laid out yet: no height, nothing drawn
        // Only the lines in the box are drawn, so a long list costs what a short one does; only
        // they keep their rows laid out, so a long evening's lines keep no more than their text.
        if (y + line.height <= top || y >= top + _height)
            forget(line);
        else if (!line.box)
            lay(line);
        if (line.box) {
            line.box->x = _paddings.left;
            line.box->y = y;
        }
        // Lines are stacked without overlap, so at most one can straddle the top edge, and cut
        // stays 0 when none does.
        if (line.rows > 0 && y < top && y + line.height > top) {
            const double row = line.height / line.rows, into = top - y;
            // Gives the part of the cut row still below the edge. For a line of 3 rows and height
            // 45, with the edge 6 into it, a row is 15 and the cut is 1 * 15 - 6 = 9. The small
            // subtraction keeps rounding error at an exact row boundary from hiding a further
            // whole row.
            cut = std::ceil(into / row - 1e-6) * row - into;
        }
        y += line.height;
    }
    // A row cut by the top edge is hidden whole: a full box shows no half line above the others.
    _visibleTop = std::min(cut, _height);
    _mask->graphics.clear();
    _mask->graphics.beginFill(0xFFFFFF);
    _mask->graphics.drawRect(0, _visibleTop, _width, _height - _visibleTop);
}

// --- skins ---

void ChannelButton::initArtworkInstances() {
    Button::initArtworkInstances();
    _star = getArtworkInstance<toolkit::ui::ColorableZone>("star.color");
}

// The colour is stored even when the star is missing, because applyChangedState paints it again on
// the zone of the next state.
void ChannelButton::setColor(std::uint32_t rgb) {
    _color = rgb;
    if (_star) _star->setColor(rgb);
}

void ChannelButton::applyChangedState(const std::string& newState, const std::string& oldState) {
    Button::applyChangedState(newState, oldState);
    if (_star) _star->setColor(_color); // each state frame holds a fresh zone
}

void ChannelSelectorLine::initArtworkInstances() {
    Button::initArtworkInstances();
    _star = getArtworkInstance<toolkit::ui::ColorableZone>("star.color");
    _label = getArtworkInstance<platform::TextField>("label", false);
}

void ChannelSelectorLine::setChannel(std::uint32_t color, const std::string& name) {
    _color = color;
    _name = name;
    if (_star) _star->setColor(color);
    setComponentLabel(name);
}

// Turns a line of the list into plain text: the star is hidden and mouse input is off for the line
// and its children, so it cannot be picked like a channel.
void ChannelSelectorLine::setHint(const std::string& text) {
    if (_star) _star->visible = false;
    setComponentLabel(text);
    mouseEnabled = false;
    setMouseChildren(false);
}

void ChannelSelectorLine::applyChangedState(const std::string& newState, const std::string& oldState) {
    Button::applyChangedState(newState, oldState);
    if (_star) _star->setColor(_color);
}

void ChannelSelector::initArtworkInstances() {
    ArtworkInstanceContainer::initArtworkInstances();
    _slot = getArtworkInstance<platform::Sprite>("slot");
    _background = getArtworkInstance<platform::Sprite>("background");
    _placeholder = getArtworkInstance<platform::Sprite>("placeholder");
}

void ChannelCheckBox::initArtworkInstances() {
    BaseComponent::initArtworkInstances();
    _cube = getArtworkInstance<platform::DisplayObject>("cube");
    _color = getArtworkInstance<toolkit::ui::ColorableZone>("cube.color");
    _icon = getArtworkInstance<platform::MovieClip>("cube.icon", false);
}

void ChannelCheckBox::showKind(int type) {
    channelType = type;
    // The icon's frames are named after the type's number, so type 3 shows "kind3". The icon is
    // fetched as optional, and a box without one keeps only its colour.
    if (_icon) _icon->gotoAndStop("kind" + std::to_string(type));
}

void ChannelCheckBox::onConstruct() {
    BaseComponent::onConstruct();
    buttonMode = true;
    useHandCursor = true;
    gotoAndStop("Normal");
}

// Changes only the look. The count of joined channels behind a tick belongs to
// ChannelCheckBoxesManager, so ticks should go through selectCheckBox.
void ChannelCheckBox::setSelected(bool value) {
    if (value == _selected) return;
    _selected = value;
    gotoAndStop(value ? "Selected" : "Normal");
}

void ChannelCheckBox::setColor(std::uint32_t rgb) {
    if (_color) _color->setColor(rgb);
}

void ChatLine::initArtworkInstances() {
    ArtworkInstanceContainer::initArtworkInstances();
    _input = getArtworkInstance<platform::TextField>("inputFieldInstance");
    _button = getArtworkInstance<ChannelButton>("channelButtonInstance");
    _selector = getArtworkInstance<ChannelSelector>("channelSelectorInstance");
}

void ChatLine::onConstruct() {
    ArtworkInstanceContainer::onConstruct();
    // Hidden until openAvailableChannelsList fills and shows it.
    _selector->visible = false;
}

// --- check boxes ---

void ChannelCheckBoxesManager::addCheckBox(int channelType, platform::DisplayObjectContainer& container,
                                           std::uint32_t color) {
    auto box = makeSkin<ChannelCheckBox>(_libraries, "ui_chat:ChannelCheckBoxUI");
    box->showKind(channelType);
    box->setColor(color);
    // The number of children already in the container sets the place: even ones go in the left
    // column, odd ones in the right, each lower than the one before. Anything else put in the
    // container would shift the boxes that follow.
    const int n = container.numChildren();
    const auto bounds = box->getBounds(box.get());
    const double cubeHeight = box->cubeHeight();
    box->x = (n % 2) * bounds.width * CHECK_BOX_X_FACTOR;
    box->y = n * cubeHeight * CHECK_BOX_Y_FACTOR + CHECK_BOX_V_MARGIN;
    // The box must be in the map before enableCheckBox below, which finds it by type and does
    // nothing for an unknown one.
    _checkBoxByChannel[channelType] = box;
    _nbChannelsByType[channelType] = 0;
    _clicks += box->on(MouseEvent::CLICK, [this, box](Event&) {
        // A click is only reported here. The tick itself waits for selectCheckBox, so it shows
        // what is joined rather than what was asked for.
        if (!box->compEnabled()) return;
        ChannelCheckBoxEvent clicked(EVT_CHECK_BOX_CLICKED, box);
        dispatchEvent(clicked);
    });
    enableCheckBox(channelType, false);
    setSelectedState(*box, false);
    container.addChild(box);
}

std::shared_ptr<ChannelCheckBox> ChannelCheckBoxesManager::box(int channelType) const {
    auto it = _checkBoxByChannel.find(channelType);
    return it == _checkBoxByChannel.end() ? nullptr : it->second;
}

void ChannelCheckBoxesManager::enableCheckBox(int channelType, bool enabled) {
    auto found = box(channelType);
    if (!found) return;
    found->setCompEnabled(enabled);
    found->mouseEnabled = enabled;
    platform::ColorTransform look;
    if (!enabled)
        look.redMultiplier = look.greenMultiplier = look.blueMultiplier = 0.8, look.alphaMultiplier = 0.3;
    found->colorTransform = look;
    found->filters.edit().clear(); // the dimmed look stands for disabled; no second darkening
}

// Several channels can share one kind, such as general channels in different languages, so joins
// are counted. Two joins and one leave go 1, 2, 1 and the box stays ticked; the next leave clears
// it. A leave without a join stops at 0 rather than making a later join count for nothing.
void ChannelCheckBoxesManager::selectCheckBox(int channelType, bool registered) {
    auto found = box(channelType);
    if (!found) return;
    int& count = _nbChannelsByType[channelType];
    count = registered ? count + 1 : std::max(0, count - 1);
    setSelectedState(*found, count > 0);
}

// A kind without a check box counts as selected, which is how private and system lines get past
// the filter in showLine.
bool ChannelCheckBoxesManager::isSelected(int channelType) const {
    auto found = box(channelType);
    return !found || found->selected();
}

// The counts go back to 0 with the ticks; otherwise joins from before the clear would keep a box
// ticked after its channel was left.
void ChannelCheckBoxesManager::clear() {
    for (auto& [type, box] : _checkBoxByChannel) {
        _nbChannelsByType[type] = 0;
        setSelectedState(*box, false);
        enableCheckBox(type, false);
    }
}

void ChannelCheckBoxesManager::setSelectedState(ChannelCheckBox& box, bool selected) {
    box.setSelected(selected);
    // The tooltip names the state, so it is renewed here together with the tick. addCheckBox
    // relies on this for the first tooltip, when the tick itself does not change.
    box.setTooltip(_names.getTooltip(box.channelType, selected));
}

// --- channel list ---

void ChannelSelectorManager::addChannel(int channelType, const Lang& lang, const std::string& label,
                                        std::uint32_t color) {
    auto line = makeSkin<ChannelSelectorLine>(_libraries, "ui_chat:ChannelSelectorLineUI");
    line->setChannel(color, label);
    line->y = static_cast<double>(_lines.size()) * line->height();
    _clicks += line->on(MouseEvent::CLICK, [this, channelType, lang](Event&) {
        ChannelSelectorEvent selected(EVT_CHANNEL_SELECTED, channelType, lang);
        dispatchEvent(selected);
    });
    _selector.lineHolder()->addChild(line);
    _lines.push_back(std::move(line));
    // _channels runs parallel to _lines, and markActive pairs them by index, so the two must grow
    // and be cleared together.
    _channels.emplace_back(channelType, lang);
}

void ChannelSelectorManager::markActive(int channelType, const Lang& lang) {
    for (std::size_t i = 0; i < _lines.size(); ++i)
        _lines[i]->setSelected(_channels[i] == std::pair(channelType, lang));
}

void ChannelSelectorManager::addHint(const std::string& text) {
    _hint = makeSkin<ChannelSelectorLine>(_libraries, "ui_chat:ChannelSelectorLineUI");
    _hint->setHint(text);
    _hint->y = static_cast<double>(_lines.size()) * _hint->height();
    _selector.lineHolder()->addChild(_hint);
}

void ChannelSelectorManager::clear() {
    _selector.lineHolder()->removeChildren();
    _lines.clear();
    _channels.clear();
    _hint.reset();
    _clicks.clear();
}

// --- the panel ---

void ChatView::initArtworkInstances() {
    ArtworkInstanceContainer::initArtworkInstances();
    // The first pass removes the text field from the view, so a later pass must not look for it
    // again and must keep the list with its lines.
    if (!_list) {
        auto field = getArtworkInstance<platform::TextField>("contentFieldInstance");
        _list = ChatLineList::replaceField(*field, {4, 4, 4, 4});
    }
    _scrollBar = getArtworkInstance<toolkit::ui::ScrollBar>("scrollBarInstance");
    _chatLine = getArtworkInstance<ChatLine>("chatLineInstance");
    _canals = getArtworkInstance<platform::Sprite>("canal_placeholder");
}

void ChatView::onConstruct() {
    ArtworkInstanceContainer::onConstruct();
    // Needs the list and the scroll bar that initArtworkInstances fetched, so it cannot be built
    // before that has run.
    _scrollManager = std::make_unique<toolkit::ui::ScrollManager>(*_list, _scrollBar);
}

std::shared_ptr<ChatView> ChatView::make(const Services& services) {
    auto view = makeSkin<ChatView>(services.libraries, SYMBOL);
    // Services come first: channelColor, updateInputColor and the helpers built below all read
    // them.
    view->_services.emplace(services);
    const auto& s = *view->_services;
    view->_names = std::make_unique<ChannelNameFactory>(s.translator);
    view->_history = std::make_unique<ChatInputHistory>(s.now());
    view->_list->linkFormats = {};
    // The handlers hold a raw pointer because the view owns what stores them; a shared pointer
    // would make the view keep itself alive. The link's text is the name as shown, so in a private
    // line the user sent it is the recipient.
    view->_list->onEventLink = [raw = view.get()](const std::string&, platform::TextLinkEvent& e) {
        ChatNameMenuEvent clicked(ChatViewEvents::EVT_NAME_CLICKED, e.link->text, static_cast<int>(e.stageX),
                                  static_cast<int>(e.stageY));
        raw->dispatchEvent(clicked);
    };

    auto& input = view->lineField();
    input.setMultiline(false);
    input.setWordWrap(false);
    input.setMaxChars(MAX_LINE_CHARS);
    view->updateInputColor();
    view->_listeners +=
        input.on(platform::TextEvent::CHANGE, [raw = view.get()](Event&) { raw->updateInputColor(); });
    view->_listeners += input.on(platform::KeyboardEvent::KEY_DOWN,
                                 [raw = view.get()](platform::KeyboardEvent& e) { raw->onKey(e); });
    view->_listeners += view->_chatLine->channelButton()->on(
        MouseEvent::CLICK, [raw = view.get()](MouseEvent& e) { raw->onChannelButton(e); });
    // The star alone does not say that it chooses where the line goes, nor that a channel must be
    // joined (ticked) first.
    view->_chatLine->channelButton()->setTooltip(s.translator.getText("chat_channel_button_tooltip"));

    view->_checkBoxes = std::make_unique<ChannelCheckBoxesManager>(*view->_names, s.libraries);
    for (int type : {CT::INFO, CT::GENERAL, CT::MATCH, CT::MATCH_SPECTATOR})
        view->_checkBoxes->addCheckBox(type, *view->_canals, view->channelColor(type));
    view->_listeners +=
        view->_checkBoxes->on(ChannelCheckBoxesManager::EVT_CHECK_BOX_CLICKED, [raw = view.get()](Event& e) {
            const auto& box = *e.as<ChannelCheckBoxEvent>()->checkBox;
            raw->requestSound(audio::InterfaceSoundEvents::CHAT_CHECKBOX_CLICKED);
            // Asks for the opposite of the present tick: a ticked box requests leaving, an
            // unticked one joining.
            ChannelEnableChangeEvent change(ChatViewEvents::EVT_CHANNEL_REGISTER_CHANGE, box.channelType,
                                            !box.selected());
            raw->dispatchEvent(change);
        });

    view->_selectorManager =
        std::make_unique<ChannelSelectorManager>(*view->_chatLine->channelSelector(), s.libraries);
    // The manager's event is raised again under the view's own type, so listeners need to know
    // only the view.
    view->_listeners += view->_selectorManager->on(
        ChannelSelectorManager::EVT_CHANNEL_SELECTED, [raw = view.get()](Event& e) {
            const auto& picked = *e.as<ChannelSelectorEvent>();
            ChannelSelectorEvent selected(ChatViewEvents::EVT_CHANNEL_SELECTED, picked.channelType,
                                          picked.channelLang);
            raw->dispatchEvent(selected);
        });
    return view;
}

std::uint32_t ChatView::channelColor(int channelType) const {
    return _services->colors.getChatChannelColor(channelType);
}

void ChatView::requestSound(const char* key) {
    audio::InterfaceSoundEvent request(key);
    dispatchEvent(request);
}

platform::TextParagraph ChatView::paragraphFor(const ChatMessageData& line) const {
    const auto& account = _services->account;
    const std::uint32_t color = channelColor(line.channelType);
    platform::TextParagraph paragraph;
    paragraph.format = {.font = "VerdanaCFF", .size = CHAT_FONT_SIZE, .color = color};
    if (line.authorName) {
        const bool own = line.sourceType == ChatMessageSourceType::LOCAL;
        // Private lines say whether they were sent or received. Other lines get a language mark
        // only when it differs from the account's, such as "(en) " for an account set to "fr".
        if (line.channelType == CT::PRIVATE)
            paragraph.addText(
                _services->translator.getText(own ? "chat_pm_to_prefix" : "chat_pm_from_prefix") + " ");
        else if (line.lang && *line.lang != account.lang())
            paragraph.addText("(" + *line.lang + ") ");
        // A private line the user sent shows the recipient instead of the author, falling back to
        // the author when no target is given.
        const std::string name = own && line.channelType == CT::PRIVATE && line.targetClientName
                                     ? *line.targetClientName
                                     : *line.authorName;
        auto link = std::make_shared<platform::TextLink>(std::string(TEXT_FLOW_LINK_PREFIX) +
                                                         std::string(TEXT_FLOW_NAME_CLICKED_ON_CHAT));
        link->normalFormat = platform::TextFormat{.color = color, .underline = false};
        link->hoverFormat = platform::TextFormat{.color = color, .underline = true};
        link->activeFormat = link->hoverFormat;
        paragraph.addLink(link, name, {.bold = true});
        paragraph.addText(holdMarksToWords(USER_NAME_SEPARATOR));
    }
    const std::uint32_t normal = _services->colors.getChatTextColor(ChatTextType::LINK_NORMAL);
    const std::uint32_t over = _services->colors.getChatTextColor(ChatTextType::LINK_OVER);
    // Runs with an address become links in the link colours; the rest keeps the channel's colour
    // from the paragraph format.
    for (const auto& run : parseLinkMarkup(line.text)) {
        if (!run.address) {
            paragraph.addText(holdMarksToWords(run.text));
            continue;
        }
        auto link = std::make_shared<platform::TextLink>(*run.address, "_blank");
        link->normalFormat = platform::TextFormat{.color = normal, .underline = true};
        link->hoverFormat = platform::TextFormat{.color = over, .underline = true};
        link->activeFormat = link->hoverFormat;
        paragraph.addLink(link, holdMarksToWords(run.text));
    }
    return paragraph;
}

void ChatView::showLine(const ChatMessageData& line, bool composeNow) {
    // update() calls this directly, so the filter is needed here as well as in addMessage.
    if (!_checkBoxes->isSelected(line.channelType)) return;
    _list->append(paragraphFor(line), composeNow);
    if (line.channelType == CT::SYSTEM || line.channelType == CT::MATCH || line.channelType == CT::PRIVATE)
        requestSound(audio::InterfaceSoundEvents::CHAT_MESSAGE_ADDED);
}

void ChatView::addMessage(const ChatMessageData& line, bool composeNow) {
    // Checked before a batch is opened, so a filtered line neither starts one nor moves the
    // scroll. The line is not kept here; it can appear after its channel is ticked only if
    // update() is given it again.
    if (!_checkBoxes->isSelected(line.channelType)) return;
    // The scroll position is recorded once, before the first line of the batch is added, and
    // shared by those that follow. Ratio 0 counts as the bottom because a list too short to scroll
    // rests there.
    if (!_batch) {
        const double ratio = _list->scrollRatio();
        _batch = Batch{ratio, ratio * _list->contentHeight(), ratio == 1 || ratio == 0};
    }
    // The user's own line brings the list to the end even when the reader had scrolled up.
    if (line.sourceType == ChatMessageSourceType::LOCAL) _batch->toBottom = true;
    showLine(line, false);
    if (composeNow) return composeBatch();
    // One posted task composes all lines added before it runs. Without a scheduler there is
    // nothing to wait for, and the batch is composed at once.
    if (_batchPosted) return;
    auto* loop = platform::Scheduler::current();
    if (!loop) return composeBatch();
    _batchPosted = true;
    // A weak pointer lets the view be destroyed before the task runs; the task then does nothing.
    std::weak_ptr<ChatView> self = std::static_pointer_cast<ChatView>(shared_from_this());
    loop->post([self] {
        if (auto view = self.lock()) view->composeBatch();
    });
}

void ChatView::composeBatch() {
    _batchPosted = false;
    // The batch may already be gone when a posted task arrives, after an immediate compose or an
    // update().
    if (!_batch) return;
    // The batch is copied and cleared before composing because compose() dispatches CHANGE, and a
    // line added by a listener must start a batch of its own.
    const Batch batch = *_batch;
    _batch.reset();
    _list->compose();
    // Where the reader was: at the end, the list follows the new lines; above it, the same text.
    if (batch.toBottom)
        _scrollManager->scrollTo(1);
    else if (const double height = _list->contentHeight(); height > 0)
        _scrollManager->scrollTo(batch.reading / height);
}

void ChatView::update(const Messages& lines) {
    // Replaces the whole list, so a pending batch's scroll position no longer applies. A task
    // already posted for it finds no batch and returns.
    _batch.reset();
    _scrollManager->scrollTo(0);
    _list->clear();
    for (const auto& line : lines)
        showLine(*line, false);
    _list->compose();
    _scrollManager->scrollTo(1);
}

void ChatView::setAvailableChannel(const ChannelInformation& channel, bool available) {
    _checkBoxes->enableCheckBox(channel.channelType, available);
}

void ChatView::clearAvailableChannels() {
    _checkBoxes->clear();
}

void ChatView::setRegisteredChannel(const ChannelInformation& channel, bool registered) {
    _checkBoxes->selectCheckBox(channel.channelType, registered);
}

void ChatView::openAvailableChannelsList(const std::vector<ChannelPtr>& channels) {
    _channelSelectorOpened = true;
    // Closing leaves the old lines in place but hidden, so they are removed here before the list
    // is rebuilt.
    _selectorManager->clear();
    _chatLine->channelSelector()->visible = true;
    for (const auto& channel : channels) {
        // General channels are listed only once joined; other kinds are listed as given. A joined
        // general channel in "fr" is labelled with its name and " FR", plus " (/g)" if that is the
        // account's language.
        if (channel->channelType == CT::GENERAL && !channel->registered) continue;
        std::string label = _names->getName(channel->channelType);
        if (channel->channelType == CT::GENERAL) {
            if (channel->lang) label += " " + upper(*channel->lang);
            if (channel->lang && *channel->lang == _services->account.lang()) label += " (/g)";
        } else if (const char* letter = channelLetter(channel->channelType)) {
            label += std::string(" (/") + letter + ")";
        }
        _selectorManager->addChannel(channel->channelType, channel->lang, label,
                                     channelColor(channel->channelType));
    }
    if (_activeChannel) _selectorManager->markActive(_activeChannel->first, _activeChannel->second);
    // Nothing to pick (no general channel joined yet): the list says how to join one, rather than
    // the star seeming to do nothing.
    if (_selectorManager->lines().empty())
        _selectorManager->addHint(_services->translator.getText("chat_channel_list_empty"));
    // The frame fits the lines it holds.
    auto& selector = *_chatLine->channelSelector();
    const auto& last =
        _selectorManager->lines().empty() ? _selectorManager->hint() : _selectorManager->lines().back();
    selector.menuBackground()->setHeight(last->y + last->height() + 4);
    if (auto* stage = this->stage())
        _stageClick = stage->on(MouseEvent::CLICK, [this](Event&) { onStageClick(); });
}

void ChatView::closeAvailableChannelsList() {
    _channelSelectorOpened = false;
    _stageClick.reset();
    _chatLine->channelSelector()->visible = false;
}

void ChatView::onStageClick() {
    closeAvailableChannelsList();
}

void ChatView::onChannelButton(MouseEvent& event) {
    requestSound(audio::InterfaceSoundEvents::CHAT_SELECTCHANNEL_CLICKED);
    // This click may still reach the stage, which does no harm, since closing has already dropped
    // the stage listener.
    if (_channelSelectorOpened) {
        closeAvailableChannelsList();
        return;
    }
    // The stage must not see this click, or it would close the list it opens.
    event.stopPropagation();
    Event request(ChatViewEvents::EVT_REQUEST_ACTIVABLE_CHANNELS_LIST);
    dispatchEvent(request);
}

void ChatView::setSelectedChannel(const ChannelInformation& channel) {
    _lastSelectedChannelType = channel.channelType;
    // Kept so that the next opening of the list can mark this channel; a list already open is not
    // marked again.
    _activeChannel = std::pair(channel.channelType, channel.lang);
    _chatLine->channelButton()->setColor(channelColor(channel.channelType));
    // The channel's colour, even over a prefix being typed: the next keystroke works it out again.
    setInputColor(channelColor(channel.channelType));
}

void ChatView::updateInputColor() {
    const std::string text = lineField().text();
    // Matches a slash, one character and a space, as in "/m hello". A prefix that
    // prefixChannelType does not know leaves the present colour as it is.
    if (text.size() >= 3 && text[0] == '/' && text[2] == ' ') {
        if (const int type = prefixChannelType(text); type > 0) setInputColor(channelColor(type));
    } else if (_lastSelectedChannelType > 0) {
        setInputColor(channelColor(_lastSelectedChannelType));
    } else {
        setInputColor(_services->colors.getChatTextColor(ChatTextType::INPUT));
    }
}

void ChatView::setInputColor(std::uint32_t color) {
    // The early return spares reformatting the field on each keystroke while the colour stays the
    // same.
    auto& input = lineField();
    if (input.defaultTextFormat().color == color) return;
    auto format = input.defaultTextFormat();
    format.color = color;
    input.setDefaultTextFormat(format);
    input.setTextFormat(format);
}

void ChatView::setInput(const InputEdit& edit) {
    auto& input = lineField();
    input.setText(edit.text);
    // InputEdit counts its caret in bytes and the field in UTF-16 units. For "/w é" a caret at the
    // end is 5 bytes, which becomes 4 units; without the conversion accented names would push the
    // caret too far.
    const int caret =
        static_cast<int>(toolkit::utf16Length(std::string_view(edit.text).substr(0, edit.caret)));
    input.setSelection(caret, caret);
    updateInputColor();
    if (auto* stage = this->stage()) stage->setFocus(_chatLine->input());
}

void ChatView::prepareWhisperNickname(const std::string& nickname) {
    setInput(whisperTo(nickname));
}

void ChatView::insertNickname(const std::string& nickname) {
    auto& input = lineField();
    const std::string text = input.text();
    // The reverse conversion: the field's caret becomes a byte offset, which the free
    // insertNickname expects and setInput turns back.
    const std::size_t caret = toolkit::utf16Prefix(text, static_cast<std::size_t>(input.caretIndex())).size();
    setInput(chat::insertNickname(text, caret, nickname));
}

void ChatView::onKey(platform::KeyboardEvent& event) {
    auto& input = lineField();
    const auto now = _services->now();
    if (event.keyCode == platform::Key::ENTER) {
        const std::string text = input.text();
        _history->push(text);
        // The field is emptied before the event goes out, so a listener that writes a new text
        // into the input does not have it wiped afterwards. Empty text is sent as well; no check
        // is made here.
        input.setText("");
        updateInputColor();
        _scrollManager->scrollTo(1);
        ChatTextEvent validated(ChatViewEvents::EVT_TEXT_VALIDATED, text);
        dispatchEvent(validated);
    } else if (event.keyCode == platform::Key::UP) {
        // A null from the history means there is no line to show, and what is being typed stays
        // untouched. A recalled line puts the caret at its end.
        if (const auto* line = _history->up(now)) setInput({*line, line->size()});
    } else if (event.keyCode == platform::Key::DOWN) {
        if (const auto* line = _history->down(now)) setInput({*line, line->size()});
    }
}

// Ties class names to the types built for them. makeSkin depends on objects coming out as these
// types and throws when one does not.
void registerChatClasses() {
    using platform::registerArtClass;
    registerArtClass("Chat", [] { return std::make_shared<ChatView>(); });
    registerArtClass("ChatLine", [] { return std::make_shared<ChatLine>(); });
    registerArtClass("ChannelButton", [] { return std::make_shared<ChannelButton>(); });
    registerArtClass("ChannelSelector", [] { return std::make_shared<ChannelSelector>(); });
    registerArtClass("ChannelSelectorLine", [] { return std::make_shared<ChannelSelectorLine>(); });
    registerArtClass("ChannelCheckBox", [] { return std::make_shared<ChannelCheckBox>(); });
}

} // namespace brellum::client::chat
