/*
 * Shows a help text on request and remembers which texts were dismissed. A HelpWindowEvent reaches
 * the mediator, which looks up the content key in the local store and either hides the view or has
 * it show the translated texts. The view keeps the key of the last text shown, and close() uses it
 * to write or erase the store entry. The presence of an entry means dismissed; its value is not
 * read here.
 */
#include "client/shell/overlays/help_window.h"

#include "platform/store.h"

namespace brellum::client::shell::overlays {

using platform::Event;
using namespace toolkit::ui;

void HelpWindow::initArtworkInstances() {
    ArtworkInstanceContainer::initArtworkInstances();
    _title = getArtworkInstance<platform::TextField>("titleFieldInstance");
    _content = textFieldToTextZone("contentFieldInstance");
    _scrollBar = getArtworkInstance<ScrollBar>("scrollBarInstance");
    _checkBox = getArtworkInstance<CheckBox>("disableAutoDisplayInstance");
    _closeButton = getArtworkInstance<Button>("closeButtonInstance");
}

void HelpWindow::onConstruct() {
    ArtworkInstanceContainer::onConstruct();
    // The manager is built on *_content, so the artwork fields must have been looked up by now.
    _scrollManager = std::make_unique<ScrollManager>(*_content, _scrollBar);
}

HelpWindowView::HelpWindowView(const platform::ArtLibraries& libraries, const IColorScheme& colors,
                               const i18n::ITranslator& translator)
    : _translator(translator) {
    _window = std::dynamic_pointer_cast<HelpWindow>(libraries.create("ui_overlays:HelpWindowUI"));
    if (!_window) throw platform::ArtError("ui_overlays:HelpWindowUI is not a HelpWindow");
    addChild(_window);
    // Title, content and labels start blank; show() asks the translator each time, so construction
    // needs no translations.
    _window->setTitle("");
    _window->contentField()->linkNormalFormatColor = colors.linkNormalFormatColor();
    _window->contentField()->linkHoverFormatColor = colors.linkHoverFormatColor();
    _window->contentField()->setContent(platform::Markup());
    _window->disableAutoDisplayCheckBox()->setComponentLabel("");
    _window->closeButton()->setComponentLabel("");
    visible = false;
}

void HelpWindowView::show(const std::string& titleKey, const std::string& contentKey, bool dismissed) {
    _window->disableAutoDisplayCheckBox()->setComponentLabel(
        _translator.getText("helpwindow_disable_autodisplay"));
    _window->closeButton()->setComponentLabel(_translator.getText("close"));
    _window->setTitle(_translator.getText(titleKey));
    // Translations are the client's own texts, written with tags.
    _window->contentField()->setContent(platform::Markup::trusted(_translator.getText(contentKey)));
    // The panel is reused and may still be scrolled down from the previous text.
    _window->scrollManager().scrollTo(0);
    // The box starts from the stored choice, so closing without touching it leaves that choice as
    // it was.
    _window->disableAutoDisplayCheckBox()->setSelected(dismissed);
    _contentKey = contentKey;
    visible = true;
}

void HelpWindowMediator::onRegister() {
    eventMap += _modules.on(HelpWindowEvent::EVENT, [this](Event& e) {
        if (const auto* request = e.as<HelpWindowEvent>()) display(*request);
    });
    eventMap += _view.window()->closeButton()->on(platform::MouseEvent::CLICK, [this](Event&) { close(); });
}

// A dismissed text is shown only with forceDisplay, and then with the box ticked. Without it the
// panel is hidden, even if another text was showing.
void HelpWindowMediator::display(const HelpWindowEvent& event) {
    auto store = platform::LocalStore::getLocal(SO_HELPWINDOW);
    const bool dismissed = store->data.count(event.contentKey) > 0;
    if (dismissed && !event.forceDisplay) {
        _view.hide();
        return;
    }
    _view.show(event.titleKey, event.contentKey, dismissed);
}

void HelpWindowMediator::close() {
    // The key is empty until the first show(), and then there is no choice to store.
    if (_view.contentKey()) {
        auto store = platform::LocalStore::getLocal(SO_HELPWINDOW);
        if (_view.window()->disableAutoDisplayCheckBox()->selected())
            store->data[*_view.contentKey()] = std::string("1");
        else
            store->data.erase(*_view.contentKey());
        // A store that cannot be written only loses the choice at the next run.
        (void)store->flush();
    }
    _view.hide();
}

void installHelpWindow(platform::Context& context) {
    context.injector.mapSingleton<HelpWindowView>();
    context.mediatorMap->mapView<HelpWindowView, HelpWindowMediator>();
}

// Must run before a HelpWindowView is built, as its constructor throws if the skin is not a
// HelpWindow.
void registerHelpWindowClasses() {
    platform::registerArtClass("HelpWindow", [] { return std::make_shared<HelpWindow>(); });
}

} // namespace brellum::client::shell::overlays
