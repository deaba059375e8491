/*
 * Turns the bytes of a file into a typed resource and reports the outcome to one weakly held
 * observer. The factory picks an adapter; a load then claims it in begin, fetches a path through a
 * pooled URL loader or takes bytes in hand, and passes them to the format's process. Pictures and
 * libraries decode on another thread and come back to the loop, where a busy flag and a generation
 * number drop the results of freed loads. Either report first clears the load's state, then calls
 * the observer. Sounds bypass this base and go through the mixer, while scripts and custom
 * adapters sit in process-wide maps.
 */
#include "framework/adapters.h"

#include "framework/pools.h"

#include "framework/decoder.h"
#include "framework/errors.h"
#include "platform/art.h"
#include "platform/art_library.h"
#include "platform/io.h"
#include "platform/loop.h"
#include "platform/render.h"
#include "platform/sound.h"

#include <map>
#include <pugixml.hpp>

namespace brellum::framework {

namespace {

// Recovers the text of a failure that was carried between threads as an exception_ptr. The object
// inside can only be reached by rethrowing it, and something that is not a std::exception has no
// what(), hence the fixed text. The pointer must not be null, so callers test it first.
std::string describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

/// Reads a file as bytes and turns them into the resource; reports to one observer.
class UrlLoaderAdapter : public IAdapter, public std::enable_shared_from_this<UrlLoaderAdapter> {
public:
    void loadDirectly(const UriPtr& uri, const std::string& path, ObserverRef observer, bool) override {
        // Claims the adapter before a loader is taken from the pool: if begin throws because the
        // adapter is occupied, nothing has been checked out that would have to go back.
        begin(uri, std::move(observer), false);
        // The loader's callback holds the adapter weakly, so a pending read does not keep alive an
        // adapter whose owner has dropped it; the callback then finds nothing to lock and returns.
        std::weak_ptr<UrlLoaderAdapter> self = shared_from_this();
        // The cast is unchecked, so this pool must hand out nothing but PoolableURLLoader objects.
        _loader = std::static_pointer_cast<PoolableURLLoader>(
            PoolsManager::getInstance().getURLLoaderPool().checkOut());
        _loader->load(path, [self](platform::LoadResult result) {
            auto adapter = self.lock();
            if (!adapter) return;
            if (result.ok)
                adapter->process(std::make_shared<const std::string>(std::move(result.data)));
            else
                adapter->dispatchFailure(result.error, ResourceErrorCode::RESOURCE_NOT_FOUND);
        });
    }

    // Skips the URL loader, so process runs before this call returns. A format that decodes in
    // place therefore reports to the observer from inside loadFromData, while the threaded formats
    // report later.
    void loadFromData(const UriPtr& uri, Bytes bytes, ObserverRef observer, bool) override {
        begin(uri, std::move(observer), true);
        process(std::move(bytes));
    }

    // Makes the adapter idle without telling the observer. Raising the generation cuts off steps
    // still under way: after free the busy flag alone would not do, because a new load sets it
    // again.
    void free() override {
        returnLoader();
        _busy = false;
        _observer.reset();
        _uri.reset();
        ++_generation;
    }

protected:
    // Called once the bytes are there. An implementation must end in dispatchSuccess or
    // dispatchFailure, at once or from a later step, since until then the adapter stays busy and
    // begin refuses another load.
    virtual void process(Bytes bytes) = 0;

    // Takes observer and address out through finish before reporting, so the callback meets an
    // idle adapter and may free it or, unless it is still holding a result, start another load. If
    // the observer has expired the result is dropped, but the cleanup has happened all the same.
    void dispatchSuccess(std::uint32_t type, const Resource& resource) {
        auto [observer, uri] = finish();
        if (observer) observer->onLoaded(uri, type, resource);
    }
    void dispatchFailure(const std::string& message, std::uint32_t code) {
        auto [observer, uri] = finish();
        if (observer) observer->onFailed(uri, message, code);
    }
    /// Runs `step` on a later turn unless the load was freed meanwhile.
    void later(std::function<void()> step) {
        // The step is posted to the loop current on the calling thread, so without one there is
        // nowhere to run it and the call throws.
        auto* loop = platform::Scheduler::current();
        if (!loop) throw IllegalOperationError("A library load needs a running loop.");
        std::weak_ptr<UrlLoaderAdapter> self = shared_from_this();
        // The generation is captured by value at posting time. Say a load posts at generation 0,
        // is freed (now 1) and the adapter starts another load: it is busy again, but 0 no longer
        // equals 1, so the old step is skipped.
        loop->post([self, generation = _generation, step = std::move(step)] {
            auto adapter = self.lock();
            if (adapter && adapter->_busy && adapter->_generation == generation) step();
        });
    }
    /// Runs `job` on the decoding thread and `step` with its outcome on the loop, unless the load
    /// was freed meanwhile.
    void offThread(std::function<std::any()> job, std::function<void(std::any, std::exception_ptr)> step) {
        std::weak_ptr<UrlLoaderAdapter> self = shared_from_this();
        decodeOffThread(std::move(job), [self, generation = _generation,
                                         step = std::move(step)](std::any value, std::exception_ptr error) {
            // The locked pointer keeps the adapter alive for the length of the step, which is what
            // lets subclasses capture a bare `this` in the steps they pass. The job has no such
            // cover: it runs on the other thread and should carry its own data by value.
            auto adapter = self.lock();
            if (adapter && adapter->_busy && adapter->_generation == generation)
                step(std::move(value), error);
        });
    }
    const UriPtr& uri() const { return _uri; }
    /// Whether the running load was handed its bytes rather than a path.
    bool fromData() const { return _fromData; }
    /// Whether the adapter still holds what a finished load made, and so refuses another.
    virtual bool holding() const { return false; }

private:
    // The common entry of both load methods. It throws before it touches any member, so a refused
    // second load leaves the running one and its observer as they were.
    void begin(const UriPtr& uri, ObserverRef observer, bool fromData) {
        if (_busy || holding())
            throw IllegalOperationError("A single adapter can't handle two simultaneous loadings.");
        _busy = true;
        _fromData = fromData;
        _uri = uri;
        _observer = std::move(observer);
    }
    /// The URL loader goes back to its pool, stopped.
    void returnLoader() {
        // Moving the pointer out empties the member, so a second call does nothing: free after a
        // finished load does not check the same loader in twice.
        if (auto loader = std::move(_loader))
            PoolsManager::getInstance().getURLLoaderPool().checkIn(std::move(loader));
    }
    // Ends the load and hands back what the report needs. The observer comes out as a strong
    // pointer, null if it has gone, and so stays alive through the call; the address is moved out,
    // so it survives whatever the callback does to the adapter.
    std::pair<std::shared_ptr<IResourceObserver>, UriPtr> finish() {
        _busy = false;
        returnLoader();
        auto result = std::make_pair(_observer.lock(), std::move(_uri));
        _observer.reset();
        _uri.reset();
        return result;
    }

    // Set only while a path is being read; a load from bytes leaves it null.
    std::shared_ptr<PoolableURLLoader> _loader;
    bool _busy = false, _fromData = false;
    // Counts calls of free, not loads. A normal finish leaves it alone, because clearing the busy
    // flag is enough to stop a leftover step there.
    std::uint64_t _generation = 0;
    ObserverRef _observer;
    UriPtr _uri;
};

// Delivers a copy, since the incoming bytes are shared and const while the resource type is a
// plain std::string that the receiver may change.
class BinaryAdapter : public UrlLoaderAdapter {
    void process(Bytes bytes) override {
        dispatchSuccess(ResourceType::RESOURCE_BINARY, std::make_shared<std::string>(*bytes));
    }
};

// The same copy under another type: no decoding or line-ending change takes place, so a byte order
// mark at the start of the file stays in the text.
class TxtAdapter : public UrlLoaderAdapter {
    void process(Bytes bytes) override {
        dispatchSuccess(ResourceType::RESOURCE_TXT, std::make_shared<std::string>(*bytes));
    }
};

// Parses in place, on the thread that delivered the bytes. load_buffer leaves its input untouched
// and the document keeps its own copy, so it can outlive the bytes.
class XmlAdapter : public UrlLoaderAdapter {
    void process(Bytes bytes) override {
        auto document = std::make_shared<pugi::xml_document>();
        const pugi::xml_parse_result parsed = document->load_buffer(bytes->data(), bytes->size());
        // The parse result converts to true only for a complete parse. pugixml also reports input
        // without any element as an error, so an empty file takes this branch. The offset in the
        // message counts from the start of the buffer.
        if (!parsed)
            dispatchFailure(std::string(parsed.description()) + " at offset " + std::to_string(parsed.offset),
                            ResourceErrorCode::XML_MALFORMED_FILE);
        else
            dispatchSuccess(ResourceType::RESOURCE_XML, document);
    }
};

// Opens the archive in place and maps any exception from opening it to one error code, with the
// exception's own text as the message.
class ZipAdapter : public UrlLoaderAdapter {
    void process(Bytes bytes) override {
        std::shared_ptr<ZipArchive> archive;
        try {
            archive = ZipArchive::open(bytes);
        } catch (const std::exception& error) {
            dispatchFailure(error.what(), ResourceErrorCode::ZIP_NOT_FOUND);
            return;
        }
        // Stays outside the try block: an exception thrown by the observer while it handles the
        // archive must not be caught as a failed open and reported a second time.
        dispatchSuccess(ResourceType::RESOURCE_ZIP, archive);
    }
};

class BitmapAdapter : public UrlLoaderAdapter {
    void process(Bytes bytes) override {
        // The job captures the shared bytes by value, so they last until decoding ends even if the
        // adapter is freed or destroyed meanwhile. The step runs under offThread's lock, which
        // makes its bare `this` valid.
        offThread([bytes] { return std::any(platform::BitmapData::decode(*bytes)); },
                  [this](std::any bitmap, std::exception_ptr error) {
                      if (error)
                          dispatchFailure("Image decoding failed: " + describe(error),
                                          ResourceErrorCode::RESOURCE_NOT_FOUND);
                      else
                          dispatchSuccess(ResourceType::RESOURCE_BITMAP, bitmap);
                  });
    }
};

// Loads a library against the context that the address carries, or against none when there is no
// address. What to report is left to deliver, so a variant can wrap the library without repeating
// the loading and the error handling.
class ArtLibAdapter : public UrlLoaderAdapter {
    void process(Bytes bytes) override {
        // Read here, on the calling side, so that the job on the other thread does not touch the
        // adapter's members.
        const platform::ArtLibraries* context = uri() ? uri()->loaderContext : nullptr;
        offThread([bytes, context] { return std::any(platform::ArtLibrary::load(*bytes, context)); },
                  [this, context](std::any library, std::exception_ptr error) {
                      if (error)
                          dispatchFailure("Art library loading failed: " + describe(error),
                                          ResourceErrorCode::UNKNOWN_ERROR);
                      else
                          deliver(std::any_cast<std::shared_ptr<platform::ArtLibrary>>(library), context);
                  });
    }

protected:
    // Runs on the loop after a successful load, with the context the library was loaded against;
    // the context may be null. An override has to dispatch, or the load never ends.
    virtual void deliver(std::shared_ptr<platform::ArtLibrary> library, const platform::ArtLibraries*) {
        dispatchSuccess(ResourceType::RESOURCE_ARTLIB, library);
    }
};

/// The sub-path plays no part in the load: the caller looks its symbol up in the record's domain.
class AdvancedArtLibAdapter : public ArtLibAdapter {
    void deliver(std::shared_ptr<platform::ArtLibrary> library,
                 const platform::ArtLibraries* context) override {
        // Works on a copy of the context, so adding this library does not change the domain that
        // other loads from the same address context see. Without a context the domain holds this
        // library alone.
        auto domain = context ? std::make_shared<platform::ArtLibraries>(*context)
                              : std::make_shared<platform::ArtLibraries>();
        domain->add(library);
        const auto [width, height] = library->impl().nominalSize;
        dispatchSuccess(ResourceType::RESOURCE_AARTLIB,
                        std::make_shared<const AArtLib>(AArtLib{library, std::move(domain), width, height}));
    }
};

/// Decodes into a display loader of its own, which is the resource: it keeps the content (an art
/// library or a picture) until the adapter is freed, and till then the adapter takes no other load.
class SimpleLoaderAdapter : public UrlLoaderAdapter {
public:
    void free() override {
        // The base goes first: it raises the generation, so a decode still under way can no longer
        // fill _display after it has been released here.
        UrlLoaderAdapter::free();
        if (auto display = std::move(_display)) display->free();
    }

private:
    // Makes begin refuse a load even though the busy flag is already clear. After a failed load
    // _display is still null, so the adapter can be used again without a free.
    bool holding() const override { return _display != nullptr; }

    void process(Bytes bytes) override {
        // Bytes in hand load in the platform's default context, not the address's.
        const platform::ArtLibraries* context = fromData() || !uri() ? nullptr : uri()->loaderContext;
        offThread([bytes, context] { return decode(*bytes, context); },
                  [this](std::any content, std::exception_ptr error) {
                      if (error) {
                          dispatchFailure("Loading failed: " + describe(error),
                                          ResourceErrorCode::RESOURCE_NOT_FOUND);
                          return;
                      }
                      // Stored before the report, so an observer that frees the adapter from
                      // inside its callback releases this display too.
                      _display = std::make_shared<PoolableLoader>();
                      _display->content = std::move(content);
                      dispatchSuccess(ResourceType::RESOURCE_NONE, _display);
                  });
    }

    // Picks the decoder by the leading bytes, not by the file name: the signatures of PNG, JPEG,
    // GIF and BMP mean a picture. "GIF87a" and "GIF89a" both begin with "GIF8", so one test covers
    // them. Anything else, empty input included, goes to the library loader, whose error then
    // becomes the report. It is static because it runs on the decoding thread and must not touch
    // the adapter.
    static std::any decode(const std::string& bytes, const platform::ArtLibraries* context) {
        const auto starts = [&](std::string_view magic) { return bytes.starts_with(magic); };
        if (starts("\x89PNG") || starts("\xFF\xD8") || starts("GIF8") || starts("BM"))
            return platform::BitmapData::decode(bytes);
        return platform::ArtLibrary::load(bytes, context);
    }

    std::shared_ptr<PoolableLoader> _display;
};

// Reads the header in place, so a bad one fails without a trip to the other thread, and decodes
// only what follows it as an art library.
class AnbAdapter : public UrlLoaderAdapter {
    void process(Bytes bytes) override {
        std::uint32_t code = 0;
        std::string message;
        // On failure the result is empty, and the code and message passed on to the observer are
        // those the reader filled in.
        auto header = readAnbHeader(*bytes, code, message);
        if (!header) {
            dispatchFailure(message, code);
            return;
        }
        // A header that ends exactly at the end of the file leaves no library to load. For a file
        // of 40 bytes, a codeStart of 40 stops here, while 39 goes on with a single byte of code.
        if (header->codeStart == bytes->size()) {
            dispatchFailure("Library loading from binaries failed: the code part is empty.",
                            ResourceErrorCode::ANB_MALFORMED_BINARY);
            return;
        }
        const platform::ArtLibraries* context = uri() ? uri()->loaderContext : nullptr;
        // Copied out because the header itself is moved into the second lambda, while the first
        // one needs this number on the decoding thread.
        const std::size_t codeStart = header->codeStart;
        offThread(
            [bytes, codeStart, context] {
                // The view avoids a copy of the code part; it points into the string that the
                // captured `bytes` keeps alive for the duration of the job.
                return std::any(
                    platform::ArtLibrary::load(std::string_view(*bytes).substr(codeStart), context));
            },
            [this, header = std::move(*header)](std::any library, std::exception_ptr error) {
                if (error) {
                    dispatchFailure("Library loading from binaries failed: " + describe(error),
                                    ResourceErrorCode::ANB_MALFORMED_BINARY);
                    return;
                }
                dispatchSuccess(
                    ResourceType::RESOURCE_ANB,
                    std::make_shared<Anb>(header.frameRate, header.names,
                                          std::any_cast<std::shared_ptr<platform::ArtLibrary>>(library)));
            });
    }
};

// Hands out a reference to the pointer itself, so setSoundSystem can assign through it. The system
// is not owned here: whoever sets it must keep it alive while sounds load, or set null.
platform::SoundSystem*& soundSystem() {
    static platform::SoundSystem* system = nullptr;
    return system;
}

/// Sounds decode through the mixer, which reports from its own poll on a later turn.
class MP3Adapter : public IAdapter, public std::enable_shared_from_this<MP3Adapter> {
public:
    void loadDirectly(const UriPtr& uri, const std::string& path, ObserverRef observer, bool) override {
        // A non-null _sound is this adapter's busy flag; it has no separate one.
        if (_sound) throw IllegalOperationError("A single adapter can't handle two simultaneous loadings.");
        _uri = uri;
        _observer = std::move(observer);
        // Without a mixer the failure is reported before loadDirectly returns, so the caller must
        // be ready for its observer to run inside the call. _sound stays null, and the adapter can
        // take another load.
        if (!soundSystem()) {
            auto o = _observer.lock();
            _observer.reset();
            if (o)
                o->onFailed(uri, "No sound system to decode " + path + ".",
                            ResourceErrorCode::RESOURCE_NOT_FOUND);
            return;
        }
        _sound = soundSystem()->createSound();
        std::weak_ptr<MP3Adapter> self = shared_from_this();
        // Both handlers are in place before loadFile starts the work, and they hold the adapter
        // weakly, because the adapter owns the sound and a strong pointer back would keep the two
        // alive for good.
        _sound->onLoaded = [self] {
            if (auto adapter = self.lock()) adapter->finish(true, {});
        };
        _sound->onError = [self](const std::string& error) {
            if (auto adapter = self.lock()) adapter->finish(false, error);
        };
        _sound->loadFile(path);
    }
    void loadFromData(const UriPtr&, Bytes, ObserverRef, bool) override {
        throw IllegalOperationError("loadFromData can't be called from an MP3Adapter");
    }
    void free() override {
        if (_sound) _sound->close();
        _sound.reset();
        _observer.reset();
    }

private:
    void finish(bool ok, const std::string& error) {
        // Emptying the member first frees the adapter for another load before the observer hears
        // of this one. The local pointer keeps the sound alive until the report is made; with no
        // observer left, the adapter's hold on it ends here.
        auto sound = std::move(_sound);
        sound->onLoaded = nullptr;
        sound->onError = nullptr;
        auto observer = _observer.lock();
        _observer.reset();
        if (!observer) return;
        if (ok)
            observer->onLoaded(_uri, ResourceType::RESOURCE_MP3, sound);
        else
            observer->onFailed(_uri, error, ResourceErrorCode::RESOURCE_NOT_FOUND);
    }
    std::shared_ptr<platform::Sound> _sound;
    ObserverRef _observer;
    UriPtr _uri;
};

// Built on first use, so a script may register from a static initialiser in another source file
// whatever order those run in. The same holds for customAdapters.
std::map<std::string, DxScript::Maker>& dxScripts() {
    static std::map<std::string, DxScript::Maker> scripts;
    return scripts;
}

/// A keyed script file: "S", version, signed 16-bit key length, key, payload xor key. The restored
/// payload is the name of a compiled-in script; nothing in the file is ever run.
class DxAdapter : public UrlLoaderAdapter {
    void process(Bytes bytes) override {
        const std::string& b = *bytes;
        // An empty file passes this test and is caught by the size test below, so it is reported
        // as ending early and not as having a wrong header.
        if (!b.empty() && static_cast<unsigned char>(b[0]) != 0x53) {
            dispatchFailure("Malformated script file (wrong header).",
                            ResourceErrorCode::DX_MALFORMED_SCRIPT);
            return;
        }
        if (b.size() < 4) {
            dispatchFailure("Malformated script file (end of file).", ResourceErrorCode::DX_MALFORMED_SCRIPT);
            return;
        }
        // High byte first: 00 03 gives 3, and FF FF gives -1.
        const auto keyLength = static_cast<std::int16_t>((static_cast<unsigned char>(b[2]) << 8) |
                                                         static_cast<unsigned char>(b[3]));
        // The sign is tested first, because a negative length cast to size_t would become huge.
        // The subtraction cannot wrap, as at least 4 bytes are known to be there. In a file of 10
        // bytes, a key length of 6 passes and leaves an empty name; 7 fails.
        if (keyLength < 0 || static_cast<std::size_t>(keyLength) > b.size() - 4) {
            dispatchFailure("Malformated script file (end of file).", ResourceErrorCode::DX_MALFORMED_SCRIPT);
            return;
        }
        // A zero length must stop here, since the loop below takes the index modulo the key's
        // size.
        if (keyLength == 0) {
            dispatchFailure("Malformated script file (empty key).", ResourceErrorCode::DX_MALFORMED_SCRIPT);
            return;
        }
        const std::string_view key(b.data() + 4, static_cast<std::size_t>(keyLength));
        // A copy that is restored in place, with the key repeating along it: under a 2-byte key
        // the fourth payload byte uses key[1]. A payload byte 0x0A under the key byte 0x6B gives
        // 0x61, the letter a.
        std::string name = b.substr(4 + key.size());
        for (std::size_t i = 0; i < name.size(); ++i)
            name[i] = static_cast<char>(name[i] ^ key[i % key.size()]);
        // The script's domain replaces the address's: it hangs under the shared slot, whatever
        // the address carries.
        const auto& shared = ApplicationDomainShareManager::currentApplicationDomain;
        auto domain = shared ? std::make_shared<const platform::ArtLibraries>(*shared)
                             : std::make_shared<const platform::ArtLibraries>();
        // The lookup waits for the later turn, so it is the registrations at that moment that
        // count, whereas the domain was already copied above. The step owns name and domain and
        // needs the bytes no more.
        later([this, name = std::move(name), domain = std::move(domain)] {
            const auto it = dxScripts().find(name);
            if (it == dxScripts().end()) {
                dispatchFailure("There wasn't any script class inside of the script binaries.",
                                ResourceErrorCode::DX_NO_SCRIPT_INSIDE);
                return;
            }
            // The maker is copied into the resource, so unregistering the script afterwards does
            // not affect one already delivered.
            dispatchSuccess(ResourceType::RESOURCE_DX, DxScript{name, domain, it->second});
        });
    }
};

std::map<std::string, std::function<std::shared_ptr<IAdapter>()>>& customAdapters() {
    static std::map<std::string, std::function<std::shared_ptr<IAdapter>()>> adapters;
    return adapters;
}

} // namespace

Anb::Anb(std::uint32_t frameRate, std::vector<std::string> names,
         std::shared_ptr<platform::ArtLibrary> library)
    : _frameRate(frameRate)
    , _names(std::move(names))
    , _library(std::move(library)) {}

// Asks the library and not the list of names: a name from getDefinitions may still have no symbol
// behind it. With no library the answer is false.
bool Anb::hasDefinition(const std::string& name) const {
    return _library && _library->hasSymbol(name);
}

std::shared_ptr<platform::DisplayObject> Anb::getDefinition(const std::string& name) const {
    // Turns a missing library into the same exception type that an unknown name gives, so callers
    // handle one kind of error.
    if (!_library) throw platform::ArtError("no library behind " + name);
    return _library->create(name);
}

void setSoundSystem(platform::SoundSystem* system) {
    soundSystem() = system;
}

// Registering a name again replaces the earlier maker.
void registerDxScript(const std::string& name, DxScript::Maker make) {
    dxScripts()[name] = std::move(make);
}
// Erasing a name that is not registered does nothing.
void unregisterDxScript(const std::string& name) {
    dxScripts().erase(name);
}

namespace AdapterFactory {

std::shared_ptr<IAdapter> make(AdapterKind kind) {
    switch (kind) {
    case AdapterKind::XML:
        return std::make_shared<XmlAdapter>();
    case AdapterKind::BITMAP:
        return std::make_shared<BitmapAdapter>();
    case AdapterKind::TXT:
        return std::make_shared<TxtAdapter>();
    case AdapterKind::ARTLIB:
        return std::make_shared<ArtLibAdapter>();
    case AdapterKind::AARTLIB:
        return std::make_shared<AdvancedArtLibAdapter>();
    case AdapterKind::SIMPLE_LOADER:
        return std::make_shared<SimpleLoaderAdapter>();
    case AdapterKind::ANB:
        return std::make_shared<AnbAdapter>();
    case AdapterKind::DX:
        return std::make_shared<DxAdapter>();
    case AdapterKind::ZIP:
        return std::make_shared<ZipAdapter>();
    case AdapterKind::BINARY:
        return std::make_shared<BinaryAdapter>();
    case AdapterKind::MP3:
        return std::make_shared<MP3Adapter>();
    }
    // Each enumerator returns above, so only a value cast from outside the enum gets here.
    throw ArgumentError("Unknown adapter kind.");
}

// Tries four sources in a fixed order: the built-in table, a symbol inside a library, the custom
// makers, then plain binary. A custom maker added for "png" is therefore never asked, and an
// unknown type is not an error but comes back as raw bytes.
std::shared_ptr<IAdapter> getAdapter(const Uri& uri) {
    static const std::map<std::string, AdapterKind> table = {
        {"xml", AdapterKind::XML},    {"meta", AdapterKind::XML},    {"dm", AdapterKind::XML},
        {"dt", AdapterKind::XML},     {"png", AdapterKind::BITMAP},  {"gif", AdapterKind::BITMAP},
        {"jpg", AdapterKind::BITMAP}, {"jpeg", AdapterKind::BITMAP}, {"bmp", AdapterKind::BITMAP},
        {"txt", AdapterKind::TXT},    {"css", AdapterKind::TXT},     {"lib", AdapterKind::ARTLIB},
        {"anb", AdapterKind::ANB},    {"dx", AdapterKind::DX},       {"zip", AdapterKind::ZIP},
        {"mp3", AdapterKind::MP3}};
    const std::string type = uri.fileType();
    if (const auto it = table.find(type); it != table.end()) return make(it->second);
    if (!uri.subPath().empty() && FileUtils::getExtension(uri.path()) == "lib")
        return make(AdapterKind::AARTLIB);
    if (const auto it = customAdapters().find(type); it != customAdapters().end()) {
        auto adapter = it->second();
        // A maker may return null; that is thrown as an error here, so the caller never receives
        // an empty adapter.
        if (!adapter)
            throw ResourceError("Registered custom adapter for extension " + type +
                                " isn't an IAdapter class.");
        return adapter;
    }
    return make(AdapterKind::BINARY);
}

// Replaces an earlier maker for the same type. The maker runs once per getAdapter call that
// reaches it, and should return a fresh adapter each time, as an adapter handles one load at a
// time.
void addAdapter(const std::string& fileType, std::function<std::shared_ptr<IAdapter>()> maker) {
    customAdapters()[fileType] = std::move(maker);
}
void removeAdapter(const std::string& fileType) {
    customAdapters().erase(fileType);
}

} // namespace AdapterFactory

} // namespace brellum::framework
