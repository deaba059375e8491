#pragma once
// The link's debug widget (F11 in debug mode) and the match screenshot tool with their mediators.

#include "client/facebook/facebook_model.h"
#include "client/shell/brellum_mediator.h"
#include "toolkit/ui/widgets.h"

namespace brellum::platform {
class ArtLibraries;
class TextField;
} // namespace brellum::platform

namespace brellum::client::chat {
class IChatModel;
class ChatMessageFactory;
} // namespace brellum::client::chat

namespace brellum::client::facebook {

/// A white box with the link's status, a red square that connects or disconnects, a green square
/// (only while connected) that opens the screenshot tool, and the user's picture.
class FacebookView : public platform::Sprite {
public:
    FacebookView();
    bool connected = false;
    void text(const std::string& status);
    std::string text() const;
    void displayScreenshotButton();
    void hideScreenshotButton();
    void setUserImage(std::shared_ptr<platform::BitmapData> image);
    void hideUserImage();
    const std::shared_ptr<platform::Sprite> connectButton = std::make_shared<platform::Sprite>();
    const std::shared_ptr<platform::Sprite> takeScreenshotButton = std::make_shared<platform::Sprite>();
    bool hasUserImage() const { return _picture && _picture->parent() == this; }

private:
    std::shared_ptr<platform::TextField> _status;
    std::shared_ptr<platform::Bitmap> _picture;
};

class FacebookMediator : public shell::BrellumMediator {
public:
    FacebookMediator(FacebookView& view, platform::ModuleDispatcher& modules)
        : BrellumMediator(view, modules)
        , _view(view) {}
    void onRegister() override;

private:
    FacebookView& _view;
};

/// The screenshot tool's request to upload a capture with a comment.
struct ScreenshotEvent : platform::Event {
    ScreenshotEvent(platform::EventType<ScreenshotEvent> type,
                    std::shared_ptr<platform::BitmapData> screenshot, std::string message = {})
        : Event(type)
        , screenshot(std::move(screenshot))
        , message(std::move(message)) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<ScreenshotEvent>(*this); }
    const std::shared_ptr<platform::BitmapData> screenshot;
    const std::string message;
};

/// The skin base of "ui_social:FacebookScreenshotUI": an open button and a panel with a title, a
/// comment field with its placeholder, cancel, send and the preview's holder.
class FacebookScreenshot : public toolkit::ui::ArtworkInstanceContainer {
public:
    void title(const std::string& text);
    platform::TextField& commentField() const { return *_comment; }
    /// The field's text, or the empty text while it shows the placeholder.
    std::string comment() const;
    void comment(const std::string& text);
    void commentPlaceHolder(std::string text) { _commentPlaceHolder = std::move(text); }
    toolkit::ui::Button& openButton() const { return *_open; }
    toolkit::ui::Button& cancelButton() const { return *_cancel; }
    toolkit::ui::Button& sendButton() const { return *_send; }
    toolkit::ui::PlaceHolder& screenshotHolder() const { return *_holder; }
    bool panelVisible() const;
    void panelVisible(bool shown);
    void resetComment();

protected:
    void initArtworkInstances() override;

private:
    std::shared_ptr<platform::DisplayObject> _panel;
    std::shared_ptr<platform::TextField> _title, _comment;
    std::shared_ptr<toolkit::ui::Button> _open, _cancel, _send;
    std::shared_ptr<toolkit::ui::PlaceHolder> _holder;
    std::string _commentPlaceHolder;
    platform::Listeners _focus;
};

class FacebookScreenshotView : public platform::Sprite {
public:
    static constexpr const char* SYMBOL = "ui_social:FacebookScreenshotUI";
    FacebookScreenshotView(const i18n::ITranslator& translator, const platform::ArtLibraries& libraries);
    FacebookScreenshot& skin() const { return *_skin; }
    const std::shared_ptr<platform::BitmapData>& screenshot() const { return _screenshot; }
    /// Captures the stage without the panel, shows the panel and the quarter-size preview.
    void openPanel();
    void reset();

private:
    std::shared_ptr<FacebookScreenshot> _skin;
    std::shared_ptr<platform::BitmapData> _screenshot;
    platform::Listeners _listeners;
};

class FacebookScreenshotMediator : public shell::BrellumMediator {
public:
    static constexpr platform::EventType<platform::Event> TAKE_SCREENSHOT{
        "com.zizivazadadir.brellum.client.facebook.view.FacebookScreenshotMediator.TAKE_SCREENSHOT"};
    static constexpr platform::EventType<ScreenshotEvent> SEND_SCREENSHOT{
        "com.zizivazadadir.brellum.client.facebook.view.FacebookScreenshotMediator.SEND_SCREENSHOT"};
    FacebookScreenshotMediator(FacebookScreenshotView& view, platform::ModuleDispatcher& modules,
                               const IFacebookModel& model)
        : BrellumMediator(view, modules)
        , _view(view)
        , _model(model) {}
    void onRegister() override;

private:
    void send();
    FacebookScreenshotView& _view;
    const IFacebookModel& _model;
};

/// Encodes the capture as PNG off the main thread and hands it to the link.
struct SendScreenshotCommand {
    IFacebookModel& model;
    platform::ModuleDispatcher& modules;
    const ScreenshotEvent& event;
    void execute();
};

/// The upload's answer as an information line in the chat.
struct FacebookScreenshotResultCommand {
    chat::IChatModel& chatModel;
    const chat::ChatMessageFactory& factory;
    const i18n::ITranslator& translator;
    const FacebookScreenshotResultEvent& event;
    void execute();
};

void registerFacebookClasses();
/// The social link for the run and its debug widget among the hover layers.
void installFacebook(platform::Context& root);

} // namespace brellum::client::facebook
