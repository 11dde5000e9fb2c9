/*
 * Finds asset files by name below one root folder, loads them through a loader registered per C++
 * type, and caches the outcome. Resources::Load ends in LoadAny, which answers from the cache or
 * lets Find check the name, try the loader's extensions and log what went wrong. The root, loaders
 * and cache share one state object that is created on first use, so loaders can register during
 * static initialisation.
 */
#include "engine/platform/resources.h"

#include <unistd.h>

#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/log.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

struct Loader {
    std::string typeName;
    std::vector<std::string> extensions;
    // The shared_ptr<void> still carries the deleter of the real type, so one cache can own assets
    // of different types.
    std::function<std::shared_ptr<void>(const fs::path&)> load;
};

struct ResourceState {
    fs::path root;
    // Kept apart from root because an empty root is a valid answer: the default search runs once
    // even when it finds nothing.
    bool rootChosen = false;
    std::map<std::type_index, Loader> loaders;
    // Keyed by type and name, so one name can be cached for two types. A null pointer records a
    // failed load.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>, std::less<>> cache;
};

// Never destroyed: assets handed out stay valid until the process ends.
ResourceState& State() {
    static ResourceState* s = new ResourceState;
    return *s;
}

fs::path ProgramFolder() {
    std::error_code ec;
    // On Linux this link points to the running executable, so the result does not depend on the
    // working directory.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

fs::path DefaultRoot() {
    const fs::path program = ProgramFolder();
    if (program.empty()) return {};
    std::error_code ec;
    // For /opt/game/bin/app this tries /opt/game/bin/assets, then /opt/game/assets.
    for (const fs::path& candidate : {program / "assets", program.parent_path() / "assets"})
        if (fs::is_directory(candidate, ec)) return candidate;
    return {};
}

// Names come from the game's content, but keep them inside the root all the same.
bool IsSafeName(std::string_view path) {
    // Joining a root with an absolute path discards the root, so a leading slash is refused.
    if (path.empty() || path.front() == '/') return false;
    for (const auto& part : fs::path(path)) {
        // Compared part by part: "a/../b" is refused, while "a..b" is an ordinary name.
        if (part == ".." || part == ".") return false;
    }
    return path.find('\0') == std::string_view::npos;
}

// Another file with the same name but an extension the loader does not take, if any.
std::string OtherKind(const fs::path& base) {
    std::error_code ec;
    const fs::path folder = base.parent_path();
    const std::string stem = base.filename().string();
    // With the error code, a folder that cannot be opened gives an empty loop instead of an
    // exception.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const fs::path p = entry.path();
        if (p.stem() == stem && p.has_extension() && entry.is_regular_file(ec)) return p.extension().string();
    }
    return {};
}

std::shared_ptr<void> Find(const Loader* loader, std::string_view typeName, std::string_view path) {
    const std::string name(path);
    if (!loader) {
        Log::Error("resources: cannot load '", name, "': no loader for ", typeName);
        return nullptr;
    }
    if (!IsSafeName(path)) {
        Log::Error("resources: '", name, "' is not a name inside the asset folder");
        return nullptr;
    }
    const fs::path root = Resources::Root();
    if (root.empty()) {
        Log::Error("resources: no asset folder; '", name, "' not loaded");
        return nullptr;
    }
    const fs::path base = root / name;
    std::error_code ec;
    // The first extension with a file decides. If click.png exists but does not load, the result
    // is null even when click.jpg is there too.
    for (const std::string& ext : loader->extensions) {
        fs::path file = base;
        // Appended, not replaced, so a name with a dot keeps it: "v1.2" becomes "v1.2.png".
        file += ext;
        if (fs::is_regular_file(file, ec)) {
            return loader->load(file);
        }
    }
    const std::string other = OtherKind(base);
    if (!other.empty()) Log::Error("resources: '", name, "' is a ", other, " file, not a ", typeName);
    else Log::Error("resources: no ", typeName, " '", name, "' in ", root.string());
    return nullptr;
}

std::unique_ptr<Picture> LoadImageFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::string error;
    auto image = Picture::Decode(bytes.str(), Resources::kMaxImageSide, error);
    if (!image) {
        Log::Error("resources: ", file.string(), ": ", error);
        return nullptr;
    }
    return std::make_unique<Picture>(std::move(*image));
}

const bool imageLoaderRegistered = [] {
    Resources::RegisterLoader<Picture>("Picture", {".png", ".jpg", ".jpeg"}, LoadImageFile);
    return true;
}();

}  // namespace

void Resources::SetRoot(fs::path root) {
    ResourceState& s = State();
    s.root = std::move(root);
    s.rootChosen = true;
    // Cached names referred to the old root. Clearing also frees assets that only the cache owned,
    // so pointers from earlier loads must not be used after this.
    s.cache.clear();
}

fs::path Resources::Root() {
    ResourceState& s = State();
    if (!s.rootChosen) {
        s.root = DefaultRoot();
        s.rootChosen = true;
    }
    return s.root;
}

void Resources::UnloadAll() { State().cache.clear(); }

void Resources::RegisterAny(std::type_index type, std::string typeName, std::vector<std::string> extensions,
                            AnyLoader load) {
    // Registering a type again replaces its loader; results already cached stay.
    State().loaders.insert_or_assign(type, Loader{std::move(typeName), std::move(extensions), std::move(load)});
}

void* Resources::LoadAny(std::type_index type, std::string_view path) {
    ResourceState& s = State();
    auto key = std::make_pair(type, std::string(path));
    // A cached null counts as a hit, which is what keeps a failed load from being searched and
    // logged again.
    if (auto it = s.cache.find(key); it != s.cache.end()) return it->second.get();
    const auto loader = s.loaders.find(type);
    const Loader* found = loader == s.loaders.end() ? nullptr : &loader->second;
    auto object = Find(found, found ? std::string_view(found->typeName) : std::string_view(type.name()), path);
    // Taken before the move below empties object.
    void* raw = object.get();
    s.cache.emplace(std::move(key), std::move(object));
    return raw;
}

}  // namespace eng
