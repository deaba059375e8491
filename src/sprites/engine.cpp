/*
 * Keeps the sprite engine's shared state: an index of which file holds each bone's clips, and two
 * caches that load bone and skin art one file at a time. Initialising the engine sets the paths,
 * reads the index and then dispatches INIT; art is requested from a cache with addResource and
 * awaited with askResource. Skins stack several art files and resolve each named part to the
 * topmost one. The engine, the index and both caches are created on first use and torn down
 * together by a reset, so references to them must not be kept across one.
 */
#include "sprites/engine.h"

#include "toolkit/logging/logger.h"

#include <pugixml.hpp>

#include <algorithm>
#include <fstream>

#include "framework/enter_frame.h"
#include "sprites/stepping.h"

namespace brellum::sprites {

// Both paths are joined to file names with no separator added, so they must end with one: "bones/"
// and "1.anb" give "bones/1.anb".
std::string SpindrelConstants::bonesPath;
std::string SpindrelConstants::skinsPath;
// A LibrariesManager reads this only in its constructor, so a scheduler set later does not start
// the sweeps of a cache that already exists.
platform::Scheduler* SpindrelConstants::scheduler = nullptr;

namespace {
const toolkit::logging::Logger INDEX_LOGGER("brellum.sprites.BoneIndexManager");
const toolkit::logging::Logger CACHE_LOGGER("brellum.sprites.LibrariesManager");
const toolkit::logging::Logger SKIN_LOGGER("brellum.sprites.Skin");

// The holder is built on first use, and is returned by reference so that callers can fill or empty
// it. The three functions after it follow the same pattern.
std::unique_ptr<BoneIndexManager>& indexInstance() {
    static std::unique_ptr<BoneIndexManager> i;
    return i;
}
std::unique_ptr<Spindrel>& engineInstance() {
    static std::unique_ptr<Spindrel> e;
    return e;
}
std::unique_ptr<LibrariesManager>& bones() {
    static std::unique_ptr<LibrariesManager> m;
    return m;
}
std::unique_ptr<LibrariesManager>& skins() {
    static std::unique_ptr<LibrariesManager> m;
    return m;
}

// Empty pieces are kept: "a__b" gives "a", "" and "b", and an empty text gives one empty piece.
// The result therefore has at least one element.
std::vector<std::string> split(const std::string& text, char sep) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(sep, start);
        out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return out;
        start = at + 1;
    }
}

// Reads the resident page count, the second field of statm, and counts 4096 bytes per page. If the
// file cannot be read the result is 0, and sweep then ages entries by their count alone.
std::int64_t memoryInUse() {
    std::ifstream statm("/proc/self/statm");
    std::int64_t size = 0, resident = 0;
    statm >> size >> resident;
    return resident * 4096;
}
} // namespace

// Directions pair up as 0 with 3, 1 with 2 and 4 with 5; any other value is its own partner.
// Flipping twice gives back the starting direction.
unsigned SpindrelUtility::getFlipDirection(unsigned d) {
    switch (d) {
    case 0:
        return 3;
    case 3:
        return 0;
    case 1:
        return 2;
    case 2:
        return 1;
    case 4:
        return 5;
    case 5:
        return 4;
    default:
        return d;
    }
}

// ---------------------------------------------------------------------------------------------

BoneIndexManager& BoneIndexManager::getInstance() {
    if (!indexInstance()) indexInstance() = std::make_unique<BoneIndexManager>();
    return *indexInstance();
}

// Replaces the manager instead of emptying it, so references from an earlier getInstance() no
// longer point to a live object.
void BoneIndexManager::resetInstance() {
    indexInstance() = std::make_unique<BoneIndexManager>();
}

void BoneIndexManager::init(const std::string& indexPath) {
    _loads.push_back(platform::loadBytes(
        indexPath, [this, indexPath](platform::LoadResult r) { indexArrived(indexPath, std::move(r)); }));
}

void BoneIndexManager::indexArrived(const std::string& indexPath, platform::LoadResult r) {
    pugi::xml_document doc;
    if (!r.ok || !doc.load_string(r.data.c_str())) {
        // No index: every bone is read from its single file, and the engine still starts.
        INDEX_LOGGER.error("Impossible de charger ou parser le fichier d'index d'animation : {}", indexPath);
        dispatchEvent(platform::Event(INIT));
        return;
    }
    const std::size_t slash = indexPath.rfind('/');
    // Group files sit beside the index: for "a/b/index.xml", group 7 is read from "a/b/7.xml". An
    // index path without a slash uses the current folder.
    const std::string folder = slash == std::string::npos ? "." : indexPath.substr(0, slash);
    std::vector<std::pair<std::uint32_t, std::string>> groups;
    for (auto& node : doc.select_nodes("//group")) {
        const std::string id = node.node().attribute("id").as_string();
        groups.emplace_back(static_cast<std::uint32_t>(std::strtoul(id.c_str(), nullptr, 10)),
                            folder + "/" + id + ".xml");
    }
    _pendingGroups = static_cast<int>(groups.size());
    if (groups.empty()) return groupDone();
    ++_pendingGroups; // held until every load is queued
    for (auto& [bone, path] : groups)
        _loads.push_back(platform::loadBytes(path, [this, bone, path](platform::LoadResult g) {
            if (g.ok)
                readGroup(bone, g.data);
            else
                INDEX_LOGGER.error("Impossible de charger ou parser le fichier d'index d'animation : {}",
                                   path);
            groupDone();
        }));
    // Gives back the extra count taken above. With two groups the counter starts at 3, so even if
    // both loads answer while being queued it only falls to 1, and INIT waits for this call.
    groupDone();
}

// Runs once for each group, whether its load worked or not, so a broken group file cannot hold
// back INIT. An index with no groups also comes here: the counter goes from 0 to -1, is set back
// to 0, and INIT is dispatched at once.
void BoneIndexManager::groupDone() {
    if (--_pendingGroups > 0) return;
    _pendingGroups = 0;
    dispatchEvent(platform::Event(INIT));
}

void BoneIndexManager::readGroup(std::uint32_t bone, const std::string& xml) {
    pugi::xml_document doc;
    if (!doc.load_string(xml.c_str())) {
        INDEX_LOGGER.error("Impossible de charger ou parser le fichier d'index d'animation : bone {}", bone);
        return;
    }
    for (auto& fileNode : doc.select_nodes("//file")) {
        const std::string file = fileNode.node().attribute("name").as_string();
        for (auto& res : fileNode.node().select_nodes(".//resource")) {
            const std::string name = res.node().attribute("name").as_string();
            // The text may stand anywhere in the name. Resources without it are ignored, and a
            // bone is listed only once it has at least one matching resource.
            if (name.find("Anim") == std::string::npos) continue;
            if (!_index.count(bone)) {
                _index[bone];
                _files[bone];
                _bones.push_back(bone);
            }
            const std::string path = SpindrelConstants::bonesPath + file;
            auto& list = _files[bone];
            if (std::find(list.begin(), list.end(), path) == list.end()) list.push_back(path);
            // If two files of a bone name the same clip, the one read last wins here, while both
            // files stay in the bone's file list.
            _index[bone][name] = file;
            if (name.find("_to_") != std::string::npos) addTransitionFromName(bone, name);
        }
    }
}

// Falls back to the bone's single file when the bone is not indexed, no clip is given or the clip
// is unknown. Bone 12 then gives "12.anb" under the bones path, so the result is a path even when
// nothing is known about the bone.
std::string BoneIndexManager::getBoneFile(std::uint32_t bone,
                                          const std::optional<std::string>& animation) const {
    auto b = _index.find(bone);
    if (b != _index.end() && animation) {
        auto a = b->second.find(*animation);
        if (a != b->second.end()) return SpindrelConstants::bonesPath + a->second;
    }
    return SpindrelConstants::bonesPath + std::to_string(bone) + ".anb";
}

const std::vector<std::string>* BoneIndexManager::getBoneFiles(std::uint32_t bone) const {
    auto f = _files.find(bone);
    return f == _files.end() ? nullptr : &f->second;
}

void BoneIndexManager::addTransition(std::uint32_t bone, const std::string& from, const std::string& to,
                                     unsigned direction, const std::string& name) {
    // The direction is part of the key, so adding the same pair and direction again replaces the
    // earlier clip name.
    _transitions[bone][from + "_" + to + "_" + std::to_string(direction)] = name;
}

bool BoneIndexManager::hasTransition(std::uint32_t bone, const std::string& from, const std::string& to,
                                     unsigned direction) const {
    return getTransition(bone, from, to, direction).has_value();
}

std::optional<std::string> BoneIndexManager::getTransition(std::uint32_t bone, const std::string& from,
                                                           const std::string& to, unsigned direction) const {
    auto b = _transitions.find(bone);
    if (b == _transitions.end()) return std::nullopt;
    // The exact direction is tried first, then its mirror: a request for direction 0 can be
    // answered by a transition stored for direction 3.
    for (unsigned d : {direction, SpindrelUtility::getFlipDirection(direction)}) {
        auto t = b->second.find(from + "_" + to + "_" + std::to_string(d));
        if (t != b->second.end()) return t->second;
    }
    return std::nullopt;
}

// Expects names of the form from_to_target_direction. "AnimA_to_AnimB_1" is stored under
// "AnimA_AnimB_1" with the value "AnimA_to_AnimB", so the direction is only in the key. A missing,
// empty or non-numeric fourth piece means direction 0, and names with fewer than three pieces are
// ignored.
void BoneIndexManager::addTransitionFromName(std::uint32_t bone, const std::string& name) {
    const auto pieces = split(name, '_');
    if (pieces.size() < 3) return;
    unsigned direction = 0;
    if (pieces.size() > 3) {
        char* end = nullptr;
        const unsigned long d = std::strtoul(pieces[3].c_str(), &end, 10);
        if (end && *end == 0 && !pieces[3].empty()) direction = static_cast<unsigned>(d);
    }
    addTransition(bone, pieces[0], pieces[2], direction, pieces[0] + "_to_" + pieces[2]);
}

// ---------------------------------------------------------------------------------------------

std::string GraphicLibrary::pathOf(const std::string& className) const {
    if (!isBone) return SpindrelConstants::skinsPath + std::to_string(gfxId) + ".anb";
    return BoneIndexManager::getInstance().getBoneFile(gfxId, className);
}

// Skins are always one file. A bone is one file unless the index manager has it as a custom bone,
// and then its clips are spread over several files and a class name is needed to choose one.
bool GraphicLibrary::isSingleFile() const {
    return !isBone || !BoneIndexManager::getInstance().hasCustomBone(gfxId);
}

// A null value in files marks a load that has not finished, so it counts as not available. For a
// single file the class name is ignored, and because the check goes through getAnb it also raises
// the entry's weight.
bool GraphicLibrary::hasClassAvaible(const std::optional<std::string>& className) {
    if (isSingleFile()) return getAnb() != nullptr;
    if (!className) return false;
    auto f = files.find(pathOf(*className));
    return f != files.end() && f->second;
}

std::shared_ptr<Anb> GraphicLibrary::getAnb(const std::optional<std::string>& className) {
    // Each fetch makes the entry heavier, and sweep makes it lighter again, so art that is asked
    // for often stays in the cache longer.
    weight += 5;
    if (className && !isSingleFile()) {
        auto f = files.find(pathOf(*className));
        return f == files.end() ? nullptr : f->second;
    }
    // Without a class name, or for a single file, the first file that has finished loading is
    // returned, whichever clips it holds.
    for (auto& [_, anb] : files)
        if (anb) return anb;
    return nullptr;
}

std::shared_ptr<Anb> GraphicLibrary::getSpecificAnb(const std::string& path) const {
    auto f = files.find(path);
    return f == files.end() ? nullptr : f->second;
}

void GraphicLibrary::addAnb(std::shared_ptr<Anb> anb, const std::string& path) {
    // Transitions are also learned from the clips inside a loaded bone file, so they are found
    // even for bones that the index does not describe.
    if (isBone && anb)
        for (auto& name : anb->getDefinitions())
            if (name.find("_to_") != std::string::npos)
                BoneIndexManager::getInstance().addTransitionFromName(gfxId, name);
    files[path] = std::move(anb);
}

// ---------------------------------------------------------------------------------------------

LibrariesManager::LibrariesManager(std::string n, Type t)
    : name(std::move(n))
    , type(t) {
    // Without a scheduler no timer is made, and entries then leave the cache only through sweep
    // calls made elsewhere, failed loads, removal or release.
    if (SpindrelConstants::scheduler)
        _sweepTimer = SpindrelConstants::scheduler->every(10'000, [this] { sweep(memoryInUse()); });
}

LibrariesManager::~LibrariesManager() {
    *_alive = false;
}

GraphicLibrary* LibrariesManager::entry(std::uint32_t id) {
    auto e = _libraries.find(id);
    return e == _libraries.end() ? nullptr : e->second.get();
}

void LibrariesManager::addResource(std::uint32_t id, const std::string& path) {
    auto& e = _libraries[id];
    if (!e) e = std::make_unique<GraphicLibrary>(id, type == TYPE_BONE);
    // A path that is already present is loaded or on its way, so repeated calls cost nothing. A
    // failed load removes its path again, which lets a later call retry it.
    if (e->files.count(path)) return;
    CACHE_LOGGER.info("[{}] Load {}", name, path);
    // The null placeholder is set before the load starts: it makes hasResource true straight away,
    // so askResource can register a waiter while the file is still queued.
    e->files[path] = nullptr;
    _queue.emplace_back(id, path);
    if (!_loading) loadNext();
}

void LibrariesManager::loadNext() {
    if (_queue.empty()) {
        _loading.reset();
        return;
    }
    const auto [id, path] = _queue.front();
    _queue.erase(_queue.begin());
    std::weak_ptr<bool> alive = _alive;
    _loading = loadAnb(path, [this, alive, id, path](std::shared_ptr<Anb> anb, std::string error) {
        // The manager may be gone by the time the load answers, or may be destroyed by a callback
        // run inside arrived, so the check is made both before and after that call.
        if (alive.expired()) return;
        arrived(id, path, std::move(anb), error);
        if (!alive.expired()) loadNext();
    });
}

void LibrariesManager::arrived(std::uint32_t id, const std::string& path, std::shared_ptr<Anb> anb,
                               const std::string& error) {
    GraphicLibrary* e = entry(id);
    // Waiters are moved out of the shared list before any callback runs, since a callback may call
    // askResource and change that list.
    std::vector<Waiter> ready, failed;
    auto& waiting = _waiting[id];
    // Only the waiters of this file are answered; the others keep waiting for theirs.
    for (auto it = waiting.begin(); it != waiting.end();) {
        if (it->path == path || (e && e->isSingleFile())) {
            (anb ? ready : failed).push_back(std::move(*it));
            it = waiting.erase(it);
        } else {
            ++it;
        }
    }
    if (waiting.empty()) _waiting.erase(id);
    if (anb) {
        if (e && e->files.count(path)) e->addAnb(anb, path); // a forgotten entry takes nothing
        // The art is stored before the waiters are told, so a callback can fetch it at once with
        // getResourceById.
        for (auto& w : ready)
            w.onReady();
        dispatchEvent(FileEvent(LOADED, id, path));
    } else {
        CACHE_LOGGER.error("Unable to load {} ({})", path, error);
        if (e) {
            e->files.erase(path); // only that file: the entry's other files stay
            if (e->files.empty()) _libraries.erase(id);
        }
        for (auto& w : failed)
            if (w.onFailed) w.onFailed();
        dispatchEvent(FileEvent(ERROR, id, path));
    }
}

// The resource must have been added first: for an unknown one the error is logged and neither
// callback runs. If the file is already loaded, onReady runs before this call returns, so callers
// must be ready for that.
void LibrariesManager::askResource(std::uint32_t id, const std::optional<std::string>& className,
                                   Callback onReady, Callback onFailed, std::string key) {
    if (!hasResource(id, className)) {
        CACHE_LOGGER.error("Spindrel cache does not contains ressource {}", id);
        return;
    }
    if (isLoaded(id, className)) return onReady();
    GraphicLibrary* e = entry(id);
    std::string path;
    if (e->isSingleFile()) {
        for (auto& [p, _] : e->files)
            path = p;
    } else {
        path = e->pathOf(className.value_or(""));
    }
    auto& list = _waiting[id];
    // A request with a non-empty key that already waits for the same path is dropped, and the
    // callbacks of the first request are kept. Requests with an empty key are all kept.
    if (!key.empty() && std::any_of(list.begin(), list.end(),
                                    [&](const Waiter& w) { return w.key == key && w.path == path; }))
        return;
    list.push_back({path, std::move(onReady), std::move(onFailed), std::move(key)});
}

bool LibrariesManager::isLoaded(std::uint32_t id, const std::optional<std::string>& className) {
    GraphicLibrary* e = entry(id);
    if (!e) return false;
    if (className) return e->hasClassAvaible(className);
    return e->getAnb() != nullptr;
}

bool LibrariesManager::hasResource(std::uint32_t id, const std::optional<std::string>& className) const {
    auto e = _libraries.find(id);
    if (e == _libraries.end()) return false;
    // True as soon as a file has been added, even if it is still loading; isLoaded tells whether
    // the art is there.
    if (!className || e->second->isSingleFile()) return !e->second->files.empty();
    return e->second->hasClass(*className);
}

std::shared_ptr<Anb> LibrariesManager::getResourceById(std::uint32_t id,
                                                       const std::optional<std::string>& className) {
    GraphicLibrary* e = entry(id);
    if (!e) return nullptr;
    return e->getAnb(e->isSingleFile() ? std::nullopt : className);
}

// A queued load is not withdrawn. When it ends and the id has not been added again, arrived finds
// no entry and stores nothing.
void LibrariesManager::removeResource(std::uint32_t id) {
    _waiting.erase(id);
    _libraries.erase(id);
}

// Notes that a sprite uses an id, once per pair. Only a weak reference is kept, so the note does
// not prolong the sprite's life, and sweep drops it after the sprite has gone.
void LibrariesManager::watchRessource(const std::shared_ptr<void>& sprite, std::uint32_t id) {
    for (auto& [w, i] : _usage)
        if (i == id && w.lock() == sprite) return;
    _usage.emplace_back(sprite, id);
}

void LibrariesManager::releaseAllResources() {
    _queue.clear();
    // Clearing the current load as well as the queue lets the next addResource start loading
    // again, because it starts only when nothing is in progress.
    _loading.reset();
    _waiting.clear();
    _libraries.clear();
}

void LibrariesManager::sweep(std::int64_t memoryBytes) {
    std::erase_if(_usage, [](auto& u) { return u.first.expired(); });
    // The more entries and memory in use, the faster entries age. With 40 entries at the last
    // sweep and 200,000,000 bytes, the decrement is 4 + 4 = 8. With fewer than 10 entries and
    // under 50,000,000 bytes it is 0, and no weight falls.
    const auto decrement = static_cast<std::int32_t>(_previousCount / 10 + memoryBytes / 50'000'000);
    std::size_t count = 0;
    for (auto it = _libraries.begin(); it != _libraries.end();) {
        ++count;
        GraphicLibrary& e = *it->second;
        // Removal takes two sweeps at least: with a decrement of 8, a weight of 5 becomes -3 in
        // one sweep, and the entry can go in the next. A fetch in between can lift it above zero
        // again. Entries with a living user or a waiter stay, whatever their weight.
        if (e.weight < 0) {
            const bool used =
                std::any_of(_usage.begin(), _usage.end(), [&](auto& u) { return u.second == e.gfxId; });
            if (!used && !_waiting.count(e.gfxId)) {
                it = _libraries.erase(it);
                continue;
            }
        } else {
            e.weight -= decrement;
        }
        ++it;
    }
    _previousCount = count;
}

// ---------------------------------------------------------------------------------------------

void Skin::add(std::uint32_t id) {
    const bool listed = std::find(_ids.begin(), _ids.end(), id) != _ids.end();
    // Adding an id again moves it to the end, which is the top layer, without a second request for
    // its art.
    std::erase(_ids, id);
    _ids.push_back(id);
    if (listed) return;
    auto& lib = Spindrel::skinLibrary();
    // This must come before askResource, which refuses ids the cache does not hold. If the art is
    // already loaded, arrival runs before add returns.
    lib.addResource(id, SpindrelConstants::skinsPath + std::to_string(id) + ".anb");
    std::weak_ptr<bool> alive = _alive;
    lib.askResource(
        id, std::nullopt,
        [this, alive, id] {
            if (!alive.expired()) arrival(id, true);
        },
        [this, alive, id] {
            if (!alive.expired()) arrival(id, false);
        });
}

void Skin::arrival(std::uint32_t id, bool ok) {
    if (!ok) {
        // A skin without art leaves its layer out; the figure shows the layers below it.
        SKIN_LOGGER.error("Skin {} has no art; the figure is drawn without it", id);
        // The id has to leave the list, since complete() would otherwise wait for art that will
        // not come.
        std::erase(_ids, id);
    }
    if (complete()) process();
}

bool Skin::complete() const {
    // Until validation is switched on the skin does not count as complete, so several ids can be
    // added without a COMPLETE for each. With validation on, an empty list is complete.
    if (!_validate) return false;
    auto& lib = Spindrel::skinLibrary();
    return std::all_of(_ids.begin(), _ids.end(), [&](std::uint32_t id) { return lib.isLoaded(id); });
}

void Skin::setValidate(bool value) {
    _validate = value;
    if (value && complete()) process();
}

void Skin::process() {
    auto& lib = Spindrel::skinLibrary();
    for (std::uint32_t id : _ids) {
        auto anb = lib.getResourceById(id);
        if (!anb) continue;
        for (auto& name : anb->getDefinitions()) {
            // Ids are walked from bottom to top, so a later one overwrites an earlier one: if ids
            // 10 and 20 both define a part, the part comes from 20. The cached instance is dropped
            // so that getPart builds the next one from the new art.
            _classes[name] = {id, anb};
            _instances.erase(name);
        }
    }
    if (complete()) dispatchEvent(platform::Event(COMPLETE));
}

std::shared_ptr<platform::DisplayObject> Skin::getPart(const std::string& name) {
    auto inst = _instances.find(name);
    // The cached object is reused only while it has no parent. If it is already on display a new
    // one is created and cached in its place, so one part can be shown twice in the same figure.
    if (inst != _instances.end() && !inst->second->parent()) return inst->second;
    auto cls = _classes.find(name);
    if (cls == _classes.end()) return nullptr;
    auto made = cls->second.second->create(name);
    _instances[name] = made;
    return made;
}

std::optional<std::uint32_t> Skin::partSource(const std::string& name) const {
    auto cls = _classes.find(name);
    if (cls == _classes.end()) return std::nullopt;
    return cls->second.first;
}

// The validation flag keeps its value, so ids added after a reset are processed under the same
// setting as before.
void Skin::reset() {
    _ids.clear();
    _classes.clear();
    _instances.clear();
}

// ---------------------------------------------------------------------------------------------

Spindrel& Spindrel::getInstance() {
    if (!engineInstance()) {
        engineInstance() = std::make_unique<Spindrel>();
        // The caches are made together with the engine, which is why skullLibrary and skinLibrary
        // call getInstance() before they use their holder.
        if (!bones())
            bones() = std::make_unique<LibrariesManager>("skullLibrary", LibrariesManager::TYPE_BONE);
        if (!skins())
            skins() = std::make_unique<LibrariesManager>("skinLibrary", LibrariesManager::TYPE_SKIN);
    }
    return *engineInstance();
}

namespace {
std::uint64_t resets = 0;
} // namespace

// Counts the resets so far. A saved value that differs from the current one means that references
// to the engine or its caches from that time are out of date.
std::uint64_t Spindrel::generation() {
    return resets;
}

void Spindrel::resetInstance() {
    ++resets;
    BoneIndexManager::resetInstance();
    if (skins()) skins()->releaseAllResources();
    if (bones()) bones()->releaseAllResources();
    // Made again at the next use, on the scheduler of the start that asks for them.
    skins().reset();
    bones().reset();
    engineInstance().reset();
    FpsControler::uncontrolAll();
    // Speed is shared by all clips, so a slow-down left by slowAnimations has to be undone here or
    // it would carry over into the next start.
    framework::EnterFrameDispatcher::setSlowMotion(1);
    SpindrelFpsManager::reset();
}

LibrariesManager& Spindrel::skullLibrary() {
    getInstance();
    return *bones();
}

LibrariesManager& Spindrel::skinLibrary() {
    getInstance();
    return *skins();
}

void Spindrel::init(const std::string& bonesPath, const std::string& skinsPath,
                    const std::optional<std::string>& indexPath) {
    // The paths are set before the index is requested, because readGroup builds the bone file
    // paths from them.
    SpindrelConstants::bonesPath = bonesPath;
    SpindrelConstants::skinsPath = skinsPath;
    SpindrelFpsManager::init(SpindrelConstants::scheduler);
    if (!indexPath) {
        // Without an index INIT is dispatched before this call returns, so listeners must be
        // attached before init is called.
        dispatchEvent(platform::Event(INIT));
        return;
    }
    // The listener is attached before the index load starts, so INIT is not missed if the load
    // answers at once. It serves one initialisation only and removes itself when called.
    _indexInit = BoneIndexManager::getInstance().on(BoneIndexManager::INIT, [this](platform::Event&) {
        _indexInit.reset();
        dispatchEvent(platform::Event(INIT));
    });
    BoneIndexManager::getInstance().init(*indexPath);
}

void Spindrel::slowAnimations(double factor) {
    // Factors outside 0 to 1 are clamped: 1.5 plays at normal speed and -0.2 becomes 0.
    framework::EnterFrameDispatcher::setSlowMotion(std::clamp(factor, 0.0, 1.0));
}

void Spindrel::playOneFrame() {
    framework::EnterFrameDispatcher::playOneFrame();
}

} // namespace brellum::sprites
