#include "framework/data_store.h"

#include "framework/desktop_files.h"
#include "platform/digest.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace brellum::framework {

namespace {
Logger& soLogger() {
    static Logger& logger = Log::getLogger("com.zizivazadadir.halvorn.data::CustomSharedObject");
    return logger;
}
Logger& managerLogger() {
    static Logger& logger = Log::getLogger("com.zizivazadadir.halvorn.managers::StoreDataManager");
    return logger;
}

std::map<std::string, std::shared_ptr<CustomSharedObject>>& openStores() {
    static std::map<std::string, std::shared_ptr<CustomSharedObject>> stores;
    return stores;
}

std::unique_ptr<StoreDataManager>& instance() {
    static std::unique_ptr<StoreDataManager> manager;
    return manager;
}
bool& instanceMade() {
    static bool made = false;
    return made;
}

/// The path without its last `drop` components, split at the separator.
std::vector<std::string> components(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : path) {
        if (c == DesktopFiles::SEPARATOR) {
            if (!part.empty()) parts.push_back(std::move(part));
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) parts.push_back(std::move(part));
    return parts;
}

/// The qualified class of a value that needs registration; none for a basic value.
const StoreObject* objectOf(const StoreValue& value) {
    return value.get<StoreObject>();
}

const std::string CLASS_ALIAS_LIST = "classAliasList";
} // namespace

DataStoreType::DataStoreType(std::string category, bool persistant, std::optional<std::uint32_t> location,
                             std::optional<std::uint32_t> bind)
    : _category(std::move(category))
    , _persistant(persistant) {
    if (!persistant) return;
    if (!location)
        throw HalvornError("When DataStoreType is a persistant data, arg 'nLocation' must be defined.");
    if (!bind) throw HalvornError("When DataStoreType is a persistant data, arg 'nBind' must be defined.");
    _location = *location;
    _bind = *bind;
}

namespace HalvornConstants {
#define BRELLUM_DATASTORE(Name, Category)                                                                    \
    const DataStoreType& Name() {                                                                            \
        static const DataStoreType type(Category, true, DataStoreEnum::LOCATION_LOCAL,                       \
                                        DataStoreEnum::BIND_COMPUTER);                                       \
        return type;                                                                                         \
    }
BRELLUM_DATASTORE(DATASTORE_CLASS_ALIAS, "Halvorn_classAlias")
BRELLUM_DATASTORE(DATASTORE_LANG, "Halvorn_lang")
BRELLUM_DATASTORE(DATASTORE_LANG_VERSIONS, "Halvorn_lang_vesrion")
BRELLUM_DATASTORE(DATASTORE_FILES_INFO, "Halvorn_file_version")
BRELLUM_DATASTORE(DATASTORE_MD5, "Halvorn_md5")
BRELLUM_DATASTORE(DATASTORE_GAME_DATA, "Halvorn_gameData")
#undef BRELLUM_DATASTORE
} // namespace HalvornConstants

// ---------------------------------------------------------------------------------------------
// CustomSharedObject

std::string CustomSharedObject::getCustomSharedObjectDirectory() {
    const auto& f = DesktopFiles::folders();
    if (f.applicationDirectory.empty() || f.applicationStorageDirectory.empty()) return {};
    auto storage = components(f.applicationStorageDirectory);
    const auto application = components(f.applicationDirectory);
    if (storage.size() < 2 || application.size() < 2) return {};
    storage.resize(storage.size() - 2);
    std::string folder = f.applicationStorageDirectory.front() == DesktopFiles::SEPARATOR ? "/" : "";
    for (const auto& part : storage)
        folder += part + DesktopFiles::SEPARATOR;
    if (!folder.empty() && folder.back() == DesktopFiles::SEPARATOR) folder.pop_back();
    return folder + DesktopFiles::SEPARATOR + application[application.size() - 2] + DesktopFiles::SEPARATOR;
}

std::string CustomSharedObject::file() const {
    const auto folder = getCustomSharedObjectDirectory();
    return folder.empty() ? std::string{} : folder + _name + "." + DATAFILE_EXTENSION;
}

std::shared_ptr<CustomSharedObject> CustomSharedObject::getLocal(const std::string& name) {
    auto& stores = openStores();
    if (auto it = stores.find(name); it != stores.end()) return it->second;
    auto store = std::make_shared<CustomSharedObject>(name);
    store->read(); // may throw: the store then stays closed
    stores[name] = store;
    return store;
}

void CustomSharedObject::closeAll() {
    for (auto& [name, store] : openStores())
        store->data.clear();
    openStores().clear();
}

void CustomSharedObject::read() {
    const std::string path = file();
    if (!DesktopFiles::exists(path)) return;
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    try {
        if (!in) throw AmfFormatError("cannot read the file");
        const std::string content = bytes.str();
        if (content.empty()) return;
        auto value = Amf3::read(content);
        if (auto* map = value.get<StoreMap>())
            data = std::move(*map);
        else if (auto* object = value.get<StoreObject>())
            data = std::move(object->members);
        else if (!value.isNone())
            throw AmfFormatError("the file holds no object");
    } catch (const AmfFormatError& e) {
        // Set the damaged file aside, so that the next write does not replace what may be mended.
        const std::string aside = path + ".damaged";
        std::error_code ec;
        fs::rename(path, aside, ec);
        soLogger().error("Impossible d'ouvrir le fichier " + path + " (" + e.what() + "); set aside as " +
                         aside);
        data.clear();
        if (throwException) throw CustomSharedObjectFileFormatError("Malformated file : " + path);
    }
}

bool CustomSharedObject::flush() {
    const std::string path = file();
    if (path.empty()) return false; // no folder: the values live in memory only
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    const std::string temp = path + ".tmp";
    bool ok = false;
    try {
        const std::string bytes = Amf3::write(StoreValue(data));
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << bytes;
        out.flush();
        ok = static_cast<bool>(out);
    } catch (const AmfFormatError&) {
        ok = false;
    }
    if (ok) {
        fs::rename(temp, path, ec);
        ok = !ec;
    }
    if (!ok) {
        fs::remove(temp, ec);
        soLogger().error("Impossible d'écrire le fichier " + path);
    }
    return ok;
}

void CustomSharedObject::clear() {
    data.clear();
    flush();
}

// ---------------------------------------------------------------------------------------------
// DescribeTypeCache

namespace DescribeTypeCache {
const ClassDescription* typeDescription(const std::string& qualifiedClassName) {
    return ClassRegistry::find(qualifiedClassName);
}

const std::vector<std::string>& getVariables(const std::string& name, bool onlyVariables) {
    static std::map<std::string, std::vector<std::string>> variables, all;
    auto& lists = onlyVariables ? variables : all;
    if (auto it = lists.find(name); it != lists.end()) return it->second;
    std::vector<std::string> names;
    if (const auto* description = typeDescription(name)) {
        for (const auto& m : description->variables)
            names.push_back(m.name);
        if (!onlyVariables)
            for (const auto& m : description->accessors)
                names.push_back(m.name);
    }
    return lists[name] = std::move(names);
}
} // namespace DescribeTypeCache

// ---------------------------------------------------------------------------------------------
// StoreDataManager

StoreDataManager& StoreDataManager::getInstance() {
    if (!instance()) {
        instance() = std::make_unique<StoreDataManager>();
        instance()->registerStoredAliases();
    }
    return *instance();
}

StoreDataManager::StoreDataManager() {
    if (instanceMade())
        throw SingletonError("DataManager is a singleton and should not be instanciated directly.");
    instanceMade() = true;
}

StoreDataManager::~StoreDataManager() {
    instanceMade() = false;
}

void StoreDataManager::registerStoredAliases() {
    const auto list = getData(HalvornConstants::DATASTORE_CLASS_ALIAS(), CLASS_ALIAS_LIST);
    const auto* aliases = list.get<StoreMap>();
    if (!aliases) return;
    for (const auto& [encoded, alias] : *aliases) {
        const auto name = platform::base64Decode(encoded);
        const auto* aliasText = alias.get<std::string>();
        if (!name || !aliasText) continue;
        managerLogger().logDirectly(RegisterClassLogEvent(*name));
        if (ClassRegistry::find(*name))
            ClassRegistry::registerClassAlias(*aliasText, *name);
        else
            managerLogger().warn("Impossible de trouver la classe " + *name);
        _registered.insert(*name);
    }
}

std::shared_ptr<CustomSharedObject> StoreDataManager::store(const DataStoreType& type) {
    auto& slot = _stores[type.category()];
    if (!slot) {
        slot = CustomSharedObject::getLocal(type.category());
        slot->objectEncoding = CustomSharedObject::AMF3;
    }
    return slot;
}

StoreValue StoreDataManager::getData(const DataStoreType& type, const std::string& key) {
    if (!type.persistant()) {
        auto& values = _memory[type.category()];
        auto it = values.find(key);
        return it == values.end() ? StoreValue{} : it->second;
    }
    if (type.location() != DataStoreEnum::LOCATION_LOCAL) return {};
    auto so = store(type);
    auto it = so->data.find(key);
    return it == so->data.end() ? StoreValue{} : it->second;
}

void StoreDataManager::setData(const DataStoreType& type, const std::string& key, StoreValue value,
                               bool deepClassScan) {
    _memory[type.category()][key] = value;
    if (!type.persistant() || type.location() != DataStoreEnum::LOCATION_LOCAL) return;
    registerClass(value, deepClassScan);
    auto so = store(type);
    so->data[key] = std::move(value);
    if (_inSequence)
        _noted.insert_or_assign(type.category(), type);
    else
        so->flush();
}

StoreValue StoreDataManager::getSetData(const DataStoreType& type, const std::string& key,
                                        StoreValue defaultValue) {
    auto value = getData(type, key);
    if (!value.isNone()) return value;
    setData(type, key, defaultValue);
    return defaultValue;
}

void StoreDataManager::registerClass(const StoreValue& value, bool deepClassScan, bool keepClassInSo) {
    const auto* object = objectOf(value);
    const auto* description = object ? ClassRegistry::find(object->className) : nullptr;
    if (description && description->selfSerialising)
        throw ArgumentError("A customised self-serialising value (" + object->className +
                            ") cannot be stored in a shared object");
    if (description && description->secure) throw ArgumentError("Can't store a Secure class");
    if (!object) {
        if (deepClassScan) registerDeeply(value, keepClassInSo);
        return;
    }
    const std::string& name = object->className;
    if (_registered.contains(name)) return;
    // The log hears of every attempt, a class that cannot be found included.
    managerLogger().logDirectly(RegisterClassLogEvent(name));
    if (!description) {
        _registered.insert(name);
        managerLogger().fatal("Impossible de trouver la classe " + name +
                              " dans l'application domain courant");
        return;
    }
    const std::string alias = platform::md5Hex(name);
    ClassRegistry::registerClassAlias(alias, name);
    managerLogger().error("Register " + name);
    _registered.insert(name);
    if (keepClassInSo) {
        const auto& aliasType = HalvornConstants::DATASTORE_CLASS_ALIAS();
        auto list = getSetData(aliasType, CLASS_ALIAS_LIST, StoreMap{});
        if (auto* map = list.get<StoreMap>()) {
            (*map)[platform::base64Encode(name)] = alias;
            setData(aliasType, CLASS_ALIAS_LIST, std::move(list));
        }
    }
    if (deepClassScan) registerDeeply(value, keepClassInSo);
}

void StoreDataManager::registerDeeply(const StoreValue& value, bool keepClassInSo) {
    auto look = [&](const StoreValue& member) {
        if (member.get<StoreObject>() || member.get<StoreList>() || member.get<StoreMap>())
            registerClass(member, true, keepClassInSo);
    };
    if (const auto* list = value.get<StoreList>()) {
        if (!list->empty()) look(list->front());
    } else if (const auto* map = value.get<StoreMap>()) {
        if (!map->empty()) look(map->begin()->second);
    } else if (const auto* object = value.get<StoreObject>()) {
        const auto* description = ClassRegistry::find(object->className);
        if (!description) return;
        auto scan = [&](const std::vector<ClassMember>& members) {
            for (const auto& m : members) {
                if (isBasicType(m.type) || _registered.contains(m.type)) continue;
                if (auto it = object->members.find(m.name); it != object->members.end()) look(it->second);
            }
        };
        scan(description->variables);
        scan(description->accessors);
    }
}

std::optional<std::string> StoreDataManager::getClass(const StoreValue& value) {
    registerClass(value);
    if (const auto* object = objectOf(value)) return object->className;
    return std::nullopt;
}

void StoreDataManager::startStoreSequence() {
    if (!_inSequence && _sequenceDepth == 0) _noted.clear();
    _inSequence = true;
    ++_sequenceDepth;
}

void StoreDataManager::stopStoreSequence() {
    if (_sequenceDepth == 0) return;
    if (--_sequenceDepth > 0) return;
    _inSequence = false;
    auto noted = std::move(_noted);
    _noted.clear();
    for (const auto& [category, type] : noted)
        store(type)->flush();
}

void StoreDataManager::clear(const DataStoreType& type) {
    _memory.erase(type.category());
    if (type.persistant() && type.location() == DataStoreEnum::LOCATION_LOCAL) store(type)->clear();
}

void StoreDataManager::reset() {
    for (auto& [name, so] : openStores()) {
        so->clear();
        so->close();
    }
    CustomSharedObject::closeAll();
    _stores.clear();
    instance().reset(); // destroys this
}

void StoreDataManager::forgetForTests() {
    instance().reset();
    openStores().clear();
    ClassRegistry::forgetAliasesForTests();
}

void StoreDataManager::close(const DataStoreType& type) {
    auto it = _stores.find(type.category());
    if (it == _stores.end()) return;
    it->second->close();
    openStores().erase(type.category());
    _stores.erase(it);
}

} // namespace brellum::framework
