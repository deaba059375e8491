/*
 * Shows the link's state in a debug widget and lets the player capture, comment and send a picture
 * of the stage. The views hold only display state; their mediators turn clicks into module events
 * and module events into view changes. A capture starts with TAKE_SCREENSHOT, which makes the
 * tool's mediator open the panel, and sending raises SEND_SCREENSHOT with the bitmap and the
 * comment. SendScreenshotCommand encodes that bitmap and passes it to the model, and
 * FacebookScreenshotResultCommand turns a result event into a chat line.
 */
#include "client/facebook/facebook_view.h"

#include "audio/interface_sounds.h"
#include "client/chat/chat_lines.h"
#include "client/chat/chat_model.h"
#include "client/facebook/facebook_context.h"
#include "client/i18n/translator.h"
#include "client/shell/screens.h"
#include "framework/decoder.h"
#include "platform/art.h"
#include "platform/display_stage.h"
#include "platform/render.h"
#include "platform/text_field.h"
#include "toolkit/logging/logger.h"

#include <cmath>

namespace brellum::client::facebook {

using platform::Event;
using platform::MouseEvent;

namespace {
const auto LOGGER = toolkit::logging::LoggerFactory::getLogger(
    "com.zizivazadadir.brellum.client.facebook.view.FacebookScreenshotMediator");

// The square is drawn at the sprite's own origin and then moved, so x and y alone decide where it
// stands.
void square(platform::Sprite& sprite, std::uint32_t colour, double x, double y) {
    sprite.graphics.beginFill(colour);
    sprite.graphics.drawRect(0, 0, 20, 20);
    sprite.graphics.endFill();
    sprite.x = x;
    sprite.y = y;
    sprite.buttonMode = true;
}
} // namespace

// ---------------------------------------------------------------------------------------------
// The debug widget

FacebookView::FacebookView() {
    graphics.beginFill(0xFFFFFF);
    graphics.drawRect(0, 0, 220, 70);
    graphics.endFill();
    _status = std::make_shared<platform::TextField>();
    // The text is 165 wide and the user's picture starts at x 165, so the two share the 220 wide
    // box without overlapping.
    _status->setSize(165, 18);
    _status->setText("Disconnected");
    addChild(_status);
    square(*connectButton, 0xD02020, 5, 20);
    addChild(connectButton);
    // Prepared but not added: displayScreenshotButton puts it on show once the link is connected.
    square(*takeScreenshotButton, 0x20A040, 5, 45);
}

void FacebookView::text(const std::string& status) {
    _status->setText(status);
}

std::string FacebookView::text() const {
    return _status->text();
}

void FacebookView::displayScreenshotButton() {
    addChild(takeScreenshotButton);
}

// The parent is checked because a disconnect can be reported while the button is not on show, and
// only a child may be removed.
void FacebookView::hideScreenshotButton() {
    if (takeScreenshotButton->parent() == this) removeChild(*takeScreenshotButton);
}

// The old picture is taken off first; otherwise it would stay in the widget with nothing left
// pointing to it, and hideUserImage could no longer remove it.
void FacebookView::setUserImage(std::shared_ptr<platform::BitmapData> image) {
    hideUserImage();
    _picture = std::make_shared<platform::Bitmap>(std::move(image));
    _picture->x = 165;
    _picture->y = 5;
    addChild(_picture);
}

// _picture keeps its object after the removal, so whether a picture is shown is judged by its
// parent and not by the pointer. A second call does nothing.
void FacebookView::hideUserImage() {
    if (hasUserImage()) removeChild(*_picture);
}

void FacebookMediator::onRegister() {
    BrellumMediator::onRegister();
    // The uid stands in as the name until the user record arrives and the RECEIVED handler writes
    // the real one over it.
    eventMap += modules().on(FacebookStatusChangeEvent::CONNECTED, [this](FacebookStatusChangeEvent& e) {
        _view.connected = true;
        _view.text("Connected as " + e.uid.value_or(""));
        _view.displayScreenshotButton();
    });
    eventMap += modules().on(FacebookStatusChangeEvent::DISCONNECTED, [this](FacebookStatusChangeEvent&) {
        _view.connected = false;
        _view.text("Disconnected");
        _view.hideScreenshotButton();
        _view.hideUserImage();
    });
    eventMap += modules().on(FacebookUserInfoEvent::RECEIVED, [this](FacebookUserInfoEvent& e) {
        // A record without a name leaves the text after "Connected as " empty, in place of the uid
        // shown before.
        const auto name = e.userInfo.find("name");
        _view.text("Connected as " + (name == e.userInfo.end() ? std::string() : name->second));
    });
    eventMap += modules().on(FacebookUserImageEvent::LOADED,
                             [this](FacebookUserImageEvent& e) { _view.setUserImage(e.image); });
    // The click only asks. The flag changes when CONNECTED or DISCONNECTED comes back, so a second
    // click before that repeats the same request.
    eventMap += _view.connectButton->on(MouseEvent::CLICK, [this](Event&) {
        FacebookConnectEvent request(_view.connected ? FacebookConnectEvent::DISCONNECT
                                                     : FacebookConnectEvent::CONNECT);
        modules().dispatchEvent(request);
    });
    // The same event as the tool's own open button sends, so both buttons lead to the one handler
    // that opens the panel.
    eventMap += _view.takeScreenshotButton->on(MouseEvent::CLICK, [this](Event&) {
        Event take(FacebookScreenshotMediator::TAKE_SCREENSHOT);
        modules().dispatchEvent(take);
    });
}

// ---------------------------------------------------------------------------------------------
// The screenshot tool

void FacebookScreenshot::initArtworkInstances() {
    ArtworkInstanceContainer::initArtworkInstances();
    // A dotted name reaches into a nested instance: "panel.titleField" is the titleField inside
    // panel.
    _open = getArtworkInstance<toolkit::ui::Button>("openButtonSprite");
    _panel = getArtworkInstance<platform::DisplayObject>("panel");
    _title = getArtworkInstance<platform::TextField>("panel.titleField");
    _comment = getArtworkInstance<platform::TextField>("panel.commentField");
    _cancel = getArtworkInstance<toolkit::ui::Button>("panel.cancelButtonSprite");
    _send = getArtworkInstance<toolkit::ui::Button>("panel.sendButtonSprite");
    _holder = getArtworkInstance<toolkit::ui::PlaceHolder>("panel.screenshotHolderSprite");
    // The placeholder is ordinary text in the field, so it is cleared on entry and put back on
    // leaving if nothing was typed. A comment already written survives both.
    _focus += _comment->on(platform::FocusEvent::FOCUS_IN, [this](Event&) {
        if (_comment->text() == _commentPlaceHolder) _comment->setText("");
    });
    _focus += _comment->on(platform::FocusEvent::FOCUS_OUT, [this](Event&) {
        if (_comment->text().empty()) resetComment();
    });
}

void FacebookScreenshot::title(const std::string& text) {
    _title->setText(text);
}

// The comparison is by text, so a comment typed exactly like the placeholder also counts as empty.
std::string FacebookScreenshot::comment() const {
    const auto text = _comment->text();
    return text == _commentPlaceHolder ? std::string() : text;
}

void FacebookScreenshot::comment(const std::string& text) {
    _comment->setText(text);
}

bool FacebookScreenshot::panelVisible() const {
    return _panel->visible;
}

void FacebookScreenshot::panelVisible(bool shown) {
    _panel->visible = shown;
}

void FacebookScreenshot::resetComment() {
    _comment->setText(_commentPlaceHolder);
}

FacebookScreenshotView::FacebookScreenshotView(const i18n::ITranslator& translator,
                                               const platform::ArtLibraries& libraries) {
    _skin = std::dynamic_pointer_cast<FacebookScreenshot>(libraries.create(SYMBOL));
    // The cast gives null when the library makes the symbol as another type;
    // registerFacebookClasses supplies the factory for this class name. Throwing here keeps _skin
    // non-null, which skin() relies on when it dereferences it.
    if (!_skin) throw platform::ArtError(std::string(SYMBOL) + " is not made as a FacebookScreenshot");
    addChild(_skin);
    auto& s = *_skin;
    s.openButton().setTooltip(translator.getText("facebook_screenshot_button_tooltip"));
    s.title(translator.getText("facebook_screenshot_tool_title"));
    // This stores the text without touching the field. It has to come before resetComment below,
    // which copies the stored text into the field.
    s.commentPlaceHolder(translator.getText("facebook_screenshot_tool_comment_placeholder"));
    s.cancelButton().setComponentLabel(translator.getText("cancel"));
    s.sendButton().setComponentLabel(translator.getText("ok"));
    // Only the click sound is asked for here; opening the panel is left to the mediator's listener
    // on the same button.
    _listeners += s.openButton().on(MouseEvent::CLICK, [this](Event&) {
        audio::InterfaceSoundEvent request(audio::InterfaceSoundEvents::FACEBOOK_SCREENSHOT_CLICKED);
        dispatchEvent(request);
    });
    s.resetComment();
    s.panelVisible(false);
    x = 2;
    y = 43;
}

void FacebookScreenshotView::openPanel() {
    auto& s = *_skin;
    s.panelVisible(false); // never in the capture
    // Without a stage no new capture is made, yet the panel still opens, with no preview if none
    // was held before.
    if (auto* stage = this->stage()) {
        _screenshot =
            std::make_shared<platform::BitmapData>(stage->stageWidth, stage->stageHeight, 0xFF000000);
        _screenshot->draw(*stage);
    }
    s.panelVisible(true);
    // Only the preview is scaled: a 1000 by 600 stage shows as 250 by 150, while _screenshot keeps
    // the full size for sending.
    if (_screenshot)
        s.screenshotHolder().setContent(std::make_shared<platform::Bitmap>(
            toolkit::ui::DisplayListUtils::bitmapScale(*_screenshot, 0.25)));
}

// Dropping the capture matters beyond memory: a send after this carries a null bitmap, which
// SendScreenshotCommand turns away.
void FacebookScreenshotView::reset() {
    auto& s = *_skin;
    s.resetComment();
    s.panelVisible(false);
    _screenshot.reset();
    s.screenshotHolder().setContent(nullptr);
}

void FacebookScreenshotMediator::onRegister() {
    BrellumMediator::onRegister();
    // Read once at registration; none of the handlers below changes it when the link's state does.
    _view.visible = _model.connected();
    _view.skin().panelVisible(false);
    eventMap += modules().on(TAKE_SCREENSHOT, [this](Event&) { _view.openPanel(); });
    auto& s = _view.skin();
    eventMap += s.openButton().on(MouseEvent::CLICK, [this](Event&) {
        Event take(TAKE_SCREENSHOT);
        modules().dispatchEvent(take);
    });
    eventMap += s.cancelButton().on(MouseEvent::CLICK, [this](Event&) { _view.reset(); });
    eventMap += s.sendButton().on(MouseEvent::CLICK, [this](Event&) { send(); });
    // Enter alone is left to the field, and Enter with Shift, Ctrl or Alt sends. This works
    // whenever the field has the focus, even with the panel closed.
    eventMap += s.commentField().on(platform::KeyboardEvent::KEY_DOWN, [this](platform::KeyboardEvent& e) {
        if (e.keyCode != platform::Key::ENTER) return;
        if (e.shiftKey || e.ctrlKey || e.altKey) send();
    });
}

void FacebookScreenshotMediator::send() {
    // The event takes its own copy of the comment and a share of the bitmap. It must be built and
    // dispatched before reset, which clears both in the view.
    ScreenshotEvent request(SEND_SCREENSHOT, _view.screenshot(), _view.skin().comment());
    modules().dispatchEvent(request);
    _view.reset();
}

void SendScreenshotCommand::execute() {
    // With no capture (Enter in a field that kept the focus after the panel closed) nothing goes up.
    if (!event.screenshot) {
        LOGGER.warn("A screenshot was asked for with no capture held: nothing is sent");
        return;
    }
    // The encoding may outlast the event, which is held by reference, so the bitmap's pointer and
    // the message are copied. The model and the dispatcher are captured by reference and have to
    // live until the encoding is done.
    auto capture = event.screenshot;
    framework::decodeOffThread([capture] { return std::any(capture->encodePng()); },
                               [&model = model, &modules = modules,
                                message = event.message](std::any png, std::exception_ptr error) {
                                   // A failed encoding raises the result event with false, so the
                                   // player gets the error line in the chat, and nothing is handed
                                   // to the model.
                                   if (error) {
                                       LOGGER.error("The screenshot could not be encoded");
                                       FacebookScreenshotResultEvent failed(false);
                                       modules.dispatchEvent(failed);
                                       return;
                                   }
                                   // any_cast needs the exact type that the encoding step stored,
                                   // so encodePng's result and this std::string have to change
                                   // together.
                                   model.sendScreenshot(std::any_cast<std::string>(std::move(png)), message);
                               });
}

// Success and failure each add one line to the chat; only the translation key differs.
void FacebookScreenshotResultCommand::execute() {
    chatModel.addMessage(factory.createInfoMessage(
        translator.getText(event.success ? "facebook_screenshot_success" : "facebook_screenshot_error")));
}

// Ties the art class name to the C++ type that FacebookScreenshotView casts to, so it belongs
// before the first such view is made.
void registerFacebookClasses() {
    platform::registerArtClass("FacebookScreenshot", [] { return std::make_shared<FacebookScreenshot>(); });
}

// The root's injector must already be able to supply the hover layers, since the widget is added
// to them at once.
void installFacebook(platform::Context& root) {
    root.install<FacebookContextPart>();
    root.injector.get<shell::HoverLayers>().addSingleton<FacebookView>(
        shell::HoverLayers::Slot::SOCIAL_DEBUG);
}

} // namespace brellum::client::facebook
