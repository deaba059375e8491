#pragma once
// Format adapters: each turns one file into a typed resource and reports once to its observer.
// A protocol makes a fresh adapter per load and calls loadDirectly (the adapter fetches the path)
// or loadFromData (bytes already in hand). Every format is data: a library's code part is our art
// format, and a keyed script names something compiled into the client, never code to run.
//
// Resource types delivered (ResourceType):
//   XML     std::shared_ptr<pugi::xml_document>     TXT, BINARY  std::shared_ptr<std::string>
//   ZIP     std::shared_ptr<ZipArchive>             ANB          std::shared_ptr<Anb>
//   BITMAP  std::shared_ptr<platform::BitmapData>   ARTLIB       std::shared_ptr<platform::ArtLibrary>
//   DX      DxScript                                MP3          std::shared_ptr<platform::Sound>
//   AARTLIB std::shared_ptr<const AArtLib>          NONE         std::shared_ptr<PoolableLoader>

#include "framework/readers.h"
#include "framework/resources.h"

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brellum::platform {
class ArtLibrary;
class ArtLibraries;
class DisplayObject;
class SoundSystem;
} // namespace brellum::platform

namespace brellum::framework {

using ObserverRef = std::weak_ptr<IResourceObserver>;

class IAdapter {
public:
    virtual ~IAdapter() = default;
    virtual void loadDirectly(const UriPtr& uri, const std::string& path, ObserverRef observer,
                              bool progress) = 0;
    virtual void loadFromData(const UriPtr& uri, Bytes bytes, ObserverRef observer, bool progress) = 0;
    /// Abandons a load in progress: no report follows.
    virtual void free() = 0;
};

/// SIMPLE_LOADER is never chosen by file type: a caller gets it by forcing it.
enum class AdapterKind { XML, BITMAP, TXT, ARTLIB, AARTLIB, ANB, DX, ZIP, BINARY, MP3, SIMPLE_LOADER };

/// An art library loaded through a sub-file address ("ui.lib|Symbol"): the whole file is loaded,
/// and the caller makes the symbol that the sub-path names from the domain.
struct AArtLib {
    const std::shared_ptr<platform::ArtLibrary> content;
    /// The address's load context with the library added, so its references and its own symbols
    /// resolve by "library:Symbol".
    const std::shared_ptr<const platform::ArtLibraries> applicationDomain;
    /// The size the library declares (0 when it declares none).
    const double loaderWidth, loaderHeight;
};

/// The process-wide class domain under which each keyed script gets a domain of its own at its
/// load. Empty at start, and nothing in the client fills it.
struct ApplicationDomainShareManager {
    static inline std::shared_ptr<const platform::ArtLibraries> currentApplicationDomain;
};

/// The mixer that sound loads decode through; until one is set, every sound load fails.
void setSoundSystem(platform::SoundSystem* system);

namespace AdapterFactory {
/// Chosen by the address's file type, compared as written ("PNG" is not "png"). A type outside the
/// table inside an art library ("ui.lib|Button") loads the library as an AArtLib.
std::shared_ptr<IAdapter> getAdapter(const Uri& uri);
std::shared_ptr<IAdapter> make(AdapterKind kind);
/// A custom adapter for a file type that the built-in table does not hold.
void addAdapter(const std::string& fileType, std::function<std::shared_ptr<IAdapter>()> maker);
void removeAdapter(const std::string& fileType);
} // namespace AdapterFactory

/// An animation library: the header's frame rate and class names over a loaded art library.
class Anb {
public:
    Anb(std::uint32_t frameRate, std::vector<std::string> names,
        std::shared_ptr<platform::ArtLibrary> library);
    std::uint32_t frameRate() const { return _frameRate; }
    /// The header's names, in file order, repeats included.
    const std::vector<std::string>& getDefinitions() const { return _names; }
    /// Whether the library's own code part defines a symbol of exactly that name.
    bool hasDefinition(const std::string& name) const;
    /// Makes that symbol; throws platform::ArtError for a name the library does not define.
    std::shared_ptr<platform::DisplayObject> getDefinition(const std::string& name) const;
    const std::shared_ptr<platform::ArtLibrary>& library() const { return _library; }

private:
    std::uint32_t _frameRate;
    std::vector<std::string> _names;
    std::shared_ptr<platform::ArtLibrary> _library;
};

/// What a keyed script file resolves to: one script compiled into the client, by name, made in
/// the class domain it was loaded into.
struct DxScript {
    using Maker = std::function<std::any(const platform::ArtLibraries& applicationDomain)>;
    std::string name;
    /// A new domain under the shared one as it stood at the load: it sees the shared domain's
    /// libraries, and none while the shared slot is empty.
    std::shared_ptr<const platform::ArtLibraries> applicationDomain;
    Maker maker;
    std::any make() const { return maker(*applicationDomain); }
};
/// Makes a compiled-in script reachable from keyed script files under `name`.
void registerDxScript(const std::string& name, DxScript::Maker make);
void unregisterDxScript(const std::string& name);

} // namespace brellum::framework
