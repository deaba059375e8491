#pragma once
// Read-only framework data. A chunked data manager reads numbered values spread over local stores,
// a fixed number a store, through two caches. The indexed text file holds translated texts found
// by numeric id or by name and read from the file when asked for; I18n fills their parameters.

#include "framework/cache.h"
#include "framework/data_store.h"
#include "framework/uri.h"

#include <cstdint>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brellum::framework {

/// A data module; nothing implements it, the framework's constants keep it in the build.
class IDataContainer {
public:
    virtual ~IDataContainer() = default;
    virtual StoreList container() const = 0;
    virtual StoreList fileList() const = 0;
    virtual std::uint32_t chunkLength() const = 0;
    virtual std::string moduleName() const = 0;
    virtual std::uint32_t id() const = 0;
    virtual void create() = 0;
};

class AbstractDataManager {
public:
    static constexpr const char* DATA_KEY = "data";
    static constexpr std::uint32_t UNBOUNDED = std::numeric_limits<std::uint32_t>::max();

    virtual ~AbstractDataManager() = default;
    /// None when the chunk length or the chunk store is missing; ResourceError (code 16) when the
    /// recorded chunk length is 0.
    StoreValue getObject(std::uint32_t id);
    std::optional<StoreList> getObjects();

protected:
    /// `qualifiedClassName` names the caches: package path, "::" and class name.
    void init(std::uint32_t storeCacheSize, std::uint32_t valueCacheSize,
              const std::string& qualifiedClassName, std::string prefix = {});

private:
    std::shared_ptr<CustomSharedObject> openChunk(const std::string& name);
    std::string _prefix;
    std::shared_ptr<ICache> _values;
    std::shared_ptr<Cache> _stores;
};

class I18nFileAccessor {
public:
    static I18nFileAccessor& getInstance();
    /// SingletonError when an instance exists.
    I18nFileAccessor();
    ~I18nFileAccessor();
    I18nFileAccessor(const I18nFileAccessor&) = delete;

    /// Opens the address's local file and reads both indexes; HalvornError "I18n file not
    /// readable." when it is missing, unreadable or its index does not fit the file.
    void init(const Uri& address);
    std::optional<std::string> getText(std::int32_t id);
    bool hasText(std::int32_t id) const;
    std::optional<std::string> getNamedText(const std::string& name);
    bool hasNamedText(const std::string& name) const;
    void close();

private:
    std::optional<std::string> textAt(std::int32_t offset);
    std::ifstream _file;
    std::uint64_t _size = 0;
    std::map<std::int32_t, std::int32_t> _ids;
    std::map<std::string, std::int32_t> _names;
};

/// The framework's named texts.
namespace I18n {
std::optional<std::string> getText(std::int32_t id, const std::vector<std::string>& parameters = {},
                                   const std::string& marker = "%");
std::string getUiText(const std::string& name, const std::vector<std::string>& parameters = {},
                      const std::string& marker = "%");
bool hasUiText(const std::string& name);
/// Replaces the first marker + i by parameter i, for i from 1; a marker + 1 never eats a marker + 10.
std::string fill(std::string text, const std::vector<std::string>& parameters, const std::string& marker);
} // namespace I18n

} // namespace brellum::framework
