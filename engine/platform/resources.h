// Assets by name: Resources::Load<T>("sounds/click") finds "<root>/sounds/click.<ext>" for an extension
// that T's loader accepts, loads it once and keeps it for the run. A missing asset, one of another kind
// (a picture asked for as a sound) or one that does not load gives null and one log line; asking again
// gives null again without a new line.
//
// The root is the generated asset folder: SetRoot at start-up, else "assets" beside the program or one
// folder up (the build writes <build>/assets). Each kind registers a loader once; Picture is built in, the
// sound and drawing parts add theirs. Main thread only.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/platform/image.h"

namespace eng {

class Resources {
public:
    static constexpr int kMaxImageSide = 8192;  // pixels, for pictures of the game's own art

    static void SetRoot(std::filesystem::path root);
    static std::filesystem::path Root();

    template <class T>
    static T* Load(std::string_view path) {
        return static_cast<T*>(LoadAny(std::type_index(typeid(T)), path));
    }

    // `extensions` with the dot (".png"). The loader returns null when the file does not load, and logs why.
    template <class T>
    static void RegisterLoader(std::string typeName, std::vector<std::string> extensions,
                               std::function<std::unique_ptr<T>(const std::filesystem::path& file)> load) {
        RegisterAny(std::type_index(typeid(T)), std::move(typeName), std::move(extensions),
                    [load = std::move(load)](const std::filesystem::path& file) -> std::shared_ptr<void> {
                        return std::shared_ptr<T>(load(file));
                    });
    }

    // Forgets everything loaded; pointers handed out before become invalid (tests, shut-down).
    static void UnloadAll();

private:
    using AnyLoader = std::function<std::shared_ptr<void>(const std::filesystem::path&)>;
    static void RegisterAny(std::type_index type, std::string typeName, std::vector<std::string> extensions,
                            AnyLoader load);
    static void* LoadAny(std::type_index type, std::string_view path);
};

}  // namespace eng
