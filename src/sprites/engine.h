#pragma once
// The engine: where bone and skin libraries lie, the bone index (which file of a bone holds an
// animation, which transition joins two animations), the library caches, and the engine object.

#include "platform/events.h"
#include "platform/io.h"
#include "platform/loop.h"
#include "sprites/anb.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brellum::sprites {

class SpindrelSprite;

struct SpindrelConstants {
    static std::string bonesPath; // ends with "/"
    static std::string skinsPath; // ends with "/"
    /// Runs the cache and clip sweeps; none in tests that do not need them.
    static platform::Scheduler* scheduler;
};

struct SpindrelUtility {
    /// 0 and 3, 1 and 2, 4 and 5 are mirror images; any other direction is its own.
    static unsigned getFlipDirection(unsigned direction);
};

class BoneIndexManager : public platform::EventDispatcher {
public:
    static constexpr platform::EventType<platform::Event> INIT{"init"};
    static BoneIndexManager& getInstance();
    static void resetInstance();

    /// Reads the index and its group files; raises INIT when every group file is done.
    void init(const std::string& indexPath);
    std::string getBoneFile(std::uint32_t bone, const std::optional<std::string>& animation) const;
    bool hasCustomBone(std::uint32_t bone) const { return _index.count(bone) > 0; }
    const std::vector<std::string>* getBoneFiles(std::uint32_t bone) const;
    const std::vector<std::uint32_t>& getBones() const { return _bones; }
    void addTransition(std::uint32_t bone, const std::string& from, const std::string& to, unsigned direction,
                       const std::string& name);
    bool hasTransition(std::uint32_t bone, const std::string& from, const std::string& to,
                       unsigned direction) const;
    std::optional<std::string> getTransition(std::uint32_t bone, const std::string& from,
                                             const std::string& to, unsigned direction) const;
    /// Records a transition from a name of the form a_to_b[_direction].
    void addTransitionFromName(std::uint32_t bone, const std::string& name);

    /// Reads one group file's text for a bone (also used by tests on fixture files).
    void readGroup(std::uint32_t bone, const std::string& xml);

private:
    void indexArrived(const std::string& indexPath, platform::LoadResult result);
    void groupDone();

    std::map<std::uint32_t, std::map<std::string, std::string>> _index;
    std::map<std::uint32_t, std::vector<std::string>> _files;
    std::vector<std::uint32_t> _bones;
    std::map<std::uint32_t, std::map<std::string, std::string>> _transitions;
    std::vector<platform::Load> _loads;
    int _pendingGroups = 0;
};

/// One cached id: the library files loaded for a skin or bone.
class GraphicLibrary {
public:
    GraphicLibrary(std::uint32_t id, bool bone)
        : gfxId(id)
        , isBone(bone) {}
    std::uint32_t gfxId;
    bool isBone;
    std::int32_t weight = 50;
    /// Path to the library, or null while it loads.
    std::map<std::string, std::shared_ptr<Anb>> files;

    std::string pathOf(const std::string& className) const;
    bool isSingleFile() const;
    bool hasClass(const std::string& className) const { return files.count(pathOf(className)) > 0; }
    bool hasClassAvaible(const std::optional<std::string>& className = std::nullopt);
    std::shared_ptr<Anb> getAnb(const std::optional<std::string>& className = std::nullopt);
    std::shared_ptr<Anb> getSpecificAnb(const std::string& path) const;
    virtual ~GraphicLibrary() = default;
    virtual void addAnb(std::shared_ptr<Anb> anb, const std::string& path);
};

/// The entry of a bone id: it also records the transitions that its files hold.
class AnimLibrary : public GraphicLibrary {
public:
    explicit AnimLibrary(std::uint32_t id)
        : GraphicLibrary(id, true) {}
    void addAnb(std::shared_ptr<Anb> anb, const std::string& path) override;
};

/// A cache of one kind of library file (bones or skins), loaded one file at a time.
class LibrariesManager : public platform::EventDispatcher {
public:
    enum Type { TYPE_BONE = 0, TYPE_SKIN = 1 };
    struct FileEvent;
    static constexpr platform::EventType<FileEvent> LOADED{"loaded"};
    static constexpr platform::EventType<FileEvent> ERROR{"error"};

    LibrariesManager(std::string name, Type type);
    ~LibrariesManager() override;

    struct FileEvent : platform::Event {
        FileEvent(platform::EventType<FileEvent> type, std::uint32_t id, std::string path)
            : Event(type)
            , id(id)
            , path(std::move(path)) {}
        std::unique_ptr<Event> clone() const override { return std::make_unique<FileEvent>(*this); }
        std::uint32_t id;
        std::string path;
    };

    using Callback = std::function<void()>;

    void addResource(std::uint32_t id, const std::string& path);
    /// Runs onReady when the file holding the class is there (at once when it is); onFailed when that
    /// file fails. A waiter identified by `key` (when not empty) is queued once.
    void askResource(std::uint32_t id, const std::optional<std::string>& className, Callback onReady,
                     Callback onFailed = {}, std::string key = {});
    bool isLoaded(std::uint32_t id, const std::optional<std::string>& className = std::nullopt);
    bool hasResource(std::uint32_t id, const std::optional<std::string>& className = std::nullopt) const;
    std::shared_ptr<Anb> getResourceById(std::uint32_t id,
                                         const std::optional<std::string>& className = std::nullopt);
    void removeResource(std::uint32_t id);
    void watchRessource(const std::shared_ptr<void>& sprite, std::uint32_t id);
    void releaseAllResources();
    GraphicLibrary* entry(std::uint32_t id);

    /// One pass of the cache sweep; `memoryBytes` is the process's memory in use.
    void sweep(std::int64_t memoryBytes);
    const std::string name;
    const Type type;

private:
    struct Waiter {
        std::string path;
        Callback onReady, onFailed;
        std::string key;
    };
    void loadNext();
    void arrived(std::uint32_t id, const std::string& path, std::shared_ptr<Anb> anb,
                 const std::string& error);

    std::map<std::uint32_t, std::unique_ptr<GraphicLibrary>> _libraries;
    std::map<std::uint32_t, std::vector<Waiter>> _waiting;
    std::vector<std::pair<std::uint32_t, std::string>> _queue;
    std::shared_ptr<AnbLoad> _loading;
    std::vector<std::pair<std::weak_ptr<void>, std::uint32_t>> _usage;
    std::size_t _previousCount = 0;
    platform::Timer _sweepTimer;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

/// A sprite's wardrobe: skin ids whose part classes merge, later skins replacing earlier ones. A skin
/// whose file cannot be loaded is logged and left out, so the others still dress the figure.
/// The two engine-wide library caches, made at their first use.
namespace SpindrelLibraries {
LibrariesManager& skullLibrary();
LibrariesManager& skinLibrary();
/// Releases both; new managers are made at the next use.
void resetLibraries();
} // namespace SpindrelLibraries

class Skin : public platform::EventDispatcher {
public:
    static constexpr platform::EventType<platform::Event> COMPLETE{"complete"};
    void add(std::uint32_t id);
    bool complete() const;
    bool validate() const { return _validate; }
    void setValidate(bool value);
    /// An instance of the part, reusing the last one when it is off display.
    std::shared_ptr<platform::DisplayObject> getPart(const std::string& name);
    /// Which skin provides the part (for caches keyed by the part's drawing).
    std::optional<std::uint32_t> partSource(const std::string& name) const;
    void reset();
    const std::vector<std::uint32_t>& ids() const { return _ids; }

private:
    void arrival(std::uint32_t id, bool ok);
    void process();
    std::vector<std::uint32_t> _ids;
    std::map<std::string, std::pair<std::uint32_t, std::shared_ptr<Anb>>> _classes;
    std::map<std::string, std::shared_ptr<platform::DisplayObject>> _instances;
    bool _validate = true;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

class Spindrel : public platform::EventDispatcher {
public:
    static constexpr platform::EventType<platform::Event> INIT{"init"};
    static Spindrel& getInstance();
    /// Throws the whole engine away: index, caches, engine object.
    static void resetInstance();
    /// How many times the engine was thrown away: a sprite made under an earlier count is stale.
    static std::uint64_t generation();

    void init(const std::string& bonesPath, const std::string& skinsPath,
              const std::optional<std::string>& indexPath = std::nullopt);
    /// Clamped to 0..1: 1 normal speed, 0.5 half speed, 0 frozen.
    void slowAnimations(double factor);
    void playOneFrame();
    bool isRasterizeAnimation(const std::string&) const { return false; }

    static LibrariesManager& skullLibrary();
    static LibrariesManager& skinLibrary();

private:
    platform::Listener _indexInit;
};

} // namespace brellum::sprites
