/*
 * These overloads take only a string and do nothing, producing no assets.
 */
#include "content/generator/generator.h"
namespace feltline::assetgen {
void MakePictures(const std::string&) {}
void MakeInterfaceSprites(const std::string&) {}
void MakeSounds(const std::string&) {}
void MakeMusic(const std::string&) {}
}
