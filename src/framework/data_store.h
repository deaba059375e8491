#pragma once
// The local data store: values filed under a category and a key, held in memory or, for a
// persistent local category, in the store file of the category's name. Objects of the program's
// classes can be stored: the manager registers each class under an alias (the MD5 digest of its
// qualified name) and keeps the aliases in a store of their own, so the next run reads them back.

#include "framework/amf.h"
#include "framework/errors.h"
#include "framework/logger.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace brellum::framework {

namespace DataStoreEnum {
inline constexpr std::uint32_t BIND_COMPUTER = 0, BIND_ACCOUNT = 1, BIND_CHARACTER = 2;
inline constexpr std::uint32_t LOCATION_SERVER = 0, LOCATION_LOCAL = 1;
} // namespace DataStoreEnum

class DataStoreType {
public:
    /// HalvornError when persistent without a location or a binding.
    DataStoreType(std::string category, bool persistant, std::optional<std::uint32_t> location = std::nullopt,
                  std::optional<std::uint32_t> bind = std::nullopt);
    const std::string& category() const { return _category; }
    bool persistant() const { return _persistant; }
    std::uint32_t location() const { return _location; }
    std::uint32_t bind() const { return _bind; }

private:
    std::string _category;
    bool _persistant;
    std::uint32_t _location = 0, _bind = 0;
};

namespace HalvornConstants {
const DataStoreType& DATASTORE_CLASS_ALIAS();
const DataStoreType& DATASTORE_LANG();
const DataStoreType& DATASTORE_LANG_VERSIONS();
const DataStoreType& DATASTORE_FILES_INFO();
const DataStoreType& DATASTORE_MD5();
const DataStoreType& DATASTORE_GAME_DATA();
} // namespace HalvornConstants

class CustomSharedObjectFileFormatError : public FrameworkError {
public:
    using FrameworkError::FrameworkError;
};

/// One store: one file holding one AMF3 object whose keys are the stored names.
class CustomSharedObject {
public:
    static constexpr const char* DATAFILE_EXTENSION = "dat";
    static constexpr std::uint32_t AMF3 = 3;
    /// Raise CustomSharedObjectFileFormatError for an unreadable file instead of starting empty.
    static inline bool throwException = false;

    static std::shared_ptr<CustomSharedObject> getLocal(const std::string& name);
    /// The folder of the store files, with its trailing separator; empty while the folders are unset.
    static std::string getCustomSharedObjectDirectory();
    static void closeAll();

    StoreMap data;
    std::uint32_t objectEncoding = AMF3;

    /// Writes to a new file and renames it over the old one; false (and logged) on failure.
    bool flush();
    void clear();
    void close() {}
    const std::string& name() const { return _name; }
    /// Empty while the folders are unset.
    std::string file() const;

    explicit CustomSharedObject(std::string name)
        : _name(std::move(name)) {}

private:
    void read();
    std::string _name;
};

struct RegisterClassLogEvent : LogEvent {
    explicit RegisterClassLogEvent(std::string name)
        : className(std::move(name)) {}
    std::string className;
};

/// Type descriptions of the program's classes, and the member names derived from them.
namespace DescribeTypeCache {
const ClassDescription* typeDescription(const std::string& qualifiedClassName);
/// The variables, then (unless `onlyVariables`) the accessors; empty for an unknown class.
const std::vector<std::string>& getVariables(const std::string& qualifiedClassName,
                                             bool onlyVariables = false);
} // namespace DescribeTypeCache

class StoreDataManager {
public:
    static StoreDataManager& getInstance();
    /// SingletonError when an instance exists; use getInstance().
    StoreDataManager();
    StoreDataManager(const StoreDataManager&) = delete;
    ~StoreDataManager();

    StoreValue getData(const DataStoreType& type, const std::string& key);
    void setData(const DataStoreType& type, const std::string& key, StoreValue value,
                 bool deepClassScan = false);
    StoreValue getSetData(const DataStoreType& type, const std::string& key, StoreValue defaultValue);
    /// ArgumentError for a self-serialising value or one of a `Secure` class.
    void registerClass(const StoreValue& value, bool deepClassScan = false, bool keepClassInSo = true);
    /// The value's class name after registering it; none for a basic value.
    std::optional<std::string> getClass(const StoreValue& value);

    void startStoreSequence();
    void stopStoreSequence();
    /// Empties the category's values and its store; the other categories keep theirs.
    void clear(const DataStoreType& type);
    /// Clears and writes every open store and drops the instance.
    void reset();
    void close(const DataStoreType& type);
    /// Forgets the instance, the open stores and the aliases without writing anything, as the
    /// end of the process does; for tests.
    static void forgetForTests();

private:
    std::shared_ptr<CustomSharedObject> store(const DataStoreType& type);
    void registerStoredAliases();
    void registerDeeply(const StoreValue& value, bool keepClassInSo);

    std::map<std::string, StoreMap> _memory;
    std::map<std::string, std::shared_ptr<CustomSharedObject>> _stores;
    std::set<std::string> _registered;
    bool _inSequence = false;
    std::uint32_t _sequenceDepth = 0;
    std::map<std::string, DataStoreType> _noted;
};

} // namespace brellum::framework
