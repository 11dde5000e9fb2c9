// Every generated picture, sound and music track, by role: the one place for resource names.
//
// A name is a path under the asset folder without its extension: pictures are .png (RGBA, 8 bits per
// channel), sounds .wav (16-bit PCM, mono). Families are a prefix followed by a decimal number
// (Numbered below). The generator in content/generator writes exactly these files; the game and the
// scene builders refer to the roles here and never spell a name themselves.
#pragma once

#ifdef FELTLINE_BUILDING_ENGINE
#error "the game's vocabulary: the engine knows nothing of the game"
#endif

#include <array>
#include <string>
#include <string_view>

namespace feltline::assets {

// Prefix followed by the number in decimal: Numbered(kAvatarPrefix, 3) is "sprites/avatar3".
inline std::string Numbered(std::string_view prefix, int number) {
    return std::string(prefix) + std::to_string(number);
}

inline constexpr std::string_view kPictureExtension = ".png";
inline constexpr std::string_view kSoundExtension = ".wav";

// ---------------------------------------------------------------------------------------------------
// Textures of 3D objects

// Ball maps, for UV spheres: column u (0 at the left edge) is the longitude phi = 2 pi u and row v (0 at
// the top row) the latitude lat = pi/2 - pi v; the surface point is
// (-sin(phi) cos(lat), sin(lat), cos(phi) cos(lat)) in the ball's own frame (y up). Seen from outside the
// numbers read the right way round, as they do in the image. Solids carry their number in a white disc
// at the two points on the equator facing +x and -x; stripes (9-15) have a band round the equator.
inline constexpr int kBallSetCount = 2;  // set 0 classic colours; set 1 the variant game's red/yellow
inline constexpr std::array<std::string_view, kBallSetCount> kBallTexturePrefix = {"textures/ball0_",
                                                                                   "textures/ball1_"};
inline constexpr int kFirstBallNumber = 1;  // + 1..15
inline constexpr int kLastBallNumber = 15;
inline constexpr std::string_view kCueBallTexture = "textures/cueball";  // ivory with red spots
// A ball is at most about 60 pixels across on screen, and mostly 15 to 30: the half of this map that faces
// the camera (64 texels across) covers the largest one.
inline constexpr int kBallTextureWidth = 128;
inline constexpr int kBallTextureHeight = 64;

// Cloth base textures, tileable felt: cloth colour c uses texture min(c, 3). 0 green, 1 blue and 2 wine
// red are shown untinted; 3 is a light neutral felt that the cloth colours 3-9 tint.
inline constexpr std::string_view kClothTexturePrefix = "textures/cloth";
inline constexpr int kClothTextureCount = 4;  // 0..3
// A repeat is at most about 350 pixels on screen (the near cloth in the aim view) and a tenth of that
// from above: more texels than this only shimmer.
inline constexpr int kClothTextureSize = 256;

// Cloth patterns 1..10 (0 means none): tileable RGBA overlays, mostly transparent; the cloth shader
// blends their colour over the cloth by their alpha.
inline constexpr std::string_view kPatternTexturePrefix = "textures/pattern";
inline constexpr int kFirstPattern = 1;
inline constexpr int kLastPattern = 10;
inline constexpr int kPatternTextureSize = 256;  // repeats with the cloth's felt

// Cue sticks 0..5 (5 is the special cue that is never drawn at random): u runs once round the shaft,
// v along it, v = 0 (top row) at the tip and v = 1 at the butt.
inline constexpr std::string_view kCueTexturePrefix = "textures/cue";
inline constexpr int kCueCount = 6;
// Round the shaft: half of it shows, across at most about 25 pixels.
inline constexpr int kCueTextureWidth = 64;
inline constexpr int kCueTextureHeight = 1024;

// Wood of the rails and the table body: tileable, grain along u. The grain changes slowly along it, so
// the picture is narrow: a repeat along the nearest rail is about 500 pixels.
inline constexpr std::string_view kWoodTexture = "textures/wood";
inline constexpr int kWoodTextureWidth = 128;
inline constexpr int kWoodTextureHeight = 512;

// The ball-in-hand marker: a flat ring with four outward arrows, white on transparent, for tinting.
inline constexpr std::string_view kBallInHandRingTexture = "textures/hand_ring";
inline constexpr int kBallInHandRingSize = 128;  // the ring is at most about 80 pixels on screen

// ---------------------------------------------------------------------------------------------------
// Sprites

// Ball icons: prefix + 1..19; icon slot i (0..18) loads number i + 1.
inline constexpr std::string_view kBallIconPrefix = "sprites/ballicon";
inline constexpr int kBallIconFirst = 1;
inline constexpr int kBallIconCount = 19;
inline constexpr int kBallIconSolids = 16;   // the group of balls 1-7
inline constexpr int kBallIconStripes = 17;  // the group of balls 9-15
inline constexpr int kBallIconEightBall = 18;
inline constexpr int kBallIconEmpty = 19;       // an empty slot
inline constexpr int kBallIconSize = 96;        // shown at most 76 units across
inline constexpr int kEightBallIconSize = 128;  // the rules page shows this one 128 units across
inline constexpr int BallIconSize(int number) {
    return number == kBallIconEightBall ? kEightBallIconSize : kBallIconSize;
}

// Avatars: prefix + 0..10; 10 is the picture for "no avatar". The subjects, in order, so that the
// built-in player names can match their pictures.
inline constexpr std::string_view kAvatarPrefix = "sprites/avatar";
inline constexpr int kAvatarCount = 11;
inline constexpr int kNoAvatar = 10;
inline constexpr std::array<std::string_view, kAvatarCount> kAvatarSubjects = {
    "fox", "owl", "bear", "cat", "panda", "frog", "penguin", "lion", "rabbit", "dog", "none"};
inline constexpr int kAvatarSize = 192;  // shown at most 180 units across

// Control schemes 0..2 (power slider, stroke slider, drag), drawn for a right-handed player; the game
// mirrors them in x for left-handed players.
inline constexpr std::string_view kControlSchemePicturePrefix = "sprites/scheme";
inline constexpr int kControlSchemeCount = 3;
// Aim-guide modes 0..3 (none, aim line and ghost ball, short paths, long paths): a corner of the table
// seen from above.
inline constexpr std::string_view kGuideModePicturePrefix = "sprites/guide";
inline constexpr int kGuideModeCount = 4;
inline constexpr int kPictureWidth = 256;  // both picture families
inline constexpr int kPictureHeight = 192;

// Interface sprites: white and greys on transparent, so that an image colour tints them (the toggles,
// the spin ball and the logo carry their own colours). Those marked "9-slice" keep their corners within
// kSliceBorder pixels of each edge (kSliderSliceBorder for the slider parts). The corners of the panel,
// button and banner are shown about 18 pixels across, so their pictures are small.
inline constexpr std::string_view kPanelSprite = "sprites/panel";  // rounded panel, 9-slice
inline constexpr int kPanelSize = 64;
inline constexpr std::string_view kButtonSprite = "sprites/button";  // raised button, 9-slice
inline constexpr int kButtonWidth = 96, kButtonHeight = 48;
inline constexpr std::string_view kBannerSprite = "sprites/banner";  // message strip, 9-slice
inline constexpr int kBannerWidth = 256, kBannerHeight = 64;
inline constexpr int kSliceBorder = 16;
inline constexpr std::string_view kKnobSprite = "sprites/knob";             // round knob
inline constexpr std::string_view kSpinBallSprite = "sprites/spinball";     // the cue ball's face, spin panel
inline constexpr std::string_view kArrowSprite = "sprites/arrow";           // marker arrow, pointing right
inline constexpr std::string_view kTouchHintSprite = "sprites/touch_hint";  // a fingertip, for the hints
inline constexpr std::string_view kCircleSprite = "sprites/circle";         // plain white disc
inline constexpr std::string_view kSpinnerSprite = "sprites/spinner";       // loading spinner, a tailed arc
inline constexpr int kRoundSpriteSize = 128;                                // spin ball, touch hint, circle, spinner
inline constexpr int kSmallRoundSpriteSize = 64;  // knob and arrow, shown at most 44 pixels across
inline constexpr std::string_view kSliderTrackSprite = "sprites/slider_track";  // 9-slice
inline constexpr std::string_view kSliderFillSprite = "sprites/slider_fill";    // 9-slice, also the bar
inline constexpr int kSliderWidth = 256, kSliderHeight = 32, kSliderSliceBorder = 16;
inline constexpr std::string_view kSliderHandleSprite = "sprites/slider_handle";
inline constexpr int kSliderHandleSize = 64;
inline constexpr std::string_view kToggleOnSprite = "sprites/toggle_on";
inline constexpr std::string_view kToggleOffSprite = "sprites/toggle_off";
inline constexpr int kToggleWidth = 128, kToggleHeight = 64;
inline constexpr std::string_view kWhiteSquareSprite = "sprites/white";
inline constexpr int kWhiteSquareSize = 16;
inline constexpr std::string_view kLogoSprite = "sprites/logo";  // the loading scene's logo
inline constexpr int kLogoWidth = 512, kLogoHeight = 256;

// ---------------------------------------------------------------------------------------------------
// Sounds, 44.1 kHz

inline constexpr std::array<std::string_view, 2> kBallClickSounds = {"sounds/ball_click_a", "sounds/ball_click_b"};
inline constexpr std::string_view kCushionSound = "sounds/cushion";
inline constexpr std::string_view kCueHitPrefix = "sounds/cue_hit";  // + 0..2
inline constexpr int kCueHitCount = 3;
inline constexpr std::string_view kPocketDropPrefix = "sounds/pocket";  // + 0..2
inline constexpr int kPocketDropCount = 3;
inline constexpr std::string_view kClickSoundA = "sounds/ui_click_a";  // a choice (avatar, cue)
inline constexpr std::string_view kClickSoundB = "sounds/ui_click_b";  // a plain button press
inline constexpr std::string_view kResultWinSound = "sounds/result_win";
inline constexpr std::string_view kResultLoseSound = "sounds/result_lose";
inline constexpr int kSoundSampleRate = 44100;

// ---------------------------------------------------------------------------------------------------
// Music, 22.05 kHz; each track loops seamlessly from its end to its start. The music player holds the
// track names without the folder; the folder is put in front when a track is loaded.
inline constexpr std::string_view kMusicFolder = "music/";
inline constexpr std::string_view kMenuTrack = "menu_lounge";
inline constexpr std::string_view kPlayTrack = "table_groove";
inline constexpr std::array<std::string_view, 2> kMusicTracks = {kMenuTrack, kPlayTrack};
inline constexpr int kMusicSampleRate = 22050;

}  // namespace feltline::assets
