/*
 * Turns binary or XML property lists into PlistDictionary values and caches them by content name.
 * libplist parses the bytes into a tree, which is converted node by node into the engine's own
 * values and then freed, so the result holds no pointer into libplist's memory. A single node that
 * cannot be converted makes the whole file count as malformed. Loading and forgetting share one
 * mutex.
 */
#include "engine/plist/PlistFile.h"

#include <plist/plist.h>

#include <cstdlib>
#include <map>
#include <mutex>
#include <string>

#include "engine/files/Resources.h"
#include "engine/plist/BinaryStrings.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// Deeper nesting than any of our files has means a hostile or broken file; refusing it keeps
// the recursion below off the end of the stack.
constexpr int maxDepth = 256;
// Songs and particle definitions are a few kilobytes.
constexpr std::size_t maxFileBytes = 1 << 20;

// Keys and iterators from libplist are allocated with malloc, so they must go back through free,
// not delete.
struct FreeWithC {
    void operator()(void* p) const { std::free(p); }
};
using CString = std::unique_ptr<char, FreeWithC>;

// Freeing the root frees the whole tree. unique_ptr skips its deleter for a null pointer, so a
// failed parse needs no special case.
struct FreePlist {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using PlistTree = std::unique_ptr<void, FreePlist>;

std::optional<PlistValue> convert(plist_t node, int depth);

// Items are converted one level deeper than the dictionary holding them: the root is at depth 0,
// its items at 1, and the items of a dictionary among those at 2.
std::optional<PlistDictionary> convertDictionary(plist_t node, int depth) {
    PlistDictionary dictionary;
    plist_dict_iter iterator = nullptr;
    plist_dict_new_iter(node, &iterator);
    if (!iterator) return std::nullopt;
    const std::unique_ptr<void, FreeWithC> ownIterator(iterator);
    for (;;) {
        char* rawKey = nullptr;
        plist_t item = nullptr;
        plist_dict_next_item(node, iterator, &rawKey, &item);
        // Owned before the end test, so the key is freed on each way out of the loop body. A null
        // item, not a null key, marks the end.
        const CString key(rawKey);
        if (!item) break;
        std::optional<PlistValue> value = convert(item, depth + 1);
        if (!value) return std::nullopt;
        dictionary.set(key ? key.get() : "", std::move(*value));
    }
    return dictionary;
}

std::optional<PlistValue> convert(plist_t node, int depth) {
    if (depth > maxDepth) return std::nullopt;
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        std::uint8_t value = 0;
        plist_get_bool_val(node, &value);
        return PlistValue::boolean(value != 0);
    }
    case PLIST_UINT: {
        // libplist 2.2 keeps every <integer> in a uint64_t, negative ones in two's complement,
        // so the cast gives back the signed value (and turns values above 2^63 negative).
        std::uint64_t value = 0;
        plist_get_uint_val(node, &value);
        return PlistValue::integer(static_cast<long long>(value));
    }
    case PLIST_UID: {
        std::uint64_t value = 0;
        plist_get_uid_val(node, &value);
        return PlistValue::integer(static_cast<long long>(value));
    }
    case PLIST_REAL: {
        double value = 0;
        plist_get_real_val(node, &value);
        return PlistValue::real(value);
    }
    case PLIST_STRING: {
        std::uint64_t length = 0;
        // This points into the node and comes with a length, so a NUL inside the text survives;
        // the copy is needed because the tree is freed after conversion.
        const char* text = plist_get_string_ptr(node, &length);
        return PlistValue::string(text ? std::string(text, length) : std::string());
    }
    case PLIST_KEY: {
        char* raw = nullptr;
        plist_get_key_val(node, &raw);
        const CString text(raw);
        return PlistValue::string(text ? text.get() : "");
    }
    case PLIST_DATA: {
        std::uint64_t length = 0;
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(plist_get_data_ptr(node, &length));
        return PlistValue::data(bytes ? PlistData(bytes, bytes + length) : PlistData());
    }
    case PLIST_DATE: {
        std::int32_t seconds = 0, microseconds = 0;
        plist_get_date_val(node, &seconds, &microseconds);
        // Whole seconds and microseconds become one number: 5 and 250000 give 5.25.
        return PlistValue::date({seconds + microseconds / 1e6});
    }
    case PLIST_ARRAY: {
        PlistArray items;
        const std::uint32_t count = plist_array_get_size(node);
        items.reserve(count);
        for (std::uint32_t i = 0; i < count; ++i) {
            // One bad item gives up the whole array, and through the callers the whole file,
            // rather than leaving a gap that would shift later positions.
            std::optional<PlistValue> item = convert(plist_array_get_item(node, i), depth + 1);
            if (!item) return std::nullopt;
            items.push_back(std::move(*item));
        }
        return PlistValue::array(std::move(items));
    }
    case PLIST_DICT: {
        std::optional<PlistDictionary> dictionary = convertDictionary(node, depth);
        if (!dictionary) return std::nullopt;
        return PlistValue::dictionary(std::move(*dictionary));
    }
    case PLIST_NONE:
        break;
    }
    return std::nullopt;
}

struct Cache {
    std::mutex mutex;
    // A null entry remembers a file that could not be read, so it is not read again.
    std::map<std::string, std::shared_ptr<const PlistDictionary>, std::less<>> files;
};

// Built on first use, so code that runs during static initialisation can load a file too.
Cache& cache() {
    static Cache c;
    return c;
}

}  // namespace

std::optional<PlistDictionary> parsePlistDictionary(std::span<const std::uint8_t> bytes) {
    // The size limit also keeps the cast to 32 bits below from losing anything.
    if (bytes.empty() || bytes.size() > maxFileBytes) return std::nullopt;
    const char* text = reinterpret_cast<const char*>(bytes.data());
    const auto length = static_cast<std::uint32_t>(bytes.size());
    plist_t root = nullptr;
    if (plist_is_binary(text, length)) {
        // Has to come before plist_from_bin, which must not be given a binary file that fails this
        // check.
        if (!binaryPlistStringsAreClean(bytes)) return std::nullopt;
        plist_from_bin(text, length, &root);
    } else
        plist_from_xml(text, length, &root);
    // Takes ownership before the type is tested, so a root that is not a dictionary is freed on
    // the early return as well.
    const PlistTree tree(root);
    if (!root || plist_get_node_type(root) != PLIST_DICT) return std::nullopt;
    return convertDictionary(root, 0);
}

std::shared_ptr<const PlistDictionary> loadPlistDictionary(std::string_view contentName) {
    Cache& c = cache();
    // Held through reading and parsing, so two threads asking for the same name read the file
    // once. The mutex is not recursive: nothing called from here may load another property list.
    std::lock_guard lock(c.mutex);
    if (const auto found = c.files.find(contentName); found != c.files.end()) return found->second;

    std::shared_ptr<const PlistDictionary> loaded;
    if (const std::optional<std::vector<std::uint8_t>> bytes = files::readResource(contentName)) {
        if (std::optional<PlistDictionary> dictionary = parsePlistDictionary(*bytes))
            loaded = std::make_shared<const PlistDictionary>(std::move(*dictionary));
        else
            log::errorOnce("malformed plist:" + std::string(contentName),
                           "malformed property list (or not a dictionary): %.*s",
                           static_cast<int>(contentName.size()), contentName.data());
    }
    // Failures are stored as well, so a file that is put right later is noticed only after
    // forgetLoadedPlists.
    c.files.emplace(std::string(contentName), loaded);
    return loaded;
}

// Dictionaries already handed out stay alive through their shared pointers; only the next load
// reads the file again.
void forgetLoadedPlists() {
    Cache& c = cache();
    std::lock_guard lock(c.mutex);
    c.files.clear();
}

}  // namespace engine
