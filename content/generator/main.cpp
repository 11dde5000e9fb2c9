// feltline_assetgen <outdir>: writes every picture, sound and music track of the game under outdir,
// the same bytes on every run. The build runs it; nothing it writes is committed.
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "content/generator/audio.h"
#include "content/generator/generator.h"
#include "content/generator/image.h"

namespace feltline::assetgen {

void Save(const std::string& root, std::string_view name, const Image& image) {
    image.WritePng(root + "/" + std::string(name) + ".png");
}

void Save(const std::string& root, std::string_view name, const Sound& sound) {
    WriteWav(root + "/" + std::string(name) + ".wav", sound);
}

}  // namespace feltline::assetgen

int main(int argc, char** argv) {
    using namespace feltline::assetgen;
    if (argc != 2) {
        std::fprintf(stderr, "usage: feltline_assetgen <output folder>\n");
        return 2;
    }
    const std::string root = argv[1];
    const auto start = std::chrono::steady_clock::now();
    try {
        for (const char* folder : {"textures", "sprites", "sounds", "music"}) {
            std::filesystem::create_directories(std::filesystem::path(root) / folder);
        }
        MakeBallTextures(root);
        MakeBallIcons(root);
        MakeClothAndWood(root);
        MakeCueTextures(root);
        MakeAvatars(root);
        MakePictures(root);
        MakeInterfaceSprites(root);
        MakeSounds(root);
        MakeMusic(root);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "feltline_assetgen: %s\n", e.what());
        return 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("feltline_assetgen: assets written to %s in %.2f s\n", root.c_str(), seconds);
    return 0;
}
