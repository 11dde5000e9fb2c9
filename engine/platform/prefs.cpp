/*
 * Holds typed preferences in a map in memory and mirrors them to one JSON file in the data folder.
 * Getters and setters reach the map through Store().Values(), which reads the file again whenever
 * the data folder's generation has changed. Setters and deletes pass a small change function to
 * Mutate, which tries it on a copy, checks that the result fits, and only then takes it over and
 * marks it dirty. Flush turns a dirty map into a document and writes it; it runs at the end of a
 * frame, from Save, before a folder switch and at destruction.
 */
#include "engine/platform/prefs.h"

#include <cmath>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <variant>

#include "engine/core/log.h"
#include "engine/platform/datafolder.h"
#include "engine/platform/jsonstore.h"
#include "engine/platform/services.h"
#include "engine/platform/utf8.h"

namespace eng {

namespace {

using Json = nlohmann::json;
using Value = std::variant<int, float, std::string>;
using ValueMap = std::map<std::string, Value, std::less<>>;

constexpr const char* kFormat = "feltline-preferences";
constexpr int kVersion = 1;

// JSON has no number for NaN or the infinities, so these three travel as strings; FloatFromJson
// turns them back.
Json FloatToJson(float v) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    return static_cast<double>(v);  // the double holds the float exactly and prints so that it reads back
}

// Leaves out untouched when it returns false, so callers may read it only after true.
bool FloatFromJson(const Json& j, float& out) {
    if (j.is_number()) {
        const double d = j.get<double>();
        // Written as a negated <= so that NaN fails too. A number such as 1e39 is finite as a
        // double but beyond the float range, where the cast would be undefined.
        if (!(std::fabs(d) <= std::numeric_limits<float>::max())) return false;
        out = static_cast<float>(d);
        return true;
    }
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (s == "nan") out = std::numeric_limits<float>::quiet_NaN();
        else if (s == "inf") out = std::numeric_limits<float>::infinity();
        else if (s == "-inf") out = -std::numeric_limits<float>::infinity();
        else return false;
        return true;
    }
    return false;
}

// Splits the map into one section per type, so that 1 stored as an int and 1 stored as a float
// come back with their own types. A key has one value in the map and so lands in exactly one
// section.
nlohmann::json ToDocument(const JsonStoreFile& file, const ValueMap& values) {
    Json ints = Json::object(), floats = Json::object(), strings = Json::object();
    for (const auto& [key, value] : values) {
        if (const int* i = std::get_if<int>(&value)) ints[key] = *i;
        else if (const float* f = std::get_if<float>(&value)) floats[key] = FloatToJson(*f);
        else strings[key] = std::get<std::string>(value);
    }
    Json doc = file.NewDocument();
    doc["int"] = ints;
    doc["float"] = floats;
    doc["string"] = strings;
    return doc;
}

// Keys and strings as stored: valid UTF-8, strings capped.
std::string CleanKey(std::string_view key) { return Utf8::Sanitize(key); }

std::string CleanString(std::string_view key, std::string_view value) {
    // Cleaned before it is measured: replacing one bad byte with U+FFFD takes three bytes, so the
    // text can grow past the cap here.
    std::string clean = Utf8::Sanitize(value);
    if (clean.size() != value.size() || clean != value)
        Log::Warning("preferences: the text for '", CleanKey(key), "' was not valid UTF-8; bad bytes replaced");
    if (clean.size() > PlayerPrefs::kMaxStringBytes) {
        clean = std::string(Utf8::TruncateAtBoundary(clean, PlayerPrefs::kMaxStringBytes));
        Log::Warning("preferences: the text for '", CleanKey(key), "' is longer than ", PlayerPrefs::kMaxStringBytes,
                     " bytes; cut");
    }
    return clean;
}

// Reads the entries of one section; returns how many were dropped.
int ReadSection(const Json& doc, const char* section, ValueMap& into) {
    const auto it = doc.find(section);
    // A section that is absent is normal and costs nothing; one of the wrong type counts as a
    // single dropped entry.
    if (it == doc.end()) return 0;
    if (!it->is_object()) return 1;
    int dropped = 0;
    for (const auto& [key, j] : it->items()) {
        // The first section to hold a key wins. With "a" under both "int" and "string", the int
        // stays and the string counts as dropped, because Load reads "int" first.
        if (into.count(key)) {
            ++dropped;
            continue;
        }
        const std::string_view name = section;
        if (name == "int") {
            // get<int> narrows without a check, so the range is tested first: 3000000000 is
            // dropped instead of wrapping to a negative number.
            if (j.is_number_integer() && j >= std::numeric_limits<int>::min() && j <= std::numeric_limits<int>::max())
                into.emplace(key, j.get<int>());
            else ++dropped;
        } else if (name == "float") {
            float f;
            if (FloatFromJson(j, f)) into.emplace(key, f);
            else ++dropped;
        } else {
            // A string over the cap is dropped here, while CleanString cuts one that comes in
            // through SetString.
            if (j.is_string() && j.get_ref<const std::string&>().size() <= PlayerPrefs::kMaxStringBytes)
                into.emplace(key, j.get<std::string>());
            else ++dropped;
        }
    }
    return dropped;
}

// values_ belongs to the folder generation in loadedGeneration_, and dirty_ says that it holds
// changes the file lacks. Code that reads these flags calls Values() first, since a reload resets
// them.
class PrefsStore final : public EngineSystem {
public:
    PrefsStore() : file_(PlayerPrefs::kFileName, kFormat, kVersion, PlayerPrefs::kMaxFileBytes, "preferences") {
        // The log must outlive the write-out at exit.
        (void)Log::Level();
        // Pending changes must go out while the old folder is current; after the switch Flush
        // skips them and the next Load clears them.
        DataFolder::OnBeforeSwitch([this] { Flush(); });
        RegisterServiceSystem(*this);
    }
    ~PrefsStore() override {
        // An exception that leaves a destructor ends the program, so a failed last write is
        // swallowed.
        try {
            Flush();
        } catch (...) {
        }
    }

    // The last hook of a frame.
    void Render() override { Flush(); }

    ValueMap& Values() {
        if (loadedGeneration_ != DataFolder::Generation()) Load();
        return values_;
    }

    // Applies a change under the refused-write rules (see prefs.h).
    template <class Change>
    void Mutate(std::string_view key, Change change) {
        // Comes before the checks below because a reload clears inMemory_ and dirty_.
        ValueMap& values = Values();
        AttachServiceSystems();
        // A second running copy changes the map in place and leaves dirty_ alone, so the change
        // leads to no write.
        if (DataFolder::ReadOnlyCopy()) {
            change(values);
            return;
        }
        // The change is tried on a copy, so each throw below leaves the stored values as they
        // were.
        ValueMap next = values;
        change(next);
        const Json doc = ToDocument(file_, next);
        std::string why;
        // Never taken in memory either: it could only be lost at the write-out or refused at the next read.
        if (!file_.Fits(doc, why)) throw PrefsWriteError("preferences: cannot store '" + CleanKey(key) + "': " + why);
        if (inMemory_) {
            values = std::move(next);
            dirty_ = true;
            return;
        }
        // A reason set here short-circuits the next test, so AcceptsWrites cannot overwrite it.
        if (file_.mustNotReplace()) why = "the unreadable " + file_.name() + " could not be moved aside";
        if (!why.empty() || !DataFolder::AcceptsWrites(why))
            throw PrefsWriteError("preferences: cannot store '" + CleanKey(key) + "': " + why);
        // After a failed write-out the caller gets the answer now: the value is taken only once
        // the file holds it. The document is the whole map, so earlier pending changes land with
        // it and dirty_ can be cleared.
        if (file_.failing()) {
            if (!file_.TryWrite(doc, why))
                throw PrefsWriteError("preferences: cannot store '" + CleanKey(key) + "': " + why);
            values = std::move(next);
            dirty_ = false;
            file_.SetFailing(false);
            return;
        }
        values = std::move(next);
        dirty_ = true;
    }

    void KeepInMemory() {
        Values();
        if (inMemory_) return;
        inMemory_ = true;
        // Whoever switched has said why; the write-outs that keep failing add nothing to the log.
        file_.SetFailing(true);
    }
    bool inMemory() const { return inMemory_; }

    bool Flush() {
        // Values read under another generation belong to another folder and must not be written
        // into this one. True means nothing is left to write here; after a failed write dirty_
        // stays set for the next try.
        if (!dirty_ || loadedGeneration_ != DataFolder::Generation()) return true;
        if (DataFolder::ReadOnlyCopy()) {
            dirty_ = false;
            return true;
        }
        if (!file_.Write(ToDocument(file_, values_))) return false;
        dirty_ = false;
        return true;
    }

private:
    void Load() {
        values_.clear();
        dirty_ = false;
        inMemory_ = false;
        // Set before the file is read, so a folder without a usable file gives an empty store once
        // and is not read again on every access.
        loadedGeneration_ = DataFolder::Generation();
        const auto doc = file_.Load();
        if (!doc) return;
        int dropped = 0;
        for (const char* section : {"int", "float", "string"}) dropped += ReadSection(*doc, section, values_);
        file_.Dropped(dropped);
    }

    JsonStoreFile file_;
    ValueMap values_;
    unsigned loadedGeneration_ = 0;
    bool dirty_ = false;
    bool inMemory_ = false;
};

// Built on first use, so static initialisers in other files can call it in any order.
PrefsStore& Store() {
    static PrefsStore store;
    return store;
}

// Registered at load time so that the first service used attaches this hook too.
[[maybe_unused]] const bool storeRegistered = (Store(), true);

template <class T>
T Get(std::string_view key, T defaultValue) {
    const ValueMap& values = Store().Values();
    // The key is cleaned as the setters clean it; otherwise a key with bad bytes would never be
    // found again.
    const auto it = values.find(CleanKey(key));
    if (it == values.end()) return defaultValue;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return defaultValue;
}

}  // namespace

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return Get<int>(key, defaultValue); }

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return Get<float>(key, defaultValue); }

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Get<std::string>(key, std::string(defaultValue));
}

bool PlayerPrefs::HasKey(std::string_view key) { return Store().Values().count(CleanKey(key)) > 0; }

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Store().Mutate(key, [k = CleanKey(key), value](ValueMap& m) { m.insert_or_assign(k, value); });
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Store().Mutate(key, [k = CleanKey(key), value](ValueMap& m) { m.insert_or_assign(k, value); });
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Store().Mutate(key, [k = CleanKey(key), v = CleanString(key, value)](ValueMap& m) { m.insert_or_assign(k, v); });
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    // Deleting a key that is not there still goes through Mutate, so it marks the store dirty and
    // can throw like a set.
    Store().Mutate(key, [k = CleanKey(key)](ValueMap& m) { m.erase(k); });
}

void PlayerPrefs::DeleteAll() {
    // The text in brackets is only a label for the error message, not a key.
    Store().Mutate("(all keys)", [](ValueMap& m) { m.clear(); });
}

bool PlayerPrefs::Save() {
    Store().Values();
    return Store().Flush();
}

void PlayerPrefs::KeepInMemory() { Store().KeepInMemory(); }

// Values() runs first because a reload after a folder switch ends the in-memory mode.
bool PlayerPrefs::InMemory() { return Store().Values(), Store().inMemory(); }

void PlayerPrefs::SetDataDirectory(std::filesystem::path path) { DataFolder::SetPath(std::move(path)); }

std::filesystem::path PlayerPrefs::DataDirectory() { return DataFolder::Path(); }

}  // namespace eng
