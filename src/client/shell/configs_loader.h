#pragma once
// Loads text files one after another and announces each file, the end of the queue or the first
// failure. The client's start-up queues its five resource files in a fixed order.

#include "platform/events.h"
#include "platform/io.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace brellum::client::shell {

struct URLQueueLoaderEvent : platform::Event {
    URLQueueLoaderEvent(std::string type, std::string data, std::uint32_t id, std::string url,
                        std::optional<std::string> errorMessage = std::nullopt)
        : Event(std::move(type))
        , data(std::move(data))
        , id(id)
        , url(std::move(url))
        , errorMessage(std::move(errorMessage)) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<URLQueueLoaderEvent>(*this); }
    const std::string data;
    const std::uint32_t id;
    const std::string url;
    const std::optional<std::string> errorMessage;
};

/// A failed load that no listener takes.
class LoadingError : public std::runtime_error {
public:
    explicit LoadingError(const std::string& message = {}, int id = 0)
        : std::runtime_error(message)
        , id(id) {}
    int id;
};

class URLQueueLoader : public platform::EventDispatcher {
public:
    static constexpr const char* LOAD_COMPLETE =
        "com.zizivazadadir.nexplay.utils.load.URLQueueLoader.LOAD_COMPLETE";
    static constexpr const char* LOAD_ERROR =
        "com.zizivazadadir.nexplay.utils.load.URLQueueLoader.LOAD_ERROR";
    static constexpr const char* QUEUE_COMPLETE =
        "com.zizivazadadir.nexplay.utils.load.URLQueueLoader.QUEUE_COMPLETE";

    void push(std::uint32_t id, std::string url) { _queue.push_back({id, std::move(url)}); }
    void startLoading();
    void dispose();

private:
    struct Entry {
        std::uint32_t id;
        std::string url;
    };
    void loaded(platform::LoadResult result);
    std::deque<Entry> _queue;
    std::optional<Entry> _current;
    std::string _lastData;
    platform::Load _load;
};

/// The five resource files of the start-up. A failure replaces the error field's text by the
/// failure, a line break, "File name : " and the file's name.
class BrellumConfigsLoader : public URLQueueLoader {
public:
    static constexpr std::uint32_t LOAD_ID_CONFIG = 1, LOAD_ID_LANG = 2, LOAD_ID_SOUND = 3,
                                   LOAD_ID_STADIUMS = 4, LOAD_ID_MOTD = 5;

    BrellumConfigsLoader(std::string resourceRoot, std::function<void(const std::string&)> showError);

    std::optional<std::string> configFileData, langFileData, soundFileData, stadiumsFileData, motdFileData;

private:
    std::function<void(const std::string&)> _showError;
    platform::Listeners _listeners;
};

} // namespace brellum::client::shell
