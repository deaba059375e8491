/*
 * Reads the program's stored data objects by id and its texts by id or name. Objects lie in
 * numbered chunk files: getObject works out the chunk from the id, opens it through openChunk and
 * keeps both the chunk and the value in caches set up by init, which must run first. Texts lie in
 * one indexed file that a single accessor keeps open: init loads only the index, and each lookup
 * then reads its text from disk. The I18n functions sit on top of that accessor, fill in
 * parameters and put a visible tag in place of an unknown text.
 */
#include "framework/data_managers.h"

#include "framework/desktop_files.h"
#include "framework/resources.h"

#include <cctype>

namespace brellum::framework {

namespace {
Logger& i18nLogger() {
    static Logger& logger = Log::getLogger("com.zizivazadadir.halvorn.data.i18n::I18nFileAccessor");
    return logger;
}

// Accepts the three number forms a stored value can have. Negative numbers, NaN and doubles above
// the 32-bit range give nothing; a fraction is cut off, so 2.7 becomes 2.
std::optional<std::uint32_t> unsignedOf(const StoreValue& v) {
    if (const auto* u = v.get<std::uint32_t>()) return *u;
    if (const auto* i = v.get<std::int32_t>(); i && *i >= 0) return static_cast<std::uint32_t>(*i);
    if (const auto* d = v.get<double>(); d && *d >= 0 && *d <= 4294967295.0)
        return static_cast<std::uint32_t>(*d);
    return std::nullopt;
}

StoreValue entry(const CustomSharedObject& chunk, std::uint32_t id) {
    auto it = chunk.data.find(AbstractDataManager::DATA_KEY);
    const auto* list = it == chunk.data.end() ? nullptr : it->second.get<StoreList>();
    if (!list || id >= list->size()) return {};
    return (*list)[id];
}

bool& accessorMade() {
    static bool made = false;
    return made;
}
} // namespace

// The bounded caches are named after the class, so a second init with the same class name gets the
// existing caches with their first bounds. Keys carry the prefix, which keeps entries of different
// prefixes apart.
void AbstractDataManager::init(std::uint32_t storeCacheSize, std::uint32_t valueCacheSize,
                               const std::string& qualifiedClassName, std::string prefix) {
    if (valueCacheSize == UNBOUNDED)
        _values = std::make_shared<InfiniteCache>();
    else
        _values = Cache::create(valueCacheSize, std::make_unique<LruGarbageCollector>(),
                                qualifiedClassName + "_key");
    _stores =
        Cache::create(storeCacheSize, std::make_unique<LruGarbageCollector>(), qualifiedClassName + "_so");
    _prefix = std::move(prefix);
}

std::shared_ptr<CustomSharedObject> AbstractDataManager::openChunk(const std::string& name) {
    if (auto cached = _stores->peek(name))
        if (auto* so = std::any_cast<std::shared_ptr<CustomSharedObject>>(&*cached)) return *so;
    std::shared_ptr<CustomSharedObject> so;
    try {
        so = CustomSharedObject::getLocal(name);
    } catch (const CustomSharedObjectFileFormatError&) {
        return nullptr;
    }
    // Only a chunk with a list under DATA_KEY is cached. A rejected one is tried again at the next
    // call.
    if (!so->data.contains(DATA_KEY) || !so->data[DATA_KEY].get<StoreList>()) return nullptr;
    _stores->store(name, so);
    return so;
}

// With prefix "Items" and a chunk length of 500, id 1234 has the key "Items1234" and its chunk is
// "Items2", as 1234 / 500 is 2. Without a chunk length or a usable chunk the result is an empty
// value.
StoreValue AbstractDataManager::getObject(std::uint32_t id) {
    const std::string key = _prefix + std::to_string(id);
    if (auto cached = _values->peek(key))
        if (auto* value = std::any_cast<StoreValue>(&*cached)) return *value;
    auto& manager = StoreDataManager::getInstance();
    const auto length =
        unsignedOf(manager.getData(HalvornConstants::DATASTORE_FILES_INFO(), _prefix + "_chunkLength"));
    if (!length) return {};
    // A length of 0 would divide by zero below, so it is reported as malformed data.
    if (*length == 0)
        throw ResourceError("The chunk length of " + _prefix + " is 0.",
                            ResourceErrorCode::DX_MALFORMED_SCRIPT);
    const auto chunk = openChunk(_prefix + std::to_string(id / *length));
    if (!chunk) return {};
    auto value = entry(*chunk, id);
    // An empty value is cached too, so an id that its chunk lacks is not looked up there again
    // while the entry stays.
    _values->store(key, value);
    return value;
}

// Joins the chunks in the order of the file list, past the value cache. No file list gives
// nullopt, while a bad number or an unusable chunk is skipped, so the result can be incomplete.
std::optional<StoreList> AbstractDataManager::getObjects() {
    auto& manager = StoreDataManager::getInstance();
    const auto files = manager.getData(HalvornConstants::DATASTORE_FILES_INFO(), _prefix + "_filelist");
    const auto* numbers = files.get<StoreList>();
    if (!numbers) return std::nullopt;
    StoreList all;
    for (const auto& number : *numbers) {
        const auto n = unsignedOf(number);
        if (!n) continue;
        const auto chunk = openChunk(_prefix + std::to_string(*n));
        if (!chunk) continue;
        auto it = chunk->data.find(DATA_KEY);
        if (const auto* list = it == chunk->data.end() ? nullptr : it->second.get<StoreList>())
            all.insert(all.end(), list->begin(), list->end());
    }
    return all;
}

// ---------------------------------------------------------------------------------------------
// The indexed text file

namespace {
std::unique_ptr<I18nFileAccessor>& accessor() {
    static std::unique_ptr<I18nFileAccessor> instance;
    return instance;
}

// Reads big-endian numbers and length-prefixed strings, checking the bytes left before each read,
// so a damaged length or offset ends in HalvornError.
class IndexReader {
public:
    IndexReader(std::ifstream& in, std::uint64_t size)
        : _in(in)
        , _size(size) {}
    std::uint64_t at() { return static_cast<std::uint64_t>(_in.tellg()); }
    // Subtracting from the size, instead of adding n to the position, keeps a large n from
    // overflowing.
    bool left(std::uint64_t n) { return n <= _size - at(); }
    std::int32_t int32() {
        unsigned char b[4];
        if (!left(4) || !_in.read(reinterpret_cast<char*>(b), 4)) fail();
        // The highest byte comes first: 00 00 01 02 gives 258, and FF FF FF FF gives -1.
        return static_cast<std::int32_t>(std::uint32_t(b[0]) << 24 | std::uint32_t(b[1]) << 16 |
                                         std::uint32_t(b[2]) << 8 | b[3]);
    }
    std::string string() {
        unsigned char b[2];
        if (!left(2) || !_in.read(reinterpret_cast<char*>(b), 2)) fail();
        // The two length bytes count bytes, not characters, so a string holds at most 65535 of
        // them.
        const std::size_t n = std::size_t(b[0]) << 8 | b[1];
        if (!left(n)) fail();
        std::string s(n, '\0');
        if (!_in.read(s.data(), static_cast<std::streamsize>(n))) fail();
        return s;
    }
    // Offsets count from the start of the file. The wider signed type lets a negative 32-bit
    // offset arrive unchanged and be refused.
    void seek(std::int64_t offset) {
        if (offset < 0 || static_cast<std::uint64_t>(offset) > _size) fail();
        _in.seekg(offset);
    }
    [[noreturn]] static void fail() { throw HalvornError("I18n file not readable."); }

private:
    std::ifstream& _in;
    std::uint64_t _size;
};
} // namespace

I18nFileAccessor& I18nFileAccessor::getInstance() {
    if (!accessor()) accessor() = std::make_unique<I18nFileAccessor>();
    return *accessor();
}

I18nFileAccessor::I18nFileAccessor() {
    // The flag is set while an accessor exists, so a second one made outside getInstance throws.
    // The destructor clears it, and a new accessor can then be made.
    if (accessorMade()) throw SingletonError("");
    accessorMade() = true;
}

I18nFileAccessor::~I18nFileAccessor() {
    accessorMade() = false;
}

void I18nFileAccessor::init(const Uri& address) {
    close();
    const std::string path = address.path();
    if (path.empty() || !DesktopFiles::exists(path)) IndexReader::fail();
    _file.open(path, std::ios::binary);
    if (!_file) IndexReader::fail();
    _file.seekg(0, std::ios::end);
    _size = static_cast<std::uint64_t>(_file.tellg());
    _file.seekg(0);
    IndexReader r(_file, _size);
    try {
        // The first number of the file is the offset of the index. There stands the byte length of
        // the id table, then the table, then the named entries up to the end of the file.
        r.seek(r.int32());
        const std::int32_t length = r.int32();
        if (length < 0 || !r.left(static_cast<std::uint64_t>(length))) IndexReader::fail();
        // Each entry takes 8 bytes, an id and a text offset, so a length of 16 means two texts.
        for (std::int32_t read = 0; read < length; read += 8) {
            // The id is read in its own statement because an assignment evaluates its right side
            // first; with both reads in one line, id and offset would change places.
            const auto id = r.int32();
            _ids[id] = r.int32();
        }
        while (r.at() < _size) {
            auto name = r.string();
            _names[std::move(name)] = r.int32();
        }
    } catch (const HalvornError&) {
        // Closing drops the entries read so far, so a failed init leaves no partial index behind.
        close();
        throw;
    }
    i18nLogger().debug("Initialized !");
}

std::optional<std::string> I18nFileAccessor::textAt(std::int32_t offset) {
    if (offset <= 0 || !_file.is_open()) return std::nullopt;
    try {
        // An earlier failed read leaves the stream in an error state in which seeking and reading
        // fail, so it is cleared first.
        _file.clear();
        IndexReader r(_file, _size);
        r.seek(offset);
        return r.string();
    } catch (const HalvornError&) {
        i18nLogger().error("A text offset lies outside the file: " + std::to_string(offset));
        return std::nullopt;
    }
}

std::optional<std::string> I18nFileAccessor::getText(std::int32_t id) {
    auto it = _ids.find(id);
    return it == _ids.end() ? std::nullopt : textAt(it->second);
}

// Looks only at the index and reads no text. Offset 0 marks an entry without text, in line with
// textAt.
bool I18nFileAccessor::hasText(std::int32_t id) const {
    auto it = _ids.find(id);
    return it != _ids.end() && it->second != 0;
}

std::optional<std::string> I18nFileAccessor::getNamedText(const std::string& name) {
    auto it = _names.find(name);
    return it == _names.end() ? std::nullopt : textAt(it->second);
}

bool I18nFileAccessor::hasNamedText(const std::string& name) const {
    auto it = _names.find(name);
    return it != _names.end() && it->second != 0;
}

void I18nFileAccessor::close() {
    _file.close();
    // Closing a file that is not open sets the fail bit, which happens when init runs for the
    // first time.
    _file.clear();
    _ids.clear();
    _names.clear();
    _size = 0;
}

namespace I18n {
// Parameters count from 1, and each replaces only the first tag that stands alone. With marker "%"
// and the one parameter "x", "%10 %1" becomes "%10 x", since a digit after the tag means a longer
// number.
std::string fill(std::string text, const std::vector<std::string>& parameters, const std::string& marker) {
    for (std::size_t i = 1; i <= parameters.size(); ++i) {
        const std::string tag = marker + std::to_string(i);
        for (std::size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at + 1)) {
            const std::size_t end = at + tag.size();
            if (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) continue;
            text.replace(at, tag.size(), parameters[i - 1]);
            break;
        }
    }
    return text;
}

// Only id 0 gives nullopt. A missing text, or one that reads "null", gives a tag such as
// [UNKNOWN_TEXT_ID_42].
std::optional<std::string> getText(std::int32_t id, const std::vector<std::string>& parameters,
                                   const std::string& marker) {
    if (id == 0) return std::nullopt;
    auto text = I18nFileAccessor::getInstance().getText(id);
    if (!text || *text == "null") return "[UNKNOWN_TEXT_ID_" + std::to_string(id) + "]";
    return fill(std::move(*text), parameters, marker);
}

// Always gives a string, so callers need no check; before the accessor has loaded a file, each
// name yields its tag.
std::string getUiText(const std::string& name, const std::vector<std::string>& parameters,
                      const std::string& marker) {
    auto text = I18nFileAccessor::getInstance().getNamedText(name);
    if (!text || *text == "null") return "[UNKNOWN_TEXT_NAME_" + name + "]";
    return fill(std::move(*text), parameters, marker);
}

bool hasUiText(const std::string& name) {
    return I18nFileAccessor::getInstance().hasNamedText(name);
}
} // namespace I18n

} // namespace brellum::framework
