// feltline_assetgen <outdir>: writes every picture, sound and music track of the game under outdir,
// the same bytes on every run. The build runs it; nothing it writes is committed.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "content/generator/audio.h"
#include "content/generator/generator.h"
#include "content/generator/image.h"

namespace feltline::assetgen {

void Save(const std::string& root, std::string_view name, const Image& image) {
    // The name is joined on as it is, so any folder in it must already exist; main creates them
    // before the jobs run.
    image.WritePng(root + "/" + std::string(name) + ".png");
}

void Save(const std::string& root, std::string_view name, const Sound& sound) {
    WriteWav(root + "/" + std::string(name) + ".wav", sound);
}

void Jobs::Run(unsigned threads) {
    std::atomic<size_t> next{0};
    std::mutex failureLock;
    std::exception_ptr failure;
    auto work = [&] {
        // Each thread takes the next free index in one atomic step, so no job runs twice. With 3
        // jobs, a thread that draws 3 or more stops.
        for (size_t i = next++; i < jobs_.size(); i = next++) {
            try {
                jobs_[i]();
            } catch (...) {
                // Catching here keeps a failed job from ending the program through its thread. The
                // loop goes on, so the remaining jobs still run, and only the first failure is
                // kept.
                const std::lock_guard<std::mutex> lock(failureLock);
                if (!failure) failure = std::current_exception();
            }
        }
    };
    std::vector<std::thread> pool;
    // Counts from 1 because the calling thread works too: 8 threads means 7 here. A request for 0
    // still leaves the caller.
    for (unsigned t = 1; t < std::max(1u, threads); ++t) pool.emplace_back(work);
    work();
    // All threads must finish before failure is read without the lock, and before the locals they
    // refer to go away.
    for (std::thread& t : pool) t.join();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace feltline::assetgen

int main(int argc, char** argv) {
    using namespace feltline::assetgen;
    if (argc != 2) {
        std::fprintf(stderr, "usage: feltline_assetgen <output folder>\n");
        // Exit codes: 2 for wrong usage, 1 for a failed run, 0 for success.
        return 2;
    }
    const std::string root = argv[1];
    const auto start = std::chrono::steady_clock::now();
    try {
        for (const char* folder : {"textures", "sprites", "sounds", "music"}) {
            std::filesystem::create_directories(std::filesystem::path(root) / folder);
        }
        Jobs jobs;
        // The longest jobs first, so that the threads finish together.
        MakeMusic(jobs, root);
        MakeClothAndWood(jobs, root);
        MakeBallTextures(jobs, root);
        MakeCueTextures(jobs, root);
        MakeAvatars(jobs, root);
        MakeBallIcons(jobs, root);
        MakePictures(jobs, root);
        MakeInterfaceSprites(jobs, root);
        MakeSounds(jobs, root);
        // hardware_concurrency may return 0 when the count is unknown, which Run accepts.
        jobs.Run(std::thread::hardware_concurrency());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "feltline_assetgen: %s\n", e.what());
        return 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("feltline_assetgen: assets written to %s in %.2f s\n", root.c_str(), seconds);
    return 0;
}
