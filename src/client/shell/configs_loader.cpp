/*
 * Runs a queue of loads one at a time and sorts the texts of the start-up files into fields.
 * startLoading takes the front entry; loaded announces its result and calls startLoading again,
 * until the queue is empty or a load fails. BrellumConfigsLoader listens to its own events to
 * store each text by its id, and queues its files on construction, so startLoading is left to the
 * caller.
 */
#include "client/shell/configs_loader.h"

#include <stdexcept>

namespace brellum::client::shell {

void URLQueueLoader::startLoading() {
    if (_queue.empty()) {
        // Built before dispose, because dispose resets _current. If nothing was queued, the event
        // carries id 0 and an empty url.
        URLQueueLoaderEvent done(QUEUE_COMPLETE, _lastData, _current ? _current->id : 0,
                                 _current ? _current->url : "");
        dispose();
        dispatchEvent(done);
        return;
    }
    _current = _queue.front();
    _queue.pop_front();
    _load = platform::loadBytes(_current->url, [this](platform::LoadResult r) { loaded(std::move(r)); });
}

void URLQueueLoader::loaded(platform::LoadResult result) {
    const Entry entry = *_current;
    if (!result.ok) {
        URLQueueLoaderEvent failed(LOAD_ERROR, "", entry.id, entry.url, result.error);
        dispatchEvent(failed);
        // A failure drops the rest of the queue and raises no QUEUE_COMPLETE.
        dispose();
        return;
    }
    // Kept for QUEUE_COMPLETE, and copied before the next line moves the data away.
    _lastData = result.data;
    URLQueueLoaderEvent done(LOAD_COMPLETE, std::move(result.data), entry.id, entry.url);
    dispatchEvent(done);
    startLoading();
}

void URLQueueLoader::dispose() {
    _load.cancel();
    _current.reset();
    _queue.clear();
}

BrellumConfigsLoader::BrellumConfigsLoader(std::string root,
                                           std::function<void(const std::string&)> showError)
    : _showError(std::move(showError)) {
    // An empty root stays empty and leaves the paths relative; "game" becomes "game/", giving
    // "game/resources/config.json".
    if (!root.empty() && root.back() != '/') root += '/';
    _listeners += on(LOAD_ERROR, [this](platform::Event& e) {
        auto& event = static_cast<URLQueueLoaderEvent&>(e);
        // Both kinds of slash count: "game/resources/lang.json" is shown as "lang.json".
        const auto slash = event.url.find_last_of("/\\");
        const std::string file = slash == std::string::npos ? event.url : event.url.substr(slash + 1);
        _showError(event.errorMessage.value_or("") + "\nFile name : " + file);
    });
    _listeners += on(LOAD_COMPLETE, [this](platform::Event& e) {
        auto& event = static_cast<URLQueueLoaderEvent&>(e);
        switch (event.id) {
        case LOAD_ID_CONFIG:
            configFileData = event.data;
            break;
        case LOAD_ID_LANG:
            langFileData = event.data;
            break;
        case LOAD_ID_SOUND:
            soundFileData = event.data;
            break;
        case LOAD_ID_STADIUMS:
            stadiumsFileData = event.data;
            break;
        case LOAD_ID_MOTD:
            motdFileData = event.data;
            break;
        // An id pushed without a case above ends here.
        default:
            throw std::logic_error("Bad loading management.");
        }
    });
    push(LOAD_ID_CONFIG, root + "resources/config.json");
    push(LOAD_ID_LANG, root + "resources/lang.json");
    push(LOAD_ID_SOUND, root + "resources/sound.json");
    push(LOAD_ID_STADIUMS, root + "resources/stadiums.json");
    push(LOAD_ID_MOTD, root + "resources/motd.json");
}

} // namespace brellum::client::shell
