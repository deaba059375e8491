#pragma once
// The chat panel: the list of lines with its scroll bar, the input line with its channel button and
// drop-down list, and one check box per channel kind the list shows. It mirrors the chat model and
// never changes it: what the player does goes out as the events of ChatViewEvents, which the chat's
// commands carry out. The panel's skins are the art classes registered by registerChatClasses().

#include "client/account/account_informations.h"
#include "client/chat/chat_commands.h"
#include "client/chat/chat_input.h"
#include "client/chat/chat_model.h"
#include "client/i18n/translator.h"
#include "client/shell/color_scheme.h"
#include "platform/text_flow.h"
#include "toolkit/ui/scrolling.h"
#include "toolkit/ui/widgets.h"

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace brellum::client::chat {

/// A click on a name in the list: the name as shown and where on the stage it was clicked.
struct ChatNameMenuEvent : platform::Event {
    ChatNameMenuEvent(platform::EventType<ChatNameMenuEvent> type, std::string name, int x, int y)
        : Event(type)
        , clientName(std::move(name))
        , mouseX(x)
        , mouseY(y) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<ChatNameMenuEvent>(*this); }
    const std::string clientName;
    const int mouseX, mouseY;
};

/// Colour keys of the panel's own texts in the colour scheme.
struct ChatTextType {
    static constexpr int LINK_NORMAL = 1, LINK_OVER = 2, INPUT = 3;
};

/// Names and tooltips of the channel kinds.
class ChannelNameFactory {
public:
    explicit ChannelNameFactory(const i18n::ITranslator& translator)
        : _translator(translator) {}
    std::string getName(int channelType) const;
    std::string getTooltip(int channelType, bool active) const;

private:
    const i18n::ITranslator& _translator;
};

/// The scrolling list of lines: each line is laid out on its own, so a burst of lines costs what its
/// own lines cost. Only the lines in the box are shown and keep their rows, laid out again as they
/// come back into it; the oldest beyond MAX_LINES go.
class ChatLineList : public platform::Sprite, public toolkit::ui::IScrollableContent {
public:
    static constexpr std::size_t MAX_LINES = 300;
    static constexpr double SCROLL_STEP = 5;

    ChatLineList(double width, double height, toolkit::ui::Padding paddings);
    /// Where a skin's text field was: same box and place; the field leaves its parent.
    static std::shared_ptr<ChatLineList> replaceField(platform::TextField& field,
                                                      toolkit::ui::Padding paddings);

    platform::LinkFormats linkFormats;
    /// Runs for every "event:" link activated in a line.
    std::function<void(const std::string& name, platform::TextLinkEvent&)> onEventLink;

    void clear();
    /// Adds a line at the bottom; laid out now or at the next compose().
    void append(platform::TextParagraph paragraph, bool composeNow);
    void compose();
    std::size_t lineCount() const { return _lines.size(); }
    /// The text of each line shown, top to bottom (for tests and tools).
    std::vector<std::string> lineTexts() const;
    double contentHeight() const;
    double boxHeight() const { return _height; }
    /// How far down the box the first whole row starts: a row cut by the top edge is hidden.
    double visibleTop() const { return _visibleTop; }

    platform::DisplayObject& scrollDisplay() override { return *this; }
    bool canScroll() const override { return contentHeight() > _height; }
    double scrollRatio() const override { return _ratio; }
    void setScrollRatio(double ratio) override;
    double viewportRatio() const override;
    double preferedScrollStepRatio() const override;
    void updateScroll() override;

private:
    struct Line {
        std::shared_ptr<platform::TextFlow> flow;
        /// Its rows laid out, kept while the line is in the box: a line's layout takes some 20 KB,
        /// its text 3.
        std::shared_ptr<platform::FlowContainer> box;
        double height = 0;
        int rows = 0;
        bool composed = false; // its height and rows are known
        platform::Listener link;
    };
    void lay(Line& line);    // gives the line its rows, in a box of its own
    void forget(Line& line); // lets its rows go; its text and height stay
    void layout();
    double _width, _height, _ratio = 0, _visibleTop = 0;
    toolkit::ui::Padding _paddings;
    std::shared_ptr<platform::Sprite> _content;
    std::shared_ptr<platform::Shape> _mask;
    std::deque<Line> _lines;
};

// --- skins ---

class ChannelButton : public toolkit::ui::Button {
public:
    std::uint32_t color() const { return _color; }
    void setColor(std::uint32_t rgb);

protected:
    void initArtworkInstances() override;
    void applyChangedState(const std::string& newState, const std::string& oldState) override;

private:
    std::shared_ptr<toolkit::ui::ColorableZone> _star;
    std::uint32_t _color = 0;
};

class ChannelSelectorLine : public toolkit::ui::Button {
public:
    void setChannel(std::uint32_t color, const std::string& name);
    /// An inert line that says what to do instead of naming a channel: no star, no click.
    void setHint(const std::string& text);

protected:
    void initArtworkInstances() override;
    void applyChangedState(const std::string& newState, const std::string& oldState) override;

private:
    std::shared_ptr<toolkit::ui::ColorableZone> _star;
    std::shared_ptr<platform::TextField> _label;
    std::uint32_t _color = 0;
    std::string _name;
};

class ChannelSelector : public toolkit::ui::ArtworkInstanceContainer {
public:
    const std::shared_ptr<platform::Sprite>& lineHolder() const { return _placeholder; }
    const std::shared_ptr<platform::Sprite>& menuBackground() const { return _background; }

protected:
    void initArtworkInstances() override;

private:
    std::shared_ptr<platform::Sprite> _slot, _background, _placeholder;
};

class ChannelCheckBox : public toolkit::ui::BaseComponent {
public:
    int channelType = 0;
    /// Takes the kind and shows its picture on the cube (the skin's optional "cube.icon").
    void showKind(int type);
    bool selected() const { return _selected; }
    void setSelected(bool value);
    void setColor(std::uint32_t rgb);
    double cubeHeight() const { return _cube ? _cube->height() : 0; }

protected:
    void initArtworkInstances() override;
    void onConstruct() override;

private:
    std::shared_ptr<platform::DisplayObject> _cube;
    std::shared_ptr<toolkit::ui::ColorableZone> _color;
    std::shared_ptr<platform::MovieClip> _icon;
    bool _selected = false;
};

class ChatLine : public toolkit::ui::ArtworkInstanceContainer {
public:
    const std::shared_ptr<platform::TextField>& input() const { return _input; }
    const std::shared_ptr<ChannelButton>& channelButton() const { return _button; }
    const std::shared_ptr<ChannelSelector>& channelSelector() const { return _selector; }

protected:
    void initArtworkInstances() override;
    void onConstruct() override;

private:
    std::shared_ptr<platform::TextField> _input;
    std::shared_ptr<ChannelButton> _button;
    std::shared_ptr<ChannelSelector> _selector;
};

struct ChannelCheckBoxEvent;

/// One box per channel kind: a kind shows selected while at least one of its channels is registered.
class ChannelCheckBoxesManager : public platform::EventDispatcher {
public:
    static constexpr platform::EventType<ChannelCheckBoxEvent> EVT_CHECK_BOX_CLICKED{
        "com.zizivazadadir.brellum.client.chat.view.channel.ChannelCheckBoxesManager.EVT_CHECK_BOX_CLICKED"};
    static constexpr double CHECK_BOX_X_FACTOR = 0.5, CHECK_BOX_Y_FACTOR = 0.8, CHECK_BOX_V_MARGIN = 5;

    ChannelCheckBoxesManager(const ChannelNameFactory& names, const platform::ArtLibraries& libraries)
        : _names(names)
        , _libraries(libraries) {}
    void addCheckBox(int channelType, platform::DisplayObjectContainer& container, std::uint32_t color);
    void enableCheckBox(int channelType, bool enabled);
    void selectCheckBox(int channelType, bool registered);
    bool isSelected(int channelType) const;
    void clear();
    std::shared_ptr<ChannelCheckBox> box(int channelType) const;

private:
    void setSelectedState(ChannelCheckBox& box, bool selected);
    const ChannelNameFactory& _names;
    const platform::ArtLibraries& _libraries;
    std::map<int, std::shared_ptr<ChannelCheckBox>> _checkBoxByChannel;
    std::map<int, int> _nbChannelsByType;
    platform::Listeners _clicks;
};

struct ChannelCheckBoxEvent : platform::Event {
    ChannelCheckBoxEvent(platform::EventType<ChannelCheckBoxEvent> type, std::shared_ptr<ChannelCheckBox> box)
        : Event(type)
        , checkBox(std::move(box)) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<ChannelCheckBoxEvent>(*this); }
    const std::shared_ptr<ChannelCheckBox> checkBox;
};

/// The lines of the channel drop-down.
class ChannelSelectorManager : public platform::EventDispatcher {
public:
    static constexpr platform::EventType<ChannelSelectorEvent> EVT_CHANNEL_SELECTED{
        "com.zizivazadadir.brellum.client.chat.view.channel.ChannelSelectorManager.EVT_CHANNEL_SELECTED"};

    ChannelSelectorManager(ChannelSelector& selector, const platform::ArtLibraries& libraries)
        : _selector(selector)
        , _libraries(libraries) {}
    void addChannel(int channelType, const Lang& lang, const std::string& label, std::uint32_t color);
    /// Marks the line of the channel written to, so that a pick shows in the list.
    void markActive(int channelType, const Lang& lang);
    /// With nothing to pick, the list says how a channel is joined.
    void addHint(const std::string& text);
    void clear();
    std::size_t size() const { return _lines.size(); }
    const std::vector<std::shared_ptr<ChannelSelectorLine>>& lines() const { return _lines; }
    const std::shared_ptr<ChannelSelectorLine>& hint() const { return _hint; }

private:
    ChannelSelector& _selector;
    const platform::ArtLibraries& _libraries;
    std::vector<std::shared_ptr<ChannelSelectorLine>> _lines;
    std::vector<std::pair<int, Lang>> _channels; // of each line
    std::shared_ptr<ChannelSelectorLine> _hint;
    platform::Listeners _clicks;
};

/// The panel: made from the symbol "ui_chat:ChatUI", whose class is "Chat".
class ChatView : public toolkit::ui::ArtworkInstanceContainer {
public:
    static constexpr const char* SYMBOL = "ui_chat:ChatUI";
    static constexpr int MAX_LINE_CHARS = 300;
    static constexpr double CHAT_FONT_SIZE = 12;
    static constexpr const char* USER_NAME_SEPARATOR = " : ";
    static constexpr const char* TEXT_FLOW_LINK_PREFIX = "event:";
    static constexpr platform::EventType<platform::TextLinkEvent> TEXT_FLOW_NAME_CLICKED_ON_CHAT{
        "nameClickedOnChatView"};
    static constexpr std::size_t LAST_SENTENCES_MAX_LENGTH = ChatInputHistory::MAX_LENGTH;
    // The panel's requests; the commands that carry them out know them as ChatViewEvents.
    static constexpr auto EVT_TEXT_VALIDATED = ChatViewEvents::EVT_TEXT_VALIDATED;
    static constexpr auto EVT_CHANNEL_REGISTER_CHANGE = ChatViewEvents::EVT_CHANNEL_REGISTER_CHANGE;
    static constexpr auto EVT_REQUEST_ACTIVABLE_CHANNELS_LIST =
        ChatViewEvents::EVT_REQUEST_ACTIVABLE_CHANNELS_LIST;
    static constexpr auto EVT_CHANNEL_SELECTED = ChatViewEvents::EVT_CHANNEL_SELECTED;
    static constexpr auto EVT_NAME_CLICKED = ChatViewEvents::EVT_NAME_CLICKED;

    struct Services {
        const shell::IColorScheme& colors;
        const i18n::ITranslator& translator;
        const account::AccountInformations& account;
        const platform::ArtLibraries& libraries;
        std::function<std::int64_t()> now; // wall-clock milliseconds
    };
    /// Makes the panel from its skin; throws platform::ArtError when the skin is not a Chat.
    static std::shared_ptr<ChatView> make(const Services& services);

    void update(const Messages& lines);
    /// Adds a line. Unless `composeNow`, the lines added in one turn of the loop are laid out
    /// together after it: a burst of a thousand lines lays out only the ones the list keeps.
    void addMessage(const ChatMessageData& line, bool composeNow = false);
    void clearMessages() { update({}); }
    void setAvailableChannel(const ChannelInformation& channel, bool available);
    void clearAvailableChannels();
    void setRegisteredChannel(const ChannelInformation& channel, bool registered);
    void openAvailableChannelsList(const std::vector<ChannelPtr>& channels);
    void closeAvailableChannelsList();
    void setSelectedChannel(const ChannelInformation& channel);
    void prepareWhisperNickname(const std::string& nickname);
    void insertNickname(const std::string& nickname);

    const std::shared_ptr<ChatLineList>& contentZone() const { return _list; }
    const std::shared_ptr<toolkit::ui::ScrollBar>& scrollbar() const { return _scrollBar; }
    toolkit::ui::ScrollManager& scrollManager() { return *_scrollManager; }
    const std::shared_ptr<ChatLine>& chatLine() const { return _chatLine; }
    platform::TextField& lineField() const { return *_chatLine->input(); }
    ChannelCheckBoxesManager& checkBoxes() { return *_checkBoxes; }
    ChannelSelectorManager& channelSelectorManager() { return *_selectorManager; }
    bool channelSelectorOpened() const { return _channelSelectorOpened; }
    const ChatInputHistory& history() const { return *_history; }

protected:
    void initArtworkInstances() override;
    void onConstruct() override;

private:
    platform::TextParagraph paragraphFor(const ChatMessageData& line) const;
    void showLine(const ChatMessageData& line, bool composeNow);
    void requestSound(const char* key);
    void updateInputColor();
    void setInputColor(std::uint32_t color);
    void setInput(const InputEdit& edit);
    void onKey(platform::KeyboardEvent& event);
    void onChannelButton(platform::MouseEvent& event);
    void onStageClick();
    std::uint32_t channelColor(int channelType) const;
    void composeBatch();

    /// The scroll state before the first line of a batch not laid out yet.
    struct Batch {
        double ratio = 0, reading = 0;
        bool toBottom = false;
    };
    std::optional<Batch> _batch;
    bool _batchPosted = false;

    std::optional<Services> _services;
    std::unique_ptr<ChannelNameFactory> _names;
    std::shared_ptr<ChatLineList> _list;
    std::shared_ptr<toolkit::ui::ScrollBar> _scrollBar;
    std::unique_ptr<toolkit::ui::ScrollManager> _scrollManager;
    std::shared_ptr<ChatLine> _chatLine;
    std::shared_ptr<platform::Sprite> _canals;
    std::unique_ptr<ChannelCheckBoxesManager> _checkBoxes;
    std::unique_ptr<ChannelSelectorManager> _selectorManager;
    std::unique_ptr<ChatInputHistory> _history;
    int _lastSelectedChannelType = -1;
    std::optional<std::pair<int, Lang>> _activeChannel; // kind and language of the channel written to
    bool _channelSelectorOpened = false;
    platform::Listeners _listeners;
    platform::Listener _stageClick;
};

/// Registers the panel's skin classes with the art loader.
void registerChatClasses();

} // namespace brellum::client::chat
