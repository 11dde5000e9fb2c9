// The set-up screens: a match between two sides, a game alone, and the avatar and cue choosers.
#include <string>

#include "content/screens/builders.h"
#include "content/vocabulary/asset_names.h"
#include "content/vocabulary/names.h"
#include "content/vocabulary/texts.h"
#include "game/match/game_controller.h"

namespace feltline::content {

namespace cap = texts::captions;
using eng::GameObject;
using eng::TextAnchor;

namespace {

constexpr int kNameLimit = 12;  // characters of a player's name
constexpr float kCardWidth = 400.f, kCardHeight = 250.f;
constexpr float kAvatarSide = 120.f;
// Fills what the avatar leaves of the card: 400 - 24 - 120 - 216 - 24 = 16 units between the
// avatar and the field.
constexpr float kFieldWidth = 216.f;

// The picture that an avatar image starts with, before a player's choice is put in its place.
std::string NoAvatarPicture() { return assets::Numbered(assets::kAvatarPrefix, assets::kNoAvatar); }

// A player's card: heading, avatar (a button that opens the avatar chooser), name field and cue button.
void PlayerCard(Kit& kit, eng::Transform& card, std::string_view heading, std::string avatarName, std::string fieldName,
                int player) {
    // The heading and the cue button have the same names on each card, so they can be told apart
    // only through their card. The avatar and the name field get names from the caller.
    kit.TextNode("PlayerHeading", card, At(0.5f, 1.f, {0.f, -12.f}, {kCardWidth - 40.f, 40.f}), heading,
                 look::kHeadingSize, look::kBrass);
    // Heights from the card's lower edge: the avatar covers 30 to 150, the cue button 30 to 90 and
    // the name field 100 to 160. The heading's box starts at 198.
    GameObject& avatar = kit.Node(std::move(avatarName), card, At(0.f, 0.f, {24.f, 30.f}, {kAvatarSide, kAvatarSide}));
    kit.Picture(avatar, NoAvatarPicture());
    // The picture itself is made into the button, so the whole avatar takes the tap. `player`
    // tells the handler whose avatar to change, as it does for the cue button.
    kit.Click(kit.MakeButton(avatar), "EditPlayer", player);
    kit.FieldNode(std::move(fieldName), card, At(1.f, 0.f, {-24.f, 100.f}, {kFieldWidth, 60.f}), "", kNameLimit);
    eng::Button& cue = kit.ButtonNode("CueButton", card, At(1.f, 0.f, {-24.f, 30.f}, {kFieldWidth, 60.f}),
                                      std::string(cap::kCue) + "  " + std::string(cap::kNextGlyph), ButtonLook::Plain,
                                      look::kBodySize);
    kit.Click(cue, "OpenCueChooser", player);
}

// The set-up screens' way into the match.
void PlayButton(Kit& kit, eng::Transform& body, std::string name) {
    // Each set-up screen passes its own name, since both buttons exist on the one canvas at the
    // same time.
    eng::Button& play = kit.ButtonNode(std::move(name), body, At(0.5f, 0.f, {0.f, 28.f}, {320.f, 84.f}),
                                       std::string(cap::kPlay) + "  " + std::string(cap::kNextGlyph), ButtonLook::Main,
                                       look::kHeadingSize);
    kit.Click(play, "StartNewMatch");
}

// A row of three option buttons with the marker that shows the choice (it starts on `initial`).
void OptionRow(Kit& kit, eng::Transform& parent, const Place& place, std::string_view prefix,
               const std::string_view (&captions)[3], std::string_view markerName, std::string_view method,
               int initial) {
    // Options start at 0, 108 and 216, so the row is 3 * 96 + 2 * 12 = 312 wide. The callers write
    // that sum out in the place they pass; a new option width or gap has to be changed there too.
    constexpr float kOption = 96.f, kHeight = 64.f;
    GameObject& row = kit.Node(std::string(prefix) + "Row", parent, place);
    for (int i = 0; i < 3; ++i) {
        eng::Button& option = kit.ButtonNode(names::Numbered(prefix, i), row.transform(),
                                             At(0.f, 0.5f, {i * (kOption + 12.f), 0.f}, {kOption, kHeight}),
                                             captions[i], ButtonLook::Quiet, look::kBodySize);
        // The handler gets the option's position, 0 to 2, and not its caption.
        kit.Click(option, method, i);
        // Exactly one option gets the marker if `initial` is 0 to 2; with another value the row
        // would have no marker at all. Unlike the marker of the tabs, it has no GrowIn.
        if (i == initial) ChoiceMarker(kit, std::string(markerName), option.transform(), false);
    }
}

}  // namespace

// Player 2's card and the computer's card are both built, on the same spot. Their names,
// kModeObjectA and kModeObjectB, are what tells them apart, so a change of place or size has to be
// made to both.
void BuildMatchSetup(Kit& kit, eng::Transform& canvas) {
    GameObject& screen = ScreenObject(kit, canvas, names::kMatchSetupScreen);
    Shade(kit, screen.transform());
    GameObject& bar = TitleBar(kit, screen.transform(), cap::kMatchSetup, true, names::kMatchTypeLabel);
    // Mirrors the back button: the same size and margin, at the bar's other end.
    eng::Button& settings = kit.IconButton("SetupSettings", bar.transform(),
                                           At(1.f, 0.5f, {-look::kMargin, 0.f}, {look::kIconButton, look::kIconButton}),
                                           cap::kSettingsGlyph, "");
    kit.Click(settings, "OpenSettingsAndReturn");
    GameObject& body = Body(kit, screen.transform(), "MatchSetupBody");
    // Half of two cards' distance: the inner edge of a card is cardX - 200 = kGap from the middle,
    // so the cards are two gaps apart.
    const float cardX = (kCardWidth + 2.f * look::kGap) * 0.5f;

    GameObject& first =
        kit.Panel("PlayerCard0", body.transform(), At(0.5f, 1.f, {-cardX, -20.f}, {kCardWidth, kCardHeight}));
    PlayerCard(kit, first.transform(), cap::kPlayerHeadings[0], names::Numbered(names::kAvatarImagePrefix, 0),
               names::Numbered(names::kNameFieldPrefix, 0), 0);
    // Shown in the two-player mode only: player 2's card.
    GameObject& second = kit.Panel(std::string(names::kModeObjectA), body.transform(),
                                   At(0.5f, 1.f, {cardX, -20.f}, {kCardWidth, kCardHeight}));
    PlayerCard(kit, second.transform(), cap::kPlayerHeadings[1], names::Numbered(names::kAvatarImagePrefix, 1),
               names::Numbered(names::kNameFieldPrefix, 1), 1);
    // Shown against the computer only, in the same place: the avatar and name the computer plays under
    // (the second player's, as the banners and results show them), and its strength.
    GameObject& computer = kit.Panel(std::string(names::kModeObjectB), body.transform(),
                                     At(0.5f, 1.f, {cardX, -20.f}, {kCardWidth, kCardHeight}), look::kFeltDeep);
    kit.TextNode("ComputerHeading", computer.transform(), At(0.5f, 1.f, {0.f, -12.f}, {kCardWidth - 40.f, 40.f}),
                 cap::kComputerHeading, look::kHeadingSize, look::kBrass);
    // Smaller than a player's avatar, to leave room for the row of options: the avatar covers 56
    // to 144 from the card's top, and the options begin at 250 - 28 - 64 = 158.
    constexpr float kComputerAvatarSide = 88.f;
    kit.Picture(kit.Node(std::string(names::kComputerAvatarImage), computer.transform(),
                         At(0.f, 1.f, {32.f, -56.f}, {kComputerAvatarSide, kComputerAvatarSide})),
                NoAvatarPicture());
    // The width is the card less the avatar and three spaces of 32: 400 - 96 - 88 = 216. The box
    // therefore starts at 152, 32 units right of the avatar, and is as high as the avatar so that
    // the name is centred beside it.
    kit.TextNode(std::string(names::kComputerNameText), computer.transform(),
                 At(1.f, 1.f, {-32.f, -56.f}, {kCardWidth - 3.f * 32.f - kComputerAvatarSide, kComputerAvatarSide}), "",
                 look::kBodySize, look::kCream, TextAnchor::MiddleLeft);
    // The marker starts on the middle option here and on the first one in the row of frames below.
    OptionRow(kit, computer.transform(), At(0.5f, 0.f, {0.f, 28.f}, {3.f * 96.f + 24.f, 64.f}),
              names::kDifficultyPrefix, cap::kDifficultyOptions, names::kDifficultyMarker, "SetDifficulty", 1);

    // Starts 24 units below the cards, at -294. The caption's 200 and the options' 312 leave 48 of
    // the 560 units between them.
    GameObject& frames =
        kit.Node("FramesLine", body.transform(), At(0.5f, 1.f, {0.f, -20.f - kCardHeight - 24.f}, {560.f, 64.f}));
    kit.TextNode("FramesCaption", frames.transform(), At(0.f, 0.5f, {0.f, 0.f}, {200.f, 64.f}), cap::kFrames,
                 look::kHeadingSize, look::kCream, TextAnchor::MiddleLeft);
    OptionRow(kit, frames.transform(), At(1.f, 0.5f, {0.f, 0.f}, {3.f * 96.f + 24.f, 64.f}), names::kFrameOptionPrefix,
              cap::kFrameOptions, names::kFrameOptionMarker, "SetMatchLength", 0);

    PlayButton(kit, body.transform(), std::string(names::kMatchPlayButton));
}

// Reuses the player's card for player 0. Its avatar and name field have names of their own,
// because the match set-up's card for player 0 is on the same canvas and would otherwise share
// them.
void BuildSoloSetup(Kit& kit, eng::Transform& canvas) {
    GameObject& screen = ScreenObject(kit, canvas, names::kSoloSetupScreen);
    Shade(kit, screen.transform());
    TitleBar(kit, screen.transform(), texts::kGameTypeTitles[0], true, names::kGameTypeLabel, look::kTitleSize);
    GameObject& body = Body(kit, screen.transform(), "SoloSetupBody");
    GameObject& card = kit.Panel("SoloCard", body.transform(), At(0.5f, 1.f, {0.f, -40.f}, {kCardWidth, kCardHeight}));
    PlayerCard(kit, card.transform(), cap::kPlayerHeadings[0], std::string(names::kSingleAvatarImage),
               std::string(names::kSingleNameField), 0);
    // 12 units below the card: 40 + 250 + 12 = 302 from the top of the body.
    kit.TextNode("SoloHint", body.transform(), At(0.5f, 1.f, {0.f, -40.f - kCardHeight - 12.f}, {600.f, 40.f}),
                 cap::kTapToChange, look::kSmallSize, look::kCreamDim);
    PlayButton(kit, body.transform(), std::string(names::kSoloPlayButton));
}

void BuildAvatarChooser(Kit& kit, eng::Transform& canvas) {
    GameObject& screen = ScreenObject(kit, canvas, names::kAvatarScreen);
    Shade(kit, screen.transform());
    TitleBar(kit, screen.transform(), "", true, names::kAvatarScreenTitle, look::kHeadingSize);
    GameObject& body = Body(kit, screen.transform(), "AvatarGrid");
    constexpr int kColumns = 6;
    constexpr float kCell = 124.f, kGap = 14.f, kNameHeight = 30.f;
    // Avatars 0-9 from the chooser family (start-up gives them their pictures), then "no avatar".
    for (int i = 0; i <= kNoAvatar; ++i) {
        // Cells run row by row: with six columns, cell 8 is in column 2 of row 1.
        const int column = i % kColumns, row = i / kColumns;
        // The second row holds five: centred under the six above.
        const int inRow = row == 0 ? kColumns : kNoAvatar + 1 - kColumns;
        // Six cells are 6 * 124 + 5 * 14 = 814 wide and start at -407; five are 676 wide and start
        // at -338. The count of cells per row allows for two rows, so more than twelve cells need
        // another rule here.
        const float width = inRow * kCell + (inRow - 1) * kGap;
        const float x = -width * 0.5f + column * (kCell + kGap);
        const float y = -48.f - row * (kCell + kNameHeight + 40.f);
        const std::string name = i < kNoAvatar ? names::Numbered(names::kAvatarChooserPrefix, i) : "AvatarChoiceNone";
        // The pivot is the cell's upper left corner, which makes x and y its left and top edges.
        GameObject& cell =
            kit.Node(name, body.transform(), {{0.5f, 1.f}, {0.5f, 1.f}, {0.f, 1.f}, {x, y}, {kCell, kCell}});
        kit.Picture(cell, assets::Numbered(assets::kAvatarPrefix, i));
        // The handler gets the cell's index; the last cell passes kNoAvatar itself.
        kit.Click(kit.MakeButton(cell), "ChooseAvatar", i);
        // The name hangs from 4 to 34 units below the picture. It is one gap wider than the cell,
        // so that neighbouring names meet without overlapping. The default names are read only for
        // indices below kNoAvatar.
        kit.TextNode("AvatarName", cell.transform(),
                     At(0.5f, 0.f, {0.f, -kNameHeight - 4.f}, {kCell + kGap, kNameHeight}),
                     i < kNoAvatar ? texts::kDefaultNames[i] : cap::kNoAvatar, look::kSmallSize, look::kCreamDim);
    }
}

void BuildCueChooser(Kit& kit, eng::Transform& canvas) {
    GameObject& screen = ScreenObject(kit, canvas, names::kCueChooserScreen);
    Shade(kit, screen.transform());
    TitleBar(kit, screen.transform(), "", true, names::kCueScreenTitle, look::kHeadingSize);
    GameObject& body = Body(kit, screen.transform(), "CueSlots");
    constexpr float kSlotWidth = 400.f, kSlotHeight = 112.f;
    for (int i = 0; i < kCueCount; ++i) {
        // Even slots go left and odd ones right, and the whole-number division i / 2 gives the
        // row: slot 3 is on the right of the second row.
        const float x = (i % 2 == 0 ? -1.f : 1.f) * (kSlotWidth + 2.f * look::kGap) * 0.5f;
        const float y = -36.f - (i / 2) * (kSlotHeight + look::kGap);
        eng::Button& slot = kit.ButtonNode(names::Numbered(names::kCueChoiceSlotPrefix, i), body.transform(),
                                           At(0.5f, 1.f, {x, y}, {kSlotWidth, kSlotHeight}), "", ButtonLook::Quiet);
        kit.Click(slot, "ChooseCue", i);
        // The stick lies along the slot, tip to the left: the map's rows run from the tip (top) to the
        // butt, so the picture is turned a quarter; half its width is one side of the shaft.
        eng::RawImage& stick = kit.TextureNode("CueStick", slot.transform(), At(0.5f, 0.5f, {0.f, 0.f}, {26.f, 340.f}),
                                               assets::Numbered(assets::kCueTexturePrefix, i), {0.f, 0.f, 0.5f, 1.f});
        // The size above is the one before the turn: 26 by 340 upright becomes 340 along the slot
        // and 26 high, which leaves 30 units at each end of the 400. A positive turn is
        // counter-clockwise and brings the top to the left.
        stick.transform().setLocalEulerAngles({0.f, 0.f, 90.f});
        // There is one marker for all slots, and it starts on the first.
        if (i == 0) {
            // Drawn over the slot it marks: a brass badge in the slot's corner.
            GameObject& marker = kit.Node(std::string(names::kCueChoiceMarker), slot.transform(),
                                          At(1.f, 1.f, {-8.f, -8.f}, {44.f, 44.f}));
            kit.Picture(marker, assets::kCircleSprite, look::kBrass);
            kit.TextNode("MarkerTick", marker.transform(), Fill(), "\u2713", look::kBodySize, look::kInk);
        }
    }
}

}  // namespace feltline::content
