// The asset generator's parts: each writes one family of files under the output folder, named by the
// roles in content/vocabulary/asset_names.h.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace feltline::assetgen {

class Image;
struct Sound;

// Work to be done, one asset per job. Each asset seeds its own randomness, so the jobs can run in any
// order and on any number of threads and still write the same bytes.
class Jobs {
public:
    void Add(std::function<void()> job) { jobs_.push_back(std::move(job)); }
    // Runs every job on `threads` threads; rethrows the first failure once all have stopped.
    void Run(unsigned threads);

private:
    std::vector<std::function<void()>> jobs_;
};

// Writes root/name.png or root/name.wav; throws on failure.
void Save(const std::string& root, std::string_view name, const Image& image);
void Save(const std::string& root, std::string_view name, const Sound& sound);

void MakeBallTextures(Jobs& jobs, const std::string& root);
void MakeBallIcons(Jobs& jobs, const std::string& root);
void MakeClothAndWood(Jobs& jobs, const std::string& root);
void MakeCueTextures(Jobs& jobs, const std::string& root);
void MakeAvatars(Jobs& jobs, const std::string& root);
void MakePictures(Jobs& jobs, const std::string& root);  // control-scheme and guide-mode pictures
void MakeInterfaceSprites(Jobs& jobs, const std::string& root);
void MakeSounds(Jobs& jobs, const std::string& root);
void MakeMusic(Jobs& jobs, const std::string& root);

}  // namespace feltline::assetgen
